#include "core/files/project_data_file.h"
#include "core/files/regular_file.h"
#include "core/pictures/picture_cache.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_picture.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "core/project/user_logs.h"
#include "core/text/rtf/rich_text_file.h"

#include "support/logged_warnings.h"
#include "support/special_files.h"
#include "support/write_bytes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

using namespace quorelle;
using namespace quorelle::core;

namespace {

enum class SpecialFileKind { Fifo, Folder, LinkToDevZero };

const char *label(SpecialFileKind kind)
{
    switch (kind) {
    case SpecialFileKind::Fifo:
        return "FIFO";
    case SpecialFileKind::Folder:
        return "folder";
    case SpecialFileKind::LinkToDevZero:
        return "link to /dev/zero";
    }
    return "";
}

bool make(SpecialFileKind kind, const QString &path)
{
    switch (kind) {
    case SpecialFileKind::Fifo:
        return test::makeSpecialFile(test::SpecialFile::Fifo, path);
    case SpecialFileKind::Folder:
        return QDir().mkpath(path);
    case SpecialFileKind::LinkToDevZero:
        return test::makeSpecialFile(test::SpecialFile::LinkToDevZero, path);
    }
    return false;
}

// Each reader of a project's files, given the file in the place it reads: true when it read
// nothing, as for a missing file.
struct Reader
{
    const char *name;
    const char *file; // below the data folder
    std::function<bool(const QString &dataFolder, const QString &path)> readsNothing;
};

const Reader kReaders[] = {
    // Numbers that are there yet cannot be read are no list at all, never names without
    // numbers that a writer would complete and write back.
    {"page list", "tekster/st.qtt", [](const QString &data, const QString &) { return !ReadPageListFiles(data); }},
    {"lines of a list", "tekster/st.qtt", [](const QString &, const QString &path) { return ReadTextLines(path).isEmpty(); }},
    {"text field's bytes", "tekster/T1S1.txt",
     [](const QString &, const QString &path) { return !readTextFieldBytes(path).has_value(); }},
    {"text field's document", "tekster/T1S1.txt",
     [](const QString &, const QString &path) {
         QTextDocument doc;
         return !loadRichTextFile(path, &doc).ok() && doc.isEmpty();
     }},
    {"text file chosen for a field", "tekster/T1S1.txt",
     [](const QString &, const QString &path) { return !isLoadableTextFile(path); }},
    {"project file", "../Prove.qtb",
     [](const QString &, const QString &path) {
         IniDocument ini;
         (void)ini.load(path);
         return ini.readSections().isEmpty();
     }},
    {"picture", "billeder/B1S1.png",
     [](const QString &, const QString &path) {
         pictures::PngPicture png;
         return !pictures::LoadPictureAsPng(path, png).ok();
     }},
    {"picture's stamp", "billeder/B1S1.png",
     [](const QString &, const QString &path) { return pictures::FileStamp::of(path).size < 0; }},
    {"project data file", "billeder/B1S1.png",
     [](const QString &data, const QString &) {
         return FindProjectDataFile(data, QStringLiteral("billeder"), QStringLiteral("B1S1.png")).isEmpty();
     }},
};

} // namespace

