/*
 * Turns pictures into thumbnails on a thread pool and hands them to the caller in list order, on
 * the caller's own thread. ThumbnailJobFor settles source and cache path beforehand, so the
 * workers need only the job and never touch ThumbFolderCache, whose index has no lock. Each worker
 * stores its result in its own slot under a mutex, then wakes the caller's event loop to look at
 * the awaited slot again.
 */
#include "core/pictures/thumbnail_listing.h"

#include "core/pictures/picture_files.h"
#include "core/pictures/png_picture.h"
#include "core/pictures/shell_thumbnail.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMutex>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <optional>

namespace quorelle::core::pictures {

namespace {

// A failed load or extraction leaves the image null and both flags false; the result is still
// stored, so the wait for its slot ends.
ThumbnailResult makeThumbnail(const ThumbnailJob &job, int box)
{
    ThumbnailResult result;
    switch (job.source) {
    case ThumbSource::LoadCached:
        result.image = QImage(job.cachedFile);
        return result;
    case ThumbSource::LoadFile: {
        PngPicture png;
        if (LoadPictureAsPng(job.path, png))
            result.image = png.toImage();
        return result;
    }
    case ThumbSource::MakeNew:
        break;
    }
    Bitmap bitmap;
    if (!ExtractShellThumbnail(bitmap, job.path, box, box))
        return result;
    result.image = bitmap.image;
    result.madeNew = true;
    result.cached = WriteThumbFile(job.cachedFile, result.image);
    return result;
}

} // namespace

ThumbnailJob ThumbnailJobFor(const ThumbFolderCache &cache, const QString &fileName)
{
    ThumbnailJob job;
    job.name = QFileInfo(fileName).fileName();
    job.path = QDir(cache.folder()).filePath(job.name);
    job.source = cache.sourceFor(job.name);
    if (job.source == ThumbSource::LoadCached)
        job.cachedFile = cache.cachedFile(job.name);
    else if (job.source == ThumbSource::MakeNew)
        job.cachedFile = cache.storeFile(job.name);
    return job;
}

void MakeThumbnailsInOrder(const std::vector<ThumbnailJob> &jobs, int box,
                           const std::function<bool(int index, const ThumbnailResult &result)> &onTile)
{
    struct Shared
    {
        QMutex mutex;
        std::vector<std::optional<ThumbnailResult>> results;
        std::atomic<bool> stop{false};
    };
    auto shared = std::make_shared<Shared>();
    shared->results.resize(jobs.size());
    QObject waker;
    QEventLoop loop;
    // Declared last, so it is gone (its running pictures finished) before the loop and the
    // waker the pictures report to.
    QThreadPool pool;
    pool.setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
    for (size_t i = 0; i < jobs.size(); ++i) {
        pool.start([shared, job = jobs[i], i, box, &waker, &loop] {
            if (shared->stop)
                return;
            ThumbnailResult result = makeThumbnail(job, box);
            {
                QMutexLocker lock(&shared->mutex);
                shared->results[i] = std::move(result);
            }
            // Stored before the wake-up, so a wake-up taken by another event loop loses
            // nothing: the wait looks at the results before it waits again.
            QMetaObject::invokeMethod(&waker, [&loop] { loop.quit(); }, Qt::QueuedConnection);
        });
    }
    for (size_t i = 0; i < jobs.size(); ++i) {
        std::optional<ThumbnailResult> result;
        for (;;) {
            {
                QMutexLocker lock(&shared->mutex);
                // Swapping empties the slot, so a delivered image is not held until the end, and
                // onTile runs without the lock.
                result.swap(shared->results[i]);
            }
            if (result)
                break;
            // Whichever picture finishes ends this wait: if slot 2 fills while slot 0 is awaited,
            // slot 0 is found empty and the loop waits again.
            loop.exec();
        }
        if (!onTile(int(i), *result)) {
            // The flag stops tasks that begin after it is set; clear() drops the queued ones. A
            // picture already being made runs to its end and may still write its cache file
            // without onTile hearing of it.
            shared->stop = true;
            pool.clear();
            return;
        }
    }
}

} // namespace quorelle::core::pictures
