/*
 * Tests the refresh that brings a packed project's folder to the current layout, and the two ways
 * of finding such a folder: from a packed .qtp file and by searching a tree. The tests copy a
 * fixture package or write small files into a temporary folder, run the code and compare names,
 * bytes and links with what they expect. Where the refresh succeeds, the project ends up in the
 * data folder beside new start files; where it refuses or fails, a snapshot taken before must
 * equal one taken after.
 */
#include "core/packaging/package_layout.h"
#include "core/packaging/package_refresh.h"
#include "core/project/ini_document.h"
#include "core/write_faults.h"
#include "support/folder_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle;
using quorelle::core::FindPackageOfPackedProject;
using quorelle::core::RefreshPackage;

namespace {

// A file that cannot be opened yields a text of its own instead of an empty array, so a missing
// file is not mistaken for an empty one in a comparison.
QByteArray refreshTestRead(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Copies file by file: "Dyr/lyd/Hest.wav" below the fixture gets the same relative path below
// `to`. Only files are listed, so an empty folder in a fixture would not be copied, and the files'
// modes are not carried over. It creates no folders itself but relies on test::writeFile to make
// the parents.
void copyRefreshFixture(const QString &fixture, const QString &to)
{
    const QString from = QStringLiteral(QUORELLE_TEST_DATA "/packages/") + fixture;
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        test::writeFile(to + QLatin1Char('/') + QDir(from).relativeFilePath(file), refreshTestRead(file));
    }
}

// googletest builds a new object of this class for each test, so neither the files in scratch nor
// a changed setting, such as the language, carries over from one test to the next.
class PackageRefresh : public testing::Test
{
protected:
    PackageRefresh()
    {
        // The refresh takes the cursor and the icon for App from here. Their contents are plain
        // marker texts, so a test can tell these files from the ones a package already had.
        settings.programDataFolder = scratch.path() + QStringLiteral("/programdata");
        test::writeFile(settings.programDataFolder + QStringLiteral("/BigRed.cur"), "our cursor");
        test::writeFile(settings.programDataFolder + QStringLiteral("/bogP.ico"), "our icon");
    }

    // The copy goes to cd/<fixture> below scratch. A second call with the same fixture writes over
    // the files but removes none, so tests that need a new package for each case delete the cd
    // folder first.
    QString package(const QString &fixture)
    {
        const QString folder = scratch.path() + QStringLiteral("/cd/") + fixture;
        copyRefreshFixture(fixture, folder);
        return folder;
    }

    // Removes its folder when the test object goes, which needs write permission on the folders
    // inside it.
    QTemporaryDir scratch;
    core::PackageRefreshSettings settings;
};

// Takes the steps a caller would take: the packed file leads to its package, and the folder found
// there is handed to the refresh.
TEST_F(PackageRefresh, OldLayoutMovesTheProjectIntoDataAndGetsOurRunTime)
{
    const QString p = package(QStringLiteral("old-layout"));
    // Keyed by path relative to the package, so the old "Dyr.qtp" can be compared with the new
    // "data/Dyr.qtp" after the move.
    const QMap<QString, QByteArray> before = test::folderSnapshot(p);

    const auto found = FindPackageOfPackedProject(p + QStringLiteral("/Dyr.qtp"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->folder, p);
    EXPECT_TRUE(found->oldLayout);
    QString packed;
    const core::Status refreshed = RefreshPackage(found->folder, QStringLiteral("Dyr.qtp"), settings, &packed);
    ASSERT_TRUE(refreshed) << refreshed.details().toStdString();
    // The out parameter reports where the project file lies after the move, which is no longer the
    // path the search began with.
    EXPECT_EQ(packed, p + QStringLiteral("/data/Dyr.qtp"));

    // The comparison depends on order as well as content. Names sort by character code: capitals
    // come before small letters, and "data/Dyr.qtp" before "data/Dyr/..." because '.' is 0x2E and
    // '/' is 0x2F. The list is complete, so a start program left over from the old package would
    // fail the test too.
    const QStringList expected = {
        QStringLiteral("App/BigRed.cur"),
        QStringLiteral("App/bogP.ico"),
        QStringLiteral("Dyr.desktop"),
        QStringLiteral("Laes mig.txt"),
        QStringLiteral("autorun.inf"),
        QStringLiteral("data/Dyr.qtp"),
        QStringLiteral("data/Dyr/billeder/B1S1.bmp"),
        QStringLiteral("data/Dyr/lyd/Hest.wav"),
        QStringLiteral("data/Dyr/tekster/T1S1.rtf"),
        QStringLiteral("data/Dyr/tekster/sn.qtt"),
        QStringLiteral("data/Dyr/tekster/st.qtt"),
        QStringLiteral("data/Log.ini"),
        QStringLiteral("run.sh"),
        QStringLiteral("setup.sh"),
    };
    EXPECT_EQ(test::filesBelow(p), expected);
    // No staging folder is left behind.
    EXPECT_EQ(QDir(p).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("App"), QStringLiteral("data")}));

