// The Viewer's switch scanning on a project shown at half scale: the choice board's row
// framed to the board as drawn, the frame widths per page, the wait for the page sound and
// the select key's caption; the switch is pressed through the application's key handling.

#include "viewer_windows_fixture.h"

#include "controls/scan_frame.h"
#include "core/scan_runner.h"
#include "core/scan_switch.h"
#include "media/page_scanner.h"
#include "support/test_project.h"
#include "viewer/viewer_mouse.h"
#include "viewer/viewer_scanning.h"
#include "viewer/viewer_state.h"

#include <QAction>
#include <QLabel>
#include <QTest>

namespace quorelle::viewer::test {
namespace {

const char *kViewerScanProject = R"([ScreenRes]
Height=768
Width=1024
[Siden]
MaxSidetal=4
[Side1]
Objstr=
[Side2]
Objstr=K1S2 K2S2 K3S2
ScanType=ScanRows
ScRows=1
ScCols=3
SkanObjRammeBredde=10
[K1S2]
left=100
top=100
width=100
height=100
RowNumber=1
ColNumber=1
[K2S2]
left=215
top=100
width=100
height=100
RowNumber=1
ColNumber=2
[K3S2]
left=330
top=100
width=100
height=100
RowNumber=1
ColNumber=3
[Side3]
Objstr=K1S3
SkanObjstr=K1S3
SkanObjRammeBredde=30
[K1S3]
left=100
top=100
width=100
height=100
[Side4]
Objstr=K1S4
SkanObjstr=K1S4
[K1S4]
left=100
top=100
width=100
height=100
)";

class ViewerScanning : public ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        media::PageScanner::overrideApplicationActive(true);
    }
    void TearDown() override
    {
        clock.reset();
        media::PageScanner::overrideApplicationActive(std::nullopt);
        viewerScanSwitch() = ViewerScanSwitch();
        ViewerWindowsTest::TearDown();
    }

    /// Page 1 (no scanning) on the real clock, then the test clock at half scale.
    void start()
    {
        ASSERT_NO_FATAL_FAILURE(showFirstPage(project));
        viewerState().ProjectScale = 0.5;
        clock.emplace(1000);
        withoutTransitions();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void pass(int ms) { clock->pass(quint64(ms)); }
    controls::ScanFrame frame() const { return controls::ScanFrame::find(form.get()); }
    media::PageScanner &scanner() const { return *viewerPageScanner(); }
    void pressSwitch(int repeats = 0)
    {
        QTest::simulateEvent(form.get(), true, Qt::Key_Down, Qt::NoModifier, QString(), false);
        for (int i = 0; i < repeats; ++i)
            QTest::simulateEvent(form.get(), true, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QTest::simulateEvent(form.get(), false, Qt::Key_Down, Qt::NoModifier, QString(), false);
    }

    quorelle::test::TestProject project{QString::fromUtf8(kViewerScanProject)};
    std::optional<quorelle::test::ManualClockScope> clock;
};

TEST_F(ViewerScanning, TheRowOfABoardAtHalfScaleIsFramedToTheBoardAsDrawn)
{
    ASSERT_NO_FATAL_FAILURE(start());
    goToPage(2);
    EXPECT_EQ(viewerScanSwitch().state.phase, core::ScanRows);
    pass(1495);
    EXPECT_FALSE(frame().isVisible());
    pass(10);
    ASSERT_TRUE(frame().isVisible());
    // Three 100 px cells with 15 px between them: 330 wide, drawn 165, at half the top and left.
    EXPECT_EQ(frame().framedRect(), QRect(50, 50, 165, 50));
    EXPECT_EQ(frame().panel(core::ScanFrameTop)->height(), 5) << "a width of 10 is drawn 5 wide";
    EXPECT_EQ(frame().topCaption(), QStringLiteral("Klik med: Pil Ned"));
    EXPECT_EQ(form->menuAction(QStringLiteral("scanClick1"))->shortcut(), QKeySequence(Qt::Key_Down));

    // Held switch: one press. The only row is chosen; its objects are scanned.
    pressSwitch(20);
    EXPECT_EQ(viewerScanSwitch().state.phase, core::ScanRowObjects);
    EXPECT_EQ(scanner().scanList(), QStringList({"K1S2", "K2S2", "K3S2"}));
    EXPECT_EQ(viewerScanSwitch().scannedControl.data(), FindViewerObject(QStringLiteral("K1S2"))->AObject.data());
}

TEST_F(ViewerScanning, APageWithoutItsOwnWidthGetsFifteenScaled)
{
    ASSERT_NO_FATAL_FAILURE(start());
    goToPage(3);
    EXPECT_EQ(viewerScanSwitch().state.frameWidth, 15);
    goToPage(4);
    EXPECT_EQ(viewerScanSwitch().state.frameWidth, 8) << "15 x 0.5, halves to even; not the 30 before";
}

TEST_F(ViewerScanning, TheStartWaitsForThePageSound)
{
    for (const int soundMs : {3000, 1000}) {
        SCOPED_TRACE(soundMs);
        ASSERT_NO_FATAL_FAILURE(start());
        // The page sound plays from the page's start for soundMs.
        pageBehaviours().PlayPageSound = [](const QString &, const QString &) { viewerState().PageSoundDone = false; };
        goToPage(4);
        int shownAt = -1;
        for (int at = 0; at <= 4000; at += 5) {
            if (frame().isVisible()) {
                shownAt = at;
                break;
            }
            // The sound ends when the clock reaches its length.
            if (at + 5 >= soundMs)
                viewerState().PageSoundDone = true;
            pass(5);
        }
        // 1000 ms start timer, 500 ms wait, then the end of the sound.
        EXPECT_EQ(shownAt, soundMs == 3000 ? 3000 : 1500);
        clock.reset();
        goToPage(1);
    }
}

TEST_F(ViewerScanning, AutomaticScanningIsReadBeforeEachPage)
{
    ASSERT_NO_FATAL_FAILURE(start());
    viewerState().ProjectIni.writeBool(QStringLiteral("Project"), QStringLiteral("AutoScan"), false);
    goToPage(3);
    EXPECT_FALSE(viewerScanSwitch().state.autoScan);
    EXPECT_TRUE(frame().isVisible()) << "without automatic scanning the frame shows at once";
}

} // namespace
} // namespace quorelle::viewer::test
