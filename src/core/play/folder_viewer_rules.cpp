/*
 * Works out what the folder viewer shows and where things go, without drawing anything itself.
 * File names are filtered into an item list, and an item's name then leads to its sound and its
 * caption in the folder's sub-folder. Reads and writes there are checked against the caller's
 * scope before a path is handed out or a file is touched. The rest is arithmetic on plain numbers:
 * pages of item indices written as text and read back, tile and picture sizes, and the lines of a
 * level display.
 */
#include "core/play/folder_viewer_rules.h"

#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/files/project_place.h"
#include "core/project/ini_document.h"
#include "core/project/ini_names.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace quorelle::core {

namespace {

const QString kFolderViewerSubfolder = QStringLiteral("Quorelle");
const QString kFolderViewerCaptionSection = QStringLiteral("Captions");

// The part after the last dot, lower-cased: "a.b.JPG" gives "jpg". A name without a dot, or ending
// in one, gives an empty suffix, which matches no item.
QString folderViewerSuffix(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
}

QString folderViewerTextIni(const QString &folder)
{
    return resolvePath(FolderViewerDataFolder(folder), QStringLiteral("text.ini"));
}

} // namespace

const QStringList &FolderViewerItemPatterns()
{
    // Each entry must be "*." and a lower-case ending, as IsFolderViewerItem cuts off two
    // characters and compares the rest with a lower-cased suffix.
    static const QStringList patterns = {
        QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"), QStringLiteral("*.avi"),
        QStringLiteral("*.mts"), QStringLiteral("*.mpg"), QStringLiteral("*.mpeg"), QStringLiteral("*.wmv"),
        QStringLiteral("*.mov"), QStringLiteral("*.mp4"), QStringLiteral("*.ogv")};
    return patterns;
}

bool IsFolderViewerItem(const QString &fileName)
{
    static const QStringList suffixes = [] {
        QStringList out;
        for (const QString &pattern : FolderViewerItemPatterns())
            out << pattern.mid(2);
        return out;
    }();
    return suffixes.contains(folderViewerSuffix(fileName));
}

bool IsFolderViewerPicture(const QString &fileName)
{
    const QString suffix = folderViewerSuffix(fileName);
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("png");
}

QStringList ListFolderViewerItems(const QString &folder, int displayOrder, const QString &scope)
{
    if (folder.isEmpty())
        return {};
    // Every case of an ending counts: "FERIE.JPG" is shown as "ferie.jpg" is. A link among
    // the items is judged by where it leads: the viewer turns and shrinks what it shows.
    QStringList items;
    for (const QString &name : ProjectFiles::ofDataFolder(scope).items(folder)) {
        if (IsFolderViewerItem(name))
            items << name;
    }
    // The whole list is turned round after filtering; values other than 1 leave the order as it
    // came.
    if (displayOrder == 1)
        std::reverse(items.begin(), items.end());
    return items;
}

QString FolderViewerCountText(int index, int count)
{
    return QString::number(index + 1) + QStringLiteral(" / ") + QString::number(count);
}

// Meant for single steps, since the distance past the end is not carried over: with 10 items, both
// 10 and 12 give 0, and -3 gives 9.
int WrapFolderViewerIndex(int index, int count)
{
    if (count <= 0)
        return 0;
    if (index < 0)
        return count - 1;
    if (index >= count)
        return 0;
    return index;
}

QString FolderViewerDataFolder(const QString &folder)
{
    return resolvePath(folder, kFolderViewerSubfolder);
}

// The item keeps its own ending, so "ferie.jpg" has its sound in "ferie.jpg.wav" and does not
// share it with "ferie.mp4".
QString FolderViewerSoundStem(const QString &folder, const QString &item)
{
    return resolvePath(FolderViewerDataFolder(folder), QStringLiteral("Sounds")) + QLatin1Char('/') + item;
}

QString FolderViewerItemSound(const QString &folder, const QString &item, const QString &scope)
{
    const QString sounds = resolvePath(FolderViewerDataFolder(folder), QStringLiteral("Sounds"));
    for (const char *ending : {".wav", ".mp3"}) {
        const QString file = resolvePath(sounds, item + QLatin1String(ending));
        // The first file present decides: when the ".wav" leads out of the scope the answer is
        // empty, and the ".mp3" is not tried.
        if (QFileInfo(file).isFile())
            return IsProjectDataFile(scope, file) ? file : QString();
    }
    return QString();
}

// Reading and writing both build their key here; a change to one side alone would lose stored
// captions.
QString FolderViewerCaptionKey(const QString &item)
{
    return EscapeIniName(item);
}

QString ReadFolderViewerCaption(const QString &folder, const QString &item, const QString &scope)
{
    const QString file = folderViewerTextIni(folder);
    if (!QFileInfo(file).isFile() || !IsProjectDataFile(scope, file))
        return QString();
    IniDocument ini;
    if (!ini.load(file))
        return QString();
    return ini.readString(kFolderViewerCaptionSection, FolderViewerCaptionKey(item), QString());
}

