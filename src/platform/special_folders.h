#pragma once

#include <QChar>
#include <QString>

namespace quorelle::platform {

/// The Windows special-folder numbers (CSIDL) that projects and settings name, and the
/// Linux folder each stands for here:
///   Desktop, Personal (Documents)  the user's desktop and documents folders
///   AppData, LocalAppData          the generic data location (~/.local/share)
///   CommonPrograms                 the applications folder of .desktop files (~/.local/share/applications)
///   CommonAppData                  /usr/local/share
///   ProgramFiles                   /opt
///   System                         /usr/bin
///   Windows                        none: there is no Windows folder
namespace Csidl {
enum : int {
    Desktop = 0,
    Personal = 5,
    CommonPrograms = 23,
    AppData = 26,
    LocalAppData = 28,
    CommonAppData = 35,
    Windows = 36,
    System = 37,
    ProgramFiles = 38,
};
} // namespace Csidl

/// The folder of a special-folder number, with a trailing "/"; empty for a number that
/// has no folder here (Windows, or any number not listed above) or when the system
/// cannot name it.
QString specialFolderPath(int csidl);

/// Whether the first character of a stored path names a place that can be read now.
/// Linux has no drive letters, so a letter (a path stored on Windows, "C:\...") is never
/// ready and callers fall back to their default folder; "/" (an absolute path here) and
/// "\" (a stored network or root path, which the stored form treats as ready) are ready;
/// anything else is not.
bool isDriveReady(QChar first);

} // namespace quorelle::platform
