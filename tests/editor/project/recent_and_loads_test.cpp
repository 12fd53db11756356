/*
 * Checks the list of recent projects and the steps of a project load: the window's size, the page
 * shown and the routines run on the way. The list is tried first as a plain function on strings,
 * then through its file and the start window's menu, where the list and what the menu offers may
 * differ. The load cases put project settings into memory as bytes or write small data files,
 * load, and read the result from the main form. The removable-media folders and the priming
 * routines outlive a case, so a case that changes them puts them back itself.
 */
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "editor/project/open_project.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_load.h"
#include "editor/project/recent_projects.h"
#include "editor/project/start_form.h"
#include "project_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

using RecentAndLoads = test::ProjectTest;

// Makes an empty file, with its folders if they are missing, and empties one that is there. It
// returns the path so that a case can name and create a file in one line. The check is an EXPECT
// because a fatal assertion cannot be used in a function that returns a value.
QString touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return path;
}

TEST(RecentList, NewestFirstOnceAndAtMostTen)
{
    QStringList list;
    // Eleven projects go in, so the first one, /p/1.qtb, must drop out and /p/2.qtb becomes the
    // last.
    for (int i = 1; i <= 11; ++i)
        list = WithRecentProject(list, QStringLiteral("/p/%1.qtb").arg(i));
    ASSERT_EQ(list.size(), 10);
    EXPECT_EQ(list.first(), QStringLiteral("/p/11.qtb"));
    EXPECT_EQ(list.last(), QStringLiteral("/p/2.qtb")); // the oldest went
    // A project already in the list moves to the front instead of being added, so the size stays
    // at ten and nothing else drops out.
    list = WithRecentProject(list, QStringLiteral("/p/5.qtb"));
    EXPECT_EQ(list.size(), 10);
    EXPECT_EQ(list.first(), QStringLiteral("/p/5.qtb"));
    EXPECT_EQ(list.count(QStringLiteral("/p/5.qtb")), 1);
    // Equal means equal exactly: another letter case is another line.
    EXPECT_EQ(WithRecentProject({QStringLiteral("/p/A.qtb")}, QStringLiteral("/p/a.qtb")).size(), 2);
}

TEST_F(RecentAndLoads, RecentFileIsCrLfWindows1252AndMenusOfferOnlyWhatCanOpen)
{
    const QString here = touch(projects.path() + QString::fromUtf8("Blåbær/Blåbær.qtb"));
    const QString packed = touch(projects.path() + QStringLiteral("pakke.qtp"));
    // Only a path: this file is deliberately never made.
    const QString gone = projects.path() + QStringLiteral("vaek.qtb");
    // A project on a USB stick that is there: the removable-medium rule, not a missing
    // file, keeps it out of the menu built after a load.
    QTemporaryDir media;
    // Puts the media folders back in its destructor, so this happens even when an ASSERT below
    // leaves the case early. The old value is taken when the object is made, so it must stand
    // before the folders are changed.
    struct MediaFolders
    {
        QStringList before = RemovableMediaFolders();
        ~MediaFolders() { RemovableMediaFolders() = before; }
    } restore;
    RemovableMediaFolders() = QStringList{media.path() + QLatin1Char('/')};
    const QString stick = touch(media.path() + QStringLiteral("/usb/Bog.qtb"));
    SaveRecentList({here, gone, packed, stick});
    QFile file(RecentListFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("pakke.qtp\r\n" + stick.toLocal8Bit() + "\r\n"));
    // \xE5 and \xE6 are å and æ in Windows-1252, one byte each. The literal is split after \xE5
    // because the following b would otherwise be read as another hexadecimal digit.
    EXPECT_TRUE(bytes.contains("Bl\xE5""b\xE6r.qtb\r\n"));

    EXPECT_TRUE(OfferedAtStart(here));
    EXPECT_FALSE(OfferedAtStart(gone));
    EXPECT_FALSE(OfferedAtStart(QString()));
    EXPECT_TRUE(OfferedAfterLoad(packed));
    EXPECT_FALSE(OfferedAfterLoad(gone));
    EXPECT_TRUE(OfferedAtStart(stick)) << "offered at the next start while it is there";
    // The same file gets two answers: being on a removable medium counts after a load, but not at
    // the start.
    EXPECT_FALSE(OfferedAfterLoad(stick));
    const auto menuItems = [] {
        QStringList texts;
        for (QAction *a : StartForm()->PopUpRecent->actions())
            texts << a->text();
        return texts;
    };
    // The missing project is left out of the menu, yet the list beneath still holds all four.
    EXPECT_EQ(menuItems(), (QStringList{here, packed, stick}));
    EXPECT_EQ(StartForm()->meRecent.size(), 4);

    // After a load the menu is built again: the stick stays in the list, not in the menu.
    StartForm()->UpdateRecentList(here);
    EXPECT_EQ(menuItems(), (QStringList{here, packed}));
    // The opened project was already first, so the order of the list does not change either.
    EXPECT_EQ(StartForm()->meRecent, (QStringList{here, gone, packed, stick})) << "the list keeps what the menu leaves out";
}

