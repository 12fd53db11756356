// The Viewer's event sounds and background sound: the shared naming and play rule on the
// main window's player, the background's duck and loop, and deleting an event's sound.

#include "viewer/base/page_engine.h"
#include "viewer/viewer_windows_fixture.h"

#include "core/base/scripted_dialog_service.h"
#include "core/project/media_listing.h"
#include "media/fake_sound_players.h"
#include "media/sound/background_sound.h"
#include "media/sound/event_sound_player.h"
#include "media/sound/event_sound_rule.h"
#include "media/wav_file.h"
#include "platform/timer.h"
#include "support/logged_warnings.h"
#include "support/manual_clock_scope.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_sounds.h"
#include "viewer/objects/viewer_objects.h"

#include <QAction>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// Runs the Viewer's sound functions against fake players and a clock moved by hand, so that names,
// flags and fades can be checked without audio or waiting. Each test opens a project, writes wave
// files into its lyd folder, asks for a sound by event and object name, and then reads which file
// the fake player got and which "free" flag went false. A fade moves only when the test passes
// time, and a sound ends only when the test ends it. The last two tests use the real player and
// real time instead. Paths are compared in canonical form, so two spellings of one file count as
// equal.
QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

using quorelle::test::Warnings;

/// The Viewer's sounds installed on a main window, with a silent event player, silent
/// background players and the test clock.
class ViewerSounds : public viewer::test::ViewerWindowsTest
{
protected:
    // The base class has to run first, since the form it provides is used right after. The fixture
    // keeps a plain pointer to the fake player and never deletes it.
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        player = new quorelle::test::FakeEventSoundPlayer;
        form->setMediaPlayer1(player);
        InstallViewerSounds();
        core::forgetMediaListing();
    }
    void TearDown() override
    {
        // Whatever a test left going ends here, so the next one starts from rest.
        player->close();
        FreeBackgroundPlayer();
        // Lowering and then restoring makes a restore the last thing the rule was asked for,
        // whatever the test left it in. The rule is reached through a free function, so its state
        // is not the fixture's own.
        viewerSoundRule().LowerBackgroundVolume();
        viewerSoundRule().RestoreBackgroundVolume();
        ViewerWindowsTest::TearDown();
    }

    // Sets the page number by hand instead of showing a page. The page's sounds are named after
    // that number, so with page 1 the tests write 1.wav and 1BG.wav.
    void open(const TestProject &project)
    {
        openProject(project);
        viewerState().CurrentPage = 1;
    }
    // Returns the path of the written file, for comparing with what a player was given. The length
    // matters little to the fake event player, whose sound is ended by playOut().
    QString sound(const TestProject &project, const QString &name, int ms = 100)
    {
        return project.writeDataFile(QStringLiteral("lyd/") + name, quorelle::test::wavBytes(ms));
    }
    // Moves the clock in steps of 5 ms and fires the due timers after each, so a 25 ms fade gets
    // its ticks one by one instead of one late tick after a long jump. The time is rounded up to
    // whole steps: pass(12) runs three steps and moves the clock 15 ms.
    void pass(int ms)
    {
        for (int passed = 0; passed < ms; passed += 5) {
            clock.clock.advance(5);
            platform::fireDueTimers();
        }
    }
    // The cast is unchecked and holds only because the background players in this fixture come
    // from `backgrounds`. The result is null when there is no player. Ask again after a repeat,
    // which makes a new player.
    quorelle::test::FakeBackgroundPlayer *background() const
    {
        return static_cast<quorelle::test::FakeBackgroundPlayer *>(viewerBackgroundSound().player());
    }

    // The clock and the fake background players are members, so they are in place before SetUp
    // runs and last until after TearDown.
    quorelle::test::ManualClockScope clock{1000};
    quorelle::test::FakeBackgroundPlayers backgrounds;
    quorelle::test::FakeEventSoundPlayer *player = nullptr;
};

