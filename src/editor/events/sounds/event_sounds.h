#pragma once

#include <QString>

namespace quorelle::media {
class EventSoundRule;
struct SoundFreeFlags;
} // namespace quorelle::media

namespace quorelle::editor {

/// The editor's five sound-free flags (`PageSoundFree`, `MouseSoundFree`,
/// `AnswerSoundFree`, `ScoreSoundFree`, `VisitSoundFree`) of the page the player plays: all
/// true when the page starts, never saved.
media::SoundFreeFlags &SoundFree();

/// Plays the sound of an event of the given kind ("MusKlik", "SideVis", ...) for `name`
/// (object, link, timeline event, text or full path, by kind), found in the project's `lyd`
/// for the current page; nothing when there is none. Does not look at `EditMode`.
void PlayEventSound(const QString &kind, const QString &name);
/// The file PlayEventSound() plays for that event now; empty when there is none.
QString EventSoundFile(const QString &kind, const QString &name);
/// What an object's tool tip and its window say of its click sound ("Lyd ved klik: " and the
/// file's name); empty when it has none.
QString ObjectSoundNote(const QString &name);

/// In test mode starts the current page's background sound in a new player at the normal
/// volume. A page without one leaves the sound of an earlier page playing.
void PlayBackgroundSound();

/// Frees the background player, as the switch to edit mode and the shutdown do.
void FreeBackgroundPlayer();

/// Bring the background player down to the lowered volume (3 every 25 ms), or back up to
/// the normal one (1 every 25 ms, until the page changes). Neither blocks.
void LowerBackgroundVolume();
void RestoreBackgroundVolume();

/// The normal and the lowered background volume: [Project] `BgDefaultVol` and `BgVol`
/// (default "5", "," or ".") times 20, halves to the even neighbour.
int GetBackgroundVolume();
int GetLoweredBackgroundVolume();


/// Heard when the event-sound player reports that a sound ended: the main window's
/// end-of-sound handling (MediaPlayer1Notify) runs.
void EventSoundEnded(const QString &file);

/// The editor's play rule (lowering step 3).
media::EventSoundRule &eventSoundRule();

} // namespace quorelle::editor