// A FIFO in place of the page list kept both programs waiting in open() for a writer that
// never came, before any window and deaf to a request to end; a link to /dev/zero read as a
// megabyte of text. Whatever is no regular file is read as missing, at once, with a log line.
TEST(RegularFile, EveryReaderTakesWhatIsNoFileAsMissingAtOnceAndSaysSo)
{
    for (const Reader &reader : kReaders) {
        for (const SpecialFileKind kind : {SpecialFileKind::Fifo, SpecialFileKind::Folder, SpecialFileKind::LinkToDevZero}) {
            SCOPED_TRACE(std::string(reader.name) + ", " + label(kind));
            QTemporaryDir dir;
            const QString data = dir.path() + QStringLiteral("/Prove/");
            for (const char *sub : {"tekster", "billeder"})
                ASSERT_TRUE(QDir().mkpath(data + QLatin1String(sub)));
            // The page names are there, so that the list is read at all.
            QFile names(data + QStringLiteral("tekster/sn.qtt"));
            ASSERT_TRUE(names.open(QIODevice::WriteOnly));
            names.write("Forside\r\n");
            names.close();
            const QString path = data + QLatin1String(reader.file);
            ASSERT_TRUE(make(kind, path));

            test::Warnings warnings;
            const qint64 readBefore = test::bytesReadSoFar();
            bool nothing = false;
            {
                // A reader that still opens the FIFO gets a writer after two seconds, which
                // fails the test below rather than hanging the run.
                test::FifoRescue rescue(path);
                nothing = reader.readsNothing(data, path);
                EXPECT_FALSE(rescue.rescued()) << "the FIFO was opened and waited on";
            }
            EXPECT_LT(test::bytesReadSoFar() - readBefore, test::kReadOfARefusedFile) << "the device was read";
            EXPECT_TRUE(nothing);
            EXPECT_TRUE(warnings.texts.filter(path).size() >= 1) << warnings.texts.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// The tests' rescue counted a successful write open as a rescue, which succeeds at once on a
// regular file or a device: a right but slow reader of one was failed as having waited on a FIFO.
// Only a reader blocked on a FIFO is rescued, one that comes after the patience too.
TEST(RegularFile, TheRescueFreesOnlyAReaderBlockedOnAFifo)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_TRUE(test::makeSpecialFile(test::SpecialFile::Fifo, fifo));
    const QString link = dir.filePath(QStringLiteral("zero"));
    ASSERT_TRUE(test::makeSpecialFile(test::SpecialFile::LinkToDevZero, link));
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    ASSERT_TRUE(test::writeBytes(plain, "tekst"));

    for (const QString &notFifo : {plain, link}) {
        test::FifoRescue rescue(notFifo, std::chrono::milliseconds(1));
        QFile reader(notFifo);
        ASSERT_TRUE(reader.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        rescue.waitUntilLooked(3);
        EXPECT_FALSE(rescue.rescued()) << notFifo.toStdString();
    }

    // Blocked from the start, or only after the rescue had looked in vain.
    for (const bool late : {false, true}) {
        test::FifoRescue rescue(fifo, std::chrono::milliseconds(1));
        if (late)
            rescue.waitUntilLooked(2);
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY);
        ASSERT_GE(fd, 0);
        ::close(fd);
        EXPECT_TRUE(rescue.rescued()) << (late ? "late" : "at once");
    }
}

// The control: a regular file, and a link to one, are read, and opened through the check they
// can be read to their end.
TEST(RegularFile, ARegularFileOrALinkToOneIsOpened)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("st.qtt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("3\r\n5\r\n");
    out.close();
    const QString link = dir.filePath(QStringLiteral("link.qtt"));
    ASSERT_TRUE(QFile::link(file, link));
    for (const QString &path : {file, link}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(isRegularFile(path));
        QFile in;
        ASSERT_TRUE(openRegularFile(in, path));
        EXPECT_EQ(in.readAll(), QByteArray("3\r\n5\r\n"));
        EXPECT_EQ(ReadTextLines(path), (QStringList{QStringLiteral("3"), QStringLiteral("5")}));
    }
    test::Warnings warnings;
    QFile in;
    EXPECT_FALSE(openRegularFile(in, dir.filePath(QStringLiteral("missing.qtt"))));
    EXPECT_FALSE(isRegularFile(dir.filePath(QStringLiteral("missing.qtt"))));
    EXPECT_TRUE(warnings.texts.isEmpty()) << "a missing file is no news";
}

// A sparse file of a gibibyte in place of a list, a project file or a log: read whole, it
// kept the Viewer minutes from its first window and took gigabytes of memory. Each reader
// takes it as missing, and a line in the log names it as too large.
TEST(RegularFile, AFileTooLargeIsReadAsMissingAndNamedAsTooLarge)
{
    const Reader readers[] = {
        {"page names", "tekster/sn.qtt", [](const QString &data, const QString &) { return !ReadPageListFiles(data); }},
        {"page numbers", "tekster/st.qtt", [](const QString &data, const QString &) { return !ReadPageListFiles(data); }},
        {"lines of a list", "tekster/st.qtt", [](const QString &, const QString &path) { return ReadTextLines(path).isEmpty(); }},
        {"whole file", "tekster/st.qtt",
         [](const QString &, const QString &path) {
             bool tooLarge = false;
             return !readRegularFileUpTo(path, kMaxListFileBytes, &tooLarge) && tooLarge;
         }},
        {"project file", "../Prove.qtb",
         [](const QString &, const QString &path) {
             IniDocument ini;
             return !ini.load(path).ok() && ini.readSections().isEmpty();
         }},
        {"log written to", "../Log.ini",
         [](const QString &, const QString &path) {
             return !WriteLogValue(path, QStringLiteral("Prove"), QStringLiteral("Svar"), QStringLiteral("ja")).ok() &&
                    QFileInfo(path).size() == (1LL << 30);
         }},
    };
    for (const Reader &reader : readers) {
        SCOPED_TRACE(reader.name);
        QTemporaryDir dir;
        const QString data = dir.path() + QStringLiteral("/Prove/");
        ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("tekster")));
        QFile names(data + QStringLiteral("tekster/sn.qtt"));
        ASSERT_TRUE(names.open(QIODevice::WriteOnly));
        names.write("Forside\r\n");
        names.close();
        const QString path = QDir::cleanPath(data + QLatin1String(reader.file));
        QFile big(path);
        ASSERT_TRUE(big.open(QIODevice::ReadWrite));
        ASSERT_TRUE(big.resize(1LL << 30));
        big.close();

        test::Warnings warnings;
        EXPECT_TRUE(reader.readsNothing(data, path));
        EXPECT_FALSE(warnings.texts.filter(path).filter(QStringLiteral("too large")).isEmpty())
            << warnings.texts.join(QLatin1Char('\n')).toStdString();
    }
}

