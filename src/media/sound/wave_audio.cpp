/*
 * Holds the fixed list of PCM formats and makes recorders and players. Each maker asks its stored
 * factory first and falls back to the device version when that factory is empty, so a factory has
 * to be set before the object it should make.
 */
#include "media/sound/wave_audio.h"

#include "media/sound/wave_devices.h"

namespace quorelle::media {

QString PcmFormat::name() const
{
    return QStringLiteral("%1 Hz, %2 bit, %3")
        .arg(sampleRate)
        .arg(bitsPerSample)
        .arg(channels == 1 ? QStringLiteral("mono") : QStringLiteral("stereo"));
}

const QVector<PcmFormat> &pcmFormats()
{
    static const QVector<PcmFormat> formats = [] {
        QVector<PcmFormat> list;
        for (int rate : {8000, 11025, 22050, 44100, 48000})
            for (int bits : {8, 16})
                for (int channels : {1, 2})
                    list.append(PcmFormat{rate, bits, channels});
        return list;
    }();
    return formats;
}

int pcmFormatNumber(const PcmFormat &format)
{
    // indexOf gives -1 for an unknown format, which becomes 0. For 22050 Hz, 16 bit, stereo the
    // index is 2 * 4 + 2 + 1 = 11, so the number is 12.
    return int(pcmFormats().indexOf(format)) + 1;
}

WaveRecorder::WaveRecorder(QObject *parent) : QObject(parent) {}
WaveRecorder::~WaveRecorder() = default;
WavePlayer::WavePlayer(QObject *parent) : QObject(parent) {}
WavePlayer::~WavePlayer() = default;

namespace {

WaveRecorderFactory &recorderFactory()
{
    // A local static is built on first use, so it is ready even for a caller that runs during
    // static initialisation.
    static WaveRecorderFactory factory;
    return factory;
}

WavePlayerFactory &playerFactory()
{
    static WavePlayerFactory factory;
    return factory;
}

} // namespace

void setWaveRecorderFactory(WaveRecorderFactory factory) { recorderFactory() = std::move(factory); }
void setWavePlayerFactory(WavePlayerFactory factory) { playerFactory() = std::move(factory); }

WaveRecorder *makeWaveRecorder(QObject *parent)
{
    return recorderFactory() ? recorderFactory()(parent) : makeDeviceWaveRecorder(parent);
}

WavePlayer *makeWavePlayer(QObject *parent)
{
    return playerFactory() ? playerFactory()(parent) : makeDeviceWavePlayer(parent);
}

} // namespace quorelle::media
