#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <dlfcn.h>

namespace quorelle::test {

// The fake libraries built into the build's tests/ folder (tests/CMakeLists.txt).
inline QString fakeMpaciLibrary() { return QStringLiteral(QUORELLE_BINARY_DIR "/tests/fake_mpaci.so"); }
inline QString fakeMpaciLibraryWithoutTerminate() { return QStringLiteral(QUORELLE_BINARY_DIR "/tests/fake_mpaci_incomplete.so"); }
inline QString fakeGazeDriver() { return QStringLiteral(QUORELLE_BINARY_DIR "/tests/fake_gaze_driver.so"); }
inline QString fakeGazeDriverVersion2() { return QStringLiteral(QUORELLE_BINARY_DIR "/tests/fake_gaze_driver_v2.so"); }

/// A copy of `library` as `name` in `folder` with exactly `permissions`, so a test decides
/// who may write it whatever the build's own folder allows.
inline QString copyLibrary(const QString &library, const QString &folder, const QString &name,
                           QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                               | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther)
{
    const QString path = QDir(folder).filePath(name);
    QFile::remove(path);
    if (!QFile::copy(library, path))
        return QString();
    QFile::setPermissions(path, permissions);
    return QFileInfo(path).canonicalFilePath();
}

/// A function the test reaches in a library the program has loaded; the test's own
/// reference is dropped at once, so the program's unloading still unloads it.
template <typename Function>
bool callInLoadedLibrary(const QString &path, const char *name, Function call)
{
    void *handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    void *symbol = ::dlsym(handle, name);
    if (symbol)
        call(symbol);
    ::dlclose(handle);
    return symbol != nullptr;
}

/// Whether the program holds the library loaded.
inline bool libraryLoaded(const QString &path)
{
    void *handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle != nullptr;
}

} // namespace quorelle::test
