/*
 * Lets forked children die by fatal signals and then reads the report each one leaves on disk. A
 * child installs the handler with a report path and a program name, may mark the program as
 * closing, and dies by a raised signal, a bad write or abort(). EXPECT_EXIT checks how it died,
 * and the parent then looks at the file in the fixture's temporary folder.
 */
#include "platform/crash_handler.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <sys/resource.h>

using namespace quorelle::platform;

namespace {

// The crashes happen in a forked child (a death test): the handler and its flags are
// process-wide, and the child's death is what is being checked.

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// No core file for the crashes made on purpose.
void noCoreFile()
{
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
}

[[noreturn]] void crashWith(const QString &report, int number, bool closing = false)
{
    noCoreFile();
    installCrashHandler(report, QStringLiteral("Quorelle"));
    setCrashReportsClosing(closing);
    ::raise(number);
    // Reached only if the process outlives the signal; exit code 0 then fails the callers'
    // KilledBySignal check. _Exit also skips the static destructors of the forked test program.
    std::_Exit(0);
}

// A real fault, not a sent signal: the handler returns into the faulting instruction's
// road and must still end the process by the signal.
[[noreturn]] void faultOnBadAddress(const QString &report)
{
    noCoreFile();
    installCrashHandler(report, QStringLiteral("Viewer"));
    // Address 16 lies in the first page, which is normally not mapped, so the write faults with
    // SIGSEGV. volatile keeps the compiler from dropping a store nobody reads.
    volatile int *bad = reinterpret_cast<volatile int *>(std::uintptr_t(16));
    *bad = 1;
    std::_Exit(0);
}

// A line of backtrace_symbols_fd ends with the frame's address in brackets.
bool holdsBackTraceLine(const QByteArray &report)
{
    // Searching from the heading on keeps a bracketed address earlier in the report from counting
    // as a frame.
    const int start = report.indexOf("Back-trace:\n");
    if (start < 0)
        return false;
    const QList<QByteArray> lines = report.mid(start).split('\n');
    return std::any_of(lines.begin(), lines.end(), [](const QByteArray &line) {
        return line.contains("[0x") && line.endsWith(']');
    });
}

class CrashHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fast style runs the statement directly in the forked child, which thus shares the
        // parent's report path. The threadsafe style would start the test program anew, and its
        // fixture would write to another temporary folder.
        GTEST_FLAG_SET(death_test_style, "fast");
        ASSERT_TRUE(folder.isValid());
    }

    QTemporaryDir folder;
    // Must be declared after folder, whose path it is built from: members are initialised in
    // declaration order.
    QString report = folder.filePath(QStringLiteral("Tessarin/Quorelle/") + QLatin1String(kEditorCrashReportName));
};

TEST_F(CrashHandlerTest, EachFatalSignalIsReportedAndStillEndsTheProcess)
{
    const struct
    {
        int number;
        const char *name;
    } cases[] = {
        {SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"},
    };
    for (const auto &signal : cases) {
        SCOPED_TRACE(signal.name);
        // Without this the previous signal's report would remain, and the checks for content and
        // back-trace would pass even if this signal wrote nothing.
        QFile::remove(report);
        EXPECT_EXIT(crashWith(report, signal.number), ::testing::KilledBySignal(signal.number), "");
        const QByteArray written = readAll(report);
        // The folder did not exist before; the handler made it at install time.
        ASSERT_FALSE(written.isEmpty());
        EXPECT_TRUE(written.startsWith("Quorelle crash report\n")) << written.constData();
        EXPECT_TRUE(written.contains(QByteArray("Signal: ") + signal.name + " (" + QByteArray::number(signal.number) + ")"))
            << written.constData();
        EXPECT_TRUE(holdsBackTraceLine(written)) << written.constData();
    }
}

TEST_F(CrashHandlerTest, WhileClosingNothingIsWrittenButTheSignalStillEndsTheProcess)
{
    EXPECT_EXIT(crashWith(report, SIGSEGV, true), ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_FALSE(QFile::exists(report));
}

TEST_F(CrashHandlerTest, ARealFaultIsReportedAndAnEarlierReportIsKept)
{
    const QString viewerReport = folder.filePath(QLatin1String(kViewerCrashReportName));
    EXPECT_EXIT(crashWith(viewerReport, SIGABRT), ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_EXIT(faultOnBadAddress(viewerReport), ::testing::KilledBySignal(SIGSEGV), "");

    const QByteArray written = readAll(viewerReport);
    const int first = written.indexOf("Signal: SIGABRT");
    // Matching the heading together with the signal line shows that the second crash appended a
    // whole report under its own program name.
    const int second = written.indexOf("Viewer crash report\nSignal: SIGSEGV");
    ASSERT_GE(first, 0) << written.constData();
    EXPECT_GT(second, first) << written.constData();
    EXPECT_TRUE(holdsBackTraceLine(written.mid(second))) << written.constData();
}

TEST_F(CrashHandlerTest, AbortIsReportedWithTheTimeOfTheCrash)
{
    EXPECT_EXIT(
        {
            noCoreFile();
            installCrashHandler(report, QStringLiteral("Quorelle"));
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    const QByteArray written = readAll(report);
    const QRegularExpression time(QStringLiteral("\nTime: (\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d):\\d\\d UTC\n"));
    const QRegularExpressionMatch match = time.match(QString::fromUtf8(written));
    ASSERT_TRUE(match.hasMatch()) << written.constData();
    const QDateTime read = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm"));
    const QDateTime stamped(read.date(), read.time(), QTimeZone::utc());
    // The pattern leaves the seconds out of the captured time, so 12:34:56 is read as 12:34 and up
    // to 59 of the 120 seconds are used by that alone.
    EXPECT_LE(qAbs(stamped.secsTo(QDateTime::currentDateTimeUtc())), 120);
}

} // namespace
