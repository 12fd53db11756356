/*
 * Checks ReadSwfHeader on movies that swfBody and swfMovie build in memory, plain or
 * zlib-compressed. Each one is read through a read-only buffer, and its stage in pixels, frame
 * rate, frame count and stated length are compared with what was put in. Damaged data must fail,
 * and an LZMA signature fails too but leaves kind and version filled in.
 */
#include "core/moviehost/swf_header.h"
#include "swf_test_movies.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace quorelle::core;
using quorelle::test::swfBody;
using quorelle::test::swfMovie;

namespace {

Status readHeader(const QByteArray &movie, SwfHeader &header)
{
    QBuffer buffer;
    buffer.setData(movie);
    buffer.open(QIODevice::ReadOnly);
    return ReadSwfHeader(&buffer, header);
}

} // namespace

TEST(SwfHeader, PlainAndCompressedGiveStageRateAndFrames)
{
    struct Case { bool compressed; int xMin, xMax, yMin, yMax; quint16 rate; quint16 frames; int nbits; QSize size; double fps; };
    // Edges are in twips, 20 to a pixel: 11000 / 20 = 550. The rate is 8.8 fixed point, so (29 <<
    // 8) | 0x80 is 29 + 128/256 = 29.5. The fields are signed, so 11000 needs 14 bits and a sign,
    // hence 15. In the last case 1800 - (-200) = 2000 twips give 100 pixels.
    const Case cases[] = {
        {false, 0, 11000, 0, 8000, 12 << 8, 2, 15, {550, 400}, 12.0},
        {true, 0, 11000, 0, 8000, 12 << 8, 2, 15, {550, 400}, 12.0},
        {true, 0, 14400, 0, 8000, (29 << 8) | 0x80, 1234, 16, {720, 400}, 29.5},
        // A stage that starts left of 0 (signed fields) is measured from its own corner.
        {false, -200, 1800, -40, 960, 25 << 8, 60000, 13, {100, 50}, 25.0},
    };
    for (const Case &c : cases) {
        SwfHeader h;
        const QByteArray movie = swfMovie(c.compressed, swfBody(c.xMin, c.xMax, c.yMin, c.yMax, c.rate, c.frames, c.nbits));
        ASSERT_TRUE(readHeader(movie, h)) << c.compressed << " " << c.frames;
        EXPECT_EQ(h.compressed(), c.compressed);
        EXPECT_EQ(h.version, 8);
        EXPECT_EQ(h.size(), c.size) << c.frames;
        EXPECT_DOUBLE_EQ(h.frameRate, c.fps);
        EXPECT_EQ(h.frameCount, c.frames);
    }
}

// A compressed movie that claims gigabytes is read for its header only.
TEST(SwfHeader, CompressedMovieClaimingHugeLengthReadsOnlyTheHeader)
{
    SwfHeader h;
    ASSERT_TRUE(readHeader(swfMovie(true, swfBody(0, 2000, 0, 1000, 10 << 8, 7), 9, 0xFFFFFFF0u), h));
    EXPECT_EQ(h.fileLength, 0xFFFFFFF0u);
    EXPECT_EQ(h.size(), QSize(100, 50));
    EXPECT_EQ(h.frameCount, 7);
}

TEST(SwfHeader, DamagedOrForeignDataFails)
{
    const QByteArray good = swfMovie(false, swfBody(0, 2000, 0, 1000, 10 << 8, 7));
    QByteArray badZlib = swfMovie(true, swfBody(0, 2000, 0, 1000, 10 << 8, 7));
    // Bytes 0 to 7 are the movie's header and 8 and 9 the zlib header, so this spoils the second
    // zlib byte and the first compressed one.
    badZlib[9] = char(0xFF);
    badZlib[10] = char(0xFF);
    // With 16-bit fields the rectangle takes 5 + 4 * 16 = 69 bits, thus 9 bytes: left(10) keeps
    // two of them and left(8 + 9) all of them but nothing after.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("FWS"),
        QByteArray("GIF89a\x01\x00\x01\x00"),
        good.left(10),             // cut inside the stage rectangle
        good.left(8 + 9),          // cut before the frame rate
        swfMovie(true, QByteArray()).left(12),
        badZlib,
    };
    for (const QByteArray &c : cases) {
        SwfHeader h;
        EXPECT_FALSE(readHeader(c, h)) << c.toHex().constData();
    }
    // An LZMA movie is recognised but its stage is not read.
    SwfHeader h;
    QByteArray lzma = good;
    lzma[0] = 'Z';
    EXPECT_FALSE(readHeader(lzma, h));
    EXPECT_EQ(h.kind, 'Z');
    EXPECT_EQ(h.version, 8);
}
