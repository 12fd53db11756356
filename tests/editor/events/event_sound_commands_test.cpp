/*
 * Exercises the commands that attach, record, delete and merge sounds for page events, checking
 * files on disk, dialogs, undo entries and the state of the editor windows. Most tests share a
 * fixture that builds page 1, plants a fake file browser and a modal runner in program-wide hooks,
 * and puts those hooks back when it ends. A typical test writes sound files, selects an object,
 * queues the answers to coming questions, and then runs the command through an action editor
 * button or a direct call. Answers have to be queued first, because the command runs to its end
 * inside the click. The last dialogs, the data folder and the undo history then show what
 * happened.
 */
#include "editor/events/event_sound_commands.h"

#include "core/base/scripted_dialog_service.h"
#include "core/files/folders.h"
#include "core/play/event_keys.h"
#include "core/play/event_sounds.h"
#include "core/project/ini_document.h"
#include "core/project/media_listing.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/action_editor.h"
#include "editor/events/action_writers.h"
#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/events/status_form.h"
#include "editor/events/timelines/timeline_form_neighbours.h"
#include "editor/fake_main_window.h"
#include "editor/objects/undo/undo_store.h"
#include "media/sound/wave_store.h"
#include "media/wav_file.h"
#include "support/fake_wave_audio.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// Gives an empty array when the file cannot be opened, so a comparison with non-empty bytes also
// proves that the file exists.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the parent folder first, so callers can name subfolders that do not exist yet. It returns
// void because ASSERT_TRUE needs that; a failed open marks the test as failed and leaves only this
// helper. The bytes are flushed when the local QFile is destroyed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

/// The sound browser "chooses" the file it was given and notes where it was opened.
struct FakeSoundBrowser : EventSoundNeighbours
{
    // Stays empty until a test sets it, in which case the browser hands back no file.
    std::optional<QString> chosen;
    QStringList openedIn;
    std::optional<QString> ChooseSoundFile(const QString &folder) override
    {
        // Noted before the answer is returned, so an empty list proves that the browser was not
        // opened at all, rather than opened and left without a choice.
        openedIn << folder;
        return chosen;
    }
};

/// What the locked recorder looked like each time it was shown modally.
struct ShownRecorder
{
    QString caption;
    QString file;
    // These three defaults are the opposite of what the recording test expects, so a field that is
    // not filled in cannot pass by chance.
    bool locked = false;
    bool playEnabled = true;
    bool deleteEnabled = true;
};

/// Page 1 with a button K1S1 and pictures B1S1..B3S1; the action editor is made and the
/// recorder is shown through a runner that closes it at once, as "&Annuller" would.
class EventSoundCommands : public ::testing::Test
{
protected:
    EventSoundCommands()
    {
        // The widgets are found again by these names in select(), so an object a test wants to
        // select has to be listed here.
        for (const char *name : {"K1S1", "B1S1", "B2S1", "B3S1"})
            main.addObject(QLatin1String(name));
        main.setCurrentPage(1);
        status = fmStatus();
        // The action editor's state outlives a test, so a sound event or drop target left by the
        // previous one is wiped here.
        actionEditorState() = ActionEditorState();
        setEventSoundNeighbours(&browser);
        // The lambda notes the recorder's state at the moment it would be shown and returns
        // without opening it. Other dialogs are rejected too, but leave no entry in shown.
        setModalRunner([this](QDialog *dialog) {
            auto *rec = qobject_cast<TfmSoundRec *>(dialog);
            if (rec)
                shown.push_back({rec->windowTitle(), rec->RECFileName, rec->locked, rec->btnPlay->isEnabled(),
                                 rec->btnSlet->isEnabled()});
            return int(QDialog::Rejected);
        });
        // One test turns this setting off, so it is written both here and in the destructor.
        core::SettingsIni().writeBool(QStringLiteral("QTB"), core::keys::UseInter, true);
        LastMediaFolder().clear();
        core::forgetMediaListing();
    }
    // The runner captures this and the neighbours point at the browser member, so both hooks must
    // be cleared before the fixture's members go. The language is set back as well, since the test
    // for merging without a wav ends in English.
    ~EventSoundCommands() override
    {
        setModalRunner({});
        setEventSoundNeighbours(nullptr);
        core::SettingsIni().writeBool(QStringLiteral("QTB"), core::keys::UseInter, true);
        core::setUILanguage(core::Language::Danish);
        core::forgetMediaListing();
    }

