// The align window and its commands on a page of the real main window in edit mode,
// checked in the project file as the next session reads it.

#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/mainwindow/editing/align_form.h"
#include "editor/mainwindow/editing/move_size_commands.h"
#include "editor/mainwindow/editing/object_mouse.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/open_project.h"
#include "editor/project/start_form.h"
#include "support/status_check.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// Q1S1 and Q2S1 are two unequal boxes to align (left 10, width 50; left 100, width 20);
// Q3S1 … Q5S1 are 20 wide at lefts 0, 30 and 200 (tops likewise); B1S1 is a 200 × 50
// picture; K1S1 and K2S1 are grid buttons, K3S1 a button outside any grid.
const char *kPage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=Q1S1 Q2S1 Q3S1 Q4S1 Q5S1 B1S1 K1S1 K2S1 K3S1
[Q1S1]
left=10
top=20
width=50
height=40
[Q2S1]
left=100
top=60
width=20
height=100
[Q3S1]
left=0
top=0
width=20
height=20
[Q4S1]
left=30
top=30
width=20
height=20
[Q5S1]
left=200
top=200
width=20
height=20
[B1S1]
left=300
top=300
width=200
height=50
fileext=.png
[K1S1]
left=10
top=400
width=60
height=40
Caption=A
gCol=0
gRow=0
[K2S1]
left=100
top=450
width=60
height=40
Caption=B
gCol=1
gRow=2
[K3S1]
left=500
top=500
width=60
height=40
Caption=C
)";

// Runs the align commands on a fresh project for each case and checks each result from several
// sides: the keys in the project file, the controls on the page, the undo history and the messages
// shown. The align window belongs to no member here; it is reached through the editor's own
// functions, so open() and TearDown() must delete it themselves.
class Align : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        // Settings and language come before open(), because the main window starts there and the
        // captions are compared as Danish text. One case ends in English, so the language cannot
        // be taken over from the case before.
        QFile::remove(core::SettingsIni().filePath());
        core::setUILanguage(core::Language::Danish);
        // The step outlives a case: one test leaves it at 7, while others count on a move of 1 and
        // on rb1 being ticked at the start.
        editor::setMoveStep(1);
        open();
    }
    /// A fresh project and main window on its page 1.
    void open()
    {
        // Tests that loop call open() again with the last round's align window still up. It goes
        // before openEditPage destroys the main window it works on; with no window the pointer is
        // null and the delete does nothing.
        delete editor::existingFmAlign();
        openEditPage(QString::fromUtf8(kPage), QStringLiteral("B1S1"), {200, 50});
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(control("Q1S1"));
        // Drops whatever was shown while the project opened, so a test sees only the messages of
        // its own commands.
        messages.reset();
    }
    /// A click on a check box's or radio button's indicator.
    static void tick(QAbstractButton *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    // Takes things down in reverse order of their making: the align window before the main window,
    // and the waiting driver before the clock that was set up ahead of it.
    void TearDown() override
    {
        delete editor::existingFmAlign();
        form.reset();
        waits.reset();
        clock.reset();
        editor::FreeStartForm();
        editor::setMoveStep(1);
    }

    // Gives null for a name that is not on the page; the tests use the result unchecked, so they
    // may ask only for objects listed in kPage.
    QWidget *control(const char *name) const { return form->findChild<QWidget *>(QLatin1String(name)); }
    void selectList(std::initializer_list<const char *> names)
    {
        QStringList list;
        for (const char *name : names)
            list << QLatin1String(name);
        // The names go in unchecked and in the order given, which lets a test select an object
        // that does not exist or list objects out of order.
        form->setMeSelectList(list);
    }
    QStringList selection() const { return form->meSelectList(); }
    /// The keys on disk, as the next session reads them.
    int stored(const char *name, const char *key, int fallback = -1) const
    {
        // Loads the file anew on each call, so a value that a command changed only in memory or on
        // the control is not seen. A missing key gives the fallback: -1 for gCol means that the
        // object has no cell.
        core::IniDocument doc;
        EXPECT_TRUE(test::Succeeded(doc.load(project->projectFile())));
        return doc.readInteger(QLatin1String(name), QLatin1String(key), fallback);
    }
    QRect storedRect(const char *name) const
    {
        return {stored(name, "left"), stored(name, "top"), stored(name, "width"), stored(name, "height")};
    }
    // The tests compare this with a count taken just before the command, so entries already in the
    // history do not matter.
    int undoEntries() const { return int(editor::undoStore().history().size()); }
    void trigger(const char *item) const
    {
        // Looks the action up by object name and triggers it, the same route as the menu or
        // shortcut. The assertion ends only this helper; the calling test runs on and fails at its
        // own checks.
        auto *action = form->findChild<QAction *>(QLatin1String(item));
        ASSERT_TRUE(action) << item;
        action->trigger();
    }
    editor::TfmAlign *window()
    {
        // fmAlign() makes the window when there is none, whereas existingFmAlign() only looks for
        // one and may give null.
        editor::TfmAlign *w = editor::fmAlign();
        w->show();
        return w;
    }

    core::ScopedScriptedDialogs messages;
};

} // namespace

