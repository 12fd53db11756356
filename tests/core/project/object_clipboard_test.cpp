// The object clipboard's rules without widgets: references pointed at the copies, the
// files that travel with a copy, drop-target keys on another page and the clean-up of
// drop-target lists after a delete.

#include "core/play/event_keys.h"
#include "core/project/object_clipboard.h"

#include "core/project/ini_document.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

const QStringList kCopied = {QStringLiteral("K1S3"), QStringLiteral("Q1S3")};
const QStringList kPasted = {QStringLiteral("K5S5"), QStringLiteral("Q7S5")};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ObjectClipboard, ReferencesToObjectsCopiedAlongPointAtTheirCopies)
{
    struct Case
    {
        const char *value;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"Q1S3 T4S3", QStringLiteral("Q7S5 T4S3")},   // a link to an object left behind stays
        {"  K1S3   Q1S3 ", QStringLiteral("K5S5 Q7S5")}, // blanks collapse
        {"0 Q1S3 0", QStringLiteral("Q7S5")},          // the placeholder never survives
        {"0", std::nullopt},                           // nothing left: the key stays as it is
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RemapObjectReferences(QString::fromUtf8(c.value), kCopied, kPasted), c.expected);
    }
    // A source with no copy (it was skipped) keeps its name rather than an empty entry.
    EXPECT_EQ(CopiedName(QStringLiteral("Q1S3"), kCopied, {QStringLiteral("K5S5")}), QStringLiteral("Q1S3"));
}

TEST(ObjectClipboard, EveryObjectListTheActionEditorWritesIsPointedAtTheCopies)
{
    // Read from the table of stored event keys, not from the clipboard's own list: a list
    // key of an object or of a text link that the paste does not know would keep naming
    // the originals, so a pasted group would show and hide the objects it was copied from.
    // The drop keys named after their target are renamed with the target instead.
    QStringList lists;
    for (const EventKeyRow &row : eventKeyTable()) {
        const bool ofObject = row.section == EventSection::Object || row.section == EventSection::Link;
        if (ofObject && row.value == EventValue::ObjectList && !QLatin1String(row.key).contains(QLatin1Char('<')))
            lists << QLatin1String(row.key);
    }
    EXPECT_GE(lists.size(), 13);
    for (const QString &key : lists)
        EXPECT_TRUE(ObjectReferenceKeys().contains(key)) << key.toStdString();
}

TEST(ObjectClipboard, DeletedNamesLeaveTheDropTargetLists)
{
    EXPECT_EQ(RemoveNamesFromList(QStringLiteral("A  B C"), {QStringLiteral("B")}), QStringLiteral("A C"));
    EXPECT_EQ(RemoveNamesFromList(QStringLiteral("B"), {QStringLiteral("B")}), QString());
    QStringList many;
    for (int i = 0; i < 5000; ++i)
        many << QStringLiteral("Q%1S1").arg(i);
    EXPECT_EQ(RemoveNamesFromList(many.join(QLatin1Char(' ')), {QStringLiteral("Q0S1")}).count(QLatin1Char(' ')), 4998);
}

TEST(ObjectClipboard, OnlyDropTargetsThatAreOneNameCanNameFiles)
{
    EXPECT_EQ(SafeDropTargets(QStringLiteral(" ../x Q1S3 a/b .. C:x   T2S3 ")),
              QStringList({QStringLiteral("Q1S3"), QStringLiteral("T2S3")}));
    EXPECT_TRUE(SafeDropTargets(QStringLiteral("   ")).isEmpty());
}

TEST(ObjectClipboard, AButtonTakesItsPicturesAndMoviesAlong)
{
    const auto files = ObjectCopyFiles(QStringLiteral("K1S3"), QStringLiteral("K5S5"), true);
    QStringList targets;
    for (const ObjectFileCopy &file : files)
        targets << file.to;
    for (const char *expected : {"tekster/TBK5S5MusKlik.txt", "tekster/K5S5.txt", "lyd/K5S5RT.mp3", "lyd/K5S5.wma",
                                 "billeder/K5S5_V.mpeg", "billeder/K5S5.png"})
        EXPECT_TRUE(targets.contains(QLatin1String(expected))) << expected;
    EXPECT_EQ(ObjectCopyFiles(QStringLiteral("T1S3"), QStringLiteral("T2S3"), false).size() + 7, files.size());
    const auto sounds = DropTargetSoundFiles(QStringLiteral("K1S3"), QStringLiteral("Q1S3"), QStringLiteral("K5S5"),
                                             QStringLiteral("Q7S5"));
    ASSERT_EQ(sounds.size(), 4);
    EXPECT_EQ(sounds.at(3).from, QStringLiteral("lyd/K1S3_DD_Q1S3.mid"));
    EXPECT_EQ(sounds.at(1).to, QStringLiteral("lyd/K5S5_DD_Q7S5.mp3"));
}