    // Only builds the path and touches no file; sound() is the one that writes. Both use the
    // project's "lyd/" folder, so lyd("K1S1.wav") names what sound("K1S1.wav") wrote.
    QString lyd(const QString &file) const { return main.DataFolder() + QStringLiteral("lyd/") + file; }
    // The number given to wavBytes is a length in milliseconds, as the merge test shows when it
    // adds 300 and 500 up to the merged length.
    QString sound(const QString &file, const QByteArray &bytes = test::wavBytes(300))
    {
        return main.project().writeDataFile(QStringLiteral("lyd/") + file, bytes);
    }
    // Does what picking an object in the editor would leave behind: an empty tag, the widget as
    // the selected control and an action editor filled for that name. The update comes last, after
    // the selection is in place.
    void select(const char *name)
    {
        main.SelectObject().sTag.clear();
        main.SelectObject().Ctrl = main.widget().findChild<QWidget *>(QLatin1String(name));
        UpdateActionEditor(QLatin1String(name));
    }
    /// One of the action editor's sound buttons ("btnHentLyd", "btnOptagLyd", "btnSlet")
    /// on the trigger word.
    void soundButton(const char *button, const char *kind)
    {
        // The event kind is set directly in the shared state, which spares the test from opening
        // the sound panel. It must be set before the click, because the button's command works on
        // the current event.
        actionEditorState().SoundEvent = QLatin1String(kind);
        status->findChild<QPushButton *>(QLatin1String(button))->click();
    }
    // The history holds section names of the undo ini, newest last. The type is read from that
    // last section, and an empty string means there is no undo entry.
    QString lastUndoType() const
    {
        const QStringList history = undoStore().history();
        return history.isEmpty() ? QString() : UndoIni().readString(history.last(), QStringLiteral("UndoType"), {});
    }
    // Asks the same lookup that finds an event's sound for its file, and returns the bare file
    // name, or an empty string when there is none. The page is fixed at 1, to match the fixture.
    QString clickSoundOf(const char *name) const
    {
        // Tests change files on disk directly, so a remembered listing could still name a file
        // that is gone.
        core::forgetMediaListing();
        core::EventSoundPlace place;
        place.dataFolder = main.DataFolder();
        place.page = 1;
        return QFileInfo(core::findEventSoundFile(QStringLiteral("MusKlik"), QLatin1String(name), place,
                                                  const_cast<test::FakeMainWindow &>(main).ProjectIni()))
            .fileName();
    }

    // Members are destroyed in reverse order, so the main window outlives the scripted dialogs,
    // the browser and the temporary folder.
    test::FakeMainWindow main;
    core::ScopedScriptedDialogs dialogs;
    FakeSoundBrowser browser;
    std::vector<ShownRecorder> shown;
    TfmStatus *status = nullptr;
    QTemporaryDir outside;
};

} // namespace

// ---- Attach ------------------------------------------------------------------------------

TEST_F(EventSoundCommands, AttachingAnMp3OverAWavAsksFirst)
{
    // Both rounds run in one fixture, so each must rebuild its start: the wav is written again, a
    // possible mp3 removed, and the browser's and dialogs' records emptied.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        const QByteArray oldWav = test::wavBytes(200);
        sound(QStringLiteral("K1S1.wav"), oldWav);
        QFile::remove(lyd(QStringLiteral("K1S1.mp3")));
        const QString chosen = outside.filePath(QStringLiteral("music/voice.mp3"));
        writeFile(chosen, "ID3 mp3 data");
        browser.chosen = chosen;
        browser.openedIn.clear();
        dialogs.reset();
        select("K1S1");
        // Counted after select() and just before the command, so that a difference can only come
        // from the command.
        const int undoEntries = int(undoStore().history().size());

        dialogs.answerQuestion(yes);
        soundButton("btnHentLyd", "MusKlik");

        EXPECT_EQ(dialogs.texts(Kind::Question), QStringList{"Der eksisterer en lyd i forvejen!! Slet??"});
        EXPECT_EQ(dialogs.shown().first().title, QStringLiteral("Bekræft sletning!!"));
        if (yes) {
            EXPECT_FALSE(QFile::exists(lyd(QStringLiteral("K1S1.wav"))));
            EXPECT_EQ(readFile(lyd(QStringLiteral("K1S1.mp3"))), QByteArray("ID3 mp3 data"));
            EXPECT_EQ(browser.openedIn.size(), 1);
            // The remembered folder is that of the chosen file and ends with a slash:
            // ".../music/voice.mp3" gives ".../music/".
            EXPECT_EQ(LastMediaFolder(), outside.filePath(QStringLiteral("music")) + QLatin1Char('/'));
            EXPECT_EQ(lastUndoType(), QStringLiteral("MusKlikLyd"));
            EXPECT_EQ(clickSoundOf("K1S1"), QStringLiteral("K1S1.mp3"));
            // The event has a sound now, but it is an mp3 and the wav is gone, so the recorder
            // offers neither playing nor deleting.
            EXPECT_FALSE(fmSoundRec()->btnPlay->isEnabled());
            EXPECT_FALSE(fmSoundRec()->btnSlet->isEnabled());
        } else {
            EXPECT_EQ(readFile(lyd(QStringLiteral("K1S1.wav"))), oldWav);
            EXPECT_FALSE(QFile::exists(lyd(QStringLiteral("K1S1.mp3"))));
            EXPECT_TRUE(browser.openedIn.isEmpty()) << "the sound browser does not open after No";
            // A refused question must leave no undo entry, or the next undo would step back over
            // nothing.
            EXPECT_EQ(int(undoStore().history().size()), undoEntries);
        }
    }
}

