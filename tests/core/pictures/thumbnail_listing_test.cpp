/*
 * Makes 24 real pictures, turns them into jobs through one folder cache and runs those jobs twice,
 * each result reaching a callback with its index. The first run checks order, size, stored files
 * and that timer events get through; in the second the callback ends the listing early.
 */
#include "core/pictures/thumbnail_listing.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quorelle::core::pictures;

namespace {

void listingPicture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(path, "JPG"));
}

} // namespace

// The thumbnails are made on many threads, yet the tiles must come in the file list's order,
// a broken picture must stay a faulty one, and a stop must drop what has not begun.
TEST(ThumbnailListing, TilesComeInOrderWhileEventsFlowAndAStopEndsTheListing)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QStringList names;
    for (int i = 0; i < 24; ++i) {
        names << QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        listingPicture(folder + names.last(), 1600 + 40 * i, 1200);
    }
    // WriteOnly empties the good picture made above, so p05.jpg keeps its name and place in the
    // list but cannot be decoded.
    QFile broken(folder + QStringLiteral("p05.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    ThumbFolderCache cache(folder, true, 2);
    std::vector<ThumbnailJob> jobs;
    for (const QString &name : names)
        jobs.push_back(ThumbnailJobFor(cache, name));
    QList<int> order;
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    // A timer of 0 fires whenever the event loop is idle. The test runs no loop itself, so ticks
    // rises only if MakeThumbnailsInOrder handles events while it waits.
    tick.start(0);
    MakeThumbnailsInOrder(jobs, 120, [&](int index, const ThumbnailResult &result) {
        order << index;
        if (index == 5) {
            EXPECT_TRUE(result.image.isNull()) << "the broken picture";
        } else {
            // The longer side becomes 120: the first picture, 1600 x 1200, shrinks to 120 x 90.
            EXPECT_EQ(qMax(result.image.width(), result.image.height()), 120);
            EXPECT_TRUE(result.madeNew);
            EXPECT_TRUE(result.cached);
            EXPECT_TRUE(QFile::exists(folder + QStringLiteral("Qrel_Thumbs/j") + names.at(index).chopped(4) + QStringLiteral(".jpg")));
        }
        return true;
    });
    QList<int> expected;
    for (int i = 0; i < 24; ++i)
        expected << i;
    EXPECT_EQ(order, expected);
    EXPECT_GT(ticks, 0) << "the window's events flowed while pictures were made";

    order.clear();
    MakeThumbnailsInOrder(jobs, 120, [&](int index, const ThumbnailResult &) {
        order << index;
        // Tiles 0 and 1 answer true and tile 2 answers false, so tile 2 is still delivered and is
        // the last.
        return index < 2;
    });
    EXPECT_EQ(order, (QList<int>{0, 1, 2}));
}