    // The project data moved byte for byte; the user's own file stayed where it was.
    for (const QString &moved : {QStringLiteral("Dyr.qtp"), QStringLiteral("Log.ini"), QStringLiteral("Dyr/lyd/Hest.wav"),
                                 QStringLiteral("Dyr/tekster/T1S1.rtf"), QStringLiteral("Dyr/billeder/B1S1.bmp")})
        EXPECT_EQ(refreshTestRead(p + QStringLiteral("/data/") + moved), before.value(moved)) << moved.toStdString();
    EXPECT_EQ(refreshTestRead(p + QStringLiteral("/Laes mig.txt")), before.value(QStringLiteral("Laes mig.txt")));

    EXPECT_EQ(refreshTestRead(p + QStringLiteral("/App/BigRed.cur")), QByteArray("our cursor"));
    EXPECT_EQ(refreshTestRead(p + QStringLiteral("/App/bogP.ico")), QByteArray("our icon"));
    // rwxr-xr-x: the owner's, the group's and the others' bits (the "user" bits are the
    // running user's rights, which for root include writing).
    EXPECT_EQ(QFile::permissions(p + QStringLiteral("/run.sh")) & 0x7077, QFileDevice::Permissions(0x7055));
    EXPECT_TRUE(QFileInfo(p + QStringLiteral("/setup.sh")).isExecutable());
    EXPECT_EQ(refreshTestRead(p + QStringLiteral("/run.sh")), core::LauncherScript(QStringLiteral("run")));
    // The same text as Titel in autorun.inf below, while Name there is the project file's base
    // name, Dyr.
    EXPECT_TRUE(refreshTestRead(p + QStringLiteral("/Dyr.desktop")).contains("Name=Project1"));

    // autorun.inf keeps the key it had that the refresh does not set, in its place.
    EXPECT_EQ(refreshTestRead(p + QStringLiteral("/autorun.inf")),
              QByteArray("[Autorun]\r\nopen=run\r\nicon=dyr.ico\r\nStartSilentFromCD=1\r\n[Projekt]\r\nSprog=dan\r\nName=Dyr\r\n"
                         "Titel=Project1\r\n"));
    // The way back: from the package folder alone, the project is found at its new place.
    EXPECT_EQ(core::FindPackedProject(p), p + QStringLiteral("/data/Dyr.qtp"));
}

