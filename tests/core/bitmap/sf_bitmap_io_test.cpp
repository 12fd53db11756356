/*
 * Covers the ways pixels get into and out of a bitmap other than drawing: its own stream format,
 * PCX data, images and resource files, together with the pixel scans that set its flags and the
 * links that name a rectangle of a bitmap. Helpers build streams byte by byte, so that damaged
 * input can be made as easily as good input. The rule running through the loading tests is that a
 * failed load reports an error and leaves the target's earlier contents alone. Loads that succeed
 * are compared pixel by pixel with values worked out from the input.
 */
#include "bitmap_test_support.h"
#include "core/bitmap/sf_bitmap.h"
#include "core/bitmap/sf_bitmap_link.h"
#include "core/bitmap/sf_pcx.h"
#include "support/status_check.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

using namespace quorelle::core;
using namespace quorelle::test;

namespace {
// Fixes the byte order, so the expected streams are the same on any host.
QByteArray le32(qint32 v)
{
    char raw[4];
    qToLittleEndian<qint32>(v, raw);
    return QByteArray(raw, 4);
}

// The layout is name length, name bytes, width, height and then the pixels, each number taking
// four bytes. The pixel count is not checked against w and h, which lets the tests build streams
// that are too short.
QByteArray streamBytes(const QByteArray &name, qint32 w, qint32 h, const std::vector<TsfColor> &pixels)
{
    QByteArray bytes = le32(name.size()) + name + le32(w) + le32(h);
    for (TsfColor p : pixels)
        bytes += le32(qint32(p));
    return bytes;
}

// The bytes are taken by value because QBuffer needs a modifiable array that outlives it; here the
// parameter does.
Status loadStream(TsfBitmap &b, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return b.LoadFromStream(&buffer);
}

// An 8-bit PCX: 128-byte header, the pixel data, then the 256-colour palette
// (colour i = (i, 255 − i, 7)) after its marker byte.
QByteArray pcxBytes(int w, int h, int version, bool rle, const QByteArray &body, int bytesPerLine, bool palette = true)
{
    QByteArray header(128, '\0');
    auto *hd = reinterpret_cast<uchar *>(header.data());
    hd[0] = 10;
    hd[1] = uchar(version);
    hd[2] = rle ? 1 : 0;
    hd[3] = 8;
    qToLittleEndian<quint16>(0, hd + 4);
    qToLittleEndian<quint16>(0, hd + 6);
    // The header stores the last column and row, not the size: a picture three pixels wide has 2
    // here.
    qToLittleEndian<quint16>(quint16(w - 1), hd + 8);
    qToLittleEndian<quint16>(quint16(h - 1), hd + 10);
    hd[65] = 1;
    qToLittleEndian<quint16>(quint16(bytesPerLine), hd + 66);
    QByteArray bytes = header + body;
    // Leaving the palette out gives a picture that relies on the 16-colour palette, or a damaged
    // one, depending on the version.
    if (palette) {
        bytes += char(12);
        for (int i = 0; i < 256; ++i) {
            bytes += char(i);
            bytes += char(255 - i);
            bytes += char(7);
        }
    }
    return bytes;
}

Status loadPcx(TsfBitmap &b, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return b.LoadFromPcxStream(&buffer);
}

// The colour that pcxBytes stores for an index, made opaque: index 5 has red 5, green 250 and blue
// 7, which is 0xFF05FA07.
TsfColor paletteColour(int i)
{
    return 0xFF000000u | (TsfColor(i) << 16) | (TsfColor(255 - i) << 8) | 7u;
}
} // namespace

