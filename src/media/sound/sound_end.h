#pragma once

#include <QString>

namespace quorelle::media {

/// What the end of an event sound touches in the program that played it: its sound-free
/// flags, switch scanning, its background sound and the videos of its page. The editor and
/// the Viewer each give one.
class SoundEndHost
{
public:
    virtual ~SoundEndHost();

    /// The flags of the page sound and of the object (mouse) sounds become true.
    virtual void freePageAndObjectSounds() = 0;
    /// The flags of the answer, score and page-visit sounds become true.
    virtual void freeAnswerScoreAndVisitSounds() = 0;

    /// The object whose own sound switch scanning waits for, or empty when scanning waits
    /// for no sound.
    virtual QString scanWaitsForSoundOf() const { return {}; }
    /// Scanning goes on after the object's sound: the scan text cleared, a paused scan
    /// running again, its timers restarted with their counters at 0.
    virtual void resumeScanning() {}

    /// True while the background-sound player exists.
    virtual bool BackgroundPlayerCreated() const = 0;
    /// True while a video of the page plays.
    virtual bool PageVideoPlaying() const = 0;
    /// True when the event-sound player has no sound going (a newer one may have started
    /// before this end was heard).
    virtual bool EventPlayerIdle() const = 0;
    /// Brings the background volume back up to its normal level.
    virtual void RestoreBackgroundVolume() = 0;
};

/// True when the file is the object's own sound: its name, in lower case, is the object's
/// name with ".wav", ".mp3" or ".wma".
bool IsOwnSoundOf(const QString &file, const QString &objectName);

/// The end of a sound of the event-sound player (`MediaPlayer1Notify`), whatever ended it:
/// played out, stopped, closed or failed, so that nothing waiting on a flag hangs.
void SoundEnded(SoundEndHost &host, const QString &file);

} // namespace quorelle::media
