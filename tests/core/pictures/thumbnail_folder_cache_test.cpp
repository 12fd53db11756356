/*
 * Checks a folder's thumbnail store, kept in Qrel_Thumbs beside the pictures with an index in
 * thumb.ini, and the short list of recent folders. A listing asks for the source of a thumbnail,
 * writes a new one to the file the cache names, records the picture's stamp and at the end calls
 * finish(). What was kept is then judged by opening another cache on the same folder or by reading
 * the files themselves. Tests that touch the disk work in temporary folders of their own, so none
 * depends on what another left behind.
 */
#include "core/pictures/thumbnail_folder_cache.h"
#include "support/status_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core;
using namespace quorelle::core::pictures;

namespace {

// Makes the parent folder first, because QFile creates a file but no folders. The bytes are
// written by their stored length, zeros included. A failed assertion leaves only this helper, and
// the calling test goes on.
void thumbCacheWrite(const QString &file, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

/// A thumbnail made anew recorded as a listing records it.
bool thumbCacheStore(ThumbFolderCache &cache, const QString &name, const QImage &thumbnail)
{
    // The stamp is recorded only after a successful write, so the index does not promise a
    // thumbnail whose file was not made.
    if (!WriteThumbFile(cache.storeFile(name), thumbnail))
        return false;
    cache.recordStamp(name);
    return true;
}

QImage thumbCacheSquare(int edge)
{
    QImage image(edge, edge, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

TEST(ThumbnailFolderCache, SizeStepsRoundHalfToEven)
{
    // 1.1 × 75 is a hair above 82.5 and gives 83; 1.5 × 75 = 112.5 gives the even 112.
    const struct
    {
        // The last two edges, 150 and 225, are whole multiples of 75 and need no rounding; the
        // first two show the rule at the half.
        int step, edge, margin;
        const char16_t *caption;
    } cases[] = {{0, 83, 6, u"Mindst"}, {1, 112, 8, u"Små"}, {2, 150, 10, u"Standard"}, {3, 225, 15, u"Størst"}};
    for (const auto &c : cases) {
        EXPECT_EQ(ThumbSizeForStep(c.step).edge, c.edge) << c.step;
        EXPECT_EQ(ThumbSizeForStep(c.step).margin, c.margin) << c.step;
        EXPECT_EQ(ThumbSizeCaption(c.step), QString::fromUtf16(c.caption));
    }
    EXPECT_EQ(ThumbSizeForStep(9).edge, 225) << "a stored step out of range is the nearest step";
}

// photo.jpg and photo.JPG lie side by side on this file system; both were cached as
// jphoto.jpg and each listing showed one picture on both tiles.
TEST(ThumbnailFolderCache, CacheNamesDropTheExtensionOnlyWhereNoCaseIsLost)
{
    const struct
    {
        // The leading letter marks the extension, so pictures that differ only there get separate
        // files: j for jpg, p for jpeg, g for gif, t for tif and n for png, in capitals if the
        // extension is. An extension with capitals also stays in the name. Folders are dropped,
        // and a file that is no picture gets an empty name.
        const char *picture, *cached;
    } cases[] = {
        {"photo.jpeg", "pphoto.jpg"},     {"photo.jpg", "jphoto.jpg"},         {"a.b.gif", "ga.b.jpg"},
        {"photo.JPG", "Jphoto.JPG.jpg"},  {"photo.Jpg", "Jphoto.Jpg.jpg"},     {"Scan.TIF", "TScan.TIF.jpg"},
        {"dir/x.PNG", "Nx.PNG.jpg"},      {"notes.txt", ""},                   {"notes.TXT", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ThumbCacheFileName(QLatin1String(c.picture)), QLatin1String(c.cached)) << c.picture;
}

TEST(ThumbnailFolderCache, ChoiceOfTheThumbnailSource)
{
    // The stamp the picture has now; an index entry serves only while it holds the same text.
    const QString stamp = QStringLiteral("2026-01-02 03:04:05.000");
    const struct
    {
        // A cached thumbnail is taken when the stamps agree, the stored step is not below the one
        // asked for, and its file can be read; the rows break these one at a time. The png rows
        // load the picture itself with the cache on or off. With the cache off a jpg is made anew
        // even though a readable file is there.
        bool cacheOn;
        const char *file;
        const char *indexStamp;
        int indexSize, step;
        bool readable;
        ThumbSource expected;
    } cases[] = {
        {true, "a.jpg", "2026-01-02 03:04:05.000", 2, 2, true, ThumbSource::LoadCached},
        {true, "a.jpg", "2026-01-02 03:04:05.000", 3, 0, true, ThumbSource::LoadCached}, // made larger, reused
        {true, "a.jpg", "2026-01-02 03:04:05.000", 2, 3, true, ThumbSource::MakeNew},    // step grew
        {true, "a.jpg", "xxx", 2, 2, true, ThumbSource::MakeNew},                        // new picture
        {true, "a.jpg", "2025-01-02 03:04:05.000", 2, 2, true, ThumbSource::MakeNew},    // touched
        {true, "a.jpg", "2026-01-02 03:04:05.000", 2, 2, false, ThumbSource::MakeNew},   // cache file lost
        {true, "a.png", "xxx", 2, 2, true, ThumbSource::LoadFile},
        {false, "a.png", "", 2, 2, true, ThumbSource::LoadFile},
        {false, "a.jpg", "", 2, 2, true, ThumbSource::MakeNew},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChooseThumbSource(c.cacheOn, QLatin1String(c.file), QLatin1String(c.indexStamp), stamp, c.indexSize,
                                    c.step, c.readable),
                  c.expected)
            << c.file << " " << c.indexStamp << " " << c.indexSize << "/" << c.step;
}

TEST(ThumbnailFolderCache, StoredThumbnailsServeUntilThePictureChangesOrGoes)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    thumbCacheSquare(40).save(folder + QStringLiteral("photo.jpeg"));
    thumbCacheSquare(40).save(folder + QStringLiteral("Cat.JPG"));
    {
        ThumbFolderCache cache(folder, true, 2);
        EXPECT_EQ(cache.sourceFor(QStringLiteral("photo.jpeg")), ThumbSource::MakeNew);
        ASSERT_TRUE(thumbCacheStore(cache, QStringLiteral("photo.jpeg"), thumbCacheSquare(20)));
        ASSERT_TRUE(thumbCacheStore(cache, QStringLiteral("Cat.JPG"), thumbCacheSquare(20)));
        cache.finish();
    }
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Qrel_Thumbs/pphoto.jpg")));
    IniDocument index(folder + QStringLiteral("Qrel_Thumbs/thumb.ini"));
    // The default of -1 would show a missing key. The index holds the step, 2, and not an edge in
    // pixels.
    EXPECT_EQ(index.readInteger(QStringLiteral("Fileinfo"), QStringLiteral("thumbSize"), -1), 2);
    {
        // A new cache on the same folder has only what the first one left on disk to go by.
        ThumbFolderCache cache(folder, true, 2);
        EXPECT_EQ(cache.sourceFor(QStringLiteral("photo.jpeg")), ThumbSource::LoadCached);
        EXPECT_EQ(cache.sourceFor(QStringLiteral("Cat.JPG")), ThumbSource::LoadCached)
            << "a picture whose extension is in capitals keeps its thumbnail";
    }
    // The picture goes: its thumbnail and its entry go at the next clean-up.
    QFile::remove(folder + QStringLiteral("photo.jpeg"));
    // finish() cleans up even when no thumbnail was asked for in this run: it compares the store
    // with the pictures that are still there.
    ThumbFolderCache cache(folder, true, 2);
    cache.finish();
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Qrel_Thumbs/pphoto.jpg")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Qrel_Thumbs/JCat.JPG.jpg")));
    // The document still holds what it read before the clean-up, so it has to be loaded again.
    ASSERT_TRUE(quorelle::test::Succeeded(index.load(folder + QStringLiteral("Qrel_Thumbs/thumb.ini"))));
    EXPECT_FALSE(index.valueExists(QStringLiteral("Fileinfo"), QStringLiteral("photo.jpeg")));
    EXPECT_TRUE(index.valueExists(QStringLiteral("Fileinfo"), QStringLiteral("Cat.JPG")));
}

// A picture replaced by another with the same time (cp -p, archive tools, camera cards) kept
// its old thumbnail; names differing only in case shared one entry and fought over it.
TEST(ThumbnailFolderCache, TheStampHoldsTheSizeAndTheIndexTheExactName)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // These two names differ only in case, so the test needs a file system that keeps them apart.
    thumbCacheSquare(40).save(folder + QStringLiteral("photo.jpg"));
    thumbCacheSquare(60).save(folder + QStringLiteral("Photo.JPG"));
    thumbCacheSquare(50).save(folder + QStringLiteral("card.jpg"));
    {
        ThumbFolderCache cache(folder, true, 2);
        for (const char *name : {"photo.jpg", "Photo.JPG", "card.jpg"})
            ASSERT_TRUE(thumbCacheStore(cache, QLatin1String(name), thumbCacheSquare(20)));
        cache.finish();
    }
    // The card's picture is replaced by a larger one that keeps the old time.
    const QDateTime kept = QFileInfo(folder + QStringLiteral("card.jpg")).lastModified();
    thumbCacheSquare(400).save(folder + QStringLiteral("card.jpg"));
    QFile card(folder + QStringLiteral("card.jpg"));
    // ReadWrite keeps the contents, while WriteOnly would empty the file. The time is set after
    // the last write, as a later one would move it on again. With equal times only the file's size
    // gives the change away.
    ASSERT_TRUE(card.open(QIODevice::ReadWrite));
    ASSERT_TRUE(card.setFileTime(kept, QFileDevice::FileModificationTime));
    card.close();
    {
        ThumbFolderCache cache(folder, true, 2);
        EXPECT_EQ(cache.sourceFor(QStringLiteral("photo.jpg")), ThumbSource::LoadCached);
        EXPECT_EQ(cache.sourceFor(QStringLiteral("Photo.JPG")), ThumbSource::LoadCached);
        EXPECT_EQ(cache.sourceFor(QStringLiteral("card.jpg")), ThumbSource::MakeNew);
    }
    // An entry and a thumbnail go with their exact picture only.
    QFile::remove(folder + QStringLiteral("Photo.JPG"));
    {
        ThumbFolderCache cache(folder, true, 2);
        cache.finish();
    }
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Qrel_Thumbs/jphoto.jpg")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Qrel_Thumbs/JPhoto.JPG.jpg")));
    // The index is read through its own class here, since its lookup must tell the two spellings
    // apart.
    ThumbIndex index;
    index.load(folder + QStringLiteral("Qrel_Thumbs/thumb.ini"));
    EXPECT_TRUE(index.contains(QStringLiteral("photo.jpg")));
    EXPECT_FALSE(index.contains(QStringLiteral("Photo.JPG")));
    EXPECT_EQ(index.thumbSize(-1), 2);
}