TEST_F(ViewerSounds, AClickPlaysTheLastFoundExtensionAndDeletingLeavesNoneOfThem)
{
    const TestProject project(QStringLiteral("[Project]\n[K1S1]\nCaption=Ja\n"));
    open(project);
    const QString wav = sound(project, QStringLiteral("K1S1.wav"));
    // Three bytes are enough here: the test depends on the file's name and extension, not on audio
    // that can be decoded.
    const QString mp3 = project.writeDataFile(QStringLiteral("lyd/K1S1.mp3"), QByteArray("ID3"));

    PlayViewerEventSound(QStringLiteral("MusKlik"), QStringLiteral("K1S1"));
    ASSERT_EQ(player->played.size(), 1);
    EXPECT_EQ(canonical(player->played.at(0)), canonical(mp3));
    // False means a sound of that kind is playing or waiting to play. A click takes the mouse flag
    // and leaves the page flag alone.
    EXPECT_FALSE(ViewerSoundFlags().MouseSoundFree);
    EXPECT_TRUE(ViewerSoundFlags().PageSoundFree);

    core::ScopedScriptedDialogs dialogs;
    dialogs.answerQuestion(true);
    DeleteViewerEventSound(QStringLiteral("MusKlik"), QStringLiteral("K1S1"));
    EXPECT_FALSE(QFileInfo::exists(wav));
    EXPECT_FALSE(QFileInfo::exists(mp3)) << "a sound left behind would play in place of the deleted one";
    EXPECT_FALSE(player->isActive()) << "the player lets go of the deleted sound";
    EXPECT_TRUE(ViewerSoundFlags().MouseSoundFree) << "closing the player is the end of its sound";
    ASSERT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Question).size(), 1) << "one question for all";

    // Nothing left: the message, and no question.
    setViewerUILanguage(Language::English);
    DeleteViewerEventSound(QStringLiteral("MusKlik"), QStringLiteral("K1S1"));
    // The language is a setting outside the fixture, so it goes back to Danish at once rather than
    // staying English for later tests.
    setViewerUILanguage(Language::Danish);
    // Comparing the whole list also shows that the first, successful deletion gave no such
    // message.
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("There is no sound attached to this \"event\"")});
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Question).size(), 1);
}

TEST_F(ViewerSounds, DeletingIsRefusedByNoAndTouchesOnlyClickSounds)
{
    const TestProject project(QStringLiteral("[Project]\n"));
    open(project);
    const QString click = sound(project, QStringLiteral("K1S1.wav"));
    const QString over = sound(project, QStringLiteral("K1S1MI.wav"));
    core::ScopedScriptedDialogs dialogs;
    dialogs.answerQuestion(false);
    DeleteViewerEventSound(QStringLiteral("MusKlik"), QStringLiteral("K1S1"));
    DeleteViewerEventSound(QStringLiteral("MusInd"), QStringLiteral("K1S1"));
    EXPECT_TRUE(QFileInfo::exists(click));
    EXPECT_TRUE(QFileInfo::exists(over));
    // The one dialog is the refused question about the click sound. The mouse-over deletion
    // neither asks nor tells, and its file stays although nobody said no to it.
    EXPECT_EQ(dialogs.shown().size(), 1);
}

