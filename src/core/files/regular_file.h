#pragma once

#include <QString>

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

} // namespace quorelle::core
