/*
 * Closes the editor's main window in several ways and checks what the shutdown leaves in the
 * window, the project file, the settings and the undo folder. The fixture opens a small project,
 * swaps the loaded page objects for two plain widgets and plants leftovers to be tidied; its tests
 * then act on that window, most of them through close() or ConfirmQuit. Scripted dialogs answer
 * the closing question, so the answer has to be set before the close is asked for. The two tests
 * without the fixture make their own window with no project open. Settings, language, double-click
 * time and the crash-report flag are shared by the whole process, which is why they are reset
 * around the tests.
 */
#include "controls/page/transition_controller.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/folders.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/events/pages/page_transitions.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/page_object_controls.h"
#include "editor/objects/undo/fm_undo.h"
#include "editor/objects/undo/undo_store.h"
#include "media/fake_sound_players.h"
#include "media/sound/event_sound_player.h"
#include "media/sound/event_sound_rule.h"
#include "media/wav_file.h"
#include "media/windows/backdrop_frame.h"
#include "platform/crash_handler.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorelle;

namespace {

const QString kQtb = QStringLiteral("QTB");

// Hands out the program's own store by reference, so a value planted here is the one the window
// finds and tidies.
core::SettingsStore &settings()
{
    return core::SettingsIni();
}

/// A main window with an open project of two objects, and settings the shutdown tidies.
class MainFormEnd : public ::testing::Test
{
protected:
    // The title "Dyr i skoven" and the name "Skoven" differ on purpose of the checks: the closing
    // question is expected to show the title. Objstr lists two objects, but only B0S1 has a
    // section of its own.
    MainFormEnd()
        : project(QStringLiteral("[Project]\nTitel=Dyr i skoven\n[Side1]\nObjstr= B0S1 K0S1\n[B0S1]\nleft=10\n"),
                  QStringLiteral("Skoven"))
    {
    }

    void SetUp() override
    {
        // Read before the window is made, because its start replaces the application-wide
        // interval. TearDown and the shutdown test both compare or restore against this value.
        previousDoubleClick = QApplication::doubleClickInterval();
        platform::setCrashReportsClosing(false);
        // Settings left by other tests (a language, say) must not change the texts checked here.
        QFile::remove(settings().filePath());
        core::setUILanguage(core::Language::Danish);
        editor::MainFormOptions options;
        options.programDataFolder = programData.path() + QLatin1Char('/');
        options.parameters = {project.projectFile()};
        // No manual clock is installed in this fixture, so the pause and the fade take real time;
        // 0 and 10 ms keep each closing short.
        options.shutdownPauseMs = 0;
        options.logoFadeMs = 10;
        form = std::make_unique<editor::TMainForm>(options);
        form->ReopenProjectIni();
        form->LoadProjectIntoEditor();
        // The load built the page; the tests place objects of their own instead.
        editor::ClearPageObjects();
        // Node and widget are linked both ways: the node holds the widget in AObject, and
        // setObjectNode leads from the widget back to the node. The window is the widgets' parent,
        // so they cannot outlive it.
        for (const QString &name : {QStringLiteral("B0S1"), QStringLiteral("K0S1")}) {
            editor::PMyObject node = form->AppendObject(name);
            node->AObject = new QWidget(form.get());
            node->AObject->setObjectName(name);
            node->AObject->setGeometry(100, 100, 50, 40);
            editor::setObjectNode(node->AObject, node);
        }
        form->setMeObject({QStringLiteral("B0S1"), QStringLiteral("K0S1")});
        // One temporary key carries the name of a page object and the other does not. The shutdown
        // is expected to take B0S1 and leave Andet.
        settings().writeString(QStringLiteral("QTB/Temp"), QStringLiteral("B0S1"), QStringLiteral("x"));
        settings().writeString(QStringLiteral("QTB/Temp"), QStringLiteral("Andet"), QStringLiteral("y"));
        // This section is spelled with a backslash and a small t, unlike QTB/Temp above. The check
        // after the shutdown uses the same spelling, so the two have to change together.
        settings().writeString(QStringLiteral("QTB\\temp"), QStringLiteral("TempImagesboardWidth"), QStringLiteral("5"));
        settings().writeString(kQtb, QStringLiteral("scrWidth"), QStringLiteral("800"));
        settings().writeString(kQtb, QStringLiteral("ShowDesktop"), QStringLiteral("1"));
        // Opening for writing creates the file, and empty is enough, as only its existence is
        // checked after the shutdown.
        QFile undoCopy(core::GetUndoFolder() + QStringLiteral("1-Cut-1.bmp"));
        ASSERT_TRUE(undoCopy.open(QIODevice::WriteOnly));
    }
    void TearDown() override
    {
        // The window goes before the process-wide values are put back, so nothing done in its
        // destruction can change them again.
        form.reset();
        QApplication::setDoubleClickInterval(previousDoubleClick);
        platform::setCrashReportsClosing(false);
    }

