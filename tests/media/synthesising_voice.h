#pragma once

#include "core/text/speech/speech_synthesizer.h"
#include "core/text/speech/speech_voice.h"
#include "media/sound/text_to_speech.h"

#include <QByteArray>
#include <QList>

namespace quorelle::test {

/// Installs, for its lifetime, a speech voice that synthesises what it is asked to say with
/// the real engine and keeps the samples instead of playing them.
class SynthesisingVoice
{
public:
    struct Spoken
    {
        QString text;
        core::SpeechLanguage language;
        QByteArray pcm;
    };

    SynthesisingVoice() { media::setSpeechVoice(std::make_unique<Voice>(&m_spoken)); }
    ~SynthesisingVoice() { media::setSpeechVoice(nullptr); }
    SynthesisingVoice(const SynthesisingVoice &) = delete;
    SynthesisingVoice &operator=(const SynthesisingVoice &) = delete;

    const QList<Spoken> &spoken() const { return m_spoken; }

private:
    struct Voice : core::SpeechVoice
    {
        QList<Spoken> *spoken;
        explicit Voice(QList<Spoken> *out) : spoken(out) {}
        void speak(const QString &text, core::SpeechLanguage language) override
        {
            spoken->append({text, language, core::SpeechSynthesizer::synthesizeToBuffer(text, language)});
        }
        void stop() override {}
    };
    QList<Spoken> m_spoken;
};

} // namespace quorelle::test
