#include "core/files/write_report.h"

#include "core/base/queued_messages.h"
#include "core/files/save_file.h"
#include "core/text/translate.h"
#include "platform/file_stamp.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStorageInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>

namespace quorelle::core {

namespace {

const QString kGone = QStringLiteral("Mappen findes ikke længere. Er drevet taget ud?");
const QString kDriveGone = QStringLiteral("Drevet findes ikke længere. Er det taget ud?");
const QString kNotWritable = QStringLiteral("Mappen må ikke skrives i.");
const QString kNoRoom = QStringLiteral("Der er ikke plads på drevet.");
const QString kNotSaved = QStringLiteral("Filen kunne ikke gemmes");
const QString kFileGone = QStringLiteral("Filen findes ikke længere.");
const QString kNotReadable = QStringLiteral("Filen kan ikke læses.");
const QString kFolderNotReadable = QStringLiteral("Mappen kan ikke læses.");

struct Step
{
    QString folder; // as the caller gave it
    std::function<void(const QString &)> make;
};

struct Failed
{
    QString path; // absolute; empty for a failure that named no file
    QString reason;
    std::optional<QByteArray> content; // what to write again; none when the writer rewrites itself
    QList<Step> after;                 // made once the write is
};

struct Spell
{
    QList<Failed> failing; // oldest first
    QString advice;
    std::function<bool()> saveAsWorks;
    bool retrying = false;
    QSet<QString> refusalsTold;
    QHash<QString, QByteArray> lastFailed; // absolute path -> what its last failed write held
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

QString absolute(const QString &path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

/// The device each folder lay on when a write in it last succeeded (or the program noted it).
QHash<QString, quint64> &knownDrives()
{
    static QHash<QString, quint64> drives;
    return drives;
}

std::optional<quint64> deviceOf(const QString &path)
{
    const platform::FileStamp stamp = platform::fileStamp(path);
    return stamp.exists ? std::optional<quint64>(stamp.device) : std::nullopt;
}

void rememberDrive(const QString &folder)
{
    if (const std::optional<quint64> device = deviceOf(folder))
        knownDrives().insert(folder, *device);
}

/// Whether the drive `folder` lay on has been taken away: the nearest folder at or above it
/// whose drive is known, or the nearest one above that which is still there, lies on another
/// device now. A pulled stick leaves its mount point behind as an empty folder of the disk
/// below (one the user may not write in), or takes the folder with it; a folder deleted on a
/// drive that is still there leaves its parent on that drive.
bool driveTakenAway(const QString &folder)
{
    const QHash<QString, quint64> &known = knownDrives();
    QString at = absolute(folder);
    while (!at.isEmpty() && !known.contains(at)) {
        const QString up = QFileInfo(at).absolutePath();
        at = up == at ? QString() : up;
    }
    if (at.isEmpty())
        return false;
    for (QString there = at;;) {
        if (const std::optional<quint64> now = deviceOf(there))
            return *now != known.value(at);
        const QString up = QFileInfo(there).absolutePath();
        if (up == there)
            return false;
        there = up;
    }
}

Failed *failedAt(const QString &path)
{
    for (Failed &f : spell().failing) {
        if (f.path == path)
            return &f;
    }
    return nullptr;
}

/// Makes the steps of writes that are now made, in their order.
void makeSteps(const QList<Step> &steps)
{
    for (const Step &step : steps)
        step.make(step.folder);
}

/// Writes again what failed at or below `folder`. A failure that holds nothing to write was
/// the writer's own to make again; a success in its folder ends it as before.
void retryBelow(const QString &folder)
{
    Spell &s = spell();
    if (s.retrying)
        return;
    s.retrying = true;
    QList<Failed> kept;
    QList<Step> made;
    for (Failed &f : s.failing) {
        if (!f.path.isEmpty() && !below(f.path, folder)) {
            kept << f;
            continue;
        }
        if (f.content) {
            const Status again = SaveFile::writeFile(f.path, *f.content);
            if (!again.ok()) {
                f.reason = again.message();
                kept << f;
                continue;
            }
        }
        made << f.after;
    }
    s.failing = kept;
    s.retrying = false;
    makeSteps(made);
}

/// What to do about the reason: make room, put the drive back, or save elsewhere.
QString adviceFor(const QString &reason)
{
    const Spell &s = spell();
    const bool saveAsOffered = s.saveAsWorks && s.saveAsWorks();
    if (reason == kNoRoom)
        return saveAsOffered ? QStringLiteral("Gør plads på drevet, eller vælg \"Gem som\" og gem projektet et andet sted.")
                               : QStringLiteral("Gør plads på drevet.");
    if (reason == kGone || reason == kDriveGone)
        return saveAsOffered ? QStringLiteral("Sæt drevet i igen, eller vælg \"Gem som\" og gem projektet et andet sted.")
                               : QStringLiteral("Sæt drevet i igen.");
    return saveAsOffered ? QStringLiteral("Vælg \"Gem som\" og gem projektet et andet sted.") : QString();
}

bool report(const Status &written, const QString &outcome)
{
    Spell &s = spell();
    const QString path = absolute(written.filePath());
    if (written.ok()) {
        // Nothing written (an unchanged document) says nothing about the drive.
        if (!path.isEmpty()) {
            rememberDrive(QFileInfo(path).absolutePath());
            QList<Step> made;
            s.failing.removeIf([&](const Failed &f) {
                const bool done = f.path == path || f.path.isEmpty();
                if (done)
                    made << f.after;
                return done;
            });
            makeSteps(made);
            retryBelow(QFileInfo(path).absolutePath());
        }
        return true;
    }
    if (path.isEmpty()) {
        // Nothing was written, so nothing of the drive is known: said as it stands, once.
        const QString what = written.message() + QLatin1Char('\n') + written.details();
        if (!s.refusalsTold.contains(what)) {
            s.refusalsTold.insert(what);
            qWarning("Not saved: %s", qPrintable(written.details().isEmpty() ? written.message() : written.details()));
            QueueWarning(TranslateText(written.message().isEmpty() ? kNotSaved : written.message()));
        }
        return false;
    }
    qWarning("Not saved: %s", qPrintable(written.details().isEmpty() ? written.message() : written.details()));
    const bool newSpell = s.failing.isEmpty();
    const QString reason = written.message().isEmpty() ? kNotSaved : written.message();
    Failed *known = failedAt(path);
    if (!known) {
        s.failing << Failed{path, reason, std::nullopt, {}};
        known = &s.failing.last();
    }
    known->reason = reason;
    // A command taken back leaves nothing of its own to write again; what an earlier write
    // of the file still holds stays pending.
    const auto kept = s.lastFailed.constFind(path);
    if (outcome.isEmpty() && kept != s.lastFailed.cend())
        known->content = *kept;
    s.lastFailed.remove(path);
    if (newSpell) {
        const QString message = WriteFailureMessage(written);
        QueueWarning(outcome.isEmpty() ? message : TranslateText(outcome) + QStringLiteral("\n\n") + message);
    } else if (!outcome.isEmpty()) {
        // A command not carried out is told every time: the spell's first message promised
        // that the work would be written later, which is not true of what was never made.
        // The spell only shortens it to the outcome and the reason.
        QueueWarning(TranslateText(outcome) + QStringLiteral("\n\n") + TranslateText(reason));
    }
    return false;
}

} // namespace

QString WriteFailureReason(const QString &filePath, const QString &systemError, qint64 bytes)
{
    const QFileInfo folder(QFileInfo(filePath).absolutePath());
    const auto is = [&](int code) { return systemError.contains(qt_error_string(code)); };
    if (!folder.isDir() || is(ENOENT) || is(ENOTDIR) || is(ENODEV) || is(EIO))
        return driveTakenAway(folder.filePath()) ? kDriveGone : kGone;
    if (is(EACCES) || is(EPERM) || is(EROFS) || !folder.isWritable())
        return driveTakenAway(folder.filePath()) ? kDriveGone : kNotWritable;
    const QStorageInfo drive(folder.absoluteFilePath());
    if (is(ENOSPC) || is(EDQUOT) || is(EFBIG) || (drive.isValid() && drive.bytesAvailable() <= bytes))
        return kNoRoom;
    return kNotSaved;
}

QString WithWriteFailureReason(const QString &message, const QString &filePath, const Status &written, qint64 bytes)
{
    const QString reason = !written.ok() && !written.message().isEmpty()
        ? written.message()
        : WriteFailureReason(filePath, written.details(), std::max<qint64>(1, bytes));
    // Nothing the system said of the folder, its rights or its room.
    if (reason.isEmpty() || reason == kNotSaved)
        return message;
    return message + QStringLiteral("\n\n") + TranslateText(reason);
}

QString ReadFailureReason(const QString &filePath)
{
    const QFileInfo file(filePath);
    if (!QFileInfo(file.absolutePath()).isDir())
        return driveTakenAway(file.absolutePath()) ? kDriveGone : kGone;
    if (!file.exists())
        return driveTakenAway(file.absolutePath()) ? kDriveGone : kFileGone;
    return file.isDir() ? kFolderNotReadable : kNotReadable;
}

QString WriteFailureMessage(const Status &written)
{
    return WriteFailureMessage(QStringList{written.filePath()}, written.message());
}

QString WriteFailureMessage(const QStringList &filePaths, const QString &why)
{
    const QString reason = why.isEmpty() ? kNotSaved : why;
    QString text = TranslateText(QStringLiteral("Det, du har lavet, kunne ikke gemmes i filen:"));
    for (const QString &path : filePaths)
        text += QStringLiteral("\n") + QDir::toNativeSeparators(path);
    text += QStringLiteral("\n\n") + TranslateText(reason);
    QStringList advice;
    if (!spell().advice.isEmpty())
        advice << TranslateText(spell().advice);
    if (const QString remedy = adviceFor(reason); !remedy.isEmpty())
        advice << TranslateText(remedy);
    if (!advice.isEmpty())
        text += QStringLiteral("\n\n") + advice.join(QLatin1Char(' '));
    return text;
}

bool ReportWrite(const Status &written)
{
    return report(written, QString());
}

bool ReportWrite(const Status &written, const QString &outcome)
{
    return report(written, outcome);
}

bool ReportWrite(bool written, const QString &filePath)
{
    Status status = written ? Status::success()
                            : Status::failure(WriteFailureReason(filePath, QString(), 0), QDir::toNativeSeparators(filePath));
    return ReportWrite(status.setFilePath(filePath));
}

void SetWriteFailureAdvice(const QString &advice, bool saveAsOffered)
{
    SetWriteFailureAdvice(advice, saveAsOffered ? std::function<bool()>([] { return true; }) : std::function<bool()>());
}

void SetWriteFailureAdvice(const QString &advice, std::function<bool()> saveAsWorks)
{
    spell().advice = advice;
    spell().saveAsWorks = std::move(saveAsWorks);
}

void KeepFailedWrite(const QString &filePath, const std::optional<QByteArray> &bytes)
{
    const QString path = absolute(filePath);
    if (bytes)
        spell().lastFailed.insert(path, *bytes);
    else
        spell().lastFailed.remove(path);
}

void RememberDriveOf(const QString &filePath)
{
    if (!filePath.isEmpty())
        rememberDrive(absolute(QFileInfo(filePath).absolutePath()));
}

bool RetryPendingWrites()
{
    Spell &s = spell();
    if (s.retrying)
        return s.failing.isEmpty();
    s.retrying = true;
    QList<Failed> kept;
    QList<Step> made;
    for (Failed &f : s.failing) {
        if (f.content) {
            const Status again = SaveFile::writeFile(f.path, *f.content);
            if (again.ok()) {
                made << f.after;
                continue;
            }
            f.reason = again.message();
        }
        kept << f;
    }
    s.failing = kept;
    s.retrying = false;
    makeSteps(made);
    return s.failing.isEmpty();
}

bool HasPendingWrites(const QString &path)
{
    return !PendingWritesReason(path).isEmpty();
}

QString PendingWritesReason(const QString &path)
{
    const QString at = absolute(path);
    for (const Failed &f : spell().failing) {
        if (at.isEmpty() || (!f.path.isEmpty() && below(f.path, at)))
            return f.reason;
    }
    return QString();
}

QList<PendingWrite> PendingWrites()
{
    QList<PendingWrite> pending;
    for (const Failed &f : spell().failing) {
        if (!f.path.isEmpty())
            pending << PendingWrite{f.path, f.reason, f.content.has_value()};
    }
    return pending;
}

void AfterWritten(const QString &filePath, const QString &folder, std::function<void(const QString &folder)> step)
{
    Step made{folder, std::move(step)};
    const QString path = absolute(filePath);
    if (Failed *f = path.isEmpty() ? nullptr : failedAt(path))
        f->after << made;
    else
        made.make(made.folder);
}

void MakeWaitingStepsIn(const QString &filePath, const QString &from, const QString &to)
{
    const QString path = absolute(filePath);
    const Failed *f = path.isEmpty() ? nullptr : failedAt(path);
    if (!f)
        return;
    const QString source = absolute(from);
    const QString target = absolute(to);
    const QList<Step> waiting = f->after;
    for (const Step &step : waiting) {
        const QString folder = absolute(step.folder);
        if (!below(folder, source))
            continue;
        const QString there = target + folder.mid(source.size());
        step.make(step.folder.endsWith(QLatin1Char('/')) ? there + QLatin1Char('/') : there);
    }
}

std::optional<QByteArray> PendingContent(const QString &filePath)
{
    if (const Failed *f = failedAt(absolute(filePath)))
        return f->content;
    return std::nullopt;
}

Status WritePendingWritesTo(const QString &from, const QString &to)
{
    const QString source = absolute(from);
    const QString target = absolute(to);
    Status first;
    const QList<Failed> failing = spell().failing;
    for (const Failed &f : failing) {
        if (!f.content || f.path.isEmpty() || !below(f.path, source))
            continue;
        const QString copy = target + f.path.mid(source.size());
        // The new place is the caller's own fresh copy: its folders may be made.
        QDir().mkpath(QFileInfo(copy).absolutePath());
        const Status written = SaveFile::writeFile(copy, *f.content);
        if (!written.ok()) {
            qWarning("Not saved: %s", qPrintable(written.details()));
            if (first.ok())
                first = written;
        }
    }
    return first;
}

void ForgetPendingWrites(const QString &path)
{
    const QString gone = absolute(path);
    if (!gone.isEmpty())
        spell().failing.removeIf([&](const Failed &f) { return !f.path.isEmpty() && below(f.path, gone); });
}

void ResetWriteFailures()
{
    spell().failing.clear();
    spell().lastFailed.clear();
    spell().refusalsTold.clear();
}

} // namespace quorelle::core
