#include "core/base/queued_messages.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "editor/common/files/command_line.h"
#include "editor/project/open_project.h"
#include "editor/project/recent_projects.h"
#include "editor/project/start_form.h"
#include "project_fixture.h"
#include "support/folder_files.h"
#include "support/special_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::core::ScriptedDialogService;

namespace {

using quorelle::test::InFolder;
using OpenGivenFile = test::ProjectTest;

void openGivenFileWriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// A small project: NAME.qtb with one page and its page lists.
QString writeProject(const QString &folder, const QString &name)
{
    openGivenFileWriteFile(folder + name + QStringLiteral(".qtb"),
              "[Project]\r\nTitel=Lille\r\n[Side1]\r\nObjstr= Q0S1\r\n[Q0S1]\r\nleft=5\r\n");
    QDir().mkpath(folder + name + QStringLiteral("/tekster"));
    core::PageListFiles lists;
    lists.names = QStringList{QStringLiteral("Side1"), QStringLiteral("Slut")};
    lists.numbers = QStringList{QStringLiteral("1"), QStringLiteral("1000000")};
    EXPECT_TRUE(core::WritePageListFiles(folder + name + QLatin1Char('/'), lists));
    return folder + name + QStringLiteral(".qtb");
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
}

const QByteArray kPng = [] {
    static const char bytes[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x02\0\0\0\x02\x08\x06\0\0\0r\xb6\r$";
    return QByteArray(bytes, sizeof(bytes) - 1);
}();

QByteArray binaryBytes()
{
    QByteArray bytes(4150, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131 + 7) & 0xff);
    return bytes;
}

// A file that does not read as a project was overwritten with an empty project (4,150
// bytes became 13) and got a data folder beside it. Now it is reported and left alone,
// and the start window comes back.
TEST_F(OpenGivenFile, FileThatIsNoProjectIsToldAndLeftByteForByte)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"binaer.qtb", binaryBytes()},
        {"tom.qtb", QByteArray()},
        {"billede.qtb", kPng},
        {"andet.qtb", "[Indstillinger]\r\nFarve=3\r\n"},
    };
    for (const auto &f : files) {
        const QString folder = projects.path() + QLatin1String(f.name).chopped(4) + QLatin1Char('/');
        const QString file = folder + QLatin1String(f.name);
        openGivenFileWriteFile(file, f.bytes);
        const struct
        {
            const char *how;
            std::function<void()> open;
        } ways[] = {
            {"open command", [&] {
                 StartForm()->show();
                 OpenProject(file, -1);
             }},
            {"command line", [&] {
                 FreeStartForm();
                 ParseCommandLineProject(QStringList{file});
                 ContinueStartup();
             }},
        };
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(f.name) + ", " + way.how);
            messages.reset();
            modal.shown.clear();
            way.open();
            EXPECT_EQ(messages.texts(ScriptedDialogService::Kind::Warning),
                      QStringList{QString::fromUtf8("Filen er ikke en projektfil og er ikke ændret: ") + file});
            EXPECT_EQ(test::fileBytes(file), f.bytes);
            EXPECT_EQ(entries(folder), QStringList{QLatin1String(f.name)}) << "nothing is made beside it";
            EXPECT_TRUE(StartFormVisible() || modal.shown.contains(QStringLiteral("StartForm")));
            EXPECT_NE(main->ProjectFolder() + main->ProjectName() + main->ProjectExt(), file)
                << "nothing names it as the open project";
            FreeStartForm();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(RecentListFile()));
}

