/*
 * Checks how a package is laid out on disk: its folder names, autorun.inf, the packed project
 * file, the desktop entry, the launcher script and the zip archive. Expected values are mostly
 * whole paths or exact bytes, and the files are written into temporary folders first. Archives and
 * launchers are tried for real, with the system's "unzip" and "/bin/sh", which must be installed.
 * The interface language is shared by the whole process, and several expected texts are Danish, so
 * a test that changes it must put it back.
 */
#include "core/packaging/package_layout.h"
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

// The text "<missing>" tells a file that is not there from one that is empty; the launcher test
// uses it to show that no program was started.
QByteArray packageFileBytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Creates the parent folders first and replaces an existing file whole, which lets the loops below
// write the same path again in each pass.
void writeLayoutBytes(const QString &file, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Switches the interface language for one scope. It goes back to Danish whatever was set before,
// so a guard inside another would not restore the outer one's language.
struct LanguageGuard
{
    explicit LanguageGuard(Language language) { setUILanguage(language); }
    ~LanguageGuard() { setUILanguage(Language::Danish); }
};

TEST(PackageLayout, PackagesFolderNeverNestsItsOwnName)
{
    struct Case
    {
        const char *root;
        const char *expected;
    };
    // The folder's own name is taken out wherever it stands in the root, in any letter case, and
    // put once at the end: "/home/a/Quorelle pakninger/x/" becomes "/home/a/x/Quorelle
    // pakninger/". The result has forward slashes and ends with one, also when the root had none.
    const Case cases[] = {
        {"/home/a/Desktop/", "/home/a/Desktop/Quorelle pakninger/"},
        {"/home/a/Desktop", "/home/a/Desktop/Quorelle pakninger/"},
        {"/home/a/quorelle PAKNINGER/", "/home/a/Quorelle pakninger/"},
        {"/home/a/quorelle PAKNINGER", "/home/a/Quorelle pakninger/"},
        {"/home/a/Quorelle pakninger/x/", "/home/a/x/Quorelle pakninger/"},
        {"C:\\Users\\a\\Quorelle pakninger\\", "C:/Users/a/Quorelle pakninger/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PackagesFolder(QString::fromUtf8(c.root)), QString::fromUtf8(c.expected)) << c.root;

    // Set only after the table, whose expected names are the Danish ones.
    LanguageGuard english(Language::English);
    EXPECT_EQ(PackagesFolder(QStringLiteral("/d/")), QStringLiteral("/d/Quorelle packages/"));
}

TEST(PackageLayout, PackageFolderCarriesTheFixedDate)
{
    // Day, month and year in that order, with day and month filled up to two digits: 5 March 2024
    // gives "05-03-2024".
    EXPECT_EQ(PackageFolder(QStringLiteral("/p/"), QStringLiteral("Dyr"), QDate(2024, 3, 5)),
              QStringLiteral("/p/Dyr_Pakning_05-03-2024/"));
    EXPECT_EQ(PackageDateText(QDate(2031, 12, 24)), QStringLiteral("24-12-2031"));
}

TEST(PackageLayout, AutorunInfHasTheSevenLinesInWindows1252)
{
    AutorunInfo info;
    info.name = QStringLiteral("Dyr");
    // Only the name was set: the language falls back to "dan", the silent start to "0", and the
    // empty title takes the name.
    EXPECT_EQ(AutorunInfBytes(info),
              QByteArray("[Autorun]\r\nopen=run\r\nStartSilentFromCD=0\r\n[Projekt]\r\nSprog=dan\r\nName=Dyr\r\nTitel=Dyr\r\n"));

    info.name = QStringLiteral("Æbler");
    info.title = QStringLiteral("Line one\nline two");
    const QByteArray bytes = AutorunInfBytes(info);
    // Æ is the single byte C6 in Windows-1252. The literal is split because "b" is a hex digit,
    // and "\xC6bler" would read it as part of the escape.
    EXPECT_TRUE(bytes.contains("Name=\xC6" "bler\r\n"));
    // A title with a line break must not add a line of its own.
    EXPECT_TRUE(bytes.contains("Titel=Line one line two\r\n"));
    // Two section heads and five keys. The line break in the title has become a blank, so the
    // count stays at seven.
    EXPECT_EQ(bytes.count('\n'), 7);
}

TEST(PackageLayout, AutorunInfReadsBackAndInstallIniServesAsWell)
{
    QTemporaryDir dir;
    AutorunInfo info;
    info.name = QStringLiteral("Æbler");
    info.language = QStringLiteral("eng");
    info.title = QStringLiteral("Frugt");
    info.startSilent = QStringLiteral("1");
    // The title differs from the name here, so the value read back must come from the file and not
    // from the fallback.
    ASSERT_TRUE(WriteAutorunInf(dir.path(), info));
    AutorunInfo read = ReadAutorunInf(dir.path());
    EXPECT_EQ(read.name, info.name);
    EXPECT_EQ(read.language, QStringLiteral("eng"));
    EXPECT_EQ(read.title, QStringLiteral("Frugt"));
    EXPECT_TRUE(read.startSilentFromCd());

    QTemporaryDir other;
    // This file has bare line feeds and neither a title nor a silent start: the title then takes
    // the name, and the silent start reads as off.
    writeLayoutBytes(other.filePath(QStringLiteral("install.ini")), "[Projekt]\nName=Dyr\n");
    read = ReadAutorunInf(other.path());
    EXPECT_EQ(read.name, QStringLiteral("Dyr"));
    EXPECT_EQ(read.title, QStringLiteral("Dyr"));
    EXPECT_FALSE(read.startSilentFromCd());
}

TEST(PackageLayout, PackedProjectKeepsEveryLineAndItsEncoding)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *label;
        QByteArray bytes;
        TextEncoding encoding;
    };
    // The first project already has a [Projekt] section, so the new keys must join the line in it;
    // the second has none, so the section must be added. Æ as one byte and the euro sign as three
    // show whether the encoding survived.
    const Case cases[] = {
        {"ansi", QByteArray("[Project]\r\nTitel=\xC6" "bler\r\nSidste=1\r\n[Projekt]\r\nSubproject=0\r\n"), TextEncoding::Windows1252},
        {"utf-8 with a mark", QByteArray("\xEF\xBB\xBF[Project]\r\nTitel=\xE2\x82\xAC sider\r\n"), TextEncoding::Utf8Bom},
    };
    for (const Case &c : cases) {
        const QString source = dir.filePath(QStringLiteral("p.qtb"));
        const QString target = dir.filePath(QStringLiteral("p.qtp"));
        writeLayoutBytes(source, c.bytes);
        ASSERT_TRUE(WritePackedProjectFile(source, target, QStringLiteral("eng"))) << c.label;
        const IniDocument original(source);
        const IniDocument packed(target);
        EXPECT_EQ(packed.encoding(), c.encoding) << c.label;
        // Asks only that each original line is still in its section, since packing adds lines of
        // its own.
        for (const QString &section : original.readSections())
            for (const QString &line : original.readSectionValues(section))
                EXPECT_TRUE(packed.readSectionValues(section).contains(line)) << c.label << qPrintable(line);
        EXPECT_EQ(packed.readString(QStringLiteral("Projekt"), QStringLiteral("Packed"), QString()), QStringLiteral("1"));
        EXPECT_EQ(packed.readString(QStringLiteral("Projekt"), QStringLiteral("Sprog"), QString()), QStringLiteral("eng"));
        EXPECT_EQ(packageFileBytes(source), c.bytes) << "the project file itself stays as it was";
    }
    // A project file that does not exist gives a failure, not a packed file with only the added
    // keys.
    EXPECT_FALSE(WritePackedProjectFile(dir.filePath(QStringLiteral("missing.qtb")), dir.filePath(QStringLiteral("m.qtp")),
                                        QStringLiteral("dan")));
}

TEST(PackageLayout, FindsThePackedProjectOfEitherPackageShape)
{
    QTemporaryDir dir;
    // Ours: Data/Dyr.qtp.
    const QString ours = dir.filePath(QStringLiteral("ours"));
    writeLayoutBytes(ours + QStringLiteral("/autorun.inf"), "[Projekt]\r\nName=Dyr\r\n");
    writeLayoutBytes(ours + QStringLiteral("/Data/Dyr.qtp"), "[Project]\r\n");
    // The name in autorun.inf picks the file: "Dyr" leads to Data/Dyr.qtp.
    EXPECT_EQ(FindPackedProject(ours), ours + QStringLiteral("/Data/Dyr.qtp"));

    // The Windows program's, with other letter case and its programs beside.
    const QString windows = dir.filePath(QStringLiteral("windows"));
    writeLayoutBytes(windows + QStringLiteral("/AUTORUN.INF"), "[Projekt]\r\nName=Dyr\r\n");
    writeLayoutBytes(windows + QStringLiteral("/run.exe"), "MZ");
    writeLayoutBytes(windows + QStringLiteral("/DATA/DYR.QTP"), "[Project]\r\n");
    // Folder and file are matched without regard to letter case, but the path comes back as
    // spelled on disk; on a file system that tells case apart, "Data/Dyr.qtp" could not be opened
    // here.
    EXPECT_EQ(FindPackedProject(windows), windows + QStringLiteral("/DATA/DYR.QTP"));
    EXPECT_EQ(packageFileBytes(windows + QStringLiteral("/run.exe")), QByteArray("MZ"));

    // A name that is not one path component never becomes a path.
    const QString hostile = dir.filePath(QStringLiteral("hostile"));
    writeLayoutBytes(hostile + QStringLiteral("/autorun.inf"), "[Projekt]\r\nName=../ours/Data/Dyr\r\n");
    EXPECT_TRUE(FindPackedProject(hostile).isEmpty());
    EXPECT_TRUE(FindPackedProject(dir.filePath(QStringLiteral("nothing"))).isEmpty());
}

TEST(PackageLayout, DesktopEntryKeepsTheTitleOutOfExec)
{
    // In a desktop entry each key ends with its line, so a line break kept in the title would
    // begin a second Exec key. It becomes a blank, and the rest stays text within Name.
    const QString text = PackageDesktopEntryText(QStringLiteral("Dyr\nExec=rm -rf ~"));
    // The desktop replaces %k with the location of the desktop file itself, which tells the
    // program where the package lies.
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=run %k\n")));
    EXPECT_EQ(text.count(QStringLiteral("Exec=")), 2); // the real line and the harmless text in Name
    EXPECT_TRUE(text.contains(QStringLiteral("Name=Dyr Exec=rm -rf ~\n")));
}

// Follows a package all the way: it is built, zipped, unpacked elsewhere, and its launcher is then
// started from the unpacked copy, first with a "run" to be found and then without.
TEST(PackageLayout, ZipKeepsModesAndLinksAndTheLauncherRunsTheInstalledProgram)
{
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Package for Linux"));
    writeLayoutBytes(package + QStringLiteral("/Data/Dyr.qtp"), "[Project]\r\n");
    // No folder of programs: only the PATH can offer "run".
    writeLayoutBytes(package + QStringLiteral("/run.sh"), LauncherScript(QStringLiteral("run"), QString()));
    // These are Qt's permission flags in hex, one digit each for owner, user, group and others: 7,
    // 7, 5, 5 comes to rwxr-xr-x.
    QFile::setPermissions(package + QStringLiteral("/run.sh"), QFileDevice::Permissions(0x7755));
    // A link that stays inside the package, by its own relative text.
    ASSERT_TRUE(QFile::link(QStringLiteral("Dyr.qtp"), package + QStringLiteral("/Data/Kopi.qtp")));

    const QString zip = dir.filePath(QStringLiteral("Dyr.zip"));
    // Given with a trailing "/", as the packer gives it: the folder's own name stays the top entry.
    ASSERT_TRUE(ZipFolder(package + QStringLiteral("/"), zip));

    QTemporaryDir out;
    QProcess unzip;
    unzip.setWorkingDirectory(out.path());
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-q"), zip});
    ASSERT_TRUE(unzip.waitForFinished(quorelle::test::untilHangMs()));
    ASSERT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().constData();

    const QString unpacked = out.filePath(QStringLiteral("Package for Linux"));
    const QFileInfo launcher(unpacked + QStringLiteral("/run.sh"));
    // The script is later started directly, which works only if the zip carried the execute bits.
    EXPECT_TRUE(launcher.permissions() & QFileDevice::ExeOwner);
    EXPECT_TRUE(launcher.permissions() & QFileDevice::ExeOther);
    const QFileInfo link(unpacked + QStringLiteral("/Data/Kopi.qtp"));
    EXPECT_TRUE(link.isSymLink()) << "a link is stored as a link, not the file it points at";
    // Qt gives the target as an absolute path. The stored text "Dyr.qtp" is relative, so it must
    // resolve to the file beside the unpacked link and not to the original package.
    EXPECT_EQ(link.symLinkTarget(), QFileInfo(unpacked + QStringLiteral("/Data/Dyr.qtp")).absoluteFilePath());

    // A fake "run" on the path receives the package folder.
    QTemporaryDir bin;
    const QString record = bin.filePath(QStringLiteral("got"));
    writeLayoutBytes(bin.filePath(QStringLiteral("run")),
               QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(record).toUtf8());
    QFile::setPermissions(bin.filePath(QStringLiteral("run")), QFileDevice::Permissions(0x7755));
    QProcess shell;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The folder with the fake "run" comes first, so it is found before any installed one; the
    // system folders stay for the ordinary tools a script may call.
    env.insert(QStringLiteral("PATH"), bin.path() + QStringLiteral(":/usr/bin:/bin"));
    shell.setProcessEnvironment(env);
    shell.start(unpacked + QStringLiteral("/run.sh"), {});
    ASSERT_TRUE(shell.waitForFinished(quorelle::test::untilHangMs()));
    EXPECT_EQ(shell.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(packageFileBytes(record)), QFileInfo(unpacked).canonicalFilePath());

    // Without Quorelle installed the launcher says so.
    env.insert(QStringLiteral("PATH"), QStringLiteral("/nonexistent"));
    // The process holds its own copy of the environment, so the changed PATH must be handed over
    // again.
    shell.setProcessEnvironment(env);
    // The shell is named by its full path, since the PATH no longer leads to one.
    shell.start(QStringLiteral("/bin/sh"), {unpacked + QStringLiteral("/run.sh")});
    ASSERT_TRUE(shell.waitForFinished(quorelle::test::untilHangMs()));
    EXPECT_NE(shell.exitCode(), 0);
    EXPECT_TRUE(shell.readAllStandardError().contains("Quorelle must be installed"));
}

// A teacher who installed Quorelle into a folder of their own and never put it on the PATH:
// the launcher still finds "run" beside the programs that made the package, also in a
// folder whose name holds blanks, quotes and a dollar sign, which the script takes as text.
TEST(PackageLayout, TheLauncherFindsRunBesideTheProgramsThatMadeThePackage)
{
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Package for Linux"));
    const QString programs = dir.filePath(QStringLiteral("Quorelle's $HOME \"bin\""));
    const QString record = dir.filePath(QStringLiteral("got"));
    writeLayoutBytes(programs + QStringLiteral("/run"),
               QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(record).toUtf8());
    QFile::setPermissions(programs + QStringLiteral("/run"), QFileDevice::Permissions(0x7755));
    // A "run" that is no program is passed by.
    QTemporaryDir path;
    // A folder normally has execute bits too, so a launcher that looked at those alone would take
    // this one for the program.
    ASSERT_TRUE(QDir(path.path()).mkpath(QStringLiteral("run")));
    const struct
    {
        const char *what;
        QString folder;
        bool found;
    } cases[] = {
        {"the folder as given", programs, true},
        {"with a trailing slash", programs + QStringLiteral("/"), true},
        {"a folder without it", dir.filePath(QStringLiteral("elsewhere")), false},
    };
    for (const auto &c : cases) {
        // A record left from the pass before would hide that the last case starts nothing.
        QFile::remove(record);
        writeLayoutBytes(package + QStringLiteral("/run.sh"), LauncherScript(QStringLiteral("run"), c.folder));
        QProcess shell;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), path.path() + QStringLiteral(":/usr/bin:/bin"));
        shell.setProcessEnvironment(env);
        // Given to the shell as an argument, the script needs no execute bit, and none is set when
        // it is rewritten in each pass.
        shell.start(QStringLiteral("/bin/sh"), {package + QStringLiteral("/run.sh")});
        ASSERT_TRUE(shell.waitForFinished(quorelle::test::untilHangMs())) << c.what;
        EXPECT_EQ(shell.exitCode() == 0, c.found) << c.what << ": " << shell.readAllStandardError().constData();
        EXPECT_EQ(QString::fromUtf8(packageFileBytes(record)),
                  c.found ? QFileInfo(package).canonicalFilePath() : QStringLiteral("<missing>"))
            << c.what;
    }
}