TEST_F(EventSoundCommands, AChosenMidiFileNeverOverwritesTheEventsMidiAndTheAuthorIsTold)
{
    // The target name comes from the object and the chosen file's extension, so tune.mid would
    // become K1S1.mid, which is already taken.
    sound(QStringLiteral("K1S1.mid"), "old midi");
    const QString chosen = outside.filePath(QStringLiteral("tune.mid"));
    writeFile(chosen, "new midi");
    browser.chosen = chosen;
    select("K1S1");

    soundButton("btnHentLyd", "MusKlik");

    EXPECT_TRUE(dialogs.texts(Kind::Question).isEmpty()) << "a .mid is no event sound to protect";
    EXPECT_EQ(readFile(lyd(QStringLiteral("K1S1.mid"))), QByteArray("old midi"));
    const QStringList told = dialogs.texts(Kind::Information);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("K1S1.mid"))) << told.first().toStdString();
    // Listing the whole folder, rather than testing single names, also catches a leftover under an
    // unexpected name.
    EXPECT_EQ(QDir(main.DataFolder() + QStringLiteral("lyd")).entryList(QDir::Files), QStringList{"K1S1.mid"})
        << "no temporary copy is left behind";
}

TEST_F(EventSoundCommands, AFailedCopyKeepsTheOldSound)
{
    const QByteArray oldWav = test::wavBytes(250);
    // The first row's file is never written, so the copy fails: both old sounds stay and one
    // warning is shown. In the second row source and target are the same file: the wav must keep
    // its bytes although old sounds are cleared, the wma goes, and there is no warning.
    const struct
    {
        const char *what;
        QString chosen;
        bool copied; ///< the event's sound is the chosen file's copy afterwards
    } cases[] = {
        {"a file that cannot be read", outside.filePath(QStringLiteral("gone.wav")), false},
        {"the event's own file", lyd(QStringLiteral("K1S1.wav")), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        sound(QStringLiteral("K1S1.wav"), oldWav);
        sound(QStringLiteral("K1S1.wma"), "old wma");
        dialogs.reset();
        browser.chosen = c.chosen;
        select("K1S1");

        dialogs.answerQuestion(true);
        soundButton("btnHentLyd", "MusKlik");

        EXPECT_EQ(readFile(lyd(QStringLiteral("K1S1.wav"))), oldWav);
        // The wma stands for an older sound of the same event. It may go only once the new sound
        // is in place, so it survives exactly when the copy failed.
        EXPECT_EQ(QFile::exists(lyd(QStringLiteral("K1S1.wma"))), !c.copied);
        EXPECT_EQ(dialogs.texts(Kind::Warning).size(), c.copied ? 0 : 1);
    }
}

TEST_F(EventSoundCommands, PageKindsNeedThePageUnselectedAndADropMakesTheObjectDraggable)
{
    browser.chosen = outside.filePath(QStringLiteral("x.wav"));
    writeFile(*browser.chosen, test::wavBytes(100));
    // "MusKlik" belongs to an object, so with the page as the selection the command has to stop
    // before it opens the browser.
    main.SelectObject().Ctrl = main.Siden();
    AttachEventSound(QStringLiteral("MusKlik"), QStringLiteral("K1S1"));
    EXPECT_TRUE(browser.openedIn.isEmpty()) << "an object kind with the page selected does nothing";

    select("B1S1");
    // The drop target becomes part of the file name: source B1S1 and target B2S1 give
    // B1S1_DD_B2S1.wav. Without it the sound could not be told from one for another target.
    actionEditorState().DTDropTarget = QStringLiteral("B2S1");
    AttachEventSound(QStringLiteral("DragDrop"), QStringLiteral("B1S1"));
    EXPECT_TRUE(QFile::exists(lyd(QStringLiteral("B1S1_DD_B2S1.wav"))));
    EXPECT_TRUE(main.ProjectIni().readBool(QStringLiteral("B1S1"), core::keys::Dragable, false));

    // B1S1 is still selected here, which lets a page kind through. The file is named after the
    // page number, so page 1 gives 1.wav.
    AttachEventSound(QStringLiteral("SideVis"), QStringLiteral("Siden"));
    EXPECT_TRUE(QFile::exists(lyd(QStringLiteral("1.wav"))));
    EXPECT_EQ(main.SelectObject().Ctrl, main.Siden()) << "after a page sound the page is the selection";
}

// ---- Delete ------------------------------------------------------------------------------

TEST_F(EventSoundCommands, DeletingRemovesTheWavAndTheMp3BecomesTheSound)
{
    sound(QStringLiteral("K1S1.wav"));
    sound(QStringLiteral("K1S1.mp3"), "mp3");
    select("K1S1");

    dialogs.answerQuestion(true);
    soundButton("btnSlet", "MusKlik");

    EXPECT_EQ(dialogs.texts(Kind::Question), QStringList{"Vil du slette \"lyden\""});
    EXPECT_FALSE(QFile::exists(lyd(QStringLiteral("K1S1.wav"))));
    // One delete takes only the wav. The mp3 of the same name stays and is what the next lookup
    // finds.
    EXPECT_TRUE(QFile::exists(lyd(QStringLiteral("K1S1.mp3"))));
    EXPECT_EQ(clickSoundOf("K1S1"), QStringLiteral("K1S1.mp3"));
    EXPECT_EQ(lastUndoType(), QStringLiteral("MusKlikLyd"));
    EXPECT_GE(main.closeMediaPlayerCalls, 1);
}

TEST_F(EventSoundCommands, DeletingWithNothingFoundStillRefreshesTheActionEditorAndTheRecorder)
{
    sound(QStringLiteral("K1S1.wav"));
    select("K1S1");
    auto *speaker = status->button(QStringLiteral("btnLydMK"));
    ASSERT_EQ(speaker->text(), QStringLiteral("♪")) << "the editor shows the click sound";
    // The editor still shows the note sign at this point, so the later "0" can only come from a
    // refresh made by the delete command.
    QFile::remove(lyd(QStringLiteral("K1S1.wav"))); // gone behind the editor's back
    core::forgetMediaListing();
    TfmSoundRec *rec = fmSoundRec();
    rec->show(); // the unlocked recorder lists the selection's events
    // A stale entry and two enabled buttons are planted on purpose: without them the checks below
    // would pass even if the recorder were left untouched.
    rec->TempStringlist = QStringList{"stale"};
    rec->btnPlay->setEnabled(true);
    rec->btnSlet->setEnabled(true);

    soundButton("btnSlet", "MusKlik");
    // Copied while the window is still shown, so hiding it cannot influence what is checked.
    const QStringList listed = rec->TempStringlist;
    rec->hide();

    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{"Der er ingen lyd knyttet til denne \"hændelse\""});
    EXPECT_TRUE(dialogs.texts(Kind::Question).isEmpty());
    EXPECT_EQ(speaker->text(), QStringLiteral("0")) << "the action editor was refreshed";
    EXPECT_FALSE(rec->btnPlay->isEnabled());
    EXPECT_FALSE(rec->btnSlet->isEnabled());
    EXPECT_TRUE(listed.contains(QStringLiteral("MusKlik"))) << listed.join(' ').toStdString();
}

