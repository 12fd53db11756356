#include "test_environment.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorelle::test {

namespace {
std::unique_ptr<QTemporaryDir> &homeDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

// ---- A mount namespace of the program's own ----

QString &mountRefusal()
{
    static QString why;
    return why;
}

/// Writes `text` into a file of /proc/self; false when it is refused.
bool writeOwnProcessFile(const char *name, const std::string &text)
{
    const int file = ::open((std::string("/proc/self/") + name).c_str(), O_WRONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool written = ::write(file, text.data(), text.size()) == ssize_t(text.size());
    ::close(file);
    return written;
}

/// Only root may mount, and the full-drive tests need a small drive of their own. Run as an
/// ordinary user, the program enters a user namespace with a mount namespace of its own, where
/// the machine allows one: inside, the user and the group are the same (the files keep their
/// owner, and the owner's modes apply), and of the namespace's rights the program keeps only
/// the right to mount, so that a mode refuses it as it refuses the user outside. What it mounts
/// is seen by this program and the programs it starts alone, and goes when it ends. The
/// kernel gives a namespace to a process of one thread only: this runs before any thread.
void enterOwnMountNamespace()
{
    if (::geteuid() == 0)
        return;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        mountRefusal() = QStringLiteral("an ordinary user may not mount, and this machine gives it no user namespace "
                                        "to mount in (") + QString::fromLocal8Bit(std::strerror(errno)) + QLatin1Char(')');
        return;
    }
    // Past this point the program is in the namespace: a half-made one would make every file
    // it creates fail, so it stops rather than run the tests there.
    const auto fail = [](const char *what) {
        std::fprintf(stderr, "The test program's own user namespace: %s failed (%s)\n", what, std::strerror(errno));
        std::_Exit(2);
    };
    if (!writeOwnProcessFile("setgroups", "deny"))
        fail("refusing group changes");
    if (!writeOwnProcessFile("uid_map", std::to_string(uid) + ' ' + std::to_string(uid) + " 1"))
        fail("mapping the user");
    if (!writeOwnProcessFile("gid_map", std::to_string(gid) + ' ' + std::to_string(gid) + " 1"))
        fail("mapping the group");
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct rights[_LINUX_CAPABILITY_U32S_3] = {};
    rights[CAP_TO_INDEX(CAP_SYS_ADMIN)].effective = CAP_TO_MASK(CAP_SYS_ADMIN);
    rights[CAP_TO_INDEX(CAP_SYS_ADMIN)].permitted = CAP_TO_MASK(CAP_SYS_ADMIN);
    if (::syscall(SYS_capset, &header, rights) != 0)
        fail("giving up every right but mounting");
}
// ---- The hang watch ----

std::mutex startedLock;
std::string lastStarted; // the last test that started, "Suite.Name"

class StartedTests : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &info) override
    {
        const std::lock_guard<std::mutex> hold(startedLock);
        lastStarted = std::string(info.test_suite_name()) + '.' + info.name();
    }
};

/// When the hang watch ends the program; unset without a watch.
std::atomic<bool> hangWatched{false};
std::chrono::steady_clock::time_point hangAt;

std::array<void (*)(), 8> hangCleanups{};
std::atomic<int> hangCleanupCount{0};

