// A write of the user's data that fails is told: with the reason the user can act on, once a
// failing spell, in the language of the interface; and the document written again when the
// drive is back holds everything.

#include "core/files/write_report.h"

#include "core/base/scripted_dialog_service.h"
#include "core/files/save_file.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "core/write_faults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <functional>

using namespace quorelle::core;
using quorelle::test::FilePermissionsApply;
using quorelle::test::FileSizeLimit;
using Kind = ScriptedDialogService::Kind;

namespace {

const QString kGone = QStringLiteral("Mappen findes ikke længere. Er drevet taget ud?");
const QString kNotWritable = QStringLiteral("Mappen må ikke skrives i.");
const QString kNoRoom = QStringLiteral("Der er ikke plads på drevet.");

class WriteReport : public ::testing::Test
{
protected:
    WriteReport() { ResetWriteFailures(); }
    ~WriteReport() override
    {
        ResetWriteFailures();
        SetWriteFailureAdvice(QString());
        setUILanguage(Language::Danish);
    }
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    ScopedScriptedDialogs messages;
};

} // namespace

// The reason is what the user can do something about: the stick pulled, the folder locked,
// the drive full.
TEST_F(WriteReport, AFailedWriteNamesItsReason)
{
    const struct
    {
        const char *what;
        std::function<void(const QString &folder)> fault;
        QString reason;
    } cases[] = {
        {"a file where the folder was",
         [](const QString &folder) {
             QDir(folder).removeRecursively();
             QFile stand(folder);
             ASSERT_TRUE(stand.open(QIODevice::WriteOnly));
         },
         kGone},
        {"the folder gone", [](const QString &folder) { QDir(folder).removeRecursively(); }, kGone},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = dir.filePath(QLatin1String(c.what));
        ASSERT_TRUE(QDir().mkpath(folder));
        c.fault(folder);
        const Status written = SaveFile::writeFile(folder + QStringLiteral("/Bog.qtb"), "[Side1]\r\n");
        EXPECT_FALSE(written.ok());
        EXPECT_EQ(written.message(), c.reason);
        EXPECT_EQ(written.filePath(), folder + QStringLiteral("/Bog.qtb"));
    }

    // Past what the drive takes (the file-size limit fails the write as a full disk would).
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        const Status written = SaveFile::writeFile(path("stor.qtb"), QByteArray(100000, 'x'));
        EXPECT_FALSE(written.ok());
        EXPECT_EQ(written.message(), kNoRoom) << written.details().toStdString();
    }
    // A folder that may not be written to (permissions apply to root too here).
    const QString locked = path("låst");
    ASSERT_TRUE(QDir().mkpath(locked));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                      | QFileDevice::ExeOther);
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777));
    {
        FilePermissionsApply asUser;
        ASSERT_TRUE(asUser.active());
        const Status written = SaveFile::writeFile(locked + QStringLiteral("/Bog.qtb"), "[Side1]\r\n");
        EXPECT_FALSE(written.ok());
        EXPECT_EQ(written.message(), kNotWritable);
    }
    QFile::setPermissions(locked, QFileDevice::Permissions(0x7700));
}

// One message a spell, not one a command: the spell ends when a write in the failing file's
// folder succeeds again, and the next failure is told again.
TEST_F(WriteReport, OneMessageAFailingSpell)
{
    const QString folder = path("Projekt");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Projekt/tekster")));
    IniDocument doc;
    doc.setFilePath(folder + QStringLiteral("/Projekt.qtb"));
    const QString away = path("væk");
    auto pull = [&] { ASSERT_TRUE(QDir().rename(folder, away)); };
    auto putBack = [&] { ASSERT_TRUE(QDir().rename(away, folder)); };
    auto warnings = [&] { return messages.texts(Kind::Warning).size(); };

    pull();
    doc.writeInteger(QStringLiteral("Side1"), QStringLiteral("left"), 1);
    EXPECT_FALSE(ReportWrite(doc.updateFileIfModified()));
    EXPECT_EQ(warnings(), 1);
    doc.writeInteger(QStringLiteral("Side1"), QStringLiteral("top"), 2);
    EXPECT_FALSE(ReportWrite(doc.updateFileIfModified()));
    EXPECT_FALSE(ReportWrite(SaveFile::writeFile(folder + QStringLiteral("/Projekt/tekster/T0S1.txt"), "tekst")));
    // Nothing written, and a write elsewhere, say nothing of this drive.
    EXPECT_TRUE(ReportWrite(IniDocument().updateFileIfModified()));
    const QTemporaryDir elsewhere;
    EXPECT_TRUE(ReportWrite(SaveFile::writeFile(elsewhere.filePath(QStringLiteral("andet.ini")), "[A]\r\n")));
    EXPECT_FALSE(ReportWrite(doc.updateFileIfModified()));
    EXPECT_EQ(warnings(), 1) << "one message for the whole spell";

    putBack();
    EXPECT_TRUE(ReportWrite(doc.updateFileIfModified()));
    IniDocument onDisk(doc.filePath());
    EXPECT_EQ(onDisk.readInteger(QStringLiteral("Side1"), QStringLiteral("left"), 0), 1);
    EXPECT_EQ(onDisk.readInteger(QStringLiteral("Side1"), QStringLiteral("top"), 0), 2) << "the next write holds all";

    pull();
    doc.writeInteger(QStringLiteral("Side1"), QStringLiteral("width"), 3);
    EXPECT_FALSE(ReportWrite(doc.updateFileIfModified()));
    EXPECT_EQ(warnings(), 2) << "a new spell is told again";
    putBack();
}

