#pragma once

#include "core/base/status.h"

#include <QString>

namespace quorelle::core {

/// The one road every write of the user's data reports through: the project file, the page
/// lists, the data files, and each program's own settings, logs and recordings. A failure is
/// told at once through the dialog service, in the current language, with why and what to do;
/// then the programs go on with the document whole in memory, and the next write writes all
/// of it. One message a failing spell, not one a command: the spell lasts until a write
/// succeeds in the folder of every file that failed (or above it).
/// Returns whether the write succeeded.
bool ReportWrite(const Status &written);

/// ReportWrite() for a write that only says whether it worked (a picture saved by Qt).
bool ReportWrite(bool written, const QString &filePath);

/// Why a write of `filePath` failed, as the user can act on it (Danish; translated when shown):
/// the folder is gone (a pulled stick), may not be written to, or the drive is full.
/// `systemError` holds the system's text for the failure, `bytes` what was to be written.
QString WriteFailureReason(const QString &filePath, const QString &systemError, qint64 bytes);

/// The message a failed write shows, in the current language.
QString WriteFailureMessage(const Status &written);

/// What the message tells the user to do (Danish; translated when shown). The editor names
/// "Gem som"; without one, the message says only what failed and why.
void SetWriteFailureAdvice(const QString &advice);

/// Ends the spell without a write (a new project opened, a test begun).
void ResetWriteFailures();

} // namespace quorelle::core