// The group spans 10 … 120 across and 20 … 160 down. Q2S1 is selected first, yet left and top come
// from Q1S1 and right and bottom from Q2S1, so the outermost edge counts and not the first name.
// For the right edge, 120 less the widths 50 and 20 gives lefts 70 and 100; for the centres, 65
// less half the widths gives 40 and 55.
TEST_F(Align, EdgesAndCentreLinesTakeTheirMeasureFromTheWholeGroup)
{
    using Button = QPushButton *editor::TfmAlign::*;
    // Each row names its button by a pointer to member, because the window is destroyed and made
    // again in each round and a plain pointer would dangle.
    const struct { const char *what; Button button; QPoint first, second; } cases[] = {
        {"left", &editor::TfmAlign::btnJTV, {10, 20}, {10, 60}},
        {"top", &editor::TfmAlign::btnJOp, {10, 20}, {100, 20}},
        // Both right edges on 120.
        {"right", &editor::TfmAlign::btnJTH, {70, 20}, {100, 60}},
        // Both bottom edges on 160.
        {"bottom", &editor::TfmAlign::btnJNed, {10, 120}, {100, 60}},
        // Band 20 … 160, middle line 90.
        {"middles", &editor::TfmAlign::Panel7, {10, 70}, {100, 40}},
        // Band 10 … 120, middle line 65.
        {"centres", &editor::TfmAlign::Panel8, {40, 20}, {55, 60}},
    };
    for (const auto &c : cases) {
        // Each round needs the objects back at their first places, since the round before has
        // moved them.
        open();
        // A name that is not on the page is passed by.
        selectList({"Q2S1", "Gone", "Q1S1"});
        const int before = undoEntries();
        QTest::mouseClick(window()->*c.button, Qt::LeftButton);
        EXPECT_EQ(QPoint(stored("Q1S1", "left"), stored("Q1S1", "top")), c.first) << c.what;
        EXPECT_EQ(QPoint(stored("Q2S1", "left"), stored("Q2S1", "top")), c.second) << c.what;
        EXPECT_EQ(control("Q1S1")->pos(), c.first) << c.what;
        EXPECT_EQ(control("Q2S1")->pos(), c.second) << c.what;
        // Two entries are added even when one object already stands right: aligning left leaves
        // Q1S1 at 10 and still records it. The name that is not on the page adds none.
        EXPECT_EQ(undoEntries(), before + 2) << c.what << ": one undo step per object";
        EXPECT_TRUE(messages.shown().isEmpty()) << c.what;
    }
}

