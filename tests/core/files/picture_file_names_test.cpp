/*
 * Checks the helpers that find picture and video files and tidy path strings. The finders run
 * against real files in a temporary folder, and the string helpers against small tables of input
 * and expected output. A finder that finds nothing returns a marker text or an empty string,
 * depending on the function, so callers have to compare with the right one.
 */
#include "core/files/picture_file_names.h"
#include "core/pictures/picture_fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core::pictures;
using quorelle::test::writeBytes;

TEST(FindBmpOrPng, BmpFirstThenPngThenNotfound)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("B1S1"));
    EXPECT_EQ(FindBmpOrPng(base), QStringLiteral("notfound"));
    ASSERT_TRUE(writeBytes(base + QStringLiteral(".png"), "p"));
    EXPECT_EQ(FindBmpOrPng(base), base + QStringLiteral(".png"));
    // The BMP is written last and in another case than asked for, so its win shows that the
    // extension order decides and that the result carries the spelling on disk.
    ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("b1s1.BMP")), "b"));
    EXPECT_EQ(FindBmpOrPng(base), dir.filePath(QStringLiteral("b1s1.BMP")));
}

TEST(FindObjectVideoFile, FirstExtensionInTheListWins)
{
    QTemporaryDir dir;
    const QString data = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir(data).mkdir(QStringLiteral("Billeder")));
    EXPECT_EQ(FindObjectVideoFile(data, QStringLiteral("V1S1")), QStringLiteral("n\\a"));
    ASSERT_TRUE(writeBytes(data + QStringLiteral("Billeder/V1S1.mp4"), "m"));
    // Both videos exist now, and the exactly spelt mp4 still loses to the WMV: list order outranks
    // an exact match.
    ASSERT_TRUE(writeBytes(data + QStringLiteral("Billeder/v1s1.WMV"), "w"));
    EXPECT_EQ(FindObjectVideoFile(data, QStringLiteral("V1S1")), data + QStringLiteral("Billeder/v1s1.WMV"));
    // A name from a project file that is not one path component finds nothing.
    ASSERT_TRUE(writeBytes(data + QStringLiteral("x.avi"), "a"));
    EXPECT_EQ(FindObjectVideoFile(data, QStringLiteral("../x")), QStringLiteral("n\\a"));
}

TEST(StripExtension, CutsAtTheLastDotWherever)
{
    // In the first row the last dot sits in a folder name, so the cut takes the file name with it.
    const std::pair<const char *, const char *> cases[] = {
        { "/a/my.dir/file", "/a/my" }, { "pic.old.png", "pic.old" }, { "noext", "noext" }, { ".png", "" },
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(StripExtension(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(AppendBackslash, OneTrailingSeparator)
{
    // The empty string stays empty, since a lone separator would mean the root. A closing
    // backslash already counts as a separator.
    const std::pair<const char *, const char *> cases[] = {
        { "", "" }, { "/a/b", "/a/b/" }, { "/a/b/", "/a/b/" }, { "C:\\x\\", "C:\\x\\" },
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(AppendBackslash(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(GetShortPath, ExistingPathOrEmpty)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("Lyd.wav")), "w"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString onDisk = dir.filePath(QStringLiteral("Lyd.wav"));
    // Case, dot parts, doubled slashes and backslashes must all come back as the one clean path on
    // disk.
    for (const char *spelt : {"lyd.WAV", "sub/../Lyd.wav", "./sub/..//LYD.wav", "sub\\..\\lyd.wav"})
        EXPECT_EQ(GetShortPath(dir.filePath(QString::fromLatin1(spelt))), onDisk) << spelt;
    EXPECT_EQ(GetShortPath(dir.filePath(QStringLiteral("none.wav"))), QString());
    EXPECT_EQ(GetShortPath(QString()), QString());
}
