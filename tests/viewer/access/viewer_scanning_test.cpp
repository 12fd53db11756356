// The Viewer's switch scanning on a project shown at half scale: the choice board's row
// framed to the board as drawn, the frame widths per page, the wait for the page sound and
// the select key's caption; the switch is pressed through the application's key handling.

#include "media/sound/event_sound_rule.h"
#include "viewer/base/page_engine.h"
#include "viewer/viewer_windows_fixture.h"

#include "controls/page/scan_frame.h"
#include "core/access/scan_runner.h"
#include "core/access/scan_switch.h"
#include "media/play/page_scanner.h"
#include "support/switch_tasks.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"
#include "viewer/access/viewer_scanning.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/interaction/viewer_mouse.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

namespace quorelle::viewer::test {
namespace {

const char *kViewerScanProject = R"([ScreenRes]
Height=768
Width=1024
[Siden]
MaxSidetal=6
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
[Side5]
Objstr=K1S5
SkanObjstr=Intet
WaitForPS=0
[K1S5]
left=100
top=100
width=100
height=100
[Side6]
Objstr=K1S6
SkanObjstr=K1S6
WaitForPS=0
[K1S6]
left=200
top=300
width=300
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

/// The key the manual's page in that language names first in the text about the Viewer's
/// scanning select: the <kbd> of the row or paragraph that quotes the frame.
QString manualSelectKey(const char *language, const char *page, const QString &frameCaption)
{
    QFile file(QStringLiteral(QUORELLE_SOURCE_DIR "/share/quorelle/help/") + QLatin1String(language) + QLatin1Char('/') +
               QLatin1String(page));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no page");
    const QString text = QString::fromUtf8(file.readAll());
    // The row or paragraph that quotes the frame's caption.
    for (const QString &part : text.split(QRegularExpression(QStringLiteral("<tr>|<p>")))) {
        if (!part.contains(QLatin1Char('"') + frameCaption + QLatin1Char('"')))
            continue;
        const QRegularExpressionMatch key = QRegularExpression(QStringLiteral("<kbd>([^<]+)</kbd>")).match(part);
        return key.hasMatch() ? key.captured(1) : QStringLiteral("no key");
    }
    return QStringLiteral("the frame's caption is not quoted");
}

// The manual, the frame and the program agree on the switch's select key: the key the manual
// names is the one the frame names, in each language, and that key selects.
TEST_F(ViewerScanning, TheManualNamesTheSelectKeyTheFrameNamesAndThatKeySelects)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const struct
    {
        core::Language language;
        const char *folder;
        const char *clickWith;
    } languages[] = {{core::Language::English, "en", "Click with: "}, {core::Language::Danish, "da", "Klik med: "}};
    for (const auto &l : languages) {
        SCOPED_TRACE(l.folder);
        core::setUILanguage(l.language);
        setViewerUILanguage(l.language);
        goToPage(2);
        pass(1505);
        ASSERT_TRUE(frame().isVisible());
        const QString caption = frame().topCaption();
        ASSERT_TRUE(caption.startsWith(QLatin1String(l.clickWith))) << caption.toStdString();
        const QString framed = caption.mid(int(qstrlen(l.clickWith)));
        for (const char *page : {"viewer.html", "scanning.html"})
            EXPECT_EQ(manualSelectKey(l.folder, page, caption), framed) << page;
        EXPECT_EQ(form->menuAction(QStringLiteral("scanClick1"))->shortcut(), QKeySequence(Qt::Key_Down));
        pressSwitch();
        EXPECT_EQ(viewerScanSwitch().state.phase, core::ScanRowObjects) << "the key selects the row";
    }
    core::setUILanguage(core::Language::Danish);
    setViewerUILanguage(core::Language::Danish);
}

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
        pageBehaviours().PlayPageSound = [](const QString &, const QString &) { ViewerSoundFlags().PageSoundFree = false; };
        goToPage(4);
        int shownAt = -1;
        for (int at = 0; at <= 4000; at += 5) {
            if (frame().isVisible()) {
                shownAt = at;
                break;
            }
            // The sound ends when the clock reaches its length.
            if (at + 5 >= soundMs)
                ViewerSoundFlags().PageSoundFree = true;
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

TEST_F(ViewerScanning, APauseWithNothingFramedShowsNoFrame)
{
    ASSERT_NO_FATAL_FAILURE(start());
    goToPage(5);
    pass(3000);
    ASSERT_TRUE(viewerScanSwitch().state.pageScanningActive);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(viewerScanSwitch().state.paused);
    EXPECT_FALSE(frame().isVisible()) << "the list names no object: no frame floats in the corner";
    EXPECT_FALSE(frame().captionBox(core::ScanFrameTop)->isVisible());
    EXPECT_FALSE(frame().captionBox(core::ScanFrameBottom)->isVisible());
}

TEST_F(ViewerScanning, CaptionsAreReadableBoxesBesideTheFrameAtEveryWidth)
{
    ASSERT_NO_FATAL_FAILURE(start());
    for (const int width : {1, 10, 15, 40}) {
        SCOPED_TRACE(width);
        viewerState().ProjectIni.writeInteger(QStringLiteral("Side6"), QStringLiteral("SkanObjRammeBredde"), width);
        goToPage(6);
        pass(2000);
        QTest::keyClick(form.get(), Qt::Key_Escape);
        ASSERT_TRUE(frame().isVisible());
        const QRect target = frame().framedRect();
        for (const int side : {int(core::ScanFrameTop), int(core::ScanFrameBottom)}) {
            QLabel *box = frame().captionBox(side);
            ASSERT_TRUE(box->isVisible());
            EXPECT_FALSE(box->geometry().intersects(target)) << "beside the frame, not over the object";
            EXPECT_FALSE(box->geometry().intersects(frame().panel(side)->geometry())) << "nor over the frame";
            EXPECT_GE(box->height(), QFontMetrics(box->font()).height()) << "a whole line high";
            EXPECT_TRUE(form->rect().contains(box->geometry()));
            EXPECT_EQ(box->text(), side == core::ScanFrameTop ? QStringLiteral("Klik med: Pil Ned") : QStringLiteral("pause"));
            // White on black: readable on any page and on the frame's own colour.
            EXPECT_EQ(box->palette().color(QPalette::Window), QColor(Qt::black));
            EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(Qt::white));
        }
        EXPECT_TRUE(frame().panel(core::ScanFrameTop)->text().isEmpty()) << "nothing drawn in the thin panels";
        goToPage(1);
    }

    // A window too narrow for the caption: the text is shortened with an ellipsis, never cut.
    goToPage(6);
    pass(2000);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    QLabel *top = frame().captionBox(core::ScanFrameTop);
    form->resize(QFontMetrics(top->font()).horizontalAdvance(QStringLiteral("Klik med: Pil Ned")) / 2, form->height());
    frame().setCaptions(frame().topCaption(), frame().bottomCaption());
    EXPECT_LE(top->width(), form->width());
    EXPECT_TRUE(top->text().endsWith(QChar(0x2026))) << top->text().toStdString();
    EXPECT_EQ(frame().topCaption(), QStringLiteral("Klik med: Pil Ned"));
}

// Two switches: no automatic scanning, four buttons each turning to a page of its own.
const char *kTwoSwitchProject = R"([ScreenRes]
Height=768
Width=1024
[Project]
AutoScan=0
[Siden]
MaxSidetal=6
[Side1]
Objstr=
[Side2]
Objstr=K1S2 K2S2 K3S2 K4S2
ScanType=FreeStyle
SkanObjstr=K1S2 K2S2 K3S2 K4S2
WaitForPS=0
[K1S2]
Caption=En
left=20
top=100
width=100
height=60
SkiftTil=3
[K2S2]
Caption=To
left=140
top=100
width=100
height=60
SkiftTil=4
[K3S2]
Caption=Tre
left=260
top=100
width=100
height=60
SkiftTil=5
[K4S2]
Caption=Fire
left=380
top=100
width=100
height=60
SkiftTil=6
[Side3]
Objstr=
[Side4]
Objstr=
[Side5]
Objstr=
[Side6]
Objstr=
)";

