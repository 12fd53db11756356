// Every kind of task the task-template window makes, made through the real window on the real
// main window and then played to its end as a learner plays it: in the editor's test mode and
// in the Viewer started on the saved project, on the test clock.

#include "task_template_fixture.h"
#include "template_learners.h"

#include "controls/objects/rich_edit_with_links.h"
#include "core/access/gaze/gaze_engine.h"
#include "core/project/page_list.h"
#include "core/project/settings_store.h"
#include "editor/access/crossword_form.h"
#include "editor/access/pairs_cut_templates.h"
#include "editor/access/spell_template.h"
#include "editor/common/object_selection.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/objects/object_writers.h"
#include "editor/png_bytes.h"
#include "editor/project/page_lists.h"
#include "editor/properties/button_form.h"
#include "editor/properties/puzzle_form.h"
#include "editor/tools/tools_window.h"
#include "media/play/page_scanner.h"
#include "platform/timer.h"
#include "viewer/access/viewer_gaze.h"
#include "viewer/app/viewer_startup.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTest>

#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace quorelle;

namespace quorelle::test {
namespace {

class TemplatePlayThrough;

/// A kind of task: how the author makes it through the template window, and how the learner
/// plays it to its end on its page; the page's end reaction is checked alike for all.
struct TaskKind
{
    const char *name;
    void (TemplatePlayThrough::*make)();
    void (TemplatePlayThrough::*play)(Learner &);
    /// How the task ends: the page turned after the right answer's feedback, at once, or
    /// not at all (a toggle has no end; a solved puzzle does what its author programs for
    /// its full score, as the puzzle window tells the author, and nothing until then).
    enum End { AfterFeedback, AtOnce, Never } end = AfterFeedback;
    /// Played by clicks alone, so also by a switch's select and by a look's press; a drag
    /// needs the pointer.
    bool byClicks = true;
    /// Also by a look's press, where clicks alone play it.
    bool byLook = true;
};

/// One row: a kind made through the template window, played by one input in one program.
struct PlayThrough
{
    const TaskKind *kind;
    Program program;
    Input input;
    /// The task's page is the project's last: solved, it ends on the end panel.
    bool lastPage = false;
};

std::string rowName(const ::testing::TestParamInfo<PlayThrough> &info)
{
    std::string name = info.param.kind->name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    static const char *const inputs[] = {"_Mouse", "_Switch", "_Dwell"};
    return name + (info.param.program == Program::Viewer ? "_Viewer" : "_TestMode")
           + inputs[static_cast<int>(info.param.input)] + (info.param.lastPage ? "_LastPage" : "");
}

class TemplatePlayThrough : public TaskTemplatePanels, public ::testing::WithParamInterface<PlayThrough>
{
public:
    // The author's side: each kind made on page 1 through the window's own lines.
    void makeHideOnClick() { run("Skjul/Vis ved klik", {"K2S1"}, hideShow->lbClickHideSelfRight); }
    void makeHideOnClickWithAWrongChoice()
    {
        run("Skjul/Vis ved klik", {"K3S1"}, hideShow->lbClickHideSelfWrong);
        run("Skjul/Vis ved klik", {"K2S1"}, hideShow->lbClickHideSelfRight);
    }
    void makeShowInHotspots() { run("Skjul/Vis ved klik", {"K2S1", "K3S1"}, hideShow->lbClickShowRightHotspot); }
    void makeShowInFrames() { run("Skjul/Vis ved klik", {"K2S1", "K3S1"}, hideShow->lbClickShowRightShape); }
    void makeShowWithAWrongHotspot()
    {
        run("Skjul/Vis ved klik", {"K3S1"}, hideShow->lbClickShowWrongHotspot);
        run("Skjul/Vis ved klik", {"K2S1"}, hideShow->lbClickShowRightHotspot);
    }
    void makeToggle() { run("Skjul/Vis ved klik", {"K2S1"}, hideShow->lbToggle); }
    void makeSeriesHidingThePrevious() { run("Skjul/Vis ved klik", {"K2S1", "K3S1"}, hideShow->lbVisSerieHide); }
    void makeSeriesKeepingThePrevious() { run("Skjul/Vis ved klik", {"K2S1", "K3S1"}, hideShow->lbVisSerieKeep); }
    void makeOwnTargets() { makeTargets(dragDrop->lbDropOnCertainObject); }
    void makeAnyTargets() { makeTargets(dragDrop->lbDropOnArbitrary); }
    void makeSorting()
    {
        run("Træk og slip objekter", {"K2S1", "K3S1", "K1S1"}, dragDrop->Label14);
        for (const char *name : {"K2S1", "K3S1"})
            form->ProjectIni().writeInteger(QLatin1String(name), QStringLiteral("top"), 400);
    }

