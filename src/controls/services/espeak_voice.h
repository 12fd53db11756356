#pragma once

#include "core/text/speech/speech_stream.h"
#include "core/text/speech/speech_voice.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QAudioSink;
class QIODevice;

namespace quorelle::controls {

/// The programs' speech voice: espeak-ng synthesises on a worker thread while the audio
/// output plays what is ready, so speaking never holds up the window and a long text is
/// never kept whole in memory. A new text, stop() and the voice's end stop the old one.
/// Without an audio output nothing is heard and nothing fails.
class EspeakVoice : public QObject, public core::SpeechVoice
{
    Q_OBJECT
public:
    explicit EspeakVoice(QObject *parent = nullptr);
    ~EspeakVoice() override;

    void speak(const QString &text, core::SpeechLanguage language) override;
    void stop() override;

    /// True from speak() until the text has been played or stopped.
    bool isSpeaking() const { return m_stream != nullptr; }

private:
    void pump();

    std::unique_ptr<core::SpeechStream> m_stream;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_output = nullptr;
    QTimer m_pump;
};

} // namespace quorelle::controls
