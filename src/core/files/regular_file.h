#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;
struct stat;

namespace quorelle::core {

// Every reader of a project's files asks here first. A project comes from anyone: a FIFO in
// place of a page list would keep an open() waiting for a writer for ever (a signal cannot
// end that wait), a link to a device never reaches its end, and a folder reads as nothing.
// Whatever is there and is no regular file is read as missing, with a line in the log.

/// Whether `path` names a regular file, links followed, judged without opening it. With
/// `info` the file's status is handed back as well.
bool isRegularFile(const QString &path, struct stat *info = nullptr);

/// Opens `path` for reading when it is a regular file, links followed. The open itself
/// cannot wait: a FIFO is opened without waiting for a writer, found to be none and closed.
/// The file is opened by its handle, so `file` has no name afterwards: callers name `path`.
bool openRegularFile(QFile &file, const QString &path);

/// The whole of a regular file of at most `maxBytes`, read at once. A larger file is not
/// read at all: a project may hold a sparse file of any size, and a reader that takes it in
/// whole would keep the program busy for minutes and fill the memory. A line in the log names
/// it as too large, `tooLarge` is set, and nothing is returned, as for a file that cannot be
/// read.
std::optional<QByteArray> readRegularFileUpTo(const QString &path, qint64 maxBytes, bool *tooLarge = nullptr);

/// readRegularFileUpTo() for a file already opened (by ProjectFiles, held inside its project).
std::optional<QByteArray> readOpenFileUpTo(QFile &file, const QString &path, qint64 maxBytes, bool *tooLarge = nullptr);

/// The log line of a reader that met no regular file at `path` (a FIFO, a device, a folder).
void logNoRegularFile(const QString &path, unsigned mode);

/// Whether a file of the project that cannot be read is one the project never had, and so
/// stands for an empty text, list or log: nothing at all is at `path` (not even a dangling
/// link), and the folder it would lie in can be listed, or, when that folder is not there
/// either, the nearest folder above it that is, no higher than `root` (the project's data
/// folder, say; empty: the file's own folder). Anything else is unread, never empty: the file
/// is there and cannot be read or is no regular file, or its folder or the drive it was on is
/// gone (a pulled stick) or may not be listed; what it holds is unknown and must not be
/// replaced by what an empty reading would write back.
bool IsNeverHadFile(const QString &path, const QString &root = QString());

} // namespace quorelle::core