TEST(PixelTests, AlphaBlendOnlyForHalfTransparentPixels)
{
    TsfBitmap b;
    // A bitmap without pixels has nothing half transparent, so the scan must cope with it and
    // leave the flag off.
    b.CheckingAlphaBlend();
    EXPECT_FALSE(b.AlphaBlend());
    ASSERT_TRUE(Succeeded(b.SetSize(3, 1)));
    b.SetPixel(0, 0, 0x00FFFFFFu);
    b.SetPixel(1, 0, 0xFF000000u);
    // The flag is forced on first, to prove that the scan also turns it off. Fully transparent
    // (00) and fully opaque (FF) pixels do not call for blending.
    b.SetAlphaBlend(true);
    b.CheckingAlphaBlend(TRect(0, 0, 1, 1));
    EXPECT_FALSE(b.AlphaBlend());
    // This pixel lies outside the rectangle passed below, yet its alpha of 0x80 has to be found.
    b.SetPixel(2, 0, 0x80000000u);
    b.CheckingAlphaBlend(TRect(0, 0, 1, 1)); // the rectangle is not looked at
    EXPECT_TRUE(b.AlphaBlend());
}

TEST(PixelTests, TransparentReplacesColoursWithinFiveInEveryChannel)
{
    TsfBitmap b;
    ASSERT_TRUE(Succeeded(b.SetSize(4, 1)));
    b.SetPixel(0, 0, 0x12646464u); // 5 away in each channel
    b.SetPixel(1, 0, 0xFF6A6464u); // 6 away in red
    b.SetPixel(2, 0, 0xFF5F5F5Fu); // 5 below in each
    b.SetPixel(3, 0, 0xFF695F65u); // 5 above, below, equal
    // The key works out as 0x00646464, so channel values from 0x5F to 0x69 match and 0x6A is one
    // too far. Alpha is not compared: pixels with 0x12 and 0xFF both match. A match is overwritten
    // in the bitmap itself, and at least one match turns the flag on.
    b.CheckingTransparent(0x005F5F5Fu + 0x050505u);
    EXPECT_TRUE(b.Transparent());
    EXPECT_EQ(b.GetPixel(0, 0), sfTransparentColor);
    EXPECT_EQ(b.GetPixel(1, 0), 0xFF6A6464u);
    EXPECT_EQ(b.GetPixel(2, 0), sfTransparentColor);
    EXPECT_EQ(b.GetPixel(3, 0), sfTransparentColor);

    TsfBitmap none;
    ASSERT_TRUE(Succeeded(none.SetSize(1, 1)));
    none.Clear(0xFFFFFFFFu);
    // Set beforehand so that a scan without a match has to clear it.
    none.SetTransparent(true);
    none.CheckingTransparent(0xFF000000u, TRect());
    EXPECT_FALSE(none.Transparent());
}

TEST(BitmapStream, RoundTripKeepsSizeNameAndPixelsButNotFlags)
{
    TsfBitmap b;
    ASSERT_TRUE(Succeeded(b.SetSize(3, 2)));
    // The multiples differ in all four bytes, so a swapped byte, row or column would show; the
    // largest, 0x060C1218, overflows no byte.
    for (int i = 0; i < 6; ++i)
        b.Bits()[i] = 0x01020304u * TsfColor(i + 1);
    b.SetName(QStringLiteral("Frække billede"));
    b.SetAlphaBlend(true);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    ASSERT_TRUE(b.SaveToStream(&buffer));
    // The name is stored in the Windows code page: one byte for "æ".
    EXPECT_EQ(buffer.data().mid(0, 4), le32(14));

    // Writing left the position at the end, so reading has to start over from 0.
    buffer.seek(0);
    TsfBitmap c;
    ASSERT_TRUE(c.LoadFromStream(&buffer));
    EXPECT_EQ(c.Width(), 3);
    EXPECT_EQ(c.Height(), 2);
    EXPECT_EQ(c.Name(), b.Name());
    EXPECT_EQ(pixelsOf(c), pixelsOf(b));
    // The pixels have alpha values from 1 to 6, yet loading a stream does not scan them: the flag
    // stays off, unlike after Assign from an image.
    EXPECT_FALSE(c.AlphaBlend());
}

