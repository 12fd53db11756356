#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace quorelle::core {

/// File facts of a shortcut's target, as far as the target exists.
struct TFindData
{
    QString FileName; // the target's own name, without folder
    qint64 FileSize = 0;
    QDateTime LastWriteTime;
    bool IsDirectory = false;
};

/// What ReadShellLink reads from a shortcut; the caller sets LinkFile.
struct TShellLinkInfo
{
    QString LinkFile;
    QString Path; // the target
    QString Arguments; // as one command-line text; arguments with blanks in double quotes
    QString WorkingDirectory;
    QString Description;
    QString IconLocation;
    int32_t IconIndex = 0;
    uint16_t HotKey = 0;
    int32_t ShowCommand = 1; // shortcuts here always open their program normally
    TFindData FindData;
};

/// The name a shortcut file really has here: shortcuts are freedesktop ".desktop" files, so a
/// name given with the Windows ".lnk" extension gets ".desktop" instead. Other names stay.
QString ShellLinkFileName(const QString &linkFile);

/// Writes a shortcut (a ".desktop" launcher, made executable so desktops trust it) that starts
/// target with the arguments in the working folder, with the icon. A target that is a program
/// is started itself; any other file (a project, a packed project) is opened with the program
/// registered for it. arguments is a command-line text; each argument reaches the program
/// whole. The name desktops show is displayName, or the file's base name when that is empty.
/// Returns the file written, empty on failure (callers may ignore it).
QString CreateShellLink(const QString &target, const QString &arguments, const QString &workingFolder,
                        const QString &linkFile, const QString &iconFile, const QString &displayName = QString());

/// Fills info from the shortcut info.LinkFile; a shortcut that cannot be read leaves the
/// fields empty.
void ReadShellLink(TShellLinkInfo &info);

/// The target of a shortcut, empty when it cannot be read.
QString ResolveShellLink(const QString &linkFile);

} // namespace quorelle::core
