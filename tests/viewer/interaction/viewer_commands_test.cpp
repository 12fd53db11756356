/*
 * Sends the Viewer the events a user would cause (mouse presses, menu commands, focus changes,
 * context menus) and checks what they leave behind in the viewer state, the selection, the project
 * file and the windows. The fixture opens one three-page project and gives the mouse code a wait
 * that moves the test clock, so delays pass without real waiting. A test normally shows a page,
 * acts on it and then advances the clock past the delays before it acts again. Hooks, scan switch
 * and warning beep are shared beyond a single test, so what a test changes there has to be put
 * back.
 */
#include "viewer/editor_saves_meanwhile.h"
#include "viewer/viewer_windows_fixture.h"

#include "platform/timer.h"
#include "viewer/interaction/viewer_commands.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// Each page has its own K1 object, so finding K1S2 proves that page 2 is really displayed and not
// just recorded as current. B1S1 alone starts with its recording key set, which lets the recording
// menu test cover switching off as well as on.
const char *kViewerCommandsProject = R"([Projekt]
TotalScreen=1
[ScreenRes]
Height=600
Width=800
[Side1]
Objstr=K1S1 B1S1 G1S1 T1S1
[K1S1]
Caption=Et
left=300
top=300
width=80
height=30
[B1S1]
left=400
top=300
width=40
height=30
showRecButtonsImg=1
[G1S1]
left=500
top=300
width=40
height=30
[T1S1]
left=300
top=400
width=200
height=60
[Side2]
Objstr=K1S2
[K1S2]
Caption=To
[Side3]
Objstr=K1S3
[K1S3]
Caption=Tre
)";

class ViewerCommands : public viewer::test::ViewerPageEngineTest
{
protected:
    void SetUp() override
    {
        ViewerPageEngineTest::SetUp();
        TMainform::closingLogoTiming() = {0, 0};
        open(QString::fromLatin1(kViewerCommandsProject));
        ASSERT_NO_FATAL_FAILURE(showWindow());
        // Waits inside the mouse code run through advance(), so a scripted release can arrive
        // while a press is still being handled.
        viewerMouseHooks().wait = [this](int ms) { advance(ms); };
        // With a 1 ms hold delay a plain click counts as a page turn. The 300 ms click delay is
        // long enough for a second turn made straight afterwards to fall inside it.
        timer("tiHoldMouseDelay")->setInterval(1);
        timer("tiClickDelay")->setInterval(300);
        showPage(1);
    }

    void TearDown() override
    {
        // The wait hook captures this fixture, and a test's own hooks capture its local variables,
        // so they are dropped before anything else is taken down.
        viewerMouseHooks() = ViewerMouseHooks();
        // The end panel test leaves the beep silenced, and the setting would otherwise carry over
        // into the next test.
        setWarningBeepOn(true);
        form->hide();
        ViewerPageEngineTest::TearDown();
    }

    // The two lists run in parallel, one line per page: the titles, then the page numbers. They
    // must match the Side sections of the project text.
    void open(const QString &ini)
    {
        project = std::make_unique<TestProject>(ini);
        openWithPageList(*project, "Et\r\nTo\r\nTre\r\n", "1\r\n2\r\n3\r\n");
    }

    /// Shows a page and lets its arrows be pressed.
    void showPage(int page)
    {
        // Pages count from 1 and list positions from 0, so page 2 is index 1. Both are set before
        // Sideskift() so that they agree when the page changes.
        viewerState().CurrentPage = page;
        viewerState().PageListIndex = page - 1;
        Sideskift();
        // One second outlasts the 300 ms click delay, so a turn made before this call cannot
        // swallow the next one.
        advance(1000);
        ASSERT_TRUE(form->Frem()->isEnabled());
    }

    platform::Timer *timer(const char *name) { return form->timer(QLatin1String(name)); }

