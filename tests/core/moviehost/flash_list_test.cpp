/*
 * Pins down the byte layout in which TsfFlashStream stores a movie and the name lookup of
 * TsfFlashList. One helper writes an item into a byte array and another reads bytes back into an
 * item, so the tests can compare exact layouts and hand in records whose sizes are wrong. Numbers
 * in the handmade records are put together as little-endian whatever the byte order of the
 * machine.
 */
#include "core/moviehost/flash_list.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

QByteArray stored(const TsfFlashStream &item)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(item.WriteData(&b));
    return b.data();
}

Status readStored(TsfFlashStream &item, const QByteArray &bytes)
{
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    return item.ReadData(&b);
}

QByteArray flashListLe32(qint32 v)
{
    char raw[4];
    qToLittleEndian(v, raw);
    return QByteArray(raw, 4);
}

QByteArray le64(qint64 v)
{
    char raw[8];
    qToLittleEndian(v, raw);
    return QByteArray(raw, 8);
}

} // namespace

TEST(FlashList, StoredFormRoundTripsAndEmptyItemsAreOneByte)
{
    TsfFlashStream item;
    item.SetMovie(QStringLiteral("Intro æ.swf"), QByteArray("FWS\x08movie", 9));
    const QByteArray bytes = stored(item);
    // Kind 3 is the kind byte, a 32-bit name length, the name, a 32-bit data length and the data.
    // The name counts 11 bytes because æ is stored as the single byte E6, not as the two bytes of
    // UTF-8.
    EXPECT_EQ(bytes, QByteArray("\x03", 1) + flashListLe32(11) + QByteArray("Intro \xE6.swf") + flashListLe32(9) + QByteArray("FWS\x08movie", 9));

    TsfFlashStream back;
    ASSERT_TRUE(readStored(back, bytes));
    EXPECT_EQ(back.FlashStore(), QStringLiteral("Intro æ.swf"));
    EXPECT_EQ(back.Flash(), item.Flash());

    TsfFlashStream empty;
    EXPECT_EQ(stored(empty), QByteArray(1, '\0'));
    EXPECT_EQ(empty.FlashStore(), QStringLiteral("(empty)"));

    // Kind 2 carries a 64-bit size.
    TsfFlashStream wide;
    // The name length stays 32-bit in this kind; the data length alone is wider.
    ASSERT_TRUE(readStored(wide, QByteArray("\x02", 1) + flashListLe32(1) + "w" + le64(3) + "abc"));
    EXPECT_EQ(wide.FlashStore(), QStringLiteral("w"));
    EXPECT_EQ(wide.Flash(), QByteArray("abc"));
}

// Sizes come from files that travel between people: they are checked against the data that
// follows before anything is allocated, and a refused item stays empty.
TEST(FlashList, StoredSizesBeyondTheDataAreRefusedBeforeAllocation)
{
    // In order: a data size near 2 GB, a negative one, a 64-bit one of 2^40, one that is a single
    // byte too large (4 for "abc"), a name length beyond the data, and a data size cut after two
    // of its four bytes.
    const QByteArray cases[] = {
        QByteArray("\x03", 1) + flashListLe32(1) + "n" + flashListLe32(0x7FFFFFFF) + "abc",
        QByteArray("\x03", 1) + flashListLe32(1) + "n" + flashListLe32(-5) + "abc",
        QByteArray("\x02", 1) + flashListLe32(1) + "n" + le64(qint64(1) << 40) + "abc",
        QByteArray("\x03", 1) + flashListLe32(1) + "n" + flashListLe32(4) + "abc",
        QByteArray("\x03", 1) + flashListLe32(0x7FFFFFF0) + "n",
        QByteArray("\x03", 1) + flashListLe32(1) + "n" + QByteArray("\x01\x00", 2),
    };
    for (const QByteArray &c : cases) {
        TsfFlashStream item;
        EXPECT_FALSE(readStored(item, c)) << c.toHex().constData();
        EXPECT_TRUE(item.Flash().isEmpty());
        // The name must not survive either: even where "n" could be read before the data size
        // failed, the item reports itself as empty.
        EXPECT_EQ(item.FlashStore(), QStringLiteral("(empty)"));
    }
    // An unknown kind reads as an empty item.
    TsfFlashStream other;
    EXPECT_TRUE(readStored(other, QByteArray("\x07", 1)));
    EXPECT_TRUE(other.Flash().isEmpty());
}

TEST(FlashList, FindFlashIgnoresCaseAndEmptyItemsAnswerOnlyToEmpty)
{
    TsfFlashList list;
    list.Flashs().Add()->SetMovie(QStringLiteral("Intro.swf"), "FWS1");
    TsfFlashStream *blank = list.Flashs().Add();
    // A name without data still counts as empty, so this item is found under "(empty)" in any
    // letter case but not under its own name.
    blank->SetMovie(QStringLiteral("blank.swf"), QByteArray());
    list.Flashs().Add()->SetMovie(QStringLiteral("INTRO.SWF"), "FWS2");

    ASSERT_NE(list.FindFlash(QStringLiteral("intro.swf")), nullptr);
    // Two items differ in letter case alone; the one added first is found.
    EXPECT_EQ(list.FindFlash(QStringLiteral("intro.swf"))->Flash(), QByteArray("FWS1"));
    EXPECT_EQ(list.FindFlash(QStringLiteral("blank.swf")), nullptr);
    EXPECT_EQ(list.FindFlash(QStringLiteral("(EMPTY)")), blank);
    EXPECT_EQ(list.FindFlash(QStringLiteral("other.swf")), nullptr);
}
