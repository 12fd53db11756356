#pragma once

#include <sys/syscall.h>
#include <unistd.h>

namespace quorelle::test {

/// Runs the calling thread as the ordinary user "nobody" while the object lives, when the
/// tests run as root (as CI does): the thread's effective user and group are nobody's, so the
/// programs' own question whether the user is an administrator says no, and file permissions
/// apply. The real and saved ids stay root's, which lets the destructor switch back. The
/// system calls are made directly, since the C library's setters change every thread of the
/// process. Run as an ordinary user already, it changes nothing. Folders the code under test
/// reads or writes must be open to everyone.
class OrdinaryUser
{
public:
    OrdinaryUser()
    {
        if (::geteuid() != 0) {
            m_active = true;
            return;
        }
        if (::syscall(SYS_setresgid, -1, NobodyId, -1) != 0)
            return;
        if (::syscall(SYS_setresuid, -1, NobodyId, -1) != 0) {
            (void)::syscall(SYS_setresgid, -1, 0, -1);
            return;
        }
        m_switched = true;
        m_active = ::geteuid() == NobodyId;
    }
    ~OrdinaryUser()
    {
        if (m_switched) {
            (void)::syscall(SYS_setresuid, -1, 0, -1);
            (void)::syscall(SYS_setresgid, -1, 0, -1);
        }
    }
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

    /// False when the switch was refused: the test cannot run the ordinary user's road.
    bool active() const { return m_active; }

private:
    static constexpr long NobodyId = 65534;
    bool m_switched = false;
    bool m_active = false;
};

} // namespace quorelle::test