// The fixture spells its data folder DATA. The refresh has to use the folder as it is spelled and
// must not put a second one named data beside it, which a case-sensitive file system would allow.
TEST_F(PackageRefresh, CurrentLayoutMovesNothingAndLosesTheOldPrograms)
{
    const QString p = package(QStringLiteral("new-layout"));
    const QByteArray packedBefore = refreshTestRead(p + QStringLiteral("/DATA/Dyr.qtp"));

    const auto found = FindPackageOfPackedProject(p + QStringLiteral("/DATA/Dyr.qtp"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->folder, p);
    EXPECT_FALSE(found->oldLayout);
    // Comes out as Sprog=eng in autorun.inf below. The old-layout test leaves the setting alone
    // and expects Sprog=dan.
    settings.language = QStringLiteral("eng");
    QString packed;
    ASSERT_TRUE(RefreshPackage(found->folder, QStringLiteral("Dyr.qtp"), settings, &packed));
    EXPECT_EQ(packed, p + QStringLiteral("/DATA/Dyr.qtp"));

    const QStringList expected = {
        QStringLiteral("App/BigRed.cur"),
        QStringLiteral("App/bogP.ico"),
        // Not a name the refresh removes: what is not ours to ship is not ours to delete.
        QStringLiteral("App/ffmpeg.exe"),
        QStringLiteral("DATA/Dyr.qtp"),
        QStringLiteral("DATA/Dyr/tekster/sn.qtt"),
        QStringLiteral("DATA/Dyr/tekster/st.qtt"),
        QStringLiteral("Dyr.desktop"),
        QStringLiteral("autorun.inf"),
        QStringLiteral("run.sh"),
        QStringLiteral("setup.sh"),
    };
    EXPECT_EQ(test::filesBelow(p), expected);
    EXPECT_EQ(refreshTestRead(p + QStringLiteral("/DATA/Dyr.qtp")), packedBefore);
    // The title is kept in a single-byte encoding: \xe5 is "å" in Windows-1252, where UTF-8 would
    // need the two bytes C3 A5. The 'r' after the second escape is no hex digit and so ends it.
    // This fixture had no icon key to keep, and none is added.
    EXPECT_EQ(refreshTestRead(p + QStringLiteral("/autorun.inf")),
              QByteArray("[Autorun]\r\nopen=run\r\nStartSilentFromCD=0\r\n[Projekt]\r\nSprog=eng\r\nName=Dyr\r\n"
                         "Titel=Dyrene p\xe5 g\xe5rden\r\n"));
}

// What makes a folder a package is a marker file, not the name of the folder or the .qtp file in
// it. The cases share one root, so each uses a subfolder of its own to keep one case's marker away
// from the next.
TEST_F(PackageRefresh, OnlyAPackageIsFoundFromAPackedProject)
{
    const QString root = scratch.path() + QStringLiteral("/found");
    struct Case
    {
        const char *what;
        const char *marker; // relative to root, empty for none
        const char *packed;
        const char *expectedFolder; // empty: no package
        bool oldLayout;
    };
    // The marker lies beside the packed file in the old layout and one level above it in the new
    // one: new/DATA/Dyr.qtp belongs to the package "new" because of new/Install.ini. RUN.EXE and
    // Install.ini must count in these spellings on a case-sensitive file system too.
    const Case cases[] = {
        {"beside a project file", "", "projekter/Dyr.qtp", "", false},
        {"in a data folder without a package", "", "x/data/Dyr.qtp", "", false},
        {"beside a Windows installer", "old/RUN.EXE", "old/Dyr.qtp", "old", true},
        {"beside our launcher", "sh/run.sh", "sh/Dyr.qtp", "sh", true},
        {"in DATA below install.ini", "new/Install.ini", "new/DATA/Dyr.qtp", "new", false},
        {"in a folder only named like a package's", "", "y/Data/Dyr.qtp", "", false},
        {"with autorun.inf only a folder", "z/autorun.inf/", "z/Dyr.qtp", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString marker = QString::fromUtf8(c.marker);
        // A trailing slash asks for a folder of that name instead of a file, which is how the last
        // case gets an autorun.inf that must not count as a marker.
        if (marker.endsWith(QLatin1Char('/')))
            QDir().mkpath(root + QLatin1Char('/') + marker);
        else if (!marker.isEmpty())
            test::writeFile(root + QLatin1Char('/') + marker, "x");
        const QString packed = root + QLatin1Char('/') + QString::fromUtf8(c.packed);
        test::writeFile(packed, "[Project]\r\n");
        const auto found = FindPackageOfPackedProject(packed);
        // Looks at the first character: an empty string begins with its terminating zero, which
        // stands for "no package". The loop then goes on, as there is no result to look into.
        if (!*c.expectedFolder) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->folder, root + QLatin1Char('/') + QString::fromUtf8(c.expectedFolder));
        EXPECT_EQ(found->oldLayout, c.oldLayout);
    }
    // A packed project that is a link is no package's.
    QFile::link(root + QStringLiteral("/old/Dyr.qtp"), root + QStringLiteral("/old/Link.qtp"));
    EXPECT_FALSE(FindPackageOfPackedProject(root + QStringLiteral("/old/Link.qtp")));
}

// Calls the refresh without the search before it, so the refresh itself has to check both the
// folder and the name. A check left to the search alone would not protect these folders.
TEST_F(PackageRefresh, RefusalsChangeNothing)
{
    // The desktop and a projects folder: whole folders the old refresh would have moved.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    test::writeFile(desktop + QStringLiteral("/Dyr.qtp"), "[Project]\r\n");
    test::writeFile(desktop + QStringLiteral("/run.exe.txt"), "not a marker");
    const QString projects = scratch.path() + QStringLiteral("/Projekter");
    test::writeFile(projects + QStringLiteral("/Dyr.qtb"), "[Project]\r\n");
    test::writeFile(projects + QStringLiteral("/Dyr.qtp"), "[Project]\r\n");
    test::writeFile(projects + QStringLiteral("/Dyr/tekster/sn.qtt"), "Side1\r\n");
    const QString p = package(QStringLiteral("old-layout"));
    // Names no package can have, which a move would read as patterns.
    test::writeFile(p + QStringLiteral("/D*.qtp"), "[Project]\r\n");
    test::writeFile(p + QStringLiteral("/Dy?.qtp"), "[Project]\r\n");

    struct Case
    {
        QString folder;
        QString name;
    };
    // Without its suffix, "..qtp" leaves "." and ".qtp" leaves nothing, so the data folder that
    // belongs to the project would be the package folder itself. The name with a line break would
    // put a second Name line into autorun.inf. "D*.qtp" and "Dy?.qtp" exist on disk, so they are
    // refused for their characters and not because the file is lacking.
    const Case cases[] = {
        {desktop, QStringLiteral("Dyr.qtp")},
        {projects, QStringLiteral("Dyr.qtp")},
        // Names that are not one path component, or would not stay one line.
        {p, QStringLiteral("..qtp")},
        {p, QStringLiteral(".qtp")},
        {p, QStringLiteral("Dyr\r\nName=Andet.qtp")},
        {p, QStringLiteral("../Dyr.qtp")},
        {p, QStringLiteral("Dyr.txt")},
        {p, QStringLiteral("D*.qtp")},
        {p, QStringLiteral("Dy?.qtp")},
        // A name the package does not hold.
        {p, QStringLiteral("Kat.qtp")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.folder + QLatin1String(" | ") + c.name).toStdString());
        // Taken anew for each case, so a change is blamed on the case that made it.
        const QMap<QString, QByteArray> before = test::folderSnapshot(c.folder);
        // The out parameter for the project's new path is left off here; it is optional.
        const core::Status refused = RefreshPackage(c.folder, c.name, settings);
        EXPECT_FALSE(refused);
        // The message is the same whether the folder or the name is at fault, and says that the
        // chosen file does not lie in a package.
        EXPECT_EQ(refused.message(), QStringLiteral("Den valgte fil ligger ikke i en pakning"));
        EXPECT_EQ(test::folderSnapshot(c.folder), before);
    }
}