// A FIFO named as the project was taken for a missing file, and a huge file was read whole
// before it was judged: each is told as no project at once, left as it was, and nothing is
// made beside it.
TEST_F(OpenGivenFile, SpecialAndHugeFilesAreToldUnread)
{
    using quorelle::test::SpecialFile;
    for (const SpecialFile kind : {SpecialFile::Fifo, SpecialFile::LinkToDevZero, SpecialFile::Sparse100MB}) {
        const QString folder = projects.path() + QStringLiteral("saer%1/").arg(int(kind));
        const QString file = folder + QStringLiteral("Saer.qtb");
        QDir().mkpath(folder);
        ASSERT_TRUE(quorelle::test::makeSpecialFile(kind, file));
        const QFileInfo before(file);
        const struct
        {
            const char *how;
            std::function<void()> open;
        } ways[] = {
            {"open command", [&] {
                 StartForm()->show();
                 OpenProject(file, -1);
             }},
            {"command line", [&] {
                 FreeStartForm();
                 ParseCommandLineProject(QStringList{file});
                 ContinueStartup();
             }},
        };
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(quorelle::test::specialFileLabel(kind)) + ", " + way.how);
            messages.reset();
            modal.shown.clear();
            const qint64 readBefore = quorelle::test::bytesReadSoFar();
            {
                quorelle::test::FifoRescue rescue(file);
                way.open();
                EXPECT_FALSE(rescue.rescued()) << "the FIFO was opened and waited on";
            }
            EXPECT_LT(quorelle::test::bytesReadSoFar() - readBefore, quorelle::test::kReadOfARefusedFile) << "read whole";
            // A link is followed to what it names, as for any project given as a link.
            if (kind != SpecialFile::LinkToDevZero)
                EXPECT_EQ(messages.texts(ScriptedDialogService::Kind::Warning),
                          QStringList{QString::fromUtf8("Filen er ikke en projektfil og er ikke ændret: ") + file});
            const QFileInfo after(file);
            EXPECT_EQ(after.size(), before.size());
            EXPECT_EQ(after.lastModified(), before.lastModified());
            EXPECT_EQ(entries(folder), QStringList{QStringLiteral("Saer.qtb")}) << "nothing is made beside it";
            EXPECT_TRUE(StartFormVisible() || modal.shown.contains(QStringLiteral("StartForm")));
            EXPECT_NE(main->ProjectFolder() + main->ProjectName() + main->ProjectExt(), file)
                << "nothing names it as the open project";
            FreeStartForm();
        }
    }
}

// A project file of four million sections, within the byte cap, took seconds and a gigabyte
// to read before anything showed. It is refused at once with the file and the cap named, by
// the open command and the command line, and left as it was, with nothing made beside it.
TEST_F(OpenGivenFile, AProjectFileOfMillionsOfSectionsIsRefusedNamingItAndTheCap)
{
    const QString folder = projects.path() + QStringLiteral("Mange/");
    const QString file = folder + QStringLiteral("Mange.qtb");
    QDir().mkpath(folder);
    ASSERT_TRUE(quorelle::test::writeIniOfManySections(file, 4000000));
    const QFileInfo before(file);
    for (bool commandLine : {false, true}) {
        SCOPED_TRACE(commandLine ? "command line" : "open command");
        messages.reset();
        modal.shown.clear();
        if (commandLine) {
            FreeStartForm();
            ParseCommandLineProject(QStringList{file});
            ContinueStartup();
        } else {
            StartForm()->show();
            OpenProject(file, -1);
        }
        EXPECT_EQ(messages.texts(ScriptedDialogService::Kind::Warning),
                  QStringList{QString::fromUtf8("Projektfilen kunne ikke læses og er ikke ændret: ") + file + QLatin1Char('\n')
                              + file + QStringLiteral(": too large, more than 1000000 lines")});
        const QFileInfo after(file);
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.lastModified(), before.lastModified());
        EXPECT_EQ(entries(folder), QStringList{QStringLiteral("Mange.qtb")}) << "nothing is made beside it";
        EXPECT_TRUE(StartFormVisible() || modal.shown.contains(QStringLiteral("StartForm")));
        FreeStartForm();
    }
}

// A project file with one line of 60 MB (a key, a value or a section name), within the byte
// cap, opened after 13-17 s at 400 MB. The open refuses it at once with the file and the cap
// named, without reading it whole, and leaves it as it was.
TEST_F(OpenGivenFile, AProjectFileWithALineOfSixtyMegabytesIsRefusedUnreadNamingTheCap)
{
    using quorelle::test::LongLinePart;
    const QString folder = projects.path() + QStringLiteral("Lang/");
    const QString file = folder + QStringLiteral("Lang.qtb");
    QDir().mkpath(folder);
    for (const LongLinePart part : {LongLinePart::Key, LongLinePart::Value, LongLinePart::Section}) {
        SCOPED_TRACE(quorelle::test::longLinePartLabel(part));
        ASSERT_TRUE(quorelle::test::writeIniWithLongLine(file, part, 60 * 1000 * 1000));
        const QFileInfo before(file);
        messages.reset();
        modal.shown.clear();
        StartForm()->show();
        const qint64 readBefore = quorelle::test::bytesReadSoFar();
        OpenProject(file, -1);
        EXPECT_LT(quorelle::test::bytesReadSoFar() - readBefore, quorelle::test::kReadOfARefusedFile) << "read whole";
        EXPECT_EQ(messages.texts(ScriptedDialogService::Kind::Warning),
                  QStringList{QString::fromUtf8("Projektfilen kunne ikke læses og er ikke ændret: ") + file + QLatin1Char('\n')
                              + file + QStringLiteral(": too large, a line longer than 1048576 bytes")});
        const QFileInfo after(file);
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.lastModified(), before.lastModified());
        EXPECT_EQ(entries(folder), QStringList{QStringLiteral("Lang.qtb")}) << "nothing is made beside it";
        FreeStartForm();
    }
}

