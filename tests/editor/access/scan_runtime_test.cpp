// Switch scanning in test mode on a real main window: a choice board scanned by rows and
// objects, a free-style page with a hidden target that pauses after five rounds, and a
// page without scanning; the switch is pressed through the application's key handling.

#include "editor/events/page_display_fixture.h"

#include "controls/page/page_key_filter.h"
#include "controls/page/scan_frame.h"
#include "core/access/scan_switch.h"
#include "editor/access/scan_runtime.h"
#include "editor/common/scanning_services.h"
#include "editor/events/pages/page_change.h"
#include "editor/open_main_form.h"
#include "media/play/page_scanner.h"
#include "platform/timer.h"
#include "support/switch_tasks.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

namespace quorelle::test {
namespace {

// Page 1: a board of 2 rows of 3 buttons, scanned by rows. Page 2: a free-style list whose
// middle target is hidden. Page 3: no scanning.
const char *kScanProject = R"([ScreenRes]
Height=768
Width=1024
[Siden]
MaxSidetal=3
[Side1]
Objstr=K1S1 K2S1 K3S1 K4S1 K5S1 K6S1
ScanType=ScanRows
ScRows=2
ScCols=3
[K1S1]
left=100
top=100
width=100
height=100
RowNumber=1
ColNumber=1
[K2S1]
left=215
top=100
width=100
height=100
RowNumber=1
ColNumber=2
[K3S1]
left=330
top=100
width=100
height=100
RowNumber=1
ColNumber=3
[K4S1]
left=100
top=215
width=100
height=100
RowNumber=2
ColNumber=1
[K5S1]
left=215
top=215
width=100
height=100
RowNumber=2
ColNumber=2
[K6S1]
left=330
top=215
width=100
height=100
RowNumber=2
ColNumber=3
[Side2]
Objstr=K1S2 K2S2 K3S2
ScanType=FreeStyle
SkanObjstr=K1S2 K2S2 K3S2
[K1S2]
left=100
top=100
width=100
height=50
[K2S2]
left=300
top=100
width=100
height=50
VisObjekt=0
[K3S2]
left=500
top=100
width=100
height=50
[Side3]
Objstr=
)";

class ScanRuntime : public PageDisplay
{
protected:
    void SetUp() override
    {
        PageDisplay::SetUp();
        media::PageScanner::overrideApplicationActive(true);
    }
    void TearDown() override
    {
        PageDisplay::TearDown();
        media::PageScanner::overrideApplicationActive(std::nullopt);
    }

