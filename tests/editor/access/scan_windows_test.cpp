// The scanning window and the choice-board set-up on a real main window: boards built
// from the author's selection, the scan types, the free-style list picked by clicks on the
// page, the timing settings shared by both windows and the scan sounds.

#include "editor/events/page_display_fixture.h"
#include "editor/open_main_form.h"

#include "controls/page/scan_frame.h"
#include "core/base/windows_color.h"
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "editor/access/scan_form.h"
#include "editor/access/scan_runtime.h"
#include "editor/access/talk_form.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/object_selection.h"
#include "editor/common/scanning_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/action_writers.h"
#include "editor/events/event_sound_commands.h"
#include "editor/tools/tools_window.h"
#include "media/play/page_scanner.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using Kind = quorelle::core::ScriptedDialogService::Kind;

namespace quorelle::test {
namespace {

// Page 1: one button. Page 2: five buttons of two sizes, two of them carrying stale cells and
// a mouse-over action. Page 3: empty. Page 4: a row-scanned board of 2 rows. Page 23: rows of
// its own, whose sound files can meet page 3's... which holds 12 rows in its keys.
const char *kScanWindowsProject = R"([ScreenRes]
Height=700
Width=1000
[Siden]
MaxSidetal=5
[Side1]
Objstr=K1S1
[K1S1]
left=40
top=40
width=80
height=80
Caption=A
[Side2]
Objstr=K1S2 K2S2 K3S2 K4S2 K5S2
[K1S2]
left=10
top=10
width=80
height=80
Caption=1
SkiftTil=3
[K2S2]
left=200
top=10
width=120
height=120
Caption=2
[K3S2]
left=400
top=10
width=80
height=80
Caption=3
[K4S2]
left=600
top=10
width=80
height=80
Caption=4
RowNumber=2
ColNumber=2
[K5S2]
left=800
top=10
width=80
height=80
Caption=5
RowNumber=1
ColNumber=1
MusIndVis=K1S2
Locked=1
[Side3]
Objstr=
ScRows=12
ScCols=1
[Side4]
Objstr=K1S4
ScanType=ScanRows
ScRows=2
ScCols=3
SkanObjstr=K1S4
[K1S4]
left=100
top=100
width=80
height=80
[Side23]
Objstr=
ScanType=ScanRows
ScRows=2
ScCols=2
)";

// One sound command as a window gave it. The equality lets a test compare a whole list of calls at
// once, so a call that is missing, extra or out of order fails as clearly as one with wrong
// arguments.
struct RecordedSoundCommand
{
    QString command, event, name;
    bool operator==(const RecordedSoundCommand &o) const
    {
        return command == o.command && event == o.event && name == o.name;
    }
};

/// Notes the sound commands the windows give.
struct RecordingSoundCommands : editor::ActionEditorNeighbours
{
    // Filled in the order the calls arrive. A test that has several stages clears it between them,
    // so that each comparison starts from an empty list.
    QList<RecordedSoundCommand> calls;
    void AttachEventSound(const QString &event, const QString &name) override { calls.append({"attach", event, name}); }
    void RecordEventSound(const QString &event, const QString &name) override { calls.append({"record", event, name}); }
    void DeleteEventSound(const QString &event, const QString &name) override { calls.append({"delete", event, name}); }
};

/// The sound browser, answering with one file.
struct ChosenSoundFile : editor::EventSoundNeighbours
{
    // Returned for whatever the caller asks about, so a test sets it before pressing a button that
    // opens the browser.
    QString file;
    std::optional<QString> ChooseSoundFile(const QString &) override { return file; }
};

// Fixture for the scanning window and the choice-board set-up. Tests work the real controls, then
// look at the result in up to three places: the live widgets, the project keys in memory and the
// project file on disk. The two windows are put back to known values after each test.
class ScanWindows : public PageDisplay
{
protected:
    // The order matters: the project text and its two page lists must be on disk before the main
    // form opens the project, and the two tool windows are fetched once that form exists.
    void SetUp() override
    {
        PageDisplay::SetUp();
        media::PageScanner::overrideApplicationActive(true);
        project = std::make_unique<TestProject>(QString::fromUtf8(kScanWindowsProject));
        // The two lists run in parallel, line by line: the fifth name, Treogtyve, belongs to the
        // fifth number, 23. Tests therefore ask for that page with show(23), by its number and not
        // by its place in the list.
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Et\r\nTo\r\nTre\r\nFire\r\nTreogtyve\r\nSlut\r\n");
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n3\r\n4\r\n23\r\n1000000\r\n");
        form = StartMainFormOn(project->projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        clock = std::make_unique<ManualClockScope>(1000000);
        waits = std::make_unique<WaitingClockDriver>(10);
        // The same size as ScreenRes in the project, 1000 x 700, so positions expected on the page
        // can be worked out in project pixels without scaling.
        form->resize(1000, 700);
        talk = editor::fmTalk();
        scanner = editor::fmScanForm();
    }

    // The recorders handed to the editor are locals of the test body and are already destroyed
    // when this runs. Their pointers are cleared first, before the windows are touched and a
    // handler could reach them.
    void TearDown() override
    {
        editor::setActionEditorNeighbours(nullptr);
        editor::setEventSoundNeighbours(nullptr);
        // The pointer is null if the window has been deleted or if SetUp stopped at a failed
        // assertion before fetching it. The numbers go back to a board of 2 x 3 with a gap of 15,
        // so a later test that meets the same window does not inherit this one's board.
        if (talk) {
            talk->hide();
            talk->seRows->setValue(2);
            talk->seCols->setValue(3);
            talk->seMargen->setValue(15);
        }
        if (scanner) {
            scanner->hide();
            scanner->PageControl1->setCurrentIndex(0);
            // The test that mutes the handlers leaves this flag set. If it stayed set, later
            // changes in the windows would write nothing.
            scanner->updatingET = false;
        }
        // The tests that loop over both languages end in English, while the other tests expect
        // Danish texts.
        core::setUILanguage(core::Language::Danish);
        PageDisplay::TearDown();
        media::PageScanner::overrideApplicationActive(std::nullopt);
    }

    core::IniDocument &ini() const { return form->ProjectIni(); }
    QString key(const QString &section, const char *name) const
    {
        return ini().readString(section, QLatin1String(name), QStringLiteral("<none>"));
    }
    QWidget *control(const QString &name) const { return form->findChild<QWidget *>(name); }
    QStringList informed() const { return messages.texts(Kind::Information); }
    /// The key as the project file on disk holds it.
    QString storedKey(const QString &section, const char *name) const
    {
        // A fresh document is loaded on each call, so the answer shows what has really been
        // written and not what the open project still holds unsaved.
        core::IniDocument disk;
        (void)disk.load(project->projectFile());
        return disk.readString(section, QLatin1String(name), QStringLiteral("<none>"));
    }

    /// Clicks the objects on the page in this order, the later ones with Shift held.
    void selectInOrder(const QStringList &names)
    {
        // The helper gets the clock step as a callback, so that a second of test time can go by
        // around its clicks without it knowing the fixture's clock.
        test::ShiftClickInOrder(*form, names, [this] { pass(1000); });
    }

    // Works through the controls as an author would, so the button's own handler does the job.
    // Whatever is selected on the page beforehand is what the board is made from; `gap` is in
    // pixels.
    void build(int rows, int cols, int gap)
    {
        talk->show();
        talk->seRows->setValue(rows);
        talk->seCols->setValue(cols);
        talk->seMargen->setValue(gap);
        QTest::mouseClick(talk->btnAdjust, Qt::LeftButton);
    }

    /// Every object of the page with its cell and top-left, "name r,c x,y".
    QStringList board() const
    {
        QStringList cells;
        for (const QString &name : form->meObject()) {
            const QWidget *c = control(name);
            cells << QStringLiteral("%1 %2,%3 %4,%5")
                         .arg(name, key(name, "RowNumber"), key(name, "ColNumber"))
                         .arg(c ? c->x() : -1)
                         .arg(c ? c->y() : -1);
        }
        return cells;
    }

    /// A click on a check box's indicator (a click beside its text does nothing).
    static void tick(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2)); }

