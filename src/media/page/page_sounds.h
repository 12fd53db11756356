#pragma once

#include <QString>

#include <functional>

namespace quorelle::core {
class IniDocument;
struct EventSoundPlace;
} // namespace quorelle::core

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

class BackgroundSound;

/// Starts the background sound of the page at `place` at `volume`; false, with the sound of
/// an earlier page left playing, when the page has none of its own.
bool PlayPageBackgroundSound(BackgroundSound &background, const core::EventSoundPlace &place, int volume);

/// Speaks a text in the voice of the open project's language (`openProject` none: the user
/// interface's), as `project`'s `AutoSpeak` asks; `closeMediaPlayer` stops what the main
/// player plays first, and `clipboardLock` (the window's `tiZuzerava`, may be none) keeps
/// the clipboard reader from speaking the same text again.
void SpeakPageText(const QString &text, const core::IniDocument &project, const core::IniDocument *openProject,
                   std::function<void()> closeMediaPlayer, platform::Timer *clipboardLock);

} // namespace quorelle::media
