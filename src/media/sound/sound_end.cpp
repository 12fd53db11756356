/*
 * Handles the end of an event sound: SoundEnded frees the host's sound flags, lets IsOwnSoundOf
 * decide whether scanning resumes, and brings the background volume back unless a video or newer
 * sound holds it down.
 */
#include "media/sound/sound_end.h"

#include <QFileInfo>

namespace quorelle::media {

SoundEndHost::~SoundEndHost() = default;

bool IsOwnSoundOf(const QString &file, const QString &objectName)
{
    if (file.isEmpty() || objectName.isEmpty())
        return false;
    // Only the last part of the path counts: "sounds/B12.WAV" becomes "b12.wav" and matches object
    // "B12".
    const QString name = QFileInfo(file).fileName().toLower();
    const QString stem = objectName.toLower();
    for (const char *ext : {".wav", ".mp3", ".wma"}) {
        if (name == stem + QLatin1String(ext))
            return true;
    }
    return false;
}

void SoundEnded(SoundEndHost &host, const QString &file)
{
    host.freePageAndObjectSounds();
    if (IsOwnSoundOf(file, host.scanWaitsForSoundOf()))
        host.resumeScanning();
    host.freeAnswerScoreAndVisitSounds();
    // A sound that started meanwhile keeps the background down; its own end restores it.
    if (host.BackgroundPlayerCreated() && !host.PageVideoPlaying() && host.EventPlayerIdle())
        host.RestoreBackgroundVolume();
}

} // namespace quorelle::media
