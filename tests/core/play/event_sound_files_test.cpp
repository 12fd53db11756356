/*
 * Checks how an event's sound files are stored, replaced and removed in a real temporary folder.
 * An event is named by a stem, a path without extension, and its sound may lie beside it as .wav,
 * .mp3 or .wma. A recording goes from CreateRecordingFile through a write by the test to
 * KeepRecording or SettleRecording, while CopySoundToEvent brings in an existing file instead.
 * Success leaves one sound form for the stem, and the refused calls tested here leave the old one
 * as it was. The last test changes the umask of the whole process and puts it back after each
 * case.
 */
#include "core/play/event_sound_files.h"

#include "media/wav_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace quorelle;

namespace {

// WriteOnly truncates, so this also fills a file that CreateRecordingFile has already made. The
// bytes reach the disk when f is destroyed on return. A failed ASSERT leaves only this helper, and
// the calling test runs on.
void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so a comparison with non-empty bytes also proves
// that the file exists.
QByteArray eventSoundFilesContents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(EventSoundFiles, KeepingARecordingReplacesEveryFormOfTheOldSound)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("B1S1"));
    put(stem + ".mp3", "old mp3");
    put(stem + ".wma", "old wma");
    put(stem + ".mid", "midi stays");
    QFile::setPermissions(stem + ".mp3", QFileDevice::ReadOwner);
    const QString recorded = core::CreateRecordingFile(stem);
    ASSERT_FALSE(recorded.isEmpty());
    // The recording must be made in the folder of the event's sounds, not in the system's
    // temporary folder.
    EXPECT_EQ(QFileInfo(recorded).absolutePath(), QFileInfo(stem).absolutePath());
    put(recorded, "new wave");

    ASSERT_TRUE(core::KeepRecording(stem, recorded));
    EXPECT_EQ(eventSoundFilesContents(stem + ".wav"), QByteArray("new wave"));
    EXPECT_FALSE(QFileInfo::exists(stem + ".mp3")) << "a read-only old sound is replaced too";
    EXPECT_FALSE(QFileInfo::exists(stem + ".wma"));
    EXPECT_FALSE(QFileInfo::exists(recorded));
    EXPECT_TRUE(QFileInfo::exists(stem + ".mid"));
}

TEST(EventSoundFiles, AnEmptyOrMissingRecordingKeepsTheOldSound)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("3"));
    put(stem + ".mp3", "old");
    // Nothing is written to this recording, so it is handed over just as CreateRecordingFile left
    // it.
    const QString empty = core::CreateRecordingFile(stem);
    QString error;
    EXPECT_FALSE(core::KeepRecording(stem, empty, &error));
    EXPECT_FALSE(error.isEmpty());
    // The error argument may be left out, and a path that was never created is refused like an
    // empty file.
    EXPECT_FALSE(core::KeepRecording(stem, dir.filePath(QStringLiteral("none.wav"))));
    const QString headerOnly = core::CreateRecordingFile(stem);
    put(headerOnly, test::wavBytes(0));
    EXPECT_FALSE(core::KeepRecording(stem, headerOnly)) << "a wave without a single frame is no recording";
    EXPECT_EQ(eventSoundFilesContents(stem + ".mp3"), QByteArray("old"));
}

TEST(EventSoundFiles, DeletingRemovesTheThreeSoundFormsOnly)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("B2S1MI"));
    for (const char *ext : {".wav", ".mp3", ".wma", ".mid"})
        put(stem + ext, "x");
    EXPECT_TRUE(core::DeleteEventSoundFiles(stem));
    // Comparing the whole folder listing also catches stray files that a check of single names
    // would miss.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("B2S1MI.mid")});
    EXPECT_TRUE(core::DeleteEventSoundFiles(stem)) << "nothing left is success";
}

TEST(EventSoundFiles, EveryFormIsFoundAndDeletedWhateverTheCaseOfItsName)
{
    // A project made on another system names its sounds "K1S1.WAV" and its folder "Lyd".
    QTemporaryDir dir;
    const QString lyd = dir.filePath(QStringLiteral("Lyd"));
    ASSERT_TRUE(QDir().mkpath(lyd));
    // K1S1MI.wav begins with the same letters as the stem but belongs to another one. It must
    // survive, so a match has to cover the whole name up to the extension and not just its start.
    for (const char *name : {"K1S1.WAV", "k1s1.Mp3", "K1S1MI.wav", "K1S1.mid"}) {
        QFile f(lyd + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString stem = dir.filePath(QStringLiteral("lyd/K1S1"));
    // The stem says "lyd" but the results carry "Lyd" and each file's own spelling. On a file
    // system that tells case apart, only these spellings open the files.
    EXPECT_EQ(core::EventSoundFilesOf(stem),
              (QStringList{lyd + QStringLiteral("/K1S1.WAV"), lyd + QStringLiteral("/k1s1.Mp3")}));
    EXPECT_TRUE(core::DeleteEventSoundFiles(stem));
    EXPECT_TRUE(core::EventSoundFilesOf(stem).isEmpty());
    EXPECT_EQ(QDir(lyd).entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("K1S1.mid"), QStringLiteral("K1S1MI.wav")}));
}

