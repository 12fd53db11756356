#pragma once

#include <QString>

namespace quorelle::core {

/// Result of an operation that can fail: ok, or a message (shown to the user after
/// translation) with technical details (for the log). The caller decides whether to show it;
/// a write of the user's data goes to ReportWrite (core/files/write_report.h). Never dropped:
/// a write whose failure nobody looks at loses everything the user does after it.
class [[nodiscard]] Status
{
public:
    Status() = default;
    static Status success() { return Status(); }
    static Status failure(const QString &message, const QString &details = QString())
    {
        Status s;
        s.m_ok = false;
        s.m_message = message;
        s.m_details = details;
        return s;
    }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    QString message() const { return m_message; }
    QString details() const { return m_details; }

    /// The file a write was for: set by the atomic write whether it succeeded or not, empty
    /// when nothing was written.
    QString filePath() const { return m_filePath; }
    Status &setFilePath(const QString &filePath)
    {
        m_filePath = filePath;
        return *this;
    }

private:
    bool m_ok = true;
    QString m_message;
    QString m_details;
    QString m_filePath;
};

} // namespace quorelle::core