    // Parses the file anew at each call, so a test sees what was really saved and not the window's
    // copy in ProjectIni(), which can hold unsaved changes.
    core::IniDocument projectOnDisk() const { return core::IniDocument(project.projectFile()); }

    // Members are destroyed in reverse order. The window stands last, so even without TearDown it
    // would go before the dialogs, the folder and the project it was made with.
    test::TestProject project;
    QTemporaryDir programData;
    int previousDoubleClick = 0;
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<editor::TMainForm> form;
};

} // namespace

TEST_F(MainFormEnd, OpeningMarksTheProjectAsEdited)
{
    EXPECT_TRUE(form->ProjectIniOpen());
    // The default is false, so a missing key fails as well: the mark has to be on the disk as soon
    // as the project is open, not only in memory.
    EXPECT_TRUE(projectOnDisk().readBool(QStringLiteral("Project"), QStringLiteral("open_editing"), false));
    EXPECT_EQ(form->ProjectIni().readString(QStringLiteral("Project"), QStringLiteral("Titel"), QString()),
              QStringLiteral("Dyr i skoven"));
}

TEST_F(MainFormEnd, AnsweringNoLeavesEverythingAsItWas)
{
    // The question comes up inside close(), so its answer is laid ready first.
    dialogs.answerQuestion(false);
    form->show();
    EXPECT_FALSE(form->close()) << "the close box only asks";
    ASSERT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Question).size(), 1);
    const auto &asked = dialogs.shown().constLast();
    EXPECT_EQ(asked.title, QStringLiteral("Bekræft Lukning!!"));
    // Only the start and the end of the text are compared. The folder is expected last, in the
    // form cleanPath gives it, without a slash at the end.
    EXPECT_TRUE(asked.text.startsWith(QStringLiteral("Vil du lukke programmet? \nProjektet \"Dyr i skoven\" vil "
                                                     "blive gemt automatisk i mappen:       \n")))
        << qPrintable(asked.text);
    EXPECT_TRUE(asked.text.endsWith(QDir::cleanPath(project.folder()))) << qPrintable(asked.text);
    EXPECT_FALSE(form->Closing());
    EXPECT_FALSE(platform::crashReportsClosing());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->objectNodes().size(), 2);
    // The editing mark is still on the disk, since the project stays open after a no.
    EXPECT_TRUE(projectOnDisk().readBool(QStringLiteral("Project"), QStringLiteral("open_editing"), false));
}

