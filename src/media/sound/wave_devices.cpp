/*
 * Records and plays through Qt Multimedia, with float frames in a WaveStore between the device's
 * sample format and the file. The recorder gathers frames as the source delivers them and writes
 * the sound only in stop(). The player loads and converts the whole file in play(), after which
 * the sink pulls finished bytes from a LevelBuffer. In both, a non-null source or sink pointer
 * means active, and stop() clears it through release() before deactivated() goes out.
 */
#include "media/sound/wave_devices.h"

#include "media/sound/wave_pcm.h"
#include "media/sound/wave_store.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QFile>
#include <QIODevice>
#include <QMediaDevices>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace quorelle::media {

namespace {

// The components' buffer length: 100 ms.
constexpr qint64 kBufferMicroseconds = 100000;

QAudioFormat::SampleFormat sampleFormatOfBits(int bits)
{
    return bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16;
}

int bitsOfSampleFormat(QAudioFormat::SampleFormat format)
{
    switch (format) {
    case QAudioFormat::UInt8:
        return 8;
    // Float counts as 32 bit too, so pcmOf() describes both types alike.
    case QAudioFormat::Int32:
    case QAudioFormat::Float:
        return 32;
    default:
        return 16;
    }
}

/// The device format closest to `wanted`: the wanted one when the device takes it, else the
/// device's own preference (the samples are converted on the way).
QAudioFormat deviceFormat(const QAudioDevice &device, const PcmFormat &wanted)
{
    QAudioFormat format;
    format.setSampleRate(wanted.sampleRate);
    format.setChannelCount(wanted.channels);
    format.setSampleFormat(sampleFormatOfBits(wanted.bitsPerSample));
    if (device.isFormatSupported(format))
        return format;
    // The second try gives up only the depth: an 8 bit request on a device that takes just 16 bit
    // keeps its rate and channels.
    format.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(format))
        return format;
    // This may differ in rate, channels and sample type, so callers must go on with the returned
    // format, not the wanted one.
    return device.preferredFormat();
}

PcmFormat pcmOf(const QAudioFormat &format)
{
    return PcmFormat{format.sampleRate(), bitsOfSampleFormat(format.sampleFormat()), format.channelCount()};
}

void appendBytesAsFrames(const QAudioFormat &format, const QByteArray &bytes, WaveStore *store,
                         int *levelPercent)
{
    const int sampleBytes = format.bytesPerSample();
    const int frameBytes = format.bytesPerFrame();
    // An unset format has sizes of 0. Leaving here avoids a division by zero and keeps the
    // caller's level unchanged.
    if (sampleBytes <= 0 || frameBytes <= 0)
        return;
    const qint64 frames = bytes.size() / frameBytes;
    QVector<float> samples(frames * format.channelCount());
    const char *src = bytes.constData();
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = format.normalizedSampleValue(src + i * sampleBytes);
    *levelPercent = pcm::peakPercent(samples.constData(), samples.size());
    store->appendFrames(samples.constData(), frames);
}

QByteArray framesAsBytes(const QAudioFormat &format, const QVector<float> &samples)
{
    const int sampleBytes = format.bytesPerSample();
    QByteArray bytes(samples.size() * sampleBytes, '\0');
    char *dst = bytes.data();
    for (qsizetype i = 0; i < samples.size(); ++i) {
        // A value beyond full scale would overflow the integer casts below.
        const float v = std::clamp(samples[i], -1.0f, 1.0f);
        char *at = dst + i * sampleBytes;
        switch (format.sampleFormat()) {
        // Unsigned bytes are centred on 128: -1 becomes 1, 0 becomes 128 and 1 becomes 255.
        case QAudioFormat::UInt8:
            *reinterpret_cast<quint8 *>(at) = quint8(std::lround(v * 127.0f) + 128);
            break;
        case QAudioFormat::Int32: {
            // Scaled in double, since a float would round 2147483647 up to 2147483648, one past
            // the largest qint32.
            const qint32 s = qint32(std::lround(double(v) * 2147483647.0));
            memcpy(at, &s, sizeof s);
            break;
        }
        case QAudioFormat::Float:
            memcpy(at, &v, sizeof v);
            break;
        default: {
            // The scale is symmetric: -1 becomes -32767 and 1 becomes 32767, so -32768 does not
            // occur.
            const qint16 s = qint16(std::lround(v * 32767.0f));
            memcpy(at, &s, sizeof s);
            break;
        }
        }
    }
    return bytes;
}

// Keeps the whole recording in memory in the device's format and converts it to the chosen one at
// the end. Destruction only releases the device: it saves nothing and emits nothing, so a
// recording to be kept needs stop() first.
class DeviceWaveRecorder : public WaveRecorder
{
public:
    using WaveRecorder::WaveRecorder;
    ~DeviceWaveRecorder() override { release(); }

    PcmFormat format() const override { return m_format; }
    void setFormat(const PcmFormat &format) override { m_format = format; }
    bool isActive() const override { return m_source != nullptr; }
    bool isPaused() const override { return m_paused; }

