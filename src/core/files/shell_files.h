#pragma once

#include <QString>

#include <optional>

namespace quorelle::core {

/// Result codes of ShellCopyFiles (the numbers the Windows shell used for the same cases).
namespace ShellResult {
constexpr int Ok = 0;
constexpr int SourceMissing = 2;
constexpr int AccessDenied = 5; // a file could not be written, or the target is refused
constexpr int SameFile = 0x71;
constexpr int TargetInsideSource = 0x76;
constexpr int Cancelled = 1223;
} // namespace ShellResult

/// Where and why a copy stopped: the file it could not read or write, and why, as the user
/// can act on it (Danish, translated when shown: ReadFailureReason() or WriteFailureReason()).
struct ShellFailure
{
    QString path;
    QString reason;
    /// True when the source could not be read, false when the copy could not be written.
    bool reading = false;
};

/// Copies a file, a folder with everything in it, or every entry matching a pattern in the
/// last part of source ("data/billeder/*.*", where "*.*" means every name and names match
/// without regard to case). A pattern or a folder given an existing destination folder is
/// copied into it under its own name; a single file or folder given a new name is copied
/// to that name. Missing destination folders are made; files of the same name are replaced
/// without a question and keep their modification time. Pending events are processed
/// first; unless silent, a progress window (see ShellProgress) shows and events keep being
/// processed between files. Nothing is written into the program's own folder.
/// A folder that cannot be read is a failure, never copied as an empty one.
/// Returns ShellResult::Ok or the code of the first failure, which `failure` then tells.
int ShellCopyFiles(const QString &source, const QString &destination, bool silent, ShellFailure *failure = nullptr);

/// Moves a file, folder or pattern source as ShellCopyFiles copies it: into an existing
/// destination folder under its own name, merging with a folder of the same name there and
/// replacing files of the same name. Missing destination folders are made without a question.
/// True when everything moved.
bool ShellMoveFiles(const QString &source, const QString &destination);

/// Deletes a file, a folder with everything in it, or every entry matching a pattern in the
/// last part of path, at once and for good (no question, no wastebasket). path must lie
/// inside allowedFolder (the data folder, the undo folder, the per-user folder, ...); an empty
/// path, a root, the home folder, the program's own folder, or a path or pattern outside
/// allowedFolder is refused and nothing is deleted. Links are removed, never followed.
/// True when everything named was deleted.
bool ShellDeleteFiles(const QString &path, const QString &allowedFolder);

/// Makes an existing file writable (the read-only mark cleared); a missing file is left alone.
void MakeFileWritable(const QString &file);

/// True when a new file can be made in folder: a probe "chk.tmp" is created only when no
/// file of that name exists, and removed at once. False on any failure, including an
/// existing "chk.tmp".
bool CanWriteFolder(const QString &folder);

/// True when the entries of `folder` can be listed (it is there and may be read): one that
/// cannot would look empty.
bool CanListFolder(const QString &folder);

/// Size of a file in bytes; nullopt when the file cannot be opened.
std::optional<qint64> GetFileLength(const QString &file);

/// The file's last-write date (local time) as the short date number yymmdd (5 March 2008
/// gives 80305); 0 for a missing file. No global date format is changed.
int GetFileDateNumber(const QString &file);

/// True when a's date number is greater than b's; a missing file counts as 0, so files of
/// the same day are not newer.
bool IsFileNewer(const QString &a, const QString &b);

/// The full file-system form of an existing path (absolute, with "." and ".." parts and
/// doubled separators removed); empty when the path names nothing.
QString NormalizePathThroughShell(const QString &path);

} // namespace quorelle::core