TEST_F(EventSoundCommands, DeletingPageLevelSoundsSaysWhatIsMissing)
{
    // The message depends on both the kind and the selection. For instance "Background" with
    // nothing selected names the missing background sound, while "MusKlik" with nothing selected
    // stays silent because no object is there to act on.
    const struct
    {
        const char *kind;
        bool pageSelected;
        const char *message; ///< nullptr: no message at all
    } cases[] = {
        {"Background", false, "Der er ingen baggrundslyd på denne side"},
        {"SideVis", true, "Der er ingen lyd knyttet til denne Side"},
        {"OnScore", false, "Der er ingen lyd knyttet til denne \"hændelse\""},
        {"MusKlik", false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        dialogs.reset();
        main.SelectObject().Ctrl = c.pageSelected ? main.Siden() : nullptr;
        DeleteEventSound(QLatin1String(c.kind), QStringLiteral("Siden"));
        // The silent row expects an empty list, so an extra message would fail there just as a
        // missing one does in the other rows.
        EXPECT_EQ(dialogs.texts(Kind::Information), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
    }
    // The page's own sound with the page selected.
    sound(QStringLiteral("1.wav"));
    main.SelectObject().Ctrl = main.Siden();
    dialogs.answerQuestion(true);
    DeleteEventSound(QStringLiteral("SideVis"), QStringLiteral("Siden"));
    EXPECT_FALSE(QFile::exists(lyd(QStringLiteral("1.wav"))));
    EXPECT_EQ(lastUndoType(), QStringLiteral("SideLyd"));
}

// ---- Record ------------------------------------------------------------------------------

TEST_F(EventSoundCommands, RecordingOverAnMp3AsksAndTheOldSoundStaysUntilARecordingIsKept)
{
    sound(QStringLiteral("K1S1.mp3"), "old mp3");
    select("K1S1");

    // The first round answers No and must stop before the recorder; the second answers Yes on the
    // same, still untouched, mp3.
    dialogs.answerQuestion(false);
    soundButton("btnOptagLyd", "MusKlik");
    EXPECT_TRUE(shown.empty()) << "No opens no recorder";

    dialogs.answerQuestion(true);
    soundButton("btnOptagLyd", "MusKlik");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Lyd ved: Mus klik"));
    // Recordings are wav files, so the recorder is given K1S1.wav although the existing sound is
    // K1S1.mp3.
    EXPECT_EQ(shown[0].file, lyd(QStringLiteral("K1S1.wav")));
    EXPECT_TRUE(shown[0].locked);
    EXPECT_FALSE(shown[0].playEnabled);
    EXPECT_FALSE(shown[0].deleteEnabled);
    // The dialogs are not reset between the rounds, so this counts one question for No and one for
    // Yes.
    EXPECT_EQ(dialogs.texts(Kind::Question).size(), 2);
    EXPECT_EQ(readFile(lyd(QStringLiteral("K1S1.mp3"))), QByteArray("old mp3"))
        << "the recorder was closed without keeping a recording";
    EXPECT_EQ(lastUndoType(), QStringLiteral("MusKlikLyd"));
}

TEST_F(EventSoundCommands, TheTimelinesRecordingNeverAsks)
{
    const QString recorded = core::GetAppDataFolder() + QStringLiteral("recorded.wav");
    // The file exists before the command runs. The runner rejects the recorder without recording,
    // so its absence afterwards shows that the command removed the old one.
    writeFile(recorded, test::wavBytes(100));

    timelineFormNeighbours().RecordEventSound(recorded);

    EXPECT_TRUE(dialogs.shown().isEmpty());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].file, recorded);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Lyd ved: Tidslinie"));
    EXPECT_FALSE(QFile::exists(recorded)) << "an old recording is never taken for a new one";
}

