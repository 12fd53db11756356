#include "core/project/ini_document.h"
#include "editor/common/tool_window_registry.h"
#include "editor/project/page_lists.h"
#include "project_fixture.h"
#include "support/logged_warnings.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::core::ScriptedDialogService;

namespace {

using test::fileBytes;

QStringList words(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

/// The main tool window's page-name box, as the page-list routines fill it.
class PageLists : public test::ProjectTest
{
protected:
    PageLists()
    {
        tools.setObjectName(QStringLiteral("TTools1"));
        nameBox = new QLineEdit(&tools);
        nameBox->setObjectName(QStringLiteral("edSideNavn"));
        registerToolWindow(QStringLiteral("TTools1"), &tools);
    }
    ~PageLists() override { clearToolWindows(); }

    void writeLists(const QByteArray &names, const QByteArray &numbers)
    {
        main->project().writeDataFile(QStringLiteral("tekster/sn.qtt"), names);
        main->project().writeDataFile(QStringLiteral("tekster/st.qtt"), numbers);
    }
    QString listFile(const char *name) const { return main->DataFolder() + QStringLiteral("tekster/") + QLatin1String(name); }

    QWidget tools;
    QLineEdit *nameBox = nullptr;
};

TEST_F(PageLists, LoadCompletesMissingNamesAndSavesThem)
{
    writeLists("Forside\r\nAnden\r\n", "1\r\n2\r\n5\r\n1000000\r\n");
    main->setCurrentPage(77);
    LoadPageLists();
    EXPECT_EQ(pageList().lists.names, words("Forside Anden Side5 Slut"));
    EXPECT_EQ(fileBytes(listFile("sn.qtt")), QByteArray("Forside\r\nAnden\r\nSide5\r\nSlut\r\n"));
    EXPECT_EQ(fileBytes(listFile("st.qtt")), QByteArray("1\r\n2\r\n5\r\n1000000\r\n"));
    EXPECT_EQ(main->CurrentPage(), 1);
    EXPECT_EQ(nameBox->text(), QStringLiteral("Forside"));
}

TEST_F(PageLists, LoadWithoutNamesFileKeepsTheLists)
{
    pageList().lists.names = words("A Slut");
    pageList().lists.numbers = words("4 1000000");
    main->setCurrentPage(4);
    LoadPageLists();
    EXPECT_EQ(pageList().lists.names, words("A Slut"));
    EXPECT_EQ(main->CurrentPage(), 4);
    // A first line that is no number leaves the page shown as it is.
    writeLists("A\r\nSlut\r\n", "x\r\n1000000\r\n");
    LoadPageLists();
    EXPECT_EQ(main->CurrentPage(), 4);
}

// A page list of a gibibyte (a sparse file) kept the editor busy a minute at 4 GB: it is
// named as too large in the log and read as no list, and stays on the disk as it was; so is a
// list of page numbers too large to read.
TEST_F(PageLists, AListTooLargeIsNamedAndLeftAsItIs)
{
    for (const char *file : {"sn.qtt", "st.qtt"}) {
        SCOPED_TRACE(file);
        writeLists("Forside\r\nSlut\r\n", "3\r\n1000000\r\n");
        QFile big(listFile(file));
        ASSERT_TRUE(big.open(QIODevice::ReadWrite));
        ASSERT_TRUE(big.resize(1LL << 30));
        big.close();
        pageList().lists.names = words("A Slut");
        pageList().lists.numbers = words("4 1000000");
        main->setCurrentPage(4);
        test::Warnings warnings;
        LoadPageLists();
        EXPECT_FALSE(warnings.texts.filter(QStringLiteral("too large")).filter(file).isEmpty());
        EXPECT_EQ(QFileInfo(listFile(file)).size(), 1LL << 30);
        // Either file too large is no list: names without their numbers would be written
        // back over the numbers by the next change of the list.
        EXPECT_EQ(pageList().lists.names, words("A Slut"));
        EXPECT_EQ(pageList().lists.numbers, words("4 1000000"));
        EXPECT_EQ(main->CurrentPage(), 4);
    }
}

TEST_F(PageLists, RenamingAsksFirstAndKeepsTheClosingPage)
{
    writeLists("Forside\r\nMidte\r\nBagside\r\nSlut\r\n", "3\r\n7\r\n2\r\n1000000\r\n");
    LoadPageLists();
    setCurrentPageIndex(1);

    messages.answerQuestion(false);
    RenumberPageNames();
    EXPECT_EQ(pageList().lists.names, words("Forside Midte Bagside Slut"));

    messages.answerQuestion(true);
    RenumberPageNames();
    EXPECT_EQ(messages.texts(ScriptedDialogService::Kind::Question).last(), QString::fromUtf8("Skal alle siderne omdøbes?"));
    EXPECT_EQ(messages.shown().last().title, QStringLiteral("Bekræft!"));
    EXPECT_EQ(fileBytes(listFile("sn.qtt")), QByteArray("Side1\r\nSide2\r\nSide3\r\nSlut\r\n"));
    EXPECT_EQ(nameBox->text(), QStringLiteral("Side2"));
}

TEST_F(PageLists, DuplicateNumbersLeaveTheLaterLineInBothFiles)
{
    writeLists("A\r\nB\r\nC\r\nSlut\r\n", "4\r\n2\r\n4\r\n1000000\r\n");
    LoadPageLists();
    RemoveDuplicatePageLines();
    EXPECT_EQ(fileBytes(listFile("sn.qtt")), QByteArray("B\r\nC\r\nSlut\r\n"));
    EXPECT_EQ(fileBytes(listFile("st.qtt")), QByteArray("2\r\n4\r\n1000000\r\n"));
}

TEST_F(PageLists, DeletingTheShownPageLeavesItFirstUnlessThePageListAsked)
{
    const struct
    {
        bool fromPageListMenu;
        int shownLine;
        const char *leftBy;
        int shownAfter;
    } cases[] = {
        {false, 1, "GoToPreviousPage", 3},
        {false, 0, "GoToNextPage", 7},
        {true, 1, "", 7},
    };
    for (const auto &c : cases) {
        writeLists("A\r\nB\r\nC\r\nSlut\r\n", "3\r\n7\r\n8\r\n1000000\r\n");
        main->ProjectIni().loadFromBytes("[Siden]\r\nMaxSidetal=8\r\n3=Side3\r\n7=Side7\r\n8=Side8\r\n"
                                         "[Side3]\r\n[Side7]\r\nObjstr= B0S7\r\n[B0S7]\r\nleft=1\r\n[Side8]\r\n");
        main->ProjectIni().setFilePath(main->project().projectFile());
        LoadPageLists();
        const int doomed = pageList().lists.numberAt(c.shownLine).value();
        setCurrentPageIndex(c.shownLine);
        main->setCurrentPage(doomed);
        neighbours->calls.clear();

        DeletePage(c.fromPageListMenu, doomed);

        const QStringList left = neighbours->calls.filter(QStringLiteral("GoTo"));
        EXPECT_EQ(left, QString::fromLatin1(c.leftBy).isEmpty() ? QStringList() : QStringList{c.leftBy}) << doomed;
        EXPECT_FALSE(pageList().lists.numbers.contains(QString::number(doomed))) << doomed;
        EXPECT_EQ(pageList().lists.numbers.last(), QStringLiteral("1000000"));
        if (!c.fromPageListMenu) {
            EXPECT_EQ(main->CurrentPage(), c.shownAfter) << doomed;
            EXPECT_EQ(pageList().lists.numberAt(CurrentPageIndex()), c.shownAfter) << doomed;
        }
        const core::IniDocument onDisk(main->project().projectFile());
        EXPECT_FALSE(onDisk.sectionExists(QStringLiteral("Side") + QString::number(doomed))) << doomed;
    }
    // Page 7's object went with it, through object deletion.
    EXPECT_FALSE(core::IniDocument(main->project().projectFile()).sectionExists(QStringLiteral("B0S7")));
}

TEST_F(PageLists, CaptionOfAnUnlistedPage)
{
    writeLists("Forside\r\nSlut\r\n", "3\r\n1000000\r\n");
    LoadPageLists();
    EXPECT_EQ(GetPageCaption(3), QStringLiteral("Forside"));
    EXPECT_EQ(GetPageCaption(9), QStringLiteral("Side9"));
}

} // namespace