// Just within the limit a list is read whole.
TEST(RegularFile, AListAtTheLimitIsReadWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("st.qtt"));
    QByteArray bytes(kMaxListFileBytes, '7');
    bytes[kMaxListFileBytes - 2] = '\r';
    bytes[kMaxListFileBytes - 1] = '\n';
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    const QStringList lines = ReadTextLines(path);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first().size(), kMaxListFileBytes - 2);
    ASSERT_TRUE(out.open(QIODevice::Append));
    out.write("8");
    out.close();
    EXPECT_TRUE(ReadTextLines(path).isEmpty());
}

// Only a file the project never had is an empty one: nothing at its path, and its folder (or,
// when that folder is not there either, the project's data folder) there and listable.
// A file there yet unreadable, a folder or a link where it should be, a data folder gone (a
// pulled stick), a file in its folder's place (ENOTDIR), a folder that may not be listed:
// each is unread.
TEST(RegularFile, OnlyAFileTheProjectNeverHadIsTakenForEmpty)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString data = root.filePath(QStringLiteral("Proj/"));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("tekster")));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("shut")));
    test::writeBytes(data + QStringLiteral("tekster/T1S1.txt"), "tekst");
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("tekster/T2S1.txt")));
    ASSERT_TRUE(QFile::link(data + QStringLiteral("nowhere"), data + QStringLiteral("tekster/T3S1.txt")));
    test::writeBytes(data + QStringLiteral("blocker"), "a file where a folder is looked for");
    const struct
    {
        const char *path;
        const char *root;
        bool neverHad;
    } cases[] = {
        {"Proj/tekster/T9S1.txt", "Proj/", true},      // its folder is there: a new field
        {"Proj/lyd/T9S1.txt", "Proj/", true},          // its folder too is new, the data folder is there
        {"Proj/a/b/c.txt", "Proj/", true},             // so is a folder below it
        {"Proj/tekster/T9S1.txt", "", true},           // without a root: its own folder decides
        {"Proj/lyd/T9S1.txt", "", false},              // ... and that folder is not there
        {"Proj/tekster/T1S1.txt", "Proj/", false},     // a file that is there is never "never had"
        {"Proj/tekster/T2S1.txt", "Proj/", false},     // a folder in its place
        {"Proj/tekster/T3S1.txt", "Proj/", false},     // a link leading nowhere
        {"Gone/tekster/T1S1.txt", "Gone/", false},     // the data folder gone: a pulled stick
        {"Gone/tekster/T1S1.txt", "Proj/", false},     // outside the root, its folder gone
        {"Proj/blocker/T1S1.txt", "Proj/", false},     // a file where its folder should be
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.path) + " root " + c.root);
        const QString rootPath = *c.root ? root.filePath(QLatin1String(c.root)) : QString();
        EXPECT_EQ(IsNeverHadFile(root.filePath(QLatin1String(c.path)), rootPath), c.neverHad);
    }
    EXPECT_FALSE(IsNeverHadFile(QString()));

    // A folder that may not be listed says nothing of what it holds; for root the test is only
    // meaningful through the permission bits, which root passes, so the bits are read here.
    ASSERT_TRUE(QFile::setPermissions(data + QStringLiteral("shut"), QFileDevice::WriteOwner));
    const bool listable = ::access(QFile::encodeName(data + QStringLiteral("shut")).constData(), R_OK | X_OK) == 0;
    EXPECT_EQ(IsNeverHadFile(data + QStringLiteral("shut/T1S1.txt"), data), listable);
    ASSERT_TRUE(QFile::setPermissions(data + QStringLiteral("shut"), QFileDevice::Permissions(0x7700)));
}
