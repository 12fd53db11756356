/*
 * Checks the page list window: loading names and page numbers from two parallel text files,
 * choosing a page with the mouse, and filling the list of random pages. Row n of the names belongs
 * to row n of the numbers, and the chosen page goes into the shared viewer state before the
 * showPage callback runs. Each test therefore opens a project, loads the list and then reads both
 * the form and that state.
 */
#include "viewer_fixture.h"

#include "viewer/page_list_form.h"

#include <QListWidget>
#include <QTest>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

class PageListForm : public viewer::test::ViewerTest
{
protected:
    /// Presses a name of the list with the mouse, as the user does.
    static void pressName(TfmSideliste &form, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        // The item's rectangle is in viewport coordinates and the viewport receives the mouse
        // events, so the presses are sent there and not to the list widget.
        QListWidget *names = form.olSideNavn();
        const QRect rect = names->visualItemRect(names->item(row));
        QTest::mousePress(names->viewport(), button, {}, rect.center());
        QTest::mouseRelease(names->viewport(), button, {}, rect.center());
    }
};

TEST_F(PageListForm, WithoutPageListTheDefaultsStay)
{
    TestProject project(QStringLiteral("[Project]\n"));
    openProject(project);
    // A page number that is not in the default list, so that any write to it during loading would
    // be noticed.
    viewerState().CurrentPage = 7;
    TfmSideliste form;
    form.LoadPageList();
    EXPECT_EQ(form.pageCount(), 2);
    EXPECT_EQ(form.pageNameAt(0), QStringLiteral("Side1"));
    EXPECT_EQ(form.pageNameAt(1), QStringLiteral("Slut"));
    EXPECT_EQ(form.pageNumberAt(1), 1000000);
    EXPECT_EQ(viewerState().CurrentPage, 7);
}

TEST_F(PageListForm, LoadsNamesAndNumbersAndStartsAtTheFirst)
{
    TestProject project(QStringLiteral("[Project]\n"));
    project.writeDataFile(QStringLiteral("tekster/sn.qtt"), "Forside\r\nMidte\r\nSlut\r\n");
    project.writeDataFile(QStringLiteral("tekster/st.qtt"), "4\r\n2\r\n1000000\r\n");
    openProject(project);
    TfmSideliste form;
    form.LoadPageList();
    EXPECT_EQ(form.pageCount(), 3);
    // The start page is the number on the first line, 4, not a row index: page numbers need not
    // follow the list order.
    EXPECT_EQ(viewerState().CurrentPage, 4);
    EXPECT_EQ(form.pageNumberAt(1), 2);
}

TEST_F(PageListForm, FirstNumberNotANumberKeepsThePage)
{
    TestProject project(QStringLiteral("[Project]\n"));
    project.writeDataFile(QStringLiteral("tekster/sn.qtt"), "A\r\nB\r\n");
    project.writeDataFile(QStringLiteral("tekster/st.qtt"), "x\r\n2\r\n");
    openProject(project);
    viewerState().CurrentPage = 9;
    TfmSideliste form;
    form.LoadPageList();
    // The count follows the names, so an unreadable number does not remove its row.
    EXPECT_EQ(form.pageCount(), 2);
    EXPECT_EQ(viewerState().CurrentPage, 9);
}

TEST_F(PageListForm, PressingANameChangesPageOnce)
{
    TestProject project(QStringLiteral("[Project]\n"));
    project.writeDataFile(QStringLiteral("tekster/sn.qtt"), "Forside\r\nMidte\r\nSlut\r\n");
    project.writeDataFile(QStringLiteral("tekster/st.qtt"), "4\r\n2\r\n1000000\r\n");
    openProject(project);
    TfmSideliste form;
    form.LoadPageList();
    form.show();
    int shown = 0;
    // Attached after loading, so the counter sees the page changes caused by presses only.
    form.showPage = [&shown] { ++shown; };

    pressName(form, 1, Qt::RightButton); // any button chooses
    EXPECT_EQ(viewerState().CurrentPage, 2);
    EXPECT_EQ(viewerState().PageListIndex, 1);
    EXPECT_EQ(shown, 1);

    // This press is ignored because page 2 is already current; without that test the page would be
    // shown twice.
    pressName(form, 1); // the page already shown
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(viewerState().PageListIndex, 1);
}

// More names than numbers: a name without a number must change nothing rather than read
// past the end of the numbers.
TEST_F(PageListForm, NameWithoutNumberChangesNothing)
{
    TestProject project(QStringLiteral("[Project]\n"));
    project.writeDataFile(QStringLiteral("tekster/sn.qtt"), "A\r\nB\r\nC\r\n");
    project.writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n");
    openProject(project);
    TfmSideliste form;
    form.LoadPageList();
    form.show();
    int shown = 0;
    form.showPage = [&shown] { ++shown; };
    // Row 2 is the third name, while the numbers end at row 1. Page 1 and index 0, as set by
    // loading, must survive the press.
    pressName(form, 2);
    EXPECT_EQ(viewerState().CurrentPage, 1);
    EXPECT_EQ(viewerState().PageListIndex, 0);
    EXPECT_EQ(shown, 0);
}

TEST_F(PageListForm, RandomListTakesMarkedPagesButNeverTheClosingPage)
{
    TestProject project(QStringLiteral("[Side3]\nInRandomList=1\n[Side5]\nInRandomList=1\n[Side1000000]\nInRandomList=1\n"));
    project.writeDataFile(QStringLiteral("tekster/sn.qtt"), "Tre\r\nFire\r\nFem\r\nSlut\r\n");
    project.writeDataFile(QStringLiteral("tekster/st.qtt"), "3\r\n4\r\n5\r\n1000000\r\n");
    openProject(project);
    TfmSideliste form;
    form.LoadPageList();
    form.FillRandomPageList();
    // Fire is left out because page 4 has no mark, and Slut although page 1000000 has one. The
    // names keep the order of the page list.
    EXPECT_EQ(form.randomPageNames(), (QStringList{QStringLiteral("Tre"), QStringLiteral("Fem")}));
}

} // namespace