TEST_F(ViewerSounds, MouseOverIsSilentWhileThePageSoundPlays)
{
    const TestProject project(QStringLiteral("[Project]\n"));
    open(project);
    const QString page = sound(project, QStringLiteral("1.wav"));
    const QString over = sound(project, QStringLiteral("K1S1MI.wav"));

    // The page display's entry plays the page's own sound.
    pageBehaviours().PlayPageSound(QStringLiteral("SideVis"), QString());
    ASSERT_EQ(player->played.size(), 1);
    EXPECT_EQ(canonical(player->played.at(0)), canonical(page));
    EXPECT_FALSE(ViewerSoundFlags().PageSoundFree);

    PlayViewerEventSound(QStringLiteral("MusInd"), QStringLiteral("K1S1"));
    EXPECT_EQ(player->played.size(), 1) << "a mouse-over sound never cuts into the page sound";
    EXPECT_TRUE(player->isPlaying());

    // Stands for the sound reaching its natural end. That frees the page flag, and the same
    // mouse-over request that was dropped above is now played.
    player->playOut();
    EXPECT_TRUE(ViewerSoundFlags().PageSoundFree);
    PlayViewerEventSound(QStringLiteral("MusInd"), QStringLiteral("K1S1"));
    ASSERT_EQ(player->played.size(), 2);
    EXPECT_EQ(canonical(player->played.at(1)), canonical(over));
    EXPECT_FALSE(ViewerSoundFlags().MouseSoundFree);
    EXPECT_TRUE(ViewerSoundFlags().PageSoundFree);

    // The page display's stop ends it, and the end sets the flags.
    pageBehaviours().StopMainPlayer();
    EXPECT_TRUE(ViewerSoundFlags().MouseSoundFree);
}

// The file name joins the dragged object, "_DD_" and the target: B1S1 dropped on B2S1 gives
// B1S1_DD_B2S1.wav. The target is not an argument, so it must be set before the sound is asked
// for.
TEST_F(ViewerSounds, ADropSoundIsNamedAfterTheLastDropTarget)
{
    const TestProject project(QStringLiteral("[Project]\n"));
    open(project);
    const QString drop = sound(project, QStringLiteral("B1S1_DD_B2S1.wav"));
    DropTargetName() = QStringLiteral("B2S1");
    PlayViewerEventSound(QStringLiteral("DragDrop"), QStringLiteral("B1S1"));
    // The name is shared state that TearDown does not reset. It is cleared before the first
    // ASSERT, which could leave the test early.
    DropTargetName().clear();
    ASSERT_EQ(player->played.size(), 1);
    EXPECT_EQ(canonical(player->played.at(0)), canonical(drop));
    EXPECT_FALSE(ViewerSoundFlags().AnswerSoundFree);
}

TEST_F(ViewerSounds, F12PlaysThePageSoundAgain)
{
    const TestProject project(QStringLiteral("[Project]\n"));
    open(project);
    const QString page = sound(project, QStringLiteral("1.wav"));
    // Triggers the menu command itself rather than sending a key, so this covers what the command
    // does and not its short-cut.
    form->menuAction(QStringLiteral("AfspilSideLyd1"))->trigger();
    ASSERT_EQ(player->played.size(), 1);
    EXPECT_EQ(canonical(player->played.at(0)), canonical(page));
}

TEST_F(ViewerSounds, BackgroundVolumesReadEitherDecimalMark)
{
    struct Case
    {
        const char *bgVol;
        int duck;
    };
    // The project's scale runs to 5 and each unit is worth 20 percent: 1 gives 20, and 2,5 or 2.5
    // gives 50. Text that is no number, and an empty value, fall back to 100.
    const Case cases[] = {{"5", 100}, {"1", 20}, {"2,5", 50}, {"2.5", 50}, {"abc", 100}, {"", 100}};
    for (const Case &c : cases) {
        Warnings warnings;
        // BgDefaultVol stays at 2,5 in every round, so its 50 shows that a bad BgVol does not
        // disturb the other volume, and that any warning comes from BgVol.
        viewerState().ProjectIni = viewer::test::iniFromText(
            (QByteArray("[Project]\nBgDefaultVol=2,5\nBgVol=") + c.bgVol + "\n").constData());
        EXPECT_EQ(GetBackgroundDuckVolume(), c.duck) << c.bgVol;
        EXPECT_EQ(GetBackgroundVolume(), 50) << c.bgVol;
        // Comparing with a QByteArray compares the characters; two plain char pointers would only
        // compare addresses.
        const bool number = c.bgVol != QByteArray("abc") && c.bgVol != QByteArray();
        EXPECT_EQ(warnings.texts.isEmpty(), number) << c.bgVol << " warns only when it is no number";
    }
    // Here the keys are absent, which is a different case from the empty value in the table.
    viewerState().ProjectIni = viewer::test::iniFromText("[Project]\n");
    EXPECT_EQ(GetBackgroundVolume(), 100) << "the default 5 is full volume";
    EXPECT_EQ(GetBackgroundDuckVolume(), 100) << "by default nothing ducks";
}