    bool start(const QString &file) override
    {
        // Ends a running recording first, with its own save and deactivated(), before m_file and
        // m_captured are reused.
        stop();
        const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
        if (inputs.isEmpty())
            return refuse(WaveAudioError::NoInputDevice, QStringLiteral("No input device"));
        QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull())
            device = inputs.first();
        // Opening for writing finds an unusable path before the device starts. It also empties an
        // existing file, which stays empty until stop() saves.
        QFile probe(file);
        if (!probe.open(QIODevice::WriteOnly))
            return refuse(WaveAudioError::FileError, probe.errorString());
        probe.close();

        m_capture = deviceFormat(device, m_format);
        // The store takes the device's format, which may not be m_format; stop() does the
        // conversion.
        m_captured.setFormat(pcmOf(m_capture));
        m_source = new QAudioSource(device, m_capture); // no parent: see the player
        // 100 ms at 22050 Hz, 16 bit stereo is 2205 frames of 4 bytes, so 8820 bytes.
        m_source->setBufferSize(int(m_capture.bytesForDuration(kBufferMicroseconds)));
        m_input = m_source->start();
        if (!m_input || m_source->error() != QAudio::NoError) {
            // Released before the report, so that a listener to failed() finds the recorder
            // inactive. The empty file left by the probe goes too.
            release();
            QFile::remove(file);
            return refuse(WaveAudioError::NoInputDevice, QStringLiteral("The input device cannot be opened"));
        }
        m_file = file;
        m_paused = false;
        connect(m_input, &QIODevice::readyRead, this, [this] { readInput(); });
        // The device went away: keep what was recorded. Stopped after the source's own signal
        // has returned, since stop() deletes the source.
        connect(
            m_source, &QAudioSource::stateChanged, this,
            [this, source = m_source](QAudio::State state) {
                // A queued report can arrive after stop(); it is ignored once m_source is null or
                // another object.
                if (source == m_source && state == QAudio::StoppedState
                    && m_source->error() != QAudio::NoError)
                    stop();
            },
            Qt::QueuedConnection);
        Q_EMIT activated();
        return true;
    }

    void setPaused(bool paused) override
    {
        if (!m_source || paused == m_paused)
            return;
        // The input keeps running and what arrives while paused is dropped: suspending the
        // device lets some back ends hand over everything they buffered meanwhile on resume.
        readInput();
        // The flag changes only after the read: on pausing, what came before is kept, and on
        // resuming, what came during the pause is still dropped.
        m_paused = paused;
    }

    void stop() override
    {
        if (!m_source)
            return;
        // Fetches what arrived since the last readyRead. It must precede release(), which clears
        // m_paused and deletes the source.
        readInput();
        m_source->stop();
        release();
        QString error;
        // Moved to a local before any signal goes out, so a listener may start a new recording
        // without touching this one.
        WaveStore recorded = std::move(m_captured);
        m_captured.clear();
        // m_format is read only now, so a setFormat() made during the recording decides the saved
        // format. A failed conversion skips the save, and deactivated() follows either way.
        if (!recorded.convert(m_format, &error) || !recorded.save(m_file, &error))
            Q_EMIT failed(WaveAudioError::FileError, error);
        Q_EMIT deactivated();
    }

private:
    bool refuse(WaveAudioError why, const QString &detail)
    {
        Q_EMIT failed(why, detail);
        return false;
    }

    void readInput()
    {
        if (!m_input)
            return;
        const QByteArray bytes = m_input->readAll();
        // The bytes have already left the device at this point, so returning while paused discards
        // them.
        if (bytes.isEmpty() || m_paused)
            return;
        int percent = 0;
        appendBytesAsFrames(m_capture, bytes, &m_captured, &percent);
        Q_EMIT level(percent);
    }

    void release()
    {
        if (m_source) {
            m_source->disconnect(this);
            delete m_source;
        }
        m_source = nullptr;
        m_input = nullptr;
        m_paused = false;
    }

    PcmFormat m_format;
    // The format the device delivers; m_format is the one the file gets.
    QAudioFormat m_capture;
    WaveStore m_captured;
    QString m_file;
    QAudioSource *m_source = nullptr;
    QPointer<QIODevice> m_input;
    bool m_paused = false;
};

/// The bytes the sink pulls, reporting the peak of every piece it hands out.
class LevelBuffer : public QIODevice
{
    Q_OBJECT
public:
    LevelBuffer(QByteArray bytes, QAudioFormat format, QObject *parent)
        : QIODevice(parent), m_bytes(std::move(bytes)), m_format(format)
    {
        open(QIODevice::ReadOnly);
    }
    // For a sequential device QIODevice keeps no position of its own, so m_pos alone tells how far
    // reading has come.
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        // The base class adds bytes it has read ahead but not yet handed out.
        return m_bytes.size() - m_pos.load() + QIODevice::bytesAvailable();
    }

Q_SIGNALS:
    void level(int percent);