TEST_F(EventSoundCommands, WithoutTheProgramsRecorderNothingOpensAndNothingIsDeleted)
{
    // With the setting off both ways into recording are tried, the action editor's button and the
    // timeline's. Neither may delete its old file, since no recorder opens to make a new one.
    core::SettingsIni().writeBool(QStringLiteral("QTB"), core::keys::UseInter, false);
    sound(QStringLiteral("K1S1.wav"), "old");
    const QString recorded = core::GetAppDataFolder() + QStringLiteral("recorded.wav");
    writeFile(recorded, "scratch");
    select("K1S1");

    soundButton("btnOptagLyd", "MusKlik");
    timelineFormNeighbours().RecordEventSound(recorded);

    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(readFile(lyd(QStringLiteral("K1S1.wav"))), QByteArray("old"));
    EXPECT_EQ(readFile(recorded), QByteArray("scratch"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST(EventSoundCaptions, TheRecorderNamesTheEvent)
{
    // Covers the fallbacks as well as the known kinds: "SLineD" is shown as it stands, while
    // "LinkKlik" and an empty kind leave just the prefix with its trailing space. The two page
    // arrow kinds share one caption.
    const struct
    {
        const char *kind;
        const char16_t *caption;
    } cases[] = {
        {"MusKlik", u"Lyd ved: Mus klik"},
        {"MusUd", u"Lyd ved: Mus ud"},
        {"MusInd", u"Lyd ved: Mus ind"},
        {"Skanne", u"Lyd ved: Skanning"},
        {"RowSound", u"Lyd ved: Skanne række"},
        {"SideVis", u"Lyd ved: Sideskift"},
        {"OnScore", u"Lyd ved: Point"},
        {"FremMusInd", u"Lyd ved: Sideskiftpil"},
        {"TilbageMusInd", u"Lyd ved: Sideskiftpil"},
        {"DragDrop", u"Lyd ved: \"Træk og slip\""},
        {"RightText", u"Lyd ved: \"Rigtig tekst\""},
        {"WrongText", u"Lyd ved: \"Forkert tekst\""},
        {"MemoryDone", u"Lyd ved: Memory løst"},
        {"Background", u"Lyd ved: Baggrundslyd"},
        {"MemoryRight", u"Lyd ved: Memory - rigtigt par"},
        {"MemoryWrong", u"Lyd ved: Memory - forkert par"},
        {"PageVisited", u"Lyd ved: Point (sider)"},
        {"Timeline", u"Lyd ved: Tidslinie"},
        {"SLineD", u"Lyd ved: SLineD"},
        {"LinkKlik", u"Lyd ved: "},
        {"", u"Lyd ved: "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecorderCaptionForEvent(QLatin1String(c.kind)), QString::fromUtf16(c.caption)) << c.kind;

    core::setUILanguage(core::Language::English);
    const QString english = RecorderCaptionForEvent(QStringLiteral("MemoryDone"));
    // No fixture restores the language here, so it is set back by hand, and before the checks.
    core::setUILanguage(core::Language::Danish);
    EXPECT_FALSE(english.contains(QStringLiteral("Lyd ved"))) << english.toStdString();
    EXPECT_FALSE(english.contains(QStringLiteral("løst"))) << english.toStdString();
}

// ---- The whole road ----------------------------------------------------------------------

TEST_F(EventSoundCommands, AClickSoundIsRecordedPlayedReplacedAndDeletedFromTheActionEditor)
{
    test::FakeWaveAudioScope audio;
    // A recorder window made by an earlier test would not use the fake audio, so it is deleted and
    // made afresh inside the scope.
    delete fmSoundRecIfMade(); // the recorder window makes its recorder when it is made
    TfmSoundRec *rec = fmSoundRec();
    // Takes the place of the fixture's runner. It clicks Record and then OK without Stop, so OK
    // has to end the recording and keep it.
    setModalRunner([](QDialog *dialog) {
        auto *window = qobject_cast<TfmSoundRec *>(dialog);
        QTest::mouseClick(window->btnRecord, Qt::LeftButton);
        QTest::mouseClick(window->btnOK, Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    select("K1S1");

    soundButton("btnOptagLyd", "MusKlik");
    ASSERT_TRUE(audio.recorder());
    EXPECT_EQ(clickSoundOf("K1S1"), QStringLiteral("K1S1.wav")) << "Gem keeps the recording";
    media::WaveStore recorded;
    ASSERT_TRUE(recorded.load(lyd(QStringLiteral("K1S1.wav"))));
    EXPECT_GT(recorded.lengthMs(), 0);

    rec->show();
    // Lists the object's events again in the shown window, after which Play must be enabled for
    // the new wav.
    ListRecordableEvents(QStringLiteral("K1S1"), QString());
    ASSERT_TRUE(rec->btnPlay->isEnabled());
    QTest::mouseClick(rec->btnPlay, Qt::LeftButton);
    ASSERT_TRUE(audio.player());
    EXPECT_EQ(audio.player()->file(), lyd(QStringLiteral("K1S1.wav")));
    QTest::mouseClick(rec->btnStop, Qt::LeftButton);
    rec->hide();

    const QString chosen = outside.filePath(QStringLiteral("voice.mp3"));
    writeFile(chosen, "ID3 mp3 data");
    browser.chosen = chosen;
    // The recording made above counts as an existing sound, so attaching over it asks, and the Yes
    // is queued first.
    dialogs.answerQuestion(true);
    soundButton("btnHentLyd", "MusKlik");
    EXPECT_EQ(clickSoundOf("K1S1"), QStringLiteral("K1S1.mp3")) << "the attached file replaced the recording";
    EXPECT_FALSE(QFile::exists(lyd(QStringLiteral("K1S1.wav"))));

    dialogs.answerQuestion(true);
    soundButton("btnSlet", "MusKlik");
    EXPECT_EQ(clickSoundOf("K1S1"), QString());
    delete fmSoundRecIfMade(); // its fakes go with the scope
}

TEST_F(EventSoundCommands, AChosenSoundShowsInItsCellAndGoesWhenDeleted)
{
    // The clicks here are real mouse events rather than click() calls, so the window is shown with
    // the first tab in front.
    status->show();
    status->PageControl1->setCurrentIndex(0);
    select("K1S1");
    ActionButton *cell = status->button(QStringLiteral("btnLydMK"));
    ASSERT_TRUE(cell);
    QTest::mouseClick(cell, Qt::LeftButton); // opens the sound panel on "MusKlik"
    const QString chosen = outside.filePath(QStringLiteral("voice.mp3"));
    writeFile(chosen, "ID3 mp3 data");
    browser.chosen = chosen;
    // The event has no sound yet, so no question comes up and no answer is queued for this click.
    QTest::mouseClick(status->findChild<QPushButton *>(QStringLiteral("btnHentLyd")), Qt::LeftButton);
    EXPECT_EQ(cell->text(), QStringLiteral("♪")) << "not an empty frame";
    EXPECT_EQ(cell->toolTip(), QStringLiteral("K1S1.mp3"));
    // A neighbouring sound cell must stay at "0", which shows that only the clicked event's cell
    // changed.
    EXPECT_EQ(status->button(QStringLiteral("btnLydMI"))->text(), QStringLiteral("0"));

    dialogs.answerQuestion(true);
    QTest::mouseClick(status->findChild<QPushButton *>(QStringLiteral("btnSlet")), Qt::LeftButton);
    EXPECT_EQ(cell->text(), QStringLiteral("0"));
    status->hide();
}

// ---- Merge -------------------------------------------------------------------------------

TEST_F(EventSoundCommands, MergingSkipsObjectsWithoutAWavAndLeavesTheirFilesAlone)
{
    // The two wavs are made with different values, 8000 and 11025, so the merge has to bring them
    // to one common format.
    const QByteArray first = test::wavBytes(300, 8000);
    const QByteArray third = test::wavBytes(500, 11025);
    sound(QStringLiteral("B1S1.wav"), first);
    sound(QStringLiteral("B2S1.mp3"), "mp3 only");
    sound(QStringLiteral("B3S1.wav"), third);
    main.selectList = QStringList{"B1S1", "B2S1", "B3S1"};

    // The action editor's merge button makes the page's sound.
    status->findChild<QPushButton *>(QStringLiteral("btnCombineSounds"))->click();

    // The object that has only an mp3 is dropped from the selection itself, and its file is left
    // as it was.
    EXPECT_EQ(main.selectList, (QStringList{"B1S1", "B3S1"}));
    EXPECT_EQ(readFile(lyd(QStringLiteral("B1S1.wav"))), first);
    EXPECT_EQ(readFile(lyd(QStringLiteral("B3S1.wav"))), third);
    EXPECT_EQ(readFile(lyd(QStringLiteral("B2S1.mp3"))), QByteArray("mp3 only"));
    EXPECT_TRUE(dialogs.texts(Kind::Warning).isEmpty()) << dialogs.texts(Kind::Warning).join('\n').toStdString();
    media::WaveStore page;
    ASSERT_TRUE(page.load(lyd(QStringLiteral("1.wav"))));
    EXPECT_EQ(page.format(), (media::PcmFormat{22050, 16, 2}));
    // Works out at 1800 ms, give or take 5 for rounding. The skipped B2S1 adds no pause of its
    // own; otherwise it would be about 2800.
    EXPECT_NEAR(page.lengthMs(), 300 + 1000 + 500, 5) << "two sounds and one second between them";
}

TEST_F(EventSoundCommands, TheMergeCommandsWantTwoSelectedObjects)
{
    sound(QStringLiteral("B1S1.wav"));
    main.selectList = QStringList{"B1S1"};
    // Both menu commands are called through function pointers, as they share the same rule: with
    // fewer than two selected objects they give a message, write nothing and leave the selection
    // alone.
    for (void (*command)() : {&Kombinerobjektlyde1Click, &KombinerobjektlydeDesktop1Click}) {
        dialogs.reset();
        command();
        EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{"Vælg mindst 2 objekter med lyd"});
    }
    EXPECT_FALSE(QFileInfo::exists(lyd(QStringLiteral("1.wav"))));
    EXPECT_EQ(main.selectList, QStringList{"B1S1"});
}

TEST_F(EventSoundCommands, MergingWithoutAnyWavSaysSo)
{
    sound(QStringLiteral("B1S1.mp3"), "mp3 only");
    main.selectList = QStringList{"B1S1", "B2S1"};
    CombineObjectSounds(QString());
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{"Ingen wavfiler"});
    // Neither object has a wav, so the skipping empties the selection. The second call below
    // starts from that empty list and still reports missing wave files, because the two-object
    // rule sits in the commands and not in CombineObjectSounds.
    EXPECT_TRUE(main.selectList.isEmpty());
    core::setUILanguage(core::Language::English);
    dialogs.reset();
    CombineObjectSounds(QString());
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{"No wave files"});
}

TEST_F(EventSoundCommands, MergingOverAnExistingSoundAsks)
{
    sound(QStringLiteral("B1S1.wav"));
    sound(QStringLiteral("B2S1.wav"));
    // The merged result would be K1S1.wav, yet the mp3 counts as the target's existing sound and
    // is enough to raise the question.
    sound(QStringLiteral("K1S1.mp3"), "target's own");
    main.selectList = QStringList{"B1S1", "B2S1"};
    dialogs.answerQuestion(false);
    CombineObjectSounds(QStringLiteral("K1S1"));
    EXPECT_EQ(dialogs.texts(Kind::Question), QStringList{"Der eksisterer en lyd i forvejen!! Slet??"});
    EXPECT_EQ(readFile(lyd(QStringLiteral("K1S1.mp3"))), QByteArray("target's own"));
    EXPECT_FALSE(QFile::exists(lyd(QStringLiteral("K1S1.wav"))));
}

TEST(EventSoundMerge, ToTheDesktopInProjectDemoOnPageThree)
{
    test::FakeMainWindow main;
    core::ScopedScriptedDialogs dialogs;
    main.setProjectPath(main.project().folder(), QStringLiteral("Demo"), QStringLiteral(".qtb"));
    main.setCurrentPage(3);
    // No widgets are made for B1S3 and B2S3: the merge works from the names in selectList and the
    // files in "lyd/".
    writeFile(main.DataFolder() + QStringLiteral("lyd/B1S3.wav"), test::wavBytes(200));
    writeFile(main.DataFolder() + QStringLiteral("lyd/B2S3.wav"), test::wavBytes(200));
    main.selectList = QStringList{"B1S3", "B2S3"};
    const QString desktop = core::GetSpecialFolder(QStringLiteral("DESKTOP"));
    // Stops the test before anything is written if the desktop folder is not inside the test's own
    // home, since the merge would otherwise leave a file on the user's real desktop.
    ASSERT_TRUE(desktop.startsWith(test::testHome())) << desktop.toStdString();

    CombineObjectSounds(QString());

    // The name is built from the project, the word "Side" and the page number, so project Demo on
    // page 3 gives "Demo Side3.wav". An empty target name is what sends the result to the desktop.
    EXPECT_TRUE(QFile::exists(desktop + QStringLiteral("Demo Side3.wav")));
    EXPECT_EQ(dialogs.texts(Kind::Information),
              QStringList{QStringLiteral("Lydfilen ligger på skrivebordet: \"Demo Side3.wav\"")});
    QFile::remove(desktop + QStringLiteral("Demo Side3.wav"));
}

// ---- Sounds from other systems, and one question per command ---------------------------

TEST_F(EventSoundCommands, AnUpperCaseSoundIsDeletedAndReplacedAsThePlayersFindIt)
{
    // Projects made on other systems hold "K1S1.WAV"; the players find it, so delete and
    // replace must find it too, and a delete that finds nothing must not pass for one.
    sound(QStringLiteral("K1S1.WAV"), "old");
    select("K1S1");
    dialogs.answerQuestion(true);
    EXPECT_TRUE(DeleteEventSound(QStringLiteral("MusKlik"), QStringLiteral("K1S1")));
    core::forgetMediaListing();
    // Asked with the lower-case name on purpose: this lookup is meant to find "K1S1.WAV" too, so
    // false means that neither spelling is left.
    EXPECT_FALSE(core::EventSoundExists(lyd(QStringLiteral("K1S1.wav"))));
    EXPECT_FALSE(QFile::exists(lyd(QStringLiteral("K1S1.WAV"))));
    // The second delete finds nothing, so it returns false and gives the message instead of a
    // question. Only the first one uses up the queued answer.
    EXPECT_FALSE(DeleteEventSound(QStringLiteral("MusKlik"), QStringLiteral("K1S1")));
    EXPECT_EQ(dialogs.texts(Kind::Information).value(0), QStringLiteral("Der er ingen lyd knyttet til denne \"hændelse\""));

    sound(QStringLiteral("K1S1.WAV"), "old");
    const QString chosen = outside.filePath(QStringLiteral("voice.mp3"));
    writeFile(chosen, "ID3 mp3 data");
    browser.chosen = chosen;
    dialogs.answerQuestion(true);
    soundButton("btnHentLyd", "MusKlik");
    // QDir matches name filters without regard to case by default, so a leftover "K1S1.WAV" would
    // show up in this list as well.
    EXPECT_EQ(QDir(lyd(QString())).entryList({QStringLiteral("K1S1.*")}, QDir::Files),
              QStringList{QStringLiteral("K1S1.mp3")});
    EXPECT_EQ(clickSoundOf("K1S1"), QStringLiteral("K1S1.mp3"));
}

TEST_F(EventSoundCommands, RecordingOverASoundAsksOnceAndHentWithoutTheSoundBrowserAsksNothing)
{
    test::FakeWaveAudioScope audio;
    delete fmSoundRecIfMade(); // the recorder window makes its recorder when it is made
    fmSoundRec();
    // Unlike the runner in the longer test, this one shows the window, presses Stop before OK and
    // returns the dialog's own result, so the window itself must have accepted the recording.
    setModalRunner([](QDialog *dialog) {
        auto *window = qobject_cast<TfmSoundRec *>(dialog);
        dialog->show();
        QTest::mouseClick(window->btnRecord, Qt::LeftButton);
        QTest::mouseClick(window->btnStop, Qt::LeftButton);
        QTest::mouseClick(window->btnOK, Qt::LeftButton);
        return dialog->result();
    });
    sound(QStringLiteral("K1S1.wav"), "old");
    select("K1S1");
    dialogs.answerQuestion(true);
    soundButton("btnOptagLyd", "MusKlik");
    EXPECT_EQ(dialogs.texts(Kind::Question), QStringList{QStringLiteral("Der eksisterer en lyd i forvejen!! Slet??")});
    EXPECT_NE(readFile(lyd(QStringLiteral("K1S1.wav"))), QByteArray("old")) << "the recording was kept";
    // One answer was queued and one question was shown, so a second question about the same sound,
    // for example on OK, would fail the check above.
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
    delete fmSoundRecIfMade(); // its fakes go with the scope
}