// Names are 8-bit Windows-1252 with no byte-order mark: "€" is 0x80 (not Latin-1), a
// character the code page lacks becomes "?", and bytes that look like a UTF-8 mark are
// three characters of the name.
TEST(BitmapStream, NamesAreWindows1252WithoutAMark)
{
    const struct
    {
        QString name;
        QByteArray stored;
        QString readBack;
    } cases[] = {
        {QStringLiteral("\u20AC \u00E6\u0178"), QByteArray("\x80 \xE6\x9F"), QStringLiteral("\u20AC \u00E6\u0178")},
        {QStringLiteral("a\u03A9b"), QByteArray("a?b"), QStringLiteral("a?b")},
        {QStringLiteral("\u00EF\u00BB\u00BFx"), QByteArray("\xEF\xBB\xBFx"), QStringLiteral("\u00EF\u00BB\u00BFx")},
    };
    for (const auto &c : cases) {
        TsfBitmap b;
        b.SetName(c.name);
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        ASSERT_TRUE(b.SaveToStream(&buffer));
        // The length in front counts stored bytes, not the bytes of a UTF-8 form: the
        // three-character mark followed by "x" gives 4.
        EXPECT_EQ(buffer.data().left(4 + c.stored.size()), le32(qint32(c.stored.size())) + c.stored) << qPrintable(c.name);

        TsfBitmap read;
        // A stream of size 0 x 0 without pixels is valid, and its name is still taken over.
        ASSERT_TRUE(loadStream(read, streamBytes(c.stored, 0, 0, {})));
        EXPECT_EQ(read.Name(), c.readBack) << qPrintable(c.name);
    }
}

TEST(BitmapStream, NegativeHeightMeansRowsStoredBottomUp)
{
    TsfBitmap b;
    // The stream holds row 1 2 first and row 3 4 second; with height -2 the second one becomes the
    // top row.
    ASSERT_TRUE(loadStream(b, streamBytes("x", 2, -2, {1, 2, 3, 4})));
    EXPECT_EQ(pixelsOf(b), (std::vector<TsfColor>{3, 4, 1, 2}));
}

TEST(BitmapStream, FilesRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("frame.sfb"));
    TsfBitmap b;
    ASSERT_TRUE(Succeeded(b.SetSize(2, 2)));
    b.Clear(0x80402010u);
    ASSERT_TRUE(b.SaveToFile(path));
    TsfBitmap c;
    ASSERT_TRUE(c.LoadFromFile(path));
    EXPECT_EQ(pixelsOf(c), pixelsOf(b));
    EXPECT_FALSE(c.LoadFromFile(dir.filePath(QStringLiteral("missing"))));
}

// Damaged streams fail clearly, read nothing past the data and leave the bitmap as it was.
TEST(BitmapStream, DamagedSizesFailAndLeaveTheBitmapUnchanged)
{
    struct Case { const char *what; QByteArray bytes; };
    // A negative width is refused even though its three pixels are present; only the height may
    // carry a sign. The huge size overflows a 32-bit product, and INT_MIN has no positive
    // counterpart in an int. The huge name claims far more bytes than the three that follow, and
    // the 4 x 4 picture needs 16 pixels but has 3.
    const Case cases[] = {
        {"negative width", streamBytes("x", -3, 1, {1, 2, 3})},
        {"huge size", streamBytes("x", 0x7FFFFFFF, 0x7FFFFFFF, {1})},
        {"smallest height", streamBytes("x", 1, INT_MIN, {1})},
        {"huge name", le32(0x7FFFFFF0) + "abc"},
        {"pixels cut short", streamBytes("x", 4, 4, {1, 2, 3})},
        {"size cut short", le32(1) + "x" + le32(2)},
        {"empty stream", QByteArray()},
    };
    for (const Case &c : cases) {
        TsfBitmap b;
        // Size, name and pixels get known values first, so that a load that had changed any of
        // them before failing would be noticed.
        ASSERT_TRUE(Succeeded(b.SetSize(2, 1)));
        b.Clear(0xFFABCDEFu);
        b.SetName(QStringLiteral("kept"));
        EXPECT_FALSE(loadStream(b, c.bytes).ok()) << c.what;
        EXPECT_EQ(b.Width(), 2) << c.what;
        EXPECT_EQ(b.Name(), QStringLiteral("kept")) << c.what;
        EXPECT_EQ(pixelsOf(b), std::vector<TsfColor>(2, 0xFFABCDEFu)) << c.what;
    }
}

