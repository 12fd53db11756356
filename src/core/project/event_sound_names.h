#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quorelle::core {

// How the event sounds in the project's `lyd` folder are named: the run-time finds them by
// these stems, and the project's own upkeep (deleting a page, copying an object) removes or
// copies the same files.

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

} // namespace quorelle::core
