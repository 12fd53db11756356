#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"

#include "rtf_test_support.h"

#include <QDir>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace quorelle::core;
using quorelle::test::controlText;
using quorelle::test::formatSummary;

// Replays the fuzz target's seed corpus and our samples with the fuzz target's checks, so a
// fault the fuzzer once found stays found without clang.
TEST(RtfCorpus, EverySeedReadsAndRoundTrips)
{
    int files = 0;
    for (const char *folder : {"rtf_corpus", "rtf"}) {
        const QDir dir(QStringLiteral(QUORELLE_TEST_DATA "/") + QString::fromLatin1(folder));
        for (const QFileInfo &info : dir.entryInfoList(QDir::Files, QDir::Name)) {
            SCOPED_TRACE(info.fileName().toStdString());
            QFile file(info.filePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray input = file.readAll();
            ++files;
            QTextDocument first;
            if (!readRtf(input, &first).ok())
                continue; // plain text samples
            const QByteArray written = writeRtf(&first);
            QTextDocument second;
            RtfReadReport report;
            ASSERT_TRUE(readRtf(written, &second, {}, &report).ok());
            EXPECT_TRUE(report.repairs.isEmpty()) << report.repairs.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(controlText(second), controlText(first));
            EXPECT_EQ(formatSummary(second), formatSummary(first));
            EXPECT_EQ(writeRtf(&second), written);
        }
    }
    EXPECT_GE(files, 13);
}
