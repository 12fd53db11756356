/*
 * Hands a crash report over to the user: one function copies the log from the per-user folder to
 * the desktop, the other finishes the text that tells about it. The copy goes piece by piece into
 * a QSaveFile, whose target changes only at commit(), so an older copy survives a failure. Details
 * carry the reason for a failed copy.
 */
#include "core/help/crash_report_handover.h"

#include "core/project/settings_store.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace quorelle::core {

CrashReportHandover HandOverCrashReport(const QString &perUserFolder, const QString &reportName,
                                        const QString &desktopFolder, const QString &copyName)
{
    CrashReportHandover outcome;
    QFile report(QDir(perUserFolder).filePath(reportName));
    if (!report.exists())
        return outcome;
    // From here on an early return means failure; only a successful commit() turns this into
    // Copied.
    outcome.result = CrashReportHandover::Result::CopyFailed;
    outcome.copyPath = QDir(desktopFolder).filePath(copyName);
    if (!QDir().mkpath(desktopFolder)) {
        outcome.details = QStringLiteral("the desktop folder cannot be made");
        return outcome;
    }
    if (!report.open(QIODevice::ReadOnly)) {
        outcome.details = report.errorString();
        return outcome;
    }
    QSaveFile copy(outcome.copyPath);
    if (!copy.open(QIODevice::WriteOnly)) {
        outcome.details = copy.errorString();
        return outcome;
    }
    constexpr qint64 kCrashCopyPiece = 1 << 20;
    while (!report.atEnd()) {
        const QByteArray piece = report.read(kCrashCopyPiece);
        if (piece.isEmpty() && report.error() != QFileDevice::NoError)
            break;
        if (copy.write(piece) != piece.size())
            break;
    }
    // A failed write of the last piece passes this test, since the report is then at its end;
    // QSaveFile remembers the error and commit() refuses.
    if (report.error() != QFileDevice::NoError || !report.atEnd()) {
        outcome.details = report.errorString();
        copy.cancelWriting();
        return outcome;
    }
    if (!copy.commit()) {
        outcome.details = copy.errorString();
        return outcome;
    }
    outcome.result = CrashReportHandover::Result::Copied;
    return outcome;
}

QString CrashReportMessageWithSupportAddress(const QString &message)
{
    const QString address =
        SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("MakerSupportMail"), QString()).trimmed();
    if (!address.isEmpty())
        return message + address;
    // "Crashed.\r\nSend it to " becomes "Crashed."; a message of one line is returned whole.
    const qsizetype lastLine = message.lastIndexOf(QStringLiteral("\r\n"));
    return lastLine < 0 ? message : message.left(lastLine);
}

} // namespace quorelle::core