// Align needs at least two names and distribute at least three, but swap needs exactly two, so it
// turns down three as well as one. The commands are called without the align window, and one copy
// of the file's bytes serves all rounds because no round may change it.
TEST_F(Align, TooFewNamesChangeNothingAndSaySo)
{
    const struct { std::initializer_list<const char *> names; void (*command)(editor::TMainForm &); const char *text; } cases[] = {
        {{"Q1S1"}, editor::AlignSelectedLeft, "Vælg mindst 2 objekter"},
        {{"Q1S1"}, editor::AlignSelectedCentres, "Vælg mindst 2 objekter"},
        {{"Q3S1", "Q5S1"}, editor::DistributeHorizontally, "Vælg mindst 3 objekter"},
        {{"Q3S1", "Q5S1"}, editor::DistributeVertically, "Vælg mindst 3 objekter"},
        {{"K1S1"}, editor::SwapSelectedObjects, "Vælg 2 objekter"},
        {{"K1S1", "K2S1", "K3S1"}, editor::SwapSelectedObjects, "Vælg 2 objekter"},
    };
    const QByteArray before = project->projectFileBytes();
    for (const auto &c : cases) {
        // The check below compares the whole list of messages, so a text left from the round
        // before would fail it.
        messages.reset();
        form->setMeSelectList({});
        for (const char *name : c.names)
            form->selectList() << QLatin1String(name);
        c.command(*form);
        EXPECT_EQ(messages.texts(Kind::Information), QStringList{QString::fromUtf8(c.text)});
    }
    EXPECT_EQ(project->projectFileBytes(), before);
    EXPECT_EQ(control("Q5S1")->pos(), QPoint(200, 200));
}

TEST_F(Align, DistributeSpreadsInStoredOrderAndLeavesTheCopyListAlone)
{
    // Q3S1, Q4S1 and Q5S1 lie on the diagonal with equal sides, so the same figures hold for both
    // directions.
    const struct { bool horizontal; const char *key; } cases[] = {{true, "left"}, {false, "top"}};
    for (const auto &c : cases) {
        open();
        form->setMeCopyList({QStringLiteral("K3S1")});
        // Out of order, with a name that is not on the page.
        selectList({"Q5S1", "Gone", "Q3S1", "Q4S1"});
        const int before = undoEntries();
        QTest::mouseClick(c.horizontal ? window()->btnFordelV : window()->btnFordelL, Qt::LeftButton);
        // Span 0 … 220 less 60 of objects: two gaps of 80.
        EXPECT_EQ(stored("Q3S1", c.key), 0) << c.key;
        // Q3S1 ends at 20, and a gap of 80 puts Q4S1 at 100; it ends at 120, and the next gap puts
        // Q5S1 at 200, where it already was. The missing name takes up neither width nor gap.
        EXPECT_EQ(stored("Q4S1", c.key), 100) << c.key;
        EXPECT_EQ(stored("Q5S1", c.key), 200) << c.key;
        EXPECT_EQ(c.horizontal ? control("Q4S1")->x() : control("Q4S1")->y(), 100);
        EXPECT_EQ(c.horizontal ? control("Q4S1")->y() : control("Q4S1")->x(), 30) << "the other way stays";
        // The missing name has the default place 100 and so sorts between 30 and 200.
        EXPECT_EQ(selection(), QStringList({"Q3S1", "Q4S1", "Gone", "Q5S1"}));
        EXPECT_EQ(form->meCopyList(), QStringList{QStringLiteral("K3S1")}) << "objects waiting to be pasted stay";
        // The count includes the two outer objects, although they end where they began.
        EXPECT_EQ(undoEntries(), before + 3) << "each moved object can be undone";
    }
}

