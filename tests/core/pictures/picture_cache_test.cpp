#include "core/pictures/picture_cache.h"

#include "support/folder_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorelle::core::pictures;

namespace {

QImage cachePicture(int width, int height, Qt::GlobalColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// A picture kept for a file is given back only while the file is the same: rewritten at the
// same size within the same instant, or replaced by another file, it is made again.
TEST(PictureCache, AKeptPictureGoesStaleWhenItsFileChanges)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("B1S1.png"));
    quorelle::test::writeFile(file, "red picture");
    PictureCache cache(1 << 20);
    const FileStamp first = FileStamp::of(file);
    cache.insert(QStringLiteral("B1S1"), first, cachePicture(10, 10, Qt::red));
    EXPECT_EQ(cache.find(QStringLiteral("B1S1"), FileStamp::of(file)).pixelColor(0, 0), QColor(Qt::red));

    quorelle::test::writeFile(file, "new picture"); // the same size
    EXPECT_TRUE(cache.find(QStringLiteral("B1S1"), FileStamp::of(file)).isNull());
    EXPECT_EQ(cache.count(), 0) << "the stale picture is dropped";

    cache.insert(QStringLiteral("B1S1"), FileStamp::of(file), cachePicture(10, 10, Qt::blue));
    const QString other = dir.filePath(QStringLiteral("other.png"));
    quorelle::test::writeFile(other, "new picture");
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(other, file));
    EXPECT_TRUE(cache.find(QStringLiteral("B1S1"), FileStamp::of(file)).isNull()) << "another file by the same name";

    ASSERT_TRUE(QFile::remove(file));
    cache.insert(QStringLiteral("B1S1"), FileStamp::of(file), cachePicture(10, 10, Qt::red));
    EXPECT_EQ(cache.count(), 0) << "nothing is kept for a missing file";
}

// Memory stays within the bound however many pictures pass: the least recently used go.
TEST(PictureCache, StaysWithinItsBoundDroppingTheLeastRecentlyUsed)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.png"));
    quorelle::test::writeFile(file, "x");
    const FileStamp stamp = FileStamp::of(file);
    const QImage picture = cachePicture(100, 100, Qt::green); // 40,000 bytes
    PictureCache cache(3 * picture.sizeInBytes());
    for (const char *key : {"a", "b", "c"})
        cache.insert(QLatin1String(key), stamp, picture);
    EXPECT_FALSE(cache.find(QStringLiteral("a"), stamp).isNull()); // "b" is now the oldest
    cache.insert(QStringLiteral("d"), stamp, picture);
    EXPECT_TRUE(cache.find(QStringLiteral("b"), stamp).isNull());
    for (const char *key : {"a", "c", "d"})
        EXPECT_FALSE(cache.find(QLatin1String(key), stamp).isNull()) << key;
    for (int i = 0; i < 1000; ++i)
        cache.insert(QString::number(i), stamp, picture);
    EXPECT_EQ(cache.count(), 3);
    EXPECT_LE(cache.bytes(), cache.byteLimit());

    cache.insert(QStringLiteral("huge"), stamp, cachePicture(1000, 1000, Qt::green));
    EXPECT_TRUE(cache.find(QStringLiteral("huge"), stamp).isNull()) << "a picture above the whole bound is not kept";
    EXPECT_EQ(cache.count(), 3);
}

} // namespace
