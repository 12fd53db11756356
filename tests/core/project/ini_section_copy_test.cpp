/*
 * Exercises CopyIniSection within one document and between two, reading the results back from
 * memory and, in the first test, from disk. The copy merges into the target section instead of
 * replacing it. No separate save is called, so the file must be written in the course of the copy.
 */
#include "core/project/ini_section_copy.h"

#include "core/project/ini_document.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core;

// Copying an object's section under a new name within the project file.
TEST(CopyIniSection, CopiesEveryKeyAndWritesTheTarget)
{
    QTemporaryDir dir;
    IniDocument project;
    // The path gives the copy a file to write, while the content itself comes from the bytes
    // loaded below.
    project.setFilePath(dir.filePath(QStringLiteral("Prove.qtb")));
    // Project files are Windows-1252 without a mark.
    project.loadFromBytes("[B1S1]\r\nleft=10\r\ntop=20\r\nTekst=\xC6" "ble og p\xE6re\r\n"
                          "[B2S1]\r\nleft=99\r\nLockedToObjekt=T1S1\r\n");

    // Both sections have left, and the source wins: 99 in B2S1 becomes 10.
    CopyIniSection(QStringLiteral("B1S1"), project, QStringLiteral("B2S1"), project);

    EXPECT_EQ(project.readString(QStringLiteral("B2S1"), QStringLiteral("left"), QString()), QStringLiteral("10"));
    EXPECT_EQ(project.readString(QStringLiteral("B2S1"), QStringLiteral("Tekst"), QString()), QStringLiteral("Æble og pære"));
    // Keys that only the target has stay.
    EXPECT_EQ(project.readString(QStringLiteral("B2S1"), QStringLiteral("LockedToObjekt"), QString()),
              QStringLiteral("T1S1"));
    EXPECT_EQ(project.readString(QStringLiteral("B1S1"), QStringLiteral("top"), QString()), QStringLiteral("20"));

    // A second document built from the path sees just what reached the disk, not what project
    // holds in memory.
    const IniDocument onDisk(project.filePath());
    EXPECT_EQ(onDisk.readString(QStringLiteral("B2S1"), QStringLiteral("top"), QString()), QStringLiteral("20"));
}

// Saving a page into the depot: another document, whose file cannot be written.
TEST(CopyIniSection, IntoAnotherDocumentEvenWhenItsFileCannotBeWritten)
{
    IniDocument project;
    project.loadFromBytes("[Side3]\r\nObjstr=B1S3 T1S3\r\nBaggrund=1\r\n");
    IniDocument saved;
    // The folder is missing, so writing fails, yet the copied keys must still be in the document
    // afterwards.
    saved.setFilePath(QStringLiteral("/nonexistent/folder/side.ini"));

    CopyIniSection(QStringLiteral("Side3"), project, QStringLiteral("Side"), saved);
    EXPECT_EQ(saved.readSection(QStringLiteral("Side")), (QStringList{QStringLiteral("Objstr"), QStringLiteral("Baggrund")}));
    EXPECT_EQ(saved.readString(QStringLiteral("Side"), QStringLiteral("Objstr"), QString()), QStringLiteral("B1S3 T1S3"));

    // A source section that does not exist must not leave an empty target section behind.
    CopyIniSection(QStringLiteral("Mangler"), project, QStringLiteral("Tom"), saved);
    EXPECT_FALSE(saved.sectionExists(QStringLiteral("Tom")));
}
