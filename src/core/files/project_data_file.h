#pragma once

#include "core/base/status.h"

#include <QString>

namespace quorelle::core {

/// A file of the project's data folder, such as an object's "billeder/NAME.gif", found
/// whatever its letter case, as the system the projects were made on finds it. Empty when
/// the file name is not one path component, the file is no regular file or it lies outside
/// the data folder (through a link).
QString FindProjectDataFile(const QString &dataFolder, const QString &subFolder, const QString &fileName);

/// Whether `path` may be read as a file of the project whose data folder is `dataFolder`:
/// a regular file that lies inside that folder once every link is followed. A link may
/// point elsewhere in the project, never out of it: a project from a stranger must not show
/// the learner a file of the machine. A link leading out is logged.
bool IsProjectDataFile(const QString &dataFolder, const QString &path);

/// Whether `path` may be written as a file of the project whose data folder is `dataFolder`:
/// it lies inside that folder once every link is followed, also a link whose target does not
/// exist yet (the write would make that target). A name from a stranger's project must never
/// write through a link onto a file of the user's. A path leading out is logged.
bool IsProjectDataTarget(const QString &dataFolder, const QString &path);

/// What a writer that returns its result gives for a path IsProjectDataTarget() refused:
/// nothing was tried, so ReportWrite() tells it once as it stands and keeps nothing pending.
Status ProjectDataWriteRefused(const QString &path);

/// The folder that every file of a folder a project names must lie in once each link is
/// followed: the project's data folder for a folder inside it, the folder itself for one
/// of the machine that the user agreed to open. The files of such a folder (the pictures
/// and videos of the folder viewer, the jukebox's sounds, their captions, recordings and
/// cover) are read with IsProjectDataFile() and written with IsProjectDataTarget() against
/// it: an item that is a link leading out of it is outside, shown by no window and written
/// by none.
QString ShownFolderScope(const QString &folder, const QString &dataFolder);

/// What a writer into a folder that a project names gives for a path leading out of the
/// folder's ShownFolderScope(): nothing was tried.
Status ShownFolderWriteRefused(const QString &path);

/// IsProjectDataTarget() for a write the user asked for: a path leading out is also told
/// through ReportWrite().
bool MayWriteProjectDataFile(const QString &dataFolder, const QString &path);

} // namespace quorelle::core