    /// A ready series of four draggable buttons under four targets, from the sample button.
    void makeDragSeries()
    {
        form->resize(1024, 768);
        choose("Træk og slip objekter");
        dragDrop->seWidth->setValue(100);
        dragDrop->seHeight->setValue(100);
        dragDrop->seTop->setValue(250);
        const QStringList before = form->meObject();
        QTest::mouseClick(dragDrop->SpeedButton3, Qt::LeftButton);
        for (const QString &name : form->meObject()) {
            if (before.contains(name))
                continue;
            if (name.startsWith(QLatin1Char('Q')))
                made << name;
            else if (name.startsWith(QLatin1Char('K')))
                tiles << name;
        }
        ASSERT_EQ(made.size(), 4);
        ASSERT_EQ(tiles.size(), 4);
    }

    /// Four buttons of page 1 become two pairs of open cards.
    void makeMemoryPairs()
    {
        addButtons(4, 5, 250);
        show(1);
        window->MemoryPairs->TemplateWaitMs = 0;
        run("Memoryspil", {"K2S1", "K3S1", "K4S1", "K5S1"}, window->MemoryPairs->lbAssignMemoryValues);
    }
    /// "kat" typed into the word box of "Klik og stav" and "Udfør": the shown page spells it.
    void makeSpelling()
    {
        choose("Klik og stav");
        ASSERT_TRUE(window->pnlKlikStav->isVisible());
        window->meClickWrite->setFocus();
        QTest::keyClicks(window->meClickWrite, QStringLiteral("kat"));
        QTest::mouseClick(window->ClickSpell->btnClickWriteEx, Qt::LeftButton);
        ASSERT_FALSE(key(QStringLiteral("Side1"), "TextTarget").isEmpty()) << "the shown page spells the word";
    }

    /// "Krydsord", its button to the crossword window, a grid of 150 px cells with "k", "a"
    /// and "t" typed into three of them, and programming: each letter gets a target.
    void makeCrossword(bool matching)
    {
        // The windows the editor's start makes.
        editor::fmButton();
        editor::fmCrossword();
        choose("Krydsord");
        QTest::mouseClick(window->btnCrossword, Qt::LeftButton);
        editor::TfmCrossword *crossword = editor::existingFmCrossword();
        ASSERT_TRUE(crossword && crossword->isVisible()) << "the template opens the crossword window";
        // Cells small enough that four of them lie clear of the arrows of every screen.
        crossword->SpinEdit1->setValue(150);
        QTest::mouseClick(crossword->btnAdjust, Qt::LeftButton);
        const QStringList cells = withKey("CWO");
        ASSERT_GE(cells.size(), 4);
        for (const auto &[cell, letter] : {std::pair{0, "k"}, std::pair{1, "a"}, std::pair{3, "t"}}) {
            QTest::mouseClick(control(cells.at(cell)), Qt::LeftButton, {}, QPoint(5, 5));
            pass(1000);
            QTest::keyClicks(crossword->edText, QLatin1String(letter));
            tiles << cells.at(cell);
        }
        if (matching)
            QTest::mouseClick(crossword->rbMatch, Qt::LeftButton);
        QTest::mouseClick(crossword->btnSet, Qt::LeftButton);
        made = withKey("CWV");
        ASSERT_EQ(made.size(), 3);
        crossword->hide();
    }
    void makeDraggedCrossword() { makeCrossword(false); }

