/*
 * Checks the rules of a viewer that shows a folder's pictures and films: which files are items,
 * where their sounds and captions lie, and how overview pages, tiles and a scrolling level line
 * are worked out. Sounds and captions live in a Quorelle subfolder, keyed by the item's full file
 * name. The file functions take a scope folder, and what a link leads to outside it is neither
 * listed, read nor written. Lists, captions and sounds are tried on real temporary folders, while
 * the paging and size rules are plain arithmetic with fixed numbers.
 */
#include "core/play/folder_viewer_rules.h"

#include "core/files/project_data_file.h"
#include "core/project/ini_document.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// Creates or empties the file but makes no folders, so the tests call mkpath first where a
// subfolder is needed. A failed ASSERT ends this helper and not the test.
void touchFolderViewerFile(const QString &path, const QByteArray &bytes = QByteArray())
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

} // namespace

TEST(FolderViewerRules, ItemsAreTheMasksFilesInNameOrderOrReversed)
{
    QTemporaryDir dir;
    // The .txt, .gif and .bmp files are here to be left out, and the capital extensions show that
    // the masks ignore case.
    for (const char *name : {"b.JPG", "a.png", "c.mp4", "d.ogv", "noter.txt", "e.gif", "f.bmp", "g.jpeg", "h.MTS"})
        touchFolderViewerFile(dir.filePath(QString::fromLatin1(name)));
    QDir().mkpath(dir.filePath(QStringLiteral("mappe.jpg")));
    const QStringList expected = {QStringLiteral("a.png"), QStringLiteral("b.JPG"), QStringLiteral("c.mp4"),
                                  QStringLiteral("d.ogv"), QStringLiteral("g.jpeg"), QStringLiteral("h.MTS")};
    EXPECT_EQ(core::ListFolderViewerItems(dir.path(), 0, dir.path()), expected) << "a folder named like a picture is no item";
    QStringList reversed = expected;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(core::ListFolderViewerItems(dir.path(), 1, dir.path()), reversed);
    EXPECT_TRUE(core::IsFolderViewerPicture(QStringLiteral("x.JPEG")));
    EXPECT_FALSE(core::IsFolderViewerPicture(QStringLiteral("x.mp4")));
    // QDir takes an empty path as the current directory, so without a rule of its own an empty
    // folder name would list whatever lies there.
    EXPECT_TRUE(core::ListFolderViewerItems(QString(), 0, QString()).isEmpty());
}

