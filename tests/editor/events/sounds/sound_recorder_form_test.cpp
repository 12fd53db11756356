/*
 * Tests the sound recorder window by pressing its buttons and then looking at the files in the
 * project's lyd folder, the questions asked and the state of the controls. The fixture makes a
 * fresh window for each test on top of fake wave devices, scripted dialog answers and a project
 * whose page 4 holds a button and a text field. Listing the events of a selection sets
 * RECFileName, and recording, playing and deleting all work from that name. The window runs in two
 * ways: open beside the editor with its event list, or locked to one file and modal through
 * recordLocked.
 */
#include "editor/events/sounds/sound_recorder_form.h"

#include "core/base/scripted_dialog_service.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/pages/show_page_neighbours.h"
#include "editor/fake_main_window.h"
#include "editor/mainwindow/editing/object_mouse.h"
#include "editor/objects/factory_neighbour_services.h"
#include "media/fake_sound_players.h"
#include "media/sound/wave_audio.h"
#include "media/sound/wave_store.h"
#include "media/wav_file.h"
#include "support/fake_wave_audio.h"
#include "support/file_modes.h"
#include "support/manual_clock_scope.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;
using test::FakeWavePlayer;
using test::FakeWaveRecorder;

namespace {

// Counts the pauses so that a test can tell whether the Pause button reached the main window's
// player or the recorder's own wave player.
class PausingPlayer : public test::FakeEventSoundPlayer
{
public:
    void pause() override { ++pauses; }
    int pauses = 0;
};

class RecorderWindow : public test::FakeMainWindow
{
public:
    using FakeMainWindow::FakeMainWindow;
    // The accessor is const but hands out a player that callers may change, hence the cast on the
    // member.
    media::EventSoundPlayer *MediaPlayer1() const override { return const_cast<PausingPlayer *>(&player); }
    PausingPlayer player;
};

// Page 4 is a memory page and page 5 is not, which decides whether the page lists memory events.
// RightText gives T0S4 an answer, and so its lines for right and wrong text.
const char *kSoundRecorderFormProject = "[Project]\n"
                       "[Side4]\nMemoryPage=1\n"
                       "[Side5]\n"
                       "[B1S4]\nLeft=10\n"
                       "[T0S4]\nRightText=kat\n";

class SoundRecorder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Recording writes to the settings file, so it is removed to keep one test's values from
        // reaching the next.
        QFile::remove(core::SettingsIni().filePath());
        core::setUILanguage(core::Language::Danish);
        // fmSoundRec() hands out one shared window. Deleting any leftover makes the call at the
        // end of SetUp build a new one, in Danish and over this test's fakes. When there is none,
        // deleting null does nothing.
        delete editor::fmSoundRecIfMade();
        main.setCurrentPage(4);
        main.addObject(QStringLiteral("B1S4"));
        field = static_cast<QTextEdit *>(main.addObject(QStringLiteral("T0S4"), new QTextEdit));
        // The link name LT0S4_6_5 points into this text: five characters from position 6 are
        // "world".
        field->setPlainText(QStringLiteral("Hello world"));
        rec = editor::fmSoundRec();
    }
    // Runs before the fixture's members are destroyed, so the window goes while the fake audio and
    // main window it uses still exist. Clearing the runner drops a lambda that refers to locals of
    // a finished test.
    void TearDown() override
    {
        delete editor::fmSoundRecIfMade();
        editor::setModalRunner({});
    }

    // Only builds the path; the file need not exist.
    QString lyd(const QString &file) const { return main.DataFolder() + QStringLiteral("lyd/") + file; }
    // The default content is no valid wave. It serves as a mark by which a test sees that the old
    // file was left untouched.
    QString sound(const QString &file, const QByteArray &bytes = QByteArrayLiteral("old sound"))
    {
        return main.project().writeDataFile(QStringLiteral("lyd/") + file, bytes);
    }
    // A missing file and an empty one both give an empty array, so tests that care about existence
    // look at lydFiles() as well.
    QByteArray bytes(const QString &file) const
    {
        QFile f(lyd(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Lists the whole folder, so a comparison also catches a leftover or unexpected file.
    QStringList lydFiles() const { return QDir(main.DataFolder() + QStringLiteral("lyd")).entryList(QDir::Files); }
    QStringList lines() const
    {
        QStringList out;
        for (int i = 0; i < rec->ListBox1->count(); ++i)
            out << rec->ListBox1->item(i)->text();
        return out;
    }
    // The click goes to the viewport, since that is the widget in a list view that receives the
    // mouse. The row must exist, because its item is used without a check.
    void choose(int row)
    {
        rec->ListBox1->setCurrentRow(row);
        QTest::mouseClick(rec->ListBox1->viewport(), Qt::LeftButton, {},
                          rec->ListBox1->visualItemRect(rec->ListBox1->item(row)).center());
    }
    /// The window shown for one event as the event-sound commands show it: locked, modal.
    void recordLocked(const QString &file, const std::function<void()> &steps)
    {
        // Both values are set before the window is shown, so it opens in its locked layout and
        // already aimed at the file.
        rec->locked = true;
        rec->RECFileName = file;
        // Takes the place of a blocking modal loop: it shows the window, runs the steps at once
        // and returns the result. Steps that do not close the window themselves end as a cancel.
        editor::setModalRunner([&](QDialog *dialog) {
            dialog->show();
            steps();
            if (dialog->isVisible())
                dialog->reject();
            return dialog->result();
        });
        editor::ShowModal(rec);
    }

    // Declared before the main window, so the fake devices and scripted answers are in place first
    // and are destroyed last.
    test::FakeWaveAudioScope audio;
    core::ScopedScriptedDialogs dialogs;
    RecorderWindow main{QString::fromLatin1(kSoundRecorderFormProject)};
    QTextEdit *field = nullptr;
    // Not owned here. A test that deletes the window and makes another must store the new pointer
    // in this field.
    editor::TfmSoundRec *rec = nullptr;
};

} // namespace

TEST_F(SoundRecorder, EventListAndFileOfEachSelection)
{
    rec->show();
    // The link case quotes text from the field, so the field is made the selected control.
    main.SelectObject().Ctrl = field;
    const struct {
        const char *name;
        QStringList lines;
        const char *file;
    } cases[] = {
        {"LT0S4_6_5", {QStringLiteral("Klik på link: (world)")}, "LT0S4_6_5.wav"},
        {"B1S4",
         {QStringLiteral("Klik på objekt."), QStringLiteral("Mus ind i objekt"), QStringLiteral("Mus ud af objekt")},
         "B1S4.wav"},
        {"T0S4",
         {QStringLiteral("Klik på objekt."), QStringLiteral("Mus ind i objekt"), QStringLiteral("Mus ud af objekt"),
          QStringLiteral("Rigtig tekst."), QStringLiteral("Forkert tekst.")},
         "T0S4.wav"},
        {"Siden",
         {QStringLiteral("Sideskift: Side 4"), QStringLiteral("Memory: Alle fundet."), QStringLiteral("Memory: Rigtigt valg."),
          QStringLiteral("Memory: Forkert valg.")},
         "4.wav"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        editor::ListRecordableEvents(QLatin1String(c.name), QStringLiteral("MusKlik"));
        EXPECT_EQ(lines(), c.lines);
        // Listing always selects the first line, so the file name already points at that event
        // before anything is clicked.
        EXPECT_EQ(rec->ListBox1->currentRow(), 0);
        EXPECT_EQ(rec->RECFileName, lyd(QLatin1String(c.file)));
    }

    // The lines of a text field with an answer point at its own files.
    editor::ListRecordableEvents(QStringLiteral("T0S4"), QString());
    // In the order of the list's lines: click, mouse in, mouse out, right text and wrong text. The
    // click sound has no suffix.
    const char *endings[] = {"T0S4.wav", "T0S4MI.wav", "T0S4MU.wav", "T0S4RT.wav", "T0S4WT.wav"};
    for (int row = 0; row < 5; ++row) {
        choose(row);
        EXPECT_EQ(rec->RECFileName, lyd(QLatin1String(endings[row])));
    }

    // Choosing the page line after a memory line points at the page's own sound again.
    sound(QStringLiteral("4.wav"));
    // Only 4.wav exists. Row 2 leads to 4MR.wav, so Play is off there and comes on again when row
    // 0 returns to the existing file.
    editor::ListRecordableEvents(QStringLiteral("Siden"), QString());
    choose(2);
    EXPECT_EQ(rec->RECFileName, lyd(QStringLiteral("4MR.wav")));
    EXPECT_FALSE(rec->btnPlay->isEnabled());
    choose(0);
    EXPECT_EQ(rec->RECFileName, lyd(QStringLiteral("4.wav")));
    EXPECT_TRUE(rec->btnPlay->isEnabled());
    EXPECT_TRUE(rec->btnSlet->isEnabled());

    // A page without memory has its one line; a name that is no selection leaves it empty.
    main.setCurrentPage(5);
    editor::ListRecordableEvents(QStringLiteral("Siden"), QString());
    EXPECT_EQ(lines(), QStringList{QStringLiteral("Sideskift: Side 5")});
    editor::ListRecordableEvents(QStringLiteral("X9S9"), QString());
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(SoundRecorder, TheMainWindowsCallsReachTheWindowOnlyWhileItShows)
{
    // The window is still hidden, so the call must leave its list alone.
    editor::mouseNeighbours().ListRecordableEvents(QStringLiteral("B1S4"), QStringLiteral("MusKlik"));
    EXPECT_EQ(rec->ListBox1->count(), 1); // the hint line the captions put there
    rec->show();
    editor::mouseNeighbours().ListRecordableEvents(QStringLiteral("B1S4"), QStringLiteral("MusKlik"));
    EXPECT_EQ(rec->RECFileName, lyd(QStringLiteral("B1S4.wav")));
    editor::showPageNeighbours().FillRecorderEvents(QStringLiteral("SideVis"));
    EXPECT_EQ(rec->RECFileName, lyd(QStringLiteral("4.wav")));

    // Recording refuses page changes, and every stop on the editor's roads ends it.
    const std::function<void()> stops[] = {
        [] { editor::editorWindowNeighbours().StopSoundRecorder(); },
        [] { editor::factoryNeighbours().StopSoundRecorder(); },
        [] { editor::clickNeighbours().StopSoundRecorder(); },
    };
    for (const auto &stop : stops) {
        dialogs.answerQuestion(true); // each stop kept a recording the next one replaces
        rec->btnRecordClick(rec->btnRecord);
        EXPECT_TRUE(editor::showPageNeighbours().SoundRecorderRecording());
        EXPECT_TRUE(editor::mouseNeighbours().RecorderRecording());
        stop();
        EXPECT_FALSE(rec->IsRecording());
        EXPECT_TRUE(rec->imgRec->isHidden());
    }
}

TEST_F(SoundRecorder, RecordingOverAnMp3AsksAndReplacesItOnlyWhenSaved)
{
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "Gem" : "Annuller");
        // The sound exists as an ".mp3" while the recording goes to a ".wav", so the question must
        // look at the event's name and not just at the target file.
        sound(QStringLiteral("B1S4.mp3"));
        // The saving round leaves this file behind; without the removal the cancelling round would
        // start with two sounds.
        QFile::remove(lyd(QStringLiteral("B1S4.wav")));
        dialogs.reset();
        dialogs.answerQuestion(true);
        recordLocked(lyd(QStringLiteral("B1S4.wav")), [&] {
            if (save) // the window as made: nothing to save yet
                EXPECT_FALSE(rec->btnOK->isEnabled());
            QTest::mouseClick(rec->btnRecord, Qt::LeftButton);
            EXPECT_TRUE(rec->btnOK->isEnabled());
            // Without an active window no widget has the focus, as can happen on a test machine,
            // so that is accepted too.
            EXPECT_TRUE(rec->btnOK->hasFocus() || QApplication::focusWidget() == nullptr);
            // The old sound stays while recording.
            EXPECT_TRUE(QFile::exists(lyd(QStringLiteral("B1S4.mp3"))));
            QTest::mouseClick(rec->btnStop, Qt::LeftButton);
            // Stop alone does not settle the matter in the locked window: Save replaces the old
            // sound and Cancel drops the recording.
            QTest::mouseClick(save ? rec->btnOK : rec->btnAnnuller, Qt::LeftButton);
        });
        EXPECT_EQ(dialogs.texts(Kind::Question), QStringList{QStringLiteral("Der eksisterer en lyd i forvejen!! Slet??")});
        EXPECT_EQ(dialogs.shown().first().title, QStringLiteral("Bekræft sletning!!"));
        if (save) {
            EXPECT_EQ(lydFiles(), QStringList{QStringLiteral("B1S4.wav")});
            // A temporary recorder is made just to read the default tone length, from which the
            // expected bytes are built.
            EXPECT_EQ(bytes(QStringLiteral("B1S4.wav")), test::toneWavBytes(media::PcmFormat{}, FakeWaveRecorder(nullptr).toneMs));
        } else {
            EXPECT_EQ(lydFiles(), QStringList{QStringLiteral("B1S4.mp3")});
        }
    }

    // No keeps the sound without recording.
    dialogs.reset();
    // The cancelling round left the ".mp3" in place, so the question comes up again and is now
    // answered with No.
    dialogs.answerQuestion(false);
    recordLocked(lyd(QStringLiteral("B1S4.wav")), [&] { QTest::mouseClick(rec->btnRecord, Qt::LeftButton); });
    EXPECT_FALSE(rec->IsRecording());
    EXPECT_EQ(lydFiles(), QStringList{QStringLiteral("B1S4.mp3")});
}

TEST_F(SoundRecorder, TheTimelinesRecordingNeverAsks)
{
    QTemporaryDir appData;
    const QString file = appData.filePath(QStringLiteral("recorded.wav"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier take");
    // Closed so that the earlier take is on disk before the recording starts.
    old.close();
    recordLocked(file, [&] {
        QTest::mouseClick(rec->btnRecord, Qt::LeftButton);
        // Save is pressed without Stop first, so it has to end the running recording itself and
        // still store the complete tone.
        QTest::mouseClick(rec->btnOK, Qt::LeftButton);
    });
    EXPECT_TRUE(dialogs.texts(Kind::Question).isEmpty());
    QFile now(file);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_EQ(now.readAll(), test::toneWavBytes(media::PcmFormat{}, FakeWaveRecorder(nullptr).toneMs));
}

TEST_F(SoundRecorder, NoMicrophoneOrAnEmptyRecordingKeepsTheOldSound)
{
    for (const bool noDevice : {true, false}) {
        SCOPED_TRACE(noDevice ? "no input device" : "silence");
        test::FakeWaveAudioScope input(noDevice);
        // The window must be made again inside the new audio scope; the one from SetUp was built
        // over the fixture's fakes.
        delete editor::fmSoundRecIfMade();
        rec = editor::fmSoundRec();
        input.recorder()->toneMs = 0; // without a device nothing is written; with one, a header only
        sound(QStringLiteral("B1S4.wav"));
        dialogs.reset();
        // The user agrees to replace the old sound. The checks below show that this alone removes
        // nothing when no usable recording follows.
        dialogs.answerQuestion(true);
        recordLocked(lyd(QStringLiteral("B1S4.wav")), [&] {
            QTest::mouseClick(rec->btnRecord, Qt::LeftButton);
            if (noDevice) {
                EXPECT_TRUE(rec->isVisible());
                EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{QStringLiteral("Ingen mikrofon fundet")});
            }
            QTest::mouseClick(rec->btnOK, Qt::LeftButton);
        });
        EXPECT_EQ(lydFiles(), QStringList{QStringLiteral("B1S4.wav")});
        EXPECT_EQ(bytes(QStringLiteral("B1S4.wav")), QByteArrayLiteral("old sound"));
    }
}

TEST_F(SoundRecorder, StopInTheOpenWindowKeepsWhatWasRecorded)
{
    // The file mode checked below depends on the process umask, so the test fixes it instead of
    // taking over the one it was started with.
    const test::DefaultUmaskScope umask;
    sound(QStringLiteral("B1S4.wma"));
    rec->show();
    editor::ListRecordableEvents(QStringLiteral("B1S4"), QString());
    dialogs.answerQuestion(true);
    QTest::mouseClick(rec->btnRecord, Qt::LeftButton);
    EXPECT_FALSE(rec->btnRecord->isEnabled());
    EXPECT_TRUE(rec->btnStop->isEnabled());
    EXPECT_FALSE(rec->Format->isEnabled());
    // Unlike in the locked window, no Save is needed here: Stop stores the ".wav" and removes the
    // ".wma" it replaces.
    QTest::mouseClick(rec->btnStop, Qt::LeftButton);
    EXPECT_EQ(lydFiles(), QStringList{QStringLiteral("B1S4.wav")});
    EXPECT_EQ(test::filesBelowMode0644(QFileInfo(lyd(QStringLiteral("B1S4.wav"))).absolutePath()), QStringList())
        << "other accounts play the project too";
    EXPECT_TRUE(rec->btnPlay->isEnabled());
    EXPECT_TRUE(rec->btnSlet->isEnabled());
    EXPECT_FALSE(rec->btnStop->isEnabled());
}

TEST_F(SoundRecorder, DeleteRemovesEverySoundOfTheEventAndDisablesPlayAndSlet)
{
    rec->show();
    editor::ListRecordableEvents(QStringLiteral("B1S4"), QString());
    QTest::mouseClick(rec->btnSlet, Qt::LeftButton); // disabled: nothing happens
    // Switched on by hand to reach the answer for an event without a sound. Exactly one message
    // afterwards also shows that the click on the disabled button did nothing.
    rec->btnSlet->setEnabled(true);
    QTest::mouseClick(rec->btnSlet, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{QStringLiteral("Der er ingen lyd knyttet til denne \"hændelse\"")});

    sound(QStringLiteral("B1S4.wav"));
    sound(QStringLiteral("B1S4.mp3"));
    // The mouse-in sound belongs to another event of the same object and shares the start of its
    // name. It must survive the deletion.
    sound(QStringLiteral("B1S4MI.wav"));
    // Listing again makes the window look at the files just written, which enables the delete
    // button.
    editor::ListRecordableEvents(QStringLiteral("B1S4"), QString());
    ASSERT_TRUE(rec->btnSlet->isEnabled());
    dialogs.answerQuestion(true);
    QTest::mouseClick(rec->btnSlet, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(Kind::Question).last(), QStringLiteral("Vil du slette \"lyden\""));
    EXPECT_EQ(lydFiles(), QStringList{QStringLiteral("B1S4MI.wav")});
    EXPECT_FALSE(rec->btnPlay->isEnabled());
    EXPECT_FALSE(rec->btnSlet->isEnabled());
}

TEST_F(SoundRecorder, PlayAndPauseTakeTheWavOrTheMainPlayer)
{
    rec->show();
    // The cast holds because the fixture's audio scope supplies the wave player.
    auto *player = static_cast<FakeWavePlayer *>(rec->StockAudioPlayer);
    sound(QStringLiteral("B1S4.wav"));
    editor::ListRecordableEvents(QStringLiteral("B1S4"), QString());
    QTest::mouseClick(rec->btnPlay, Qt::LeftButton);
    EXPECT_EQ(player->plays, QStringList{lyd(QStringLiteral("B1S4.wav"))});
    EXPECT_TRUE(rec->btnPause->isEnabled());
    QTest::mouseClick(rec->btnPause, Qt::LeftButton);
    EXPECT_TRUE(player->isPaused());
    EXPECT_EQ(main.player.pauses, 0);

    // An ".mp3" of the event: Pause goes to the main window's player even while the wave
    // player runs.
    sound(QStringLiteral("B1S4.mp3"));
    // The choice follows the files and not what is playing: once an ".mp3" exists, Pause goes to
    // the main player, and the wave player stays paused from the click before.
    QTest::mouseClick(rec->btnPause, Qt::LeftButton);
    EXPECT_EQ(main.player.pauses, 1);
    EXPECT_TRUE(player->isPaused());

    // Without a ".wav" Play hands the ".mp3" to the main window's player.
    QTest::mouseClick(rec->btnStop, Qt::LeftButton);
    QFile::remove(lyd(QStringLiteral("B1S4.wav")));
    QTest::mouseClick(rec->btnPlay, Qt::LeftButton);
    EXPECT_EQ(main.player.played, QStringList{lyd(QStringLiteral("B1S4.mp3"))});

    // Spelt in another letter case (a project made on Windows), the player gets the file as
    // it is on disk.
    QFile::remove(lyd(QStringLiteral("B1S4.mp3")));
    sound(QStringLiteral("b1s4.MP3"));
    QTest::mouseClick(rec->btnPlay, Qt::LeftButton);
    // The list adds up over the test, so the first entry is from the earlier Play and only the
    // second is new.
    EXPECT_EQ(main.player.played, (QStringList{lyd(QStringLiteral("B1S4.mp3")), lyd(QStringLiteral("b1s4.MP3"))}));
}

TEST_F(SoundRecorder, PlayIsNotEnabledByAFileInTheCurrentFolder)
{
    QTemporaryDir cwd;
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process. It is changed before the window is made, so
    // the new window starts up with xx.wav in reach.
    QDir::setCurrent(cwd.path());
    QFile xx(QStringLiteral("xx.wav"));
    ASSERT_TRUE(xx.open(QIODevice::WriteOnly));
    xx.close();
    delete editor::fmSoundRecIfMade();
    rec = editor::fmSoundRec();
    EXPECT_FALSE(rec->btnPlay->isEnabled());
    EXPECT_TRUE(rec->btnRecord->isEnabled());
    // Put back so that later tests do not run in a folder that is deleted with cwd.
    QDir::setCurrent(before);
}

TEST_F(SoundRecorder, TheLevelDisplayDrawsAGreenLineAndScrolls)
{
    rec->show();
    auto *recorder = static_cast<FakeWaveRecorder *>(rec->StockAudioRecorder);
    // Reads the pixmap anew at each call, so it shows the display as it is after the latest level.
    auto pixel = [this](int x, int y) { return rec->Image2->pixmap().toImage().pixelColor(x, y); };
    Q_EMIT recorder->level(100);
    // Height 37: the middle is 18 and the line reaches 19 pixels up and down (round(18.5)).
    EXPECT_EQ(pixel(0, 18), QColor(Qt::green));
    EXPECT_EQ(pixel(0, 0), QColor(Qt::green));
    EXPECT_EQ(pixel(1, 18), QColor(Qt::black));
    EXPECT_EQ(rec->Drawpoint, 1);
    // Silence still draws its middle pixel, so the trace stays unbroken while the rest of the
    // column is black.
    Q_EMIT recorder->level(0);
    EXPECT_EQ(pixel(1, 18), QColor(Qt::green));
    EXPECT_EQ(pixel(1, 10), QColor(Qt::black));
    // More levels than the display has columns. The draw position stops at 214 and older columns
    // move left. Level 50 reaches about 9 pixels each way, from row 9 to row 27, so row 10 is
    // green.
    for (int i = 0; i < 300; ++i)
        Q_EMIT recorder->level(50);
    EXPECT_EQ(rec->Drawpoint, 214);
    EXPECT_EQ(pixel(215, 18), QColor(Qt::black)); // the right edge column
    EXPECT_EQ(pixel(213, 10), QColor(Qt::green));
    // Clears the picture and also takes the draw position back to the first column.
    rec->ClearDisplay();
    EXPECT_EQ(pixel(0, 18), QColor(Qt::black));
    EXPECT_EQ(rec->Drawpoint, 0);
}

TEST_F(SoundRecorder, TheStoredWaveIsDrawnAcrossTheDisplay)
{
    // This store is shared beyond the window, so the test fills it directly and empties it again
    // at the end.
    media::WaveStore &store = editor::MainWaveStore();
    store.setFormat(media::PcmFormat{8000, 16, 1});
    store.appendSilence(1000);
    ASSERT_EQ(store.lengthMs(), 1000);
    rec->show();
    rec->DrawStoredWave();
    // Silence has no height, so its wave is a line through the middle row, 18.
    EXPECT_EQ(rec->WaveBitmap.pixelColor(0, 18), QColor(Qt::green));
    // With nothing selected, the picture with the selection is the same as the plain one.
    EXPECT_EQ(rec->SelWaveBitmap, rec->WaveBitmap);
    store.clear();
}

TEST_F(SoundRecorder, TheFormatListSetsTheRecordersFormat)
{
    EXPECT_EQ(rec->Format->count(), 20);
    // Format numbers start at 1 and list rows at 0, hence the minus one. The starting format is
    // 22050 Hz, 16 bits, stereo.
    EXPECT_EQ(rec->Format->currentIndex(), media::pcmFormatNumber(media::PcmFormat{22050, 16, 2}) - 1);
    rec->show();
    EXPECT_TRUE(rec->Format->isHidden());
    rec->Lydformat1->trigger();
    EXPECT_FALSE(rec->Format->isHidden());
    rec->Format->setCurrentIndex(13);
    // Qt sends activated only for a choice made by the user, so setting the index in code has to
    // be followed by the signal.
    Q_EMIT rec->Format->activated(13);
    EXPECT_EQ(rec->StockAudioRecorder->format(), media::pcmFormats().at(13));
}

TEST_F(SoundRecorder, CaptionsFollowTheLanguage)
{
    core::setUILanguage(core::Language::English);
    rec->TranslateSoundRecForm();
    EXPECT_EQ(rec->btnOK->text(), QStringLiteral("Save"));
    EXPECT_EQ(rec->Label1->text(), QStringLiteral("Sound at:"));
    // No event has been listed, so the only line is the hint, and it is translated with the
    // captions.
    EXPECT_EQ(rec->ListBox1->item(0)->text(), QStringLiteral("Select the page or an object"));
    core::setUILanguage(core::Language::Danish);
    rec->TranslateSoundRecForm();
    EXPECT_EQ(rec->btnOK->text(), QStringLiteral("Gem"));
    EXPECT_EQ(rec->btnAnnuller->text(), QStringLiteral("&Annuller"));
    EXPECT_EQ(rec->Label1->text(), QStringLiteral("Lyd ved:"));
}

TEST_F(SoundRecorder, LockedShowsSaveAndCancelUnlockedTheListAndLuk)
{
    recordLocked(lyd(QStringLiteral("B1S4.wav")), [&] {
        EXPECT_FALSE(rec->btnOK->isHidden());
        EXPECT_FALSE(rec->btnAnnuller->isHidden());
        EXPECT_TRUE(rec->unlock1->isVisible());
        EXPECT_FALSE(rec->Luk1->isVisible());
        EXPECT_TRUE(rec->ListBox1->isHidden() || !rec->ListBox1->isVisible());
        // Unlocking happens while the window is still shown modally; the runner then closes it, as
        // these steps do not.
        rec->unlock1->trigger();
    });
    EXPECT_FALSE(rec->locked);
    // Shown again to see the unlocked layout, where the list and Luk take the place of Save and
    // Cancel.
    rec->show();
    EXPECT_TRUE(rec->btnOK->isHidden());
    EXPECT_TRUE(rec->Luk1->isVisible());
    EXPECT_TRUE(rec->ListBox1->isVisible());
    rec->Luk1->trigger();
    EXPECT_FALSE(rec->isVisible());
}

TEST_F(SoundRecorder, PauseOfARecordingStopsTheBlink)
{
    test::ManualClockScope clock;
    rec->show();
    editor::ListRecordableEvents(QStringLiteral("B1S4"), QString());
    // The event has no sound yet, so recording starts without a question and no answer is
    // scripted.
    QTest::mouseClick(rec->btnRecord, Qt::LeftButton);
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("Rec"), QString()), QStringLiteral("btnRecord"));
    ASSERT_FALSE(rec->imgRec->isHidden());
    // The mark blinks at half-second steps: shown at the start, hidden at 500 ms and shown again
    // at 1000 ms. Time moves only by hand, and due timers run only when fired.
    clock.clock.advance(500);
    platform::fireDueTimers();
    EXPECT_TRUE(rec->imgRec->isHidden());
    clock.clock.advance(500);
    platform::fireDueTimers();
    EXPECT_FALSE(rec->imgRec->isHidden());
    QTest::mouseClick(rec->btnPause, Qt::LeftButton);
    EXPECT_TRUE(rec->StockAudioRecorder->isPaused());
    EXPECT_TRUE(rec->imgRec->isHidden());
    // Three blink periods pass without the mark coming back, so the blink has really stopped and
    // was not just caught in its hidden half.
    clock.clock.advance(1500);
    platform::fireDueTimers();
    EXPECT_TRUE(rec->imgRec->isHidden());
    // The same button resumes the recording, and the mark shows at once without waiting for a
    // timer.
    QTest::mouseClick(rec->btnPause, Qt::LeftButton);
    EXPECT_FALSE(rec->imgRec->isHidden());
    QTest::mouseClick(rec->btnStop, Qt::LeftButton);
}