// The index an earlier version wrote (one INI section, keys of any case) is read as it was.
TEST(ThumbnailFolderCache, AnIndexOfAnEarlierVersionStaysReadable)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    thumbCacheSquare(40).save(folder + QStringLiteral("a.jpg"));
    // Two keys differ only in case, so the picture must be looked up exactly: a.jpg has to find
    // its valid stamp and not "other", which would lead to MakeNew. The key of the size, in
    // contrast, has to be found in capitals.
    thumbCacheWrite(folder + QStringLiteral("Qrel_Thumbs/thumb.ini"),
                    "[Fileinfo]\r\na.jpg=" + ThumbStamp(folder + QStringLiteral("a.jpg")).toUtf8()
                        + "\r\nA.JPG=other\r\nTHUMBSIZE=3\r\n");
    // The cache name of a.jpg. Without a readable file there, a matching entry would still give
    // MakeNew.
    ASSERT_TRUE(thumbCacheSquare(20).save(folder + QStringLiteral("Qrel_Thumbs/ja.jpg")));
    ThumbFolderCache cache(folder, true, 3);
    EXPECT_EQ(cache.sourceFor(QStringLiteral("a.jpg")), ThumbSource::LoadCached);
    EXPECT_EQ(cache.index().thumbSize(-1), 3);
}

