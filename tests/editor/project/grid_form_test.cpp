// The button-grid window on an empty page of the real main window in edit mode, its
// buttons clicked: a grid laid out, rows and columns added and removed, the stored keys
// used over the shown ones, and the limits that keep the layout from dividing by zero.

#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/project/grid_form.h"
#include "editor/project/start_form.h"
#include "editor/tools/tools_window.h"

#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// An empty page, and a picture that a grid column may claim.
const char *kGridPage = R"([ScreenRes]
Height=700
Width=1000
[Siden]
MaxSidetal=1
[Side1]
Objstr=B1S1
[B1S1]
left=900
top=600
width=40
height=40
fileext=.png
)";

// Drives the button-grid window by real clicks and key presses against a page of known size, then
// checks three things that must agree: the keys stored in the project document, the window's spin
// boxes and the widgets on the page. Each test starts with no grid, so it calls newGrid() first
// and then changes the stored keys or the selection before clicking a command.
class ButtonGridWindow : public test::EditPageFixture
{
protected:
    // The order matters: the page must be open before the form can be resized, and the tool
    // window's button must have been clicked before the grid window exists to be fetched.
    void SetUp() override
    {
        // A fatal assertion inside the helper returns only from the helper, so the failure check
        // that follows is what stops this method from going on to use a form that may not be
        // there.
        openDanishEditPage(QString::fromUtf8(kGridPage), QStringLiteral("B1S1"), {40, 40});
        if (HasFatalFailure())
            return;
        // The expected rectangles in the tests are worked out from a page of 1000 by 700, the same
        // size as in the page's ScreenRes section.
        form->resize(1000, 700);
        // The main tool window's command opens the window.
        QToolButton *command = editor::Tools1()->btnGrid;
        ASSERT_TRUE(command);
        QTest::mouseClick(command, Qt::LeftButton);
        window = editor::existingFmGrid();
        ASSERT_TRUE(window && window->isVisible());
        // Drops whatever was shown while the page and window opened, so a test sees only the
        // messages its own clicks cause.
        messages.reset();
    }
    void TearDown() override { closeEditPage(window); }

    core::IniDocument &ini() { return form->ProjectIni(); }
    // The default of -99 is no valid count or margin, so a missing key fails a comparison instead
    // of passing as a plausible value.
    int pageKey(const char *key) { return ini().readInteger(QStringLiteral("Side1"), QLatin1String(key), -99); }
    // An object counts as part of the grid when it has a gRow key, whatever its value. The picture
    // B1S1 has none, so it is never counted here, even when a test gives it a gCol.
    QStringList gridObjects()
    {
        QStringList names;
        for (const QString &name : form->meObject())
            if (ini().valueExists(name, QStringLiteral("gRow")))
                names << name;
        return names;
    }
    // Column comes first, then row, both counted from 1: cell(2, 3) is the second button of the
    // third row.
    QWidget *cell(int col, int row) { return editor::FindGridButton(col, row); }
    void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Deletes through the tool window's handler with the object named only in the selection list;
    // the single selected control is cleared first so that it does not still point at another
    // object.
    void deleteObject(const QString &name)
    {
        form->setMeSelectList({name});
        form->SelectObject().Ctrl = nullptr;
        editor::Tools1()->btnSletClick(false);
    }
    // The assertion ends only this helper, not the test that called it. Twenty is the default 4
    // rows times 5 columns.
    void newGrid()
    {
        click(window->btnNewGrid);
        ASSERT_EQ(gridObjects().size(), 20);
    }

    editor::TfmGrid *window = nullptr;
    core::ScopedScriptedDialogs messages;
};

} // namespace

TEST_F(ButtonGridWindow, NewGridMakesTwentyLockedEmptyButtonsByTheFormula)
{
    EXPECT_EQ(window->seRows->value(), 4);
    EXPECT_EQ(window->seCols->value(), 5);
    EXPECT_EQ(window->seSpace->value(), 10);
    EXPECT_EQ(window->seEdgemargin->value(), 5) << "a stored margin of 0 shows as 5";
    newGrid();
    for (const QString &name : gridObjects()) {
        EXPECT_TRUE(ini().readBool(name, QStringLiteral("Locked"), false)) << name.toStdString();
        EXPECT_EQ(ini().readString(name, QStringLiteral("Caption"), QStringLiteral("<none>")), QString());
    }
    QWidget *b23 = cell(2, 3);
    ASSERT_TRUE(b23);
    // Width is (1000 − 2·5 − 6·10) div 5 = 186 and height (700 − 2·5 − 5·10) div 4 = 160. Column 2
    // starts at 5 + 10 + 196 = 211 and row 3 at 5 + 10 + 2·170 = 355.
    EXPECT_EQ(b23->geometry(), QRect(211, 355, 186, 160));
    EXPECT_EQ(ini().readInteger(b23->objectName(), QStringLiteral("left"), 0), 211);
    EXPECT_EQ(ini().readInteger(b23->objectName(), QStringLiteral("top"), 0), 355);
    // The last cell ends 15 short of the page's right and bottom edges, one edge margin plus one
    // space, matching the gap at the left and top.
    EXPECT_EQ(cell(5, 4)->geometry().right() + 1, 985);
    EXPECT_EQ(cell(5, 4)->geometry().bottom() + 1, 685);
    EXPECT_EQ(pageKey("gRows"), 4);
    EXPECT_EQ(pageKey("gCols"), 5);
    EXPECT_EQ(pageKey("gMargen"), 10);
    EXPECT_EQ(pageKey("gEdgeMargin"), 5);
    EXPECT_EQ(window->btnNewGrid->text(), QStringLiteral("Nulstil gitter"));
    EXPECT_EQ(form->SelectObject().Ctrl, nullptr);
    // What the file holds is what the document holds.
    core::IniDocument onDisk(project->projectFile());
    EXPECT_EQ(onDisk.readInteger(QStringLiteral("Side1"), QStringLiteral("gCols"), 0), 5);
}