// A folder that is not there was reported as write-protected; a missing file in a folder
// that is there became a new project.
TEST_F(OpenGivenFile, MissingFolderAndMissingFileAreToldAsMissing)
{
    const QString noFolder = projects.path() + QStringLiteral("ingen/Spil.qtb");
    const QString noFile = projects.path() + QStringLiteral("Spil.qtb");
    const struct
    {
        QString file;
        QString told;
    } cases[] = {
        {noFolder, QString::fromUtf8("Mappen findes ikke: ") + projects.path() + QStringLiteral("ingen")},
        {noFile, QString::fromUtf8("Projektfilen findes ikke: ") + noFile},
    };
    for (const auto &c : cases) {
        for (bool commandLine : {false, true}) {
            SCOPED_TRACE(c.file.toStdString() + (commandLine ? " (command line)" : " (open command)"));
            messages.reset();
            modal.shown.clear();
            if (commandLine) {
                ParseCommandLineProject(QStringList{c.file});
                ContinueStartup();
            } else {
                OpenProject(c.file, -1);
            }
            EXPECT_EQ(messages.texts(ScriptedDialogService::Kind::Warning), QStringList{c.told});
            EXPECT_TRUE(entries(projects.path()).isEmpty()) << qPrintable(entries(projects.path()).join(u' '));
            EXPECT_EQ(modal.shown, QStringList{"StartForm"});
        }
    }
}

// A relative path stayed relative in the project folder and in recent.txt, so both named
// another place once the current folder changed.
TEST_F(OpenGivenFile, RelativeCommandLinePathIsMadeAbsoluteFirst)
{
    const QString file = writeProject(projects.path() + QStringLiteral("Mine/"), QStringLiteral("Lille"));
    QDir().mkpath(projects.path() + QStringLiteral("andet/sted"));
    {
        InFolder here(projects.path() + QStringLiteral("andet/sted"));
        ParseCommandLineProject(QStringList{QStringLiteral("../../Mine/Lille.qtb")});
    }
    EXPECT_EQ(main->ProjectFolder(), projects.path() + QStringLiteral("Mine/"));
    ContinueStartup();
    EXPECT_TRUE(messages.texts(ScriptedDialogService::Kind::Warning).isEmpty());
    EXPECT_EQ(main->ProjectName(), QStringLiteral("Lille"));
    EXPECT_EQ(test::pageObjectNames(*main), QStringList{"Q0S1"});
    EXPECT_EQ(LoadRecentList(), QStringList{file});
}

// A link to a project opened the link's name: a data folder was made beside the link and
// the real project's pages were not found.
TEST_F(OpenGivenFile, ProjectGivenAsALinkOpensTheProjectItNames)
{
    const QString file = writeProject(projects.path() + QStringLiteral("Mine/"), QStringLiteral("Lille"));
    const QString links = projects.path() + QStringLiteral("genveje/");
    QDir().mkpath(links);
    const QString link = links + QStringLiteral("Genvej.qtb");
    ASSERT_TRUE(QFile::link(file, link));
    for (bool commandLine : {true, false}) {
        SCOPED_TRACE(commandLine ? "command line" : "open command");
        if (commandLine) {
            ParseCommandLineProject(QStringList{link});
            ContinueStartup();
        } else {
            StartForm()->show();
            OpenProject(link, -1);
        }
        EXPECT_EQ(main->ProjectFolder(), projects.path() + QStringLiteral("Mine/"));
        EXPECT_EQ(main->ProjectName(), QStringLiteral("Lille"));
        EXPECT_EQ(test::pageObjectNames(*main), QStringList{"Q0S1"});
        EXPECT_EQ(entries(links), QStringList{"Genvej.qtb"}) << "nothing is made beside the link";
        EXPECT_EQ(LoadRecentList(), QStringList{file});
        FreeStartForm();
    }
}

