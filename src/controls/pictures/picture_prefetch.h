#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

namespace quorelle::controls {

// The pictures of a page's picture objects, decoded side by side just before the page's
// builders take them one by one: decoding is most of a page's load, and each picture is
// independent of the others, so the pictures are those of decoding one after another. Each
// program chooses the objects and how their pictures are made; the keeping is one.

/// One object's picture; runs on a pool thread, so it touches no widget and no shared state.
using PictureDecode = std::function<QImage()>;

/// Forgets what was kept, then decodes the pictures by object name side by side. Fewer than
/// two are left to their builders, which decode as fast alone. A picture that came out null
/// is not kept: its builder tries it again and reports why.
void PrefetchPictures(const QList<QPair<QString, PictureDecode>> &work);
/// The object's prefetched picture, taken out of the cache; none when it was not prefetched.
std::optional<QImage> TakePrefetchedPicture(const QString &name);
/// Drops what the builders did not take (the page is built).
void ForgetPrefetchedPictures();

} // namespace quorelle::controls