TEST_F(ViewerSounds, TheBackgroundDucksOneAStepWhileASoundPlaysAndComesBackAfter)
{
    const TestProject project(QStringLiteral("[Project]\nBgVol=1\n"));
    open(project);
    const QString bg = sound(project, QStringLiteral("1BG.wav"));
    sound(project, QStringLiteral("K1S1.wav"));

    pageBehaviours().StartBackgroundSound();
    ASSERT_TRUE(background());
    EXPECT_EQ(canonical(background()->file), canonical(bg));
    EXPECT_TRUE(viewerState().BackgroundSoundOn);
    EXPECT_EQ(background()->volume(), 100);

    // From 100 to 20 by 1 every 25 ms: 2 s, and the sound waits for it.
    PlayViewerEventSound(QStringLiteral("MusKlik"), QStringLiteral("K1S1"));
    EXPECT_FALSE(ViewerSoundFlags().MouseSoundFree) << "the sound counts as playing while it waits";
    // 1900 ms is 76 steps of 25 ms, so the volume is near 24. The bounds leave room for a tick
    // more or less, and the sound must still be waiting.
    pass(1900);
    EXPECT_GT(background()->volume(), 20);
    EXPECT_LE(background()->volume(), 25);
    EXPECT_TRUE(player->played.isEmpty());
    // Now 2100 ms have passed, more than the 80 steps need. The volume stops at 20 and the waiting
    // sound starts.
    pass(200);
    EXPECT_EQ(background()->volume(), 20);
    ASSERT_EQ(player->played.size(), 1);

    // The main window's answer to the end brings it back up, 1 every 25 ms.
    player->playOut();
    EXPECT_TRUE(ViewerSoundFlags().MouseSoundFree);
    // 40 steps up from 20 gives about 60, the middle of the range checked below.
    pass(1000);
    EXPECT_GT(background()->volume(), 50);
    EXPECT_LT(background()->volume(), 70);
    pass(1100);
    EXPECT_EQ(background()->volume(), 100);
}

TEST_F(ViewerSounds, TheTestLogShowsEachFadeWithItsNumber)
{
    QPlainTextEdit log;
    log.show();
    viewerWindows().testLogMemo = &log;
    const TestProject project(QStringLiteral("[Project]\nBgVol=4\n"));
    open(project);
    sound(project, QStringLiteral("1BG.wav"));
    sound(project, QStringLiteral("K1S1.wav"));
    pageBehaviours().StartBackgroundSound();
    PlayViewerEventSound(QStringLiteral("MusKlik"), QStringLiteral("K1S1"));
    // BgVol=4 is volume 80, so the duck takes 20 steps or 500 ms. After 600 ms it has logged its
    // end and the sound has started.
    pass(600);
    player->playOut();
    pass(200);
    // Only about 8 of the 20 steps up have run, so the page change catches the fade midway and it
    // logs a break instead of an end.
    viewerState().CurrentPage = 2;
    pass(600);
    // `log` is a local, so the shared pointer is cleared before the first ASSERT can return and
    // leave it pointing at a dead widget.
    viewerWindows().testLogMemo = nullptr;
    const QStringList lines = log.toPlainText().split(QLatin1Char('\n'));
    const QRegularExpression number(QStringLiteral("^\\d+"));
    ASSERT_EQ(lines.size(), 5) << qPrintable(log.toPlainText());
    EXPECT_EQ(lines.at(0), QStringLiteral("SetVol,procedure PlayBackgroundSound: 100"));
    // The first fade's number is read from the log instead of assumed. What is checked is that
    // both lines of a fade share a number and that the next fade has the one after it.
    const int n = number.match(lines.at(1)).captured().toInt();
    EXPECT_EQ(lines.mid(1), (QStringList{QString::number(n) + QStringLiteral("FadeOutBackgroundVol, Start: 100"),
                                         QString::number(n) + QStringLiteral("FadeOutBackgroundVol, End: 80"),
                                         QString::number(n + 1) + QStringLiteral("FadeInBackgroundVol, Start: 80"),
                                         QString::number(n + 1) + QStringLiteral("Break FadeIn")}))
        << qPrintable(log.toPlainText());
}

