#include "fuzz/bitmap/bitmap_fuzz_exercise.h"
#include "support/folder_files.h"

#include <gtest/gtest.h>

#include <set>

namespace {
// Replays every seed of one corpus folder and names the seeds that loaded.
template <typename Exercise>
std::set<QString> replay(const QString &folder, Exercise exercise)
{
    std::set<QString> loaded;
    const int seeds = quorelle::test::forEachFileIn(
        QStringLiteral(QUORELLE_TEST_DATA "/bitmap_corpus/") + folder, [&](const QString &name, const QByteArray &bytes) {
            if (exercise(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())))
                loaded.insert(name);
        });
    EXPECT_GT(seeds, 0) << folder.toStdString();
    return loaded;
}
} // namespace

// The fuzz targets' seeds: the well-formed ones load, every damaged one fails cleanly.
TEST(BitmapCorpus, StreamSeedsReplay)
{
    const std::set<QString> expected = {QStringLiteral("bottom_up"), QStringLiteral("empty"),
                                        QStringLiteral("valid_2x2")};
    EXPECT_EQ(replay(QStringLiteral("stream"), quorelle::fuzz::exerciseBitmapStream), expected);
}

TEST(BitmapCorpus, PcxSeedsReplay)
{
    const std::set<QString> expected = {QStringLiteral("raw_256"), QStringLiteral("rle_256"),
                                        QStringLiteral("version3")};
    EXPECT_EQ(replay(QStringLiteral("pcx"), quorelle::fuzz::exercisePcx), expected);
}
