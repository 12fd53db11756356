#pragma once

#include "core/pictures/thumbnail_folder_cache.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace quorelle::core::pictures {

/// One picture of a listing, as the cache decided.
struct ThumbnailJob
{
    QString name;       ///< bare file name
    QString path;       ///< the picture
    ThumbSource source = ThumbSource::MakeNew;
    QString cachedFile; ///< the cached thumbnail: read for LoadCached, written when made anew
};

struct ThumbnailResult
{
    QImage image;          ///< null: the picture could not be read
    bool madeNew = false;  ///< made from the picture (not the cache)
    bool cached = false;   ///< made anew and written to its cache file
};

/// The job of one picture of `cache`'s folder.
ThumbnailJob ThumbnailJobFor(const ThumbFolderCache &cache, const QString &fileName);

/// Makes the thumbnails of `jobs` on a pool of threads (one a core), a picture decoded reduced
/// to `box` × `box` (a JPEG by the decoder's own scaling, so a camera picture is never decoded
/// whole), and hands each to `onTile` on this thread in list order as soon as it and those
/// before it are ready. Events flow while it waits, so the window stays live. `onTile`
/// answers false to stop: the pictures not yet begun are dropped.
void MakeThumbnailsInOrder(const std::vector<ThumbnailJob> &jobs, int box,
                           const std::function<bool(int index, const ThumbnailResult &result)> &onTile);

} // namespace quorelle::core::pictures
