#pragma once

#include <QString>

namespace quorelle::media {
class BackgroundSound;
class EventSoundPlayer;
class EventSoundRule;
} // namespace quorelle::media

namespace quorelle::viewer {

/// Plays the sound of an event ("SideVis", "MusKlik", "MusInd", "OnVideoPos", ...) of
/// `name` (the object or other text; empty for page events) on the main window's
/// `MediaPlayer1`, by the shared naming and play rule. The flag of the sound's group
/// (`PageSoundFree`, `MouseSoundFree`, ...) goes false until its end. Nothing while the
/// Viewer closes.
void PlayViewerEventSound(const QString &event, const QString &name);
/// The file PlayViewerEventSound() would play for that event; empty when there is none.
QString ViewerEventSoundFile(const QString &event, const QString &name);

/// Starts the current page's background sound in a new player at the normal volume; a page
/// without one leaves the sound of an earlier page playing.
void PlayBackgroundSound();

/// True when the background sound that ended is to play again: the project's `BgLoop`.
bool bgWindowsMediaPlayerPlayStateChange();

/// Frees the background player; `BackgroundSoundOn` becomes false.
void FreeBackgroundPlayer();

/// Bring the background down to the duck volume (1 every 25 ms) or back up to the normal one
/// (1 every 25 ms, until the page changes). Both step on the timer source; neither blocks.
void FadeOutBackgroundVol();
void FadeInBackgroundVol();

/// [Project] `BgDefaultVol` and `BgVol` (default "5", "," or ".") times 20, halves to the
/// even neighbour; a value that is no number counts as 5, with a warning.
int GetBackgroundVolume();
int GetBackgroundDuckVolume();

/// Deletes the "MusKlik" sound of `name` after one question: its ".wav", ".mp3" and ".wma"
/// all go. Other events have no sound to delete here.
void DeleteViewerEventSound(const QString &event, const QString &name);

/// The Viewer's play rule and background sound.
media::EventSoundRule &viewerSoundRule();
media::BackgroundSound &viewerBackgroundSound();

/// The rule hears the ends of this player before anyone else, so that a sound that ends
/// while it waits for the background no longer holds the background down.
void ListenToViewerSoundPlayer(media::EventSoundPlayer *player);

/// Fills the page display's sound entries and the main window's fade-in after a sound.
void InstallViewerSounds();

} // namespace quorelle::viewer