TEST_F(Align, CentringMovesTheGroupAndKeepsItsLayoutWithoutTheWindow)
{
    // The window was opened and closed again: the shortcuts do not need it.
    window()->close();
    // Closing only posts the window's deletion. It is delivered by hand here, or the window would
    // still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(editor::existingFmAlign());
    // Only the controls move; the file still has lefts 10 and 100. The results below therefore
    // show that centring starts from the places on screen, unlike swapping, which starts from the
    // stored ones.
    control("Q1S1")->move(100, 100);
    control("Q2S1")->move(280, 200);
    selectList({"Q1S1", "Q2S1"});
    auto *horizontal = form->findChild<QAction *>(QStringLiteral("CentrerHorisontalt1"));
    ASSERT_TRUE(horizontal);
    EXPECT_EQ(horizontal->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
    const int before = undoEntries();
    horizontal->trigger();
    // The band 100 … 300 in a page 800 wide moves right by 200.
    EXPECT_EQ(storedRect("Q1S1").topLeft(), QPoint(300, 100));
    // The band is 200 wide, so it begins at (800 - 200) / 2 = 300. Both objects shift by the same
    // 200, which keeps the distance of 180 between their lefts.
    EXPECT_EQ(storedRect("Q2S1").topLeft(), QPoint(480, 200));
    EXPECT_EQ(undoEntries(), before + 2);
    EXPECT_TRUE(form->HasSelectionPoints(control("Q1S1")));

    // The band 100 … 300 down a page 600 high moves down by 100.
    trigger("CentrerVertikalt1");
    EXPECT_EQ(storedRect("Q1S1").topLeft(), QPoint(300, 200));
    EXPECT_EQ(storedRect("Q2S1").topLeft(), QPoint(480, 300));
}

// With true as second argument the command shows a hidden object and leaves out the selection
// points that the menu command sets. One object is enough for centring: (800 - 50) / 2 = 375.
TEST_F(Align, AutomationCentringShowsTheObjectsWithoutSelectionPoints)
{
    control("Q1S1")->hide();
    selectList({"Q1S1"});
    editor::CentreSelectionHorizontally(*form, true);
    EXPECT_EQ(stored("Q1S1", "left"), 375);
    EXPECT_TRUE(control("Q1S1")->isVisible());
    EXPECT_FALSE(form->HasSelectionPoints(control("Q1S1")));
}

TEST_F(Align, StretchFillsThePageWithEqualMargins)
{
    // 100 and 300 wide, margin 5 in 800: factor 785 / 400.
    control("B1S1")->resize(100, 50);
    // The sizes on the controls count, not those in the file: the stored widths add up to 220,
    // which would give quite another factor than 785 / 400.
    control("Q2S1")->resize(300, 100);
    selectList({"B1S1", "Gone", "Q2S1"});
    editor::TfmAlign *w = window();
    w->seMargen->setValue(5);
    QTest::mouseClick(w->btnStretchHorizontal, Qt::LeftButton);
    // The picture keeps its proportions (50 × 1.9625 = 98.1); the shape stays as high.
    EXPECT_EQ(storedRect("B1S1"), QRect(5, 300, 196, 98));
    // B1S1 comes first, as in the selection, although it stood to the right of Q2S1. It ends at 5
    // + 196 = 201, so Q2S1 starts at 206; 300 × 1.9625 = 588.75 becomes 589 and ends at 795, 5
    // short of the page.
    EXPECT_EQ(storedRect("Q2S1"), QRect(206, 60, 589, 100));

    // Down the page: 98 and 100 high with margin 10 in 600: factor 570 / 198.
    w->seMargen->setValue(10);
    QTest::mouseClick(w->btnStretchVertical, Qt::LeftButton);
    EXPECT_EQ(storedRect("B1S1"), QRect(5, 10, 564, 282));
    // 98 × 570 / 198 = 282.1 gives 282, so Q2S1 starts at 10 + 282 + 10 = 302 and ends at 590. The
    // shape keeps its width of 589, while the picture widens from 196 to 564.
    EXPECT_EQ(storedRect("Q2S1"), QRect(206, 302, 589, 288));
}

// With no object found the widths add up to nothing, so there is no factor to stretch by and the
// command must leave before it writes.
TEST_F(Align, StretchOfNothingOnThePageChangesNothing)
{
    selectList({"Gone", "Lost"});
    const QByteArray before = project->projectFileBytes();
    editor::StretchSelectionHorizontally(*form, 5);
    EXPECT_EQ(project->projectFileBytes(), before);
}

TEST_F(Align, ApplyKeepsProportionsAndLocks)
{
    selectList({"B1S1"});
    editor::TfmAlign *w = window();
    // A value takes effect only when its box is ticked: the top is not ticked and stays 300.
    // Proportions are kept from the start, so height 100 for a 200 × 50 picture gives width 400.
    w->seHeight->setValue(100);
    w->seLeft->setValue(40);
    tick(w->cbHeight);
    tick(w->cbLeft);
    tick(w->cbLock);
    const int before = undoEntries();
    QTest::mouseClick(w->btnApply, Qt::LeftButton);
    EXPECT_EQ(storedRect("B1S1"), QRect(40, 300, 400, 100));
    EXPECT_EQ(stored("B1S1", "Locked", 0), 1);
    // Place, size and lock together make one undo entry.
    EXPECT_EQ(undoEntries(), before + 1);
    // The picture is loaded again at its new size.
    auto *picture = control("B1S1");
    EXPECT_EQ(picture->size(), QSize(400, 100));

    // Width alone, proportions kept: 200 wide gives 50 high again.
    tick(w->cbWidth);
    EXPECT_FALSE(w->cbHeight->isChecked()) << "with proportions kept one size is set";
    w->seWidth->setValue(200);
    // The object was locked by the first Apply, and its size can still be set from here.
    QTest::mouseClick(w->btnApply, Qt::LeftButton);
    EXPECT_EQ(storedRect("B1S1").size(), QSize(200, 50));

    // Both sizes, proportions off.
    tick(w->cbKeepHW);
    // With proportions off, ticking the height no longer clears the width. The boxes still hold
    // 200 and 100 from the earlier rounds, and both are written as they stand.
    tick(w->cbHeight);
    EXPECT_TRUE(w->cbWidth->isChecked());
    QTest::mouseClick(w->btnApply, Qt::LeftButton);
    EXPECT_EQ(storedRect("B1S1").size(), QSize(200, 100));
    // Proportions ticked again while both are: height goes.
    tick(w->cbKeepHW);
    EXPECT_FALSE(w->cbHeight->isChecked());
    EXPECT_TRUE(w->cbWidth->isChecked());
}

TEST_F(Align, LoadTakesTheSelectedObjectsStoredValues)
{
    editor::TfmAlign *w = window();
    QTest::mouseClick(w->btnLoad, Qt::LeftButton);
    EXPECT_EQ(w->seLeft->value(), 200) << "nothing selected: nothing loaded";
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("Q2S1")));
    QTest::mouseClick(w->btnLoad, Qt::LeftButton);
    EXPECT_EQ(w->seLeft->value(), 100);
    EXPECT_EQ(w->seTop->value(), 60);
    EXPECT_EQ(w->seWidth->value(), 20);
    EXPECT_EQ(w->seHeight->value(), 100);
}

