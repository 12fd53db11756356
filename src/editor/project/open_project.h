#pragma once

#include <QString>

namespace quorelle::editor {

/// Opens the project file `path` and shows it: the first page of its page list when the
/// start window is showing (a full load), else page `page` (-1 for the first line). A
/// path that is no project file is reported and left untouched, and a
/// project whose folder cannot be written (a CD, a read-only copy) is not opened: the
/// write-protection message shows, then the start window, and nothing of it is written.
void OpenProject(const QString &path, int page);

/// The whole new-project flow of the start window and the tool window's new-project
/// command: the new-project dialog until a usable name and place are given, then the
/// project opened (when it exists and the author wants it) or created.
void StartNewProject();

/// Creates the project `NewProjectName` in the projects folder with its folders, page
/// lists and first keys, asks for its window size and loads it; `title` is the name as
/// typed, kept as the project's title (`Project` `Titel`).
void CreateNewProject(const QString &title);

/// The start-up after the splash: the project named on the command line (already split
/// into the main window's project path) is opened, else the start window is shown.
void ContinueStartup();

/// True when the project file's folder, and its data folder when that exists, can be
/// written; a project that fails is not opened.
bool ProjectFolderWritable(const QString &projectFile);

/// True when `projectFile` reads as a project file. Otherwise the user is told why (its
/// folder or the file is missing, or it is no project file), the start window shows again,
/// and nothing has been written to the file or beside it.
bool ProjectFileUsable(const QString &projectFile);

/// True when the project lies where its file really lies (core::RefuseOrRememberOpenedProject),
/// its place then kept for every later check. Otherwise the user is told why, the start window
/// shows again, and nothing has been made or written in the project or beside it.
bool ProjectLiesWhereItsFileLies(const QString &projectFile);

/// `projectFile` could not be written: says so, with why where the place tells it (a full drive
/// is no CD), and shows the start window.
void ReportWriteProtectedProject(const QString &projectFile);

/// The name of the project being created, after cleaning; kept until the next new project.
QString &NewProjectName();

/// True right after the page design window made the page's design the standard one: the
/// page shape already holds the standard picture, so showing a page need not load it again.
/// Every project open clears it: the shape then holds the last project's picture.
bool &StandardImageLoaded();

/// Set by the tool window's link commands around the page change they start, so that a
/// project they open is shown at a page instead of loaded afresh. While it is set the
/// test mode's object clicks are dropped, so it is only ever held by a
/// `FollowingLinksWhileEditing` for the length of one command.
bool &FollowLinksWhileEditing();

/// Holds `FollowLinksWhileEditing()` set while it lives and gives back what it held on every
/// way out of the command (Ok, Cancel, an early return), since a flag left set makes test
/// mode deaf for the rest of the session.
class FollowingLinksWhileEditing
{
public:
    FollowingLinksWhileEditing() : m_before(FollowLinksWhileEditing()) { FollowLinksWhileEditing() = true; }
    ~FollowingLinksWhileEditing() { FollowLinksWhileEditing() = m_before; }
    FollowingLinksWhileEditing(const FollowingLinksWhileEditing &) = delete;
    FollowingLinksWhileEditing &operator=(const FollowingLinksWhileEditing &) = delete;

private:
    bool m_before;
};

} // namespace quorelle::editor
