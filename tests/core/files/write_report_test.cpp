// A write of the user's data that fails is told: with the reason the user can act on, once a
// failing spell, in the language of the interface; and the document written again when the
// drive is back holds everything.

#include "core/files/write_report.h"

#include "core/base/scripted_dialog_service.h"
#include "core/files/save_file.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/rtf/rich_text_file.h"
#include "core/text/ui_language.h"
#include "core/write_faults.h"
#include "support/small_drive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>


#include <functional>

using namespace quorelle::core;
using quorelle::test::FilePermissionsApply;
using quorelle::test::FileSizeLimit;
using quorelle::test::SmallDrive;
using Kind = ScriptedDialogService::Kind;

namespace {

const QString kGone = QStringLiteral("Mappen findes ikke længere. Er drevet taget ud?");
const QString kDriveGone = QStringLiteral("Drevet findes ikke længere. Er det taget ud?");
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
    /// What the user has been told once the event loop has had its turn (failures are told
    /// after the event that met them).
    QStringList told() const
    {
        QCoreApplication::processEvents();
        return messages.texts(Kind::Warning);
    }
    qsizetype warnings() const { return told().size(); }
    static QByteArray bytesOf(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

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
    auto warnings = [&] { return told().size(); };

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

// A command that was not carried out because its write failed is told every time, also in
// the middle of a spell: the spell's first message promised the work would be written later,
// which is not true of what was never made. The spell shortens it to what and why.
TEST_F(WriteReport, ACommandRefusedInsideASpellIsStillTold)
{
    const QString folder = path("Projekt");
    ASSERT_TRUE(QDir().mkpath(folder));
    IniDocument doc;
    doc.setFilePath(folder + QStringLiteral("/Projekt.qtb"));
    const QString away = path("væk");
    ASSERT_TRUE(QDir().rename(folder, away));
    const QString refused = QStringLiteral("Siden blev ikke indsat, fordi sidelisten ikke kunne gemmes.");

    doc.writeInteger(QStringLiteral("Side1"), QStringLiteral("left"), 1);
    EXPECT_FALSE(ReportWrite(doc.updateFileIfModified()));
    ASSERT_EQ(warnings(), 1);
    for (int again = 0; again < 2; ++again) {
        doc.writeInteger(QStringLiteral("Side1"), QStringLiteral("top"), again);
        EXPECT_FALSE(ReportWrite(doc.updateFileIfModified(), refused));
        const QStringList shown = told();
        ASSERT_EQ(shown.size(), 2 + again) << "each refusal is told";
        EXPECT_TRUE(shown.last().startsWith(refused)) << qPrintable(shown.last());
        EXPECT_TRUE(shown.last().contains(kGone)) << qPrintable(shown.last());
    }
    ASSERT_TRUE(QDir().rename(away, folder));
}

TEST_F(WriteReport, TheMessageSaysWhatWhyAndWhatToDoInTheInterfaceLanguage)
{
    SetWriteFailureAdvice(QStringLiteral("Projektet er stadig helt i Quorelle og gemmes igen ved næste ændring."), true);
    const QString file = path("væk/Bog.qtb");
    const Status failed = SaveFile::writeFile(file, "[A]\r\n");
    const struct
    {
        Language language;
        QStringList parts;
    } cases[] = {
        {Language::Danish,
         {QStringLiteral("kunne ikke gemmes"), QDir::toNativeSeparators(file), kGone,
          QStringLiteral("gemmes igen ved næste ændring"), QStringLiteral("\"Gem som\"")}},
        {Language::English,
         {QStringLiteral("could not be saved"), QDir::toNativeSeparators(file), QStringLiteral("Was the drive removed?"),
          QStringLiteral("saved again at the next change"), QStringLiteral("\"Save as\"")}},
    };
    for (const auto &c : cases) {
        setUILanguage(c.language);
        ResetWriteFailures();
        messages.reset();
        ReportWrite(failed);
        const QStringList shown = told();
        ASSERT_EQ(shown.size(), 1);
        for (const QString &part : c.parts)
            EXPECT_TRUE(shown.first().contains(part)) << part.toStdString() << " in " << shown.first().toStdString();
    }
}

// On a real small drive: full, then room again. Needs the right to mount; skipped without it.
TEST_F(WriteReport, AFullDriveIsToldAndTheNextWriteAfterRoomHoldsEverything)
{
    const QString drive = path("drev");
    const SmallDrive small(drive, "64k");
    if (!small.mounted())
        GTEST_SKIP() << small.whyNotMounted();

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
    EXPECT_EQ(told().size(), 1);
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
    EXPECT_EQ(told().size(), 1);
}

// A write that fails is not dropped: a text file (or a picture, or a list) is written again
// when a later write succeeds in the project's folder, and the spell, with its one message,
// lasts until every such write has been made.
TEST_F(WriteReport, AFailedWriteStaysPendingUntilItIsWritten)
{
    const QString folder = path("Projekt");
    const QString texts = folder + QStringLiteral("/Projekt/tekster");
    ASSERT_TRUE(QDir().mkpath(texts));
    const QString text = texts + QStringLiteral("/T0S1.txt");
    ASSERT_TRUE(ReportWrite(SaveFile::writeFile(text, "gammel")));
    IniDocument doc;
    doc.setFilePath(folder + QStringLiteral("/Projekt.qtb"));
    const QString away = path("væk");

    ASSERT_TRUE(QDir().rename(texts, away));
    EXPECT_FALSE(ReportWrite(SaveFile::writeFile(text, "skrevet, mens drevet svigtede")));
    EXPECT_EQ(warnings(), 1);
    EXPECT_TRUE(HasPendingWrites());
    EXPECT_EQ(PendingContent(text).value_or("<none>"), QByteArray("skrevet, mens drevet svigtede"))
        << "a read sees what was typed, not what the drive holds";

    // The next command writes the project file while the texts' folder is still away: the
    // text stays pending, so the spell goes on and a further failure says nothing new.
    doc.writeInteger(QStringLiteral("Side1"), QStringLiteral("left"), 1);
    EXPECT_TRUE(ReportWrite(doc.updateFile()));
    EXPECT_TRUE(HasPendingWrites());
    EXPECT_FALSE(ReportWrite(SaveFile::writeFile(texts + QStringLiteral("/T1S1.txt"), "ny")));
    EXPECT_EQ(warnings(), 1) << "one message while anything is still pending";

    // Back again: the next write in the folder makes every pending write.
    ASSERT_TRUE(QDir().rename(away, texts));
    doc.writeInteger(QStringLiteral("Side1"), QStringLiteral("top"), 2);
    EXPECT_TRUE(ReportWrite(doc.updateFile()));
    EXPECT_EQ(bytesOf(text), QByteArray("skrevet, mens drevet svigtede"));
    EXPECT_EQ(bytesOf(texts + QStringLiteral("/T1S1.txt")), QByteArray("ny"));
    EXPECT_FALSE(HasPendingWrites());

    // A newer write of a file replaces what was pending for it, and a deleted file stays deleted.
    ASSERT_TRUE(QDir().rename(texts, away));
    EXPECT_FALSE(ReportWrite(SaveFile::writeFile(text, "første")));
    EXPECT_EQ(warnings(), 2) << "a new spell is told again";
    EXPECT_FALSE(ReportWrite(SaveFile::writeFile(text, "anden")));
    EXPECT_FALSE(ReportWrite(SaveFile::writeFile(texts + QStringLiteral("/T2S1.txt"), "slettet")));
    ForgetPendingWrites(texts + QStringLiteral("/T2S1.txt"));
    ASSERT_TRUE(QDir().rename(away, texts));
    EXPECT_TRUE(RetryPendingWrites());
    EXPECT_EQ(bytesOf(text), QByteArray("anden"));
    EXPECT_FALSE(QFile::exists(texts + QStringLiteral("/T2S1.txt")));
}

// On a real small drive that fills: the project file, a text, a picture and a page list all
// fail under one message, and all are on the drive once there is room and the next command
// writes. Needs the right to mount; skipped without it.
TEST_F(WriteReport, OnAFullDriveEveryKindOfFileIsWrittenOnceThereIsRoom)
{
    SmallDrive drive(path("drev"), "256k");
    if (!drive.mounted())
        GTEST_SKIP() << drive.whyNotMounted();
    const QString data = path("drev") + QStringLiteral("/Bog/");
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("tekster")));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("billeder")));
    IniDocument doc;
    doc.setFilePath(path("drev") + QStringLiteral("/Bog.qtb"));
    doc.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("T0S1 B0S1"));
    ASSERT_TRUE(ReportWrite(doc.updateFile()));

    drive.fill();
    const QByteArray big(64 * 1024, 'p');
    const struct
    {
        QString file;
        QByteArray bytes;
    } files[] = {
        {data + QStringLiteral("tekster/T0S1.txt"), QByteArray(40 * 1024, 't')},
        {data + QStringLiteral("billeder/B0S1.png"), big},
        {data + QStringLiteral("tekster/sn.qtt"), QByteArray("Forside\r\nSlut\r\n").repeated(2000)},
    };
    for (const auto &f : files)
        EXPECT_FALSE(ReportWrite(SaveFile::writeFile(f.file, f.bytes))) << f.file.toStdString();
    doc.writeString(QStringLiteral("B0S1"), QStringLiteral("Caption"), QString(8000, QLatin1Char('a')));
    EXPECT_FALSE(ReportWrite(doc.updateFile()));
    ASSERT_EQ(warnings(), 1);
    EXPECT_TRUE(told().first().contains(kNoRoom));

    drive.free();
    doc.writeInteger(QStringLiteral("B0S1"), QStringLiteral("left"), 5);
    EXPECT_TRUE(ReportWrite(doc.updateFile()));
    for (const auto &f : files)
        EXPECT_EQ(bytesOf(f.file), f.bytes) << f.file.toStdString();
    EXPECT_EQ(IniDocument(doc.filePath()).readString(QStringLiteral("B0S1"), QStringLiteral("Caption"), QString()).size(), 8000);
    EXPECT_FALSE(HasPendingWrites());
}

