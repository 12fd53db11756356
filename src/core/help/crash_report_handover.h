#pragma once

#include <QString>

namespace quorelle::core {

/// How a crash report reached the desktop.
struct CrashReportHandover
{
    enum class Result { NoReport, Copied, CopyFailed };
    Result result = Result::NoReport;
    /// The copy on the desktop (set when copied).
    QString copyPath;
    /// Why the copy failed.
    QString details;
};

/// The message that hands a report over (its last line ends where the support address goes),
/// completed with the maker's support address ([QTB] `MakerSupportMail`); without an
/// address it ends before that last line.
QString CrashReportMessageWithSupportAddress(const QString &message);

/// Copies the crash reporter's log `reportName` of the per-user folder to `copyName` in the
/// desktop folder, replacing an older copy. The copy is written in pieces (a report may
/// have grown large) and put in place whole or not at all. No report, no copy.
/// Both programs use it: the editor's report and copy names are not the Viewer's.
CrashReportHandover HandOverCrashReport(const QString &perUserFolder, const QString &reportName,
                                        const QString &desktopFolder, const QString &copyName);

} // namespace quorelle::core