    /// A picture of page 1 cut once down its middle in the puzzle window opened from
    /// "Puslespil": two pieces, each with its target on the board.
    void makePuzzle()
    {
        addPicture();
        editor::Tools1();
        bool ran = false;
        editor::setModalRunner([&ran](QDialog *dialog) {
            auto *puzzle = qobject_cast<editor::TfmPuzzle *>(dialog);
            if (!puzzle)
                return 0;
            ran = true;
            puzzle->show();
            QTest::mouseClick(puzzle->Image1, Qt::LeftButton, {}, QPoint(100, 10));
            QTest::mouseClick(puzzle->btnOK, Qt::LeftButton);
            return puzzle->result();
        });
        ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("B1S1")));
        choose("Puslespil");
        QTest::mouseClick(window->btnPuzzle, Qt::LeftButton);
        editor::setModalRunner({});
        ASSERT_TRUE(ran) << "the template opens the puzzle window";
        for (const QString &name : form->meObject()) {
            const QString target = key(name, "DDTargets");
            if (name.startsWith(QLatin1Char('B')) && target != QStringLiteral("<none>")) {
                tiles << name;
                made << target;
            }
        }
        ASSERT_EQ(tiles.size(), 2);
        layApart(tiles);
    }

    /// A picture of page 1 cut by two fields of "Udskær dele af billede" into two buttons
    /// carrying its halves, which then get their own targets.
    void makeCutPieces()
    {
        addPicture();
        choose("Udskær dele af billede");
        editor::TCutFieldPanel *cut = window->CutField;
        cut->TemplateWaitMs = 0;
        cut->cbAdd2Buttons->setChecked(true);
        for (const QRect &rect : {QRect(310, 110, 80, 80), QRect(410, 110, 80, 80)}) {
            editor::SelectObjectByName(QStringLiteral("B1S1"));
            form->setMeSelectList({QStringLiteral("B1S1")});
            const QStringList before = shapes();
            QTest::mouseClick(cut->lbAddCutField, Qt::LeftButton, {}, QPoint(3, 3));
            QStringList field;
            for (const QString &shape : shapes())
                if (!before.contains(shape))
                    field << shape;
            ASSERT_EQ(field.size(), 1);
            control(field.first())->setGeometry(rect);
            editor::WriteShapeObjectKeys(control(field.first()));
        }
        editor::SelectObjectByName(QStringLiteral("B1S1"));
        form->setMeSelectList({QStringLiteral("B1S1")});
        const QStringList before = form->meObject();
        QTest::mouseClick(cut->SpeedButton9, Qt::LeftButton);
        QStringList pieces;
        for (const QString &name : form->meObject())
            if (!before.contains(name) && name.startsWith(QLatin1Char('K')))
                pieces << name;
        ASSERT_EQ(pieces.size(), 2) << "each field cut into a button";
        run("Træk og slip objekter", pieces, dragDrop->lbDropOnCertainObject);
        ASSERT_EQ(made.size(), 2);
        tiles = pieces;
        layApart(tiles);
    }
    void makeMatchedCrossword() { makeCrossword(true); }

