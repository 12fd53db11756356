#include "core/text/speech/speech_synthesizer.h"

#include <QMutex>
#include <QMutexLocker>
#include <QtDebug>

#include <espeak-ng/speak_lib.h>

namespace quorelle::core {

namespace {

// espeak-ng's engine, its voice and its call-back are process-wide.
QMutex &engineMutex()
{
    static QMutex mutex;
    return mutex;
}

struct SynthesisContext
{
    const SpeechSynthesizer::SampleSink *sink = nullptr;
    bool stopped = false;
};

int synthCallback(short *wav, int numsamples, espeak_EVENT *events)
{
    // The context rides on the events of this synthesis as their user data.
    auto *context = events ? static_cast<SynthesisContext *>(events->user_data) : nullptr;
    if (!context || !wav || numsamples <= 0)
        return 0;
    if (!(*context->sink)(wav, numsamples)) {
        context->stopped = true;
        return 1;
    }
    return 0;
}

/// Starts the engine on first use; the sample rate, or 0 when it cannot start.
int engineRate()
{
    static const int rate = [] {
        // Short blocks let a stop take effect quickly.
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r <= 0) {
            qWarning("Speech: espeak-ng could not start; texts will not be spoken");
            return 0;
        }
        espeak_SetSynthCallback(synthCallback);
        return r;
    }();
    return rate;
}

const char *voiceName(SpeechLanguage language)
{
    return language == SpeechLanguage::English ? "en" : "da";
}

} // namespace

QString speakableText(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char(' ');
    }
    return result;
}

int SpeechSynthesizer::sampleRate()
{
    QMutexLocker lock(&engineMutex());
    return engineRate();
}

bool SpeechSynthesizer::synthesize(const QString &text, SpeechLanguage language, const SampleSink &sink)
{
    QMutexLocker lock(&engineMutex());
    if (engineRate() <= 0)
        return false;
    const QString speakable = speakableText(text);
    if (speakable.trimmed().isEmpty())
        return true;
    if (espeak_SetVoiceByName(voiceName(language)) != EE_OK) {
        qWarning("Speech: espeak-ng has no voice \"%s\"", voiceName(language));
        return false;
    }
    const QByteArray utf8 = speakable.toUtf8();
    SynthesisContext context;
    context.sink = &sink;
    // Plain text: without espeakSSML or espeakPHONEMES nothing in the text is read as markup.
    const espeak_ERROR result = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, &context);
    if (result != EE_OK) {
        qWarning("Speech: espeak-ng failed to synthesise (%d)", int(result));
        return false;
    }
    return !context.stopped;
}

QByteArray SpeechSynthesizer::synthesizeToBuffer(const QString &text, SpeechLanguage language)
{
    QByteArray pcm;
    const bool ok = synthesize(text, language, [&pcm](const qint16 *samples, int count) {
        pcm.append(reinterpret_cast<const char *>(samples), qsizetype(count) * qsizetype(sizeof(qint16)));
        return true;
    });
    return ok ? pcm : QByteArray();
}

} // namespace quorelle::core
