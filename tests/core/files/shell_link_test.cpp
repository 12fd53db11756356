/*
 * Creates desktop shortcuts in temporary folders and reads them back, so that writer and reader
 * are held to the same format. CreateShellLink returns the path it really wrote, or an empty
 * string on failure, and the tests pass that path on to ResolveShellLink, which gives only the
 * target, or to ReadShellLink, which fills a TShellLinkInfo from its LinkFile. One test reads the
 * entry's raw keys through DesktopEntry, and another feeds in hand-written entries. Each test
 * works in its own QTemporaryDir, so none depends on another's files.
 */
#include "core/files/shell_link.h"

#include "platform/desktop_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

// Returns the path it was given, so a caller can create a file and name it in one expression.
// Missing parent folders are made first, because QFile does not create them.
QString shellLinkWriteFile(const QString &path, const QByteArray &content, QFileDevice::Permissions permissions = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    file.close();
    // Permissions come after the content, as a set may lack owner write. An empty set leaves the
    // file with its default mode, which has no execute bit.
    if (permissions)
        QFile::setPermissions(path, permissions);
    return path;
}

} // namespace

// New projects put a desktop shortcut to the project file: the desktop opens it with its program.
TEST(ShellLink, DocumentShortcutIsWrittenAndResolved)
{
    QTemporaryDir dir;
    // Names that a shell or a desktop would split or expand.
    const QString project = shellLinkWriteFile(dir.filePath(QStringLiteral("Projekter/Æbler & \"pærer\" $HOME `id` 100%.qtb")), "[Project]\n");
    // The shortcut's folder must exist beforehand: CreateShellLink returns an empty path when it
    // does not.
    QDir().mkpath(dir.filePath(QStringLiteral("Desktop")));
    const QString requested = dir.filePath(QStringLiteral("Desktop/Æbler.lnk"));

    const QString written = CreateShellLink(project, QString(), QString(), requested, QStringLiteral("/opt/quorelle/Bog.ico"));
    // The ".lnk" ending is replaced by ".desktop", so the returned path, not the requested one,
    // names the file on disk.
    EXPECT_EQ(written, dir.filePath(QStringLiteral("Desktop/Æbler.desktop")));
    EXPECT_FALSE(QFileInfo::exists(requested));
    EXPECT_TRUE(QFileInfo(written).isExecutable());

    quorelle::platform::DesktopEntry entry;
    ASSERT_TRUE(entry.load(written));
    EXPECT_EQ(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    // The name shown comes from the shortcut's file name, not from the longer name of the project.
    EXPECT_EQ(entry.value(QStringLiteral("Name")), QStringLiteral("Æbler"));
    EXPECT_EQ(entry.value(QStringLiteral("Icon")), QStringLiteral("/opt/quorelle/Bog.ico"));
    // Exactly two parts must come out: the spaces, quotes, dollar sign, backticks and percent sign
    // all stay inside one argument. A bare "%" would start a field code in an Exec line.
    EXPECT_EQ(quorelle::platform::DesktopEntry::splitExecLine(entry.value(QStringLiteral("Exec"))),
              (QStringList{QStringLiteral("xdg-open"), project}));

    // Callers name the shortcut as they always did; either name finds it.
    EXPECT_EQ(ResolveShellLink(requested), project);
    EXPECT_EQ(ResolveShellLink(written), project);
}

TEST(ShellLink, ProgramShortcutKeepsArgumentsFolderAndIcon)
{
    QTemporaryDir dir;
    const QString viewer = shellLinkWriteFile(dir.filePath(QStringLiteral("App/viewer")), "#!/bin/sh\n",
                                     QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The quotes belong to the expected value: the arguments come back as the same single string,
    // not split and joined anew.
    const QString arguments = QStringLiteral("\"/home/a b/Mit projekt.qtp\" /#5#");
    const QString link = CreateShellLink(viewer, arguments, dir.filePath(QStringLiteral("App")),
                                         dir.filePath(QStringLiteral("Mit projekt.desktop")), QStringLiteral("bogP.ico"));
    ASSERT_FALSE(link.isEmpty());

    TShellLinkInfo info;
    // LinkFile is the input; ReadShellLink fills the other fields from it.
    info.LinkFile = link;
    ReadShellLink(info);
    EXPECT_EQ(info.LinkFile, link);
    EXPECT_EQ(info.Path, viewer);
    EXPECT_EQ(info.Arguments, arguments);
    EXPECT_TRUE(info.Arguments.endsWith(QStringLiteral("/#5#")));
    EXPECT_EQ(info.WorkingDirectory, dir.filePath(QStringLiteral("App")));
    EXPECT_EQ(info.IconLocation, QStringLiteral("bogP.ico"));
    EXPECT_EQ(info.IconIndex, 0);
    EXPECT_EQ(info.FindData.FileName, QStringLiteral("viewer"));
    // FindData describes the target, not the shortcut: "#!/bin/sh" is 9 bytes and the newline
    // makes 10.
    EXPECT_EQ(info.FindData.FileSize, 10);
    EXPECT_FALSE(info.FindData.IsDirectory);
}

// A packed project started from a shortcut: the link editor takes the ".qtp" argument.
TEST(ShellLink, ArgumentEndingInQtpStaysReadable)
{
    QTemporaryDir dir;
    const QString viewer = shellLinkWriteFile(dir.filePath(QStringLiteral("viewer")), "x",
                                     QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString link = CreateShellLink(viewer, QStringLiteral("/data/pakke.qtp"), QString(),
                                         dir.filePath(QStringLiteral("p.desktop")), QString());
    TShellLinkInfo info;
    info.LinkFile = link;
    ReadShellLink(info);
    EXPECT_TRUE(info.Arguments.endsWith(QStringLiteral(".qtp")));
    EXPECT_EQ(info.Arguments, QStringLiteral("/data/pakke.qtp"));
}

// Shortcuts made by the desktop itself or by other programs.
TEST(ShellLink, ReadsForeignDesktopFiles)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *content;
        QString expectedPath;
    };
    // A file URL is percent-decoded as UTF-8 (%C3%A6 becomes æ), while a web address is returned
    // whole. From Exec only the program is kept, without quotes or field codes such as %F. An
    // entry with no target, or text that is no entry, gives an empty string.
    const Case cases[] = {
        {"[Desktop Entry]\nType=Link\nName=Noter\nURL=file:///home/bruger/Noter%20og%20%C3%A6%C3%B8%C3%A5.txt\n",
         QStringLiteral("/home/bruger/Noter og æøå.txt")},
        {"[Desktop Entry]\nType=Link\nURL=https://example.org/side\n", QStringLiteral("https://example.org/side")},
        {"[Desktop Entry]\nType=Application\nExec=\"/opt/paint shop/paint\" %F\n", QStringLiteral("/opt/paint shop/paint")},
        {"[Desktop Entry]\nType=Application\nExec=sh %f\n", QStringLiteral("/bin/sh")},
        {"[Desktop Entry]\nType=Application\n", QString()},
        {"not a desktop file at all", QString()},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString file = shellLinkWriteFile(dir.filePath(QStringLiteral("l%1.desktop").arg(n++)), c.content);
        const QString resolved = ResolveShellLink(file);
        // A bare "sh" may be found in another folder than /bin, such as /usr/bin, so only the end
        // of the path is compared.
        if (c.expectedPath == QStringLiteral("/bin/sh"))
            EXPECT_TRUE(resolved.endsWith(QStringLiteral("/sh"))) << resolved.toStdString();
        else
            EXPECT_EQ(resolved, c.expectedPath) << c.content;
    }
}

TEST(ShellLink, MissingShortcutGivesEmptyFields)
{
    TShellLinkInfo info;
    info.LinkFile = QStringLiteral("/nonexistent/genvej.lnk");
    // A value left from an earlier read must be cleared when the shortcut is missing, or the
    // caller would take it for the target.
    info.Path = QStringLiteral("stale");
    ReadShellLink(info);
    EXPECT_TRUE(info.Path.isEmpty());
    EXPECT_TRUE(info.Arguments.isEmpty());
    EXPECT_EQ(info.LinkFile, QStringLiteral("/nonexistent/genvej.lnk"));
    EXPECT_TRUE(ResolveShellLink(QString()).isEmpty());
    EXPECT_TRUE(CreateShellLink(QStringLiteral("/bin/true"), QString(), QString(),
                                QStringLiteral("/nonexistent/folder/x.lnk"), QString())
                    .isEmpty());
}