// Makes one entry of the package immovable, so whatever was moved before it has to be returned to
// its old place.
TEST_F(PackageRefresh, AMoveThatFailsHalfWayPutsEverythingBack)
{
    const QString p = package(QStringLiteral("old-layout"));
    // Open to everyone, so that the read-only folder is the only thing in the way.
    for (const QString &folder : {scratch.path(), scratch.path() + QStringLiteral("/cd"), p})
        QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
    // A folder that may not be written cannot move to another parent (its ".." changes).
    QFile::setPermissions(p + QStringLiteral("/Dyr"), QFileDevice::Permissions(0x5555));
    // Taken after the modes are set, because a folder's entry in the snapshot depends on its mode.
    const QMap<QString, QByteArray> before = test::folderSnapshot(p);

    core::Status refreshed;
    {
        // Permission bits do not hold back a process that runs as root, so the test goes no
        // further unless the guard reports that they apply. The block keeps the guard to the
        // refresh alone, and the status is declared outside it so that the result outlives the
        // guard.
        test::FilePermissionsApply asUser;
        ASSERT_TRUE(asUser.active());
        refreshed = RefreshPackage(p, QStringLiteral("Dyr.qtp"), settings);
    }
    // Writable again, since the temporary folder cannot be emptied by an ordinary user while Dyr
    // is read-only.
    QFile::setPermissions(p + QStringLiteral("/Dyr"), QFileDevice::Permissions(0x7777));
    EXPECT_FALSE(refreshed);
    EXPECT_EQ(refreshed.message(), QStringLiteral("Pakningen kunne ikke opdateres. Dette kunne ikke flyttes eller skrives: "));
    // Names the folder and not a file inside it: Dyr is moved as one entry, and that is the step
    // that failed.
    EXPECT_EQ(refreshed.details(), p + QStringLiteral("/Dyr"));
    QMap<QString, QByteArray> after = test::folderSnapshot(p);
    after.remove(QStringLiteral("Dyr/")); // its mode was put back above; its place is what counts
    // The key is taken out on both sides. The files below it, such as "Dyr/lyd/Hest.wav", are
    // still compared, so a Dyr left in data would be noticed.
    QMap<QString, QByteArray> expected = before;
    expected.remove(QStringLiteral("Dyr/"));
    EXPECT_EQ(after, expected);
}

