#include "platform/crash_handler.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace quorelle::platform {

namespace {

// Everything the handler reads is prepared at install time: once a signal arrives only
// async-signal-safe calls are made (open, write, close, time, backtrace on a warmed-up
// unwinder, sigaction, raise), so no allocation and no lock can hang the dying process.

static_assert(std::atomic<bool>::is_always_lock_free, "the flags are read inside a signal handler");

std::atomic<bool> g_closing{false};
std::atomic<bool> g_reporting{false};

// Fixed storage: the handler reads these, and a QByteArray could be freed by static
// destruction while a late signal is still being handled.
std::array<char, 4096> g_reportPath{};
std::array<char, 256> g_programName{};

// A stack of its own, so that a stack overflow can still be reported.
alignas(16) std::array<char, 64 * 1024> g_alternateStack{};

struct FatalSignal
{
    int number;
    const char *name;
};

constexpr FatalSignal kFatalSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"},
};

constexpr int kMaxFrames = 64;

std::size_t textLength(const char *text)
{
    std::size_t length = 0;
    while (text[length] != '\0')
        ++length;
    return length;
}

void writeText(int fd, const char *text)
{
    std::size_t left = textLength(text);
    while (left > 0) {
        const ssize_t written = ::write(fd, text, left);
        if (written <= 0)
            return;
        text += written;
        left -= std::size_t(written);
    }
}

// Writes `value` with at least `width` digits.
void writeNumber(int fd, long long value, int width = 1)
{
    char digits[24];
    int count = 0;
    const bool negative = value < 0;
    unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(value)
                                       : static_cast<unsigned long long>(value);
    do {
        digits[count++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0 && count < 20);
    while (count < width && count < 20)
        digits[count++] = '0';
    char text[24];
    int at = 0;
    if (negative)
        text[at++] = '-';
    while (count > 0)
        text[at++] = digits[--count];
    text[at] = '\0';
    writeText(fd, text);
}

// UTC date and time from seconds since 1970, by arithmetic alone (gmtime may lock).
void writeUtcTime(int fd, long long seconds)
{
    const long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const long long secondOfDay = seconds - days * 86400;
    // Days to the civil date (proleptic Gregorian calendar).
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long dayOfEra = z - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    writeNumber(fd, year, 4);
    writeText(fd, "-");
    writeNumber(fd, month, 2);
    writeText(fd, "-");
    writeNumber(fd, day, 2);
    writeText(fd, " ");
    writeNumber(fd, secondOfDay / 3600, 2);
    writeText(fd, ":");
    writeNumber(fd, secondOfDay / 60 % 60, 2);
    writeText(fd, ":");
    writeNumber(fd, secondOfDay % 60, 2);
    writeText(fd, " UTC");
}

const char *signalName(int number)
{
    for (const FatalSignal &signal : kFatalSignals) {
        if (signal.number == number)
            return signal.name;
    }
    return "signal";
}

// The report's text after its file is open: the cause (a signal's name and number, or a
// reason the program gives), the process, the time and the back-trace of the caller.
void writeReportBody(int fd, const char *signal, int number, const char *reason)
{
    writeText(fd, g_programName.data());
    if (signal) {
        writeText(fd, " crash report\nSignal: ");
        writeText(fd, signal);
        writeText(fd, " (");
        writeNumber(fd, number);
        writeText(fd, ")");
    } else {
        writeText(fd, " error report\nReason: ");
        writeText(fd, reason);
    }
    writeText(fd, "\nProcess: ");
    writeNumber(fd, ::getpid());
    writeText(fd, "\nTime: ");
    writeUtcTime(fd, static_cast<long long>(::time(nullptr)));
    writeText(fd, "\nBack-trace:\n");
    void *frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
    writeText(fd, "\n");
}

int openReportFile()
{
    if (g_reportPath[0] == '\0')
        return -1;
    return ::open(g_reportPath.data(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

void writeReport(int number)
{
    const int fd = openReportFile();
    if (fd < 0)
        return;
    writeReportBody(fd, signalName(number), number, nullptr);
    ::close(fd);
}

void onFatalSignal(int number)
{
    // A second fault while the first is being reported, in this thread or another, only
    // ends the process.
    if (!g_reporting.exchange(true) && !crashReportsClosing())
        writeReport(number);

    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(number, &fallback, nullptr);
    // The handler runs with SA_NODEFER, so the default action (end with a core) happens at
    // once and the parent sees the signal the program died of.
    ::raise(number);
}

void copyInto(char *target, std::size_t size, const QByteArray &text)
{
    const std::size_t length = std::min(size - 1, std::size_t(text.size()));
    std::copy_n(text.constData(), length, target);
    target[length] = '\0';
}

} // namespace

bool installCrashHandler(const QString &reportPath, const QString &programName)
{
    const bool folderReady = QDir().mkpath(QFileInfo(reportPath).absolutePath());
    const QByteArray path = QFile::encodeName(reportPath);
    // A cut path would write the report elsewhere; no report is better.
    if (std::size_t(path.size()) < g_reportPath.size())
        copyInto(g_reportPath.data(), g_reportPath.size(), path);
    else
        g_reportPath[0] = '\0';
    copyInto(g_programName.data(), g_programName.size(), programName.toUtf8());

    // The first back-trace loads the unwinder, which allocates; done here, not in the handler.
    void *frames[2];
    ::backtrace(frames, 2);

    stack_t stack = {};
    stack.ss_sp = g_alternateStack.data();
    stack.ss_size = g_alternateStack.size();
    ::sigaltstack(&stack, nullptr);

    struct sigaction action = {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK | SA_NODEFER;
    for (const FatalSignal &signal : kFatalSignals)
        ::sigaction(signal.number, &action, nullptr);
    return folderReady && g_reportPath[0] != '\0';
}

void setCrashReportsClosing(bool closing)
{
    g_closing.store(closing);
}

bool crashReportsClosing()
{
    return g_closing.load();
}

bool writeErrorReport(const QString &reason)
{
    const QByteArray text = reason.toUtf8();
    const int fd = openReportFile();
    if (fd < 0)
        return false;
    writeReportBody(fd, nullptr, 0, text.constData());
    ::close(fd);
    return true;
}

} // namespace quorelle::platform
