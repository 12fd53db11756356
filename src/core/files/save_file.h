#pragma once

#include "core/base/status.h"
#include "core/files/project_place.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace quorelle::core {

/// The one way documents are written: the bytes go to a temporary file beside the target,
/// which replaces the target only when everything was written. A crash, a full disk or a
/// failed write leaves the previous file whole. Creates nothing but the file: a missing
/// folder is a failure. A file of a project (or of a folder a tool writes in) is written
/// through its door (ProjectFilesOf()): held inside it, replacing a name that has become a
/// link, never writing through it.
class SaveFile
{
public:
    explicit SaveFile(const QString &filePath);
    /// Discards what was written unless commit() succeeded.
    ~SaveFile();
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    QString filePath() const;

    /// Opens the temporary file; called by write() when needed.
    Status open();
    /// Appends bytes; a failure is remembered and reported by commit().
    void write(const QByteArray &bytes);
    /// Replaces the target with what was written, or reports why it was not (the reason in
    /// the message, for the user, the system's error in the details). Once only.
    Status commit();
    /// Drops what was written; the target stays as it was.
    void cancel();

    /// Writes bytes as the whole content of filePath.
    static Status writeFile(const QString &filePath, const QByteArray &bytes);

private:
    const Status &fail(const QString &details);

    QSaveFile m_file;
    std::optional<ProjectFiles> m_door;
    QByteArray m_held;
    Status m_status;
    qint64 m_size = 0;
    bool m_committed = false;
};

} // namespace quorelle::core