    void openScanProject()
    {
        openOnClock(QString::fromUtf8(kScanProject), "Tavle\r\nFri\r\nIngen\r\nSlut\r\n", "1\r\n2\r\n3\r\n1000000\r\n");
    }
    /// The project with its page list opened in the active main window, on the test clock.
    void openOnClock(const QString &text, const QByteArray &names, const QByteArray &numbers)
    {
        project = std::make_unique<TestProject>(text);
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), names);
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), numbers);
        form = StartMainFormOn(project->projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        clock = std::make_unique<ManualClockScope>(1000000);
        waits = std::make_unique<WaitingClockDriver>(10);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    editor::ScanningServices &scan() const { return *editor::scanning(); }
    controls::ScanFrame frame() const { return controls::ScanFrame::find(form.get()); }
    QWidget *object(const char *name) const { return form->findChild<QWidget *>(QLatin1String(name)); }
    QKeySequence shortcut(const char *name) const
    {
        auto *action = form->findChild<QAction *>(QLatin1String(name));
        return action ? action->shortcut() : QKeySequence();
    }
    /// The select switch, pressed (and auto-repeated `repeats` times while held) through
    /// the application's key handling.
    void pressSwitch(int repeats = 0)
    {
        QTest::simulateEvent(form.get(), true, Qt::Key_Down, Qt::NoModifier, QString(), false);
        for (int i = 0; i < repeats; ++i)
            QTest::simulateEvent(form.get(), true, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QTest::simulateEvent(form.get(), false, Qt::Key_Down, Qt::NoModifier, QString(), false);
        QCoreApplication::processEvents();
    }
    QString framedName() const
    {
        QWidget *framed = scan().ScannedControl();
        return frame().isVisible() && framed ? framed->objectName() : QStringLiteral("-");
    }
};

TEST_F(ScanRuntime, TheRuntimeIsInstalledWithTheWindowAndMakesTheFrame)
{
    openScanProject();
    ASSERT_NE(editor::scanning(), nullptr);
    EXPECT_NE(dynamic_cast<editor::EditorScanRuntime *>(editor::scanning()), nullptr);
    EXPECT_TRUE(frame().isValid());
    EXPECT_FALSE(frame().isVisible());
    form.reset();
    EXPECT_EQ(editor::scanning(), nullptr) << "the run-time goes with its window";
}

TEST_F(ScanRuntime, AChoiceBoardIsScannedByRowsThenByTheObjectsOfTheChosenRow)
{
    openScanProject();
    form->designmode1Click();
    ASSERT_FALSE(form->EditMode());
    EXPECT_EQ(scan().ScanMode(), core::ScanRows);
    EXPECT_TRUE(scan().tiStartSkanning()->isActive());
    pass(1000);
    // Row 1 framed: the ring round the row's rectangle.
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(frame().framedRect(), QRect(100, 100, 330, 100));
    EXPECT_EQ(frame().topCaption(), QStringLiteral("Klik: Pil Ned"));
    EXPECT_EQ(shortcut("ScanClick1"), QKeySequence(Qt::Key_Down));
    pass(5700);
    EXPECT_EQ(frame().framedRect(), QRect(100, 215, 330, 100));

    // Held: one press, however many repeats. It picks row 2, whose objects are scanned.
    pressSwitch(20);
    EXPECT_EQ(scan().ScanMode(), core::ScanRowObjects);
    EXPECT_EQ(scan().lbScanObject(), QStringList({"K4S1", "K5S1", "K6S1"}));
    EXPECT_EQ(framedName(), QStringLiteral("K4S1"));
    pass(5700);
    EXPECT_EQ(framedName(), QStringLiteral("K5S1"));

    // The next press activates the framed button and goes back to the rows, paused.
    pressSwitch();
    EXPECT_EQ(form->SelectObject().Ctrl, object("K5S1"));
    EXPECT_EQ(scan().ScanMode(), core::ScanRows);
    EXPECT_TRUE(scan().ScanPaused());
    EXPECT_EQ(frame().bottomCaption(), QStringLiteral("pause"));

    // Leaving test mode takes the key hook away and stops scanning.
    form->designmode1Click();
    EXPECT_TRUE(form->EditMode());
    EXPECT_FALSE(scan().tiSkanTilObjekt()->isActive());
    EXPECT_FALSE(frame().isVisible());
    EXPECT_EQ(QCoreApplication::instance()->findChildren<controls::PageKeyFilter *>(QStringLiteral("KeyHookScan")).size(), 0);
}

TEST_F(ScanRuntime, AFreeStylePageSkipsItsHiddenTargetAndPausesAfterFiveRounds)
{
    openScanProject();
    form->designmode1Click();
    show(2);
    pass(500);
    EXPECT_EQ(scan().ScanMode(), core::ScanObjects);
    pass(1000);
    QStringList seen{framedName()};
    for (int i = 0; i < 3; ++i) {
        pass(5700);
        seen << framedName();
    }
    EXPECT_EQ(seen, QStringList({"K1S2", "K3S2", "K1S2", "K3S2"}));

    // Ten steps in all are five rounds; the blink after the tenth pauses.
    pass(5700 * 6);
    EXPECT_FALSE(scan().ScanPaused());
    pass(800);
    EXPECT_TRUE(scan().ScanPaused());
    EXPECT_FALSE(scan().tiSkanTilObjekt()->isActive());
    EXPECT_EQ(frame().bottomCaption(), QStringLiteral("pause"));
    pass(20000);
    EXPECT_EQ(framedName(), QStringLiteral("K3S2"));

    // The next press resumes without activating, also while test mode's small stop window
    // has the keyboard.
    QWidget *stopWindow = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("fmTestProject") && window->isVisible())
            stopWindow = window;
    ASSERT_NE(stopWindow, nullptr);
    stopWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(stopWindow));
    const QWidget *selectedBefore = form->SelectObject().Ctrl;
    pressSwitch();
    EXPECT_FALSE(scan().ScanPaused());
    EXPECT_TRUE(scan().tiSkanTilObjekt()->isActive());
    EXPECT_EQ(form->SelectObject().Ctrl, selectedBefore);
    EXPECT_FALSE(editor::MainFormTimer(QStringLiteral("tiExecuteAFile"))->isActive());
}