/// The Down presses that reach the window itself (not taken by a short cut on the way).
class DownPressesSeen : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down)
            ++count;
        return false;
    }
};

class ViewerTwoSwitchScanning : public ViewerScanning
{
protected:
    void press(Qt::Key key)
    {
        QTest::simulateEvent(form.get(), true, key, Qt::NoModifier, QString(), false);
        QTest::simulateEvent(form.get(), false, key, Qt::NoModifier, QString(), false);
        // A click's handler runs from the event loop once the press is handled, as in the program.
        QCoreApplication::processEvents();
    }
    QWidget *object(const char *name) const
    {
        TMyObject *node = FindViewerObject(QLatin1String(name));
        return node ? node->AObject.data() : nullptr;
    }

    /// Page 2 with its four buttons shown on the test clock in the active window.
    void showTheFourButtons() { ASSERT_NO_FATAL_FAILURE(showOnTestClock(twoSwitches, 2)); }
    /// The page of the project shown on the test clock in the active window.
    void showOnTestClock(const quorelle::test::TestProject &project, int page)
    {
        ASSERT_NO_FATAL_FAILURE(showFirstPage(project));
        clock.emplace(1000);
        withoutTransitions();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        goToPage(page);
    }

    quorelle::test::TestProject twoSwitches{QString::fromUtf8(kTwoSwitchProject)};
};

