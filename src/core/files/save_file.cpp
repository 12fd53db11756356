#include "core/files/save_file.h"

#include "core/files/write_report.h"

#include <QDir>

#include <cerrno>

namespace quorelle::core {

SaveFile::SaveFile(const QString &filePath)
    : m_file(filePath)
{
    // Writing in place would give up atomicity; a folder we may not create files in is a
    // failure instead.
    m_file.setDirectWriteFallback(false);
    m_door = ProjectFilesOf(filePath);
}

SaveFile::~SaveFile()
{
    if (m_file.isOpen())
        m_file.cancelWriting();
}

QString SaveFile::filePath() const
{
    return m_file.fileName();
}

const Status &SaveFile::fail(const QString &details)
{
    // A failed write of the buffered bytes reaches us as "Unknown error"; the system's own
    // code still says why.
    const QString systemError = errno != 0 ? qt_error_string(errno) : details;
    if (m_status.ok()) {
        const QString said = systemError == details ? details : details + QStringLiteral(" (") + systemError + QLatin1Char(')');
        m_status = Status::failure(WriteFailureReason(m_file.fileName(), said, m_size),
                                   QDir::toNativeSeparators(m_file.fileName()) + QStringLiteral(": ") + said);
        m_status.setFilePath(m_file.fileName());
    }
    return m_status;
}

Status SaveFile::open()
{
    if (m_file.isOpen() || !m_status.ok())
        return m_status;
    if (m_committed)
        return fail(QStringLiteral("already committed"));
    if (m_file.fileName().isEmpty())
        return fail(QStringLiteral("no file name"));
    // The door writes the whole at once, at commit.
    if (m_door)
        return m_status;
    if (!m_file.open(QIODevice::WriteOnly))
        return fail(m_file.errorString());
    return m_status;
}

void SaveFile::write(const QByteArray &bytes)
{
    m_size += bytes.size();
    if (!open().ok())
        return;
    if (m_door) {
        m_held.append(bytes);
        return;
    }
    if (m_file.write(bytes) != bytes.size()) {
        fail(m_file.errorString());
        m_file.cancelWriting();
    }
}

Status SaveFile::commit()
{
    if (!open().ok())
        return m_status;
    m_committed = true;
    if (m_door) {
        m_status = m_door->writeNow(m_file.fileName(), m_held);
        m_held.clear();
        return m_status;
    }
    // QSaveFile (Qt 6.4) keeps the last bytes in a buffer and, when writing them out at
    // commit fails (a full disk), still puts the cut-off file in place of the whole one.
    // Writing the buffer out first catches that and keeps the previous file.
    if (!m_file.flush()) {
        fail(m_file.errorString());
        m_file.cancelWriting();
        return m_status;
    }
    if (!m_file.commit())
        return fail(m_file.errorString());
    return m_status.setFilePath(m_file.fileName());
}

void SaveFile::cancel()
{
    m_held.clear();
    if (m_file.isOpen())
        m_file.cancelWriting();
}

Status SaveFile::writeFile(const QString &filePath, const QByteArray &bytes)
{
    SaveFile file(filePath);
    file.write(bytes);
    const Status written = file.commit();
    // Kept for the write road: a failed write stays pending with what it was to write. A
    // write refused as leading out tried nothing and keeps nothing.
    if (written.ok() || !written.filePath().isEmpty())
        KeepFailedWrite(filePath, written.ok() ? std::nullopt : std::optional<QByteArray>(bytes));
    return written;
}

} // namespace quorelle::core