// A folder of the project may hold links: one to elsewhere in the project is an item as any
// other, one that leads out (to the user's photo, sound or captions) is none of the folder's.
TEST(FolderViewerRules, FilesLeadingOutOfTheScopeAreNeitherListedReadNorWritten)
{
    QTemporaryDir outside;
    touchFolderViewerFile(outside.filePath(QStringLiteral("photo.jpg")), "foto");
    touchFolderViewerFile(outside.filePath(QStringLiteral("lyd.wav")), "lyd");
    touchFolderViewerFile(outside.filePath(QStringLiteral("text.ini")), "[Captions]\r\na.jpg=Hemmelig\r\n");
    QTemporaryDir project;
    // The slash at the end belongs to the value: ShownFolderScope gives this very string back for
    // a folder inside it.
    const QString data = project.path() + QLatin1Char('/');
    const QString fotos = data + QStringLiteral("billeder/fotos");
    QDir().mkpath(fotos + QStringLiteral("/Quorelle/Sounds"));
    QDir().mkpath(data + QStringLiteral("billeder/andre"));
    touchFolderViewerFile(fotos + QStringLiteral("/a.jpg"), "a");
    touchFolderViewerFile(data + QStringLiteral("billeder/andre/c.jpg"), "c");
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("photo.jpg")), fotos + QStringLiteral("/b.jpg")));
    // A relative target is resolved from the link's own folder, so this one ends at
    // billeder/andre/c.jpg: outside fotos but still inside the project.
    ASSERT_TRUE(QFile::link(QStringLiteral("../andre/c.jpg"), fotos + QStringLiteral("/c.jpg")));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("lyd.wav")), fotos + QStringLiteral("/Quorelle/Sounds/a.jpg.wav")));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("text.ini")), fotos + QStringLiteral("/Quorelle/text.ini")));

    // With fotos itself as the scope, c.jpg would count as leading out. Widening the scope to the
    // project is what makes it an item below.
    const QString scope = core::ShownFolderScope(fotos, data);
    EXPECT_EQ(scope, data) << "a folder of the project is judged against the whole project";
    EXPECT_EQ(core::ShownFolderScope(outside.path(), data), outside.path()) << "one of the machine against itself";
    EXPECT_EQ(core::ListFolderViewerItems(fotos, 0, scope), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("c.jpg")}));
    EXPECT_TRUE(core::FolderViewerItemSound(fotos, QStringLiteral("a.jpg"), scope).isEmpty());
    EXPECT_TRUE(core::ReadFolderViewerCaption(fotos, QStringLiteral("a.jpg"), scope).isEmpty());
    const core::Status written = core::WriteFolderViewerCaption(fotos, QStringLiteral("a.jpg"), QStringLiteral("Ny"), scope);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.message(), QStringLiteral("Filen fører ud af mappen, så der er ikke skrevet i den."));
    // The outside file is compared byte for byte, since a refused write must not even have emptied
    // or reordered what the link points to.
    QFile ini(outside.filePath(QStringLiteral("text.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), QByteArray("[Captions]\r\na.jpg=Hemmelig\r\n"));
}

TEST(FolderViewerRules, IndicesWrapAndTheCountReadsFromOne)
{
    // Stepping past either end comes round again: 3 of 3 gives 0 and -1 gives 2. The % of C++
    // would leave -1 negative, and with no items it would divide by zero, so both cases need
    // handling.
    EXPECT_EQ(core::WrapFolderViewerIndex(3, 3), 0);
    EXPECT_EQ(core::WrapFolderViewerIndex(-1, 3), 2);
    EXPECT_EQ(core::WrapFolderViewerIndex(1, 3), 1);
    EXPECT_EQ(core::WrapFolderViewerIndex(5, 0), 0);
    EXPECT_EQ(core::FolderViewerCountText(2, 10), QStringLiteral("3 / 10"));
}

TEST(FolderViewerRules, TheItemSoundIsTheWavBeforeTheMp3)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("Quorelle/Sounds")));
    EXPECT_TRUE(core::FolderViewerItemSound(dir.path(), QStringLiteral("a.jpg"), dir.path()).isEmpty());
    touchFolderViewerFile(dir.filePath(QStringLiteral("Quorelle/Sounds/a.jpg.mp3")), "x");
    // The sound's extension is added to the item's full name, so a.jpg and a.png in one folder can
    // have different sounds.
    EXPECT_TRUE(core::FolderViewerItemSound(dir.path(), QStringLiteral("a.jpg"), dir.path()).endsWith(QStringLiteral("a.jpg.mp3")));
    touchFolderViewerFile(dir.filePath(QStringLiteral("Quorelle/Sounds/a.jpg.wav")), "x");
    EXPECT_TRUE(core::FolderViewerItemSound(dir.path(), QStringLiteral("a.jpg"), dir.path()).endsWith(QStringLiteral("a.jpg.wav")));
    // The stem carries no sound extension and is given although both forms exist, so it says where
    // a sound belongs and not which one was found.
    EXPECT_EQ(core::FolderViewerSoundStem(dir.path(), QStringLiteral("a.jpg")),
              dir.filePath(QStringLiteral("Quorelle/Sounds/a.jpg")));
}