TEST(AssignImage, ThirtyTwoBitKeepsAlphaOthersBecomeOpaque)
{
    QImage argb(2, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, 0xFF112233u);
    argb.setPixel(1, 0, 0x80445566u);
    TsfBitmap b;
    b.SetName(QStringLiteral("kept"));
    // Assigning an image replaces the pixels only; the name and this flag must survive, while
    // AlphaBlend is turned on by the pixel of alpha 0x80.
    b.SetTransparent(true);
    b.Assign(argb);
    EXPECT_EQ(b.Width(), 2);
    EXPECT_EQ(b.GetPixel(1, 0), 0x80445566u);
    EXPECT_TRUE(b.AlphaBlend());
    EXPECT_TRUE(b.Transparent());
    EXPECT_EQ(b.Name(), QStringLiteral("kept"));

    // This format has no alpha and pads its rows of 6 bytes to 8, so the pixels have to be taken
    // row by row, not as one block.
    QImage rgb(2, 2, QImage::Format_RGB888);
    rgb.fill(QColor(1, 2, 3));
    b.Assign(rgb);
    EXPECT_EQ(pixelsOf(b), std::vector<TsfColor>(4, 0xFF010203u));

    b.Assign(QImage()); // no picture: nothing changes
    EXPECT_EQ(b.Width(), 2);
}

TEST(DrawGraphic, MagentaAndTransparentPartsKeepTheBitmap)
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    // Opaque magenta acts as a hole in the picture, just like a pixel of alpha 0, so the bitmap's
    // pixel shows in both places.
    picture.setPixel(0, 0, 0xFFFF00FFu);
    picture.setPixel(1, 0, 0xFF00FF00u);
    QImage clear(1, 1, QImage::Format_ARGB32);
    clear.fill(0);
    TsfBitmap b;
    ASSERT_TRUE(Succeeded(b.SetSize(3, 1)));
    b.Clear(0x11223344u);
    b.DrawGraphic(picture, TRect(0, 0, 2, 1));
    b.DrawGraphic(clear, TRect(2, 0, 3, 1));
    EXPECT_EQ(b.GetPixel(0, 0), 0x11223344u);
    EXPECT_EQ(b.GetPixel(1, 0), 0xFF00FF00u);
    EXPECT_EQ(b.GetPixel(2, 0), 0x11223344u);
}