    // The learner's side.
    void playHideOnClick(Learner &learner)
    {
        learner.click(QStringLiteral("K2S1"));
        learner.pass(200);
        EXPECT_FALSE(learner.object(QStringLiteral("K2S1"))->isVisible()) << "the clicked object hides";
        EXPECT_EQ(learner.points(), 1);
    }
    void playHideOnClickWithAWrongChoice(Learner &learner)
    {
        learner.click(QStringLiteral("K3S1"));
        learner.pass(1500);
        EXPECT_FALSE(learner.object(QStringLiteral("K3S1"))->isVisible()) << "the wrong choice hides too";
        EXPECT_EQ(learner.points(), 0) << "and scores nothing";
        EXPECT_EQ(learner.page(), 1);
        playHideOnClick(learner);
    }
    /// Each hotspot or frame clicked shows its object and scores.
    void playShow(Learner &learner)
    {
        ASSERT_EQ(made.size(), 2);
        const QStringList objects{shownBy(made[0]), shownBy(made[1])};
        for (int k = 0; k < 2; ++k) {
            EXPECT_FALSE(learner.object(objects[k])->isVisible()) << "hidden until found";
            learner.click(made[k]);
            learner.pass(k == 0 ? 1100 : 100);
            EXPECT_TRUE(learner.object(objects[k])->isVisible()) << objects[k].toStdString() << " found";
            EXPECT_EQ(learner.points(), k + 1);
        }
    }
    void playShowWithAWrongHotspot(Learner &learner)
    {
        ASSERT_EQ(made.size(), 2);
        learner.click(made[0]);
        learner.pass(1500);
        EXPECT_TRUE(learner.object(QStringLiteral("K3S1"))->isVisible()) << "the wrong one shows";
        EXPECT_EQ(learner.points(), 0);
        EXPECT_EQ(learner.page(), 1);
        learner.click(made[1]);
        learner.pass(100);
        EXPECT_TRUE(learner.object(QStringLiteral("K2S1"))->isVisible());
        EXPECT_EQ(learner.points(), 1);
    }
    /// The object and its hotspot take turns, as often as the learner likes.
    void playToggle(Learner &learner)
    {
        ASSERT_EQ(made.size(), 1);
        for (int round = 0; round < 2; ++round) {
            learner.click(made[0]);
            learner.pass(1000);
            EXPECT_TRUE(learner.object(QStringLiteral("K2S1"))->isVisible()) << round;
            EXPECT_FALSE(learner.object(made[0])->isVisible()) << round;
            learner.click(QStringLiteral("K2S1"));
            learner.pass(1000);
            EXPECT_FALSE(learner.object(QStringLiteral("K2S1"))->isVisible()) << round;
            EXPECT_TRUE(learner.object(made[0])->isVisible()) << round;
        }
        EXPECT_EQ(learner.points(), 0);
    }
    void playSeries(Learner &learner, bool keepsThePrevious)
    {
        ASSERT_EQ(made.size(), 2);
        EXPECT_FALSE(learner.object(made[1])->isVisible()) << "only the first hotspot at the start";
        learner.click(made[0]);
        learner.pass(1100);
        EXPECT_TRUE(learner.object(QStringLiteral("K2S1"))->isVisible());
        learner.click(made[1]);
        learner.pass(100);
        EXPECT_TRUE(learner.object(QStringLiteral("K3S1"))->isVisible());
        EXPECT_EQ(learner.object(QStringLiteral("K2S1"))->isVisible(), keepsThePrevious);
    }
    void playSeriesHidingThePrevious(Learner &learner) { playSeries(learner, false); }
    void playSeriesKeepingThePrevious(Learner &learner) { playSeries(learner, true); }
    void playOwnTargets(Learner &learner)
    {
        ASSERT_EQ(made.size(), 2);
        learner.dragOnto(QStringLiteral("K2S1"), made[1]);
        learner.pass(1000);
        EXPECT_EQ(learner.points(), 0) << "the other's target scores nothing";
        for (int k = 0; k < 2; ++k) {
            const QString name = QStringLiteral("K%1S1").arg(k + 2);
            learner.dragOnto(name, made[k]);
            learner.pass(100);
            EXPECT_EQ(learner.object(name)->geometry().center(), learner.object(made[k])->geometry().center())
                << name.toStdString() << " lies centred on its target";
            EXPECT_EQ(learner.points(), k + 1);
            if (k == 0)
                learner.pass(1000);
        }
    }
    void playAnyTargets(Learner &learner)
    {
        ASSERT_EQ(made.size(), 2);
        learner.dragOnto(QStringLiteral("K2S1"), made[1]);
        learner.pass(1100);
        learner.dragOnto(QStringLiteral("K3S1"), made[0]);
        learner.pass(100);
        EXPECT_EQ(learner.points(), 2) << "each object on a target scores";
    }
    void playSorting(Learner &learner)
    {
        learner.dragOnto(QStringLiteral("K2S1"), QStringLiteral("K1S1"));
        learner.pass(1100);
        EXPECT_EQ(learner.points(), 1);
        learner.dragOnto(QStringLiteral("K3S1"), QStringLiteral("K1S1"));
        learner.pass(100);
        EXPECT_EQ(learner.points(), 2) << "both sorted onto their target";
    }