TEST(ThumbnailFolderCache, BadIndexAndOddNamesAreAtWorstMadeAgain)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // The length is given because the bytes hold a zero, at which a plain C string would end.
    thumbCacheWrite(folder + QStringLiteral("Qrel_Thumbs/thumb.ini"), QByteArray("\xff\xfe[Fileinfo\x00=\n==\n[", 16));
    for (const char *name : {"a=b.jpg", "[x].jpg", "b.jpg"})
        thumbCacheSquare(30).save(folder + QLatin1String(name));
    // The first round starts from the broken index, the second from what the first one wrote.
    // b.jpg must then come from the cache, so the index has been made usable and the odd names did
    // not spoil it. An equals sign would split a key and a leading bracket would read as a
    // section, so those two pictures are made anew in both rounds.
    for (int round = 0; round < 2; ++round) {
        ThumbFolderCache cache(folder, true, 1);
        for (const char *name : {"[x].jpg", "a=b.jpg", "b.jpg"}) {
            const ThumbSource source = cache.sourceFor(QLatin1String(name));
            if (QLatin1String(name) == QLatin1String("b.jpg"))
                EXPECT_EQ(source, round == 0 ? ThumbSource::MakeNew : ThumbSource::LoadCached);
            else
                EXPECT_EQ(source, ThumbSource::MakeNew) << name << " cannot be a key of the index";
            // The result is not looked at here; for b.jpg the next round shows whether storing
            // worked.
            if (source == ThumbSource::MakeNew)
                thumbCacheStore(cache, QLatin1String(name), thumbCacheSquare(10));
        }
        cache.finish();
    }
}

