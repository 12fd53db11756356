#include "fuzz/rtf/rtf_exercise.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Every seed of the RTF fuzz target, and our samples, go through the same work as in the
// fuzzer, so a fault the fuzzer once found stays found without clang.
TEST(RtfCorpus, EverySeedReadsAndRoundTrips)
{
    int files = 0;
    for (const char *folder : {"rtf_corpus", "rtf"}) {
        const QDir dir(QStringLiteral(QUORELLE_TEST_DATA "/") + QString::fromLatin1(folder));
        for (const QFileInfo &info : dir.entryInfoList(QDir::Files, QDir::Name)) {
            QFile file(info.filePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << info.filePath().toStdString();
            EXPECT_EQ(quorelle::test::exerciseRtf(file.readAll()), std::string()) << info.fileName().toStdString();
            ++files;
        }
    }
    EXPECT_GE(files, 16);
}