TEST_F(ButtonGridWindow, NewGridAgainRefillsOnlyTheDeletedCellWithTheStoredCounts)
{
    newGrid();
    const QString gone = cell(3, 2)->objectName();
    deleteObject(gone);
    ASSERT_EQ(gridObjects().size(), 19);
    // The key presses raise only the shown counts, to 5 and 6. Had the click used those, it would
    // have made 30 buttons; with the stored 4 and 5 it fills the one hole and sets the boxes back.
    QTest::keyClick(window->seRows, Qt::Key_Up);
    QTest::keyClick(window->seCols, Qt::Key_Up);
    ASSERT_EQ(window->seRows->value(), 5);
    click(window->btnNewGrid);
    EXPECT_EQ(gridObjects().size(), 20);
    EXPECT_TRUE(cell(3, 2));
    EXPECT_EQ(window->seRows->value(), 4);
    EXPECT_EQ(window->seCols->value(), 5);
    EXPECT_EQ(pageKey("gRows"), 4);
}

TEST_F(ButtonGridWindow, AddRowMovesTheRowsBelowAndFillsTheNewOne)
{
    newGrid();
    // The row commands use the stored margin, even 0, not the 5 the window shows.
    ini().writeInteger(QStringLiteral("Side1"), QStringLiteral("gEdgeMargin"), 0);
    // The widgets are held from before the click, because cell() finds buttons by their present
    // place and would give others once the rows have moved.
    QWidget *row2 = cell(1, 2);
    QWidget *row3 = cell(1, 3);
    QWidget *row4 = cell(1, 4);
    ASSERT_TRUE(editor::SelectObjectByName(row2->objectName()));
    click(window->btnAddRow);
    EXPECT_EQ(ini().readInteger(row3->objectName(), QStringLiteral("gRow"), 0), 4);
    EXPECT_EQ(ini().readInteger(row4->objectName(), QStringLiteral("gRow"), 0), 5);
    EXPECT_EQ(gridObjects().size(), 25);
    QWidget *fresh = cell(1, 3);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, row3);
    EXPECT_EQ(ini().readString(fresh->objectName(), QStringLiteral("Caption"), QStringLiteral("<none>")), QString());
    // w = (1000 − 0 − 6·10) div 5 = 188, h = (700 − 0 − 6·10) div 5 = 128; row 3 at 10 + 2·138.
    EXPECT_EQ(fresh->geometry(), QRect(10, 286, 188, 128));
    EXPECT_EQ(pageKey("gRows"), 5);
    EXPECT_EQ(window->seRows->value(), 5);
    // Making new buttons must not take over the selection: both the selected control and the name
    // list still give the button that was chosen.
    EXPECT_EQ(form->SelectObject().Ctrl, row2);
    EXPECT_EQ(form->meSelectList(), QStringList{row2->objectName()});
}

TEST_F(ButtonGridWindow, AddRowAtTheLimitOrWithoutAGridButtonSaysSoAndChangesNothing)
{
    newGrid();
    ASSERT_TRUE(editor::SelectObjectByName(cell(1, 1)->objectName()));
    ini().writeInteger(QStringLiteral("Side1"), QStringLiteral("gRows"), 10);
    // Taken after the count is forced to 10, so the comparison covers only what the refused
    // commands do. The page still has four rows of buttons, which shows that the stored count
    // decides.
    const QByteArray before = ini().toBytes();
    click(window->btnAddRow);
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Der kan højst indsættes 10 rækker")});
    EXPECT_EQ(ini().toBytes(), before);

    messages.reset();
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("B1S1")));
    click(window->btnAddColl);
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Vælg først en kolonne")});
    EXPECT_EQ(ini().toBytes(), before);

    // An absent count reads 5 for the limit, so the command goes on.
    messages.reset();
    ini().deleteKey(QStringLiteral("Side1"), QStringLiteral("gRows"));
    // Row 4 is the last, so the new row becomes row 5 and nothing has to move. The count stored
    // afterwards is 5, not 6, so it is not the limit's reading of 5 plus one.
    ASSERT_TRUE(editor::SelectObjectByName(cell(1, 4)->objectName()));
    click(window->btnAddRow);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(pageKey("gRows"), 5);
    EXPECT_EQ(gridObjects().size(), 25);
}

