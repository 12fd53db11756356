#pragma once

#include "core/text/speech/speech_voice.h"

#include <QString>

#include <functional>
#include <memory>

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

/// What the reading-aloud rule needs of the program that reads: the project document (its
/// `AutoSpeak` decides how a text is read), the voice's language, the player to stop first
/// and the timer that blocks reading for a while after a text was handed to an outside reader.
struct SpeechHost
{
    const core::IniDocument *project = nullptr;
    core::SpeechLanguage language = core::SpeechLanguage::Danish;
    std::function<void()> closeMediaPlayer;
    /// The main window's `tiZuzerava`; none when the window has no such timer.
    platform::Timer *clipboardLock = nullptr;
};

/// Makes the program's speech voice (espeak-ng) unless one is installed. A voice that
/// cannot be made leaves the program silent.
void CreateSpeechVoice();
/// Replaces the voice; nullptr silences speech. Tests install a voice of their own.
void setSpeechVoice(std::unique_ptr<core::SpeechVoice> voice);
/// The voice in use, or none.
core::SpeechVoice *speechVoice();

/// The voice's language for a project: English when its `Sprog` of section `Projekt` is
/// "eng", else Danish; without a project, the user interface's language.
core::SpeechLanguage SpeechLanguageOf(const core::IniDocument *project);

/// Reads a text with the voice, in upper case, without waiting; whatever the voice was
/// saying stops.
void SpeakWithSapi(const QString &text, core::SpeechLanguage language);

/// Reads a text aloud the way the project asks (`AutoSpeak` of section `Project`):
/// "Default" (also when missing) with the voice in the host's language; "External" by
/// putting the text on the clipboard for an outside reading program that watches it, after
/// which nothing more is read while the lock timer runs; any other value reads nothing.
/// While the lock timer runs the call does nothing at all. Every failure is silent.
void SpeakText(const QString &text, const SpeechHost &host);

} // namespace quorelle::media