// Unpacked on another machine, a link that leaves the package would lead to whatever lies
// there: the archive is refused, naming the entry, and an earlier archive stays as it was.
TEST(PackageLayout, ALinkLeavingTheFolderIsNamedAndNothingIsZipped)
{
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Package for Linux"));
    writeLayoutBytes(dir.filePath(QStringLiteral("secret/key.txt")), "key");
    struct Case
    {
        const char *entry;
        QString target; // the link's own text
    };
    // The relative targets climb just far enough to leave: from Data/Dyr/billeder, four steps up
    // pass Dyr, Data and the package folder to reach "secret" beside it; from Data/Dyr, three are
    // enough. The last target would lie inside but does not exist, and such a link is refused as
    // well.
    const Case cases[] = {
        {"Data/Dyr.qtp", dir.filePath(QStringLiteral("secret/key.txt"))},
        {"Data/Dyr/billeder/a.png", QStringLiteral("../../../../secret/key.txt")},
        {"Data/Dyr/lyd", QStringLiteral("../../../secret")},
        // Inside the folder now, yet absolute: a copy elsewhere would lead back here.
        {"Data/Dyr/tekster/b.txt", package + QStringLiteral("/Data/Log.ini")},
        {"Data/Dyr/tekster/gone.txt", QStringLiteral("nothing-here.txt")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        // Starts each pass with a fresh package, so the link from the pass before cannot be the
        // first one found.
        QDir(package).removeRecursively();
        writeLayoutBytes(package + QStringLiteral("/Data/Log.ini"), "[Log]\r\n");
        writeLayoutBytes(package + QStringLiteral("/Data/Dyr/tekster/sn.qtt"), "Side1\r\n");
        writeLayoutBytes(package + QStringLiteral("/Data/Dyr/billeder/b.png"), "png");
        // Links that stay inside, one through another, are never the ones named.
        ASSERT_TRUE(QFile::link(QStringLiteral("b.png"), package + QStringLiteral("/Data/Dyr/billeder/c.png")));
        ASSERT_TRUE(QFile::link(QStringLiteral("../billeder/c.png"), package + QStringLiteral("/Data/Dyr/tekster/d.png")));
        // An empty answer means that no link leaves; checked before the bad link is added, it
        // shows that the later answer is due to that link alone.
        EXPECT_EQ(FirstLinkLeaving(package), QString());
        QDir().mkpath(QFileInfo(package + QLatin1Char('/') + QLatin1String(c.entry)).absolutePath());
        ASSERT_TRUE(QFile::link(c.target, package + QLatin1Char('/') + QLatin1String(c.entry)));

        EXPECT_EQ(FirstLinkLeaving(package), QLatin1String(c.entry));
        const QString zip = dir.filePath(QStringLiteral("Dyr.zip"));
        writeLayoutBytes(zip, "an earlier archive");
        const Status zipped = ZipFolder(package, zip);
        EXPECT_FALSE(zipped);
        // The message is the Danish text, so this relies on the interface language being Danish.
        EXPECT_EQ(zipped.message() + zipped.details(), QStringLiteral("Pakningen er beskadiget: ") + QLatin1String(c.entry));
        EXPECT_EQ(packageFileBytes(zip), QByteArray("an earlier archive"));
    }
}

// The web package's zip: the folder's contents at the top, every entry stored (method 0),
// and the progress told up to the whole.
TEST(PackageLayout, ZipOfContentsStoredWithoutCompression)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Dyr"));
    // A long run of one letter shrinks greatly when compressed, so a writer that did compress
    // would have every reason to, and the listing would show it.
    writeLayoutBytes(folder + QStringLiteral("/index.html"), QByteArray(20000, 'a'));
    writeLayoutBytes(folder + QStringLiteral("/pages/data/qrIniScript.js"), QByteArray(20000, 'b'));
    const QString zip = dir.filePath(QStringLiteral("Titel.zip"));
    ZipFolderOptions options;
    // Without this the entries would begin with "Dyr/", as the package folder's name does in the
    // test above.
    options.topFolderEntry = false;
    options.storeOnly = true;
    QList<int> told;
    options.progress = [&](int percent) { told << percent; };
    ASSERT_TRUE(ZipFolder(folder, zip, options));
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.last(), 100);

    QProcess list;
    list.start(QStringLiteral("unzip"), {QStringLiteral("-v"), zip});
    ASSERT_TRUE(list.waitForFinished(quorelle::test::untilHangMs()));
    QStringList names;
    // A row for an entry has eight columns: length, method, size, ratio, date, time, checksum and
    // name. The heading has eight too, but its second column is neither "Stored" nor "Defl". Names
    // with blanks would give more columns, so the files here have none.
    for (const QByteArray &line : list.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> columns = line.simplified().split(' ');
        if (columns.size() == 8 && columns.at(0).toLongLong() >= 0 && columns.at(1).startsWith("Stored"))
            names << QString::fromUtf8(columns.last());
        else if (columns.size() == 8 && columns.at(1).startsWith("Defl"))
            ADD_FAILURE() << "compressed: " << line.constData();
    }
    names.sort();
    // Folders are entries of their own, ending in "/", and count as stored as well.
    EXPECT_EQ(names, (QStringList{QStringLiteral("index.html"), QStringLiteral("pages/"), QStringLiteral("pages/data/"),
                                  QStringLiteral("pages/data/qrIniScript.js")}));
}

} // namespace
