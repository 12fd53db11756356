#pragma once

#include "media/sound/wave_audio.h"

#include <QString>
#include <QVector>

// Sample work shared by the wave store, the recorder and the player; no sound-library
// header leaks from here.
namespace quorelle::media::pcm {

/// Interleaved samples of `from` remixed and resampled to `to` (the bit depth is applied by
/// quantising). The result has exactly round(frames x rate ratio) frames. False with `error`
/// when the resampler refuses.
bool convertSamples(const QVector<float> &in, const PcmFormat &from, const PcmFormat &to,
                    QVector<float> *out, QString *error);

/// The highest absolute sample of `count` samples from `data`, as percent of full scale.
int peakPercent(const float *data, qint64 count);

} // namespace quorelle::media::pcm