TEST_F(ViewerTwoSwitchScanning, TheMoveKeyWalksTheFrameAndTheSelectKeyRunsTheFourthTarget)
{
    ASSERT_NO_FATAL_FAILURE(showTheFourButtons());
    ASSERT_FALSE(viewerScanSwitch().state.autoScan);
    EXPECT_EQ(form->menuAction(QStringLiteral("ManuelScan1"))->shortcut(), QKeySequence(Qt::Key_Up));
    EXPECT_EQ(form->menuAction(QStringLiteral("scanClick1"))->shortcut(), QKeySequence(Qt::Key_Down));
    ASSERT_EQ(viewerScanSwitch().scannedControl.data(), object("K1S2")) << "the frame stands on the first target";

    const char *next[] = {"K2S2", "K3S2", "K4S2"};
    for (const char *name : next) {
        press(Qt::Key_Up);
        EXPECT_EQ(viewerScanSwitch().scannedControl.data(), object(name)) << "the move key framed " << name;
        EXPECT_EQ(frame().framedRect(), QRect(object(name)->mapTo(form.get(), QPoint()), object(name)->size()));
    }
    press(Qt::Key_Down);
    pass(3000);
    EXPECT_EQ(viewerState().CurrentPage, 6) << "the fourth button's page";
}

TEST_F(ViewerTwoSwitchScanning, APageWithoutScanningLeavesTheSwitchKeysToTheirOwnJobs)
{
    ASSERT_NO_FATAL_FAILURE(showTheFourButtons());
    goToPage(3);
    EXPECT_TRUE(form->menuAction(QStringLiteral("scanClick1"))->shortcut().isEmpty());
    EXPECT_TRUE(form->menuAction(QStringLiteral("ManuelScan1"))->shortcut().isEmpty());
    DownPressesSeen seen;
    form->installEventFilter(&seen);
    form->setFocus();
    press(Qt::Key_Down);
    EXPECT_EQ(seen.count, 1) << "Down reaches the window as a key, not as the select command";
    form->removeEventFilter(&seen);
}

// The tasks of a learner with two switches, and page 4 with an object of each kind, each
// showing a marker of its own when clicked (a picture memory card, its first-card frame).
const QString kKindsPage = QStringLiteral(R"([Side4]
Objstr=K1S4 B1S4 T1S4 Q1S4 Q2S4 Q3S4 Q4S4 Q5S4 Q6S4 Q7S4 B2S4 B3S4
ScanType=FreeStyle
SkanObjstr=K1S4 B1S4 T1S4 Q1S4 Q2S4 B2S4
WaitForPS=0
BlendMemoryCards=0
[B2S4]
left=720
top=20
width=100
height=60
MemValue=1
MemAorB=A
[B3S4]
left=840
top=20
width=100
height=60
MemValue=1
MemAorB=B
[K1S4]
left=20
top=20
width=100
height=60
Caption=Knap
MusKlikVis=Q3S4
[B1S4]
left=140
top=20
width=100
height=60
MusKlikVis=Q4S4
[T1S4]
left=260
top=20
width=200
height=60
MusKlikVis=Q5S4
[Q1S4]
left=480
top=20
width=100
height=60
AShape=1
MusKlikVis=Q6S4
[Q2S4]
left=600
top=20
width=100
height=60
AShape=0
MusKlikVis=Q7S4
[Q3S4]
left=20
top=300
width=20
height=20
VisObjekt=0
[Q4S4]
left=60
top=300
width=20
height=20
VisObjekt=0
[Q5S4]
left=100
top=300
width=20
height=20
VisObjekt=0
[Q6S4]
left=140
top=300
width=20
height=20
VisObjekt=0
[Q7S4]
left=180
top=300
width=20
height=20
VisObjekt=0
)");

