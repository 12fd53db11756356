#pragma once

#include "core/project/event_sound_names.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorelle::core {

class IniDocument;

/// The groups of event sounds that run-time code waits on, one sound-free flag each.
enum class SoundFreeFlag { None, Page, Mouse, Answer, Score, Visit };

/// The flag whose group a kind's sound belongs to: `SideVis` Page; `SLineD`, `LinkKlik`,
/// `MusKlik`, `MusInd`, `MusUd` Mouse; `DragDrop`, `RightText`, `Caption`, `WrongText`
/// Answer; `OnScore` Score; `PageVisited` Visit; every other kind None.
SoundFreeFlag soundFreeFlagOf(const QString &kind);

/// The file an event plays: the kind's own sound, else (for `MusKlik` and `Caption` while
/// the project's `PlayCS` is on) its word sound; for `AutomationSounds` the name itself.
/// Empty when there is none, or when the file found is a link out of the project (logged).
/// `project` gives `PlayCS` and a button's `Caption`.
/// The file is found in any letter case and returned as it is spelt on disk. `lyd` is asked
/// through the shared folder listing (`mediaListing()`): code that writes into `lyd` calls
/// `forgetMediaListing()` so that the next look-up sees the new file.
QString findEventSoundFile(const QString &kind, const QString &name, const EventSoundPlace &place,
                           const IniDocument &project);

/// The page's background sound (stem page + "BG"), empty when there is none or it is a link
/// out of the project.
QString findBackgroundSoundFile(const EventSoundPlace &place);

/// True when the path with ".mp3", ".wav" or ".wma" in place of its last four characters
/// exists (".mid" does not count).
bool EventSoundExists(const QString &path);

/// A sound file's length in whole seconds; `error` holds "Open Failed" or "Status Failed"
/// when a wave file cannot be measured.
struct SoundFileLength
{
    int seconds = 0;
    QString error;
    /// The same length to the millisecond (cut off), for a point inside the sound.
    qint64 milliseconds = 0;
};
SoundFileLength GetSoundFileLength(const QString &path);

} // namespace quorelle::core
