#pragma once

#include "core/text/speech/speech_synthesizer.h"

#include <QString>

namespace quorelle::core {

/// A voice that reads texts aloud without making the caller wait. The programs use the
/// espeak-ng voice of src/controls; tests use a fake that records what it was asked.
class SpeechVoice
{
public:
    virtual ~SpeechVoice() = default;
    /// Starts reading the text and returns at once; whatever the voice was saying stops.
    virtual void speak(const QString &text, SpeechLanguage language) = 0;
    /// Stops reading at once.
    virtual void stop() = 0;
};

} // namespace quorelle::core
