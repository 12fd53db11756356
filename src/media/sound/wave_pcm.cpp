#include "media/sound/wave_pcm.h"

#include <samplerate.h>

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace quorelle::media::pcm {

namespace {

// Output channel j takes the mean of the input channels i with i % outChannels == j, so mono
// spreads to every channel, stereo folds to mono by the mean, and wider layouts fold their
// left-hand and right-hand channels onto left and right.
QVector<float> remix(const QVector<float> &in, int inChannels, int outChannels)
{
    if (inChannels == outChannels)
        return in;
    const qint64 frames = in.size() / inChannels;
    QVector<float> out(frames * outChannels);
    const float *src = in.constData();
    float *dst = out.data();
    if (inChannels == 1) {
        for (qint64 f = 0; f < frames; ++f)
            for (int c = 0; c < outChannels; ++c)
                dst[f * outChannels + c] = src[f];
        return out;
    }
    QVector<int> counts(outChannels, 0);
    for (int i = 0; i < inChannels; ++i)
        ++counts[i % outChannels];
    for (qint64 f = 0; f < frames; ++f) {
        const float *frame = src + f * inChannels;
        float *target = dst + f * outChannels;
        for (int c = 0; c < outChannels; ++c)
            target[c] = 0.0f;
        for (int i = 0; i < inChannels; ++i)
            target[i % outChannels] += frame[i];
        for (int c = 0; c < outChannels; ++c)
            target[c] /= float(counts[c]);
    }
    return out;
}

bool resample(const QVector<float> &in, int channels, int fromRate, int toRate, QVector<float> *out,
              QString *error)
{
    const qint64 frames = in.size() / channels;
    const qint64 wanted = qRound64(double(frames) * toRate / fromRate);
    if (fromRate == toRate || frames == 0) {
        *out = in;
        out->resize(wanted * channels);
        return true;
    }
    // A little head room: the converter may hand out a frame or two more than the ratio says.
    out->resize((wanted + 16) * channels);
    SRC_DATA data{};
    data.data_in = in.constData();
    data.input_frames = long(frames);
    data.data_out = out->data();
    data.output_frames = long(wanted + 16);
    data.src_ratio = double(toRate) / fromRate;
    data.end_of_input = 1;
    const int rc = src_simple(&data, SRC_SINC_FASTEST, channels);
    if (rc != 0) {
        if (error)
            *error = QString::fromUtf8(src_strerror(rc));
        return false;
    }
    // Pad or cut to the exact length, so that joined and sliced sounds keep predictable times.
    const qint64 got = data.output_frames_gen;
    out->resize(wanted * channels);
    if (got < wanted)
        std::fill(out->begin() + got * channels, out->end(), 0.0f);
    return true;
}

void quantise(QVector<float> *samples, int bits)
{
    if (bits != 8 && bits != 16)
        return;
    const float scale = bits == 8 ? 127.0f : 32767.0f;
    for (float &v : *samples)
        v = std::nearbyint(std::clamp(v, -1.0f, 1.0f) * scale) / scale;
}

} // namespace

bool convertSamples(const QVector<float> &in, const PcmFormat &from, const PcmFormat &to,
                    QVector<float> *out, QString *error)
{
    if (from.channels <= 0 || to.channels <= 0 || from.sampleRate <= 0 || to.sampleRate <= 0) {
        if (error)
            *error = QStringLiteral("Invalid format");
        return false;
    }
    // Fewer channels first and more channels last: the resampler then works on the fewest.
    bool ok = true;
    if (to.channels < from.channels)
        ok = resample(remix(in, from.channels, to.channels), to.channels, from.sampleRate,
                      to.sampleRate, out, error);
    else {
        QVector<float> resampled;
        ok = resample(in, from.channels, from.sampleRate, to.sampleRate, &resampled, error);
        if (ok)
            *out = remix(resampled, from.channels, to.channels);
    }
    if (ok && to.bitsPerSample < from.bitsPerSample)
        quantise(out, to.bitsPerSample);
    return ok;
}

int peakPercent(const float *data, qint64 count)
{
    float peak = 0.0f;
    for (qint64 i = 0; i < count; ++i)
        peak = std::max(peak, std::fabs(data[i]));
    return std::min(100, int(std::lround(peak * 100.0f)));
}

} // namespace quorelle::media::pcm
