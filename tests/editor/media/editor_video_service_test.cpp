// The editor's video-service windows reached as the author reaches them: a button's
// video-service link clicked in test mode, on a page scanned by one switch.

#include "editor/mainwindow/edit_page_fixture.h"

#include "controls/services/modal_runner.h"
#include "core/project/settings_store.h"
#include "editor/common/tool_window_registry.h"
#include "editor/fake_scanning.h"
#include "editor/mainwindow/base/main_menu.h"
#include "media/video/player_page.h"
#include "media/video/youtube_form.h"
#include "media/video/youtube_simple_form.h"
#include "media/windows/media_window_host.h"
#include "media/windows/media_window_scanner.h"
#include "platform/timer.h"
#include "support/test_http_server.h"

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QTest>

#include <cmath>

using namespace quorelle;

namespace {

// K1S1 opens the simple window on one video, K2S1 the full window on another.
const char *kVideoServicePage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=K1S1 K2S1
[K1S1]
left=100
top=100
width=120
height=60
Caption=Enkel
ExeFile=http://www.youtube.com/embed/vidA1
ExecuteFromDest=0
KIS=1
[K2S1]
left=300
top=100
width=120
height=60
Caption=Fuld
ExeFile=http://www.youtube.com/embed/vidB2
ExecuteFromDest=0
)";

/// A player page that shows nothing and reports every page as loaded.
class EditorTestPlayerPage : public media::PlayerPage
{
public:
    explicit EditorTestPlayerPage(QWidget *parent) : media::PlayerPage(parent), m_widget(new QWidget(parent)) {}
    // Deleting a QWidget takes it out of its parent's list of children, so the parent does not
    // delete it a second time.
    ~EditorTestPlayerPage() override { delete m_widget; }
    QWidget *widget() override { return m_widget; }
    // The signal goes out before navigate() returns, so a directly connected window sees its page
    // as loaded during the call. No network is involved.
    void navigate(const QUrl &address) override { emit navigateComplete(address); }
    void stop() override {}

private:
    QWidget *m_widget;
};

// Runs the editor in test mode with the service's addresses pointed at a local HTTP server and the
// web page replaced by EditorTestPlayerPage. The windows are modal, so a test looks at them from
// inside a modal runner, through the callback it gives to clickButton().
class EditorVideoService : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        // The server's answer for a video's details gives the duration PT2S, which is two seconds
        // in ISO 8601 notation.
        server.route(QStringLiteral("/youtube/v3/videos"),
                     QByteArray(R"({"items":[{"contentDetails":{"duration":"PT2S"}}]})"));
        // Both addresses are set before a window can open, so its requests go to the local server.
        core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"), server.url("/"));
        core::SettingsIni().writeString(QStringLiteral("Links"), QStringLiteral("VideoDataAddress"), server.url());
        core::SettingsIni().writeString(QStringLiteral("Links"), QStringLiteral("VideoDataKey"), QStringLiteral("K"));
        media::setPlayerPageFactory([](QWidget *parent) { return new EditorTestPlayerPage(parent); });
        project = std::make_unique<test::TestProject>(QString::fromLatin1(kVideoServicePage));
        // The project has to be set before this call, which opens the editor on it; form is usable
        // from here on.
        startEditPage();
        form->designmode1Click();
        // A fatal failure in SetUp makes googletest skip the test body, so no test clicks a button
        // that is still in edit mode.
        ASSERT_FALSE(form->EditMode());
    }
    void TearDown() override
    {
        // The runner set by clickButton() refers to this fixture, so it is taken out before the
        // fixture goes. The player page factory and the three settings are global in the same way
        // and would reach later tests.
        controls::setModalRunner({});
        media::setPlayerPageFactory({});
        core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"));
        core::SettingsIni().deleteKey(QStringLiteral("Links"), QStringLiteral("VideoDataAddress"));
        core::SettingsIni().deleteKey(QStringLiteral("Links"), QStringLiteral("VideoDataKey"));
        form.reset();
    }

    QWidget *control(const char *name) const { return form->findChild<QWidget *>(QLatin1String(name)); }
    QKeySequence mainKey(const char *item) const { return editor::MainMenuItem(form.get(), item)->shortcut(); }

    /// A click on the button in test mode; `whileOpen` runs on the window the link opened
    /// (shown modally), which is closed after it.
    void clickButton(const char *name, const std::function<void(media::VideoServiceForm &)> &whileOpen)
    {
        // Takes the place of the blocking modal loop: the dialog is shown, inspected and closed,
        // and the call returns to the code that opened it. A dialog of another type is counted and
        // closed too, but whileOpen does not run for it, so tests must not rely on the callback
        // having run.
        controls::setModalRunner([&](QDialog *dialog) {
            ++opened;
            dialog->show();
            if (auto *window = qobject_cast<media::VideoServiceForm *>(dialog))
                whileOpen(*window);
            dialog->close();
            return 0;
        });
        const int before = opened;
        QTest::mouseClick(control(name), Qt::LeftButton, {}, QPoint(10, 10));
        // The click acts through timers on the test clock. The loop moves that clock by 50 ms a
        // step, 100 steps or 5 seconds at most, and ends as soon as a dialog was counted. If none
        // opens it ends quietly, and the caller has to notice.
        for (int step = 0; step < 100 && opened == before; ++step) {
            clock->clock.advance(50);
            platform::fireDueTimers();
            QCoreApplication::processEvents();
        }
    }

    test::TestHttpServer server;
    int opened = 0;
};