TEST_F(MainFormEnd, AnsweringYesShutsDownInOrder)
{
    dialogs.answerQuestion(true);
    QSignalSpy finished(form.get(), &editor::TMainForm::shutdownFinished);
    // Changed in memory only, from the 10 of the fixture's project to 77. Finding 77 on the disk
    // afterwards proves that the shutdown saved the project.
    form->ProjectIni().writeString(QStringLiteral("B0S1"), QStringLiteral("left"), QStringLiteral("77"));
    form->show();
    form->close();

    // No event loop runs between close() and this check, so the whole shutdown has to be over, and
    // reported once, when close() returns.
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(form->Closing());
    EXPECT_TRUE(platform::crashReportsClosing()) << "errors during the closing are passed over";
    EXPECT_TRUE(form->EditMode());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->objectNodes().isEmpty());
    // With the page's objects gone, the selection may not go on pointing at one of them.
    EXPECT_EQ(form->SelectObject().Ctrl, nullptr);

    // The project file is written without the editing mark.
    const core::IniDocument onDisk = projectOnDisk();
    EXPECT_FALSE(onDisk.valueExists(QStringLiteral("Project"), QStringLiteral("open_editing")));
    EXPECT_EQ(onDisk.readString(QStringLiteral("B0S1"), QStringLiteral("left"), QString()), QStringLiteral("77"));

    // Temporary settings are removed, the per-object ones of the page's objects too.
    EXPECT_FALSE(settings().valueExists(QStringLiteral("QTB/Temp"), QStringLiteral("B0S1")));
    EXPECT_TRUE(settings().valueExists(QStringLiteral("QTB/Temp"), QStringLiteral("Andet")));
    EXPECT_FALSE(settings().valueExists(QStringLiteral("QTB\\temp"), QStringLiteral("TempImagesboardWidth")));
    EXPECT_FALSE(settings().valueExists(kQtb, QStringLiteral("scrWidth")));
    EXPECT_FALSE(settings().valueExists(kQtb, QStringLiteral("ShowDesktop")));

    EXPECT_EQ(QApplication::doubleClickInterval(), previousDoubleClick) << "restored from dblclickspeed";
    EXPECT_FALSE(QFileInfo::exists(core::GetAppDataFolder() + QStringLiteral("Undo/1-Cut-1.bmp")));
    EXPECT_TRUE(editor::UndoIni().readSections().isEmpty());

    // A second request once closing does nothing.
    form->ConfirmQuit(true);
    // Both counts cover the whole test. Still one signal and one question means that the second
    // request neither asked again nor ran the shutdown again.
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Question).size(), 1);
}

TEST_F(MainFormEnd, ConfirmQuitFalseEndsWithoutAsking)
{
    QSignalSpy finished(form.get(), &editor::TMainForm::shutdownFinished);
    // The argument decides whether the user is asked. No answer is scripted here, and the empty
    // dialog list below shows that none was needed.
    form->ConfirmQuit(false);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(projectOnDisk().valueExists(QStringLiteral("Project"), QStringLiteral("open_editing")));
    // The window itself is not shown in this test, so isVisible() would be false for all its
    // children. isVisibleTo tells whether the child would be seen if the window were.
    EXPECT_TRUE(form->epFinale()->isVisibleTo(form.get())) << "the closing panel covers the window";
    EXPECT_FALSE(form->epLogo()->isVisibleTo(form.get())) << "the logo has faded out";
    const QWidget *logo = form->epLogo();
    // Whole-number halves: a window 601 pixels wider than the logo puts it at 300, not 300.5. A
    // centring that rounds the other way would fail here by one pixel.
    EXPECT_EQ(logo->pos(), QPoint((form->width() - logo->width()) / 2, (form->height() - logo->height()) / 2))
        << "the logo is centred in the window";
}

// Asked from the start window before any project was open, the question named a project
// with no title in no folder.
TEST(MainFormQuestion, WithNoProjectOpenTheClosingQuestionNamesNoProject)
{
    QFile::remove(settings().filePath());
    core::setUILanguage(core::Language::Danish);
    QTemporaryDir programData;
    editor::MainFormOptions options;
    options.programDataFolder = programData.path() + QLatin1Char('/');
    options.shutdownPauseMs = 0;
    options.logoFadeMs = 10;
    // A plain TEST has no TearDown, so the interval is kept here and put back once the inner block
    // has destroyed the window.
    const int doubleClick = QApplication::doubleClickInterval();
    {
        core::ScopedScriptedDialogs dialogs;
        editor::TMainForm form(options);
        ASSERT_FALSE(form.ProjectIniOpen());
        dialogs.answerQuestion(false);
        form.ConfirmQuit(true);
        ASSERT_EQ(dialogs.shown().size(), 1);
        // Compared whole, with the blank at the end: this is the part that stands before the line
        // break when a project is open, and nothing may follow it here.
        EXPECT_EQ(dialogs.shown().constLast().text, QStringLiteral("Vil du lukke programmet? "));
        EXPECT_EQ(dialogs.shown().constLast().title, QStringLiteral("Bekræft Lukning!!"));
        EXPECT_FALSE(form.Closing());
    }
    QApplication::setDoubleClickInterval(doubleClick);
}

