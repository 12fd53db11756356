#pragma once

#include "support/write_bytes.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

namespace quorelle::test {

/// A PCM ".wav" file around the given sample bytes: the RIFF header and the data chunk.
inline QByteArray pcmWavBytes(const QByteArray &data, int rate, int channels, int bitsPerSample)
{
    const int blockAlign = channels * bitsPerSample / 8;
    QByteArray out;
    const auto u32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    const auto u16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF");
    u32(quint32(36 + data.size()));
    out.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(quint16(channels));
    u32(quint32(rate));
    u32(quint32(rate * blockAlign));
    u16(quint16(blockAlign));
    u16(quint16(bitsPerSample));
    out.append("data");
    u32(quint32(data.size()));
    out.append(data);
    return out;
}

/// A mono 16-bit PCM WAV file of the given length: a RIFF header and a quiet tone.
inline QByteArray wavBytes(int milliseconds, int rate = 8000)
{
    const int samples = rate * milliseconds / 1000;
    QByteArray data(samples * 2, '\0');
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16((i / 8) % 2 ? 800 : -800), data.data() + 2 * i);
    return pcmWavBytes(data, rate, 1, 16);
}

/// A mono 16-bit PCM WAV file of the given length whose every sample tells where in the sound it
/// lies: `first` plus its millisecond. What a sound card played of it tells which part of the
/// sound was heard (`FakeSoundCard::piecesPlayed`). Files with a `first` 10000 apart never read
/// as one another.
inline QByteArray placeMarkedWavBytes(int milliseconds, int first = 1, int rate = 8000)
{
    const int samples = rate * milliseconds / 1000;
    QByteArray data(samples * 2, '\0');
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(first + qint64(i) * 1000 / rate), data.data() + 2 * i);
    return pcmWavBytes(data, rate, 1, 16);
}

} // namespace quorelle::test
