#include "core/files/write_report.h"

#include "core/base/dialog_service.h"
#include "core/text/translate.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringList>

#include <cerrno>

namespace quorelle::core {

namespace {

struct Spell
{
    QStringList failing; // absolute paths of the files whose last write failed
    QString advice;
};

Spell &spell()
{
    static Spell s;
    return s;
}

/// True when `path` lies in `folder` or below it.
bool below(const QString &path, const QString &folder)
{
    return path.startsWith(folder) && (path.size() == folder.size() || path.at(folder.size()) == QLatin1Char('/'));
}

} // namespace

QString WriteFailureReason(const QString &filePath, const QString &systemError, qint64 bytes)
{
    const QFileInfo folder(QFileInfo(filePath).absolutePath());
    const auto is = [&](int code) { return systemError.contains(qt_error_string(code)); };
    if (!folder.isDir() || is(ENOENT) || is(ENOTDIR) || is(ENODEV) || is(EIO))
        return QStringLiteral("Mappen findes ikke længere. Er drevet taget ud?");
    if (is(EACCES) || is(EPERM) || is(EROFS) || !folder.isWritable())
        return QStringLiteral("Mappen må ikke skrives i.");
    const QStorageInfo drive(folder.absoluteFilePath());
    if (is(ENOSPC) || is(EDQUOT) || is(EFBIG) || (drive.isValid() && drive.bytesAvailable() <= bytes))
        return QStringLiteral("Der er ikke plads på drevet.");
    return QStringLiteral("Filen kunne ikke gemmes");
}

QString WriteFailureMessage(const Status &written)
{
    QString text = TranslateText(QStringLiteral("Det, du har lavet, kunne ikke gemmes i filen:"));
    text += QStringLiteral("\n") + QDir::toNativeSeparators(written.filePath()) + QStringLiteral("\n\n");
    text += TranslateText(written.message().isEmpty() ? QStringLiteral("Filen kunne ikke gemmes") : written.message());
    if (!spell().advice.isEmpty())
        text += QStringLiteral("\n\n") + TranslateText(spell().advice);
    return text;
}

bool ReportWrite(const Status &written)
{
    Spell &s = spell();
    const QString path = written.filePath().isEmpty() ? QString() : QFileInfo(written.filePath()).absoluteFilePath();
    if (written.ok()) {
        // Nothing written (an unchanged document) says nothing about the drive.
        if (!path.isEmpty()) {
            const QString folder = QFileInfo(path).absolutePath();
            s.failing.removeIf([&](const QString &failed) { return failed.isEmpty() || below(failed, folder); });
        }
        return true;
    }
    qWarning("Not saved: %s", qPrintable(written.details().isEmpty() ? written.message() : written.details()));
    const bool newSpell = s.failing.isEmpty();
    if (!s.failing.contains(path))
        s.failing << path;
    if (newSpell)
        dialogs().warning(WriteFailureMessage(written));
    return false;
}

bool ReportWrite(bool written, const QString &filePath)
{
    Status status = written ? Status::success()
                            : Status::failure(WriteFailureReason(filePath, QString(), 0), QDir::toNativeSeparators(filePath));
    return ReportWrite(status.setFilePath(filePath));
}

void SetWriteFailureAdvice(const QString &advice)
{
    spell().advice = advice;
}

void ResetWriteFailures()
{
    spell().failing.clear();
}

} // namespace quorelle::core