TEST_F(Align, SwapExchangesStoredPlacesAndGridCellsOfAGridButton)
{
    selectList({"K1S1", "K2S1"});
    // The control is elsewhere; the stored places count.
    control("K1S1")->move(0, 0);
    const int undoBefore = undoEntries();
    trigger("bytplacering1");
    EXPECT_EQ(storedRect("K1S1").topLeft(), QPoint(100, 450));
    EXPECT_EQ(storedRect("K2S1").topLeft(), QPoint(10, 400));
    EXPECT_EQ(control("K1S1")->pos(), QPoint(100, 450));
    EXPECT_EQ(QPoint(stored("K1S1", "gCol"), stored("K1S1", "gRow")), QPoint(1, 2));
    EXPECT_EQ(QPoint(stored("K2S1", "gCol"), stored("K2S1", "gRow")), QPoint(0, 0));
    EXPECT_EQ(undoEntries(), undoBefore + 2) << "each moved object can be undone";
    EXPECT_TRUE(form->HasSelectionPoints(control("K1S1")));
    EXPECT_TRUE(form->HasSelectionPoints(control("K2S1")));

    // The first outside any grid: only the places change, even though the second has a cell.
    selectList({"K3S1", "K2S1"});
    editor::fmAlign()->btnSwapClick();
    EXPECT_EQ(storedRect("K3S1").topLeft(), QPoint(10, 400));
    EXPECT_EQ(storedRect("K2S1").topLeft(), QPoint(500, 500));
    // The fallback shows that no gCol key was written for K3S1; K2S1 keeps the cell 0, 0 it got in
    // the first swap.
    EXPECT_EQ(stored("K3S1", "gCol"), -1);
    EXPECT_EQ(QPoint(stored("K2S1", "gCol"), stored("K2S1", "gRow")), QPoint(0, 0));

    // A name not on the page: nothing changes.
    const QByteArray before = project->projectFileBytes();
    selectList({"K3S1", "Gone"});
    trigger("bytplacering1");
    EXPECT_EQ(project->projectFileBytes(), before);
}