    // Gives access to the live scanner's state and timers, which the general scanning interface
    // does not offer in this form. It needs an open main window whose run-time is the editor's
    // own, because the result of the cast is used directly.
    media::PageScanner &pageScanner() const
    {
        return dynamic_cast<editor::EditorScanRuntime *>(editor::scanning())->scanner();
    }

    // QPointer turns null by itself when the window is deleted, which is what the checks in
    // TearDown rely on.
    QPointer<editor::TfmTalk> talk;
    QPointer<editor::TfmScanForm> scanner;
};

// ---- Boards ----

TEST_F(ScanWindows, OneSelectedButtonBecomesATwoByThreeBoardCentredOnThePage)
{
    show(1);
    ASSERT_EQ(form->size(), QSize(1000, 700));
    selectInOrder({"K1S1"});
    build(2, 3, 15);

    EXPECT_TRUE(informed().isEmpty()) << informed().join(" | ").toStdString();
    const QStringList names = form->meObject();
    ASSERT_EQ(names.size(), 6) << "five copies";
    // 3 x 80 + 2 x 15 = 270 wide and 2 x 80 + 15 = 175 high, centred on 1000 x 700.
    const int xs[] = {365, 460, 555};
    // (700 - 175) / 2 is 262.5, cut to 262 by whole-number division. The next row and column lie
    // 80 + 15 = 95 further on: 262 + 95 = 357, and 365, 460, 555 across.
    const int ys[] = {262, 357};
    EXPECT_EQ(names.first(), QStringLiteral("K1S1"));
    // The page's object list is expected in reading order. For i = 4, i / 3 = 1 and i % 3 = 1, so
    // the fifth object is in row 2, column 2, at (460, 357); the stored cell numbers count from 1.
    for (int i = 0; i < 6; ++i) {
        const QString &name = names.at(i);
        EXPECT_EQ(control(name)->pos(), QPoint(xs[i % 3], ys[i / 3])) << name.toStdString();
        EXPECT_EQ(key(name, "RowNumber"), QString::number(i / 3 + 1)) << name.toStdString();
        EXPECT_EQ(key(name, "ColNumber"), QString::number(i % 3 + 1)) << name.toStdString();
        EXPECT_EQ(storedKey(name, "Locked"), QStringLiteral("1")) << name.toStdString();
        EXPECT_EQ(key(name, "left"), QString::number(xs[i % 3])) << name.toStdString();
    }
    // Read from disk, so this holds only if the build also saved the page's section. 262 and 365
    // are the corner of the first cell, 80 its side and 15 the gap.
    const std::pair<const char *, const char *> page[] = {{"ScMostTop", "262"}, {"ScMostLeft", "365"},
                                                          {"ScWidth", "80"},    {"ScHeight", "80"},
                                                          {"HFactor", "0"},     {"ScMargen", "15"},
                                                          {"ScRows", "2"},      {"ScCols", "3"}};
    for (const auto &[name, value] : page)
        EXPECT_EQ(storedKey(QStringLiteral("Side1"), name), QLatin1String(value)) << name;
    // A finished build must leave the window ready for another one: the button is enabled again
    // and the paste that made the copies is closed.
    EXPECT_TRUE(talk->btnAdjust->isEnabled());
    EXPECT_FALSE(form->PasteInProgress());
}

