#pragma once

#include <csignal>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

namespace quorelle::test {

/// Makes every write of this process beyond `bytes` fail as on a full disk, for as long as
/// the object lives. The kernel reports EFBIG instead of stopping the program.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_active = false;
};

/// Makes file permissions apply to this thread even when the tests run as root (as CI
/// does), by checking file access as the user "nobody" while the object lives. Folders the
/// test writes to must then be open to everyone. Run as an ordinary user, the files are the
/// user's own and the owner's bits count: a mode that is to refuse must refuse the owner too.
class FilePermissionsApply
{
public:
    FilePermissionsApply()
    {
        if (geteuid() != 0) {
            m_active = true;
            return;
        }
        setfsgid(NobodyId);
        setfsuid(NobodyId);
        // setfsuid answers with the previous id; asking again tells whether it took.
        m_switched = setfsuid(NobodyId) == int(NobodyId);
        m_active = m_switched;
    }
    ~FilePermissionsApply()
    {
        if (m_switched) {
            setfsuid(0);
            setfsgid(0);
        }
    }
    FilePermissionsApply(const FilePermissionsApply &) = delete;
    FilePermissionsApply &operator=(const FilePermissionsApply &) = delete;
    bool active() const { return m_active; }

private:
    static constexpr uid_t NobodyId = 65534;
    bool m_switched = false;
    bool m_active = false;
};

} // namespace quorelle::test
