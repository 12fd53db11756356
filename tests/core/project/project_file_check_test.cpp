/*
 * Checks how a file is judged before it is opened as a project: by its content, by what is missing
 * at the path, and by its kind. The first test writes one small file per case and compares the
 * answer. The second asks for paths with no file to read behind them. The third runs the check,
 * the head test and IniDocument::load over one special file and counts the bytes read by the three
 * together.
 */
#include "core/project/project_file_check.h"

#include "core/project/ini_document.h"
#include "support/special_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

// The QFile is closed and flushed when it goes out of scope at the return, so the caller's check
// sees all the bytes. EXPECT is used because an ASSERT needs a function returning void.
QString projectFileCheckWrite(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Opening a file that is no project used to overwrite it with an empty project.
TEST(CheckProjectFile, OnlyTextWithAProjectSectionIsAProject)
{
    QTemporaryDir dir;
    static const char pngBytes[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90wS\xde";
    // The length is given because the bytes hold NULs: taken as a C string, the array would end
    // after the first 8. The 1 taken off is the literal's own terminator.
    const QByteArray png(pngBytes, sizeof(pngBytes) - 1);
    static const char utf16Bytes[] = "\xff\xfe[\0P\0r\0o\0j\0e\0k\0t\0]\0\r\0\n\0";
    const QByteArray utf16(utf16Bytes, sizeof(utf16Bytes) - 1);
    // 37 is odd, so the pattern passes through all 256 byte values before it repeats; i = 7, for
    // example, gives 259 & 255 = 3.
    QByteArray binary(4150, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 37) & 0xff);
    const struct
    {
        const char *name;
        QByteArray bytes;
        ProjectFileKind expected;
    } cases[] = {
        {"tom.qtb", QByteArray(), ProjectFileKind::NotAProject},
        {"billede.qtb", png, ProjectFileKind::NotAProject},
        {"binaer.qtb", binary, ProjectFileKind::NotAProject},
        {"andet.qtb", "[Indstillinger]\r\nFarve=1\r\n", ProjectFileKind::NotAProject},
        {"brev.qtb", "Kære Ida\r\nTak for sidst.\r\n", ProjectFileKind::NotAProject},
        {"utf16.qtb", utf16, ProjectFileKind::Project},
        {"ny.qtb", "[Projekt]\r\nNavn=Ny\r\n", ProjectFileKind::Project},
        {"titel.qtb", "[Project]\r\nTitel=Ny\r\n", ProjectFileKind::Project},
        {"gammel.qtb", "[ScreenRes]\r\nWidth=800\r\n", ProjectFileKind::Project},
        {"sider.qtb", "[Side12]\r\nObjstr= Q0S12\r\n", ProjectFileKind::Project},
        {"pakket.qtp", "[Siden]\r\nMaxSidetal=3\r\n[StandardSiden]\r\nForeColor=1\r\n", ProjectFileKind::Project},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckProjectFile(projectFileCheckWrite(dir, c.name, c.bytes)), c.expected) << c.name;
}

TEST(CheckProjectFile, MissingFolderAndMissingFileAreToldApart)
{
    QTemporaryDir dir;
    EXPECT_EQ(CheckProjectFile(dir.filePath(QStringLiteral("ingen/Spil.qtb"))), ProjectFileKind::FolderMissing);
    EXPECT_EQ(CheckProjectFile(dir.filePath(QStringLiteral("Spil.qtb"))), ProjectFileKind::FileMissing);
    // A folder bearing a project's name is no file to open, so it counts as a missing file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Mappe.qtb")));
    EXPECT_EQ(CheckProjectFile(dir.filePath(QStringLiteral("Mappe.qtb"))), ProjectFileKind::FileMissing);
}

// A FIFO was taken for a missing file; a link to a device or a huge file was read whole.
TEST(CheckProjectFile, SpecialAndHugeFilesAreNoProjectsAndAreNotRead)
{
    using quorelle::test::SpecialFile;
    QTemporaryDir dir;
    for (const SpecialFile kind : {SpecialFile::Fifo, SpecialFile::LinkToDevZero, SpecialFile::Sparse100MB}) {
        SCOPED_TRACE(quorelle::test::specialFileLabel(kind));
        const QString path = dir.filePath(QStringLiteral("%1.qtb").arg(int(kind)));
        ASSERT_TRUE(quorelle::test::makeSpecialFile(kind, path));
        // Taken after the file is made, so that making it does not count.
        const qint64 readBefore = quorelle::test::bytesReadSoFar();
        // Has to stand before the check: opening a FIFO for reading blocks while it has no writer.
        quorelle::test::FifoRescue rescue(path);
        EXPECT_EQ(CheckProjectFile(path), ProjectFileKind::NotAProject);
        EXPECT_TRUE(ProjectFileHeadUnusable(path));
        IniDocument document;
        EXPECT_FALSE(document.load(path)) << "refused unread";
        EXPECT_FALSE(rescue.rescued()) << "the FIFO was opened and waited on";
        EXPECT_LT(quorelle::test::bytesReadSoFar() - readBefore, quorelle::test::kReadOfARefusedFile) << "read whole";
    }
}

} // namespace