// The selection order differs from the page order on purpose. Cells are filled row by row from the
// selection, so K1S2 gets 1,1, K3S2 gets 1,2, K2S2 gets 2,1 and the copy takes the cell left over,
// 2,2. Filling by page order would swap K2S2 and K3S2.
TEST_F(ScanWindows, TooFewSelectedAreCopiedFromTheFirstAndKeepTheirOrderInCellsOfTheLargestSize)
{
    show(2);
    selectInOrder({"K1S2", "K3S2", "K2S2"});
    // Checked first, because the expected cells below mean nothing if the clicks were not taken in
    // this order.
    ASSERT_EQ(form->meSelectList(), QStringList({"K1S2", "K3S2", "K2S2"}));
    build(2, 2, 15);

    EXPECT_EQ(informed(), QStringList({"NB!!  Der er valgt/oprettet for få objekter i forhold til "
                                       "\"kolonne/rækkeantallet\"\nDer bliver automatisk oprettet flere!"}));
    const QStringList names = form->meObject();
    ASSERT_EQ(names.size(), 6) << "one copy";
    // The copy's name is chosen by the editor, so it is taken from the end of the list. In the
    // project K4S2 holds cell 2,2 and K5S2 holds 1,1; both must lose them, or two objects would
    // claim the same cell as the copy and K1S2.
    const QString copy = names.last();
    // Cells of 120 (the large button): 2 x 120 + 15 = 255 both ways, from (372, 222).
    EXPECT_EQ(board(), QStringList({"K1S2 1,1 372,222", "K2S2 2,1 372,357", "K3S2 1,2 507,222",
                                    "K4S2 <none>,<none> 600,10", "K5S2 <none>,<none> 800,10",
                                    copy + " 2,2 507,357"}))
        << "the small objects sit at their cells' top-left; the others lost their cells";
    // K1S2 starts with SkiftTil=3. Being put on the board removes that from the object itself, and
    // the copy made from it must not carry it either.
    EXPECT_EQ(key(QStringLiteral("K1S2"), "SkiftTil"), QStringLiteral("<none>"));
    EXPECT_EQ(key(copy, "SkiftTil"), QStringLiteral("<none>"));
    EXPECT_EQ(storedKey(QStringLiteral("Side2"), "ScWidth"), QStringLiteral("120"));
}

// Five objects for 2 x 2 = 4 cells. A refusal must come before the first change, so the test
// compares both the live page and the project file.
TEST_F(ScanWindows, MoreSelectedThanCellsIsRefusedAndNothingMoves)
{
    show(2);
    selectInOrder({"K1S2", "K2S2", "K3S2", "K4S2", "K5S2"});
    // Both snapshots are taken after the selection, so anything that selecting itself changes is
    // not blamed on the build.
    const QStringList before = board();
    const QByteArray file = project->projectFileBytes();
    build(2, 2, 15);
    EXPECT_EQ(informed(), QStringList({"NB!!  Der er valg flere objekter end nødvendigt i forhold til "
                                       "\"kolonne/rækkeantallet\"\nSlet/fravælg nogen af dem eller juster "
                                       "\"kolonne/rækkeantallet\""}));
    EXPECT_EQ(board(), before);
    EXPECT_EQ(project->projectFileBytes(), file);
    EXPECT_TRUE(talk->btnAdjust->isEnabled());
}

TEST_F(ScanWindows, WithNothingSelectedASquareTemplateButtonIsMadeThatFitsThePage)
{
    show(3);
    build(2, 3, 15);
    const QStringList names = form->meObject();
    ASSERT_EQ(names.size(), 6);
    // About 0.9 of the window's height shared by 2 rows less the gaps, so 3 cells and their
    // gaps fit the 1000-pixel width and 2 the 700-pixel height; then small enough that no cell
    // lies under a page-turn arrow on any screen the page is played on (a press there turned
    // the page).
    const int side = control(names.first())->width();
    // The exact side depends on where the arrows lie, so limits are checked instead. The width is
    // the tighter one: a side of 318 gives 3 x 333 = 999, which passes, and 319 gives 1002; the
    // height alone would allow 334.
    EXPECT_GE(side, 200);
    EXPECT_LT(3 * (side + 15), 1000);
    EXPECT_LT(2 * (side + 15), 700);
    // The arrows' places depend on the project and on the window size. Each of the six cells is
    // tested against each of them, since a single shared pixel is enough for a press to land on
    // the wrong one.
    const QList<QRect> arrows = test::ArrowsOnScreensALearnerMeets(form->ProjectIni(), form->size());
    for (const QString &name : names) {
        for (const QRect &arrow : arrows)
            EXPECT_FALSE(control(name)->geometry().intersects(arrow))
                << name.toStdString() << " lies under the arrow at " << arrow.x() << "," << arrow.y();
        EXPECT_EQ(control(name)->size(), QSize(side, side)) << name.toStdString();
        // With the same colour for both states the template does not change when the mouse is over
        // it.
        EXPECT_EQ(key(name, "Color"), QString::number(core::clBtnFace));
        EXPECT_EQ(key(name, "MouseOverColor"), QString::number(core::clBtnFace));
        // An empty caption and an absent one are both accepted; what matters is that the new
        // buttons carry no text.
        EXPECT_TRUE(key(name, "Caption").isEmpty() || key(name, "Caption") == QLatin1String("<none>"));
    }
    // 30 is the two gaps across and 15 the one gap down. A side of 300, for example, would put the
    // first cell at (35, 42), the second number being 42.5 cut down.
    EXPECT_EQ(control(names.first())->pos(), QPoint((1000 - 3 * side - 30) / 2, (700 - 2 * side - 15) / 2));
    EXPECT_TRUE(informed().isEmpty()) << informed().join(" | ").toStdString();
}

// Two gaps of 400 take 800 of the 1000 pixels and leave at most 66 for each of three buttons. The
// page must still be empty afterwards: a template made before the check would be left lying there.
TEST_F(ScanWindows, AGapThatFillsTheWidthIsRefusedBeforeAnyButtonIsMade)
{
    show(3);
    build(1, 3, 400);
    EXPECT_TRUE(form->meObject().isEmpty());
    EXPECT_EQ(informed(), QStringList({"Det valgte er for \"bredt\" til skærmen.\nJuster \"mellemrummet\" og/eller "
                                       "bredden på objektet."}));
    EXPECT_TRUE(talk->btnAdjust->isEnabled());
}