    void playMemoryPairs(Learner &learner)
    {
        for (const char *name : {"K2S1", "K4S1", "K2S1", "K3S1"}) {
            learner.click(QLatin1String(name));
            learner.pass(1500);
        }
        EXPECT_FALSE(learner.object(QStringLiteral("K2S1"))->isVisible()) << "a found pair goes";
        EXPECT_TRUE(learner.object(QStringLiteral("K4S1"))->isVisible()) << "a wrong pair stays";
        EXPECT_EQ(learner.page(), playPage);
        learner.click(QStringLiteral("K4S1"));
        learner.pass(1500);
        learner.click(QStringLiteral("K5S1"));
        // The card's click is queued: it is judged as the event loop runs, and the page turn it
        // asks for comes on the steps after, as in the program's own loop.
        for (int step = 0; step < 20; ++step)
            learner.pass(10);
    }
    void playSpelling(Learner &learner)
    {
        const QString answer = key(QStringLiteral("Side%1").arg(playPage), "TextTarget");
        for (const char *letter : {"K", "A", "T"}) {
            learner.click(spellingKey(playPage, QLatin1String(letter)));
            learner.pass(100);
        }
        auto *field = qobject_cast<controls::TRichEditWithLinks *>(learner.object(answer));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->toPlainText().toLower(), QStringLiteral("kat"));
    }

    /// Each button of the series onto a target, the last one first.
    void playDragSeries(Learner &learner)
    {
        for (int k = 0; k < 4; ++k) {
            learner.dragOnto(tiles[k], made[3 - k]);
            learner.pass(k < 3 ? 1100 : 100);
            EXPECT_EQ(learner.points(), k + 1);
        }
    }

    /// Each piece onto its target; the first onto the other's before, which takes nothing.
    void playPieces(Learner &learner)
    {
        ASSERT_EQ(tiles.size(), 2);
        learner.dragOnto(tiles[0], made[1]);
        learner.pass(1100);
        EXPECT_EQ(learner.points(), 0) << "the other's target takes nothing";
        for (int k = 0; k < 2; ++k) {
            learner.dragOnto(tiles[k], made[k]);
            learner.pass(k == 0 ? 1100 : 100);
            EXPECT_EQ(learner.points(), k + 1);
        }
    }

    /// Each letter onto its target; the first onto a wrong one before, which takes nothing.
    void playDraggedCrossword(Learner &learner)
    {
        learner.dragOnto(tiles[0], made[1]);
        learner.pass(1000);
        EXPECT_EQ(learner.points(), 0) << "a wrong target takes nothing";
        // The last letter solves the page, which turns at once.
        for (int k = 0; k < 3; ++k) {
            learner.dragOnto(tiles[k], made[k]);
            learner.pass(k < 2 ? 1000 : 100);
            if (k < 2)
                EXPECT_EQ(learner.points(), k + 1);
        }
    }
    /// Each letter chosen, then its target; a wrong target first, which takes nothing.
    void playMatchedCrossword(Learner &learner)
    {
        learner.click(tiles[0]);
        learner.pass(1000);
        learner.click(made[1]);
        learner.pass(1000);
        EXPECT_EQ(learner.points(), 0) << "a wrong target takes nothing";
        for (int k = 0; k < 3; ++k) {
            learner.click(tiles[k]);
            learner.pass(1000);
            if (k == 2)
                break;
            learner.click(made[k]);
            learner.pass(1000);
            EXPECT_EQ(learner.points(), k + 1);
            EXPECT_EQ(learner.object(tiles[k])->geometry(), learner.object(made[k])->geometry()) << "placed";
        }
        learner.click(made[2]);
        learner.pass(100);
    }