TEST_F(RecentAndLoads, OlderProjectsTakeTheirWindowSizeFromScreenResAndAreCentred)
{
    main->ProjectIni().loadFromBytes("[ScreenRes]\r\nHeight=600\r\nWidth=800\r\n");
    ApplyProjectWindowSize();
    EXPECT_EQ(main->Form()->size(), QSize(800, 600));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The spare room is halved on each side: on a screen of 1920 by 1080 the window would stand at
    // (560, 240).
    EXPECT_EQ(main->Form()->pos(), QPoint((screen.width() - 800) / 2, (screen.height() - 600) / 2));

    // With both sections present the size in [Projekt] wins over the one in [ScreenRes].
    main->ProjectIni().loadFromBytes("[Projekt]\r\nMainformHeight=500\r\nMainformWidth=700\r\n"
                                     "[ScreenRes]\r\nHeight=600\r\nWidth=800\r\n");
    // A position no centring would give, so that an unwanted move shows.
    main->Form()->move(3, 4);
    ApplyProjectWindowSize();
    EXPECT_EQ(main->Form()->size(), QSize(700, 500));
    EXPECT_EQ(main->Form()->pos(), QPoint(3, 4)) << "a stored size is used as it is";
}

TEST_F(RecentAndLoads, LoadAtPageShowsTheAskedPageOrTheFirstLine)
{
    // The two files belong together line by line: names here, page numbers in the next. Page 12 is
    // on the third line, hence index 2 below.
    main->project().writeDataFile(QStringLiteral("tekster/sn.qtt"), "A\r\nB\r\nC\r\nSlut\r\n");
    main->project().writeDataFile(QStringLiteral("tekster/st.qtt"), "4\r\n9\r\n12\r\n1000000\r\n");
    main->ProjectIni().loadFromBytes("[Siden]\r\nMaxSidetal=12\r\n[Side12]\r\nObjstr= Q0S12\r\n[Q0S12]\r\nleft=2\r\n"
                                     "[Side4]\r\nObjstr= Q0S4\r\n[Q0S4]\r\nleft=3\r\n");
    main->ProjectIni().setFilePath(main->project().projectFile());
    // Set to the opposite of what the full load leaves behind, to show that this load does not
    // touch the mode.
    main->setEditMode(false);

    LoadProjectAtPage(12);
    EXPECT_EQ(main->CurrentPage(), 12);
    EXPECT_EQ(CurrentPageIndex(), 2);
    EXPECT_EQ(pageList().MaxPageNumber, 12);
    EXPECT_EQ(test::pageObjectNames(*main), QStringList{"Q0S12"});
    EXPECT_FALSE(main->EditMode()) << "the mode stays";

    // -1 asks for no particular page, so the first line decides, which is page 4 and not page 1.
    LoadProjectAtPage(-1);
    EXPECT_EQ(main->CurrentPage(), 4);
    EXPECT_EQ(test::pageObjectNames(*main), QStringList{"Q0S4"});
}

TEST_F(RecentAndLoads, PrimingRunsAtItsPlaceInTheLoad)
{
    // The routines below hold a reference to this local list, so they must be taken out again
    // before the case ends; a later load would otherwise write to a list that is gone.
    QStringList order;
    const QString test = QStringLiteral("test");
    registerProjectPriming(ProjectPriming::ClickDelays, test, [&] { order << QStringLiteral("ClickDelays"); });
    registerProjectPriming(ProjectPriming::ToolWindows, test, [&] {
        order << QStringLiteral("ToolWindows");
        // By the last place the page is built and selected.
        EXPECT_EQ(main->SelectObject().Ctrl, main->Siden());
    });
    // Several routines share a place, in the order first registered; a name registered again
    // keeps its place, and an empty routine takes only that name out.
    registerProjectPriming(ProjectPriming::Backdrop, QStringLiteral("first"), [&] { order << QStringLiteral("old"); });
    registerProjectPriming(ProjectPriming::Backdrop, QStringLiteral("second"), [&] { order << QStringLiteral("second"); });
    registerProjectPriming(ProjectPriming::Backdrop, QStringLiteral("third"), [&] { order << QStringLiteral("third"); });
    // Replaces the routine that would add "old" but keeps its place before "second". With "third"
    // taken out on the next line, this place gives "first", "second".
    registerProjectPriming(ProjectPriming::Backdrop, QStringLiteral("first"), [&] { order << QStringLiteral("first"); });
    registerProjectPriming(ProjectPriming::Backdrop, QStringLiteral("third"), {});
    StartForm()->show();
    LoadProjectIntoEditor();
    for (const ProjectPriming place : {ProjectPriming::ClickDelays, ProjectPriming::ToolWindows})
        registerProjectPriming(place, test, {});
    for (const char *name : {"first", "second"})
        registerProjectPriming(ProjectPriming::Backdrop, QString::fromLatin1(name), {});
    EXPECT_EQ(order, (QStringList{"ClickDelays", "first", "second", "ToolWindows"}));
    EXPECT_FALSE(StartFormVisible());
    EXPECT_TRUE(main->EditMode());
}

} // namespace

namespace {

// A load deletes nothing beside the program: a file there is the installation's, not the
// project's, whatever its name.
TEST_F(RecentAndLoads, LoadsLeaveTheProgramFolderAlone)
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/UQuorelle.exe");
    // Without this check the case would empty a real file of that name and then delete it.
    if (QFileInfo::exists(beside))
        GTEST_SKIP() << "a file of that name is there already";
    touch(beside);
    StartForm()->show();
    LoadProjectIntoEditor();
    // Both ways of loading are tried before the file is looked for.
    LoadProjectAtPage(-1);
    // An EXPECT, so that the clean-up after it runs even when the check fails.
    EXPECT_TRUE(QFileInfo::exists(beside));
    QFile::remove(beside);
}

} // namespace