TEST_F(ScanWindows, AnObjectTooLargeForTheBoardIsRefusedWithTheSideThatFails)
{
    show(2);
    const struct
    {
        // K2S2 is 120 square and the gap is 15. Nine columns need 9 x 120 + 8 x 15 = 1200 of 1000
        // pixels, and six rows need 6 x 120 + 5 x 15 = 795 of 700. Two rows or two columns need
        // 255 and fit, so the first two cases fail on one side and the third on both.
        int rows, cols;
        const char *text;
    } cases[] = {
        {2, 9, "Det valgte er for \"bredt\" til skærmen.\nJuster \"mellemrummet\" og/eller bredden på objektet."},
        {6, 2, "Det valgte er for \"højt\" til skærmen.\nJuster \"mellemrummet\" og/eller højden på objektet."},
        {6, 9, "Det valgte er for stort både i \"højden\" og i \"bredden\".\nJuster \"mellemrummet\" og/eller "
               "højden og bredden på objektet."},
    };
    for (const auto &c : cases) {
        // Cleared in each round, so that the count of messages below belongs to this case alone.
        messages.reset();
        selectInOrder({"K2S2"});
        build(c.rows, c.cols, 15);
        // The refusal is the second of two messages, and its text is the one compared.
        ASSERT_EQ(informed().size(), 2) << c.text;
        EXPECT_EQ(informed().last(), QString::fromUtf8(c.text));
        EXPECT_EQ(form->meObject().size(), 5) << "nothing copied";
        EXPECT_TRUE(talk->btnAdjust->isEnabled());
    }
}

// ---- Scan types ----

TEST_F(ScanWindows, ScanTypesRefusedOnOneRowOrOneColumnSayWhichOne)
{
    show(4);
    talk->show();
    QTest::mouseClick(talk->btnSkanning, Qt::LeftButton);
    const struct
    {
        const char *rows, *cols;
        // A pointer to member lets the table name a check box without having a window;
        // `talk->*(c.box)` finds the real one in the loop.
        QCheckBox *editor::TfmTalk::*box;
        const char *danish;
        const char *english;
    } cases[] = {
        {"1", "3", &editor::TfmTalk::cbStepScan,
         "Der er kun en række. \"Rækkeskanning\" kan ikke benyttes!\nBenyt \"Venstre/Højreskanning\"",
         "There is only one row. Row scanning cannot be used!\nUse right/left scanning"},
        {"2", "1", &editor::TfmTalk::cbStepScan,
         "Der er kun en kolonne. \"Rækkeskanning\" kan ikke benyttes!\nBenyt \"Venstre/Højreskanning\"",
         "There is only one col. Row scanning cannott be used!\nUse right/left scanning"},
        {"1", "3", &editor::TfmTalk::cbCircle,
         "Der er kun en række. \"Cirkelskanning\" kan ikke benyttes!\nBenyt \"Venstre/Højreskanning\"",
         "There is only one row. Circle scanning cannot be used!\nUse right/left scanning"},
        {"3", "1", &editor::TfmTalk::cbCircle,
         "Der er kun en kolonne. \"Cirkelskanning\" kan ikke benyttes!\nBenyt \"Venstre/Højreskanning\"",
         "There is only one col. Circle scanning cannot be used!\nUse right/left scanning"},
    };
    for (const core::Language language : {core::Language::Danish, core::Language::English}) {
        core::setUILanguage(language);
        for (const auto &c : cases) {
            // LikeReading is written before each case so that the final check can show the refused
            // click left the type alone. The row and column counts are changed straight in the
            // keys without showing the page again, so the handler has to read them at the moment
            // of the click.
            ini().writeString(QStringLiteral("Side4"), QStringLiteral("ScanType"), QStringLiteral("LikeReading"));
            ini().writeString(QStringLiteral("Side4"), QStringLiteral("ScRows"), QLatin1String(c.rows));
            ini().writeString(QStringLiteral("Side4"), QStringLiteral("ScCols"), QLatin1String(c.cols));
            messages.reset();
            QCheckBox *box = talk->*(c.box);
            tick(box);
            const char *text = language == core::Language::Danish ? c.danish : c.english;
            EXPECT_EQ(informed(), QStringList({QString::fromUtf8(text)}));
            // The click has already ticked the box by itself, so the handler must take the tick
            // back when it refuses.
            EXPECT_FALSE(box->isChecked());
            EXPECT_EQ(key(QStringLiteral("Side4"), "ScanType"), QStringLiteral("LikeReading")) << text;
        }
    }
}

TEST_F(ScanWindows, ChosenScanTypesReplaceTheFreeStyleListAndTakeEffectInTheRunTime)
{
    // This page starts as ScanRows with a leftover SkanObjstr list, so one click can show both
    // that the type is replaced and that the list is deleted.
    show(4);
    talk->show();
    QTest::mouseClick(talk->btnSkanning, Qt::LeftButton);
    EXPECT_TRUE(talk->cbStepScan->isChecked()) << "filled from the page";
    tick(talk->cbLikeReading);
    EXPECT_EQ(storedKey(QStringLiteral("Side4"), "ScanType"), QStringLiteral("LikeReading"));
    EXPECT_EQ(storedKey(QStringLiteral("Side4"), "SkanObjstr"), QStringLiteral("<none>"));
    EXPECT_TRUE(talk->cbLikeReading->isChecked());
    EXPECT_FALSE(talk->cbStepScan->isChecked());

    tick(talk->cbStepScan);
    EXPECT_EQ(storedKey(QStringLiteral("Side4"), "ScanType"), QStringLiteral("ScanRows"));
    // The run-time follows the click at once, without the page being shown again.
    EXPECT_EQ(editor::scanning()->ScanMode(), 3);

    messages.reset();
    tick(talk->cbCircle);
    EXPECT_EQ(storedKey(QStringLiteral("Side4"), "ScanType"), QStringLiteral("InCircle"));
    EXPECT_EQ(informed(), QStringList({"Der \"skannes\" kun i kanten.\nSlet eventuelt hvis der er objekter i midten!!"}));

    // The page's own list went with the first choice, so one is put into the run-time by hand;
    // otherwise finding it empty after the next click would prove nothing.
    editor::scanning()->setLbScanObject({QStringLiteral("K1S4")});
    tick(talk->cbNoScan);
    // No scanning is stored as an absent key, not as a value of its own.
    EXPECT_EQ(storedKey(QStringLiteral("Side4"), "ScanType"), QStringLiteral("<none>"));
    EXPECT_TRUE(editor::scanning()->lbScanObject().isEmpty());
    EXPECT_EQ(editor::scanning()->ScanMode(), 0);

    tick(talk->cbFreeStyle);
    EXPECT_FALSE(talk->isVisible());
    EXPECT_TRUE(scanner->isVisible()) << "free style is edited in the scanning window";
}