protected:
    /// The objects of page 1 that have the key, in page order.
    QStringList withKey(const char *marker) const
    {
        QStringList names;
        for (const QString &name : form->meObject())
            if (has(name, marker))
                names << name;
        return names;
    }


    void TearDown() override
    {
        editor::setModalRunner({});
        viewerLearner.reset();
        TaskTemplatePanels::TearDown();
    }

    /// Chooses the template, selects the objects as the author does and clicks the line.
    void run(const char *entry, std::initializer_list<const char *> objects, QWidget *line)
    {
        QStringList names;
        for (const char *name : objects)
            names << QLatin1String(name);
        run(entry, names, line);
    }
    void run(const char *entry, const QStringList &names, QWidget *line) { made << runTemplate(entry, names, line); }
    void makeTargets(QWidget *line)
    {
        run("Træk og slip objekter", {"K2S1", "K3S1"}, line);
        // The author moves the objects down, away from their targets.
        for (const char *name : {"K2S1", "K3S1"})
            form->ProjectIni().writeInteger(QLatin1String(name), QStringLiteral("top"), 400);
    }

    /// A picture B1S1 of 200 x 100 at (300, 100) on page 1, shown.
    void addPicture()
    {
        core::IniDocument &ini = form->ProjectIni();
        const QString name = QStringLiteral("B1S1");
        for (const auto &[place, value] : {std::pair{"left", 300}, std::pair{"top", 100}, std::pair{"width", 200},
                                           std::pair{"height", 100}})
            ini.writeInteger(name, QLatin1String(place), value);
        ini.writeString(name, QStringLiteral("fileext"), QStringLiteral(".png"));
        project->writeDataFile(QStringLiteral("billeder/B1S1.png"), pngBytes(200, 100, Qt::red));
        const QString page = QStringLiteral("Side1");
        ini.writeString(page, QStringLiteral("Objstr"), key(page, "Objstr") + QStringLiteral(" B1S1"));
        show(1);
    }
    /// The author lays the pieces apart, below the picture's place.
    void layApart(const QStringList &pieces)
    {
        for (int k = 0; k < pieces.size(); ++k) {
            form->ProjectIni().writeInteger(pieces[k], QStringLiteral("left"), 300 + 250 * k);
            form->ProjectIni().writeInteger(pieces[k], QStringLiteral("top"), 450);
        }
    }

    /// The learner's side in the row's program.
    Learner &startPlaying()
    {
        if (GetParam().program == Program::TestMode) {
            form->setEditMode(false);
            editor::ClearVisitedPages();
            show(playPage);
            testModeLearner = std::make_unique<TestModeLearner>(*form, [this](int ms) { PageDisplay::pass(ms); });
            return *testModeLearner;
        }
        // The Viewer is a program of its own: none of the editor's windows (its tool window
        // stays open from earlier rows) lies over its page, where it would hide the page
        // from a look.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible())
                top->hide();
        viewerLearner = std::make_unique<ViewerLearner>(GetParam().input, [this](int ms) { PageDisplay::pass(ms); });
        EXPECT_TRUE(viewerLearner->start(project->projectFile())) << "the Viewer shows page 1";
        return *viewerLearner;
    }

    /// The page list holds the task's page alone, then the closing page, in both programs.
    void makeTheOnlyPage()
    {
        core::PageListFiles &lists = editor::pageList().lists;
        lists.names = QStringList{QStringLiteral("Forside"), QStringLiteral("Slut")};
        lists.numbers = QStringList{QString::number(playPage), QString::number(core::ClosingPageNumber)};
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Forside\r\nSlut\r\n");
        project->writeDataFile(QStringLiteral("tekster/st.qtt"),
                               QStringLiteral("%1\r\n%2\r\n").arg(playPage).arg(core::ClosingPageNumber).toLatin1());
    }

    /// The author lets the page scan for two switches: every object the learner may choose,
    /// the feedback's symbols left out.
    void scanThePage()
    {
        const QString page = QStringLiteral("Side%1").arg(playPage);
        QStringList scanned;
        for (const QString &name : key(page, "Objstr").split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!has(name, "imgRight") && !has(name, "imgWrong"))
                scanned << name;
        core::IniDocument &ini = form->ProjectIni();
        ini.writeString(page, QStringLiteral("ScanType"), QStringLiteral("FreeStyle"));
        ini.writeString(page, QStringLiteral("SkanObjstr"), scanned.join(QLatin1Char(' ')));
        ini.writeBool(QStringLiteral("Project"), QStringLiteral("AutoScan"), false);
    }

    /// The object of page 1 the template marked with the key.
    QString pageObjectWith(const char *marker) const
    {
        for (const QString &name : key(QStringLiteral("Side1"), "Objstr").split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (has(name, marker))
                return name;
        return QString();
    }
    /// The object a hotspot or frame shows when clicked.
    QString shownBy(const QString &made) const { return key(made, "MusKlikVis"); }

    /// The page the task is on; the page that follows it.
    int playPage = 1;
    int nextPage = 2;
    /// The hotspots, frames and targets the template made, in the order made.
    QStringList made;
    /// A crossword's letters or a series' buttons, each for the target of its place in `made`.
    QStringList tiles;
    std::unique_ptr<TestModeLearner> testModeLearner;
    std::unique_ptr<ViewerLearner> viewerLearner;
};

