#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace quorelle::core {

/// The two voices the programs speak with: a project in English ("eng") speaks English,
/// every other project Danish.
enum class SpeechLanguage { Danish, English };

/// Text-to-speech on espeak-ng: turns a text into 16-bit signed mono PCM at sampleRate().
///
/// espeak-ng keeps one engine per process, so syntheses run one after another: a call made
/// while another thread synthesises waits for it. Any thread may call.
class SpeechSynthesizer
{
public:
    /// Receives successive blocks of samples; returning false stops the synthesis.
    using SampleSink = std::function<bool(const qint16 *samples, int count)>;

    /// Samples per second of the PCM; 0 when the engine or its voice data is missing.
    static int sampleRate();

    /// Synthesises the text block by block into the sink. True when the whole text was
    /// synthesised; false when the engine is missing, the voice cannot be chosen or the
    /// sink stopped it. A text with nothing to say gives true and no samples.
    static bool synthesize(const QString &text, SpeechLanguage language, const SampleSink &sink);

    /// The whole text as PCM bytes (native byte order); empty on failure.
    static QByteArray synthesizeToBuffer(const QString &text, SpeechLanguage language);
};

/// The text as the engine is given it: control characters (which come from pasted or
/// loaded texts) become blanks, so they are neither spoken nor read as engine commands.
QString speakableText(const QString &text);

} // namespace quorelle::core
