/*
 * Builds small projects on disk, full of links, has them copied for a package into a separate
 * temporary folder, and checks both the copied files and the list of what was left out. The
 * boundary is the project's data folder: a link that stays within it arrives as ordinary contents,
 * and one that leads out is reported by name. Each test makes its own folders, so they can run in
 * any order.
 */
#include "core/packaging/package_copy.h"

#include "support/special_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::core;

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so it shows up in a comparison as "name=" with
// nothing after it.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A package travels to another machine: a link in it leads nowhere there, or to that machine's
// own files; one that leads out of the project here would carry this machine's files along.
TEST(PackageCopy, FilesAreCopiedAsContentsAndLinksLeadingOutAreLeftOutAndNamed)
{
    QTemporaryDir dir;
    // The temporary folder may itself be reached through a link; resolving it first gives the
    // absolute link targets below their real spelling.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    const QString data = root + QStringLiteral("/Dyr/");
    const QString billeder = data + QStringLiteral("billeder");
    write(billeder + QStringLiteral("/hund.png"), "hund");
    write(billeder + QStringLiteral("/mere/kat.png"), "kat");
    write(data + QStringLiteral("tekster/T1S1.txt"), "tekst");
    write(root + QStringLiteral("/hemmelig.txt"), "hemmelig");
    write(root + QStringLiteral("/andet/fil.txt"), "andet");
    // Relative targets count from the folder that holds the link: "../../hemmelig.txt" goes from
    // billeder up to Dyr, then to the root, and so leaves the project.
    const std::pair<const char *, QString> links[] = {
        {"/inde.png", QStringLiteral("hund.png")},                  // inside, relative
        {"/tekst.txt", data + QStringLiteral("tekster/T1S1.txt")},  // inside, absolute
        {"/indemappe", QStringLiteral("mere")},                     // a folder inside
        {"/ude.png", root + QStringLiteral("/hemmelig.txt")},       // out, absolute
        {"/opad.png", QStringLiteral("../../hemmelig.txt")},        // out, relative
        {"/udemappe", root + QStringLiteral("/andet")},             // a folder out
        {"/rundt", QStringLiteral(".")},                            // the folder itself again
    };
    for (const auto &[name, target] : links)
        ASSERT_TRUE(QFile::link(target, billeder + QLatin1String(name))) << name;
    // Opening a FIFO for reading waits for a writer, so the copy has to pass it by without opening
    // it; it appears in neither list below.
    ASSERT_TRUE(test::makeSpecialFile(test::SpecialFile::Fifo, billeder + QStringLiteral("/fifo.png")));

    QTemporaryDir out;
    const QString target = out.path() + QStringLiteral("/pages/data");
    QStringList leftOut;
    {
        test::FifoRescue rescue(billeder + QStringLiteral("/fifo.png"));
        // Leaving links out is no failure: the result is true although three are named. The names
        // are relative to the data folder, not to the media folder being copied.
        EXPECT_TRUE(CopyProjectFilesForPackage(data, billeder + QLatin1Char('/'), target, &leftOut));
    }

    leftOut.sort();
    EXPECT_EQ(leftOut, (QStringList{QStringLiteral("billeder/opad.png"), QStringLiteral("billeder/ude.png"),
                                    QStringLiteral("billeder/udemappe")}));
    QStringList copied;
    // Without QDir::System the walk would pass over broken links, and the check for links below
    // would not see them.
    QDirIterator it(target, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        EXPECT_FALSE(entry.isSymLink()) << entry.filePath().toStdString();
        if (entry.isFile())
            copied << QDir(target).relativeFilePath(entry.filePath()) + QLatin1Char('=') + QString::fromUtf8(read(entry.filePath()));
    }
    copied.sort();
    // Both tekst.txt and indemappe/kat.png come through links: the first leaves the media folder
    // but not the project, so its contents are copied.
    EXPECT_EQ(copied, (QStringList{QStringLiteral("hund.png=hund"), QStringLiteral("inde.png=hund"),
                                   QStringLiteral("indemappe/kat.png=kat"), QStringLiteral("mere/kat.png=kat"),
                                   QStringLiteral("tekst.txt=tekst")}));
    EXPECT_EQ(QFileInfo(target + QStringLiteral("/hund.png")).lastModified(),
              QFileInfo(billeder + QStringLiteral("/hund.png")).lastModified());
}

// A media folder that is itself a link out of the project is left out whole.
TEST(PackageCopy, AMediaFolderLeadingOutIsLeftOut)
{
    QTemporaryDir dir;
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    const QString data = root + QStringLiteral("/Dyr/");
    write(root + QStringLiteral("/andet/fil.wav"), "lyd");
    QDir().mkpath(data);
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/andet"), data + QStringLiteral("lyd")));
    QTemporaryDir out;
    QStringList leftOut;
    EXPECT_TRUE(CopyProjectFilesForPackage(data, data + QStringLiteral("lyd/"), out.path(), &leftOut));
    // Named without the trailing "/" that the call was given.
    EXPECT_EQ(leftOut, QStringList{QStringLiteral("lyd")});
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

// A stranger's data folder that is itself a link (`Gaarden -> ../home`): the copy judges the
// project where it lies, so nothing of the link's target, the user's home, reaches the package.
TEST(PackageCopy, ADataFolderThatIsALinkCopiesNothingOfItsTarget)
{
    QTemporaryDir dir;
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    write(root + QStringLiteral("/home/.ssh/id_test"), "secret key");
    write(root + QStringLiteral("/home/Documents/secret.pdf"), "secret");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/MQ")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../home"), root + QStringLiteral("/MQ/Gaarden")));
    QTemporaryDir out;
    const QString target = out.path() + QStringLiteral("/DATA/Gaarden");
    // A trailing "/" makes the system look through a link instead of at it, so both spellings have
    // to be tried.
    for (const QString &data : {root + QStringLiteral("/MQ/Gaarden"), root + QStringLiteral("/MQ/Gaarden/")}) {
        QStringList leftOut;
        CopyProjectFilesForPackage(data, data, target, &leftOut);
        EXPECT_FALSE(leftOut.isEmpty());
        // The walk starts above the target, so even an empty DATA folder made on the way would
        // count as something copied.
        QDirIterator copied(out.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QStringList names;
        while (copied.hasNext())
            names << copied.next();
        EXPECT_TRUE(names.isEmpty()) << names.join(QLatin1Char(' ')).toStdString();
    }
}