TEST(ObjectClipboard, ACopyNeverOverwritesAndNeverLeavesTheDataFolder)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Prove/"));
    writeFile(data + QStringLiteral("lyd/K1S3.wav"), "source");
    writeFile(data + QStringLiteral("lyd/K5S5.WAV"), "existing");
    writeFile(data + QStringLiteral("lyd/K1S3MI.mp3"), "in");

    // A target that exists under another letter case is somebody's file and stays.
    EXPECT_FALSE(CopyDataFileIfAbsent(data, {QStringLiteral("lyd/K1S3.wav"), QStringLiteral("lyd/K5S5.wav")}));
    EXPECT_EQ(readFile(data + QStringLiteral("lyd/K5S5.WAV")), QByteArray("existing"));
    EXPECT_TRUE(CopyDataFileIfAbsent(data, {QStringLiteral("lyd/K1S3MI.mp3"), QStringLiteral("lyd/K5S5MI.mp3")}));
    EXPECT_EQ(readFile(data + QStringLiteral("lyd/K5S5MI.mp3")), QByteArray("in"));
    EXPECT_FALSE(CopyDataFileIfAbsent(data, {QStringLiteral("lyd/none.wav"), QStringLiteral("lyd/K6S5.wav")}));
    EXPECT_FALSE(CopyDataFileIfAbsent(data, {QStringLiteral("lyd/K1S3.wav"), QStringLiteral("../../outside.wav")}));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("outside.wav"))));

    EXPECT_TRUE(RenameDataFileIfAbsent(data, {QStringLiteral("lyd/K1S3.wav"), QStringLiteral("lyd/K7S5.wav")}));
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("lyd/K1S3.wav")));
    EXPECT_EQ(readFile(data + QStringLiteral("lyd/K7S5.wav")), QByteArray("source"));
}

TEST(ObjectClipboard, DropTargetKeysOnAnotherPageFollowTheCopiedTargets)
{
    IniDocument project;
    project.loadFromBytes("[K5S5]\r\nDDTargets=Q7S5 T4S3\r\n"
                          "DD_Q1S3_Vis=K1S3 Q1S3\r\nDD_Q1S3_Skjul=K1S3\r\n"
                          "DD_T4S3_Vis=T4S3\r\nDD_T4S3_Skjul=Q1S3\r\n");
    const auto renamed = RenameDropTargetKeys(project, QStringLiteral("K5S5"),
                                              {QStringLiteral("Q1S3"), QStringLiteral("T4S3")}, kCopied, kPasted);
    ASSERT_EQ(renamed.size(), 1);
    EXPECT_EQ(renamed.first(), qMakePair(QStringLiteral("Q1S3"), QStringLiteral("Q7S5")));
    const auto value = [&project](const char *key) {
        return project.readString(QStringLiteral("K5S5"), QLatin1String(key), QStringLiteral("-"));
    };
    EXPECT_EQ(value("DD_Q7S5_Vis"), QStringLiteral("K5S5 Q7S5"));
    // The hide list follows the copies as the show list does.
    EXPECT_EQ(value("DD_Q7S5_Skjul"), QStringLiteral("K5S5"));
    EXPECT_EQ(value("DD_Q1S3_Vis"), QStringLiteral("-"));
    EXPECT_EQ(value("DD_Q1S3_Skjul"), QStringLiteral("-"));
    // A target left behind keeps both keys, their lists pointed at the copies.
    EXPECT_EQ(value("DD_T4S3_Vis"), QStringLiteral("T4S3"));
    EXPECT_EQ(value("DD_T4S3_Skjul"), QStringLiteral("Q7S5"));
}