// DATA counts as the data folder's name although a new package would get "data". Since it is a
// file, the project has nowhere to go: the refresh stops, names the file in the details and leaves
// it as it was.
TEST_F(PackageRefresh, ADataEntryThatIsAFileStopsTheMove)
{
    const QString p = package(QStringLiteral("old-layout"));
    test::writeFile(p + QStringLiteral("/DATA"), "a file, not a folder");
    const QMap<QString, QByteArray> before = test::folderSnapshot(p);
    const core::Status refreshed = RefreshPackage(p, QStringLiteral("Dyr.qtp"), settings);
    EXPECT_FALSE(refreshed);
    EXPECT_EQ(refreshed.details(), p + QStringLiteral("/DATA"));
    EXPECT_EQ(test::folderSnapshot(p), before);
}

// Covers three links out of the package. The one inside the project's data is the user's and moves
// as it is; those at autorun.inf and App stand where the refresh writes, so a real file and a real
// folder must take their places.
TEST_F(PackageRefresh, LinksMoveAsLinksAndAreNeverWrittenThrough)
{
    const QString p = package(QStringLiteral("old-layout"));
    const QString outside = scratch.path() + QStringLiteral("/outside");
    test::writeFile(outside + QStringLiteral("/autorun.inf"), "[Autorun]\r\nopen=elsewhere\r\n");
    // App is linked to this folder below, so a refresh that cleared old programs through the link
    // would reach this run.exe.
    test::writeFile(outside + QStringLiteral("/run.exe"), "someone else's program");
    // QFile::link does not replace an existing file, so the fixture's own autorun.inf has to go
    // first.
    QFile::remove(p + QStringLiteral("/autorun.inf"));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/autorun.inf"), p + QStringLiteral("/autorun.inf")));
    ASSERT_TRUE(QFile::link(outside, p + QStringLiteral("/Dyr/ude")));
    ASSERT_TRUE(QFile::link(outside, p + QStringLiteral("/App")));
    const QMap<QString, QByteArray> outsideBefore = test::folderSnapshot(outside);

    ASSERT_TRUE(RefreshPackage(p, QStringLiteral("Dyr.qtp"), settings));

    EXPECT_EQ(test::folderSnapshot(outside), outsideBefore);
    const QFileInfo moved(p + QStringLiteral("/data/Dyr/ude"));
    EXPECT_TRUE(moved.isSymLink());
    // The link holds an absolute path, so it still points to the same folder after moving one
    // level down.
    EXPECT_EQ(moved.symLinkTarget(), outside);
    EXPECT_FALSE(QFileInfo(p + QStringLiteral("/autorun.inf")).isSymLink());
    EXPECT_FALSE(QFileInfo(p + QStringLiteral("/App")).isSymLink());
    EXPECT_EQ(core::ReadAutorunInf(p).name, QStringLiteral("Dyr"));
    EXPECT_EQ(refreshTestRead(p + QStringLiteral("/App/bogP.ico")), QByteArray("our icon"));
}