    /// Moves the test clock on in 1 ms steps; a scripted release of the arrow falls due on
    /// the way.
    void advance(int ms)
    {
        for (int step = 0; step < ms; ++step) {
            // Single steps let the release come at its own millisecond; one jump of 1000 would
            // deliver a 300 ms and a 600 ms release at the same moment.
            tick(1);
            if (releaseDue && clock->clock.milliseconds() >= *releaseDue) {
                // Cleared before the release is sent, because handling the release may wait and so
                // enter advance() again, where a value still set would release the button twice.
                releaseDue.reset();
                QTest::mouseRelease(form->Frem(), Qt::LeftButton, {}, QPoint(5, 5));
            }
        }
    }

    // No time passes between press and release here except what the mouse code itself waits
    // through the hook.
    static void click(QWidget *widget)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(5, 5));
    }

    // The offscreen platform reports no crossings of its own: the window system's event.
    static void enter(QWidget *widget)
    {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(widget, &event);
    }

    QPushButton *endButton(const char *name) const
    {
        return form->pnlSlut()->findChild<QPushButton *>(QLatin1String(name));
    }

    // Kept for the whole test, since several tests read the project file again from disk.
    std::unique_ptr<TestProject> project;
    // An absolute time on the test clock in milliseconds, empty when no release is scripted. The
    // release goes to the forward arrow, so only a press on that arrow can use it.
    std::optional<quint64> releaseDue;
};

} // namespace

// Traced from page 1: the first turn gives page 2, the second falls within 300 ms and is dropped,
// and the third, a second later, gives page 3.
TEST_F(ViewerCommands, TwoQuickPageTurnsWithinTheClickDelayTurnOnePage)
{
    // The arrow's press, and the page-forward key, whose command runs the arrow's action.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "page-forward key" : "Frem pressed");
        auto turn = [this, byKey] {
            if (byKey)
                form->menuAction(QStringLiteral("frem1"))->trigger();
            else
                click(form->Frem());
        };
        showPage(1);
        // Set anew in each round, as the turn before has already removed it.
        QApplication::setOverrideCursor(Qt::WhatsThisCursor);
        turn();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the help cursor ends with the turn";
        turn();
        EXPECT_EQ(viewerState().CurrentPage, 2);
        EXPECT_EQ(viewerState().PageListIndex, 1);

        // Once the delay is over (and the new page's arrows are free) the next turn counts.
        advance(1000);
        ASSERT_NE(control("K1S2"), nullptr) << "page 2 shown";
        turn();
        EXPECT_EQ(viewerState().CurrentPage, 3);
    }
}

TEST_F(ViewerCommands, AHeldArrowTurnsThePageOnlyAfterTheHoldDelay)
{
    struct Case
    {
        int heldMs;
        int page;
    };
    // 500 ms delay: a 300 ms press is dropped, a 600 ms one turns once the delay has run out.
    for (const Case c : {Case{300, 1}, Case{600, 2}}) {
        SCOPED_TRACE(c.heldMs);
        showPage(1);
        timer("tiHoldMouseDelay")->setInterval(500);
        // Set before the press, because the press may already run the clock through the wait hook.
        releaseDue = clock->clock.milliseconds() + quint64(c.heldMs);
        QTest::mousePress(form->Frem(), Qt::LeftButton, {}, QPoint(5, 5));
        // Covers both the 500 ms delay and the later release at 600 ms, so the timer must be idle
        // afterwards in either case.
        advance(1000);
        EXPECT_EQ(viewerState().CurrentPage, c.page);
        EXPECT_FALSE(timer("tiHoldMouseDelay")->isActive());
    }
}