TEST_F(ScanWindows, UntickingTheLockFreesEveryObjectOfThePage)
{
    show(2);
    talk->show();
    // The project gives page 2 no LockScanObjects key, yet the box starts ticked. Unticking
    // therefore has to write 0; merely leaving the key out would not record the choice.
    ASSERT_TRUE(talk->cbLockObjects->isChecked());
    tick(talk->cbLockObjects);
    EXPECT_EQ(storedKey(QStringLiteral("Side2"), "LockScanObjects"), QStringLiteral("0"));
    // The mouse-over action goes together with the lock, while the cell numbers stay.
    EXPECT_EQ(storedKey(QStringLiteral("K5S2"), "MusIndVis"), QStringLiteral("<none>"));
    EXPECT_EQ(storedKey(QStringLiteral("K5S2"), "Locked"), QStringLiteral("<none>"));
    EXPECT_EQ(storedKey(QStringLiteral("K5S2"), "RowNumber"), QStringLiteral("1")) << "only the lock goes";
    EXPECT_EQ(informed(), QStringList({"Hvis du flytter \"skanneobjekterne\" fungerer \"skanneren\" ikke korrekt.\nDu "
                                       "kan evt. bruge \"friskanneren i stedet!"}));
    EXPECT_FALSE(talk->cbLockObjects->isChecked());
}

// ---- The free-style list ----

TEST_F(ScanWindows, AFreeStyleListIsPickedByClicksOnThePageAndSaved)
{
    // The second round uses the same project and starts from the empty list that the removals at
    // the end of the first one leave behind.
    for (const core::Language language : {core::Language::Danish, core::Language::English}) {
        core::setUILanguage(language);
        const bool danish = language == core::Language::Danish;
        show(2);
        messages.reset();
        scanner->show();
        // The tab in front decides what a click on the page means: on this one it adds the object
        // to the list, on tsRemoveObjects it takes it out.
        scanner->PageControl1->setCurrentWidget(scanner->tsAddObjects);
        for (const char *name : {"K3S2", "K1S2", "K2S2"}) {
            QTest::mouseClick(control(QLatin1String(name)), Qt::LeftButton, {}, QPoint(5, 5));
            pass(1000);
        }
        EXPECT_EQ(storedKey(QStringLiteral("Side2"), "SkanObjstr"), QStringLiteral("K3S2 K1S2 K2S2"));
        // In memory each name is followed by a space, the last one too. The value read back from
        // disk comes without that final space, hence the two different expectations.
        EXPECT_EQ(key(QStringLiteral("Side2"), "SkanObjstr"), QStringLiteral("K3S2 K1S2 K2S2 "));
        EXPECT_EQ(storedKey(QStringLiteral("Side2"), "ScanType"), QStringLiteral("FreeStyle"));
        EXPECT_EQ(scanner->lbScanObject->count(), 3);
        // Each entry says which object it is: its kind and its caption beside its name.
        EXPECT_EQ(scanner->lbScanObject->item(0)->text(),
                  danish ? QStringLiteral("K3S2 Knap \"3\"") : QStringLiteral("K3S2 Button \"3\""));
        EXPECT_EQ(control(QStringLiteral("K3S2"))->pos(), QPoint(400, 10)) << "a click does not move the object";

        // K1S2 is already listed, so the click must give a message and add no second entry.
        QTest::mouseClick(control(QStringLiteral("K1S2")), Qt::LeftButton, {}, QPoint(5, 5));
        pass(1000);
        EXPECT_EQ(informed(), QStringList({danish ? "Dette objekt er allerede på listen" : "This object is already selected"}));

        // Down on the first entry swaps it with the second and keeps it selected.
        QTest::mouseClick(scanner->lbScanObject->viewport(), Qt::LeftButton, {},
                          scanner->lbScanObject->visualItemRect(scanner->lbScanObject->item(0)).center());
        // K3S2 K1S2 K2S2 becomes K1S2 K3S2 K2S2, and the selection moves with its entry from row 0
        // to row 1.
        QTest::mouseClick(scanner->SpinButton1Down, Qt::LeftButton);
        EXPECT_EQ(editor::scanning()->lbScanObject(), QStringList({"K1S2", "K3S2", "K2S2"}));
        EXPECT_EQ(scanner->lbScanObject->currentRow(), 1);
        EXPECT_EQ(storedKey(QStringLiteral("Side2"), "SkanObjstr"), QStringLiteral("K1S2 K3S2 K2S2"));
        // The first press undoes the swap. The second finds the entry already at the top and must
        // change nothing.
        QTest::mouseClick(scanner->SpinButton1Up, Qt::LeftButton);
        QTest::mouseClick(scanner->SpinButton1Up, Qt::LeftButton);
        EXPECT_EQ(editor::scanning()->lbScanObject(), QStringList({"K3S2", "K1S2", "K2S2"})) << "nothing above the top";

        messages.reset();
        scanner->PageControl1->setCurrentWidget(scanner->tsRemoveObjects);
        // K4S2 was not picked in this test, so removing it can only give the message.
        QTest::mouseClick(control(QStringLiteral("K4S2")), Qt::LeftButton, {}, QPoint(5, 5));
        pass(1000);
        EXPECT_EQ(informed(), QStringList({danish ? "Dette objekt er ikke på listen" : "This object is not selected"}));
        // Taken out in another order than they were added, since removal goes by name. After the
        // last one the key itself is deleted, so no empty list is left in the file.
        for (const char *name : {"K1S2", "K3S2", "K2S2"}) {
            QTest::mouseClick(control(QLatin1String(name)), Qt::LeftButton, {}, QPoint(5, 5));
            pass(1000);
        }
        EXPECT_EQ(storedKey(QStringLiteral("Side2"), "SkanObjstr"), QStringLiteral("<none>")) << "the last removal";
        EXPECT_EQ(scanner->lbScanObject->count(), 0);
    }
}

