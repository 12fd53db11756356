#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

namespace quorelle::test {

/// Sets the umask a desktop session starts programs with for the scope's life, so a test of
/// file modes does not depend on the shell it was started from.
class DefaultUmaskScope
{
public:
    DefaultUmaskScope()
        : m_old(::umask(022))
    {
    }
    ~DefaultUmaskScope() { ::umask(m_old); }
    DefaultUmaskScope(const DefaultUmaskScope &) = delete;
    DefaultUmaskScope &operator=(const DefaultUmaskScope &) = delete;

private:
    mode_t m_old;
};

/// Files below `folder` that other accounts may not read or the owner may not write (below
/// 0644), each as "relative/path 600".
inline QStringList filesBelowMode0644(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info;
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            continue;
        const unsigned mode = info.st_mode & 0777;
        if ((mode & 0644) != 0644)
            found << QDir(folder).relativeFilePath(path) + QLatin1Char(' ') + QString::number(mode, 8);
    }
    found.sort();
    return found;
}

} // namespace quorelle::test