// The closing logo dissolves with the transition list's fade for two seconds, over a
// backdrop that has taken the closing colour.
TEST(MainFormClosingLogo, DissolvesWithTheFadeOfTwoSecondsOverABackdropOfTheClosingColour)
{
    QFile::remove(settings().filePath());
    QTemporaryDir programData;
    editor::MainFormOptions options;
    options.programDataFolder = programData.path() + QLatin1Char('/');
    // logoFadeMs is left at its default, because that duration is what this test measures.
    options.shutdownPauseMs = 0;
    const int doubleClick = QApplication::doubleClickInterval();
    {
        test::ManualClockScope clock(1000);
        test::WaitingClockDriver driver(20);
        editor::TMainForm form(options);
        // The frame is fetched before the closing and its colour read after it, so it has to live
        // through ConfirmQuit.
        media::TfmFrame *frame = editor::fmFrame();
        ASSERT_NE(frame, nullptr);
        form.show();
        form.ConfirmQuit(false);
        EXPECT_FALSE(form.epLogo()->isVisibleTo(&form));
        EXPECT_EQ(controls::pageTransitions().lastRunEffect(), 2);
        EXPECT_EQ(controls::pageTransitions().lastRunDuration(), 2000);
        // The clock starts at 1000, so a dissolve of 2000 ms that is really waited for brings it
        // to at least 3000. A skipped fade would leave it short of that.
        EXPECT_GE(clock.clock.milliseconds(), 1000u + 2000u);
        EXPECT_EQ(frame->color(), QColor(0x00, 0x53, 0xA2));
    }
    QApplication::setDoubleClickInterval(doubleClick);
}

TEST_F(MainFormEnd, ShutdownFreesThePageSoundFlagAndTheBackgroundPlayer)
{
    // In place before the sound starts. The file written below holds a single byte and no real
    // sound, which will do for fake players.
    test::FakeBackgroundPlayers players;
    media::BackgroundSound &background = editor::fmUndo()->backgroundSound();
    background.bgFilename = project.writeDataFile(QStringLiteral("lyd/1BG.wav"), "x");
    background.start(100);
    ASSERT_TRUE(form->BackgroundSoundOn());
    // False means that a sound is still held. Both flags are set so, but only the page's is
    // expected to be freed; the answer's shows that the shutdown does not simply free them all.
    editor::SoundFree().PageSoundFree = false;
    editor::SoundFree().AnswerSoundFree = false;

    dialogs.answerQuestion(true);
    form->show();
    form->close();

    ASSERT_TRUE(form->Closing());
    EXPECT_TRUE(editor::SoundFree().PageSoundFree) << "no wait for a page sound can hold the shutdown";
    EXPECT_FALSE(editor::SoundFree().AnswerSoundFree);
    EXPECT_FALSE(form->BackgroundSoundOn());
    EXPECT_FALSE(background.player());
    // The flags outlive the window, so the one left held is freed for the tests that follow.
    editor::SoundFree().freeAll();
}

TEST_F(MainFormEnd, ClosingTheEventSoundPlayerReportsTheEndOfItsSound)
{
    media::EventSoundPlayer *player = form->MediaPlayer1();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->objectName(), QStringLiteral("MediaPlayer1"));
    EXPECT_EQ(player->parent(), form.get());

    project.writeDataFile(QStringLiteral("lyd/B0S1.wav"), test::wavBytes(2000));
    form->setEditMode(false);
    editor::PlayEventSound(QStringLiteral("MusKlik"), QStringLiteral("B0S1"));
    // The flag is still held right before the closing and no events run in between, so it can only
    // turn true through CloseMediaPlayer1.
    EXPECT_FALSE(editor::SoundFree().MouseSoundFree);
    form->CloseMediaPlayer1();
    EXPECT_TRUE(editor::SoundFree().MouseSoundFree);
    // The player object itself stays, as a child of the window; only its file is let go.
    EXPECT_TRUE(player->fileName().isEmpty());
}