TEST_F(ScanWindows, ClickingAListEntrySelectsItsObjectOnThePage)
{
    show(2);
    // The list is given straight to the run-time before the window is shown, and the window fills
    // its own list from there. Frem is not among the page's Objstr objects but can be listed and
    // selected by name like them.
    editor::scanning()->setLbScanObject({QStringLiteral("K2S2"), QStringLiteral("Frem")});
    scanner->show();
    QTest::mouseClick(scanner->lbScanObject->viewport(), Qt::LeftButton, {},
                      scanner->lbScanObject->visualItemRect(scanner->lbScanObject->item(0)).center());
    EXPECT_EQ(form->SelectObject().Ctrl, control(QStringLiteral("K2S2")));
    // The half-second tick follows the page's selection back into the list and the caption.
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("Frem")));
    pass(500);
    EXPECT_EQ(scanner->lbScanObject->currentRow(), 1);
    EXPECT_EQ(scanner->windowTitle(), QStringLiteral("Frem"));
    scanner->hide();
    EXPECT_FALSE(scanner->tiSelectItem->isActive()) << "only while shown";
}

// ---- Settings ----

TEST_F(ScanWindows, TimingSettingsAreCorrectedUpToTheirLimitsAndStoredAtOnce)
{
    show(4);
    scanner->show();
    scanner->PageControl1->setCurrentWidget(scanner->tsSettings);
    // isVisible is also false for a widget whose window or tab is hidden. The window is open with
    // this tab in front, so the list and its buttons must have been hidden on purpose.
    EXPECT_FALSE(scanner->lbScanObject->isVisible()) << "no list on the settings page";
    EXPECT_FALSE(scanner->SpinButton1->isVisible());

    scanner->seFrame->setValue(12);
    EXPECT_EQ(storedKey(QStringLiteral("Side4"), "SkanObjRammeBredde"), QStringLiteral("12"));
    // The running scanner must take the new width as well as the file, without the page being
    // shown again.
    EXPECT_EQ(pageScanner().state().frameWidth, 12);
    scanner->seFrame->setValue(10);
    // 10 is the default width: choosing it deletes the key instead of writing it.
    EXPECT_EQ(storedKey(QStringLiteral("Side4"), "SkanObjRammeBredde"), QStringLiteral("<none>"));
    QTest::keyClick(scanner->seFrame, Qt::Key_Up);
    EXPECT_EQ(storedKey(QStringLiteral("Side4"), "SkanObjRammeBredde"), QStringLiteral("15")) << "steps of 5";
    scanner->seFrame->setValue(0);
    // A value below the limit is corrected in the control as well as in the file, so that the
    // author sees what was stored.
    EXPECT_EQ(scanner->seFrame->value(), 1);
    EXPECT_EQ(storedKey(QStringLiteral("Side4"), "SkanObjRammeBredde"), QStringLiteral("1"));

    scanner->seBlink->setValue(2);
    // Blinks, speed, inactivity and colour are kept in the Skanner section and so hold for the
    // whole project. The frame width and the wait for the page sound are kept in the page's own
    // section.
    EXPECT_EQ(storedKey(QStringLiteral("Skanner"), "SkanObjAntalBlink"), QStringLiteral("2"));
    // The intervals expected in this test fit (2 x blinks - 1) x speed + 100. With 2 blinks and a
    // speed of 800 that is 3 x 800 + 100 = 2500; with 4 blinks and 200, further down, it is 7 x
    // 200 + 100 = 1500.
    EXPECT_EQ(pageScanner().tiSkanTilObjekt()->interval(), 2500);

    scanner->seBlink->setValue(4);
    scanner->seScanspeed->setValue(100);
    EXPECT_EQ(scanner->seScanspeed->value(), 200);
    EXPECT_EQ(storedKey(QStringLiteral("Skanner"), "ScanSpeed"), QStringLiteral("200"));
    EXPECT_EQ(pageScanner().tiSkanTilObjekt()->interval(), 1500);
    EXPECT_EQ(pageScanner().tiBlink()->interval(), 200);

    scanner->seInactiv->setValue(0);
    EXPECT_EQ(storedKey(QStringLiteral("Skanner"), "RoundsOfInactivity"), QStringLiteral("1"));
    tick(scanner->cbAwaitPageSound);
    EXPECT_EQ(storedKey(QStringLiteral("Side4"), "WaitForPS"), QStringLiteral("0"));

    // The set-up window shows the same values, and its own controls go to the same handlers.
    talk->show();
    QTest::mouseClick(talk->btnSkanning, Qt::LeftButton);
    EXPECT_EQ(talk->seScanspeed->value(), 200);
    EXPECT_EQ(talk->seFrame->value(), 1);
    tick(talk->cbInactiv);
    EXPECT_EQ(storedKey(QStringLiteral("Skanner"), "StopOnNoAction"), QStringLiteral("0"));
    // Mirroring goes both ways: the values set in the scanning window were shown in the set-up
    // window above, and a change made there comes back here. Otherwise one window could later
    // store an outdated value.
    EXPECT_FALSE(scanner->cbInactiv->isChecked()) << "mirrored";
    talk->seBlink->setValue(3);
    EXPECT_EQ(storedKey(QStringLiteral("Skanner"), "SkanObjAntalBlink"), QStringLiteral("3"));
    EXPECT_EQ(scanner->seBlink->value(), 3);
}

