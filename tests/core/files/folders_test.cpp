#include "core/files/folders.h"
#include "support/documents_folder.h"
#include "support/program_path.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

using quorelle::test::desktop;
using quorelle::test::documents;
using quorelle::test::WithoutDocuments;

/// Points PATH at the given folders for the lifetime of the object.
using WithPath = quorelle::test::ScopedProgramPath;

// Makes a file that counts as a program when PATH is searched, which takes the executable
// permission and not just the name.
void makeProgram(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

TEST(Folders, PerUserFolders)
{
    const QString perUser = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Tessarin/Quorelle/");
    EXPECT_EQ(GetAppDataFolder(), perUser);

    // A user may delete the folders between two calls: each call makes them again.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(GetUndoFolder(), perUser + QStringLiteral("Undo/"));
        EXPECT_EQ(GetTemplatesFolder(), perUser + QStringLiteral("Templates/"));
        EXPECT_TRUE(QDir(perUser + QStringLiteral("Undo")).exists());
        EXPECT_TRUE(QDir(perUser + QStringLiteral("Templates")).exists());
        // The second round starts without the folders and so shows that they are made by the call,
        // not left from the first.
        QDir(perUser).removeRecursively();
    }
}

// A folder that cannot be made (a file stands in its way) is still given, with a warning:
// the failure is ignored on purpose, not silently.
TEST(Folders, FolderThatCannotBeMadeIsGivenWithAWarning)
{
    // A Qt message handler is a plain function pointer, so the lambda below can capture nothing
    // and needs a static list. It keeps its content between runs, hence the clear.
    static QStringList warnings;
    warnings.clear();
    const QString perUser = GetAppDataFolder();
    ASSERT_TRUE(QDir().mkpath(perUser));
    for (const QString &name : {QStringLiteral("Undo"), QStringLiteral("Templates")}) {
        // Opening for writing creates an empty file under the folder's name, and mkpath cannot
        // make a folder there.
        QFile blocker(perUser + name);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtWarningMsg)
            warnings << text;
    });
    const QString undo = GetUndoFolder();
    const QString templates = GetTemplatesFolder();
    // The old handler returns and the blocking files go before the first check, since a failed
    // ASSERT leaves the test at once.
    qInstallMessageHandler(previous);
    QDir(perUser).removeRecursively();

    EXPECT_EQ(undo, perUser + QStringLiteral("Undo/"));
    EXPECT_EQ(templates, perUser + QStringLiteral("Templates/"));
    // The size is asserted before the list is indexed. The order follows the calls: Undo first,
    // then Templates.
    ASSERT_EQ(warnings.size(), 2) << qPrintable(warnings.join(QLatin1Char('\n')));
    EXPECT_TRUE(warnings[0].contains(undo));
    EXPECT_TRUE(warnings[1].contains(templates));
}

TEST(Folders, DataFolderFallsBackToTheDesktop)
{
    EXPECT_EQ(GetDataFolder(), documents() + QStringLiteral("MQuorelle_Data/"));
    // The documents folder is gone while this object lives, so the same call must now answer with
    // the desktop.
    WithoutDocuments away;
    ASSERT_TRUE(away.ok());
    EXPECT_EQ(GetDataFolder(), desktop() + QStringLiteral("MQuorelle_Data/"));
}

TEST(Folders, SpecialFolderByExactUpperCaseName)
{
    // Each name must give the same folder as its number does. Two empty answers would also agree,
    // so PERSONAL and DESKTOP are held against real folders below.
    const struct {
        const char *name;
        int csidl;
    } known[] = {{"DESKTOP", 0},      {"PERSONAL", 5}, {"COMMON_PROGRAMS", 23},
                 {"APPDATA", 26},     {"LOCALAPPDATA", 28}, {"COMMON_APPDATA", 35},
                 {"WINDOWS", 36},     {"SYSTEM", 37},  {"PROGRAM_FILES", 38}};
    for (const auto &k : known)
        EXPECT_EQ(GetSpecialFolder(QString::fromLatin1(k.name)), GetSpecialFolderPath(k.csidl)) << k.name;
    EXPECT_EQ(GetSpecialFolder(QStringLiteral("PERSONAL")), documents());
    EXPECT_EQ(GetSpecialFolder(QStringLiteral("DESKTOP")), desktop());

    // The match is exact: lower case, mixed case, a space at the end, an empty name and a name not
    // in the list all give an empty path.
    for (const char *unknown : {"appdata", "Personal", "APPDATA ", "", "FONTS"})
        EXPECT_EQ(GetSpecialFolder(QString::fromLatin1(unknown)), QString()) << unknown;
}

