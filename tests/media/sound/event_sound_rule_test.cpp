/*
 * Tests the rule that decides whether an event sound may start, which free flag it takes, and how
 * the background volume moves around it. Each test builds a host on fake players, gives it to a
 * rule together with the lowering step, and calls play with a kind and a file. With a background
 * player present, the sound is held until timer ticks have brought the volume down to the lowered
 * level; without one it starts at once. The end of a sound comes back to the host, which frees the
 * flags. Tests of fades move time themselves through a StepClock.
 */
#include "media/sound/event_sound_rule.h"

#include "core/project/ini_document.h"
#include "media/fake_sound_players.h"
#include "media/step_clock.h"
#include "support/test_project.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace quorelle;
using test::FakeBackgroundPlayer;
using test::FakeEventSoundPlayer;

namespace {

/// A program that sounds: a project with sound files in `lyd`, a fake event-sound player,
/// a background sound on fake players and the flags; ends free all flags, as the
/// sound-finished handler does.
class TestHost : public media::EventSoundHost
{
public:
    // The background here never repeats, and its on/off reports drive `created`, so the rule sees
    // a background player exactly from what BackgroundSound tells its host.
    explicit TestHost(const QString &projectText = QString())
        : project(projectText)
        , ini(project.projectFile())
    {
        background.setHost({[] { return false; }, [this](bool on) { created = on; }});
    }

    media::SoundFreeFlags &soundFreeFlags() override { return flags; }
    media::EventSoundPlayer *eventSoundPlayer() override { return &player; }
    media::BackgroundSound *backgroundSound() override { return &background; }
    bool BackgroundPlayerCreated() const override { return created; }
    int CurrentPage() const override { return page; }
    int GetBackgroundVolume() const override { return media::backgroundVolumeOf(ini, QStringLiteral("BgDefaultVol")); }
    int GetLoweredBackgroundVolume() const override { return media::backgroundVolumeOf(ini, QStringLiteral("BgVol")); }
    // Frees every group, not just that of the sound that ended; tests that expect "11111" after an
    // end rest on this.
    void eventSoundEnded(const QString &file) override
    {
        ended << file;
        flags.freeAll();
    }

    /// Writes lyd/<name> and returns its path.
    QString sound(const QString &name) { return project.writeDataFile(QStringLiteral("lyd/") + name, "RIFF"); }
    // Starting makes the player and so turns `created` true. A test that leaves this call out runs
    // the rule without a background.
    void startBackground(int volume)
    {
        background.bgFilename = sound(QStringLiteral("1BG.wav"));
        background.start(volume);
    }
    int backgroundVolume() const { return background.volume(); }