TEST(FolderViewerRules, CaptionsAreKeptPerItemAndAnEmptyOneRemovesTheKey)
{
    QTemporaryDir dir;
    // Names that would break an INI line are stored escaped and read back whole.
    const QString items[] = {QStringLiteral("strand.jpg"), QStringLiteral("a=b.jpg"), QStringLiteral("[x].png"),
                             QStringLiteral("line\nbreak.jpg")};
    for (const QString &item : items) {
        ASSERT_TRUE(core::WriteFolderViewerCaption(dir.path(), item, QStringLiteral("Tekst til ") + item, dir.path()));
    }
    // A caption is one line: the line break of the last name becomes a blank in its text.
    for (const QString &item : items)
        EXPECT_EQ(core::ReadFolderViewerCaption(dir.path(), item, dir.path()),
                  QStringLiteral("Tekst til ") + QString(item).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // Opened as a plain INI file to see the stored keys themselves: a harmless name stays
    // readable, while "a=b.jpg" is kept as "a%3Db.jpg".
    core::IniDocument ini(dir.filePath(QStringLiteral("Quorelle/text.ini")));
    EXPECT_TRUE(ini.valueExists(QStringLiteral("Captions"), QStringLiteral("strand.jpg")));
    EXPECT_TRUE(ini.valueExists(QStringLiteral("Captions"), QStringLiteral("a%3Db.jpg")));

    ASSERT_TRUE(core::WriteFolderViewerCaption(dir.path(), QStringLiteral("strand.jpg"), QString(), dir.path()));
    EXPECT_TRUE(core::ReadFolderViewerCaption(dir.path(), QStringLiteral("strand.jpg"), dir.path()).isEmpty());
    // Read anew from disk: an empty caption must take the key away, and not leave it there with an
    // empty value.
    core::IniDocument after(dir.filePath(QStringLiteral("Quorelle/text.ini")));
    EXPECT_FALSE(after.valueExists(QStringLiteral("Captions"), QStringLiteral("strand.jpg")));
}

TEST(FolderViewerRules, BadCaptionFilesReadAsNoneAndAFileInTheWayFails)
{
    QTemporaryDir garbage;
    QDir().mkpath(garbage.filePath(QStringLiteral("Quorelle")));
    QByteArray bytes;
    // 37 is odd, so the product runs through all 256 byte values before it repeats, 16 times over
    // in 4096 bytes. Zeros, line breaks and invalid text are thus all included.
    for (int i = 0; i < 4096; ++i)
        bytes.append(char((i * 37) % 256));
    touchFolderViewerFile(garbage.filePath(QStringLiteral("Quorelle/text.ini")), bytes);
    EXPECT_TRUE(core::ReadFolderViewerCaption(garbage.path(), QStringLiteral("a.jpg"), garbage.path()).isEmpty());
    // Unreadable content must not block later captions: the write succeeds and its text can be
    // read back.
    EXPECT_TRUE(core::WriteFolderViewerCaption(garbage.path(), QStringLiteral("a.jpg"), QStringLiteral("Hej"), garbage.path()));
    EXPECT_EQ(core::ReadFolderViewerCaption(garbage.path(), QStringLiteral("a.jpg"), garbage.path()), QStringLiteral("Hej"));

    // "Quorelle" is a file: nothing can be stored, and the caller is told.
    QTemporaryDir blocked;
    touchFolderViewerFile(blocked.filePath(QStringLiteral("Quorelle")), "x");
    const core::Status status = core::WriteFolderViewerCaption(blocked.path(), QStringLiteral("a.jpg"), QStringLiteral("Hej"), blocked.path());
    EXPECT_FALSE(status);
    EXPECT_EQ(status.message(), QStringLiteral("Teksten kunne ikke gemmes."));
    EXPECT_TRUE(core::ReadFolderViewerCaption(blocked.path(), QStringLiteral("a.jpg"), blocked.path()).isEmpty());
}

TEST(FolderViewerRules, OverviewPagesHoldColsTimesRowsItems)
{
    // A page is a string of item numbers, each followed by "#". With 12 to a page, 13 items give a
    // second page "12#". No items still give one page, an empty one, so the list is never empty.
    const struct {
        int items;
        QStringList pages;
    } cases[] = {
        {0, {QString()}},
        {3, {QStringLiteral("0#1#2#")}},
        {12, {QStringLiteral("0#1#2#3#4#5#6#7#8#9#10#11#")}},
        {13, {QStringLiteral("0#1#2#3#4#5#6#7#8#9#10#11#"), QStringLiteral("12#")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::ThumbPageList(c.items, 12), c.pages) << c.items;
    // The "#" at the end closes the last number and must not produce another entry.
    EXPECT_EQ(core::ThumbPageIndices(QStringLiteral("12#13#")), (QList<int>{12, 13}));
    EXPECT_TRUE(core::ThumbPageIndices(QString()).isEmpty());
    // 10000 / 12 is 833 with 4 left over, and the rest needs a page of its own.
    EXPECT_EQ(core::ThumbPageList(10000, 12).size(), 834);
}

TEST(FolderViewerRules, TilesFillTheScreenAndLowTilesGiveMoreRows)
{
    // (1000 - 50) / 6 and (800 - 40) / 5.
    core::ThumbTileLayout layout = core::ThumbTileLayoutFor(QSize(1000, 800), 4, 3, 10, 100);
    EXPECT_EQ(layout.width, 158);
    EXPECT_EQ(layout.height, 152);
    EXPECT_EQ(layout.rows, 3);
    // A tile and its margin lower than a big button: as many rows as the screen holds.
    layout = core::ThumbTileLayoutFor(QSize(1000, 600), 4, 3, 10, 140);
    EXPECT_EQ(layout.rows, 600 / (112 + 10));
}

TEST(FolderViewerRules, AThumbnailFitsItsTileButASmallOneIsNotEnlarged)
{
    // Less the margin of 10 the tile leaves 190 by 90. A picture of 200 by 150 is bound by the
    // height and becomes 120 by 90. One of 200 by 50 is bound by the width, and its height of 47.5
    // is rounded to 48.
    const QSize tile(200, 100);
    EXPECT_EQ(core::ThumbPictureSize(QSize(200, 150), tile, 10), QSize(120, 90)) << "higher than the tile";
    EXPECT_EQ(core::ThumbPictureSize(QSize(200, 50), tile, 10), QSize(190, 48)) << "wider than the tile";
    EXPECT_EQ(core::ThumbPictureSize(QSize(40, 20), tile, 10), QSize(40, 20)) << "small: its own size";
    EXPECT_TRUE(core::ThumbPictureSize(QSize(), tile, 10).isEmpty());
}

TEST(FolderViewerRules, TheLevelDisplayScrollsAtWidthLessTwo)
{
    // The arguments are level, position, width and height. Level 50 of a height of 60 reaches 15
    // to either side of the middle, 30, so the line runs from 15 to 45.
    core::LevelLine line = core::LevelDisplayStep(50, 0, 100, 60);
    EXPECT_EQ(line.middle, 30);
    EXPECT_EQ(line.top, 15);
    EXPECT_EQ(line.bottom, 45);
    EXPECT_FALSE(line.scroll);
    EXPECT_EQ(line.next, 1);
    // 97 is the last position drawn without scrolling in a width of 100. The step after it lands
    // on 98, where the picture begins to move and the position stays put.
    line = core::LevelDisplayStep(100, 97, 100, 60);
    EXPECT_FALSE(line.scroll);
    EXPECT_EQ(line.next, 98);
    line = core::LevelDisplayStep(0, 98, 100, 60);
    EXPECT_TRUE(line.scroll);
    EXPECT_EQ(line.next, 98) << "the point stays while the picture moves";
    EXPECT_EQ(line.top, line.bottom);
}
