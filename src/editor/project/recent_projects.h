#pragma once

#include <QString>
#include <QStringList>

namespace quorelle::editor {

// The list of recently edited projects, `recent.txt` in the per-user folder: one full
// project-file path per line, newest first, at most 10 lines, CR LF, Windows-1252 without a
// mark (UTF-8 with a mark when a path needs it).

/// The most lines the list keeps.
constexpr int MaxRecentProjects = 10;

/// GetAppDataFolder() + "recent.txt".
QString RecentListFile();
/// The lines of recent.txt; a missing or unreadable file gives an empty list.
QStringList LoadRecentList();
/// The list with `path` first, every later line equal to it (exactly, case and all)
/// removed, cut to MaxRecentProjects lines.
QStringList WithRecentProject(const QStringList &list, const QString &path);
/// Saves the list atomically; a failure is only logged.
void SaveRecentList(const QStringList &list);

/// Whether a line gets a menu item when the start window is made: not empty, its first
/// character names a ready place and its file exists.
bool OfferedAtStart(const QString &line);
/// Whether a line gets a menu item when the menu is built again after a load: its file
/// exists and does not lie on a removable or optical medium.
bool OfferedAfterLoad(const QString &line);

/// The folders below which the desktop mounts removable media ("/media/" and
/// "/run/media/"). Tests name a folder of their own, so that the rule meets a file that
/// exists.
QStringList &RemovableMediaFolders();

} // namespace quorelle::editor