TEST_F(ButtonGridWindow, RemoveColumnDeletesEverythingThatCarriesItAndClosesTheGap)
{
    newGrid();
    // A picture that claims column 2 goes with it.
    ini().writeInteger(QStringLiteral("B1S1"), QStringLiteral("gCol"), 2);
    QWidget *col3 = cell(3, 1);
    ASSERT_TRUE(editor::SelectObjectByName(cell(2, 2)->objectName()));
    click(window->btnRemoveCol);
    EXPECT_TRUE(messages.texts(Kind::Question).isEmpty()) << "the grid deletes without asking";
    EXPECT_FALSE(form->meObject().contains(QStringLiteral("B1S1")));
    // Four buttons go, one for each row. The picture was never among the counted objects, so its
    // removal is checked separately.
    EXPECT_EQ(gridObjects().size(), 16);
    EXPECT_EQ(ini().readInteger(col3->objectName(), QStringLiteral("gCol"), 0), 2);
    EXPECT_EQ(pageKey("gCols"), 4);
    EXPECT_EQ(window->seCols->value(), 4);
    // w = (1000 − 10 − 5·10) div 4 = 235; column 2 at 10 + 245 + 5
    EXPECT_EQ(col3->geometry(), QRect(260, 15, 235, 160));
    EXPECT_TRUE(form->meSelectList().isEmpty());

    // Rows the same way; then a stored count of 1 refuses, whatever the window shows.
    ASSERT_TRUE(editor::SelectObjectByName(cell(1, 4)->objectName()));
    click(window->btnRemoveRow);
    EXPECT_EQ(gridObjects().size(), 12);
    EXPECT_EQ(pageKey("gRows"), 3);
    // Three rows of buttons are still there, so the refusal can come only from the stored count.
    ini().writeInteger(QStringLiteral("Side1"), QStringLiteral("gRows"), 1);
    ASSERT_TRUE(editor::SelectObjectByName(cell(1, 1)->objectName()));
    click(window->btnRemoveRow);
    EXPECT_EQ(gridObjects().size(), 12);
    EXPECT_EQ(pageKey("gRows"), 1);
}

TEST_F(ButtonGridWindow, BadStoredCountsAreHeldToTheirRanges)
{
    newGrid();
    // Text falls back to the default 4, while numbers out of range go to the nearest limit: −3 and
    // 0 become 1, 1000 rows become 10 and a space of 1000000 becomes 25. The 3 is within range and
    // stays.
    const struct
    {
        const char *rows, *cols, *margin;
        int shownRows, shownCols, shownSpace;
    } cases[] = {
        {"tekst", "-3", "1000000", 4, 1, 25},
        {"1000", "0", "3", 10, 1, 3},
    };
    for (const auto &c : cases) {
        ini().writeString(QStringLiteral("Side1"), QStringLiteral("gRows"), QLatin1String(c.rows));
        ini().writeString(QStringLiteral("Side1"), QStringLiteral("gCols"), QLatin1String(c.cols));
        ini().writeString(QStringLiteral("Side1"), QStringLiteral("gMargen"), QLatin1String(c.margin));
        // The window is already open, so the changed keys have to be loaded again before the boxes
        // show them.
        window->LoadPageGridSettings();
        EXPECT_EQ(window->seRows->value(), c.shownRows) << c.rows;
        EXPECT_EQ(window->seCols->value(), c.shownCols) << c.cols;
        EXPECT_EQ(window->seSpace->value(), c.shownSpace) << c.margin;
        // Laying out with them divides by nothing below 1.
        QTest::keyClick(window->seSpace, Qt::Key_Down);
        for (const QString &name : gridObjects()) {
            QWidget *button = editor::MainFormWidget(name);
            ASSERT_TRUE(button);
            EXPECT_GE(button->width(), 1);
        }
    }
}

TEST_F(ButtonGridWindow, TwoButtonsClaimingOneCellTheFirstFoundWins)
{
    newGrid();
    QWidget *first = cell(1, 1);
    QWidget *second = cell(2, 1);
    // Only the column key changes, so both buttons now claim column 1, row 1, and the lookup must
    // still give the one it gave before.
    ini().writeInteger(second->objectName(), QStringLiteral("gCol"), 1);
    EXPECT_EQ(cell(1, 1), first);
}