TEST_F(ScanWindows, AutomaticScanningIsSwitchedInBothWindows)
{
    show(4);
    scanner->show();
    scanner->PageControl1->setCurrentWidget(scanner->tsSettings);
    // Both windows are opened with their scanning controls in front, because the panel checks
    // below would read false for a panel inside a hidden window.
    talk->show();
    QTest::mouseClick(talk->btnSkanning, Qt::LeftButton);
    // The project text has no AutoScan key, so an absent key counts as on.
    ASSERT_TRUE(scanner->cbAutoScan->isChecked());
    tick(scanner->cbAutoScan);
    EXPECT_EQ(storedKey(QStringLiteral("Project"), "AutoScan"), QStringLiteral("0"));
    EXPECT_FALSE(editor::scanning()->AutoScanOn());
    EXPECT_FALSE(scanner->pnlAutoScan->isVisible());
    EXPECT_FALSE(talk->pnlAutoScan->isVisible());
    EXPECT_FALSE(talk->cbAutoScan->isChecked());
    tick(talk->cbAutoScan);
    EXPECT_EQ(storedKey(QStringLiteral("Project"), "AutoScan"), QStringLiteral("1"));
    EXPECT_TRUE(editor::scanning()->AutoScanOn());
    EXPECT_TRUE(scanner->pnlAutoScan->isVisible());
    EXPECT_TRUE(talk->pnlAutoScan->isVisible());
}

TEST_F(ScanWindows, WhileTheWindowsAreFilledNoHandlerWrites)
{
    show(4);
    scanner->show();
    scanner->PageControl1->setCurrentWidget(scanner->tsSettings);
    const QByteArray file = project->projectFileBytes();
    // The flag is set while code and not the author is filling the controls. It belongs to the
    // scanning window but must also silence the set-up window's handlers, which is why two of
    // talk's controls are worked below.
    scanner->updatingET = true;
    scanner->seFrame->setValue(30);
    scanner->seBlink->setValue(7);
    scanner->seScanspeed->setValue(1000);
    scanner->seInactiv->setValue(9);
    tick(scanner->cbInactiv);
    tick(scanner->cbAutoScan);
    talk->seBlink->setValue(8);
    tick(talk->cbLikeReading);
    EXPECT_EQ(project->projectFileBytes(), file);
    // The file alone would not show a change that was made in memory and not yet saved.
    EXPECT_EQ(key(QStringLiteral("Skanner"), "SkanObjAntalBlink"), QStringLiteral("<none>"));
}

TEST_F(ScanWindows, TheFrameColourIsChosenStoredAndShownAtOnce)
{
    show(4);
    talk->show();
    QTest::mouseClick(talk->btnSkanning, Qt::LeftButton);
    // One scripted answer, used up by the first colour dialog. The second dialog, opened from the
    // other window, finds none left and ends as cancelled.
    messages.answerColor(QColor(0, 128, 255));
    QTest::mouseClick(talk->btnBlinkColor, Qt::LeftButton);
    EXPECT_EQ(key(QStringLiteral("Skanner"), "BlinkColor"), QString::number(core::colorToWindows(QColor(0, 128, 255))));
    const controls::ScanFrame frame = controls::ScanFrame::find(form.get());
    ASSERT_TRUE(frame.isValid());
    // The frame on the page is recoloured directly; waiting for the next page to be shown would
    // leave the author without a preview.
    EXPECT_EQ(frame.panel(0)->palette().color(QPalette::Window), QColor(0, 128, 255));
    // Cancelled: nothing changes.
    QTest::mouseClick(scanner->btnBlinkColor, Qt::LeftButton);
    EXPECT_EQ(key(QStringLiteral("Skanner"), "BlinkColor"), QString::number(core::colorToWindows(QColor(0, 128, 255))));
}

// ---- Sounds ----

TEST_F(ScanWindows, ScanSoundsGoToTheListedTargetsEvent)
{
    RecordingSoundCommands sounds;
    editor::setActionEditorNeighbours(&sounds);
    show(2);
    editor::scanning()->setLbScanObject({QStringLiteral("K1S2"), QStringLiteral("Frem")});
    scanner->show();
    scanner->PageControl1->setCurrentWidget(scanner->tsSound);

    // K2S2 is on the page but not in the scan list, so the button must refuse before any sound
    // command is given.
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("K2S2")));
    QTest::mouseClick(scanner->btnOptagLyd, Qt::LeftButton);
    EXPECT_EQ(informed(), QStringList({"Vælg et objekt i listen"}));
    EXPECT_TRUE(sounds.calls.isEmpty());

    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("Frem")));
    QTest::mouseClick(scanner->btnOptagLyd, Qt::LeftButton);
    QTest::mouseClick(scanner->btnSletLyd, Qt::LeftButton);
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("K1S2")));
    QTest::mouseClick(scanner->btnHentLyd, Qt::LeftButton);
    QTest::mouseClick(scanner->btnSletLyd, Qt::LeftButton);
    // The event depends on the target. Frem has an event name of its own and passes no object
    // name, "na" when deleting; an ordinary object uses the shared event Skanne and passes its
    // name.
    EXPECT_EQ(sounds.calls, QList<RecordedSoundCommand>({{"record", "FremMusInd", ""},
                                                         {"delete", "FremMusInd", "na"},
                                                         {"attach", "Skanne", "K1S2"},
                                                         {"delete", "Skanne", "K1S2"}}));

    // The set-up window's object sound is the object's "MusInd".
    sounds.calls.clear();
    messages.reset();
    talk->show();
    QTest::mouseClick(talk->btnLyd, Qt::LeftButton);
    QTest::mouseClick(talk->btnOptagLyd, Qt::LeftButton);
    EXPECT_EQ(sounds.calls, QList<RecordedSoundCommand>({{"record", "MusInd", "K1S2"}}));
    // The page and the editor each hold a selection, and both are emptied so that the button finds
    // no object to work on.
    form->DeselectAllObjects();
    editor::ClearSelection();
    QTest::mouseClick(talk->btnHentLyd, Qt::LeftButton);
    EXPECT_EQ(informed(), QStringList({"Klik først på et objekt"}));
}