TEST(ThumbnailFolderCache, CacheOffRemovesTheFolderButNeverFollowsALink)
{
    QTemporaryDir dir, elsewhere;
    const QString folder = dir.path() + QLatin1Char('/');
    thumbCacheWrite(folder + QStringLiteral("Qrel_Thumbs/jold.jpg"), "x");
    // A cache that is switched off still has work to do in finish(): it removes the folder left by
    // earlier listings. That also frees the name for the link made below.
    ThumbFolderCache(folder, false, 2).finish();
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Qrel_Thumbs")));

    thumbCacheWrite(elsewhere.filePath(QStringLiteral("keep.jpg")), "x");
    // The folder's name now leads to files that do not belong to the cache. Emptying it through
    // the link would delete them, so keep.jpg must survive.
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder + QStringLiteral("Qrel_Thumbs")));
    ThumbFolderCache(folder, false, 2).finish();
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("keep.jpg"))));
}

TEST(RecentFolders, NewestFirstTenAtMostNoneTwice)
{
    QStringList list;
    // Eleven folders are one more than the list holds, so f0 falls off the end. The newest goes
    // first, which puts f10 at index 0 and f5 at 10 - 5 = 5.
    for (int i = 0; i < 11; ++i)
        AddRecentFolder(list, QStringLiteral("/pictures/f%1").arg(i));
    // Entries are kept with a closing slash, so the name with and without one counts as the same
    // folder.
    EXPECT_FALSE(AddRecentFolder(list, QStringLiteral("/pictures/f5/"))) << "a listed folder keeps its place";
    ASSERT_EQ(list.size(), 10);
    EXPECT_EQ(list.first(), QStringLiteral("/pictures/f10/"));
    EXPECT_EQ(list.indexOf(QStringLiteral("/pictures/f5/")), 5);
    EXPECT_FALSE(list.contains(QStringLiteral("/pictures/f0/")));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("recbr.txt"));
    ASSERT_TRUE(SaveRecentFolders(file, list));
    EXPECT_EQ(LoadRecentFolders(file), list);
}

TEST(RecentFolders, HugeOrBinaryFilesReadAsWhatIsUsable)
{
    QTemporaryDir dir;
    const QString huge = dir.filePath(QStringLiteral("recbr.txt"));
    QByteArray lines;
    // Each line is 14 bytes, so "/other" comes after 1400000 of them. It is not in the expected
    // list: reading ends before it, and the repeats shrink to one entry.
    for (int i = 0; i < 100000; ++i)
        lines += "/same/folder\r\n";
    lines += "/other\r\n";
    thumbCacheWrite(huge, lines);
    EXPECT_EQ(LoadRecentFolders(huge), QStringList{QStringLiteral("/same/folder/")});

    const QString binary = dir.filePath(QStringLiteral("sbr.txt"));
    // Only the middle line is a usable path; the others hold control bytes and are skipped without
    // losing it. The length of 14 carries the data past the zero byte.
    thumbCacheWrite(binary, QByteArray("\x01\x02\x00\x7f\n/ok\n\x1b[2J\n", 14));
    EXPECT_EQ(LoadRecentFolders(binary), QStringList{QStringLiteral("/ok/")});
    EXPECT_TRUE(LoadRecentFolders(dir.filePath(QStringLiteral("missing.txt"))).isEmpty());
}

} // namespace
