/*
 * Drives media::SoundTakes through whole takes without a microphone, a user or real waiting. The
 * fixture combines a fake audio scope, scripted dialogs, a hand-moved clock and a temporary
 * folder, while the host class plays the program: it answers what a take asks and counts what it
 * is told. A take begins with record or pressQuickRecord, leaves the old sound alone while it
 * runs, and ends with stop. It is then settled at once if the host says keep, or stays pending
 * until settle decides. Results are read from the host's counters, the dialogs' texts and the
 * files on disk.
 */
#include "media/sound/record_buttons.h"

#include "core/base/scripted_dialog_service.h"
#include "core/project/settings_store.h"
#include "media/sound/wave_audio.h"
#include "platform/timer.h"
#include "support/fake_wave_audio.h"
#include "support/manual_clock_scope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

/// A program's answers, written down: its translation marks each text it gave.
class NotingHost : public media::RecorderHost
{
public:
    // The "T:" prefix lets a test tell a text that went through the translation from one shown
    // raw.
    QString translateText(const QString &danish) const override { return QStringLiteral("T:") + danish; }
    void tellUser(const QString &text) const override { told << text; }
    // Agreement holds for one exact target path. A test sets agreed to the very path it passes to
    // record, even when the sound already there has another ending.
    bool replaceAgreed(const QString &file) const override { return file == agreed; }
    void closeMainPlayer() override { ++playerClosings; }
    void stopCommand() override
    {
        // The stop command must reach the running take, as a second press of the record button
        // goes through the host and not straight to stop. Counting it first shows which way the
        // stop came.
        ++stopCommands;
        takes->stop();
    }
    void takeStarting(QWidget *sender, const QString &soundFile) override
    {
        starting << soundFile;
        senders << sender;
    }
    void takeRefused() override { ++refusals; }
    void takeStarted(QWidget *) override { ++started; }
    void activeChanged(bool active, bool recorder) override
    {
        if (recorder)
            recorderActive = active;
    }
    void blink() override { ++blinks; }
    bool keepWhenStopped() const override { return keep; }
    void soundChanged() override { ++soundChanges; }

    // Not owned. The fixture's make sets it after building the takes, and it has to be set before
    // a stop command can arrive.
    media::SoundTakes *takes = nullptr;
    QString agreed;
    // True settles a take as soon as it stops; false leaves it pending until a test calls settle.
    bool keep = true;
    mutable QStringList told;
    QStringList starting;
    QList<QWidget *> senders;
    int playerClosings = 0, stopCommands = 0, refusals = 0, started = 0, blinks = 0, soundChanges = 0;
    bool recorderActive = false;
};