TEST(LoadFromResource, PicturesByNameWithoutRegardToCase)
{
    const QString file = QStringLiteral(QUORELLE_TEST_DATA "/bitmap/pictures.rcc");
    TsfBitmap b;
    ASSERT_TRUE(b.LoadFromResource(file, QStringLiteral("ARROW")));
    ASSERT_EQ(b.Width(), 2);
    EXPECT_EQ(b.GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(b.GetPixel(1, 0), 0x8000FF00u);
    EXPECT_TRUE(b.AlphaBlend());

    ASSERT_TRUE(b.LoadFromResource(file, QStringLiteral("plain.bmp")));
    EXPECT_EQ(pixelsOf(b), (std::vector<TsfColor>{0xFF0A141Eu, 0xFF28323Cu}));

    EXPECT_FALSE(b.LoadFromResource(file, QStringLiteral("missing")));
    EXPECT_FALSE(b.LoadFromResource(QStringLiteral(QUORELLE_TEST_DATA "/bitmap/none.rcc"), QStringLiteral("arrow")));
    // Neither failed load may disturb the picture loaded before them.
    EXPECT_EQ(b.Width(), 2);
}

TEST(Pcx, RunLengthPictureWithPaletteLoadsOpaque)
{
    // 3 x 2 pixels, 4 bytes a line: 0 1 2 pad, then a run of four 5s.
    TsfBitmap b;
    b.SetName(QStringLiteral("kept"));
    // A byte from C0 up is a run whose low six bits are the count, so c4 05 means four 5s. That
    // fills the second line of four bytes, and the fourth byte of each line is padding that must
    // not become a pixel.
    ASSERT_TRUE(loadPcx(b, pcxBytes(3, 2, 5, true, QByteArray::fromHex("00010200c405"), 4)));
    ASSERT_EQ(b.Width(), 3);
    ASSERT_EQ(b.Height(), 2);
    const int indices[6] = {0, 1, 2, 5, 5, 5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(b.Bits()[i], paletteColour(indices[i])) << i;
    EXPECT_EQ(b.Name(), QStringLiteral("kept"));

    // Without compression the bytes are the indices themselves, here 9 and 0.
    ASSERT_TRUE(loadPcx(b, pcxBytes(2, 1, 5, false, QByteArray::fromHex("0900"), 2)));
    EXPECT_EQ(b.GetPixel(0, 0), paletteColour(9));

    // Version 3 is accepted without the 256 colours at the end; the indices 12 and 15 are looked
    // up in the 16-colour palette instead.
    ASSERT_TRUE(loadPcx(b, pcxBytes(2, 1, 3, false, QByteArray::fromHex("0c0f"), 2, false)));
    EXPECT_EQ(b.GetPixel(0, 0), 0xFF0000FFu); // the 16-colour palette's blue
    EXPECT_EQ(b.GetPixel(1, 0), 0xFFFFFFFFu);
}

TEST(Pcx, DamagedOrTruncatedFilesFailAndChangeNothing)
{
    struct Case { const char *what; QByteArray bytes; };
    // Apart from the first byte, changed below, this is a picture that would load, so only that
    // byte can cause the failure.
    QByteArray notPcx = pcxBytes(2, 1, 5, false, "ab", 2);
    notPcx[0] = 0x42;
    // The two cases of missing pixel data use version 3, which needs no palette at the end, so
    // that they fail for their pixels alone. One ends in c4 without the value to repeat; the other
    // has 3 of the 8 bytes that two lines of 4 need. The huge size would be 3,600,000,000 pixels
    // from two bytes of data, and the last case has 2 bytes a line for 8 pixels.
    const Case cases[] = {
        {"header cut short", pcxBytes(2, 1, 5, false, "ab", 2).left(60)},
        {"not a PCX", notPcx},
        {"no palette", pcxBytes(2, 1, 5, false, "ab", 2, false)},
        {"run past the end", pcxBytes(3, 2, 3, true, QByteArray::fromHex("00010200c4"), 4, false)},
        {"raw data cut short", pcxBytes(3, 2, 3, false, QByteArray::fromHex("000102"), 4, false)},
        {"huge size", pcxBytes(60000, 60000, 5, true, QByteArray::fromHex("ff01"), 60000)},
        {"lines narrower than the picture", pcxBytes(8, 1, 5, false, "01234567", 2)},
    };
    for (const Case &c : cases) {
        TsfBitmap b;
        ASSERT_TRUE(Succeeded(b.SetSize(1, 1)));
        b.Clear(0xFFABCDEFu);
        EXPECT_FALSE(loadPcx(b, c.bytes).ok()) << c.what;
        EXPECT_EQ(b.Width(), 1) << c.what;
        EXPECT_EQ(b.GetPixel(0, 0), 0xFFABCDEFu) << c.what;
    }
}

TEST(Pcx, RunLengthDecoderCutsRunsAndStopsAtTheEnd)
{
    struct Case { QByteArray in; qsizetype wanted; QByteArray out; };
    // In the first case 01 stands for itself, c3 07 gives three 07s and 0a ends the output. In the
    // last one c0 has a count of zero: it still uses up its value ff, adds nothing, and 05
    // follows.
    const Case cases[] = {
        {QByteArray::fromHex("01c3070a"), 5, QByteArray::fromHex("0107070 70a").replace(' ', "")},
        {QByteArray::fromHex("c5aa"), 3, QByteArray::fromHex("aaaaaa")},     // run cut to what is wanted
        {QByteArray::fromHex("0102c3"), 6, QByteArray::fromHex("0102")},     // run without its value
        {QByteArray::fromHex("c0ff05"), 1, QByteArray::fromHex("05")},       // a run of zero
    };
    for (const Case &c : cases) {
        // The buffer starts with a filler byte, so a returned count larger than what was really
        // written shows up in the comparison.
        QByteArray out(c.wanted, '\x77');
        const qsizetype made = DecodePcxRle(reinterpret_cast<const quint8 *>(c.in.constData()), c.in.size(),
                                            reinterpret_cast<quint8 *>(out.data()), c.wanted);
        EXPECT_EQ(out.left(made), c.out) << c.in.toHex().constData();
    }
}

// The order of the rows is reversed while the pixels within a row stay in place. With three rows
// the middle one has no partner and must remain.
TEST(FlipHorz, MirrorsRowsAndKeepsTheMiddleOne)
{
    TsfBitmap b;
    ASSERT_TRUE(Succeeded(b.SetSize(2, 3)));
    for (int i = 0; i < 6; ++i)
        b.Bits()[i] = TsfColor(i);
    b.FlipHorz();
    EXPECT_EQ(pixelsOf(b), (std::vector<TsfColor>{4, 5, 2, 3, 0, 1}));
}

TEST(BitmapLink, TextRectangleAndNameFromTheBitmap)
{
    TsfBitmap b;
    b.SetName(QStringLiteral("sheet"));
    struct Case { const char *text; TRect expected; };
    // Numbers may be separated by spaces or commas; text that cannot be read, such as one with
    // brackets, gives an empty rectangle rather than an error.
    const Case cases[] = {{"10 20 30 40", TRect(10, 20, 30, 40)},
                          {"10,20,30,40", TRect(10, 20, 30, 40)},
                          {"(10,20,30,40)", TRect()}};
    for (const Case &c : cases) {
        const auto link = b.GetBitmapLink(QString::fromLatin1(c.text));
        EXPECT_EQ(link->Rect(), c.expected) << c.text;
        // The link points at the bitmap itself and holds no copy, so the bitmap has to outlive any
        // use of the link.
        EXPECT_EQ(link->Image(), &b);
        EXPECT_EQ(link->Name(), QStringLiteral("sheet"));
    }
    // A link counts as assigned only with both an image and a rectangle that has an area.
    EXPECT_TRUE(b.GetBitmapLink(TRect(0, 0, 1, 1))->Assigned());
    EXPECT_FALSE(b.GetBitmapLink(TRect(0, 0, 0, 1))->Assigned());
    EXPECT_FALSE(TsfBitmapLink().Assigned());
}

TEST(BitmapLink, MaskedPartsOfANinePartArea)
{
    struct Case { QPoint masked; bool angles, border, centre; };
    // The positions are relative to the area, which is 10 x 8 pixels. Margins of 2 leave columns
    // 2..7 and rows 2..5 as the centre, so (5, 0) is in the top edge, (0, 4) in the left one and
    // (9, 7) in a corner.
    const Case cases[] = {
        {{0, 0}, true, false, false},   // top-left corner
        {{9, 7}, true, false, false},   // bottom-right corner
        {{5, 0}, false, true, false},   // top edge
        {{0, 4}, false, true, false},   // left edge
        {{5, 4}, false, false, true},   // centre
    };
    for (const Case &c : cases) {
        TsfBitmap b;
        ASSERT_TRUE(Succeeded(b.SetSize(12, 10)));
        b.Clear(0xFF000000u);
        b.SetPixel(1, 1, 0x33333333u);       // never counts, though half transparent
        // The area starts at (1, 1), hence the 1 added to each coordinate.
        b.SetPixel(1 + c.masked.x(), 1 + c.masked.y(), sfTransparentColor);
        auto link = b.GetBitmapLink(TRect(1, 1, 11, 9));
        link->CheckingMasked(TRect(2, 2, 2, 2));
        EXPECT_EQ(link->MaskedAngles(), c.angles) << c.masked.x() << "," << c.masked.y();
        EXPECT_EQ(link->MaskedBorder(), c.border);
        EXPECT_EQ(link->Masked(), c.centre);
        // Without margins the whole area counts as centre, so the same pixel now sets Masked, and
        // the corner answer of the previous scan is cleared.
        link->CheckingMasked();
        EXPECT_TRUE(link->Masked());
        EXPECT_FALSE(link->MaskedAngles());
    }
}

TEST(BitmapLink, OnlyTheTopLeftMaskedPixelOfAnAreaSetsAnglesAlone)
{
    TsfBitmap b;
    ASSERT_TRUE(Succeeded(b.SetSize(8, 8)));
    b.Clear(0xFF000000u);
    // This pixel is not the key colour but still counts as masked, unlike the 0x33333333 one in
    // the test before.
    b.SetPixel(0, 0, 0x7F000000u);
    auto link = b.GetBitmapLink(TRect(0, 0, 8, 8));
    link->CheckingMasked(TRect(2, 2, 2, 2));
    EXPECT_TRUE(link->MaskedAngles());
    EXPECT_FALSE(link->MaskedBorder());
    EXPECT_FALSE(link->Masked());
}

TEST(BitmapLink, StreamRoundTripAndDamagedStream)
{
    TsfBitmapLink link;
    link.SetName(QStringLiteral("knap"));
    // A negative value and one above 255 show that whole signed numbers are stored.
    link.SetRect(TRect(-1, 2, 300, 4));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    ASSERT_TRUE(link.SaveToStream(&buffer));
    // Four bytes of name length, four of name and four numbers of four bytes for the rectangle.
    EXPECT_EQ(buffer.size(), 4 + 4 + 16);
    buffer.seek(0);
    TsfBitmapLink read;
    ASSERT_TRUE(read.LoadFromStream(&buffer));
    EXPECT_EQ(read.Name(), QStringLiteral("knap"));
    EXPECT_EQ(read.Rect(), TRect(-1, 2, 300, 4));

    // Cutting 24 bytes to 20 loses only the last number of the rectangle. The name is complete by
    // then, but must not be taken over.
    QByteArray cut = buffer.data().left(20);
    QBuffer shortBuffer(&cut);
    shortBuffer.open(QIODevice::ReadOnly);
    TsfBitmapLink unchanged;
    unchanged.SetName(QStringLiteral("kept"));
    EXPECT_FALSE(unchanged.LoadFromStream(&shortBuffer));
    EXPECT_EQ(unchanged.Name(), QStringLiteral("kept"));
}

TEST(BitmapLink, DrawsItsRectangleOntoABitmapOrPainter)
{
    TsfBitmap sheet;
    ASSERT_TRUE(Succeeded(sheet.SetSize(4, 4)));
    for (int i = 0; i < 16; ++i)
        sheet.Bits()[i] = 0xFF000000u | TsfColor(i);
    TsfBitmapLink link;
    link.SetImage(&sheet);
    // The 2 x 2 part from (2, 1) to (3, 2). Drawn at (1, 1), its last pixel, number 2 * 4 + 3 = 11
    // of the sheet, lands on (2, 2).
    link.SetRect(TRect(2, 1, 4, 3));
    TsfBitmap target;
    ASSERT_TRUE(Succeeded(target.SetSize(3, 3)));
    link.Draw(target, 1, 1);
    EXPECT_EQ(target.GetPixel(1, 1), sheet.GetPixel(2, 1));
    EXPECT_EQ(target.GetPixel(2, 2), sheet.GetPixel(3, 2));
    EXPECT_EQ(target.GetPixel(0, 0), 0u);

    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(0);
    {
        QPainter p(&image);
        link.Draw(&p, 0, 0);
    }
    EXPECT_EQ(image.pixel(1, 1), sheet.GetPixel(3, 2));

    link.SetRect(TRect(2, 1, 2, 3)); // no width: nothing
    TsfBitmap untouched;
    ASSERT_TRUE(Succeeded(untouched.SetSize(1, 1)));
    link.Draw(untouched, 0, 0);
    EXPECT_EQ(untouched.GetPixel(0, 0), 0u);
}
