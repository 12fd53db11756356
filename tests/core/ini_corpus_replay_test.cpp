#include "fuzz/ini_document_exercise.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Every seed of the INI fuzz target goes through the same work as in the fuzzer, so a seed
// that once crashed or broke a rule stays fixed in builds without clang.
TEST(IniCorpusReplay, EverySeedHoldsTheRules)
{
    const QDir corpus(QStringLiteral(QUORELLE_TEST_DATA "/ini_corpus"));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << "no seeds in " << corpus.path().toStdString();
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(quorelle::test::exerciseIniDocument(file.readAll()));
    }
}

// Too large to keep in the repository.
TEST(IniCorpusReplay, MegabyteLine)
{
    const QByteArray line(1024 * 1024, 'k');
    EXPECT_TRUE(quorelle::test::exerciseIniDocument("[S]\r\n" + line + "\r\n" + line + "=" + line + "\r\n"));
    EXPECT_TRUE(quorelle::test::exerciseIniDocument("[" + line));
}