    // Keep this order: `ini` is built from the file of `project`, and `players` must exist before
    // `background` and outlive it, as members are destroyed in reverse.
    test::TestProject project;
    core::IniDocument ini;
    media::SoundFreeFlags flags;
    FakeEventSoundPlayer player;
    test::FakeBackgroundPlayers players;
    media::BackgroundSound background;
    bool created = false;
    // Tests change this to act out a page change during a restore.
    int page = 1;
    QStringList ended;
};

// One digit per flag, 1 for free, in the order Page, Mouse, Answer, Score, Visit: "10111" means
// that only the mouse group is taken.
QString flagsText(const media::SoundFreeFlags &f)
{
    QString text;
    for (bool free : {f.PageSoundFree, f.MouseSoundFree, f.AnswerSoundFree, f.ScoreSoundFree, f.VisitSoundFree})
        text += free ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

} // namespace

TEST(EventSoundRule, EachKindSetsItsOwnFlagGroupFalse)
{
    // Flags in the order Page, Mouse, Answer, Score, Visit.
    const struct {
        const char *kind;
        const char *flags;
    } cases[] = {
        {"SideVis", "01111"},     {"SLineD", "10111"},    {"LinkKlik", "10111"},   {"MusKlik", "10111"},
        {"MusInd", "10111"},      {"MusUd", "10111"},     {"DragDrop", "11011"},   {"RightText", "11011"},
        {"Caption", "11011"},     {"WrongText", "11011"}, {"OnScore", "11101"},    {"PageVisited", "11110"},
        {"Skanne", "11111"},      {"MemoryDone", "11111"}, {"Timeline", "11111"},  {"FremMusInd", "11111"},
    };
    for (const auto &c : cases) {
        // A new host for each kind, so that no taken flag or playing sound carries over. Kinds
        // expected at "11111" take no group but must still be played.
        TestHost host;
        media::EventSoundRule rule(host, 3);
        const QString file = host.sound(QStringLiteral("x.wav"));
        rule.play(QLatin1String(c.kind), file);
        EXPECT_EQ(flagsText(host.flags), QLatin1String(c.flags)) << c.kind;
        EXPECT_EQ(host.player.played, QStringList{file}) << c.kind;
        host.player.playOut();
        EXPECT_EQ(flagsText(host.flags), QStringLiteral("11111")) << c.kind << " is freed by its end";
    }
}

TEST(EventSoundRule, ThePlayerGetsTheFileAsItIsOnDisk)
{
    TestHost host;
    media::EventSoundRule rule(host, 3);
    const QString file = host.sound(QStringLiteral("K1S1.wav"));
    // Both the folder and the file name differ in letter case from what was written; the player
    // must still get the path as written.
    rule.play(QStringLiteral("MusKlik"), QDir(host.project.dataFolder()).filePath(QStringLiteral("Lyd/k1s1.WAV")));
    EXPECT_EQ(host.player.played, QStringList{file});
}

TEST(EventSoundRule, AMissingFilePlaysNothingAndTouchesNoFlag)
{
    TestHost host;
    media::EventSoundRule rule(host, 3);
    rule.play(QStringLiteral("SideVis"), QString());
    rule.play(QStringLiteral("SideVis"), host.project.dataFolder() + QStringLiteral("lyd/7.wav"));
    rule.play(QStringLiteral("SideVis"), host.project.dataFolder() + QStringLiteral("lyd")); // a folder
    // Looks at loads rather than plays: a refused file must not even reach the player, where it
    // would replace the sound held there.
    EXPECT_TRUE(host.player.loads.isEmpty());
    EXPECT_EQ(flagsText(host.flags), QStringLiteral("11111"));
}

TEST(EventSoundRule, ThePlayingMouseSoundIsNotRestartedButAnotherObjectsReplacesIt)
{
    TestHost host;
    media::EventSoundRule rule(host, 3);
    const QString first = host.sound(QStringLiteral("B1S1MI.wav"));
    const QString second = host.sound(QStringLiteral("B2S1MI.wav"));

    rule.play(QStringLiteral("MusInd"), first);
    // The same file, however its path is spelt, while it plays.
    rule.play(QStringLiteral("MusInd"), first);
    rule.play(QStringLiteral("MusKlik"), QDir(host.project.dataFolder()).filePath(QStringLiteral("lyd/../lyd/B1S1MI.wav")));
    // A project made on Windows may name it in another letter case.
    rule.play(QStringLiteral("MusKlik"), QDir(host.project.dataFolder()).filePath(QStringLiteral("LYD/b1s1mi.WAV")));
    rule.play(QStringLiteral("MusUd"), first);
    // Five calls, one load: the kind may change between mouse in, click and out, but the same file
    // on disk is left to play on.
    EXPECT_EQ(host.player.loads, QStringList{first});

    rule.play(QStringLiteral("MusInd"), second);
    EXPECT_EQ(host.player.played, (QStringList{first, second}));
    EXPECT_TRUE(host.ended.isEmpty()) << "a replaced sound reports no end";

    // Once the sound has ended it may play again.
    host.player.playOut();
    // The same file as the one just played is accepted, since the check holds only while it is
    // sounding.
    rule.play(QStringLiteral("MusInd"), second);
    EXPECT_EQ(host.player.played, (QStringList{first, second, second}));
}

TEST(EventSoundRule, NoMouseOverSoundCutsIntoThePageSound)
{
    TestHost host;
    media::EventSoundRule rule(host, 3);
    const QString page = host.sound(QStringLiteral("3.wav"));
    const QString mouseIn = host.sound(QStringLiteral("B1S3MI.wav"));
    const QString mouseOut = host.sound(QStringLiteral("B1S3MU.wav"));

    rule.play(QStringLiteral("SideVis"), page);
    rule.play(QStringLiteral("MusInd"), mouseIn);
    rule.play(QStringLiteral("MusUd"), mouseOut);
    // The refused mouse sounds are dropped, not queued: after the page sound ends, mouseIn has to
    // be asked for again before it plays.
    EXPECT_EQ(host.player.played, QStringList{page});
    EXPECT_FALSE(host.flags.PageSoundFree);

    host.player.playOut();
    rule.play(QStringLiteral("MusInd"), mouseIn);
    EXPECT_EQ(host.player.played, (QStringList{page, mouseIn}));
}

TEST(EventSoundRule, BackgroundVolumesReadEitherDecimalMarkAndFallBackToFive)
{
    const struct {
        const char *value;
        int volume;
    } cases[] = {
        {nullptr, 100}, {"5", 100}, {"1,5", 30}, {"1.5", 30}, {" 2,25 ", 45},
        {"0,125", 2},   // 2.5: a half goes to the even neighbour
        {"0,375", 8},   // 7.5
        {"abc", 100},   // no number: the default level, with a warning
        {"", 100},
        {"-1", 0}, {"-0,5", 0}, {"7", 100}, // the player's range holds
    };
    for (const auto &c : cases) {
        // A null value leaves the key out altogether, which is a different case from the empty
        // value further up the table.
        const QString text = c.value ? QStringLiteral("[Project]\nBgVol=%1\n").arg(QLatin1String(c.value))
                                     : QStringLiteral("[Project]\n");
        TestHost host(text);
        EXPECT_EQ(host.GetLoweredBackgroundVolume(), c.volume) << (c.value ? c.value : "(missing)");
    }
}

// The lowered level is 1.5 * 20 = 30 and the step is 3. The call to play takes 100 to 97, and 23
// ticks take it on to 28, the first value at or under 30. The sound starts on the following tick,
// which finds the level reached and takes no step of its own.
TEST(EventSoundRule, TheBackgroundComesDownOnTheTimerBeforeTheSoundStarts)
{
    for (const char *bgVol : {"1,5", "1.5"}) {
        test::StepClock clock;
        TestHost host(QStringLiteral("[Project]\nBgDefaultVol=5\nBgVol=%1\n").arg(QLatin1String(bgVol)));
        media::EventSoundRule rule(host, 3);
        host.startBackground(host.GetBackgroundVolume());
        ASSERT_EQ(host.backgroundVolume(), 100);
        const QString click = host.sound(QStringLiteral("B1S1.wav"));

        rule.play(QStringLiteral("MusKlik"), click);
        EXPECT_EQ(host.backgroundVolume(), 97) << "the first step is at once";
        // The flag is taken when the sound is accepted, so the group already counts as busy during
        // the fade.
        EXPECT_FALSE(host.flags.MouseSoundFree);
        EXPECT_TRUE(host.player.played.isEmpty());
        clock.ticks(23);
        EXPECT_EQ(host.backgroundVolume(), 28) << bgVol;
        EXPECT_TRUE(host.player.played.isEmpty()) << "the sound waits for the lowered level";
        clock.ticks(1);
        EXPECT_EQ(host.player.played, QStringList{click}) << bgVol;
        EXPECT_FALSE(rule.isLowering());
        auto *bg = static_cast<FakeBackgroundPlayer *>(host.background.player());
        EXPECT_EQ(bg->volumes.size(), 25u) << "start volume plus 24 steps of 3";
        // Further ticks must leave the volume alone now that the fade is over.
        clock.ticks(4);
        EXPECT_EQ(host.backgroundVolume(), 28);
    }
}

// The volume cannot go under 0, so a fade aiming at -1 * 20 = -20 would never arrive and the sound
// would wait for ever. The level is therefore held at 0, which steps of 3 reach from 100 in 34
// steps; 400 ticks leave ample room.
TEST(EventSoundRule, ANegativeLevelEndsTheFadeAndTheSoundPlays)
{
    for (const char *bgVol : {"-1", "-0,5"}) {
        SCOPED_TRACE(bgVol);
        test::StepClock clock;
        TestHost host(QStringLiteral("[Project]\nBgDefaultVol=5\nBgVol=%1\n").arg(QLatin1String(bgVol)));
        media::EventSoundRule rule(host, 3);
        host.startBackground(host.GetBackgroundVolume());
        const QString click = host.sound(QStringLiteral("B1S1.wav"));
        rule.play(QStringLiteral("MusKlik"), click);
        clock.ticks(400);
        EXPECT_EQ(host.player.played, QStringList{click});
        EXPECT_FALSE(rule.isLowering());
        EXPECT_EQ(host.backgroundVolume(), 0);
    }
}

// The lowered level is 80. Two ticks after the first play the volume is 91, so the first sound is
// still waiting when the second takes its place.
TEST(EventSoundRule, ANewerSoundReplacesOneWaitingForTheBackground)
{
    test::StepClock clock;
    TestHost host(QStringLiteral("[Project]\nBgVol=4\n"));
    media::EventSoundRule rule(host, 3);
    host.startBackground(100);
    const QString first = host.sound(QStringLiteral("B1S1.wav"));
    const QString second = host.sound(QStringLiteral("B2S1RT.wav"));

    rule.play(QStringLiteral("MusKlik"), first);
    clock.ticks(2);
    rule.play(QStringLiteral("RightText"), second);
    clock.ticks(10);
    EXPECT_EQ(host.player.played, QStringList{second});
    EXPECT_TRUE(host.ended.isEmpty());
    // The replaced sound reports no end, so its mouse flag stays taken beside the answer flag
    // until the second sound's end frees both.
    EXPECT_FALSE(host.flags.MouseSoundFree);
    EXPECT_FALSE(host.flags.AnswerSoundFree);
    host.player.playOut();
    EXPECT_EQ(flagsText(host.flags), QStringLiteral("11111"));

    // A waiting sound that is closed reports its end and never starts.
    host.background.setVolume(100);
    rule.play(QStringLiteral("MusKlik"), first);
    host.player.close();
    // One end from the second sound playing out, one from closing the first while it waited.
    EXPECT_EQ(host.ended.size(), 2);
    EXPECT_EQ(flagsText(host.flags), QStringLiteral("11111"));
    // Far more ticks than the fade needs, to show that closing also called off the pending start.
    clock.ticks(40);
    EXPECT_EQ(host.player.played, QStringList{second});
}

TEST(EventSoundRule, RestoreClimbsByOneAndStopsAtAPageChange)
{
    test::StepClock clock;
    TestHost host(QStringLiteral("[Project]\nBgDefaultVol=5\nBgVol=1\n"));
    media::EventSoundRule rule(host, 3);
    host.startBackground(28);

    rule.RestoreBackgroundVolume();
    EXPECT_EQ(host.backgroundVolume(), 29);
    clock.ticks(5);
    EXPECT_EQ(host.backgroundVolume(), 34);
    // The restore belongs to the page it began on: the next tick sees another page and gives up
    // without a step, so the volume stays at 34.
    host.page = 2;
    clock.ticks(1);
    EXPECT_FALSE(rule.isRestoring());
    clock.ticks(10);
    EXPECT_EQ(host.backgroundVolume(), 34);

    // On one page it climbs to the normal level and stops there.
    rule.RestoreBackgroundVolume();
    // The climb from 34 needs 66 steps; the ticks left over show that it does not pass 100.
    clock.ticks(100);
    EXPECT_EQ(host.backgroundVolume(), 100);
    EXPECT_FALSE(rule.isRestoring());

    // Lowering takes over from a restore under way.
    host.background.setVolume(50);
    // The restore steps to 51 at once, then lowering steps to 48. Ten ticks more reach 18, under
    // the level of 20, and the rest of the 20 ticks would expose a restore still climbing.
    rule.RestoreBackgroundVolume();
    rule.LowerBackgroundVolume();
    clock.ticks(20);
    EXPECT_EQ(host.backgroundVolume(), 18) << "51, 48, ..., 21, 18: the last step may pass the level";
}

TEST(EventSoundRule, TheViewerLowersByOneAStep)
{
    test::StepClock clock;
    TestHost host(QStringLiteral("[Project]\nBgVol=4\n"));
    // The second argument is the size of a lowering step: 1 here, 3 in the other tests.
    media::EventSoundRule rule(host, 1);
    host.startBackground(100);
    rule.LowerBackgroundVolume();
    EXPECT_EQ(host.backgroundVolume(), 99);
    clock.ticks(19);
    EXPECT_EQ(host.backgroundVolume(), 80) << "20 steps of 1";
    // The volume already stands at the level of 80, so this tick only ends the fade.
    clock.ticks(1);
    EXPECT_FALSE(rule.isLowering());
    EXPECT_EQ(host.backgroundVolume(), 80);
}

// BgVol asks for a lower level, but no background was started, so there is nothing to wait for and
// no clock is needed. A restore likewise has nothing to raise and must not stay under way.
TEST(EventSoundRule, WithoutABackgroundPlayerTheSoundStartsAtOnce)
{
    TestHost host(QStringLiteral("[Project]\nBgVol=1\n"));
    media::EventSoundRule rule(host, 3);
    const QString click = host.sound(QStringLiteral("B1S1.wav"));
    rule.play(QStringLiteral("MusKlik"), click);
    EXPECT_EQ(host.player.played, QStringList{click});
    rule.RestoreBackgroundVolume();
    EXPECT_FALSE(rule.isRestoring());
}
