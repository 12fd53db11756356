#pragma once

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

/// What the stems of event sounds are made of besides the kind and the name.
struct EventSoundPlace
{
    /// ProjectFolder + ProjectName + "/": the folder that holds `lyd`.
    QString dataFolder;
    /// The number of the page shown.
    int page = 0;
    /// The choice-board row that row scanning has reached (`RowSound`).
    int row = 0;
    /// The line reader's current block (`SLineD`).
    int lineBlock = 0;
    /// The object a drop landed on (`DragDrop`).
    QString dropTarget;
};

/// The stem of a kind's sound in `lyd` ("B3S1MI", "4BG", "B3S1_DD_Q2S1"); empty for a
/// kind that has none (also `Caption`, whose stem is its text, and `AutomationSounds`) and
/// when the stem would not be one file name (a name holding "/", "\\", a drive or being
/// ".."), so that no stem made from a stored name leads out of `lyd`.
QString eventSoundStem(const QString &kind, const QString &name, const EventSoundPlace &place);

/// What follows the name in the stem of a kind whose file is the name plus a fixed ending:
/// "" for `MusKlik`, `LinkKlik`, `OnVideoPos` and `Timeline`, "MI" for `MusInd`, "MU",
/// "SK", "RT", "WT"; nothing for the other kinds.
std::optional<QString> eventSoundSuffix(const QString &kind);

/// The endings after an object's name of every sound the object alone owns ("", "MI", "MU",
/// "SK", "RT", "WT"), for the code that copies, keeps or deletes an object's sounds. Its
/// drop sounds are the `DragDrop` stems, one per target.
QStringList objectEventSoundSuffixes();

/// The file an event plays: the kind's own sound, else (for `MusKlik` and `Caption` while
/// the project's `PlayCS` is on) its word sound; for `AutomationSounds` the name itself.
/// Empty when there is none. `project` gives `PlayCS` and a button's `Caption`.
/// The file is found in any letter case and returned as it is spelt on disk. `lyd` is asked
/// through the shared folder listing (`mediaListing()`): code that writes into `lyd` calls
/// `forgetMediaListing()` so that the next look-up sees the new file.
QString findEventSoundFile(const QString &kind, const QString &name, const EventSoundPlace &place,
                           const IniDocument &project);

/// The page's background sound (stem page + "BG"), empty when there is none.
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
