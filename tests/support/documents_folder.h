#pragma once

#include <QDir>
#include <QStandardPaths>
#include <QString>

namespace quorelle::test {

/// The user's Documents folder as the per-user folder routines give it, with a trailing "/".
inline QString documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/');
}

inline QString desktop()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + QLatin1Char('/');
}

/// Moves the Documents folder away for the lifetime of the object.
class WithoutDocuments
{
public:
    WithoutDocuments()
    {
        const QString docs = QDir::cleanPath(documents());
        m_moved = QDir().rename(docs, docs + QStringLiteral(".away"));
    }
    ~WithoutDocuments()
    {
        const QString docs = QDir::cleanPath(documents());
        if (m_moved)
            QDir().rename(docs + QStringLiteral(".away"), docs);
    }
    bool ok() const { return m_moved; }

private:
    bool m_moved = false;
};

} // namespace quorelle::test