TEST_P(TemplatePlayThrough, IsPlayedToItsEndReaction)
{
    const TaskKind &kind = *GetParam().kind;
    ASSERT_NO_FATAL_FAILURE((this->*kind.make)());
    window->hide();
    if (GetParam().lastPage)
        makeTheOnlyPage();
    if (GetParam().input == Input::Switch)
        scanThePage();
    ASSERT_TRUE(form->ProjectIni().updateFile().ok());
    const QString rightSymbol = pageObjectWith("imgRight");

    Learner &learner = startPlaying();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(learner.page(), playPage);
    const ShowCounter rightShown(rightSymbol.isEmpty() ? nullptr : learner.object(rightSymbol));
    ASSERT_NO_FATAL_FAILURE((this->*kind.play)(learner));
    if (kind.end == TaskKind::Never) {
        learner.pass(2000);
        EXPECT_EQ(learner.page(), playPage);
        return;
    }
    if (kind.end == TaskKind::AfterFeedback) {
        EXPECT_EQ(learner.page(), playPage) << "the right answer's feedback holds the page a moment";
        learner.pass(1500);
    }
    if (!rightSymbol.isEmpty())
        EXPECT_GE(rightShown.count, 1) << "the right answer's feedback shows its symbol";
    if (!GetParam().lastPage) {
        EXPECT_EQ(learner.page(), nextPage) << "the full score turns the page";
    } else if (GetParam().program == Program::TestMode) {
        learner.pass(1500);
        expectEndPanelOverEmptyPage(key(QStringLiteral("Side%1").arg(playPage), "Objstr").split(QLatin1Char(' '), Qt::SkipEmptyParts),
                                    playPage);
    } else {
        viewer::TMainform *viewerWindow = viewer::viewerWindows().Mainform;
        ASSERT_NE(viewerWindow, nullptr);
        EXPECT_TRUE(viewerWindow->pnlSlut()->isVisible()) << "the solved last page ends on the end panel";
    }
}