class RecordButtons : public ::testing::Test
{
protected:
    // Builds the audio scope before the takes, so that the takes find the fakes in place. A test
    // calls it again with true to get a machine without a microphone; the host keeps its counters
    // and is pointed at the new takes.
    void make(bool noInputDevice = false)
    {
        audio = std::make_unique<test::FakeWaveAudioScope>(noInputDevice);
        takes = std::make_unique<media::SoundTakes>(host, media::PcmFormat{22050, 16, 2}, nullptr);
        host.takes = takes.get();
    }
    void SetUp() override { make(); }
    // The takes go first, because they use the fake audio while they live.
    void TearDown() override
    {
        takes.reset();
        audio.reset();
    }
    QString lyd(const QString &file) const { return folder.path() + QStringLiteral("/lyd/") + file; }
    void writeSound(const QString &file)
    {
        QDir().mkpath(folder.path() + QStringLiteral("/lyd"));
        QFile f(lyd(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Three bytes that are no wave file, so a finished take, which starts with "RIFF", cannot
        // be mistaken for the old sound.
        f.write("old");
    }
    // A missing file gives an empty array, which equals neither "old" nor the start of a take, so
    // the comparisons fail instead of passing by accident.
    QByteArray bytesOf(const QString &file) const
    {
        QFile f(lyd(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Moves the manual clock and then runs the timers that have come due. Moving the clock alone
    // would fire nothing.
    void advance(int ms)
    {
        clock.clock.advance(quint64(ms));
        platform::fireDueTimers();
    }

    // Declared first and so destroyed last: the members below it, including the takes with their
    // blink, are gone before the manual clock is.
    test::ManualClockScope clock{5000};
    QTemporaryDir folder;
    core::ScopedScriptedDialogs dialogs;
    // Stands above takes because the takes are given this host at construction and must not
    // outlive it.
    NotingHost host;
    std::unique_ptr<test::FakeWaveAudioScope> audio;
    std::unique_ptr<media::SoundTakes> takes;
};

TEST_F(RecordButtons, ASoundIsRecordedOverOnlyWhenTheUserOrTheCommandAgreed)
{
    const struct
    {
        // The path asked for, the sound already in the folder, the path the host has agreed to,
        // the scripted reply, and whether a question is expected. The existing sound may differ in
        // ending: K1.mp3 is in the way of K1.wav since both belong to the stem K1.
        const char *file;
        const char *existing;
        const char *agreed;
        bool answer;
        bool asks;
    } cases[] = {
        {"K1.wav", "K1.mp3", "", false, true},           // the user keeps the old sound
        {"K1.wav", "K1.mp3", "", true, true},            // ... or lets it go
        {"recorded.wav", "recorded.wav", "", false, false}, // the timeline records over its own take
        {"RECORDED.WAV", "RECORDED.WAV", "", false, false},
        {"K1.wav", "K1.wma", "K1.wav", false, false},    // the command that opened the window asked
        {"K2.wav", "K1.mp3", "", false, false},          // nothing to lose
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString existing = QLatin1String(c.existing);
        writeSound(existing);
        // Without an agreed name the host's path stays null, which no full path equals, so
        // replaceAgreed answers false.
        host.agreed = c.agreed[0] ? lyd(QLatin1String(c.agreed)) : QString();
        dialogs.answerQuestion(c.answer);
        // The host lives through all the cases, so the closings are compared with the count before
        // this one.
        const int closings = host.playerClosings;
        const QString file = lyd(QLatin1String(c.file));
        // A take is expected unless the question is asked and answered with no. In the first row
        // asks is true and answer false, so nothing records; in the second both are true and it
        // does.
        const bool records = !c.asks || c.answer;
        takes->record(file, nullptr);
        EXPECT_EQ(dialogs.texts(Kind::Question).size(), c.asks ? 1 : 0);
        if (c.asks)
            EXPECT_EQ(dialogs.texts(Kind::Question).first(), QStringLiteral("T:Der eksisterer en lyd i forvejen!! Slet??"));
        EXPECT_EQ(takes->isRecording(), records);
        EXPECT_EQ(host.playerClosings, closings + (records ? 1 : 0));
        // Checked for refused takes too. In the rows where the target is itself the existing file,
        // it also shows that the running take is written somewhere else.
        EXPECT_EQ(bytesOf(existing), QByteArray("old")) << "the old sound stays while the take runs";
        if (records) {
            EXPECT_EQ(host.starting.last(), file);
            takes->stop();
            EXPECT_FALSE(takes->isRecording());
            EXPECT_TRUE(takes->pending().isEmpty());
            // The take becomes the stem's ".wav", the ending the program writes.
            const QByteArray taken = bytesOf(QFileInfo(file.chopped(4) + QStringLiteral(".wav")).fileName());
            EXPECT_TRUE(taken.startsWith("RIFF")) << taken.left(8).constData();
        }
        // Both resets are needed: a file left behind would raise a question in the next case, and
        // a remembered question would spoil its count.
        QDir(folder.path() + QStringLiteral("/lyd")).removeRecursively();
        dialogs.reset();
    }
}

TEST_F(RecordButtons, AProjectWithoutASoundFolderGetsOneForItsFirstTake)
{
    const QString file = lyd(QStringLiteral("K1.wav"));
    // Guards the premise, since a folder that already existed would prove nothing about its
    // creation.
    ASSERT_FALSE(QDir(folder.path() + QStringLiteral("/lyd")).exists());
    takes->record(file, nullptr);
    ASSERT_TRUE(takes->isRecording());
    takes->stop();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(host.soundChanges, 1);
    EXPECT_TRUE(dialogs.texts(Kind::Information).isEmpty());
}

// With keep false, stop only ends the recording. The old sound and the waiting take then exist
// side by side until settle(false) drops the take or settle(true) puts it in the old one's place.
TEST_F(RecordButtons, AStoppedTakeWaitsForTheWindowsKeepWhereTheWindowSaysSo)
{
    writeSound(QStringLiteral("K1.wav"));
    host.agreed = lyd(QStringLiteral("K1.wav"));
    host.keep = false;
    takes->record(lyd(QStringLiteral("K1.wav")), nullptr);
    takes->stop();
    EXPECT_EQ(bytesOf(QStringLiteral("K1.wav")), QByteArray("old"));
    EXPECT_FALSE(takes->pending().isEmpty());
    takes->settle(false);
    EXPECT_EQ(bytesOf(QStringLiteral("K1.wav")), QByteArray("old"));
    // The folder holds the old sound alone, so dropping the take has also removed its temporary
    // file.
    EXPECT_EQ(QDir(folder.path() + QStringLiteral("/lyd")).entryList(QDir::Files), QStringList{QStringLiteral("K1.wav")});

    takes->record(lyd(QStringLiteral("K1.wav")), nullptr);
    takes->stop();
    takes->settle(true);
    EXPECT_NE(bytesOf(QStringLiteral("K1.wav")), QByteArray("old"));
    // Two takes were stopped but one was kept, so neither stopping nor dropping counts as a change
    // of sound.
    EXPECT_EQ(host.soundChanges, 1);
}

TEST_F(RecordButtons, NoMicrophoneIsToldInTheProgramsWordsAndTheOldSoundStays)
{
    // Replaces the fixture's audio and takes before anything is recorded.
    make(true);
    writeSound(QStringLiteral("K1.wav"));
    // Agreement is given beforehand, so the missing device is what prevents the take and not an
    // unanswered question.
    host.agreed = lyd(QStringLiteral("K1.wav"));
    takes->record(lyd(QStringLiteral("K1.wav")), nullptr);
    EXPECT_FALSE(takes->isRecording());
    EXPECT_EQ(host.refusals, 1);
    EXPECT_EQ(host.started, 0);
    EXPECT_EQ(host.told, QStringList{QStringLiteral("T:Ingen mikrofon fundet")});
    EXPECT_TRUE(takes->pending().isEmpty());
    EXPECT_EQ(QDir(folder.path() + QStringLiteral("/lyd")).entryList(QDir::Files), QStringList{QStringLiteral("K1.wav")});
    EXPECT_EQ(bytesOf(QStringLiteral("K1.wav")), QByteArray("old"));
}

TEST_F(RecordButtons, TheRecordButtonBesideAnObjectRecordsBlinksAndStopsOnTheSecondPress)
{
    QPushButton button;
    // The name matters, as it is what the settings are expected to hold under QTB/Rec after the
    // press.
    button.setObjectName(QStringLiteral("btnRec1"));
    const QString soundFolder = folder.path() + QStringLiteral("/lyd/");

    // A name that is no file name records nothing anywhere.
    takes->pressQuickRecord(&button, soundFolder, QStringLiteral("K/../x"));
    EXPECT_FALSE(takes->isRecording());
    EXPECT_TRUE(host.starting.isEmpty());

    takes->pressQuickRecord(&button, soundFolder, QStringLiteral("K1"));
    ASSERT_TRUE(takes->isRecording());
    EXPECT_EQ(host.starting, QStringList{soundFolder + QStringLiteral("K1.wav")});
    EXPECT_EQ(host.senders, QList<QWidget *>{&button});
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("Rec"), QString()), QStringLiteral("btnRec1"));
    advance(1000);
    EXPECT_EQ(host.blinks, 2);

    // Painted by hand so that the colour check below has something to see: the stop must take the
    // red away again.
    media::PaintRecordButton(&button, true);
    takes->pressQuickRecord(&button, soundFolder, QStringLiteral("K1"));
    EXPECT_EQ(host.stopCommands, 1);
    EXPECT_FALSE(takes->isRecording());
    EXPECT_NE(button.palette().color(QPalette::Button), QColor(255, 0, 0));
    EXPECT_TRUE(QFile::exists(soundFolder + QStringLiteral("K1.wav")));
    advance(2000);
    // The count stands still at two although the clock has moved on by another two seconds.
    EXPECT_EQ(host.blinks, 2) << "the blink ends with the take";

    // Now the object has its sound: the button does not record over it.
    takes->pressQuickRecord(&button, soundFolder, QStringLiteral("K1"));
    EXPECT_FALSE(takes->isRecording());
    EXPECT_EQ(host.told, QStringList{QStringLiteral("T:Der eksisterer en lyd. Slet den først!!")});
    // Unlike record, the quick button does not offer to delete the old sound; it tells the user to
    // do so first.
    EXPECT_TRUE(dialogs.texts(Kind::Question).isEmpty());
}

} // namespace
