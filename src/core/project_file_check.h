#pragma once

#include <QString>

namespace quorelle::core {

/// What a file given to the editor as a project turned out to be, judged before anything
/// of it or beside it is written.
enum class ProjectFileKind {
    /// A regular file that reads as a project file.
    Project,
    /// The folder named by the path does not exist.
    FolderMissing,
    /// The folder exists, the file does not (or it is no regular file).
    FileMissing,
    /// Empty, binary, or text without any of the sections every project file has.
    NotAProject,
};

/// Judges `projectFile` only by reading it: a project file is INI text (no NUL character
/// once decoded) with at least one of the sections `Project`, `Projekt`, `Siden`,
/// `StandardSiden`, `ScreenRes` or `Side` + a page number.
ProjectFileKind CheckProjectFile(const QString &projectFile);

} // namespace quorelle::core
