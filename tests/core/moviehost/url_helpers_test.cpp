/*
 * Checks the helpers that take addresses apart: whether an address names an existing local file,
 * what its file name is, and which kind of movie its extension tells of. The existence check runs
 * against three files in a temporary folder; the other helpers are given text alone.
 */
#include "core/moviehost/url_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

// A failed ASSERT leaves this helper and not the calling test, which goes on.
void urlHelpersTouch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

TEST(UrlHelpers, LocalUrlFileExistsDecodesAndCutsTheAddress)
{
    QTemporaryDir dir;
    urlHelpersTouch(dir.filePath(QStringLiteral("a b.swf")));
    urlHelpersTouch(dir.filePath(QStringLiteral("x.xml")));
    urlHelpersTouch(dir.filePath(QStringLiteral("Movie.SWF")));
    // The closing slash lets d serve as a prefix and also, alone, as the case of a folder, which
    // does not count as a file.
    const QString d = dir.path() + QLatin1Char('/');

    struct Case { QString text; bool exists; };
    // Percent codes are decoded before the address is cut: x.xml%3fv%3d2 becomes x.xml?v=2 and
    // then loses its query. For the same reason a%2fb.swf means b.swf in a folder a, which is not
    // there. An & cuts the address just as ? does.
    const Case cases[] = {
        {d + QStringLiteral("a%20b.swf"), true},
        {d + QStringLiteral("x.xml?v=2&y"), true},
        {d + QStringLiteral("x.xml%3fv%3d2"), true},
        {d + QStringLiteral("x.xml&y"), true},
        {QStringLiteral("file://") + d + QStringLiteral("x.xml"), true},
        // Written in another letter case than on disk.
        {d + QStringLiteral("movie.swf"), true},
        {d + QStringLiteral("a%2fb.swf"), false},
        {d + QStringLiteral("missing.swf"), false},
        {d, false},
        {QString(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LocalUrlFileExists(c.text), c.exists) << qPrintable(c.text);
}

TEST(UrlHelpers, FileNameAndExtension)
{
    struct Case { const char *text; const char *fileName; };
    // The cut at ? or & comes before the search for the last separator, so a.swf&b/c gives a.swf
    // and not c. Slash, backslash, %2f and | all separate, and the name comes back in small
    // letters.
    const Case names[] = {
        {"http://host/dir/Movie.SWF?x=1", "movie.swf"},
        {"C:\\Media\\b.flv", "b.flv"},
        {"C|x.swf", "x.swf"},
        {"dir%2fsub%2fc.xml", "c.xml"},
        {"clearoverall.swf", "clearoverall.swf"},
        {"a.swf&b/c", "a.swf"},
        {"folder/", ""},
    };
    for (const Case &c : names)
        EXPECT_EQ(UrlFileName(QString::fromLatin1(c.text)), QString::fromLatin1(c.fileName)) << c.text;

    EXPECT_EQ(UrlStripExtension(QStringLiteral("clearoverall.swf")), QStringLiteral("clearoverall"));
    // The last extension alone is taken off.
    EXPECT_EQ(UrlStripExtension(QStringLiteral("a.b.swf")), QStringLiteral("a.b"));
    EXPECT_EQ(UrlStripExtension(QStringLiteral("noext")), QStringLiteral("noext"));
}

// Files made on Windows often carry upper-case extensions; they are movies all the same.
TEST(UrlHelpers, MovieAndVideoExtensionsInAnyLetterCase)
{
    EXPECT_TRUE(IsFlvAddress(QStringLiteral("C:/x/CLIP.FLV")));
    EXPECT_TRUE(IsFlvAddress(QStringLiteral("clip.Flv")));
    EXPECT_FALSE(IsFlvAddress(QStringLiteral("clip.swf")));
    EXPECT_TRUE(IsSwfAddress(QStringLiteral("MOVIE.SWF")));
    EXPECT_FALSE(IsSwfAddress(QStringLiteral("movie.sw")));
}
