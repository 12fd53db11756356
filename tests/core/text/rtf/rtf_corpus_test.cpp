#include "fuzz/rtf/rtf_exercise.h"
#include "support/folder_files.h"

#include <gtest/gtest.h>

// Every seed of the RTF fuzz target, and our samples, go through the same work as in the
// fuzzer, so a fault the fuzzer once found stays found without clang.
TEST(RtfCorpus, EverySeedReadsAndRoundTrips)
{
    int files = 0;
    for (const char *folder : {"rtf_corpus", "rtf"}) {
        files += quorelle::test::forEachFileIn(QStringLiteral(QUORELLE_TEST_DATA "/") + QString::fromLatin1(folder),
                                               [](const QString &name, const QByteArray &bytes) {
                                                   EXPECT_EQ(quorelle::test::exerciseRtf(bytes), std::string())
                                                       << name.toStdString();
                                               });
    }
    EXPECT_GE(files, 16);
}