Status WriteFolderViewerCaption(const QString &folder, const QString &item, const QString &text, const QString &scope)
{
    const QString data = FolderViewerDataFolder(folder);
    const QString failed = QStringLiteral("Teksten kunne ikke gemmes.");
    // "Quorelle" or its "text.ini" may be a link: a caption never lands beside its target.
    const QString file = folderViewerTextIni(folder);
    // Both targets are checked before the folder is made, so a refused write leaves nothing behind
    // on disk.
    if (!IsProjectDataTarget(scope, data) || !IsProjectDataTarget(scope, file))
        return ShownFolderWriteRefused(file);
    if (!QFileInfo(data).isDir() && !QDir().mkpath(data))
        return Status::failure(failed, data + QStringLiteral(": the folder cannot be made"));
    IniDocument ini;
    // A load that fails ends the call before updateFile(), so the captions already stored are not
    // replaced by a document that lacks them.
    if (const Status loaded = ini.load(file); !loaded)
        return Status::failure(failed, loaded.details());
    // A caption is one line: a line break would end its key's line in the file.
    QString line = text;
    // Each character is replaced singly, so a Windows line break becomes two spaces.
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Only a text with no characters removes the key; a lone line break has become a space by now
    // and is stored.
    if (line.isEmpty())
        ini.deleteKey(kFolderViewerCaptionSection, FolderViewerCaptionKey(item));
    else
        ini.writeString(kFolderViewerCaptionSection, FolderViewerCaptionKey(item), line);
    if (const Status written = ini.updateFile(); !written)
        return Status::failure(failed, written.details().isEmpty() ? written.message() : written.details());
    return Status::success();
}

// Five items at two per page give "0#1#", "2#3#" and "4#". A page size below 1 counts as 1, which
// also keeps the remainder below from dividing by zero.
QStringList ThumbPageList(int itemCount, int perPage)
{
    QStringList pages;
    const int size = std::max(1, perPage);
    QString entry;
    for (int i = 0; i < itemCount; ++i) {
        entry += QString::number(i) + QLatin1Char('#');
        if ((i + 1) % size == 0) {
            pages << entry;
            entry.clear();
        }
    }
    // Adds the last, partly filled page, or the single empty page when there are no items; a list
    // that ends on a full page gets nothing more.
    if (!entry.isEmpty() || pages.isEmpty())
        pages << entry;
    return pages;
}

QList<int> ThumbPageIndices(const QString &entry)
{
    QList<int> indices;
    // Every index is followed by "#", so splitting leaves an empty part at the end, which is
    // skipped. Parts that are not numbers are dropped.
    for (const QString &part : entry.split(QLatin1Char('#'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int index = part.toInt(&ok);
        if (ok)
            indices << index;
    }
    return indices;
}

QSize ThumbTileSize(const QSize &screen, int cols, int rows, int margen)
{
    // The margins lie around and between the tiles, hence one more than the columns, and dividing
    // by two more leaves about two tiles' room free. A width of 1920 with 5 columns and margin 10
    // gives (1920 - 60) / 7 = 265.
    return QSize((screen.width() - margen * (cols + 1)) / (cols + 2),
                 (screen.height() - margen * (rows + 1)) / (rows + 2));
}

ThumbTileLayout ThumbTileLayoutFor(const QSize &screen, int cols, int rows, int margen, int bigButton)
{
    ThumbTileLayout layout;
    layout.rows = rows;
    QSize tile = ThumbTileSize(screen, cols, rows, margen);
    // With height 1080, 10 rows, margin 10 and a big button of 100, the tile is 80 high and 90 is
    // below 100, so the rows become 1080 / 90 = 12 and the tile 67. The new size is not tested
    // again. The second condition keeps the division from a zero or negative step when the margins
    // use up the screen.
    if (tile.height() + margen < bigButton && tile.height() + margen > 0) {
        layout.rows = std::max(1, screen.height() / (tile.height() + margen));
        tile = ThumbTileSize(screen, cols, layout.rows, margen);
    }
    layout.width = tile.width();
    layout.height = tile.height();
    return layout;
}

QSize ThumbPictureSize(const QSize &thumbnail, const QSize &tile, int margen)
{
    // Past this point no side is zero, so both ratios can be divided.
    if (thumbnail.isEmpty() || tile.isEmpty())
        return QSize();
    const double d = double(thumbnail.height()) / thumbnail.width();
    const double c = double(tile.height()) / tile.width();
    int width = 0;
    int height = 0;
    // The relatively taller shape is bound by height, the other by width. On a 160 x 120 tile with
    // margin 10, a 200 x 300 thumbnail becomes 73 x 110 and a 300 x 200 one becomes 150 x 100.
    if (d > c) {
        height = tile.height() - margen;
        width = int(std::lround(height / d));
    } else {
        width = tile.width() - margen;
        height = int(std::lround(d * width));
    }
    // A small picture is not enlarged beyond its thumbnail.
    if (thumbnail.height() < height)
        return thumbnail;
    // A margin as large as the tile would leave nothing, so each side is kept at 1 or more.
    return QSize(std::max(1, width), std::max(1, height));
}

LevelLine LevelDisplayStep(int level, int drawpoint, int width, int height)
{
    LevelLine line;
    // Half the line's length, drawn both ways from the middle: level 50 at height 80 gives 20, so
    // the line runs from 20 to 60. Levels outside 0 to 100 are clamped so that it stays within the
    // picture.
    const int a = int(std::lround(double(std::clamp(level, 0, 100)) * height / 100.0 / 2.0));
    line.x = drawpoint;
    line.middle = height / 2;
    line.top = line.middle - a;
    line.bottom = line.middle + a;
    // In a picture 100 wide the point moves on up to 98 and then stays there, each further level
    // asking for a scroll. The caller must pass `next` back as the following drawpoint.
    line.scroll = drawpoint >= width - 2;
    line.next = line.scroll ? drawpoint : drawpoint + 1;
    return line;
}

} // namespace quorelle::core
