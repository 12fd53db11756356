#pragma once

#include "core/text/speech/speech_voice.h"

#include <QString>

#include <memory>

namespace quorelle::editor {

// The editor's side of the reading-aloud rule that both programs share (media/text_to_speech.h):
// the open project, the main player and the lock timer come from the main window.

/// Makes the speech voice (espeak-ng) unless one is installed; called once when the main
/// window is first shown. A voice that cannot be made leaves the editor silent.
void CreateSpeechVoice();

/// Reads a text aloud the way the open project asks (`AutoSpeak` of section `Project`):
/// "Default" (also when missing) with the voice; "External" by putting the text on the
/// clipboard for an outside reading program that watches it, and then nothing more is read
/// for 500 ms (the main window's timer `tiZuzerava`); any other value reads nothing.
/// While `tiZuzerava` runs the call does nothing. Every failure is silent.
void SpeakText(const QString &text);

/// Reads a text with the voice, in upper case, without waiting; the language is the open
/// project's (`Sprog` of section `Projekt`: "eng" English, else Danish) or, with no
/// project open, the user interface's. Whatever the voice was saying stops.
void SpeakWithSapi(const QString &text);

/// Replaces the voice; nullptr silences speech. Tests install a recording fake.
void setSpeechVoice(std::unique_ptr<core::SpeechVoice> voice);
/// The voice in use, or none.
core::SpeechVoice *speechVoice();

} // namespace quorelle::editor
