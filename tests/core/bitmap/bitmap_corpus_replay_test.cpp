#include "fuzz/bitmap/bitmap_fuzz_exercise.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace {
// Replays every seed of one corpus folder and names the seeds that loaded.
template <typename Exercise>
std::set<QString> replay(const QString &folder, Exercise exercise)
{
    std::set<QString> loaded;
    const QDir dir(QStringLiteral(QUORELLE_TEST_DATA "/bitmap_corpus/") + folder);
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    EXPECT_FALSE(files.isEmpty()) << folder.toStdString();
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (exercise(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())))
            loaded.insert(name);
    }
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