TEST_F(Align, UndoAfterAlignLeftRestoresEachPreviousLeft)
{
    selectList({"Q1S1", "Q2S1", "Q5S1"});
    editor::AlignSelectedLeft(*form);
    // Makes sure the align did change the file; otherwise the old values checked below would be
    // there without any undo.
    ASSERT_EQ(stored("Q5S1", "left"), 10);
    // One undo for each selected object, counting Q1S1, which was at 10 all along.
    for (int i = 0; i < 3; ++i)
        editor::UndoLast();
    EXPECT_EQ(stored("Q1S1", "left"), 10);
    EXPECT_EQ(stored("Q2S1", "left"), 100);
    EXPECT_EQ(stored("Q5S1", "left"), 200);
    EXPECT_EQ(control("Q2S1")->x(), 100);
}

TEST_F(Align, StepButtonsFollowAndSetTheMoveStep)
{
    editor::TfmAlign *w = window();
    EXPECT_TRUE(w->rb1->isChecked()) << "1 at start";
    tick(w->rb30);
    EXPECT_EQ(editor::MoveStep(), 30);
    EXPECT_FALSE(w->rb1->isChecked());
    tick(w->rb10);
    EXPECT_EQ(editor::MoveStep(), 10);
    EXPECT_FALSE(w->rb30->isChecked());
    EXPECT_TRUE(w->rb10->isChecked());
    // Another step shows none ticked when the window shows again.
    w->hide();
    // The step changes behind the hidden window, so the buttons can only be right if showing it
    // reads the step again.
    editor::setMoveStep(7);
    w->show();
    EXPECT_FALSE(w->rb1->isChecked() || w->rb10->isChecked() || w->rb30->isChecked());
}

TEST_F(Align, WindowIsRegisteredAndItsCaptionFollowsTheSelection)
{
    editor::TfmAlign *w = editor::fmAlign();
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmAlign")), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Juster valgte objekter"));
    EXPECT_EQ(w->btnJTV->toolTip(), QStringLiteral("Juster  til venstre"));
    EXPECT_EQ(w->findChild<QGroupBox *>(QStringLiteral("GroupBox1"))->title(), QStringLiteral("\"Fordel\" objekter"));

    // A press on an object shows its geometry; clearing the selection resets the caption.
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("Q2S1")));
    editor::mouseNeighbours().SetAlignCaption(editor::AlignGeometryCaption(100, 20, 60, 100));
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("Juster valgte objekter     Højde: 100 Bredde: 20 Top: 60 Venstre: 100"));
    editor::ClearSelection();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Juster valgte objekter"));

    // A move command shows the stored geometry.
    selectList({"Q1S1"});
    trigger("hjre1");
    // hjre1 moves by the step that SetUp set: left 10 becomes 11, and the caption follows without
    // a press on the object.
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("Juster valgte objekter     Højde: 40 Bredde: 50 Top: 20 Venstre: 11"));

    core::setUILanguage(core::Language::English);
    // The window was made with Danish captions; showing it is what brings in the new language.
    w->show();
    EXPECT_EQ(w->findChild<QPushButton *>(QStringLiteral("btnApply"))->text(), QStringLiteral("Apply"));
    EXPECT_NE(w->windowTitle(), QStringLiteral("Juster valgte objekter"));
}

TEST_F(Align, KeyReleasedInTheWindowReachesTheMainWindow)
{
    editor::TfmAlign *w = window();
    // Set by hand as if Shift were held. If the align window kept the release to itself, the main
    // window would stay in this mode after the key was let go.
    form->FollowLinkMode = true;
    QTest::keyRelease(w, Qt::Key_Shift);
    EXPECT_FALSE(form->FollowLinkMode);
}

TEST_F(Align, ClosingDestroysTheWindowAndTheCommandMakesItAgain)
{
    // QPointer turns null when the window is destroyed, which a plain pointer could not show. The
    // registry must forget the window too, or it would hand out a dangling pointer.
    QPointer<editor::TfmAlign> first = window();
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_FALSE(editor::toolWindow(QStringLiteral("TfmAlign")));
    editor::ShowAlignWindow();
    editor::TfmAlign *again = editor::existingFmAlign();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmAlign")), again);
}