class ViewerSwitchTasks : public ViewerTwoSwitchScanning, public quorelle::test::SwitchTaskPlayer
{
protected:
    void showPage(int page)
    {
        writePictures(tasks, {"B1S4"});
        ASSERT_NO_FATAL_FAILURE(showOnTestClock(tasks, page));
        pass(100);
    }

    QWidget *taskObject(const char *name) const override { return object(name); }
    QWidget *framedControl() const override { return viewerScanSwitch().scannedControl.data(); }
    bool scanPaused() const override { return viewerScanSwitch().state.paused; }
    bool scanFrameShown() const override { return frame().isVisible(); }
    void pressSelectKey() override { press(Qt::Key_Down); }
    void pressMoveKey() override { press(Qt::Key_Up); }
    void passTime(int ms) override { pass(ms); }
    int currentPage() const override { return viewerState().CurrentPage; }

    quorelle::test::TestProject tasks{quorelle::test::switchTasksProject(4, kKindsPage)};
    // The memory game's and the answer's waits run on the test clock.
    quorelle::test::WaitingClockDriver waits{20};
};

TEST_F(ViewerSwitchTasks, AMemoryGameOfTwoPairsIsPlayedToItsEndByTheTwoSwitches)
{
    ASSERT_NO_FATAL_FAILURE(showPage(1));
    ASSERT_EQ(framedControl(), object("K1S1"));
    playMemoryGame(&SwitchTaskPlayer::selectByTwoSwitches);
}

// One switch: the frame moves by itself (a blink of 200 ms, 300 ms on each card); a press
// pauses and activates what is framed, the next press only resumes.
TEST_F(ViewerSwitchTasks, WithAutomaticScanningOneSwitchPlaysTheMemoryGameToItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(showPage(4));
    core::IniDocument &ini = viewerState().ProjectIni;
    ini.writeBool(QStringLiteral("Project"), QStringLiteral("AutoScan"), true);
    ini.writeInteger(QStringLiteral("Skanner"), QStringLiteral("ScanSpeed"), 200);
    ini.writeInteger(QStringLiteral("Skanner"), QStringLiteral("SkanObjAntalBlink"), 1);
    goToPage(1);
    ASSERT_TRUE(viewerScanSwitch().state.autoScan);
    playMemoryGame(&SwitchTaskPlayer::selectByOneSwitch);
}

TEST_F(ViewerSwitchTasks, WithAutomaticScanningAFoundPairOfSilentCardsLeavesScanningGoingOn)
{
    ASSERT_NO_FATAL_FAILURE(showPage(4));
    core::IniDocument &ini = viewerState().ProjectIni;
    ini.writeBool(QStringLiteral("Project"), QStringLiteral("AutoScan"), true);
    ini.writeInteger(QStringLiteral("Skanner"), QStringLiteral("ScanSpeed"), 200);
    ini.writeInteger(QStringLiteral("Skanner"), QStringLiteral("SkanObjAntalBlink"), 1);
    goToPage(1);
    ASSERT_TRUE(viewerScanSwitch().state.autoScan);
    scanningGoesOnAfterAFoundPair();
}

TEST_F(ViewerSwitchTasks, AWordIsSpelledToItsEndByTheTwoSwitches)
{
    ASSERT_NO_FATAL_FAILURE(showPage(2));
    spellKat();
}

TEST_F(ViewerSwitchTasks, ACrosswordWordIsPlacedByTheTwoSwitches)
{
    ASSERT_NO_FATAL_FAILURE(showPage(3));
    placeWord();
}

TEST_F(ViewerSwitchTasks, EachKindOfObjectIsClickedBySelectAsByTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(showPage(4));
    // What shows the click: the object's marker, or for a picture memory card the frame of
    // the first card chosen (a click's own handler, no click action).
    const struct
    {
        const char *kind;
        const char *object;
        const char *shown;
    } kinds[] = {{"button", "K1S4", "Q3S4"},         {"picture", "B1S4", "Q4S4"}, {"text field", "T1S4", "Q5S4"},
                 {"shape", "Q1S4", "Q6S4"},          {"hotspot", "Q2S4", "Q7S4"},
                 {"picture memory card", "B2S4", "shScanFeltTop1"}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        QWidget *shown = object(k.shown) ? object(k.shown) : form->findChild<QWidget *>(QLatin1String(k.shown));
        ASSERT_TRUE(shown && shown->isHidden());
        selectByTwoSwitches(k.object);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(viewerSelection().Ctrl.data(), object(k.object));
    }
}

} // namespace
} // namespace quorelle::viewer::test
