#pragma once

#include <QByteArray>
#include <QStringList>

namespace quorelle::test {

/// The program path holds only `folders` while the object lives: which outside programs a
/// test meets does not depend on what the machine has installed.
class ScopedProgramPath
{
public:
    explicit ScopedProgramPath(const QStringList &folders) : m_old(qgetenv("PATH"))
    {
        qputenv("PATH", folders.join(QLatin1Char(':')).toLocal8Bit());
    }
    ~ScopedProgramPath() { qputenv("PATH", m_old); }
    ScopedProgramPath(const ScopedProgramPath &) = delete;
    ScopedProgramPath &operator=(const ScopedProgramPath &) = delete;

private:
    QByteArray m_old;
};

} // namespace quorelle::test