// A pulled stick leaves the folder it was mounted on behind, empty and not the user's to
// write in, and takes the folders below with it: a write in the first was told "Mappen må
// ikke skrives i.". Both are told as the drive that is gone, for a write and for a read, and
// the message asks for the drive back. A folder deleted on a drive that is still there is a
// folder gone, not a drive. Needs the right to mount; skipped without it.
TEST_F(WriteReport, APulledDriveIsToldAsADriveThatIsGone)
{
    const QString stick = path("stik");
    SmallDrive drive(stick, "64k");
    if (!drive.mounted())
        GTEST_SKIP() << "no right to mount a small drive here";
    const QString project = stick + QStringLiteral("/Bog.qtb");
    const QString text = stick + QStringLiteral("/Bog/tekster/T0S1.txt");
    const QString deleted = stick + QStringLiteral("/Bog/billeder/B0S1.png");
    ASSERT_TRUE(QDir().mkpath(stick + QStringLiteral("/Bog/tekster")));
    ASSERT_TRUE(QDir().mkpath(stick + QStringLiteral("/Bog/billeder")));
    for (const QString &file : {project, text, deleted})
        ASSERT_TRUE(ReportWrite(SaveFile::writeFile(file, "[Side1]\r\n"))) << file.toStdString();
    ASSERT_TRUE(QDir(stick + QStringLiteral("/Bog/billeder")).removeRecursively());
    EXPECT_EQ(SaveFile::writeFile(deleted, "x").message(), kGone) << "the drive is there";

    ASSERT_TRUE(drive.pull());
    const struct
    {
        const char *what;
        QString file;
    } cases[] = {
        {"in the folder left behind", project},
        {"in a folder that went with the drive", text},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Status written = SaveFile::writeFile(c.file, "[Side2]\r\n");
        EXPECT_FALSE(written.ok());
        EXPECT_EQ(written.message(), kDriveGone) << written.details().toStdString();
        EXPECT_EQ(ReadFailureReason(c.file), kDriveGone);
    }
    SetWriteFailureAdvice(QString(), true);
    EXPECT_FALSE(ReportWrite(SaveFile::writeFile(project, "[Side2]\r\n")));
    ASSERT_EQ(warnings(), 1);
    EXPECT_TRUE(told().first().contains(kDriveGone)) << told().first().toStdString();
    EXPECT_TRUE(told().first().contains(QStringLiteral("Sæt drevet i igen"))) << told().first().toStdString();

    ASSERT_TRUE(drive.replug());
    EXPECT_TRUE(RetryPendingWrites());
    EXPECT_EQ(bytesOf(project), QByteArray("[Side2]\r\n"));
}

