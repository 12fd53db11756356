/*
 * Decodes a batch of pictures in parallel and keeps them by object name until each is taken once
 * or all are dropped. The table is a plain static without a lock, so filling, taking and
 * forgetting belong on one thread.
 */
#include "controls/pictures/picture_prefetch.h"

#include "core/pictures/resampling.h"

#include <QHash>

#include <vector>

namespace quorelle::controls {

namespace {

QHash<QString, QImage> &prefetched()
{
    static QHash<QString, QImage> pictures;
    return pictures;
}

/// A decoded photo is large enough to share out one per thread.
constexpr qint64 kPictureWork = qint64(1) << 30;

} // namespace

void PrefetchPictures(const QList<QPair<QString, PictureDecode>> &work)
{
    prefetched().clear();
    if (work.size() < 2)
        return;
    // One slot per item, sized beforehand, lets the bands write without a lock; the shared table
    // is filled only after they have finished.
    std::vector<QImage> pictures(size_t(work.size()));
    core::pictures::forEachBand(int(work.size()), kPictureWork, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            pictures[size_t(i)] = work[i].second();
    });
    for (qsizetype i = 0; i < work.size(); ++i) {
        if (!pictures[size_t(i)].isNull())
            prefetched().insert(work[i].first, pictures[size_t(i)]);
    }
}

std::optional<QImage> TakePrefetchedPicture(const QString &name)
{
    auto found = prefetched().find(name);
    if (found == prefetched().end())
        return std::nullopt;
    QImage picture = found.value();
    prefetched().erase(found);
    return picture;
}

void ForgetPrefetchedPictures()
{
    prefetched().clear();
}

} // namespace quorelle::controls