TEST(Folders, PictureEditorFromThePath)
{
    QTemporaryDir first;
    QTemporaryDir second;
    {
        // None found is none chosen, not a program that cannot start.
        WithPath path({first.path()});
        EXPECT_EQ(GetPaintFolder(), QString());
        EXPECT_EQ(DefaultPictureEditor(), QString());
        for (const char *stored : {"C:\\WINDOWS\\system32\\MSPaint.exe", "UnknownMSPaint.exe"})
            EXPECT_EQ(PictureEditorFromStored(QString::fromLatin1(stored)), QString()) << stored;
    }

    // gimp lies in the first folder and pinta in the second, yet pinta is chosen. Searching folder
    // by folder would have found gimp.
    makeProgram(first.path() + QStringLiteral("/gimp"));
    makeProgram(second.path() + QStringLiteral("/pinta"));
    WithPath path({first.path(), second.path()});
    // The order of the programs wins over the order of the path.
    EXPECT_EQ(GetPaintFolder(), second.path() + QLatin1Char('/'));
    EXPECT_EQ(DefaultPictureEditor(), second.path() + QStringLiteral("/pinta"));
    // The new program is picked up by the next call with PATH unchanged, so the search is made
    // again and not remembered.
    makeProgram(second.path() + QStringLiteral("/kolourpaint"));
    EXPECT_EQ(DefaultPictureEditor(), second.path() + QStringLiteral("/kolourpaint"));

    // Values stored on Windows that name Paint stand for the default editor here.
    for (const char *stored : {"C:\\WINDOWS\\system32\\MSPaint.exe", "c:\\programmer\\mspaint.EXE",
                               "UnknownMSPaint.exe"})
        EXPECT_EQ(PictureEditorFromStored(QString::fromLatin1(stored)), DefaultPictureEditor()) << stored;
    // A stored editor other than Paint is given back as it stands.
    EXPECT_EQ(PictureEditorFromStored(QStringLiteral("/usr/bin/krita")), QStringLiteral("/usr/bin/krita"));
}

TEST(Folders, TheDesktopsDefaultPictureApplicationComesFirst)
{
    QTemporaryDir bin;
    QTemporaryDir data;
    const QByteArray oldDataDirs = qgetenv("XDG_DATA_DIRS");
    // Desktop launchers are looked up in the applications folder below this one, so the test
    // decides which are installed.
    qputenv("XDG_DATA_DIRS", data.path().toLocal8Bit());
    makeProgram(bin.path() + QStringLiteral("/kolourpaint"));
    makeProgram(bin.path() + QStringLiteral("/shotwell"));
    // The desktop is asked once per program: each answer comes from an `xdg-mime` of its own.
    const auto desktopAnswers = [&](QTemporaryDir &folder, const QByteArray &launcher) {
        QFile query(folder.path() + QStringLiteral("/xdg-mime"));
        ASSERT_TRUE(query.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Answers only when called with exactly these arguments; otherwise the script prints
        // nothing and fails. It uses what the shell has built in, because PATH holds just the
        // test's folders.
        query.write("#!/bin/sh\n[ \"$*\" = \"query default image/png\" ] && echo " + launcher + "\n");
        query.close();
        query.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    ASSERT_TRUE(QDir().mkpath(data.path() + QStringLiteral("/applications")));
    QFile launcher(data.path() + QStringLiteral("/applications/shotwell-viewer.desktop"));
    ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
    // The expected editor is the bare program, so the %U must be cut from the command.
    launcher.write("[Desktop Entry]\nType=Application\nName=Shotwell\nExec=" + bin.path().toLocal8Bit()
                   + "/shotwell %U\n");
    launcher.close();
    // In the last three cases the answer cannot be used and kolourpaint is taken, although
    // shotwell is on the path as well. The last one names a launcher with a step up in its path,
    // which is not followed.
    const struct
    {
        QByteArray answer;
        QString expected;
    } cases[] = {
        {"shotwell-viewer.desktop", bin.path() + QStringLiteral("/shotwell")},
        {"", bin.path() + QStringLiteral("/kolourpaint")},            // no default
        {"missing.desktop", bin.path() + QStringLiteral("/kolourpaint")}, // a launcher not installed
        {"../shotwell-viewer.desktop", bin.path() + QStringLiteral("/kolourpaint")},
    };
    for (const auto &c : cases) {
        QTemporaryDir desktop;
        desktopAnswers(desktop, c.answer);
        WithPath path({desktop.path(), bin.path()});
        EXPECT_EQ(DefaultPictureEditor(), c.expected) << c.answer.constData();
    }

    // Asked once: a desktop that answers otherwise later (or not at all, on a loaded machine)
    // changes nothing.
    QTemporaryDir desktop;
    desktopAnswers(desktop, "shotwell-viewer.desktop");
    WithPath path({desktop.path(), bin.path()});
    EXPECT_EQ(DefaultPictureEditor(), bin.path() + QStringLiteral("/shotwell"));
    // The script is rewritten in the same place with an empty answer. Asking it again would lead
    // to kolourpaint.
    desktopAnswers(desktop, "");
    EXPECT_EQ(DefaultPictureEditor(), bin.path() + QStringLiteral("/shotwell"));
    EXPECT_EQ(GetPaintFolder(), bin.path() + QLatin1Char('/'));
    qputenv("XDG_DATA_DIRS", oldDataDirs);
}
