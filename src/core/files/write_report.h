#pragma once

#include "core/base/status.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorelle::core {

/// The one road every write of the user's data reports through: the project file, the page
/// lists, the text files and pictures, and each program's own settings, logs and recordings.
/// A failure is told through the dialog service once the event being handled has returned
/// (core/base/queued_messages.h), in the current language, with why and what to do; the
/// caller learns at once from the result, and the programs go on with the document whole
/// in memory.
/// A write that fails stays pending with the bytes it was to write: it is made again on the
/// next command and whenever a write succeeds in its folder (or above it), until it succeeds
/// or a newer write of the same file replaces it. One message a failing spell, not one a
/// command: the spell lasts until every pending write has succeeded.
/// A failure that names no file (a cut text not saved on purpose) was no write at all: it is
/// told as it stands, once, and starts no spell.
/// Returns whether the write succeeded.
bool ReportWrite(const Status &written);

/// Called by the atomic write with what a failed write of `filePath` was to put in the file
/// (nullopt once a write of it succeeded): ReportWrite() keeps that pending.
void KeepFailedWrite(const QString &filePath, const std::optional<QByteArray> &bytes);

/// ReportWrite() for a write whose failure also meant the command was not carried out:
/// `outcome` says so first, in the spell's first message; later in the spell the outcome is
/// still told, with the reason only.
bool ReportWrite(const Status &written, const QString &outcome);

/// ReportWrite() for a write that only says whether it worked (a picture saved by Qt).
bool ReportWrite(bool written, const QString &filePath);

/// Why a write of `filePath` failed, as the user can act on it (Danish; translated when shown):
/// the folder or the drive it lay on is gone (a pulled stick), the folder may not be written
/// to, or the drive is full. A drive is known gone when the folder, or the nearest one above
/// it, lies on another device than when a write there last succeeded (RememberDriveOf()).
/// `systemError` holds the system's text for the failure, `bytes` what was to be written.
QString WriteFailureReason(const QString &filePath, const QString &systemError, qint64 bytes);

/// A refusal after a failed write of `filePath`, with why: `message` (translated by the
/// caller) and, under it, the reason in the current language, as the write said it
/// (`written`) or else as WriteFailureReason() finds the place now (`bytes` were to be
/// written). A failure that nothing explains is told as it stands, without a reason made up.
QString WithWriteFailureReason(const QString &message, const QString &filePath, const Status &written = Status(),
                               qint64 bytes = 1);

/// Why `filePath` could not be read, as the user can act on it (Danish; translated when
/// shown): its folder or its drive is gone (a pulled stick), the file is gone, or it may not
/// be read.
/// A path that ends in a separator names a folder: missing, it is a folder that is gone.
QString ReadFailureReason(const QString &filePath);

/// The message a failed write shows, in the current language.
QString WriteFailureMessage(const Status &written);
/// The same message for writes of several files that failed for one reason (Danish, as
/// WriteFailureReason() gives it), each file on a line of its own.
QString WriteFailureMessage(const QStringList &filePaths, const QString &reason);

/// What the message promises after the reason (Danish; translated when shown), and whether
/// the program offers "Gem som", which the advice for each reason then names. Without
/// either, the message says only what failed, why, and what the reason itself asks for.
void SetWriteFailureAdvice(const QString &advice, bool saveAsOffered = false);
/// The same, with "Gem som" offered only while `saveAsWorks` says it can work (asked when
/// a message is made: a project whose own folder cannot be read cannot be copied).
void SetWriteFailureAdvice(const QString &advice, std::function<bool()> saveAsWorks);

/// Remembers the drive the folder of `filePath` lies on now (a project just opened), so that
/// a failure there once it has been pulled is told as a drive that is gone, also before any
/// write in it has succeeded. Every successful write remembers its own folder's.
void RememberDriveOf(const QString &filePath);

/// Makes every pending write again; returns true when none is left pending.
bool RetryPendingWrites();

/// True while a write of the user's data has failed and not yet been made; with a path, only
/// a write of that file or of one below that folder counts.
bool HasPendingWrites(const QString &path = QString());

/// The reason of the oldest pending write (at or below `path` when given), Danish, translated
/// when shown; empty when none.
QString PendingWritesReason(const QString &path = QString());

/// The bytes a pending write of `filePath` holds, so a read of the file sees what the user
/// made rather than what the drive still holds; nullopt when nothing of it is pending.
std::optional<QByteArray> PendingContent(const QString &filePath);

/// A pending write, as the user is told of it before it is given up.
struct PendingWrite
{
    QString filePath;
    /// Danish, translated when shown.
    QString reason;
    /// True while it still holds what was to be written, so a retry can still make it.
    bool held = false;
};

/// Every pending write that names its file, oldest first.
QList<PendingWrite> PendingWrites();

/// A change on the disk that belongs to a write of `filePath` (the link sounds that follow a
/// project file's moved sections): made at once when no write of the file is pending, else
/// once its pending write is made, and dropped with it, so the file never names what is not
/// there yet. `step` is given `folder`, the folder it acts in.
void AfterWritten(const QString &filePath, const QString &folder, std::function<void(const QString &folder)> step);

/// Makes the steps waiting for the pending write of `filePath` whose folder lies at or below
/// `from` in the same place below `to` (a project saved elsewhere carries its pending write,
/// and the steps go with it); they keep waiting for the file itself.
void MakeWaitingStepsIn(const QString &filePath, const QString &from, const QString &to);

/// Writes every pending write at `from` (a file) or below it (a folder) to the same place
/// under `to` (a project saved elsewhere carries what its old drive would not take).
/// Returns the first write that failed (its message the reason), or success when all were
/// written; the caller tells a failure (its copy is abandoned).
Status WritePendingWritesTo(const QString &from, const QString &to);

/// Drops the pending writes at `path` or below it (a file deleted on purpose, a project left
/// without saving), so nothing brings them back.
void ForgetPendingWrites(const QString &path);

/// Ends the spell without a write (a new project opened, a test begun): every pending write
/// is dropped.
void ResetWriteFailures();

} // namespace quorelle::core