// A link to a project file without its data folder was followed: the data folder, its page
// lists and the open-for-editing mark were made beside the file it names, a place the user
// never chose (another program's folder, the home folder). Now it is refused by both names,
// by the command line and the open command, and nothing there or beside the link changes.
TEST_F(OpenGivenFile, ALinkToAFileWithoutItsDataFolderIsRefusedAndNothingIsWrittenBesideIt)
{
    const QString elsewhere = projects.path() + QStringLiteral("andetsted/");
    const QString target = elsewhere + QStringLiteral("Fremmed.qtb");
    const QByteArray bytes = "[Project]\r\nTitel=Fremmed\r\n[Side1]\r\nObjstr=\r\n";
    openGivenFileWriteFile(target, bytes);
    const QString links = projects.path() + QStringLiteral("pakke/");
    QDir().mkpath(links);
    const QString link = links + QStringLiteral("Prove.qtb");
    ASSERT_TRUE(QFile::link(QStringLiteral("../andetsted/Fremmed.qtb"), link));
    for (bool commandLine : {true, false}) {
        SCOPED_TRACE(commandLine ? "command line" : "open command");
        messages.reset();
        modal.shown.clear();
        if (commandLine) {
            FreeStartForm();
            ParseCommandLineProject(QStringList{link});
            ContinueStartup();
            core::ShowQueuedMessages();
        } else {
            StartForm()->show();
            OpenProject(link, -1);
        }
        EXPECT_EQ(messages.texts(ScriptedDialogService::Kind::Warning),
                  QStringList{QString::fromUtf8("Projektfilen er et link til en fil uden sin projektmappe ved siden af, og den "
                                                "åbnes ikke: ")
                              + link + QString::fromUtf8("\n→ ") + target});
        EXPECT_EQ(entries(elsewhere), QStringList{"Fremmed.qtb"}) << "nothing is made beside the file it names";
        EXPECT_EQ(test::fileBytes(target), bytes);
        EXPECT_EQ(entries(links), QStringList{"Prove.qtb"}) << "nothing is made beside the link";
        EXPECT_TRUE(StartFormVisible() || modal.shown.contains(QStringLiteral("StartForm")));
        EXPECT_TRUE(main->ProjectName().isEmpty()) << "nothing names it as the open project";
        FreeStartForm();
    }
    EXPECT_FALSE(QFileInfo::exists(RecentListFile()));
}

// The flag said the page shape held the last project's standard picture.
TEST_F(OpenGivenFile, OpeningForgetsThatTheStandardPictureWasLoaded)
{
    const QString file = writeProject(projects.path(), QStringLiteral("Lille"));
    StandardImageLoaded() = true;
    StartForm()->show();
    OpenProject(file, -1);
    EXPECT_FALSE(StandardImageLoaded());
}

} // namespace

// A project copied from an old stick has its name in Latin-1 bytes, which reach the program
// as U+FFFD: the editor said it did not exist. It says the name cannot be read, shows the
// name as it reads, and makes nothing beside it, from the command line and the open command.
TEST_F(OpenGivenFile, AProjectWhoseNameIsNotUtf8IsToldAsUnreadable)
{
    writeProject(projects.path(), QStringLiteral("Gaarden"));
    const test::RawProjectName latin1(projects.path(), QStringLiteral("Gaarden"), "G\xe5rden");
    ASSERT_TRUE(latin1.ok());
    const QString given = latin1.given();
    const QStringList before = entries(projects.path());
    for (bool commandLine : {false, true}) {
        SCOPED_TRACE(commandLine ? "command line" : "open command");
        messages.reset();
        modal.shown.clear();
        if (commandLine) {
            ParseCommandLineProject(QStringList{given});
            ContinueStartup();
        } else {
            OpenProject(given, -1);
        }
        EXPECT_EQ(messages.texts(ScriptedDialogService::Kind::Warning),
                  QStringList{QString::fromUtf8("Projektets navn kan ikke læses, fordi det er skrevet med et ældre tegnsæt. "
                                                "Omdøb projektfilen og mappen med samme navn, og åbn projektet igen:\n") +
                              projects.path() + QString::fromUtf8("Gården.qtb")});
        EXPECT_EQ(entries(projects.path()), before) << "nothing is made beside it";
        EXPECT_EQ(modal.shown, QStringList{"StartForm"});
    }
}
