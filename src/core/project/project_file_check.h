#pragma once

#include "core/project/readable_file.h"

#include <QString>

namespace quorelle::core {

/// What a file given to the editor as a project turned out to be, judged before anything
/// of it or beside it is written.
enum class ProjectFileKind {
    /// A regular file that reads as a project file.
    Project,
    /// The folder named by the path does not exist.
    FolderMissing,
    /// The folder exists, the file does not (or it is a folder).
    FileMissing,
    /// Empty, binary, text without any of the sections every project file has, or no
    /// regular file of at most kMaxIniFileBytes (a FIFO, a device, a huge file).
    NotAProject,
};

/// Judges `projectFile` only by reading it: a project file is INI text (no NUL character
/// once decoded) with at least one of the sections `Project`, `Projekt`, `Siden`,
/// `StandardSiden`, `ScreenRes` or `Side` + a page number.
/// Nothing but a regular file of a sane size is opened, and the text test reads only the head.
ProjectFileKind CheckProjectFile(const QString &projectFile);

/// True when a project file of either program cannot be played or edited before any of it is
/// parsed: not IsReadableIniFile(), or its head blank or binary (a NUL once decoded).
bool ProjectFileHeadUnusable(const QString &projectFile);

} // namespace quorelle::core
