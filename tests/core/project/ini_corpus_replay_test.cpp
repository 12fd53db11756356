#include "core/project/readable_file.h"
#include "fuzz/ini_document_exercise.h"
#include "support/folder_files.h"

#include <gtest/gtest.h>

// Every seed of the INI fuzz target goes through the same work as in the fuzzer, so a seed
// that once crashed or broke a rule stays fixed in builds without clang.
TEST(IniCorpusReplay, EverySeedHoldsTheRules)
{
    const QString corpus = QStringLiteral(QUORELLE_TEST_DATA "/ini_corpus");
    const int seeds = quorelle::test::forEachFileIn(corpus, [](const QString &, const QByteArray &bytes) {
        EXPECT_TRUE(quorelle::test::exerciseIniDocument(bytes));
    });
    ASSERT_GT(seeds, 0) << "no seeds in " << corpus.toStdString();
}

// Too large to keep in the repository. Lines over the line cap make the file refused whole;
// the longest lines within it are read.
TEST(IniCorpusReplay, MegabyteLine)
{
    const QByteArray line(1024 * 1024, 'k');
    EXPECT_TRUE(quorelle::test::exerciseIniDocument("[S]\r\n" + line + "\r\n" + line + "=" + line + "\r\n"));
    EXPECT_TRUE(quorelle::test::exerciseIniDocument("[" + line));
    const QByteArray half((quorelle::core::kMaxIniLineBytes - 1) / 2, 'k');
    EXPECT_TRUE(quorelle::test::exerciseIniDocument("[S]\r\n" + half + "\r\n" + half + "=" + half + "\r\n"));
}