// The advice fits the reason: room is made, a drive is put back, a locked folder is left for
// another place; "Gem som" only where the program offers it.
TEST_F(WriteReport, TheAdviceFitsTheReason)
{
    const QString file = path("Bog.qtb");
    const struct
    {
        QString reason;
        bool saveAs;
        Language language;
        QString advice;
        QString notSaid;
    } cases[] = {
        {kNoRoom, true, Language::Danish,
         QStringLiteral("Gør plads på drevet, eller vælg \"Gem som\" og gem projektet et andet sted."), QString()},
        {kGone, true, Language::Danish,
         QStringLiteral("Sæt drevet i igen, eller vælg \"Gem som\" og gem projektet et andet sted."),
         QStringLiteral("Gør plads")},
        {kNotWritable, true, Language::Danish, QStringLiteral("Vælg \"Gem som\" og gem projektet et andet sted."),
         QStringLiteral("Gør plads")},
        {kNoRoom, false, Language::Danish, QStringLiteral("Gør plads på drevet."), QStringLiteral("Gem som")},
        {kGone, false, Language::Danish, QStringLiteral("Sæt drevet i igen."), QStringLiteral("Gør plads")},
        {kNotWritable, false, Language::Danish, QString(), QStringLiteral("Gør plads")},
        {kNoRoom, true, Language::English,
         QStringLiteral("Make room on the drive, or choose \"Save as\" and save the project somewhere else."), QString()},
        {kGone, true, Language::English,
         QStringLiteral("Put the drive back, or choose \"Save as\" and save the project somewhere else."),
         QStringLiteral("Make room")},
        {kNotWritable, true, Language::English, QStringLiteral("Choose \"Save as\" and save the project somewhere else."),
         QStringLiteral("Make room")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason.toStdString() + (c.saveAs ? " with Gem som" : " without"));
        setUILanguage(c.language);
        SetWriteFailureAdvice(c.saveAs ? QStringLiteral("Projektet er stadig helt i Quorelle og gemmes igen ved næste ændring.")
                                       : QString(),
                              c.saveAs);
        ResetWriteFailures();
        messages.reset();
        Status failed = Status::failure(c.reason, file);
        ReportWrite(failed.setFilePath(file));
        const QStringList shown = told();
        ASSERT_EQ(shown.size(), 1);
        if (!c.advice.isEmpty())
            EXPECT_TRUE(shown.first().endsWith(c.advice)) << shown.first().toStdString();
        if (!c.notSaid.isEmpty())
            EXPECT_FALSE(shown.first().contains(c.notSaid)) << shown.first().toStdString();
    }
}