// A chosen sound effect becomes an event's sound in its own format, and a copy that cannot
// be made leaves the event's old sound where it was.
TEST(EventSoundFiles, CopyingASoundReplacesEveryFormWithTheSourcesOwnExtension)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("lyd")));
    const QString stem = dir.filePath(QStringLiteral("lyd/Right_5_E2"));
    put(stem + ".wav", "old wave");
    put(dir.filePath(QStringLiteral("Ding.MP3")), "new mp3");

    // The source's extension arrives in lower case: "Ding.MP3" becomes "Right_5_E2.mp3". The old
    // sound has another extension, so writing the new file does not overwrite it and it has to be
    // removed separately.
    ASSERT_TRUE(core::CopySoundToEvent(dir.filePath(QStringLiteral("Ding.MP3")), stem));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("lyd"))).entryList(QDir::Files),
              QStringList{QStringLiteral("Right_5_E2.mp3")})
        << "the old wave is gone and no temporary copy is left";
    EXPECT_EQ(eventSoundFilesContents(stem + ".mp3"), QByteArray("new mp3"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Ding.MP3")))) << "the source stays";

    const struct
    {
        const char *source;
        const char *why;
    } refused[] = {
        {"lyd", "a folder"},
        {"none.wav", "a missing file"},
        {"notes.txt", "no sound file"},
    };
    put(dir.filePath(QStringLiteral("notes.txt")), "text");
    for (const auto &r : refused) {
        QString error;
        EXPECT_FALSE(core::CopySoundToEvent(dir.filePath(QLatin1String(r.source)), stem, &error)) << r.why;
        EXPECT_FALSE(error.isEmpty()) << r.why;
        // Checked after every refusal, since a copy that removed the old sound before testing its
        // source would lose it here.
        EXPECT_EQ(eventSoundFilesContents(stem + ".mp3"), QByteArray("new mp3")) << r.why;
    }
}

// A recording starts as a private temporary file; kept or copied into the project it must be
// readable by the other accounts that play the project, as any plainly written file is.
TEST(EventSoundFiles, KeptAndCopiedSoundsGetThePlainModeOfTheUmask)
{
    // A plainly created file gets mode 0666 without the umask's bits: 022 gives 0644, 027 gives
    // 0640 and 077 gives 0600. The column holds what is left for group and others.
    const struct
    {
        mode_t umask;
        QFileDevice::Permissions others;
    } cases[] = {
        {022, QFileDevice::ReadGroup | QFileDevice::ReadOther},
        {027, QFileDevice::ReadGroup},
        {077, {}},
    };
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // QFile::permissions also reports flags for the current user, which would spoil an exact
    // comparison. The mask keeps just the read and write bits of owner, group and others.
    const QFileDevice::Permissions shown = owner | QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                           QFileDevice::ReadOther | QFileDevice::WriteOther;
    for (const auto &c : cases) {
        // The trace prints the umask in decimal, so 022 shows up as 18, 027 as 23 and 077 as 63.
        SCOPED_TRACE(c.umask);
        // The umask belongs to the process and must be set before the files are made. The checks
        // in this loop are EXPECTs, which do not return, so a failed one still reaches the line
        // that restores the old value.
        const mode_t old = ::umask(c.umask);
        QTemporaryDir dir;
        const QString stem = dir.filePath(QStringLiteral("6MR"));
        const QString recorded = core::CreateRecordingFile(stem);
        put(recorded, "new wave");
        EXPECT_TRUE(core::SettleRecording(stem, recorded, true));
        EXPECT_EQ(QFile::permissions(stem + ".wav") & shown, owner | c.others);

        put(dir.filePath(QStringLiteral("Ding.mp3")), "mp3");
        // The source is cut down to 0600, so under umask 022 a copy that took over its mode would
        // lack the group and other read bits expected below.
        QFile::setPermissions(dir.filePath(QStringLiteral("Ding.mp3")), owner);
        EXPECT_TRUE(core::CopySoundToEvent(dir.filePath(QStringLiteral("Ding.mp3")), stem));
        EXPECT_EQ(QFile::permissions(stem + ".mp3") & shown, owner | c.others) << "not the source's own mode";
        ::umask(old);
    }
}
