#include "viewer/viewer_fixture.h"

#include "viewer/base/page_list_form.h"

#include "support/logged_warnings.h"

#include <QFile>
#include <QListWidget>
#include <QTest>

#include <memory>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

class PageListForm : public viewer::test::ViewerTest
{
protected:
    /// Opens a project with the given page-list files (none when names is null) and loads
    /// them into the window, which counts the pages it shows.
    void load(const QByteArray &names, const QByteArray &numbers, const QString &ini = QStringLiteral("[Project]\n"))
    {
        project = std::make_unique<TestProject>(ini);
        if (!names.isNull())
            writePageList(*project, names, numbers);
        openProject(*project);
        form.LoadPageList();
        form.showPage = [this] { ++shown; };
    }

    /// Presses a name of the list with the mouse, as the user does.
    void pressName(int row, Qt::MouseButton button = Qt::LeftButton)
    {
        form.show();
        QListWidget *names = form.olSideNavn();
        const QRect rect = names->visualItemRect(names->item(row));
        QTest::mousePress(names->viewport(), button, {}, rect.center());
        QTest::mouseRelease(names->viewport(), button, {}, rect.center());
    }

    std::unique_ptr<TestProject> project;
    TfmSideliste form;
    int shown = 0;
};

TEST_F(PageListForm, WithoutPageListTheDefaultsStay)
{
    viewerState().CurrentPage = 7;
    load(QByteArray(), QByteArray());
    EXPECT_EQ(form.pageCount(), 2);
    EXPECT_EQ(form.pageNameAt(0), QStringLiteral("Side1"));
    EXPECT_EQ(form.pageNameAt(1), QStringLiteral("Slut"));
    EXPECT_EQ(form.pageNumberAt(1), 1000000);
    EXPECT_EQ(viewerState().CurrentPage, 7);
}

// A page list of a gibibyte (a sparse file) kept the Viewer three minutes from its first
// window at 4 GB: it is named as too large in the log and read as no list.
TEST_F(PageListForm, AListTooLargeIsNamedAndReadAsNone)
{
    viewerState().CurrentPage = 7;
    project = std::make_unique<TestProject>(QStringLiteral("[Project]\n"));
    writePageList(*project, "Forside\r\nSlut\r\n", "3\r\n1000000\r\n");
    openProject(*project);
    const QString file = viewerState().dataFolder() + QStringLiteral("tekster/sn.qtt");
    QFile big(file);
    ASSERT_TRUE(big.open(QIODevice::ReadWrite));
    ASSERT_TRUE(big.resize(1LL << 30));
    big.close();
    quorelle::test::Warnings warnings;
    form.LoadPageList();
    EXPECT_FALSE(warnings.texts.filter(QStringLiteral("too large")).filter(file).isEmpty());
    EXPECT_EQ(form.pageCount(), 2);
    EXPECT_EQ(form.pageNameAt(0), QStringLiteral("Side1"));
    EXPECT_EQ(viewerState().CurrentPage, 7);
}

TEST_F(PageListForm, LoadsNamesAndNumbersAndStartsAtTheFirst)
{
    load("Forside\r\nMidte\r\nSlut\r\n", "4\r\n2\r\n1000000\r\n");
    EXPECT_EQ(form.pageCount(), 3);
    EXPECT_EQ(viewerState().CurrentPage, 4);
    EXPECT_EQ(form.pageNumberAt(1), 2);
}

TEST_F(PageListForm, FirstNumberNotANumberKeepsThePage)
{
    viewerState().CurrentPage = 9;
    load("A\r\nB\r\n", "x\r\n2\r\n");
    EXPECT_EQ(form.pageCount(), 2);
    EXPECT_EQ(viewerState().CurrentPage, 9);
}

TEST_F(PageListForm, PressingANameChangesPageOnce)
{
    load("Forside\r\nMidte\r\nSlut\r\n", "4\r\n2\r\n1000000\r\n");
    pressName(1, Qt::RightButton); // any button chooses
    EXPECT_EQ(viewerState().CurrentPage, 2);
    EXPECT_EQ(viewerState().PageListIndex, 1);
    EXPECT_EQ(shown, 1);

    pressName(1); // the page already shown
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(viewerState().PageListIndex, 1);
}

// More names than numbers: a name without a number must change nothing rather than read
// past the end of the numbers.
TEST_F(PageListForm, NameWithoutNumberChangesNothing)
{
    load("A\r\nB\r\nC\r\n", "1\r\n2\r\n");
    pressName(2);
    EXPECT_EQ(viewerState().CurrentPage, 1);
    EXPECT_EQ(viewerState().PageListIndex, 0);
    EXPECT_EQ(shown, 0);
}

TEST_F(PageListForm, RandomListTakesMarkedPagesButNeverTheClosingPage)
{
    load("Tre\r\nFire\r\nFem\r\nSlut\r\n", "3\r\n4\r\n5\r\n1000000\r\n",
         QStringLiteral("[Side3]\nInRandomList=1\n[Side5]\nInRandomList=1\n[Side1000000]\nInRandomList=1\n"));
    form.FillRandomPageList();
    EXPECT_EQ(form.randomPageNames(), (QStringList{QStringLiteral("Tre"), QStringLiteral("Fem")}));
}

} // namespace
