/*
 * Runs ffprobe as a child process and turns the one number it prints into milliseconds. The call
 * blocks until ffprobe ends, and each failure leaves through one lambda that fills the optional
 * error text and returns nothing.
 */
#include "core/files/media_probe.h"

#include <QProcess>
#include <QStandardPaths>

namespace quorelle::core {

std::optional<qint64> ProbeMediaDurationMs(const QString &path, QString *error)
{
    const auto fail = [error](const QString &why) -> std::optional<qint64> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    if (ffprobe.isEmpty())
        return fail(QStringLiteral("ffprobe not found"));
    // "file:" keeps a name that begins with "-" or holds ":" from being read as an option or
    // another protocol.
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(ffprobe, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                            QStringLiteral("format=duration"), QStringLiteral("-of"),
                            QStringLiteral("default=noprint_wrappers=1:nokey=1"), QStringLiteral("file:") + path});
    // waitForFinished is also false when ffprobe could not start or still runs after 30 seconds,
    // so it is killed and waited for before the QProcess goes away. The error text is what ffprobe
    // wrote, which may be empty.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(1000);
        return fail(QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    }
    bool ok = false;
    const double seconds = QString::fromLatin1(process.readAllStandardOutput()).trimmed().toDouble(&ok);
    if (!ok || seconds < 0)
        return fail(QStringLiteral("no duration"));
    // The cast drops the fraction: "12.3456" gives 12345 ms.
    return qint64(seconds * 1000);
}

} // namespace quorelle::core
