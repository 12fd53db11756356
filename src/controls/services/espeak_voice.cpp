/*
 * Plays speech by polling: speak() opens an audio sink and a stream, then a 20 ms timer moves as
 * many bytes as the sink has room for from the stream to the output. Sink, output, stream and
 * timer form one session that stop() ends as a whole. speak() calls it before starting anew, and
 * pump() calls it on a device error or once playback is over.
 */
#include "controls/services/espeak_voice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace quorelle::controls {

namespace {
// How far synthesis may run ahead of playback, and how often the output is fed.
constexpr int kAheadSeconds = 2;
constexpr int kPumpMs = 20;
} // namespace

EspeakVoice::EspeakVoice(QObject *parent)
    : QObject(parent)
{
    m_pump.setInterval(kPumpMs);
    connect(&m_pump, &QTimer::timeout, this, &EspeakVoice::pump);
}

EspeakVoice::~EspeakVoice()
{
    stop();
}

void EspeakVoice::speak(const QString &text, core::SpeechLanguage language)
{
    stop();
    if (core::speakableText(text).trimmed().isEmpty())
        return;
    const int rate = core::SpeechSynthesizer::sampleRate();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (rate <= 0 || device.isNull())
        return;

    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_sink = new QAudioSink(device, format, this);
    m_output = m_sink->start();
    if (!m_output) {
        stop();
        return;
    }

    // Two bytes per mono 16-bit sample: at 22050 Hz the limit is 22050 * 2 * 2 = 88200 bytes.
    m_stream = std::make_unique<core::SpeechStream>(text, language, qsizetype(rate) * 2 * kAheadSeconds);
    m_pump.start();
}

void EspeakVoice::stop()
{
    m_pump.stop();
    m_stream.reset();
    if (m_sink) {
        m_sink->stop();
        delete m_sink;
        m_sink = nullptr;
        // The sink owns the device start() returned, so the pointer is only cleared.
        m_output = nullptr;
    }
}

void EspeakVoice::pump()
{
    if (!m_sink || !m_stream)
        return;
    const QAudio::Error error = m_sink->error();
    if (error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError) {
        stop();
        return;
    }
    const qsizetype room = m_sink->bytesFree();
    if (room > 0) {
        const QByteArray part = m_stream->take(room);
        if (!part.isEmpty())
            m_output->write(part);
    }
    // Idle once the output has played everything it was given.
    if (m_stream->drained() && m_sink->state() == QAudio::IdleState)
        stop();
}

} // namespace quorelle::controls