/// The stacks of every thread of this program, by gdb (when installed), onto standard error.
void printStacks(const std::string &gdb)
{
    if (gdb.empty()) {
        std::fputs("(gdb is not installed: no stacks)\n", stderr);
        return;
    }
    // Where only ancestors may attach, this program lets its own debugger in.
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const std::string pid = std::to_string(::getpid());
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        ::execl(gdb.c_str(), "gdb", "-nx", "-batch", "-p", pid.c_str(), "-ex", "thread apply all bt", nullptr);
        ::_exit(127);
    }
    if (child > 0) {
        // gdb may hang on a process in a bad state; it gets half a minute.
        for (int waited = 0; waited < 300; ++waited) {
            if (::waitpid(child, nullptr, WNOHANG) == child)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
}

[[noreturn]] void endHungProgram(int seconds, const std::string &gdb)
{
    std::string test;
    {
        const std::lock_guard<std::mutex> hold(startedLock);
        test = lastStarted.empty() ? std::string("(none started)") : lastStarted;
    }
    std::fprintf(stderr, "\n== HANG: still running after %d s; the last test started: %s ==\n", seconds, test.c_str());
    printStacks(gdb);
    std::fprintf(stderr, "== HANG: %s ended for hanging in %s ==\n", program_invocation_short_name, test.c_str());
    std::fflush(stderr);
    for (int i = 0; i < hangCleanupCount.load(); ++i)
        hangCleanups[size_t(i)]();
    ::_exit(124);
}

/// Ends the program a little before the test entry's own limit, which would kill it without
/// a word.
void startHangWatch()
{
    const int limit = qEnvironmentVariableIntValue("QUORELLE_TEST_TIMEOUT");
    if (limit <= 0)
        return;
    ::testing::UnitTest::GetInstance()->listeners().Append(new StartedTests);
    // The stacks and the cleanup need some seconds of the limit.
    const int at = std::max(1, limit - std::min(40, limit / 4));
    const std::string gdb = QStandardPaths::findExecutable(QStringLiteral("gdb")).toStdString();
    hangAt = std::chrono::steady_clock::now() + std::chrono::seconds(at);
    hangWatched = true;
    std::thread([at, gdb] {
        std::this_thread::sleep_for(std::chrono::seconds(at));
        endHungProgram(at, gdb);
    }).detach();
}

} // namespace

void atHangEnd(void (*cleanup)())
{
    const int i = hangCleanupCount.load();
    if (i < int(hangCleanups.size())) {
        hangCleanups[size_t(i)] = cleanup;
        hangCleanupCount.store(i + 1);
    }
}

int untilHangMs()
{
    if (!hangWatched)
        return 10 * 60 * 1000;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(hangAt - std::chrono::steady_clock::now());
    return int(std::max<qint64>(1000, left.count() - 5000));
}

QString smallDriveRefusal()
{
    return mountRefusal();
}

void prepareTestEnvironment()
{
    enterOwnMountNamespace();
    startHangWatch();
    // An offscreen platform with its own options (a screen of another size) is kept.
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen:")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep Qt Multimedia on the back end that works with this Qt.
    qunsetenv("QT_MEDIA_BACKEND");
    // The run gives each suite a temporary folder of its own, made here: Qt takes a TMPDIR
    // that does not exist for the root folder.
    if (const QString own = qEnvironmentVariable("TMPDIR"); !own.isEmpty())
        QDir().mkpath(own);
    homeDir() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quorelle-test-XXXXXX"));
    const QString home = homeDir()->path();
    QDir(home).mkpath(QStringLiteral("Documents"));
    QDir(home).mkpath(QStringLiteral("Desktop"));
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toLocal8Bit());
    qputenv("XDG_DESKTOP_DIR", (home + QStringLiteral("/Desktop")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.toLocal8Bit());
    // Qt Multimedia's sound devices (recording, the wave player, the voice) start its GStreamer
    // integration, which keeps its list of plugins below the cache folder; a fresh one makes
    // every such program load each of the machine's plugins first, most of a second a program. The list only mirrors what is installed; the programs of one build share it
    // (GStreamer replaces the file whole, so programs running side by side read it safely).
    qputenv("GST_REGISTRY_1_0", QUORELLE_TEST_GSTREAMER_REGISTRY);
    QStandardPaths::setTestModeEnabled(true);
}

QString testHome()
{
    return homeDir() ? homeDir()->path() : QString();
}

void cleanupTestEnvironment()
{
    homeDir().reset();
}

} // namespace quorelle::test