using T = TemplatePlayThrough;
const TaskKind kKinds[] = {
    {"hide on click", &T::makeHideOnClick, &T::playHideOnClick},
    {"hide on click with a wrong choice", &T::makeHideOnClickWithAWrongChoice, &T::playHideOnClickWithAWrongChoice},
    {"show in hotspots", &T::makeShowInHotspots, &T::playShow},
    {"show in frames", &T::makeShowInFrames, &T::playShow},
    {"show with a wrong hotspot", &T::makeShowWithAWrongHotspot, &T::playShowWithAWrongHotspot},
    {"toggle", &T::makeToggle, &T::playToggle, TaskKind::Never},
    {"series hiding the previous", &T::makeSeriesHidingThePrevious, &T::playSeriesHidingThePrevious},
    {"series keeping the previous", &T::makeSeriesKeepingThePrevious, &T::playSeriesKeepingThePrevious},
    {"drag to own target", &T::makeOwnTargets, &T::playOwnTargets, TaskKind::AfterFeedback, false},
    {"drag to any target", &T::makeAnyTargets, &T::playAnyTargets, TaskKind::AfterFeedback, false},
    {"sorting", &T::makeSorting, &T::playSorting, TaskKind::AfterFeedback, false},
    {"drag-and-drop series", &T::makeDragSeries, &T::playDragSeries, TaskKind::AfterFeedback, false},
    {"memory pairs", &T::makeMemoryPairs, &T::playMemoryPairs, TaskKind::AtOnce},
    {"click and spell", &T::makeSpelling, &T::playSpelling},
    {"crossword by dragging", &T::makeDraggedCrossword, &T::playDraggedCrossword, TaskKind::AtOnce, false},
    {"crossword by matching", &T::makeMatchedCrossword, &T::playMatchedCrossword, TaskKind::AtOnce},
    {"puzzle", &T::makePuzzle, &T::playPieces, TaskKind::Never, false},
    {"cut pieces on their targets", &T::makeCutPieces, &T::playPieces, TaskKind::AfterFeedback, false},
};

std::vector<PlayThrough> playedRows(bool byMouse)
{
    std::vector<PlayThrough> all;
    for (const TaskKind &kind : kKinds)
        for (const PlayThrough row : {PlayThrough{&kind, Program::TestMode, Input::Mouse},
                                      PlayThrough{&kind, Program::Viewer, Input::Mouse},
                                      PlayThrough{&kind, Program::Viewer, Input::Switch},
                                      PlayThrough{&kind, Program::Viewer, Input::Dwell}})
            if ((row.input == Input::Mouse) == byMouse
                && (row.input == Input::Mouse || (kind.byClicks && (row.input != Input::Dwell || kind.byLook))))
                all.push_back(row);
    return all;
}

/// Each kind that ends, solved as the last page, by mouse in both programs.
std::vector<PlayThrough> endingRows()
{
    std::vector<PlayThrough> all;
    for (const TaskKind &kind : kKinds)
        if (kind.end != TaskKind::Never)
            for (Program program : {Program::TestMode, Program::Viewer})
                all.push_back({&kind, program, Input::Mouse, true});
    return all;
}

// Three suites, by what they check, as one ran near a suite's time limit on a loaded machine: the
// kinds played by mouse in both programs, played by a switch and by a look in the Viewer, and
// ending as the last page.
INSTANTIATE_TEST_SUITE_P(EveryKindByMouse, TemplatePlayThrough, ::testing::ValuesIn(playedRows(true)), rowName);
INSTANTIATE_TEST_SUITE_P(EveryKindBySwitchOrLook, TemplatePlayThrough, ::testing::ValuesIn(playedRows(false)), rowName);
INSTANTIATE_TEST_SUITE_P(EveryKindAsTheLastPage, TemplatePlayThrough, ::testing::ValuesIn(endingRows()), rowName);

} // namespace
} // namespace quorelle::test
