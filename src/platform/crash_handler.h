#pragma once

#include <QString>

namespace quorelle::platform {

/// The report files in the per-user folder; the commands that hand a report over to the
/// user look for these names.
inline constexpr char kEditorCrashReportName[] = "qr19.el";
inline constexpr char kViewerCrashReportName[] = "kv19.el";

/// Installs the fatal-signal handler (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL): on such a
/// signal it appends a report to `reportPath` (the program's name, the signal, the time and
/// a back-trace) and then lets the signal end the process as it would have without it.
/// The path is fixed here, because nothing may be computed once the process is failing;
/// its folder is created here when missing. Call once, early in main(), after the
/// application object exists. Returns false when the folder cannot be made or the path is
/// too long (the handler is installed all the same; a report that cannot be opened is
/// simply not written).
bool installCrashHandler(const QString &reportPath, const QString &programName);

/// Appends a report with `reason` in place of a signal to the file the handler writes (the
/// same layout and back-trace) while the program goes on, so that handing a report over can
/// be tried without a crash. False when no handler path is set or the file cannot be opened.
bool writeErrorReport(const QString &reason);

/// While set, a fatal signal writes no report: errors during the shutdown are passed over.
/// The programs raise it where their closing sequence starts.
void setCrashReportsClosing(bool closing);
bool crashReportsClosing();

} // namespace quorelle::platform
