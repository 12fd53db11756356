/*
 * Loads a shared library once its path has passed a chain of checks on the file and its folder.
 * The first check that fails supplies the reason, and an empty reason lets load() go on. load()
 * keeps that reason, or the loader's message, as the error text. An object holds at most one
 * library at a time.
 */
#include "platform/trusted_library.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorelle::platform {

QString UntrustedLibraryReason(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || !path.startsWith(QLatin1Char('/')))
        return QStringLiteral("not an absolute path: ") + path;
    // The file actually loaded, with every link followed, is the one judged.
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return QStringLiteral("no such file: ") + path;
    struct stat fileStat{};
    if (::stat(QFile::encodeName(file).constData(), &fileStat) != 0 || !S_ISREG(fileStat.st_mode))
        return QStringLiteral("not a regular file: ") + path;
    if (fileStat.st_uid != ::geteuid() && fileStat.st_uid != 0)
        return QStringLiteral("owned by another user: ") + path;
    if (fileStat.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("writable by others: ") + path;
    const QString folder = QFileInfo(file).absolutePath();
    struct stat folderStat{};
    if (::stat(QFile::encodeName(folder).constData(), &folderStat) != 0)
        return QStringLiteral("no folder: ") + folder;
    if (folderStat.st_mode & S_IWOTH)
        return QStringLiteral("in a folder writable by others: ") + path;
    return QString();
}

bool TrustedLibrary::load(const QString &path)
{
    // The library held so far goes even when the new path is then refused, so addresses resolved
    // from it must no longer be used.
    unload();
    m_error = UntrustedLibraryReason(path);
    if (!m_error.isEmpty())
        return false;
    const QByteArray file = QFile::encodeName(QFileInfo(path).canonicalFilePath());
    // RTLD_NOW makes an undefined function fail here and not at its first call; RTLD_LOCAL keeps
    // the library's symbols from serving libraries loaded later.
    m_handle = ::dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char *why = ::dlerror();
        m_error = why ? QString::fromLocal8Bit(why) : QStringLiteral("cannot load ") + path;
        return false;
    }
    return true;
}

void TrustedLibrary::unload()
{
    if (m_handle)
        ::dlclose(m_handle);
    m_handle = nullptr;
}

void *TrustedLibrary::resolve(const char *name) const
{
    return m_handle ? ::dlsym(m_handle, name) : nullptr;
}

} // namespace quorelle::platform
