/*
 * Drives the main window's quick-record button with real clicks: the first click starts a
 * recording for the object named by setRecSelectName, the second stops it and leaves a wav file in
 * the project's "lyd" folder. Audio comes from a fake and time from a manual clock, so the
 * blinking is stepped by advance() and not by waiting. The tests share one fixture, which makes
 * the form on page 1 and names K1S1 as the object to record, so the file they look for is
 * K1S1.wav.
 */
#include "core/base/scripted_dialog_service.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/event_sound_commands.h"
#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/object_mouse.h"
#include "editor/open_main_form.h"
#include "platform/timer.h"
#include "support/fake_wave_audio.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

/// The main window on page 1 with the recorder window made on the fake wave audio.
class QuickRecord : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The recorder window is reached through a global and can outlive a test, so one left over
        // is deleted before the form is made. Deleting null does nothing.
        delete editor::fmSoundRecIfMade();
        form = test::OpenMainFormOnPage1(programData.path(), project.projectFile());
        // The page press names the object under the record button.
        editor::mouseNeighbours().setRecSelectName(QStringLiteral("K1S1"));
        button = static_cast<QPushButton *>(form->btnRec1());
        button->show();
    }
    void TearDown() override
    {
        // The recorder window goes before the main form, while the fake audio and the clock,
        // declared ahead of the form, are still there.
        delete editor::fmSoundRecIfMade();
        form.reset();
    }
    // Moving the clock fires nothing by itself; the timers that have come due run only in
    // fireDueTimers().
    void advance(int ms)
    {
        clock.clock.advance(quint64(ms));
        platform::fireDueTimers();
    }
    QString lyd(const char *file) const { return project.dataFolder() + QStringLiteral("lyd/") + QLatin1String(file); }
    QColor face() const { return button->palette().color(QPalette::Button); }

    test::ManualClockScope clock{5000};
    test::FakeWaveAudioScope audio;
    test::TestProject project{QStringLiteral("[Project]\n[Side1]\n[K1S1]\nLeft=100\n"), QStringLiteral("Rec")};
    QTemporaryDir programData;
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<editor::TMainForm> form;
    QPushButton *button = nullptr;
};

} // namespace

TEST_F(QuickRecord, TheButtonRecordsTheClickSoundBlinkingRedAndStopsIt)
{
    // Taken before the first click, as the colour the button must show again between the red
    // phases.
    const QColor normal = face();
    QTest::mouseClick(button, Qt::LeftButton);
    editor::TfmSoundRec *recorder = editor::fmSoundRecIfMade();
    ASSERT_TRUE(recorder && recorder->IsRecording());
    EXPECT_EQ(recorder->RECFileName, lyd("K1S1.wav"));
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("Rec"), QString()), QStringLiteral("btnRec1"));

    advance(500); // the mark goes: the button shows its face
    EXPECT_EQ(face(), normal);
    // At 500 ms the button shows its normal face and at 1000 ms it is red again, so the click that
    // stops the recording comes in a red phase and has a colour to clear.
    advance(500);
    EXPECT_EQ(face(), QColor(Qt::red));

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(recorder->IsRecording());
    EXPECT_NE(face(), QColor(Qt::red));
    EXPECT_TRUE(QFile::exists(lyd("K1S1.wav")));
    // Time runs on well past several blink steps to show that the red does not come back after the
    // stop.
    advance(2000);
    EXPECT_NE(face(), QColor(Qt::red));
}

// The sound already there is an mp3 while a recording would be a wav, so a check for the wav name
// alone would miss it. The click ends in a notice, with no question and no recording.
TEST_F(QuickRecord, AnObjectWithASoundIsNotRecordedOver)
{
    project.writeDataFile(QStringLiteral("lyd/K1S1.mp3"), "old");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{QStringLiteral("Der eksisterer en lyd. Slet den først!!")});
    EXPECT_TRUE(dialogs.texts(Kind::Question).isEmpty());
    EXPECT_FALSE(editor::SoundRecorderRecording());
    EXPECT_FALSE(QFile::exists(lyd("K1S1.wav")));
}

TEST_F(QuickRecord, ARecordingIsKeptAfterTheRecorderWindowWasUsedForAnEvent)
{
    // The event command leaves the window in its locked mode, where only "Gem" keeps a
    // recording; the quick-record button has no "Gem".
    editor::setModalRunner([](QDialog *) { return int(QDialog::Rejected); });
    // The runner set above answers Rejected at once in place of showing the dialog, so this
    // returns without input. It works on B1S1, while the button still records for K1S1.
    editor::RecordEventSound(QStringLiteral("MusKlik"), QStringLiteral("B1S1"));
    editor::setModalRunner({});

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(editor::SoundRecorderRecording());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(editor::SoundRecorderRecording());
    EXPECT_TRUE(QFile::exists(lyd("K1S1.wav")));
    // Beside the kept wav, no file with a name like *.rec-* may remain in the folder.
    EXPECT_EQ(QDir(project.dataFolder() + QStringLiteral("lyd")).entryList({QStringLiteral("*.rec-*")}, QDir::Files),
              QStringList());
}

TEST_F(QuickRecord, AProjectWithoutASoundFolderGetsOneForItsFirstRecording)
{
    // An archive that drops empty folders brings a project without its "lyd" folder.
    ASSERT_TRUE(QDir(project.dataFolder() + QStringLiteral("lyd")).removeRecursively());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(editor::SoundRecorderRecording());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(editor::SoundRecorderRecording());
    EXPECT_TRUE(QFile::exists(lyd("K1S1.wav")));
    EXPECT_TRUE(dialogs.texts(Kind::Information).isEmpty());
}
