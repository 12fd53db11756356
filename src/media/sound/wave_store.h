#pragma once

#include "media/sound/wave_audio.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace quorelle::media {

/// A sound held in memory as PCM samples: loaded from and saved to ".wav" (any file
/// libsndfile reads), converted between formats, sliced, measured and extended.
class WaveStore
{
public:
    /// Files larger than this are refused before they are read.
    static constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;

    bool load(const QString &path, QString *error = nullptr);
    bool save(const QString &path, QString *error = nullptr) const;
    /// Resamples (libsamplerate) and remixes to the format.
    bool convert(const PcmFormat &format, QString *error = nullptr);
    /// The part from `fromMs` that lasts `lengthMs` (cut at the end).
    WaveStore slice(int fromMs, int lengthMs) const;
    /// The highest absolute sample as percent of full scale (0-100).
    int peakLevel() const;
    int lengthMs() const;
    bool isEmpty() const;
    void clear();
    PcmFormat format() const;
    void setFormat(const PcmFormat &format); ///< an empty store in that format
    void appendSilence(int ms);
    /// Appends another wave, converted to this store's format first.
    bool append(const WaveStore &other, QString *error = nullptr);

    /// The samples, interleaved by channel, in -1..1 (what the recorder and player move).
    const QVector<float> &samples() const { return m_samples; }
    qint64 frameCount() const;
    /// Appends `frames` interleaved frames in the store's format.
    void appendFrames(const float *interleaved, qint64 frames);
    /// Room for this many frames in all, so that appending them does not move the samples.
    void reserveFrames(qint64 frames) { m_samples.reserve(frames * m_format.channels); }

private:
    PcmFormat m_format;
    QVector<float> m_samples; ///< interleaved, -1..1
};

/// Writes the listed files one after another into `target` (a new ".wav" in the first
/// file's format unless `format` is given), with `silenceMs` of silence between two files.
bool JoinWaveFiles(const QString &target, const QStringList &files, int silenceMs,
                   const PcmFormat *format = nullptr, QString *error = nullptr);

} // namespace quorelle::media
