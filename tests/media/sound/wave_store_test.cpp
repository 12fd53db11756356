/*
 * Checks how WaveStore loads, converts, edits and saves wave data, and how JoinWaveFiles builds
 * one file from several. Generated sine tones of known length, level and pitch go in, so that each
 * result can be predicted in frames, milliseconds, percent of full scale or sign changes. Samples
 * are held as interleaved floats, one value per channel in each frame. The later tests feed in
 * damaged and oversized files and require a refusal with an error text, an empty store and no file
 * left behind.
 */
#include "media/sound/wave_store.h"
#include "support/fake_wave_audio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

using quorelle::media::JoinWaveFiles;
using quorelle::media::PcmFormat;
using quorelle::media::WaveStore;
using quorelle::test::toneWavBytes;
using quorelle::test::writeToneWav;

namespace {

// The common target of the conversions and joins below: 4 bytes a frame, 22050 frames a second.
const PcmFormat kEditorFormat{22050, 16, 2};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Counts a short write as a failure, so a truncated file cannot pass for the intended input.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

/// Sign changes of one channel: a sine of f Hz has 2 f of them a second.
int zeroCrossings(const WaveStore &store, int channel)
{
    const int channels = store.format().channels;
    const QVector<float> &s = store.samples();
    int count = 0;
    // Starts at the channel's second sample, because each one is compared with its predecessor a
    // frame earlier. In stereo, channel 1 begins at index 3 and compares it with index 1. Zero
    // counts as positive.
    for (qsizetype i = channel + channels; i < s.size(); i += channels)
        if ((s[i - channels] < 0) != (s[i] < 0))
            ++count;
    return count;
}

// Counts this process's open descriptors through Linux's /proc; the System filter includes those
// that are not regular files. Where /proc does not exist the count is 0 both before and after, so
// the comparisons still hold.
int openFileCount()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

class WaveStoreTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Writes a 440 Hz tone and returns its path. The check is an EXPECT since a fatal assertion
    // cannot be used in a function that returns a value.
    QString tone(const QString &name, const PcmFormat &format, int ms, double amplitude = 0.5)
    {
        const QString p = path(name);
        EXPECT_TRUE(writeToneWav(p, format, ms, 440.0, amplitude));
        return p;
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST(WaveFormats, TwentyFormatsInTheRecordersOrder)
{
    const auto &formats = quorelle::media::pcmFormats();
    ASSERT_EQ(formats.size(), 20);
    QStringList names;
    for (const PcmFormat &f : formats)
        names << f.name();
    // The order is part of the contract, as a format is known by its place in the list: rate
    // first, then depth, then channels, which makes four entries for each of five rates.
    const QStringList expected{
        "8000 Hz, 8 bit, mono",   "8000 Hz, 8 bit, stereo",   "8000 Hz, 16 bit, mono",   "8000 Hz, 16 bit, stereo",
        "11025 Hz, 8 bit, mono",  "11025 Hz, 8 bit, stereo",  "11025 Hz, 16 bit, mono",  "11025 Hz, 16 bit, stereo",
        "22050 Hz, 8 bit, mono",  "22050 Hz, 8 bit, stereo",  "22050 Hz, 16 bit, mono",  "22050 Hz, 16 bit, stereo",
        "44100 Hz, 8 bit, mono",  "44100 Hz, 8 bit, stereo",  "44100 Hz, 16 bit, mono",  "44100 Hz, 16 bit, stereo",
        "48000 Hz, 8 bit, mono",  "48000 Hz, 8 bit, stereo",  "48000 Hz, 16 bit, mono",  "48000 Hz, 16 bit, stereo"};
    EXPECT_EQ(names, expected);
    // The default format is number 12; a format outside the list has none.
    EXPECT_EQ(quorelle::media::pcmFormatNumber(PcmFormat{}), 12);
    // Numbers count from 1: three lower rates take 12 places, and 16 bit stereo is the fourth of
    // its group, so 16. Zero is left free to mean that the format is not in the list.
    EXPECT_EQ(quorelle::media::pcmFormatNumber(PcmFormat{44100, 16, 2}), 16);
    EXPECT_EQ(quorelle::media::pcmFormatNumber(PcmFormat{44100, 24, 2}), 0);
}

TEST_F(WaveStoreTest, LoadsAndSavesEveryRecorderFormatUnchanged)
{
    for (const PcmFormat &format : {PcmFormat{8000, 8, 1}, PcmFormat{11025, 8, 2}, PcmFormat{22050, 16, 2},
                                    PcmFormat{48000, 16, 1}}) {
        SCOPED_TRACE(format.name().toStdString());
        const QString source = tone(QStringLiteral("in.wav"), format, 750);
        WaveStore store;
        QString error;
        ASSERT_TRUE(store.load(source, &error)) << error.toStdString();
        EXPECT_EQ(store.format(), format);
        EXPECT_EQ(store.lengthMs(), 750);
        // The division drops a part frame. At 11025 Hz, 750 ms is 8268.75 frames and 8268 are
        // expected; those last 749.93 ms, so lengthMs has to round to give the 750 checked above.
        EXPECT_EQ(store.frameCount(), qint64(format.sampleRate) * 750 / 1000);
        EXPECT_NEAR(store.peakLevel(), 50, 1);

        const QString copy = path(QStringLiteral("out.wav"));
        ASSERT_TRUE(store.save(copy, &error)) << error.toStdString();
        // A plain PCM file written back holds the very samples it was read with.
        EXPECT_EQ(readAll(copy).right(store.frameCount() * format.channels * format.bitsPerSample / 8),
                  readAll(source).right(store.frameCount() * format.channels * format.bitsPerSample / 8));
        WaveStore again;
        ASSERT_TRUE(again.load(copy, &error));
        EXPECT_EQ(again.format(), format);
        // Exact equality of floats is right here: the same stored integers must give the same
        // values each time.
        EXPECT_EQ(again.samples(), store.samples());
    }
}

TEST_F(WaveStoreTest, ConvertsToTheEditorsFormatKeepingLengthLevelAndPitch)
{
    // One source has to lose samples and become stereo, one only changes rate, and one gains
    // samples, depth and a channel.
    for (const PcmFormat &from : {PcmFormat{44100, 16, 1}, PcmFormat{48000, 16, 2}, PcmFormat{8000, 8, 1}}) {
        SCOPED_TRACE(from.name().toStdString());
        WaveStore store;
        ASSERT_TRUE(store.load(tone(QStringLiteral("in.wav"), from, 1000)));
        QString error;
        ASSERT_TRUE(store.convert(kEditorFormat, &error)) << error.toStdString();
        EXPECT_EQ(store.format(), kEditorFormat);
        EXPECT_EQ(store.frameCount(), 22050);
        EXPECT_EQ(store.lengthMs(), 1000);
        // Resampling may shift the peak slightly, so the tolerance is wider than for an
        // unconverted tone.
        EXPECT_NEAR(store.peakLevel(), 50, 2);
        // A 440 Hz tone changes sign 880 times in a second. A conversion that altered the speed
        // would move this number far beyond the four allowed for the ends.
        EXPECT_NEAR(zeroCrossings(store, 0), 880, 4);
        EXPECT_NEAR(zeroCrossings(store, 1), 880, 4);

        const QString out = path(QStringLiteral("converted.wav"));
        ASSERT_TRUE(store.save(out, &error));
        WaveStore saved;
        ASSERT_TRUE(saved.load(out));
        EXPECT_EQ(saved.format(), kEditorFormat);
        EXPECT_EQ(saved.lengthMs(), 1000);
        // 44-byte header and 22050 frames of 4 bytes.
        EXPECT_EQ(QFile(out).size(), 44 + 22050 * 4);
    }
}

TEST_F(WaveStoreTest, ChannelMixTakesTheMeanAndSpreadsMono)
{
    WaveStore store;
    store.setFormat(PcmFormat{22050, 16, 2});
    // 2205 frames are 100 ms. The mean of 0.5 and -0.5 is exactly 0, whereas keeping just one
    // channel would leave a peak of 50.
    QVector<float> frames;
    for (int i = 0; i < 2205; ++i)
        frames << 0.5f << -0.5f; // opposite channels cancel in mono
    store.appendFrames(frames.constData(), 2205);
    // Converts a copy, because convert changes the store it is called on.
    WaveStore mono = store;
    ASSERT_TRUE(mono.convert(PcmFormat{22050, 16, 1}));
    EXPECT_EQ(mono.frameCount(), 2205);
    EXPECT_EQ(mono.peakLevel(), 0);

    // Unequal channels fold to their mean, eight channels to two means of four.
    WaveStore uneven;
    uneven.setFormat(PcmFormat{22050, 16, 2});
    // The mean is (0.6 + 0.2) / 2 = 0.4; a plain sum would give 0.8.
    const float pair[] = {0.6f, 0.2f};
    uneven.appendFrames(pair, 1);
    ASSERT_TRUE(uneven.convert(PcmFormat{22050, 16, 1}));
    ASSERT_EQ(uneven.samples().size(), 1);
    EXPECT_NEAR(uneven.samples().first(), 0.4f, 1e-4);
    WaveStore wide;
    wide.setFormat(PcmFormat{22050, 16, 8});
    // Chosen to show which channels go together. Every other one from the first gives (0.1 + 0.1 +
    // 0.3 + 0.3) / 4 = 0.2, and the rest give (0.5 + 0.5 + 0.1 + 0.1) / 4 = 0.3. Taking the first
    // four and the last four would give 0.3 and 0.2 instead.
    const float eight[] = {0.1f, 0.5f, 0.1f, 0.5f, 0.3f, 0.1f, 0.3f, 0.1f};
    wide.appendFrames(eight, 1);
    ASSERT_TRUE(wide.convert(PcmFormat{22050, 16, 2}));
    ASSERT_EQ(wide.samples().size(), 2);
    EXPECT_NEAR(wide.samples()[0], 0.2f, 1e-4);
    EXPECT_NEAR(wide.samples()[1], 0.3f, 1e-4);

    WaveStore left;
    left.setFormat(PcmFormat{22050, 16, 1});
    const QVector<float> one(100, 0.25f);
    left.appendFrames(one.constData(), 100);
    ASSERT_TRUE(left.convert(PcmFormat{22050, 16, 2}));
    // One hundred mono frames become one hundred stereo frames, each holding the mono value twice
    // at full strength.
    ASSERT_EQ(left.samples().size(), 200);
    for (float v : left.samples())
        EXPECT_FLOAT_EQ(v, 0.25f);
}

TEST_F(WaveStoreTest, PeakLengthSliceAndSilence)
{
    WaveStore store;
    ASSERT_TRUE(store.load(tone(QStringLiteral("quiet.wav"), kEditorFormat, 2000, 0.25)));
    EXPECT_NEAR(store.peakLevel(), 25, 1);
    // From here the store holds a tone from 0 to 2000 ms and silence from 2000 to 3000 ms, which
    // the slices below cut across.
    store.appendSilence(1000);
    EXPECT_EQ(store.lengthMs(), 3000);
    EXPECT_EQ(store.frameCount(), 3 * 22050);

    struct Case
    {
        // Start and length are in milliseconds. The slice from 2500 asks for 5000 but the sound
        // ends at 3000, so it is cut to 500; a start behind the end gives an empty store that
        // still has its format.
        int from, length, expectedMs, expectedPeak;
    } cases[] = {
        {0, 25, 25, 25},       // a display step of the stored wave
        {1500, 1000, 1000, 25}, // half tone, half silence
        {2000, 1000, 1000, 0},  // silence only
        {2500, 5000, 500, 0},   // cut at the end
        {4000, 100, 0, 0},      // past the end
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        const WaveStore part = store.slice(c.from, c.length);
        EXPECT_EQ(part.format(), kEditorFormat);
        EXPECT_EQ(part.lengthMs(), c.expectedMs);
        EXPECT_NEAR(part.peakLevel(), c.expectedPeak, 1);
    }
    EXPECT_TRUE(store.slice(4000, 100).isEmpty());

    WaveStore other;
    ASSERT_TRUE(other.load(tone(QStringLiteral("small.wav"), PcmFormat{8000, 8, 1}, 500)));
    // The appended sound is converted to the store's format, not the other way round, so 8000 Hz
    // mono is added as 22050 Hz stereo and 3000 + 500 ms remain correct.
    ASSERT_TRUE(store.append(other));
    EXPECT_EQ(store.format(), kEditorFormat);
    EXPECT_EQ(store.lengthMs(), 3500);
    EXPECT_NEAR(store.slice(3000, 500).peakLevel(), 50, 2);
}

TEST_F(WaveStoreTest, JoinsThreeFilesWithOneSecondOfSilenceBetween)
{
    const QStringList files{tone(QStringLiteral("a.wav"), PcmFormat{44100, 16, 1}, 1000),
                            tone(QStringLiteral("b.wav"), PcmFormat{48000, 16, 2}, 1500),
                            tone(QStringLiteral("c.wav"), kEditorFormat, 500)};
    // Kept to prove that joining only reads its sources.
    QList<QByteArray> before;
    for (const QString &f : files)
        before << readAll(f);
    // Taken after the sources have been read and closed, so a difference afterwards comes from the
    // join.
    const int openBefore = openFileCount();

    const QString target = path(QStringLiteral("joined.wav"));
    QString error;
    // Three sources in three formats are all converted to the one given. The pause goes between
    // files, with none before the first or after the last.
    ASSERT_TRUE(JoinWaveFiles(target, files, 1000, &kEditorFormat, &error)) << error.toStdString();
    EXPECT_EQ(openFileCount(), openBefore);

    WaveStore joined;
    ASSERT_TRUE(joined.load(target));
    EXPECT_EQ(joined.format(), kEditorFormat);
    EXPECT_EQ(joined.frameCount(), 22050 * 5); // 1 + 1 + 1.5 + 1 + 0.5 seconds
    EXPECT_EQ(joined.lengthMs(), 5000);
    EXPECT_NEAR(joined.slice(0, 1000).peakLevel(), 50, 2);
    // Exactly 0, which also shows that the converted sounds have the right length and do not run
    // into the pause.
    EXPECT_EQ(joined.slice(1000, 1000).peakLevel(), 0);
    EXPECT_NEAR(joined.slice(2000, 1500).peakLevel(), 50, 2);
    EXPECT_EQ(joined.slice(3500, 1000).peakLevel(), 0);
    EXPECT_NEAR(joined.slice(4500, 500).peakLevel(), 50, 2);
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(readAll(files[i]), before[i]) << "a source was written";

    // Without a format the first file's format is kept.
    ASSERT_TRUE(JoinWaveFiles(target, files.mid(0, 2), 250, nullptr, &error));
    ASSERT_TRUE(joined.load(target));
    EXPECT_EQ(joined.format(), (PcmFormat{44100, 16, 1}));
    // 1000 + 250 + 1500 ms. The join also replaces the longer file that the first one left at the
    // same path.
    EXPECT_EQ(joined.lengthMs(), 2750);
}

TEST_F(WaveStoreTest, JoinFailureWritesNothingAndReleasesTheSources)
{
    const QString target = path(QStringLiteral("joined.wav"));
    const QString good = tone(QStringLiteral("a.wav"), kEditorFormat, 200);
    const QString bad = path(QStringLiteral("bad.wav"));
    // The length is given because the text contains zero bytes, at the first of which a plain
    // conversion would stop. What follows WAVE is no usable chunk, so the file begins like a wave
    // but has no sound.
    ASSERT_TRUE(writeBytes(bad, QByteArray("RIFF\x10\0\0\0WAVEjunk", 16)));
    const int openBefore = openFileCount();
    // The faulty source comes second, then first, then is missing, and last there is no source at
    // all. With the good file in front, the join has already read valid sound when it fails, and
    // the target must still not appear.
    for (const QStringList &files : {QStringList{good, bad}, QStringList{bad, good},
                                     QStringList{good, path(QStringLiteral("missing.wav"))}, QStringList{}}) {
        QString error;
        EXPECT_FALSE(JoinWaveFiles(target, files, 1000, &kEditorFormat, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFile::exists(target));
        // A source left open on one of the failing paths would raise this count.
        EXPECT_EQ(openFileCount(), openBefore);
    }
}

namespace {

QByteArray u32le(quint32 v)
{
    char b[4];
    // Wave headers hold their numbers low byte first, whatever the byte order of the machine.
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

/// A tone file whose header is edited at `offset` with `value`.
QByteArray patched(QByteArray wav, int offset, const QByteArray &value)
{
    // Replaces as many bytes as value holds, so the rest of the file keeps its place. The array is
    // a copy, and one good tone can serve several cases.
    wav.replace(offset, value.size(), value);
    return wav;
}

QByteArray mp3Frames()
{
    // MPEG-1 layer III, 128 kbit/s, 44.1 kHz frames of 417 bytes with empty side information.
    QByteArray frame(417, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0x64);
    QByteArray out;
    // Forty frames of 1152 samples at 44.1 kHz last about 1045 ms, within the 2000 ms the table
    // allows.
    for (int i = 0; i < 40; ++i)
        out.append(frame);
    return out;
}

} // namespace

TEST_F(WaveStoreTest, BadInputIsRefusedOrLoadedWithoutHarm)
{
    // The offsets patched below belong to the 44-byte header: 4 is the RIFF size, 22 the channel
    // count, 24 the sample rate and 40 the size of the data.
    const QByteArray good = toneWavBytes(PcmFormat{8000, 16, 1}, 100);
    // Either is for input that a decoder may accept or reject; whichever it does, the checks for
    // that result apply.
    enum Outcome { Refused, Loaded, Either };
    struct Case
    {
        const char *name;
        QByteArray bytes;
        Outcome outcome;
        // A zero for channels or rate means that it is not compared. The length is an upper limit,
        // so a false size in a header cannot make the sound longer than its real data.
        int channels, rate, maxMs;
    } cases[] = {
        {"data size larger than the file", patched(good, 40, u32le(100000000)), Either, 1, 8000, 100},
        {"riff size larger than the file", patched(good, 4, u32le(0xFFFFFFF0u)), Either, 1, 8000, 100},
        {"no channels", patched(good, 22, QByteArray("\0\0", 2)), Refused, 0, 0, 0},
        {"no sample rate", patched(good, 24, u32le(0)), Refused, 0, 0, 0},
        {"header cut short", good.left(30), Refused, 0, 0, 0},
        {"no frames", toneWavBytes(PcmFormat{22050, 16, 2}, 0), Loaded, 2, 22050, 0},
        {"eight channels", toneWavBytes(PcmFormat{8000, 16, 8}, 500), Loaded, 8, 8000, 500},
        {"192 kHz", toneWavBytes(PcmFormat{192000, 16, 2}, 300), Loaded, 2, 192000, 300},
        {"1024 channels", toneWavBytes(PcmFormat{8000, 16, 1024}, 10), Either, 1024, 8000, 10},
        {"mp3 data", mp3Frames(), Either, 0, 0, 2000},
        {"text", QByteArray("this is not a sound at all"), Refused, 0, 0, 0},
        {"empty file", QByteArray(), Refused, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("bad.wav"));
        ASSERT_TRUE(writeBytes(file, c.bytes));
        WaveStore store;
        QString error;
        const bool loaded = store.load(file, &error);
        if (c.outcome == Refused)
            EXPECT_FALSE(loaded);
        if (c.outcome == Loaded)
            EXPECT_TRUE(loaded) << error.toStdString();
        if (!loaded) {
            EXPECT_FALSE(error.isEmpty());
            // A failed load must not leave half a sound in the store.
            EXPECT_TRUE(store.isEmpty());
            continue;
        }
        if (c.channels)
            EXPECT_EQ(store.format().channels, c.channels);
        if (c.rate)
            EXPECT_EQ(store.format().sampleRate, c.rate);
        EXPECT_LE(store.lengthMs(), c.maxMs);
        // Whatever loaded converts and joins like any other sound.
        const int ms = store.lengthMs();
        ASSERT_TRUE(store.convert(kEditorFormat, &error)) << error.toStdString();
        // The new rate cannot always hold the old length exactly, so one millisecond of difference
        // is allowed.
        EXPECT_NEAR(store.lengthMs(), ms, 1);
        EXPECT_TRUE(store.save(path(QStringLiteral("converted.wav")), &error)) << error.toStdString();
    }
}

TEST_F(WaveStoreTest, RefusesAnOversizedFileBeforeReadingIt)
{
    // A valid header over a sparse file: reading it would take gigabytes of memory.
    const QString file = path(QStringLiteral("huge.wav"));
    // Only the header is written; resize then extends the file without data, so it takes little
    // room on file systems with sparse files.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(patched(toneWavBytes(PcmFormat{8000, 16, 1}, 0), 40, u32le(quint32(WaveStore::kMaxFileBytes))));
    // One byte over the limit, the smallest size that has to be refused.
    ASSERT_TRUE(f.resize(WaveStore::kMaxFileBytes + 1));
    f.close();

    WaveStore store;
    QString error;
    EXPECT_FALSE(store.load(file, &error));
    // The wording shows that the size was the reason, not the contents.
    EXPECT_TRUE(error.contains(QStringLiteral("too large"))) << error.toStdString();
    EXPECT_TRUE(store.isEmpty());
    QString joinError;
    // The join has to pass on the same refusal for a source, and create no target.
    EXPECT_FALSE(JoinWaveFiles(path(QStringLiteral("j.wav")), {file}, 0, nullptr, &joinError));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("j.wav"))));
}
