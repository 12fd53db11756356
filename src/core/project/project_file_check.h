#pragma once

#include "core/project/readable_file.h"

#include <QString>

#include <optional>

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

class IniDocument;

/// The message telling that the project file is there yet cannot be read (no read access, a
/// drive that fails), with the reason; nothing when it reads or is no file of a sane size.
/// Such a file is no "non-project": it is the user's project, which must not be touched.
std::optional<QString> ProjectFileReadFailure(const QString &projectFile);

/// Whether a project file that is not there reads as a new, empty project.
enum class MissingProjectFile { Refused, Empty };

/// Reads the project file into `ini`. A file that cannot be read (or is gone, unless
/// `missing` says it is new) leaves `ini` as it was and queues the message with the reason
/// (shown once the event being handled has returned): a document read as empty would be
/// written over the real file by the next change, or once a pulled drive is back.
bool ReadProjectDocument(IniDocument &ini, const QString &projectFile,
                         MissingProjectFile missing = MissingProjectFile::Refused);

/// True when a project file of either program cannot be played or edited before any of it is
/// parsed: not IsReadableIniFile(), or its head blank or binary (a NUL once decoded).
bool ProjectFileHeadUnusable(const QString &projectFile);

} // namespace quorelle::core
