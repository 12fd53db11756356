#include "core/project/settings_store.h"

#include "core/base/scripted_dialog_service.h"
#include "core/files/write_report.h"
#include "support/small_drive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using quorelle::core::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test
{
protected:
    QString path() const { return m_dir.path() + QStringLiteral("/Tessarin/settings.ini"); }

    QByteArray fileBytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void writeFileInPlace(const QByteArray &bytes) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
        f.write(bytes);
    }

    const QString qtb = QStringLiteral("QTB");
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SettingsStoreTest, DefaultFileIsInTheUsersConfigFolder)
{
    EXPECT_EQ(SettingsStore::defaultFilePath(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                  + QStringLiteral("/Tessarin/settings.ini"));
    EXPECT_EQ(quorelle::core::SettingsIni().filePath(), SettingsStore::defaultFilePath());
}

TEST_F(SettingsStoreTest, ReadsGiveDefaultsAndCreateNothing)
{
    SettingsStore store(path());
    EXPECT_EQ(store.readString(qtb, QStringLiteral("Sprog"), QStringLiteral("NotSelected")), QStringLiteral("NotSelected"));
    EXPECT_EQ(store.readInteger(qtb, QStringLiteral("SquareWidtH"), 6), 6);
    EXPECT_TRUE(store.readBool(qtb, QStringLiteral("ResizeAskUser"), true));
    EXPECT_FALSE(store.sectionExists(qtb));
    EXPECT_TRUE(store.deleteKey(qtb, QStringLiteral("AutoHideTools")));
    EXPECT_TRUE(store.eraseSection(QStringLiteral("QTB_level")));
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(SettingsStoreTest, ValueForms)
{
    SettingsStore store(path());
    ASSERT_TRUE(store.writeBool(qtb, QStringLiteral("CAT"), true));
    ASSERT_TRUE(store.writeBool(qtb, QStringLiteral("LBV"), false));
    ASSERT_TRUE(store.writeInteger(qtb, QStringLiteral("ToolTop"), -12));
    ASSERT_TRUE(store.writeString(qtb, QStringLiteral("Sprog"), QStringLiteral("eng")));
    // Booleans are the text "1" or "0" and read back through an integer read.
    EXPECT_EQ(store.readInteger(qtb, QStringLiteral("CAT"), 7), 1);
    EXPECT_EQ(store.readInteger(qtb, QStringLiteral("LBV"), 7), 0);
    EXPECT_TRUE(fileBytes().contains("CAT=1\r\nLBV=0\r\nToolTop=-12\r\nSprog=eng\r\n")) << fileBytes().constData();

    // Another program stored an integer as text, or something that is no number.
    writeFileInPlace("[QTB]\r\nSquareWidtH=20\r\nMemCloseDelay=fem\r\nWVFullScreen=2\r\nGoBackPage=ja\r\n");
    EXPECT_EQ(store.readInteger(qtb, QStringLiteral("SquareWidtH"), 6), 20);
    EXPECT_EQ(store.readInteger(qtb, QStringLiteral("MemCloseDelay"), 5), 5);
    EXPECT_TRUE(store.readBool(qtb, QStringLiteral("WVFullScreen"), false));
    EXPECT_FALSE(store.readBool(qtb, QStringLiteral("GoBackPage"), false));
    EXPECT_EQ(store.readString(qtb, QStringLiteral("SquareWidtH"), QString()), QStringLiteral("20"));
}

TEST_F(SettingsStoreTest, SlashAndBackslashSectionsStayApart)
{
    SettingsStore store(path());
    const QString slash = QStringLiteral("QTB/Temp");
    const QString backslash = QStringLiteral("QTB\\temp");
    ASSERT_TRUE(store.writeInteger(slash, QStringLiteral("ThumbnailsSize"), 3));
    ASSERT_TRUE(store.writeInteger(backslash, QStringLiteral("TempImagesboardWidth"), 640));
    ASSERT_TRUE(store.writeBool(QStringLiteral("QTB/Dropped"), QStringLiteral("B0S1"), true));
    EXPECT_FALSE(store.valueExists(slash, QStringLiteral("TempImagesboardWidth")));
    EXPECT_FALSE(store.valueExists(backslash, QStringLiteral("ThumbnailsSize")));

    ASSERT_TRUE(store.eraseSection(backslash));
    EXPECT_FALSE(store.sectionExists(backslash));
    EXPECT_EQ(store.readInteger(slash, QStringLiteral("ThumbnailsSize"), 2), 3);
    EXPECT_TRUE(store.readBool(QStringLiteral("QTB/Dropped"), QStringLiteral("B0S1"), false));

    // The names reach the file verbatim, so another program sees the same sections.
    SettingsStore other(path());
    EXPECT_EQ(other.readSections(), (QStringList{slash, QStringLiteral("QTB/Dropped")}));
    EXPECT_TRUE(fileBytes().startsWith("[QTB/Temp]\r\nThumbnailsSize=3\r\n"));
}

TEST_F(SettingsStoreTest, TwoStoresOnOneFileKeepEachOthersWrites)
{
    SettingsStore editor(path());
    SettingsStore viewer(path());
    // Both have read the file before either writes.
    EXPECT_FALSE(editor.sectionExists(qtb));
    EXPECT_FALSE(viewer.sectionExists(qtb));

    ASSERT_TRUE(editor.writeString(qtb, QStringLiteral("Sprog"), QStringLiteral("dan")));
    ASSERT_TRUE(viewer.writeString(qtb, QStringLiteral("FVProgramDate"), QStringLiteral("2024")));
    ASSERT_TRUE(editor.writeInteger(qtb, QStringLiteral("ToolTop"), 4));
    ASSERT_TRUE(viewer.deleteKey(qtb, QStringLiteral("Sprog")));

    const SettingsStore fresh(path());
    const SettingsStore *stores[] = {&editor, &viewer, &fresh};
    for (const SettingsStore *store : stores) {
        EXPECT_FALSE(store->valueExists(qtb, QStringLiteral("Sprog")));
        EXPECT_EQ(store->readString(qtb, QStringLiteral("FVProgramDate"), QString()), QStringLiteral("2024"));
        EXPECT_EQ(store->readInteger(qtb, QStringLiteral("ToolTop"), 0), 4);
    }
}

TEST_F(SettingsStoreTest, ReadsSeeAChangeOfTheSameSizeMadeInPlace)
{
    SettingsStore store(path());
    ASSERT_TRUE(store.writeString(qtb, QStringLiteral("Sprog"), QStringLiteral("dan")));
    EXPECT_EQ(store.readString(qtb, QStringLiteral("Sprog"), QString()), QStringLiteral("dan"));
    writeFileInPlace("[QTB]\r\nSprog=eng\r\n\r\n");
    EXPECT_EQ(store.readString(qtb, QStringLiteral("Sprog"), QString()), QStringLiteral("eng"));
}

// A failed write is reported and leaves the file as it was; the change is kept (a learner's
// answer is not lost): reads see it, and the next write of the file carries it.
TEST_F(SettingsStoreTest, AFailedWriteIsReportedAndKeptUntilTheFileCanBeWritten)
{
    quorelle::core::ResetWriteFailures();
    // The config folder cannot be made where a file stands in its way.
    QFile blocker(m_dir.path() + QStringLiteral("/Tessarin"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore store(path());
    EXPECT_FALSE(store.writeString(qtb, QStringLiteral("Sprog"), QStringLiteral("eng")));
    EXPECT_FALSE(QFileInfo::exists(path()));
    EXPECT_EQ(store.readString(qtb, QStringLiteral("Sprog"), QStringLiteral("NotSelected")), QStringLiteral("eng"));
    EXPECT_TRUE(quorelle::core::HasPendingWrites(path()));

    ASSERT_TRUE(QFile::remove(blocker.fileName()));
    EXPECT_TRUE(store.writeString(qtb, QStringLiteral("Navn"), QStringLiteral("Ole")));
    const SettingsStore fresh(path());
    EXPECT_EQ(fresh.readString(qtb, QStringLiteral("Sprog"), QString()), QStringLiteral("eng"));
    EXPECT_EQ(fresh.readString(qtb, QStringLiteral("Navn"), QString()), QStringLiteral("Ole"));
    EXPECT_FALSE(quorelle::core::HasPendingWrites(path()));
    quorelle::core::ResetWriteFailures();
}

// A log or settings file whose folder is gone (a pulled stick) when a key is written: the key
// is kept as a change, never as a file of that one key, so the retry once the folder is back
// leaves every other key of the file in it, and the next write adds the key.
TEST_F(SettingsStoreTest, AChangeRefusedWhileTheFolderIsGoneNeverReplacesTheFile)
{
    quorelle::core::ResetWriteFailures();
    SettingsStore store(path());
    ASSERT_TRUE(store.writeString(qtb, QStringLiteral("Navn"), QStringLiteral("Ole")));
    const QString folder = m_dir.path() + QStringLiteral("/Tessarin");
    const QString away = folder + QStringLiteral("-ude");
    ASSERT_TRUE(QDir().rename(folder, away));
    // The folder may not be made again where it was: its parent is shut for the write.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(store.writeString(qtb, QStringLiteral("Sprog"), QStringLiteral("eng")));
    EXPECT_EQ(store.readString(qtb, QStringLiteral("Sprog"), QString()), QStringLiteral("eng"));

    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().rename(away, folder));
    quorelle::core::RetryPendingWrites();
    EXPECT_EQ(SettingsStore(path()).readString(qtb, QStringLiteral("Navn"), QString()), QStringLiteral("Ole"))
        << "the retry wrote no file of the one key";
    EXPECT_TRUE(store.writeString(qtb, QStringLiteral("Alder"), QStringLiteral("7")));
    const SettingsStore fresh(path());
    for (const auto &[key, value] : {std::pair{"Navn", "Ole"}, {"Sprog", "eng"}, {"Alder", "7"}})
        EXPECT_EQ(fresh.readString(qtb, QLatin1String(key), QString()), QLatin1String(value)) << key;
    quorelle::core::ResetWriteFailures();
}

// A full home folder: the lock beside the settings cannot be made either, and the message
// names the drive's lack of room, not only that the file was not saved. Needs the right to
// mount a small drive; skipped without it.
TEST_F(SettingsStoreTest, AWriteOnAFullDriveSaysThereIsNoRoom)
{
    const QString drive = m_dir.path() + QStringLiteral("/Tessarin");
    const quorelle::test::SmallDrive small(drive, "64k");
    if (!small.mounted())
        GTEST_SKIP() << small.whyNotMounted();
    quorelle::core::ScopedScriptedDialogs messages;
    quorelle::core::ResetWriteFailures();
    {
        QFile fill(drive + QStringLiteral("/fyld"));
        ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (fill.write(block) == block.size() && fill.flush()) {
        }
    }
    SettingsStore store(path());
    EXPECT_FALSE(store.writeString(qtb, QStringLiteral("Sprog"), QStringLiteral("eng")));
    QCoreApplication::processEvents();
    const QStringList told = messages.texts(quorelle::core::ScriptedDialogService::Kind::Warning);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("Der er ikke plads på drevet."))) << qPrintable(told.first());
    quorelle::core::ResetWriteFailures();
}

// A page turn deletes the temporary key of each of its objects; each took the lock and
// flushed it to disk although almost none of them was there: a second on a busy disk.
TEST_F(SettingsStoreTest, DeletingWhatIsNotThereTakesNoLock)
{
    SettingsStore store(path());
    ASSERT_TRUE(store.writeString(QStringLiteral("QTB/Temp"), QStringLiteral("K1S1"), QStringLiteral("x")));
    const QByteArray before = fileBytes();
    // Another program holds the lock: anything that takes it would wait for it.
    QLockFile other(path() + QStringLiteral(".lock"));
    ASSERT_TRUE(other.tryLock(0));
    // A store that took the lock would give up on it and report a failure.
    EXPECT_TRUE(store.deleteKey(QStringLiteral("QTB/Temp"), QStringLiteral("K2S1")));
    EXPECT_TRUE(store.eraseSection(QStringLiteral("QTB/Dropped")));
    other.unlock();
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(store.deleteKey(QStringLiteral("QTB/Temp"), QStringLiteral("K1S1")));
    EXPECT_FALSE(store.valueExists(QStringLiteral("QTB/Temp"), QStringLiteral("K1S1"))) << "a key that is there still goes";
}

TEST_F(SettingsStoreTest, ConcurrentWritersLoseNoKeys)
{
    constexpr int kWriters = 4;
    constexpr int kKeysEach = 15;
    QList<QThread *> threads;
    for (int w = 0; w < kWriters; ++w) {
        threads << QThread::create([this, w] {
            SettingsStore store(path());
            for (int k = 0; k < kKeysEach; ++k)
                store.writeInteger(QStringLiteral("W%1").arg(w), QStringLiteral("k%1").arg(k), k);
        });
    }
    for (QThread *t : threads)
        t->start();
    for (QThread *t : threads) {
        t->wait();
        delete t;
    }

    SettingsStore store(path());
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(store.readSection(QStringLiteral("W%1").arg(w)).size(), kKeysEach) << w;
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral(".lock")));
}