TEST_F(ViewerSounds, TheFadeInBreaksOffWhenThePageChanges)
{
    const TestProject project(QStringLiteral("[Project]\nBgVol=1\n"));
    open(project);
    sound(project, QStringLiteral("1BG.wav"));
    sound(project, QStringLiteral("K1S1.wav"));
    pageBehaviours().StartBackgroundSound();
    PlayViewerEventSound(QStringLiteral("MusKlik"), QStringLiteral("K1S1"));
    pass(2100);
    player->playOut();
    pass(500);
    // About 40 by now: 500 ms is 20 steps up from 20.
    const int atChange = background()->volume();
    EXPECT_GT(atChange, 20);
    viewerState().CurrentPage = 2;
    // Long enough for the rest of the climb to 100, so a fade that went on would be seen. The
    // bound below allows one more step after the change.
    pass(3000);
    EXPECT_LE(background()->volume(), atChange + 1) << "the new page decides its own background";
}

TEST_F(ViewerSounds, ASoundStoppedWhileItWaitsDoesNotKeepTheBackgroundDown)
{
    const TestProject project(QStringLiteral("[Project]\nBgVol=1\n"));
    open(project);
    sound(project, QStringLiteral("1BG.wav"));
    sound(project, QStringLiteral("K1S1.wav"));
    pageBehaviours().StartBackgroundSound();
    PlayViewerEventSound(QStringLiteral("MusKlik"), QStringLiteral("K1S1"));
    pass(500);
    pageBehaviours().StopMainPlayer();
    EXPECT_TRUE(ViewerSoundFlags().MouseSoundFree);
    // After 500 ms the volume is near 80, so the way back takes about as long. Finishing the duck
    // first would take 1500 ms more and then 2000 ms up, which does not fit in 3000 ms.
    pass(3000);
    EXPECT_TRUE(player->played.isEmpty());
    EXPECT_EQ(background()->volume(), 100);
}

TEST_F(ViewerSounds, TheBackgroundLoopsOnlyWithBgLoopAndOutlivesAPageWithoutOne)
{
    for (const bool loop : {false, true}) {
        const TestProject project(QStringLiteral("[Project]\nBgLoop=%1\n").arg(loop ? "1" : "0"));
        open(project);
        const QString bg = sound(project, QStringLiteral("1BG.wav"));
        // The call in SetUp serves only the first round; the second has a new project with a
        // 1BG.wav of its own.
        core::forgetMediaListing();
        pageBehaviours().StartBackgroundSound();
        // Counted after the start, so the difference below is the repeat alone: one new player
        // with BgLoop=1, none with BgLoop=0.
        const int made = backgrounds.made;
        ASSERT_TRUE(background());
        // A volume other than the starting 100, so a repeat that began afresh would show.
        background()->setVolume(60);
        background()->endMedia();
        EXPECT_EQ(backgrounds.made, made + (loop ? 1 : 0)) << loop;
        ASSERT_TRUE(background());
        if (loop) {
            EXPECT_EQ(canonical(background()->file), canonical(bg));
            EXPECT_EQ(background()->volume(), 60) << "the repeat keeps the volume";
        }

        // Page 2 has no background sound of its own: the one there is goes on.
        quorelle::test::FakeBackgroundPlayer *before = background();
        viewerState().CurrentPage = 2;
        pageBehaviours().StartBackgroundSound();
        EXPECT_EQ(background(), before) << loop;
        EXPECT_TRUE(viewerState().BackgroundSoundOn);
        // TearDown runs only after both rounds, so the player is freed here, before this round's
        // project goes away.
        FreeBackgroundPlayer();
    }
}

