/*
 * Checks how the two files of a page list are read: tekster/sn.qtt gives the names, tekster/st.qtt
 * the numbers, one per line. The names file decides whether there is a list at all, while the
 * numbers may be short, faulty or missing. Nothing is evened out on reading, so callers ask
 * numberAt for a position and must be ready to get no number.
 */
#include "core/project/page_list.h"

#include "support/test_project.h"

#include <gtest/gtest.h>

using namespace quorelle::core;
using quorelle::test::TestProject;

namespace {

TEST(PageListFiles, ReadsBothFilesLineByLine)
{
    TestProject project;
    // Windows-1252 without a mark, as the editor writes them; the last line break ends the list.
    project.writeDataFile(QStringLiteral("tekster/sn.qtt"), QByteArray("Forside\r\n\xC6""ble\r\nSlut\r\n"));
    // The closing page's 1000000 is an ordinary line here and is read back at position 2.
    project.writeDataFile(QStringLiteral("tekster/st.qtt"), QByteArray("3\r\n7\r\n1000000\r\n"));
    const auto files = ReadPageListFiles(project.dataFolder());
    ASSERT_TRUE(files);
    EXPECT_EQ(files->names, (QStringList{QStringLiteral("Forside"), QString::fromUtf8("Æble"), QStringLiteral("Slut")}));
    EXPECT_EQ(files->numberAt(0), 3);
    EXPECT_EQ(files->numberAt(2), 1000000);
}

TEST(PageListFiles, MissingNamesFileMeansNoList)
{
    TestProject project;
    project.writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n");
    EXPECT_FALSE(ReadPageListFiles(project.dataFolder()));
}

TEST(PageListFiles, FoundWhateverTheLetterCase)
{
    TestProject project;
    project.writeDataFile(QStringLiteral("tekster/SN.QTT"), "A\nB\n");
    // Plain LF ends a line too, and the last number counts even without a line break after it.
    project.writeDataFile(QStringLiteral("tekster/St.Qtt"), "1\n2");
    const auto files = ReadPageListFiles(project.dataFolder());
    ASSERT_TRUE(files);
    EXPECT_EQ(files->names.size(), 2);
    EXPECT_EQ(files->numberAt(1), 2);
}

// The two files may disagree; a position without a usable number must not be read as one.
TEST(PageListFiles, DisagreeingFilesAreNotRepairedButGuarded)
{
    TestProject project;
    project.writeDataFile(QStringLiteral("tekster/sn.qtt"), "A\r\nB\r\nC\r\nSlut\r\n");
    project.writeDataFile(QStringLiteral("tekster/st.qtt"), "x1\r\n2\r\n");
    const auto files = ReadPageListFiles(project.dataFolder());
    ASSERT_TRUE(files);
    EXPECT_EQ(files->names.size(), 4);
    // Two numbers against four names stay two. Line x1 is kept as text and refused as a whole by
    // numberAt, rather than read as 1.
    EXPECT_EQ(files->numbers.size(), 2);
    EXPECT_FALSE(files->numberAt(0)); // not a number
    EXPECT_EQ(files->numberAt(1), 2);
    EXPECT_FALSE(files->numberAt(2)); // no line
    EXPECT_FALSE(files->numberAt(-1));
}

TEST(PageListFiles, MissingNumbersFileGivesNoNumbers)
{
    TestProject project;
    project.writeDataFile(QStringLiteral("tekster/sn.qtt"), "A\r\n");
    const auto files = ReadPageListFiles(project.dataFolder());
    ASSERT_TRUE(files);
    EXPECT_EQ(files->names, QStringList{QStringLiteral("A")});
    EXPECT_TRUE(files->numbers.isEmpty());
}

} // namespace