// The file name joins the row number and the page number with nothing between them. Row 1 of page
// 23 and row 12 of page 3 both become 123, so recording one would replace the other, and the
// author has to be asked.
TEST_F(ScanWindows, RowSoundsNeedRowScanningAndAskWhenAnotherPagesRowSharesTheFile)
{
    RecordingSoundCommands sounds;
    editor::setActionEditorNeighbours(&sounds);
    show(2);
    talk->show();
    QTest::mouseClick(talk->btnLyd, Qt::LeftButton);
    QTest::mouseClick(talk->btnRecRowSound, Qt::LeftButton);
    EXPECT_EQ(informed(), QStringList({"Rækkeskanning ikke valgt"}));
    EXPECT_TRUE(sounds.calls.isEmpty());

    // Row 1 of page 23 and row 12 of page 3 are both lyd/123RS.
    show(23);
    QTest::mouseClick(talk->btnLyd, Qt::LeftButton);
    EXPECT_EQ(talk->seRowSound->maximum(), 2) << "bounded by the page's rows";
    messages.reset();
    messages.answerQuestion(false);
    QTest::mouseClick(talk->btnRecRowSound, Qt::LeftButton);
    ASSERT_EQ(messages.texts(Kind::Question).size(), 1);
    // Page 3 is empty and has no scan type, but its ScRows of 12 is enough for its rows to count
    // in the search for a shared file.
    EXPECT_TRUE(messages.texts(Kind::Question).first().contains(QStringLiteral("række 12 på side 3")))
        << messages.texts(Kind::Question).first().toStdString();
    EXPECT_TRUE(sounds.calls.isEmpty()) << "No keeps the other page's sound";
    messages.answerQuestion(true);
    QTest::mouseClick(talk->btnRecRowSound, Qt::LeftButton);
    EXPECT_EQ(sounds.calls, QList<RecordedSoundCommand>({{"record", "RowSound", ""}}));

    // Row 2 names lyd/223RS, which no other row does.
    sounds.calls.clear();
    messages.reset();
    talk->seRowSound->setValue(2);
    QTest::mouseClick(talk->btnRecRowSound, Qt::LeftButton);
    QTest::mouseClick(talk->btnDeleteRowSound, Qt::LeftButton);
    // 223 could also be read as row 22 of page 3, but that page has 12 rows, so neither recording
    // nor deleting has a reason to ask.
    EXPECT_TRUE(messages.texts(Kind::Question).isEmpty());
    EXPECT_EQ(sounds.calls, QList<RecordedSoundCommand>({{"record", "RowSound", ""}, {"delete", "RowSound", "na"}}));
}

TEST_F(ScanWindows, AnAttachedRowSoundIsTheFileOfTheChosenRowAndPage)
{
    ChosenSoundFile browser;
    // The length is given because the header contains zero bytes; without it the array would end
    // after RIFF. The 12 bytes are 4 for RIFF, 4 for the size and 4 for WAVE.
    browser.file = project->writeDataFile(QStringLiteral("tone.wav"), QByteArray("RIFF\0\0\0\0WAVE", 12));
    // Just the file browser is replaced here. The sound commands themselves are the real ones, so
    // the test can look for the copied file.
    editor::setEventSoundNeighbours(&browser);
    show(4);
    talk->show();
    QTest::mouseClick(talk->btnLyd, Qt::LeftButton);
    talk->seRowSound->setValue(2);
    QTest::mouseClick(talk->btnHentRowSound, Qt::LeftButton);
    // Row 2 and page 4 give 24, by the same joining of numbers as in the test above.
    EXPECT_TRUE(QFile::exists(project->dataFolder() + QStringLiteral("lyd/24RS.wav")));
}

// ---- The windows in the editor ----

TEST_F(ScanWindows, TheToolWindowOpensBothWindowsFoundByTheirNames)
{
    show(1);
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmScanForm")), scanner.data());
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmTalk")), talk.data());
    editor::Tools1()->btnSkannerClick();
    EXPECT_TRUE(scanner->isVisible());
    // Its small height, or what the settings' rows need to be read whole.
    EXPECT_GE(scanner->height(), 178 * form->PixelsPerInch() / 96);
    EXPECT_GE(scanner->height(), scanner->minimumSizeHint().height());
    EXPECT_EQ(scanner->PageControl1->tabText(0), QStringLiteral("Tilføj objekter"));
    EXPECT_EQ(scanner->PageControl1->tabText(3), QStringLiteral("Indstillinger"));
    editor::Tools1()->btnTalkMcClick();
    EXPECT_TRUE(talk->isVisible());
    EXPECT_EQ(talk->windowTitle(), QStringLiteral("Opsætning af \"valgflade\""));
}

// Follows one board the whole way: built from a single button, given its scan type in the set-up
// window, then scanned in test mode. It fails if the keys that the set-up writes are not those the
// run-time reads.
TEST_F(ScanWindows, ABoardSetUpForRowsIsScannedByRowsInTestMode)
{
    show(1);
    selectInOrder({"K1S1"});
    build(2, 3, 15);
    QTest::mouseClick(talk->btnSkanning, Qt::LeftButton);
    tick(talk->cbStepScan);
    ASSERT_EQ(storedKey(QStringLiteral("Side1"), "ScanType"), QStringLiteral("ScanRows"));
    form->activateWindow();
    form->designmode1Click();
    ASSERT_FALSE(form->EditMode());
    pass(1000);
    const controls::ScanFrame frame = controls::ScanFrame::find(form.get());
    EXPECT_TRUE(frame.isVisible());
    // The ring encloses the whole row, three cells and two gaps: 3 x 80 + 2 x 15 = 270 wide and
    // one cell high.
    EXPECT_EQ(frame.framedRect(), QRect(365, 262, 270, 80)) << "row 1";
    // One full stay on a row at the default timing; the frame then moves 95 pixels down, a cell
    // and a gap.
    pass(5700);
    EXPECT_EQ(frame.framedRect(), QRect(365, 357, 270, 80)) << "row 2";
    // Back to editing, so that TearDown does not start with scanning still running.
    form->designmode1Click();
}

} // namespace
} // namespace quorelle::test