// A packed project that is not a readable project would be read as defaults ("Project1")
// and rewritten by the scaling question as a nearly empty file: nothing is moved or written.
TEST_F(PackageRefresh, APackedProjectThatIsNoProjectIsRefusedBeforeAnythingChanges)
{
    // Since 7 is odd, i * 7 runs through all 256 byte values in every 256 steps: 0, 7, 14 and so
    // on, with i = 37 giving 259, which is stored as 3. The data thus holds zero bytes and line
    // breaks in no meaningful order.
    QByteArray binary(3000, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i * 7);
    struct Case
    {
        const char *label;
        QByteArray bytes;
    };
    // The third case is a near miss: [Projekt] is the section used in autorun.inf, while a project
    // has [Project].
    const Case cases[] = {
        {"empty", QByteArray()},
        {"3000 bytes of a picture", binary},
        {"INI text without [Project] or [Siden]", "[Projekt]\r\nPacked=1\r\nSprog=dan\r\n"},
        {"plain text", "Husk at pakke projektet igen.\r\n"},
    };
    for (const char *layout : {"old-layout", "new-layout"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(layout) + ": " + c.label);
            // package() only writes over files, so without this the next case would start from
            // what the last one left behind.
            QDir(scratch.path() + QStringLiteral("/cd")).removeRecursively();
            const QString p = package(QLatin1String(layout));
            const QString packed = p + (QLatin1String(layout) == QLatin1String("old-layout") ? QStringLiteral("/Dyr.qtp")
                                                                                            : QStringLiteral("/DATA/Dyr.qtp"));
            test::writeFile(packed, c.bytes);
            const QMap<QString, QByteArray> before = test::folderSnapshot(p);
            const core::Status refused = RefreshPackage(p, QStringLiteral("Dyr.qtp"), settings);
            EXPECT_FALSE(refused);
            // Message and details are joined before comparing, so the test does not fix where the
            // one ends and the other begins.
            EXPECT_EQ(refused.message() + refused.details(),
                      QStringLiteral("Det pakkede projekt kan ikke læses som et projekt, så pakningen er ikke ændret: ") + packed);
            EXPECT_EQ(test::folderSnapshot(p), before);
        }
    }
    // Either section makes a project, whatever else the file lacks.
    for (const QByteArray &project : {QByteArray("[Siden]\r\nMaxSidetal=1\r\n"), QByteArray("[Project]\r\n")}) {
        QDir(scratch.path() + QStringLiteral("/cd")).removeRecursively();
        const QString p = package(QStringLiteral("new-layout"));
        test::writeFile(p + QStringLiteral("/DATA/Dyr.qtp"), project);
        EXPECT_TRUE(RefreshPackage(p, QStringLiteral("Dyr.qtp"), settings)) << project.constData();
    }
}

TEST_F(PackageRefresh, AnAutorunOfAMegabyteGivesTheDefaults)
{
    const QString p = package(QStringLiteral("old-layout"));
    // 1 << 20 is 1,048,576 bytes, here a single line without a section or key, so none of the
    // values expected below can come from this file.
    test::writeFile(p + QStringLiteral("/autorun.inf"), QByteArray(1 << 20, 'x'));

    ASSERT_TRUE(RefreshPackage(p, QStringLiteral("Dyr.qtp"), settings));

    const core::AutorunInfo info = core::ReadAutorunInf(p);
    EXPECT_EQ(info.name, QStringLiteral("Dyr"));
    EXPECT_EQ(info.title, QStringLiteral("Project1"));
    EXPECT_EQ(info.startSilent, QStringLiteral("1"));
    // The fallback is an empty string, so a missing key fails the test instead of being hidden by
    // a default.
    EXPECT_EQ(core::IniDocument(p + QStringLiteral("/autorun.inf")).readString(QStringLiteral("Autorun"), QStringLiteral("open"), QString()),
              QStringLiteral("run"));
}