protected:
    // The sink may pull from its own thread: only the atomic position and the signal are
    // touched here, and the signal reaches the player queued.
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 pos = m_pos.load();
        // The last piece may be short: with 10000 bytes, position 8192 and a request for 4096,
        // 1808 are copied. The next call returns 0, and the sink runs idle.
        const qint64 n = std::min<qint64>(maxSize, m_bytes.size() - pos);
        if (n <= 0)
            return 0;
        memcpy(data, m_bytes.constData() + pos, size_t(n));
        m_pos.store(pos + n);
        const int sampleBytes = m_format.bytesPerSample();
        float peak = 0.0f;
        // The test of sampleBytes also prevents an endless loop, since a step of 0 would never
        // advance i.
        for (qint64 i = 0; sampleBytes > 0 && i + sampleBytes <= n; i += sampleBytes)
            peak = std::max(peak, std::fabs(m_format.normalizedSampleValue(data + i)));
        Q_EMIT level(std::min(100, int(std::lround(peak * 100.0f))));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    QAudioFormat m_format;
    std::atomic<qint64> m_pos{0};
};

// Plays from memory: once play() has returned, the file is no longer read. The end of the sound
// comes back as a state change of the sink, which leads to stop() and so to deactivated().
class DeviceWavePlayer : public WavePlayer
{
public:
    using WavePlayer::WavePlayer;
    ~DeviceWavePlayer() override { release(); }

    bool isActive() const override { return m_sink != nullptr; }
    bool isPaused() const override { return m_paused; }

    bool play(const QString &file) override
    {
        stop();
        const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
        if (outputs.isEmpty())
            return refuse(WaveAudioError::NoOutputDevice, QStringLiteral("No output device"));
        WaveStore sound;
        QString error;
        if (!sound.load(file, &error))
            return refuse(WaveAudioError::FileError, error);
        QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            device = outputs.first();
        const QAudioFormat format = deviceFormat(device, sound.format());
        const PcmFormat played = pcmOf(format);
        // Only rate and channels are matched to the device here; the depth stays the file's own,
        // because framesAsBytes() writes the device's sample type.
        if (!sound.convert(PcmFormat{played.sampleRate, sound.format().bitsPerSample, played.channels}, &error))
            return refuse(WaveAudioError::FormatError, error);

        // No parent: this Qt gives the sink's back end the sink's parent too, and a parent that
        // deletes both frees the back end twice. The sink is deleted by hand in release().
        m_sink = new QAudioSink(device, format);
        // The sink's child, so that it outlives the sink that reads it.
        m_buffer = new LevelBuffer(framesAsBytes(format, sound.samples()), format, m_sink);
        connect(m_buffer, &LevelBuffer::level, this, &WavePlayer::level, Qt::QueuedConnection);
        m_sink->setBufferSize(int(format.bytesForDuration(kBufferMicroseconds)));
        // Idle: the buffer is played out; Stopped with an error: the device went away. The
        // sink is stopped after its own signal has returned, never from inside it.
        connect(
            m_sink, &QAudioSink::stateChanged, this,
            [this, sink = m_sink](QAudio::State state) {
                if (sink == m_sink
                    && (state == QAudio::IdleState
                        || (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError)))
                    stop();
            },
            Qt::QueuedConnection);
        // Started after the connections are made, so that even a very short sound's idle state is
        // noticed.
        m_sink->start(m_buffer);
        if (m_sink->error() != QAudio::NoError) {
            release();
            return refuse(WaveAudioError::NoOutputDevice, QStringLiteral("The output device cannot be opened"));
        }
        m_paused = false;
        Q_EMIT activated();
        return true;
    }

    void setPaused(bool paused) override
    {
        if (!m_sink || paused == m_paused)
            return;
        // Unlike the recorder, the device itself is suspended: unread bytes simply wait in the
        // LevelBuffer.
        m_paused = paused;
        if (paused)
            m_sink->suspend();
        else
            m_sink->resume();
    }

    void stop() override
    {
        if (!m_sink)
            return;
        // Disconnected before stopping, so the state change this causes does not call stop()
        // again.
        m_sink->disconnect(this);
        m_sink->stop();
        release();
        Q_EMIT deactivated();
    }

private:
    bool refuse(WaveAudioError why, const QString &detail)
    {
        Q_EMIT failed(why, detail);
        return false;
    }

    void release()
    {
        if (m_buffer)
            m_buffer->disconnect(this);
        if (m_sink) {
            m_sink->disconnect(this);
            delete m_sink; // and its buffer
        }
        // Deleting the sink also deleted the buffer, so both pointers are cleared together;
        // isActive() and the queued handler rely on m_sink being null.
        m_sink = nullptr;
        m_buffer = nullptr;
        m_paused = false;
    }

    QAudioSink *m_sink = nullptr;
    LevelBuffer *m_buffer = nullptr;
    bool m_paused = false;
};

} // namespace

WaveRecorder *makeDeviceWaveRecorder(QObject *parent) { return new DeviceWaveRecorder(parent); }
WavePlayer *makeDeviceWavePlayer(QObject *parent) { return new DeviceWavePlayer(parent); }

} // namespace quorelle::media

#include "wave_devices.moc"
