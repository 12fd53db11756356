#pragma once

#include "core/project/ini_document.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

namespace quorelle::core::pictures {

/// One size step of the image browser: tile edge S = round(75 × factor) and margin
/// M = round(5 × factor), rounded half to even.
struct ThumbSizeStep
{
    double factor = 2.0;
    int edge = 150;
    int margin = 10;
};
/// The step's sizes; steps outside 0 to 3 are taken as the nearest step.
ThumbSizeStep ThumbSizeForStep(int step);
/// The size-panel caption of a step ("Mindst", "Små", "Standard", "Størst"), untranslated.
QString ThumbSizeCaption(int step);

/// The folder's thumbnail cache: the sub-folder `Qrel_Thumbs` and its index `thumb.ini`.
inline constexpr char kThumbFolderName[] = "Qrel_Thumbs";
inline constexpr char kThumbIndexName[] = "thumb.ini";
inline constexpr char kThumbSection[] = "Fileinfo";
inline constexpr char kThumbSizeKey[] = "thumbSize";

/// The kind letter of a picture's extension (b, j, p, g, w, t, i, n; any case); empty for
/// other files.
QString ThumbKindLetter(const QString &fileName);
/// The cached thumbnail's file name: kind letter + the name without its whole extension +
/// ".jpg" (photo.jpeg gives pphoto.jpg); for an extension not all in small letters, the kind
/// letter in capitals + the whole name + ".jpg" (photo.JPG gives Jphoto.JPG.jpg), so that
/// photo.jpg and photo.JPG in one folder keep two thumbnails. Empty for a file with no kind
/// letter.
QString ThumbCacheFileName(const QString &fileName);
/// The stamp the index keeps for a picture: its modification time in one fixed form that
/// no locale changes, to the millisecond, and its size in bytes (a copy that keeps the time,
/// as archive tools and camera cards do, still tells by its size). Empty for a missing file.
QString ThumbStamp(const QString &file);

/// The index `thumb.ini` of a cache folder: section `Fileinfo` with one stamp per picture,
/// keyed by the picture's exact name (photo.jpg and Photo.JPG are two pictures here), and the
/// size step `thumbSize`. It reads any index this program wrote, older ones too.
class ThumbIndex
{
public:
    /// Reads the file; a missing or broken one reads as what is usable of it.
    void load(const QString &file);
    /// Writes it atomically; false on failure.
    bool save(const QString &file) const;

    /// The picture's stamp; "xxx" when it has none.
    QString stamp(const QString &name) const { return m_stamps.value(name, QStringLiteral("xxx")); }
    void setStamp(const QString &name, const QString &stamp);
    void remove(const QString &name);
    bool contains(const QString &name) const { return m_stamps.contains(name); }
    /// The pictures with a stamp, in the order of the file, new ones last.
    QStringList names() const { return m_order; }
    int thumbSize(int defaultValue) const { return m_thumbSize < 0 ? defaultValue : m_thumbSize; }
    void setThumbSize(int step) { m_thumbSize = step; }

private:
    QHash<QString, QString> m_stamps;
    QStringList m_order;
    int m_thumbSize = -1;
};

/// Where a tile's picture comes from.
enum class ThumbSource {
    MakeNew,    ///< the thumbnail extractor, then cached when the cache is on
    LoadCached, ///< the cached thumbnail file
    LoadFile,   ///< the picture itself (PNG files)
};
/// The choice of the browser's `GetThumbnail`. With the cache on a picture other than PNG is
/// made anew when its stamp differs from the index's (a missing entry reads "xxx"), when the
/// index's `thumbSize` is below the current step, or when its cached file cannot be read;
/// else the cached file serves. Without the cache a PNG is read itself and others are made.
ThumbSource ChooseThumbSource(bool cacheOn, const QString &fileName, const QString &indexStamp,
                              const QString &fileStamp, int indexThumbSize, int currentStep,
                              bool cachedFileReadable);

/// The cache of one folder during a listing: its index in memory and the choice above.
class ThumbFolderCache
{
public:
    /// Opens the index of `folder` (a missing or unreadable one is empty); makes the cache
    /// folder when `cacheOn`.
    ThumbFolderCache(const QString &folder, bool cacheOn, int currentStep);

    QString folder() const { return m_folder; }
    QString cacheFolder() const;
    /// The full path of a picture's cached thumbnail; empty for a file with no kind letter.
    QString cachedFile(const QString &fileName) const;
    /// The source of a picture's tile (see ChooseThumbSource).
    ThumbSource sourceFor(const QString &fileName) const;
    /// The cache file a thumbnail made anew goes to (WriteThumbFile, on any thread); empty
    /// when it is not cached (cache off, or a name the index cannot hold).
    QString storeFile(const QString &fileName) const;
    /// Writes the stamp of a thumbnail whose cache file was written (see storeFile).
    void recordStamp(const QString &fileName);

    /// End of a listing: clean-up, `thumbSize` raised to the current step, the index saved
    /// (cache on), or the cache folder deleted (cache off). Failures are ignored.
    void finish();

    ThumbIndex &index() { return m_index; }

private:
    QString indexFile() const;

    QString m_folder;
    bool m_cacheOn;
    int m_step;
    ThumbIndex m_index;
};

/// Writes a thumbnail as a cached thumbnail file, atomically; false when it could not be.
bool WriteThumbFile(const QString &file, const QImage &thumbnail);

/// Removes cached thumbnails whose pictures are gone from `folder` (a thumbnail named with a
/// small kind letter has lost its extension, so compared without regard to case; one with a
/// capital letter holds the exact name) and index entries of pictures gone (by exact name).
/// `index` may be null (cache off).
void CleanThumbCache(const QString &folder, ThumbIndex *index);

/// The recent-folder lists of the browsers (`recbr.txt`, `sbr.txt`): one folder a line
/// with a trailing separator, newest first, at most ten lines, no folder twice.
inline constexpr int kRecentFolderLimit = 10;
/// The list read from a file: its first ten non-empty lines, duplicates and lines holding
/// control characters left out (a broken or huge file reads as what is usable of it).
QStringList LoadRecentFolders(const QString &file);
/// A new folder goes to the top; one already listed keeps its place. Cut to ten lines.
/// True when the list changed.
bool AddRecentFolder(QStringList &list, const QString &folder);
/// Writes the list atomically; failures are ignored by callers.
bool SaveRecentFolders(const QString &file, const QStringList &list);
/// A folder as the lists hold it: with a trailing "/".
QString RecentFolderLine(const QString &folder);

} // namespace quorelle::core::pictures