// A text that is shown cut is not saved, on purpose: that is said as it is, once a file, and
// is no failed write (no file name missing from a write-failure message, no advice to make
// room, no spell that would swallow the next real failure's message).
TEST_F(WriteReport, ARefusedSaveIsToldAsItselfNotAsAFailedWrite)
{
    SetWriteFailureAdvice(QStringLiteral("Projektet er stadig helt i Quorelle og gemmes igen ved næste ændring."), true);
    const QString text = path("T0S1.txt");
    QTextDocument cut;
    cut.setPlainText(QStringLiteral("begyndelsen"));
    markCutText(&cut, true);
    EXPECT_FALSE(ReportWrite(saveRichTextFile(text, &cut)));
    EXPECT_FALSE(ReportWrite(saveRichTextFile(text, &cut)));
    EXPECT_EQ(told(),
              QStringList{QStringLiteral("Teksten er ikke gemt, fordi tekstfilen er for stor til at blive vist helt.")});
    EXPECT_FALSE(QFile::exists(text));
    EXPECT_FALSE(HasPendingWrites());

    EXPECT_FALSE(ReportWrite(SaveFile::writeFile(path("væk/Bog.qtb"), "[A]\r\n")));
    ASSERT_EQ(warnings(), 2);
    EXPECT_TRUE(told().last().contains(kGone));
}