TEST_F(WriteReport, TheMessageSaysWhatWhyAndWhatToDoInTheInterfaceLanguage)
{
    SetWriteFailureAdvice(QStringLiteral(
        "Projektet er stadig helt i Quorelle og gemmes igen ved næste ændring. Gør plads på drevet, "
        "eller vælg \"Gem som\" og gem projektet et andet sted."));
    const QString file = path("væk/Bog.qtb");
    const Status failed = SaveFile::writeFile(file, "[A]\r\n");
    const struct
    {
        Language language;
        QStringList parts;
    } cases[] = {
        {Language::Danish, {QStringLiteral("kunne ikke gemmes"), QDir::toNativeSeparators(file), kGone, QStringLiteral("\"Gem som\"")}},
        {Language::English,
         {QStringLiteral("could not be saved"), QDir::toNativeSeparators(file), QStringLiteral("Was the drive removed?"),
          QStringLiteral("\"Save as\"")}},
    };
    for (const auto &c : cases) {
        setUILanguage(c.language);
        ResetWriteFailures();
        messages.reset();
        ReportWrite(failed);
        const QStringList shown = messages.texts(Kind::Warning);
        ASSERT_EQ(shown.size(), 1);
        for (const QString &part : c.parts)
            EXPECT_TRUE(shown.first().contains(part)) << part.toStdString() << " in " << shown.first().toStdString();
    }
}

// On a real small drive: full, then room again. Needs the right to mount; skipped without it.
TEST_F(WriteReport, AFullDriveIsToldAndTheNextWriteAfterRoomHoldsEverything)
{
    const QString drive = path("drev");
    ASSERT_TRUE(QDir().mkpath(drive));
    if (::mount("tmpfs", QFile::encodeName(drive).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no right to mount a small drive here";
    struct Unmount
    {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(drive)};

    IniDocument doc;
    doc.setFilePath(drive + QStringLiteral("/Bog.qtb"));
    doc.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("K0S1"));
    ASSERT_TRUE(ReportWrite(doc.updateFile()));
    const QString filler = drive + QStringLiteral("/fyld");
    {
        QFile fill(filler);
        ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (fill.write(block) == block.size() && fill.flush()) {
        }
    }
    doc.writeString(QStringLiteral("K0S1"), QStringLiteral("Caption"), QString(8000, QLatin1Char('a')));
    const Status full = doc.updateFileIfModified();
    ReportWrite(full);
    EXPECT_EQ(full.message(), kNoRoom);
    EXPECT_EQ(messages.texts(Kind::Warning).size(), 1);
    EXPECT_EQ(IniDocument(doc.filePath()).readString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QString()),
              QStringLiteral("K0S1"))
        << "the file on disk stays whole";

    ASSERT_TRUE(QFile::remove(filler));
    doc.writeInteger(QStringLiteral("K0S1"), QStringLiteral("left"), 5);
    EXPECT_TRUE(ReportWrite(doc.updateFileIfModified()));
    const IniDocument onDisk(doc.filePath());
    EXPECT_EQ(onDisk.readString(QStringLiteral("K0S1"), QStringLiteral("Caption"), QString()).size(), 8000);
    EXPECT_EQ(onDisk.readInteger(QStringLiteral("K0S1"), QStringLiteral("left"), 0), 5);
}

// The programs' own settings (the Viewer's among them) take the same road: a write that fails
// is told, never dropped.
TEST_F(WriteReport, ASettingsWriteThatFailsIsTold)
{
    const QString folder = path("indstillinger");
    QFile stand(folder);
    ASSERT_TRUE(stand.open(QIODevice::WriteOnly)); // a file where the settings' folder belongs
    stand.close();
    SettingsStore settings(folder + QStringLiteral("/settings.ini"));
    EXPECT_FALSE(settings.writeString(QStringLiteral("QTB"), QStringLiteral("Sprog"), QStringLiteral("eng")));
    EXPECT_EQ(messages.texts(Kind::Warning).size(), 1);
}
