#pragma once

#include <QString>
#include <QStringList>

namespace quorelle::core {

/// The stem's ".wav", ".mp3" and ".wma" files as they are on disk, in that order, found
/// without regard to case ("K1S1.WAV" from a project made on another system), as the
/// players find them.
QStringList EventSoundFilesOf(const QString &stem);

/// Makes the stem's ".wav", ".mp3" and ".wma" (any case) writable and deletes them. True
/// when none of the three is left.
bool DeleteEventSoundFiles(const QString &stem);

/// A new, empty file in the stem's folder for a recording that replaces the event's sound
/// only when it is kept; empty when the folder cannot take one. The caller removes it when
/// the recording is dropped.
QString CreateRecordingFile(const QString &stem);

/// Makes `recorded` the event's sound: the stem's ".wav", ".mp3" and ".wma" are deleted and
/// `recorded` becomes stem + `extension`. A missing or empty recording changes nothing and is
/// reported as false, so the old sound stays.
bool KeepRecording(const QString &stem, const QString &recorded, QString *error = nullptr,
                   const QString &extension = QStringLiteral(".wav"));

/// Makes a copy of the sound file `source` the event's sound, stem + the source's own
/// extension (lower-cased): the copy is made beside the stem first and only a whole copy
/// replaces the old sound, so a copy that fails keeps it. False, with `error` saying why,
/// when the source is no ".wav", ".mp3" or ".wma" file or the copy failed.
bool CopySoundToEvent(const QString &source, const QString &stem, QString *error = nullptr);

/// Ends a recording made with CreateRecordingFile: when `keep`, KeepRecording makes it the
/// event's sound; otherwise, or when that fails (a warning says why), the file is removed
/// and the old sound stays. True when it became the event's sound.
bool SettleRecording(const QString &stem, const QString &recorded, bool keep);

} // namespace quorelle::core