TEST_F(ScanRuntime, APageWithoutScanningHasNoFrameAndNoSwitchKeys)
{
    openScanProject();
    form->designmode1Click();
    show(3);
    pass(2000);
    EXPECT_EQ(scan().ScanMode(), core::ScanNone);
    EXPECT_FALSE(frame().isVisible());
    EXPECT_EQ(shortcut("ScanClick1"), QKeySequence());
    EXPECT_EQ(shortcut("ManuelScan1"), QKeySequence());
}

TEST_F(ScanRuntime, TheMoveKeyStepsOnlyWithoutAutomaticScanning)
{
    openScanProject();
    form->ProjectIni().writeBool(QStringLiteral("Project"), QStringLiteral("AutoScan"), false);
    form->designmode1Click();
    show(2);
    pass(500);
    EXPECT_FALSE(scan().AutoScanOn());
    EXPECT_EQ(framedName(), QStringLiteral("K1S2")) << "manual scanning starts at once";
    pass(20000);
    EXPECT_EQ(framedName(), QStringLiteral("K1S2"));
    QTest::keyClick(form.get(), Qt::Key_Up);
    EXPECT_EQ(framedName(), QStringLiteral("K3S2"));
}

// The tasks of a learner with two switches, played in test mode.
class SwitchTasksInTestMode : public ScanRuntime, public SwitchTaskPlayer
{
protected:
    void openOn(int page)
    {
        ASSERT_NO_FATAL_FAILURE(openOnClock(switchTasksProject(3, QString()),
                                            "Vendespil\r\nStav\r\nSlut\r\n", "1\r\n2\r\n3\r\n"));
        form->designmode1Click();
        ASSERT_FALSE(form->EditMode());
        show(page);
        pass(500);
    }

    QWidget *taskObject(const char *name) const override { return object(name); }
    QWidget *framedControl() const override { return scan().ScannedControl(); }
    bool scanPaused() const override { return scan().ScanPaused(); }
    bool scanFrameShown() const override { return frame().isVisible(); }
    void pressSelectKey() override { pressSwitch(); }
    void pressMoveKey() override { QTest::keyClick(form.get(), Qt::Key_Up); }
    void passTime(int ms) override { pass(ms); }
    int currentPage() const override { return form->CurrentPage(); }
};

TEST_F(SwitchTasksInTestMode, AMemoryGameOfTwoPairsIsPlayedToItsEndByTheTwoSwitches)
{
    ASSERT_NO_FATAL_FAILURE(openOn(1));
    ASSERT_EQ(framedControl(), object("K1S1"));
    playMemoryGame(&SwitchTaskPlayer::selectByTwoSwitches);
}

// One switch: the frame moves by itself (a blink of 200 ms, 300 ms on each card); a press
// pauses and activates what is framed, the next press only resumes.
TEST_F(SwitchTasksInTestMode, WithAutomaticScanningOneSwitchPlaysTheMemoryGameToItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(openOn(3));
    core::IniDocument &ini = form->ProjectIni();
    ini.writeBool(QStringLiteral("Project"), QStringLiteral("AutoScan"), true);
    ini.writeInteger(QStringLiteral("Skanner"), QStringLiteral("ScanSpeed"), 200);
    ini.writeInteger(QStringLiteral("Skanner"), QStringLiteral("SkanObjAntalBlink"), 1);
    show(1);
    ASSERT_TRUE(scan().AutoScanOn());
    playMemoryGame(&SwitchTaskPlayer::selectByOneSwitch);
}

TEST_F(SwitchTasksInTestMode, WithAutomaticScanningAFoundPairOfSilentCardsLeavesScanningGoingOn)
{
    ASSERT_NO_FATAL_FAILURE(openOn(3));
    core::IniDocument &ini = form->ProjectIni();
    ini.writeBool(QStringLiteral("Project"), QStringLiteral("AutoScan"), true);
    ini.writeInteger(QStringLiteral("Skanner"), QStringLiteral("ScanSpeed"), 200);
    ini.writeInteger(QStringLiteral("Skanner"), QStringLiteral("SkanObjAntalBlink"), 1);
    show(1);
    ASSERT_TRUE(scan().AutoScanOn());
    scanningGoesOnAfterAFoundPair();
}

TEST_F(SwitchTasksInTestMode, AWordIsSpelledToItsEndByTheTwoSwitches)
{
    ASSERT_NO_FATAL_FAILURE(openOn(2));
    spellKat();
}

TEST_F(SwitchTasksInTestMode, ACrosswordWordIsPlacedByTheTwoSwitches)
{
    ASSERT_NO_FATAL_FAILURE(openOn(3));
    placeWord();
}

} // namespace
} // namespace quorelle::test