// Older packages carry the file-type program as KQReg.exe, and their autorun.inf may show
// the bogP.ico the refresh removes.
TEST_F(PackageRefresh, TheOlderFileTypeProgramGoesAndAnIconKeyLosesItsRemovedFile)
{
    struct Case
    {
        const char *icon;
        bool kept;
    };
    // An icon value may end in a comma and an index, so "BOGP.ICO,0" names the same file as
    // "bogP.ico" once the index and the letter case are set aside. "App\\bogP.ico" has the same
    // file name, yet the folder before it makes it another file.
    const Case cases[] = {
        {"bogP.ico", false},
        {"BOGP.ICO,0", false},
        // App's bogP.ico is replaced by ours, so the key still shows an icon.
        {"App\\bogP.ico", true},
        {"dyr.ico", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.icon);
        QDir(scratch.path() + QStringLiteral("/cd")).removeRecursively();
        const QString p = package(QStringLiteral("new-layout"));
        // Old copies go both beside the start files and into App. App/bogP.ico is absent from the
        // list checked after the refresh, because a new file takes its place.
        for (const char *old : {"/KQReg.exe", "/App/KQReg.exe", "/bogP.ico", "/App/bogP.ico"})
            test::writeFile(p + QLatin1String(old), "old");
        test::writeFile(p + QStringLiteral("/autorun.inf"),
                        QByteArray("[Autorun]\r\nopen=run.exe\r\nicon=") + c.icon + "\r\n[Projekt]\r\nName=Dyr\r\n");
        ASSERT_TRUE(RefreshPackage(p, QStringLiteral("Dyr.qtp"), settings));
        for (const char *gone : {"/KQReg.exe", "/App/KQReg.exe", "/bogP.ico"})
            EXPECT_FALSE(QFileInfo::exists(p + QLatin1String(gone))) << gone;
        const core::IniDocument autorun(p + QStringLiteral("/autorun.inf"));
        // Asks for the key itself, since reading its value could not tell a removed key from one
        // left empty.
        EXPECT_EQ(autorun.valueExists(QStringLiteral("Autorun"), QStringLiteral("icon")), c.kept);
    }
}

// The search reports packages through a callback in a fixed order, so the results can be checked
// by index. The two trees of decoys, Projekter and x/data, hold a .qtp file but no marker.
TEST_F(PackageRefresh, TheFolderSearchListsPackagesOfBothLayouts)
{
    const QString tree = scratch.path() + QStringLiteral("/tree");
    copyRefreshFixture(QStringLiteral("old-layout"), tree + QStringLiteral("/a/Dyr gammel"));
    copyRefreshFixture(QStringLiteral("old-layout"), tree + QStringLiteral("/b/c/Dyr 2007"));
    copyRefreshFixture(QStringLiteral("new-layout"), tree + QStringLiteral("/b/Dyr ny"));
    // Not packages: a projects folder, a data folder without a package around it.
    test::writeFile(tree + QStringLiteral("/Projekter/Dyr.qtp"), "[Project]\r\n");
    test::writeFile(tree + QStringLiteral("/x/data/Dyr.qtp"), "[Project]\r\n");
    // A link back into the tree is not followed, so nothing is listed twice.
    ASSERT_TRUE(QFile::link(tree + QStringLiteral("/b"), tree + QStringLiteral("/a/link")));

    QList<core::FoundPackage> found;
    // The first callback is asked whether to go on, the second receives each package. The result
    // is true when the walk was not stopped.
    const bool whole = core::FindPackagesBelow(tree, [] { return true; },
                                               [&](const core::FoundPackage &package) { found << package; });
    EXPECT_TRUE(whole);
    // Following the link would list the two packages below b a second time and give 5. The test
    // ends here on a wrong count, as the lines below index into the list.
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].folder, tree + QStringLiteral("/a/Dyr gammel"));
    EXPECT_TRUE(found[0].oldLayout);
    EXPECT_EQ(found[1].folder, tree + QStringLiteral("/b/Dyr ny"));
    EXPECT_FALSE(found[1].oldLayout);
    EXPECT_EQ(found[2].folder, tree + QStringLiteral("/b/c/Dyr 2007"));
    EXPECT_TRUE(found[2].oldLayout);

    // Asked before each folder: a "no" ends the walk there.
    int asked = 0;
    found.clear();
    // The answers are yes, yes and no, so asked ends at 3; a fourth question would show that the
    // walk went on after the refusal. Nothing has been reported by then, which is why found stays
    // empty.
    EXPECT_FALSE(core::FindPackagesBelow(tree, [&] { return ++asked < 3; },
                                         [&](const core::FoundPackage &package) { found << package; }));
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(found.isEmpty());
}

} // namespace
