// The sample project of the README played through the Viewer's own start: the windows made
// as the program makes them, the first start after the window shows, and the page keys.

#include "viewer_fixture.h"

#include "core/scripted_dialog_service.h"
#include "media/text_to_speech.h"
#include "platform/timer.h"
#include "viewer/main_form.h"
#include "viewer/page_behaviours.h"
#include "viewer/page_display.h"
#include "viewer/viewer_startup.h"
#include "viewer/viewer_windows.h"

#include <QFile>
#include <QLabel>
#include <QTest>

using namespace quorelle;
using namespace quorelle::viewer;

namespace {

class SampleProject : public viewer::test::ViewerTest
{
protected:
    void TearDown() override
    {
        FreeViewerWindows();
        pageBehaviours() = PageBehaviours();
        PageDisplayTiming() = {};
        media::setSpeechVoice(nullptr);
        ViewerTest::TearDown();
    }
};

} // namespace

TEST_F(SampleProject, PageKeysTurnToPageTwoAndBackWithTheArrowsInTheirPlaces)
{
    const QString file = QStringLiteral(QUORELLE_SOURCE_DIR "/examples/Gaarden.qtb");
    QFile sample(file);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray before = sample.readAll();
    sample.close();

    core::ScopedScriptedDialogs dialogs;
    PageDisplayTiming() = {0, 0, 0};
    ASSERT_TRUE(CreateViewerWindows(QStringLiteral("/usr/bin/viewer"), {file}));
    TMainform *w = viewerWindows().Mainform;
    ASSERT_TRUE(w);
    // The first start and the freeing of the arrows after a change come almost at once (a
    // timer of 0 ms never fires).
    w->timer(QStringLiteral("tiLaesInd"))->setInterval(1);
    w->timer(QStringLiteral("tiArrows"))->setInterval(1);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const ViewerState &state = viewerState();
    // Shown and ready for the next turn: a turn within the click delay counts for nothing.
    auto shown = [&](int page) {
        return QTest::qWaitFor([&] {
            return state.StartupDone && w->LastSidetal == page && !state.PageChanging && w->Frem()->isEnabled()
                && !w->timer(QStringLiteral("tiClickDelay"))->isActive();
        }, 10000);
    };
    ASSERT_TRUE(shown(1));
    EXPECT_EQ(state.CurrentPage, 1);
    ASSERT_EQ(w->size(), QSize(800, 600));
    // Arrows a fourteenth of the window wide, 20 px from the bottom and the sides.
    EXPECT_TRUE(w->Frem()->isVisible());
    EXPECT_FALSE(w->Tilbage()->isVisible());
    EXPECT_EQ(w->Frem()->geometry(), QRect(723, 523, 57, 57));
    EXPECT_FALSE(w->Frem()->pixmap().isNull());

    QTest::keyClick(w, Qt::Key_PageDown);
    ASSERT_TRUE(shown(2));
    EXPECT_EQ(state.CurrentPage, 2);
    EXPECT_TRUE(w->Frem()->isVisible());
    EXPECT_TRUE(w->Tilbage()->isVisible());
    EXPECT_EQ(w->Tilbage()->geometry(), QRect(20, 523, 57, 57));
    EXPECT_FALSE(w->Tilbage()->pixmap().isNull());

    QTest::keyClick(w, Qt::Key_PageUp);
    ASSERT_TRUE(shown(1));
    EXPECT_EQ(state.CurrentPage, 1);
    EXPECT_TRUE(w->Frem()->isVisible());
    EXPECT_FALSE(w->Tilbage()->isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty());

    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    EXPECT_EQ(sample.readAll(), before);
}
