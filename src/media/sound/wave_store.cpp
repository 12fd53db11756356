/*
 * Decodes sound files into interleaved float samples, edits them in memory and writes them back as
 * WAV. Samples stay floats at whatever bit depth the format names; a save has libsndfile encode
 * them into a byte buffer through callbacks and hands the finished bytes to one file write.
 * Joining builds on the same calls: sources are loaded and converted in parallel, then appended in
 * list order to one store and saved. The format has to be settled before samples are added, since
 * it decides how many floats make a frame.
 */
#include "media/sound/wave_store.h"

#include "media/sound/wave_pcm.h"

#include "core/files/save_file.h"

#include <sndfile.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

namespace quorelle::media {

namespace {

struct SndfileCloser
{
    void operator()(SNDFILE *f) const { sf_close(f); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Float and double count as 32, so such a file saved again becomes 32-bit integer PCM; 16-bit PCM
// and compressed encodings such as Vorbis fall to the default 16.
int bitsOfSubtype(int format)
{
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
        return 8;
    case SF_FORMAT_PCM_24:
        return 24;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
        return 32;
    default:
        return 16;
    }
}

int subtypeOfBits(int bits)
{
    switch (bits) {
    case 8:
        return SF_FORMAT_PCM_U8; // what 8-bit ".wav" holds
    case 24:
        return SF_FORMAT_PCM_24;
    case 32:
        return SF_FORMAT_PCM_32;
    default:
        return SF_FORMAT_PCM_16;
    }
}

// Rounds to the nearest frame: 250 ms at 44100 Hz is 11025 frames, 1 ms at 22050 Hz is 22.05 and
// so 22.
qint64 framesForMs(const PcmFormat &format, qint64 ms)
{
    return qRound64(double(ms) * format.sampleRate / 1000.0);
}

} // namespace

// Builds the result in locals and sets the members only at the end, so a failed load leaves the
// store's old sound and format as they were.
bool WaveStore::load(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        setError(error, QStringLiteral("File not found: %1").arg(path));
        return false;
    }
    // A sound file of this size is no event sound; refusing it here keeps it out of memory.
    if (info.size() > kMaxFileBytes) {
        setError(error, QStringLiteral("File too large (%1 bytes, at most %2): %3")
                            .arg(info.size())
                            .arg(kMaxFileBytes)
                            .arg(path));
        return false;
    }
    SF_INFO sfInfo{};
    SndfileHandle file(sf_open(QFile::encodeName(path).constData(), SFM_READ, &sfInfo));
    if (!file) {
        setError(error, QStringLiteral("Cannot read sound file %1: %2")
                            .arg(path, QString::fromLocal8Bit(sf_strerror(nullptr))));
        return false;
    }
    if (sfInfo.channels <= 0 || sfInfo.samplerate <= 0) {
        setError(error, QStringLiteral("Invalid sound format in %1").arg(path));
        return false;
    }
    // The header's frame count may lie: read what is there, in pieces of a bounded size
    // whatever the channel count, and trust only that. A compressed file may unpack to far
    // more than its size: it may give no more samples than the largest file read at all.
    QVector<float> samples;
    // Stereo gives 131072 frames a piece, so the buffer holds 262144 floats or 1 MiB; the lower
    // bound keeps a piece at one whole frame however many channels there are.
    const qint64 chunkFrames = std::max(1, (1 << 18) / sfInfo.channels);
    QVector<float> chunk(chunkFrames * sfInfo.channels);
    for (;;) {
        const sf_count_t got = sf_readf_float(file.get(), chunk.data(), chunkFrames);
        if (got <= 0)
            break;
        // The byte constant serves here as a count of samples: 536870912 floats, which take 2 GiB.
        // It is checked before the resize, so the piece that would cross it is not stored.
        if (samples.size() + got * sfInfo.channels > kMaxFileBytes) {
            setError(error, QStringLiteral("Sound too long (more than %1 samples): %2").arg(kMaxFileBytes).arg(path));
            return false;
        }
        const qsizetype at = samples.size();
        samples.resize(at + got * sfInfo.channels);
        std::copy_n(chunk.constData(), got * sfInfo.channels, samples.data() + at);
    }
    // A read error counts only when nothing was decoded: a damaged file keeps the part before the
    // error, and a file with no frames and no error loads as an empty store.
    if (sf_error(file.get()) != SF_ERR_NO_ERROR && samples.isEmpty()) {
        setError(error, QStringLiteral("Cannot read sound file %1: %2")
                            .arg(path, QString::fromLocal8Bit(sf_strerror(file.get()))));
        return false;
    }
    m_format = PcmFormat{sfInfo.samplerate, bitsOfSubtype(sfInfo.format), sfInfo.channels};
    m_samples = std::move(samples);
    return true;
}

namespace {

/// The sound file made in memory, so it reaches the disk through the one atomic write.
struct WaveBytes
{
    QByteArray bytes;
    sf_count_t position = 0;
};

sf_count_t waveBytesLength(void *data)
{
    return static_cast<WaveBytes *>(data)->bytes.size();
}

// With 100 bytes stored, an offset of -10 from the end gives position 90. A result below zero
// becomes 0; one past the end is kept.
sf_count_t waveBytesSeek(sf_count_t offset, int whence, void *data)
{
    auto *wave = static_cast<WaveBytes *>(data);
    const sf_count_t from = whence == SEEK_CUR ? wave->position : whence == SEEK_END ? wave->bytes.size() : 0;
    wave->position = std::max<sf_count_t>(0, from + offset);
    return wave->position;
}

sf_count_t waveBytesRead(void *buffer, sf_count_t count, void *data)
{
    auto *wave = static_cast<WaveBytes *>(data);
    const sf_count_t n = std::clamp<sf_count_t>(wave->bytes.size() - wave->position, 0, count);
    std::memcpy(buffer, wave->bytes.constData() + wave->position, size_t(n));
    wave->position += n;
    return n;
}

// Overwrites in place and grows the buffer only past its end: with 100 bytes stored, 20 bytes at
// 90 make it 110, while 4 bytes at 4 leave the size alone. libsndfile needs the second case to go
// back and fill in the header's lengths.
sf_count_t waveBytesWrite(const void *buffer, sf_count_t count, void *data)
{
    auto *wave = static_cast<WaveBytes *>(data);
    if (wave->position + count > wave->bytes.size())
        wave->bytes.resize(qsizetype(wave->position + count));
    std::memcpy(wave->bytes.data() + wave->position, buffer, size_t(count));
    wave->position += count;
    return count;
}

sf_count_t waveBytesTell(void *data)
{
    return static_cast<WaveBytes *>(data)->position;
}

} // namespace

bool WaveStore::save(const QString &path, QString *error) const
{
    SF_INFO sfInfo{};
    sfInfo.samplerate = m_format.sampleRate;
    sfInfo.channels = m_format.channels;
    sfInfo.format = SF_FORMAT_WAV | subtypeOfBits(m_format.bitsPerSample);
    if (!sf_format_check(&sfInfo)) {
        setError(error, QStringLiteral("Cannot write this format: %1").arg(m_format.name()));
        return false;
    }
    // Made whole in memory and written by the one atomic write, which holds a file of a project
    // inside it: writing in place would follow a link to wherever it leads.
    WaveBytes wave;
    // The callbacks must stand in the order of the SF_VIRTUAL_IO fields: length, seek, read,
    // write, tell. `wave` is declared outside the block below because libsndfile calls back into
    // it until the handle is closed.
    SF_VIRTUAL_IO io{waveBytesLength, waveBytesSeek, waveBytesRead, waveBytesWrite, waveBytesTell};
    {
        // The block ends before the bytes are used: sf_close() runs there and completes the WAV
        // header, so `wave.bytes` is a whole file only after it.
        SndfileHandle file(sf_open_virtual(&io, SFM_WRITE, &sfInfo, &wave));
        if (!file) {
            setError(error, QStringLiteral("Cannot write sound file %1: %2")
                                .arg(path, QString::fromLocal8Bit(sf_strerror(nullptr))));
            return false;
        }
        // Samples beyond -1..1 are held at the integer limits instead of wrapping round to the
        // opposite sign.
        sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
        const sf_count_t frames = frameCount();
        if (sf_writef_float(file.get(), m_samples.constData(), frames) != frames) {
            setError(error, QStringLiteral("Cannot write sound file %1: %2")
                                .arg(path, QString::fromLocal8Bit(sf_strerror(file.get()))));
            return false;
        }
    }
    core::SaveFile file(path);
    file.write(wave.bytes);
    if (const core::Status written = file.commit(); !written) {
        setError(error, QStringLiteral("Cannot write sound file %1: %2").arg(path, written.details()));
        return false;
    }
    return true;
}

// Converts into a separate buffer, so a refusal leaves samples and format unchanged.
bool WaveStore::convert(const PcmFormat &format, QString *error)
{
    if (format == m_format)
        return true;
    QVector<float> out;
    if (!pcm::convertSamples(m_samples, m_format, format, &out, error))
        return false;
    m_format = format;
    m_samples = std::move(out);
    return true;
}

// In one second at 8000 Hz, slice(900, 500) starts at frame 7200 and wants 4000 frames but gets
// the 800 that remain. A negative start becomes 0 without shortening the length; a start past the
// end gives an empty store.
WaveStore WaveStore::slice(int fromMs, int lengthMs) const
{
    WaveStore part;
    part.m_format = m_format;
    const qint64 total = frameCount();
    const qint64 from = qBound<qint64>(0, framesForMs(m_format, fromMs), total);
    const qint64 count = qBound<qint64>(0, framesForMs(m_format, lengthMs), total - from);
    part.appendFrames(m_samples.constData() + from * m_format.channels, count);
    return part;
}

int WaveStore::peakLevel() const
{
    return pcm::peakPercent(m_samples.constData(), m_samples.size());
}

int WaveStore::lengthMs() const
{
    return int(qRound64(double(frameCount()) * 1000.0 / m_format.sampleRate));
}

bool WaveStore::isEmpty() const { return m_samples.isEmpty(); }
void WaveStore::clear() { m_samples.clear(); }
PcmFormat WaveStore::format() const { return m_format; }

void WaveStore::setFormat(const PcmFormat &format)
{
    m_format = format;
    m_samples.clear();
}

qint64 WaveStore::frameCount() const
{
    return m_format.channels > 0 ? m_samples.size() / m_format.channels : 0;
}

// `interleaved` must not point into this store's own samples, since the resize may move them
// before the copy.
void WaveStore::appendFrames(const float *interleaved, qint64 frames)
{
    if (frames <= 0)
        return;
    const qsizetype at = m_samples.size();
    m_samples.resize(at + frames * m_format.channels);
    std::copy_n(interleaved, frames * m_format.channels, m_samples.data() + at);
}

void WaveStore::appendSilence(int ms)
{
    const qint64 frames = framesForMs(m_format, ms);
    if (frames > 0)
        m_samples.resize(m_samples.size() + frames * m_format.channels, 0.0f);
}

// Converts a copy, so `other` keeps its format; when the conversion fails nothing has been added
// here.
bool WaveStore::append(const WaveStore &other, QString *error)
{
    if (other.m_format == m_format) {
        m_samples.append(other.m_samples);
        return true;
    }
    WaveStore converted = other;
    if (!converted.convert(m_format, error))
        return false;
    m_samples.append(converted.m_samples);
    return true;
}

bool JoinWaveFiles(const QString &target, const QStringList &files, int silenceMs,
                   const PcmFormat *format, QString *error)
{
    if (files.isEmpty()) {
        setError(error, QStringLiteral("No sound files to join"));
        return false;
    }
    // Each source is read whole and closed again inside load(), and the target is written only
    // once every source has been read: no file stays open on any road out.
    QVector<WaveStore> parts(files.size());
    QVector<QString> errors(files.size());
    if (!parts[0].load(files.first(), &errors[0])) {
        setError(error, errors[0]);
        return false;
    }
    const PcmFormat joinedFormat = format ? *format : parts[0].format();

    // Resampling is nearly all of the work and every source is independent: convert them on
    // as many threads as the machine has, largest first so that no long one starts last, then
    // put them together in list order.
    QVector<qsizetype> order(files.size());
    std::iota(order.begin(), order.end(), 0);
    QVector<qint64> sizes(files.size());
    for (qsizetype i = 0; i < files.size(); ++i)
        sizes[i] = QFileInfo(files.at(i)).size();
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return sizes[a] > sizes[b]; });
    std::atomic<qsizetype> next{0};
    // Each pass takes a number from the shared counter, so a file goes to one thread and its slots
    // in `parts` and `errors` need no lock. File 0 is loaded already and is only converted.
    const auto work = [&] {
        for (qsizetype n = next++; n < files.size(); n = next++) {
            const qsizetype i = order[n];
            if (i > 0 && !parts[i].load(files.at(i), &errors[i]))
                continue;
            if (!parts[i].convert(joinedFormat, &errors[i]))
                parts[i].clear();
        }
    };
    // hardware_concurrency() may return 0, hence the inner lower bound. The calling thread works
    // too, so 3 files on 8 cores start 2 threads.
    const int threads = int(std::min<qsizetype>(files.size(), std::max(1u, std::thread::hardware_concurrency())));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread &t : pool)
        t.join();
    // Errors are looked at in list order after the joins, so the earliest failing file is reported
    // whichever thread failed first.
    for (const QString &e : errors)
        if (!e.isEmpty()) {
            setError(error, e);
            return false;
        }

    qint64 frames = 0;
    for (const WaveStore &part : parts)
        frames += part.frameCount();
    WaveStore joined;
    joined.setFormat(joinedFormat);
    // Three parts with 500 ms between them at 44100 Hz add 2 x 22050 frames; the rounding is that
    // of framesForMs(), so the room fits what appendSilence() adds.
    joined.reserveFrames(frames + (parts.size() - 1) * qRound64(double(silenceMs) * joinedFormat.sampleRate / 1000.0));
    joined.append(parts[0]);
    parts[0] = WaveStore();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        joined.appendSilence(silenceMs);
        joined.append(parts[i]);
        parts[i] = WaveStore(); // its memory goes now, not at the end
    }
    return joined.save(target, error);
}

} // namespace quorelle::media