TEST_F(ViewerCommands, AnArrowPressWaitsWhileTheMemoryCardsTurn)
{
    // Each question lowers the count after comparing it. The press asks at 2 and hears yes, the
    // event loop asks at 1 and hears yes, then at 0 and hears no, which leaves -1.
    int turning = 2;
    viewerMouseHooks().MemoryTimerRunning = [&turning] { return turning-- > 0; };
    QTest::mousePress(form->Tilbage(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(turning, 1) << "the press returns at once";
    advance(100);
    EXPECT_EQ(turning, -1) << "asked from the event loop until the cards stood still";
    // The count stays below 1, so the hook now answers no at once, and page 2 gives the back arrow
    // a page to turn to.
    showPage(2);
    click(form->Tilbage());
    EXPECT_EQ(viewerState().CurrentPage, 1);
}

TEST_F(ViewerCommands, F6ClosesOnlyAViewerStartedForATest)
{
    QAction *quickExit = form->menuAction(QStringLiteral("QuickExit"));
    ASSERT_NE(quickExit, nullptr);
    EXPECT_EQ(quickExit->shortcut(), QKeySequence(Qt::Key_F6));
    // The stop test button is still hidden, so the key must do nothing. Its visibility is what
    // tells a test run from an ordinary one.
    quickExit->trigger();
    EXPECT_FALSE(viewerState().Closing);

    form->btnStopTest()->show();
    quickExit->trigger();
    EXPECT_TRUE(viewerState().Closing);
    EXPECT_FALSE(form->epFinale()->isVisible()) << "closed without the closing logo";
}

TEST_F(ViewerCommands, TheStopTestButtonClosesWithoutTheLogo)
{
    form->btnStopTest()->show();
    click(form->btnStopTest());
    EXPECT_TRUE(viewerState().Closing);
    EXPECT_FALSE(form->epFinale()->isVisible());
}

TEST_F(ViewerCommands, TheEndPanelsButtons)
{
    // The list's last page is the closing page: a turn onto it shows the end panel.
    showPage(2);
    click(form->Frem());
    ASSERT_TRUE(form->pnlSlut()->isVisible());
    const QWidget *panel = form->pnlSlut();
    EXPECT_EQ(panel->pos(), QPoint((form->width() - panel->width()) / 2, (form->height() - panel->height()) / 2))
        << "centred on the main window";

    // Back: the panel goes and the page before it shows again.
    advance(1000);
    click(endButton("btnBack"));
    // The button acts from the event loop, once its release has been handled.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->pnlSlut()->isVisible());
    // Lets the click delay run out, so that the later click on the forward arrow is counted.
    advance(1000);
    EXPECT_EQ(viewerState().CurrentPage, 2);
    EXPECT_NE(control("K1S2"), nullptr);

    // Entering stop or start again silences the warning beep.
    for (const char *name : {"btnStop2", "btnForfra"}) {
        // Switched on again for each button, or the second would pass on the silence left by the
        // first.
        setWarningBeepOn(true);
        enter(endButton(name));
        EXPECT_FALSE(WarningBeepOn()) << name;
    }

    // Stop: the selection cleared, closing with the logo and no question.
    click(form->Frem());
    advance(1000);
    ASSERT_TRUE(form->pnlSlut()->isVisible());
    // Filled in first, so that finding it empty afterwards proves that the button cleared it.
    viewerSelection().sTag = QStringLiteral("LK1S3_1");
    click(endButton("btnStop2"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(viewerState().Closing);
    EXPECT_TRUE(viewerSelection().sTag.isEmpty());
    EXPECT_TRUE(form->epFinale()->isVisible()) << "the closing logo";
}

TEST_F(ViewerCommands, AClickOnThePageTurnsItOnlyWithExecuteOnMC)
{
    // The value 2 shows that only exactly 1 turns the page, not just any value other than zero.
    for (const int executeOnMC : {0, 2, 1}) {
        SCOPED_TRACE(executeOnMC);
        showPage(1);
        // Written once the page is already showing, so the click must go by the value at that
        // moment.
        viewerState().ProjectIni.writeInteger(QStringLiteral("Project"), QStringLiteral("ExecuteOnMC"), executeOnMC);
        QApplication::setOverrideCursor(Qt::WhatsThisCursor);
        click(form->Siden());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the default cursor";
        EXPECT_EQ(viewerState().CurrentPage, executeOnMC == 1 ? 2 : 1);
    }
}

TEST_F(ViewerCommands, F9ShowsThePageListAndClosesItAgain)
{
    QAction *pageListKey = form->menuAction(QStringLiteral("Sideliste1"));
    pageListKey->trigger();
    EXPECT_TRUE(pageList->isVisible());
    pageListKey->trigger();
    EXPECT_FALSE(pageList->isVisible());
}

TEST_F(ViewerCommands, EscPausesOnlyRunningPageScanning)
{
    int pauses = 0;
    pageBehaviours().PauseScanning = [&pauses] { ++pauses; };
    ViewerScanSwitch &scan = viewerScanSwitch();
    // The switch is shared, so the test begins from a known state with no scanning running; Esc
    // must then neither call the pause nor mark it.
    scan.state = {};
    QAction *esc = form->menuAction(QStringLiteral("PauseSkan"));
    esc->trigger();
    EXPECT_EQ(pauses, 0);
    EXPECT_FALSE(scan.state.paused);

    scan.state.pageScanningActive = true;
    scan.scannedControl = form->Frem();
    esc->trigger();
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(scan.state.paused);
    EXPECT_EQ(scan.scannedControl, nullptr) << "no control framed";
    // Leaves no pause or active scanning behind for the next test.
    scan = {};
}

TEST_F(ViewerCommands, AClickOnTheClosingLogoOpensTheMakersSiteAtTheEnd)
{
    QWidget *logo = form->epLogo()->findChild<QWidget *>(QStringLiteral("imgLogo"));
    form->epFinale()->show();
    click(logo);
    EXPECT_TRUE(viewerState().OpenWebOnExit);
}

TEST_F(ViewerCommands, TheRecordingButtonMenuOfAnObjectShowsAndStoresItsKey)
{
    struct Case
    {
        const char *object;
        const char *menu;
        const char *item;
        const char *key;
    };
    // Button objects store their choice under a different key from the two picture kinds. K1S1 and
    // G1S1 go from off to on, B1S1 from on to off.
    const Case cases[] = {
        {"K1S1", "PopupMenuButton", "ShowRecAtButton", "showRecButtons"},
        {"G1S1", "PopupMenuGif", "ShowRecAtGif", "showRecButtonsImg"},
        {"B1S1", "PopupMenuImage", "ShowRecordingbuttons1", "showRecButtonsImg"},
    };
    QStringList recButtons;
    ViewerMouseHooks &hooks = viewerMouseHooks();
    hooks.ShowRecButtons = [&recButtons](QWidget *object) { recButtons << QStringLiteral("show ") + object->objectName(); };
    hooks.HideRecButtons = [&recButtons] { recButtons << QStringLiteral("hide"); };
    auto popUp = [](QWidget *object) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), object->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(object, &event);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.object);
        QWidget *object = control(c.object);
        ASSERT_NE(object, nullptr);
        auto *menu = form->findChild<QMenu *>(QLatin1String(c.menu));
        ASSERT_NE(menu, nullptr);
        QAction *item = menu->findChild<QAction *>(QLatin1String(c.item));
        ASSERT_NE(item, nullptr);
        core::IniDocument &ini = viewerState().ProjectIni;
        // Read before the menu is used, since every later expectation is either this value or its
        // opposite.
        const bool stored = ini.readBool(QLatin1String(c.object), QLatin1String(c.key), false);

        // Without the sound buttons switched on, only a ticked item shows.
        form->ActivateSoundButtons = false;
        popUp(object);
        EXPECT_EQ(menu->isVisible(), stored);
        EXPECT_EQ(item->isChecked(), stored);
        menu->hide();

        form->ActivateSoundButtons = true;
        popUp(object);
        ASSERT_TRUE(menu->isVisible());
        // Only calls made by choosing the item should count, not those from opening the menu.
        recButtons.clear();
        // Placed between opening the menu and choosing the item, so the other save comes before
        // the Viewer writes its key.
        quorelle::test::editorSavesMeanwhile(project->projectFile());
        item->trigger();
        menu->hide();
        EXPECT_TRUE(quorelle::test::editorsSaveKept(project->projectFile())) << "only the Viewer's own change is written";
        EXPECT_EQ(ini.readBool(QLatin1String(c.object), QLatin1String(c.key), false), !stored);
        // Read afresh from disk, because the document in memory would show the new value even if
        // nothing had been saved.
        const core::IniDocument onDisk(project->projectFile());
        EXPECT_EQ(onDisk.readBool(QLatin1String(c.object), QLatin1String(c.key), false), !stored) << "file written";
        // For K1S1 the list is "show K1S1"; for B1S1, whose key was set, it is "hide".
        EXPECT_EQ(recButtons, QStringList{stored ? QStringLiteral("hide") : QStringLiteral("show ") + QLatin1String(c.object)});
    }
}

TEST_F(ViewerCommands, ATextFieldTakingTheFocusBecomesTheSelectionWithTheLinkUnderTheMouse)
{
    QWidget *field = control("T1S1");
    ASSERT_NE(field, nullptr);
    // The round over a link comes first, so the second also proves that the old tag and link flag
    // are cleared.
    for (const bool overLink : {true, false}) {
        SCOPED_TRACE(overLink);
        viewerSelection().Ctrl = control("K1S1");
        viewerState().MouseOverLink = overLink;
        // Set in both rounds. Over a link the tag is built from L, the object's name and this
        // number, giving LT1S1_3; otherwise the leftover number must be ignored.
        viewerState().LinkUnderMouse = QStringLiteral("3");
        QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(field, &event);
        EXPECT_EQ(viewerSelection().Ctrl, field);
        EXPECT_EQ(viewerSelection().LinkClicked, overLink);
        EXPECT_EQ(viewerSelection().sTag, overLink ? QStringLiteral("LT1S1_3") : QString());
    }
}

TEST_F(ViewerCommands, TheSpeechMenuChoosesTheEngineAndTellsTheSettingsWindow)
{
    QList<bool> told;
    pageBehaviours().SpeechEngineChosen = [&told](bool external) { told << external; };
    int toolWindows = 0;
    pageBehaviours().ShowSpeechToolWindow = [&toolWindows] { ++toolWindows; };
    auto *menu = form->findChild<QMenu *>(QStringLiteral("PopUpMenuTextToSpeech"));
    ASSERT_NE(menu, nullptr);
    auto item = [menu](const char *name) { return menu->findChild<QAction *>(QLatin1String(name)); };

    struct Case
    {
        const char *item;
        const char *autoSpeak;
        bool external;
    };
    // External is chosen first, so the second row has to move the tick back and not merely find it
    // there.
    for (const Case c : {Case{"miUseExternTTT", "External", true}, Case{"miUseInternTTT", "Default", false}}) {
        SCOPED_TRACE(c.item);
        told.clear();
        quorelle::test::editorSavesMeanwhile(project->projectFile());
        item(c.item)->trigger();
        EXPECT_TRUE(quorelle::test::editorsSaveKept(project->projectFile())) << "only the Viewer's own change is written";
        const core::IniDocument onDisk(project->projectFile());
        // The default is an empty string, so a key that was never written fails the comparison.
        EXPECT_EQ(onDisk.readString(QStringLiteral("Project"), QStringLiteral("AutoSpeak"), QString()),
                  QLatin1String(c.autoSpeak));
        EXPECT_EQ(told, QList<bool>{c.external});
        EXPECT_EQ(item("miUseExternTTT")->isChecked(), c.external);
        EXPECT_EQ(item("miUseInternTTT")->isChecked(), !c.external);
    }
    item("miTextToSpeech")->trigger();
    EXPECT_EQ(toolWindows, 1);
}
