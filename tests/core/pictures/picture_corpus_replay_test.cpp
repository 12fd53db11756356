#include "fuzz/pictures/picture_fuzz_exercise.h"
#include "support/folder_files.h"

#include <gtest/gtest.h>

// Every seed of the picture fuzz target goes through the same work as in the fuzzer, so a
// seed that once crashed or broke a rule stays fixed in builds without clang.
TEST(PictureCorpusReplay, EverySeedHoldsTheRules)
{
    const QString corpus = QStringLiteral(QUORELLE_TEST_DATA "/pictures/corpus");
    const int seeds = quorelle::test::forEachFileIn(corpus, [](const QString &, const QByteArray &bytes) {
        EXPECT_TRUE(quorelle::test::exercisePictureBytes(bytes));
    });
    ASSERT_GT(seeds, 0) << "no seeds in " << corpus.toStdString();
}