TEST_F(ViewerSounds, ClosingFreesTheBackgroundPlayer)
{
    const TestProject project(QStringLiteral("[Project]\n"));
    open(project);
    sound(project, QStringLiteral("1BG.wav"));
    pageBehaviours().StartBackgroundSound();
    // Kept from before the shutdown, because background() gives null afterwards.
    quorelle::test::FakeBackgroundPlayer *bg = background();
    ASSERT_TRUE(bg);
    form->ShutdownViewer(true);
    EXPECT_TRUE(bg->closed);
    EXPECT_FALSE(viewerState().BackgroundSoundOn);
    EXPECT_FALSE(viewerBackgroundSound().player());

    // Nothing sounds any more while the Viewer closes.
    sound(project, QStringLiteral("K1S1.wav"));
    PlayViewerEventSound(QStringLiteral("MusKlik"), QStringLiteral("K1S1"));
    EXPECT_TRUE(player->played.isEmpty());
}

/// The main window's own player on the real audio back end.
class RealViewerSound : public viewer::test::ViewerWindowsTest
{
protected:
    // No fake player and no test clock are put in, so fades and sounds take real time and the
    // tests wait in the event loop.
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        InstallViewerSounds();
        core::forgetMediaListing();
    }
};

TEST_F(RealViewerSound, TheBackgroundDucksForASoundAndComesBack)
{
    const TestProject project(QStringLiteral("[Project]\nBgVol=4\n"));
    openProject(project);
    // Three seconds outlast the whole course: about 0.5 s down to 80, 0.3 s of sound and 0.5 s
    // back up.
    project.writeDataFile(QStringLiteral("lyd/1BG.wav"), quorelle::test::wavBytes(3000));
    project.writeDataFile(QStringLiteral("lyd/K1S1.wav"), quorelle::test::wavBytes(300));
    pageBehaviours().StartBackgroundSound();
    ASSERT_TRUE(viewerState().BackgroundSoundOn);
    media::BackgroundSound &bg = viewerBackgroundSound();
    EXPECT_EQ(bg.volume(), 100);
    PlayViewerEventSound(QStringLiteral("MusKlik"), QStringLiteral("K1S1"));
    // The waits follow the order of events: ducked, sound over, volume back. Each returns as soon
    // as its condition holds; 20 seconds is only the limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bg.volume() == 80; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([] { return ViewerSoundFlags().MouseSoundFree; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bg.volume() == 100; }, 20000));
    FreeBackgroundPlayer();
}

// With no background there is nothing to duck. The flag is taken at once and comes free when the
// real player reports the end, which must also leave that player inactive.
TEST_F(RealViewerSound, AShortWaveThatPlaysOutFreesItsFlag)
{
    const TestProject project(QStringLiteral("[Project]\n"));
    openProject(project);
    project.writeDataFile(QStringLiteral("lyd/K1S1.wav"), quorelle::test::wavBytes(300));
    PlayViewerEventSound(QStringLiteral("MusKlik"), QStringLiteral("K1S1"));
    EXPECT_FALSE(ViewerSoundFlags().MouseSoundFree);
    EXPECT_TRUE(QTest::qWaitFor([] { return ViewerSoundFlags().MouseSoundFree; }, 20000));
    EXPECT_FALSE(form->MediaPlayer1()->isActive());
}

} // namespace
