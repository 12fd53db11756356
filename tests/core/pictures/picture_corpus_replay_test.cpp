#include "fuzz/pictures/picture_fuzz_exercise.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Every seed of the picture fuzz target goes through the same work as in the fuzzer, so a
// seed that once crashed or broke a rule stays fixed in builds without clang.
TEST(PictureCorpusReplay, EverySeedHoldsTheRules)
{
    const QDir corpus(QStringLiteral(QUORELLE_TEST_DATA "/pictures/corpus"));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << "no seeds in " << corpus.path().toStdString();
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(quorelle::test::exercisePictureBytes(file.readAll()));
    }
}
