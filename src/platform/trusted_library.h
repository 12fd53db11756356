#pragma once

#include <QString>

namespace quorelle::platform {

/// Why a shared library at `path` may not be loaded; empty when it may. A library is loaded
/// only by an absolute path, only when it is a regular file owned by the user or by root, not
/// writable by group or others, in a folder that others cannot write to: a bare name would
/// be looked up on a search path, and a file or folder others can change would let them
/// plant their own code in the program.
QString UntrustedLibraryReason(const QString &path);

/// A shared library loaded from a trusted path (see UntrustedLibraryReason), unloaded when
/// the object goes.
class TrustedLibrary
{
public:
    TrustedLibrary() = default;
    ~TrustedLibrary() { unload(); }
    TrustedLibrary(const TrustedLibrary &) = delete;
    TrustedLibrary &operator=(const TrustedLibrary &) = delete;

    /// Loads the library; false with the reason in errorString() when it is refused or
    /// cannot be loaded (no file, an empty file, not a shared library).
    bool load(const QString &path);
    void unload();
    bool isLoaded() const { return m_handle != nullptr; }
    /// The address of an exported function, nullptr when the library has none of that name.
    void *resolve(const char *name) const;
    QString errorString() const { return m_error; }

private:
    void *m_handle = nullptr;
    QString m_error;
};

} // namespace quorelle::platform
