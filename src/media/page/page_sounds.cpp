/*
 * Looks up and starts a page's own background sound, and packs what speaking a text needs into a
 * SpeechHost.
 */
#include "media/page/page_sounds.h"

#include "core/play/event_sounds.h"
#include "media/sound/background_sound.h"
#include "media/sound/text_to_speech.h"

namespace quorelle::media {

bool PlayPageBackgroundSound(BackgroundSound &background, const core::EventSoundPlace &place, int volume)
{
    const QString file = core::findBackgroundSoundFile(place);
    // Returning before `background` is touched leaves an earlier page's sound as it was.
    if (file.isEmpty())
        return false;
    background.bgFilename = file;
    background.start(volume);
    return true;
}

void SpeakPageText(const QString &text, const core::IniDocument &project, const core::IniDocument *openProject,
                   std::function<void()> closeMediaPlayer, platform::Timer *clipboardLock)
{
    SpeechHost host;
    // Only a pointer is stored, so `project` must stay alive while the host is used.
    host.project = &project;
    host.language = SpeechLanguageOf(openProject);
    host.closeMediaPlayer = std::move(closeMediaPlayer);
    host.clipboardLock = clipboardLock;
    SpeakText(text, host);
}

} // namespace quorelle::media