TEST_F(EditorVideoService, TheSimpleWindowEnlargesTheSharedButtonSizeForEveryoneAndSetsItBack)
{
    const int normal = media::BigButtonSize();
    // The simple window scales the size by 10/7 and rounds to the nearest whole pixel: 140 gives
    // 200, and 100 gives 142.86, so 143.
    const int enlarged = int(std::lround(normal * 10.0 / 7.0));
    int seenShared = 0;
    int seenButton = 0;
    // The values are copied out to locals because the window is closed when the callback returns.
    // A failed ASSERT inside the lambda ends the lambda alone, not the test.
    clickButton("K1S1", [&](media::VideoServiceForm &window) {
        ASSERT_NE(qobject_cast<media::TfmYoutubeSimple *>(&window), nullptr);
        EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmYoutubeSimple")), &window);
        seenShared = media::BigButtonSize();
        seenButton = window.imgClose2()->width();
    });
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(seenShared, enlarged) << "the shared host's size, which every media window reads";
    EXPECT_EQ(seenButton, enlarged);
    // The enlargement lasts just as long as the window: closing it must restore the shared size,
    // or the other media windows would stay enlarged.
    EXPECT_EQ(media::BigButtonSize(), normal);

    // The full window keeps the size as it is.
    clickButton("K2S1", [&](media::VideoServiceForm &window) {
        ASSERT_NE(qobject_cast<media::TfmYoutube *>(&window), nullptr);
        seenShared = media::BigButtonSize();
    });
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(seenShared, normal);
}

TEST_F(EditorVideoService, TheWindowsScanWithTheSwitchAndHandTheKeysBackWhenTheyClose)
{
    test::FakeScanning scan;
    // The scanning state is set up before a window opens, since a window's own scanner goes by it.
    scan.activeInProject = true;
    scan.autoScan = true;
    scan.mode = 1;
    scan.toObject.setInterval(1000);
    for (const char *name : {"K1S1", "K2S1"}) {
        // The main window's keys are assigned again for each of the two windows, so the second
        // round does not depend on the first one having handed them back.
        editor::MainMenuItem(form.get(), "ScanClick1")->setShortcut(QKeySequence(Qt::Key_Down));
        editor::MainMenuItem(form.get(), "ManuelScan1")->setShortcut(QKeySequence(Qt::Key_Up));
        // Starts as a key nobody uses here. If the callback never ran, the value would still be F1
        // and the check for an empty key would fail instead of passing by accident.
        QKeySequence mainWhileOpen(Qt::Key_F1);
        QKeySequence ownWhileOpen;
        QString framedAfterStep;
        clickButton(name, [&](media::VideoServiceForm &window) {
            mainWhileOpen = mainKey("ScanClick1");
            ownWhileOpen = window.scanner()->ScanClick1()->shortcut();
            // One video: the window rests on its close button; a press wakes it and the
            // step key moves the frame on.
            QTest::keyClick(&window, Qt::Key_Down);
            QTest::keyClick(&window, Qt::Key_Up);
            if (window.scanner()->scObject())
                framedAfterStep = window.scanner()->scObject()->objectName();
        });
        // While the window is open the switch key may belong to one menu alone: the main window's
        // item is empty and the window's scanner holds Down. Two active shortcuts on one key would
        // be ambiguous in Qt and neither would trigger normally.
        EXPECT_TRUE(mainWhileOpen.isEmpty()) << name << ": the window took the main window's switch key";
        EXPECT_EQ(ownWhileOpen, QKeySequence(Qt::Key_Down)) << name;
        EXPECT_FALSE(framedAfterStep.isEmpty()) << name;
        // Both keys are compared with what was set at the top of the loop, as the window borrows
        // the pair and not just the click key.
        EXPECT_EQ(mainKey("ScanClick1"), QKeySequence(Qt::Key_Down)) << name << ": the keys came back";
        EXPECT_EQ(mainKey("ManuelScan1"), QKeySequence(Qt::Key_Up)) << name;
    }
}

} // namespace
