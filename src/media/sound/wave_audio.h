#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

namespace quorelle::media {

/// A PCM format a sound is recorded or converted in.
struct PcmFormat
{
    int sampleRate = 22050;
    int bitsPerSample = 16;
    int channels = 2;

    /// "22050 Hz, 16 bit, stereo": the line the recorder's format list shows.
    QString name() const;
    bool operator==(const PcmFormat &o) const
    {
        return sampleRate == o.sampleRate && bitsPerSample == o.bitsPerSample && channels == o.channels;
    }
};

/// The recorder's formats, numbered 1 to 20 in a fixed order: 8000, 11025, 22050, 44100 and
/// 48000 Hz, each as 8 bit mono, 8 bit stereo, 16 bit mono, 16 bit stereo.
const QVector<PcmFormat> &pcmFormats();
/// The number (1-based) of a format in pcmFormats(), 0 when it is none of them.
int pcmFormatNumber(const PcmFormat &format);

/// Why a recorder or player could not start.
enum class WaveAudioError { NoInputDevice, NoOutputDevice, FileError, FormatError };

/// Records the default input into a ".wav" file in a chosen PCM format.
///
/// activated() follows a successful start(), deactivated() the end of a recording however it
/// ended (stop(), an error after the start, destruction does not report). level() reports the
/// input level in percent while recording.
class WaveRecorder : public QObject
{
    Q_OBJECT
public:
    explicit WaveRecorder(QObject *parent = nullptr);
    ~WaveRecorder() override;

    virtual PcmFormat format() const = 0;
    virtual void setFormat(const PcmFormat &format) = 0;
    /// Starts recording into `file`, replacing it. False (and failed()) when it cannot start,
    /// for instance NoInputDevice.
    virtual bool start(const QString &file) = 0;
    virtual bool isActive() const = 0;
    virtual bool isPaused() const = 0;
    virtual void setPaused(bool paused) = 0;
    /// Ends the recording and closes the file so that it is a whole ".wav".
    virtual void stop() = 0;

Q_SIGNALS:
    void activated();
    void deactivated();
    void level(int percent);
    void failed(quorelle::media::WaveAudioError error, const QString &detail);
};

/// Plays one ".wav" file with the same reports as the recorder.
class WavePlayer : public QObject
{
    Q_OBJECT
public:
    explicit WavePlayer(QObject *parent = nullptr);
    ~WavePlayer() override;

    virtual bool play(const QString &file) = 0;
    virtual bool isActive() const = 0;
    virtual bool isPaused() const = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    void activated();
    void deactivated();
    void level(int percent);
    void failed(quorelle::media::WaveAudioError error, const QString &detail);
};

/// Makers of recorders and players: by default on Qt Multimedia (QAudioSource, QAudioSink);
/// tests install their own. An empty function restores the default.
using WaveRecorderFactory = std::function<WaveRecorder *(QObject *parent)>;
using WavePlayerFactory = std::function<WavePlayer *(QObject *parent)>;
void setWaveRecorderFactory(WaveRecorderFactory factory);
void setWavePlayerFactory(WavePlayerFactory factory);
WaveRecorder *makeWaveRecorder(QObject *parent);
WavePlayer *makeWavePlayer(QObject *parent);

} // namespace quorelle::media
