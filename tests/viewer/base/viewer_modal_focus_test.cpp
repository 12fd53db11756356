// A switch user's keys reach the page again after any modal window of the Viewer closes,
// and a window that was active before (the settings window) gets them back instead.

#include "viewer/viewer_windows_fixture.h"

#include "controls/services/widget_dialog_service.h"
#include "core/base/dialog_service.h"
#include "viewer/base/viewer_translation.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace quorelle::viewer::test {
namespace {

class ViewerModalFocus : public ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        installPageEngine();
        ASSERT_NO_FATAL_FAILURE(showWindow());
        core::setDialogService(&service);
    }
    void TearDown() override
    {
        core::setDialogService(nullptr);
        form->hide();
        ViewerWindowsTest::TearDown();
    }

    /// The modal window open at the next turn of its own loop is closed as a user closes it.
    static void closeTheModalWindowWhenItShows()
    {
        QTimer::singleShot(0, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
    }

    controls::WidgetDialogService service{nullptr};
};

TEST_F(ViewerModalFocus, AMessageBoxGivesTheKeyboardBackToTheWindowThatHadIt)
{
    QWidget other;
    other.resize(200, 100);
    const struct
    {
        const char *name;
        QWidget *active;
    } cases[] = {{"the page", form.get()}, {"another window of the Viewer", &other}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.active->show();
        c.active->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.active));
        closeTheModalWindowWhenItShows();
        ShowViewerMessage(QStringLiteral("Stop lydoptageren"));
        EXPECT_TRUE(QTest::qWaitFor([&c] { return QApplication::activeWindow() == c.active; }, 1000));
        other.hide();
    }

    // The window that had the keyboard is gone meanwhile: the page takes it.
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QTimer::singleShot(0, [&other] {
        other.hide();
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    ShowViewerMessage(QStringLiteral("Stop lydoptageren"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); }, 1000));
}

} // namespace
} // namespace quorelle::viewer::test
