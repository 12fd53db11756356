/*
 * Checks what happens when a sound finishes, and in which order. SoundEnded is given a host and
 * the path of the finished file, asks the host about its state, and calls back to free flags,
 * resume scanning and restore the background volume. The host here writes each of those calls into
 * one list, so a test can compare the whole sequence or look for a single step. IsOwnSoundOf,
 * tested separately with a table, decides whether a file belongs to an object.
 */
#include "media/sound/sound_end.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

/// Records what the end of a sound did, in order.
struct RecordingHost : media::SoundEndHost
{
    void freePageAndObjectSounds() override { steps << QStringLiteral("page+object free"); }
    void freeAnswerScoreAndVisitSounds() override { steps << QStringLiteral("answer+score+visit free"); }
    // Names the object whose sound scanning is waiting for; the tests leave it empty when there is
    // none.
    QString scanWaitsForSoundOf() const override { return scanWaitsFor; }
    void resumeScanning() override { steps << QStringLiteral("scan resumed"); }
    bool BackgroundPlayerCreated() const override { return background; }
    bool PageVideoPlaying() const override { return videoPlaying; }
    bool EventPlayerIdle() const override { return playerIdle; }
    void RestoreBackgroundVolume() override { steps << QStringLiteral("background restored"); }

    // The defaults describe the state in which the background may come back: its player exists, no
    // page video plays and the event player is idle. A case changes one of them to show that it
    // alone prevents the restoring.
    QString scanWaitsFor;
    bool background = true;
    bool videoPlaying = false;
    bool playerIdle = true;
    QStringList steps;
};

} // namespace

TEST(SoundEnd, OwnSoundOfAnObjectIsItsNameWithASoundExtensionInAnyCase)
{
    // The whole base name has to match, so B1S12 and B1S1MI are not B1S1, and a folder called
    // B1S1.wav does not count because only the last part of the path is looked at. Case is ignored
    // in the name as well as in the ending, while .ogg is not among the accepted endings.
    const struct {
        const char *file;
        const char *object;
        bool own;
    } cases[] = {
        {"/p/lyd/B1S1.wav", "B1S1", true},
        {"/p/lyd/b1s1.MP3", "B1S1", true},
        {"/p/lyd/B1S1.WMA", "b1s1", true},
        {"/p/lyd/B1S1.ogg", "B1S1", false},
        {"/p/lyd/B1S1MI.wav", "B1S1", false}, // the mouse-in sound is not the object's own
        {"/p/lyd/B1S12.wav", "B1S1", false},
        {"/p/B1S1.wav/other.wav", "B1S1", false},
        {"/p/lyd/B1S1.wav", "", false},
        {"", "B1S1", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(media::IsOwnSoundOf(QString::fromUtf8(c.file), QString::fromUtf8(c.object)), c.own)
            << c.file << " / " << c.object;
}

// The order matters: scanning resumes between the two groups of flags, and the background
// comes back last, after everything waiting on a flag is free.
TEST(SoundEnd, FreesTheFlagsResumesScanningOnTheScannedObjectsSoundAndRestoresTheBackground)
{
    RecordingHost host;
    host.scanWaitsFor = QStringLiteral("K2S3");
    media::SoundEnded(host, QStringLiteral("/p/lyd/K2S3.mp3"));
    // Compares the complete list, so an extra, missing or repeated step fails as well as a wrong
    // order.
    EXPECT_EQ(host.steps, (QStringList{QStringLiteral("page+object free"), QStringLiteral("scan resumed"),
                                       QStringLiteral("answer+score+visit free"),
                                       QStringLiteral("background restored")}));
}

TEST(SoundEnd, EveryEndFreesTheFlagsButOnlyTheRightStateTouchesScanningAndBackground)
{
    // The first three rows vary what scanning waits for and the file; the background still
    // returns. The last three each break one background condition. No row resumes scanning: K1S3
    // is not K2S3, and an empty name on either side matches nothing.
    const struct {
        const char *what;
        const char *scanWaitsFor;
        const char *file;
        bool background;
        bool videoPlaying;
        bool playerIdle;
        bool resumed;
        bool restored;
    } cases[] = {
        {"another object's sound", "K2S3", "/p/lyd/K1S3.wav", true, false, true, false, true},
        {"scanning waits for no sound", "", "/p/lyd/K2S3.wav", true, false, true, false, true},
        {"a failed sound with no file", "K2S3", "", true, false, true, false, true},
        {"no background player", "", "/p/lyd/1.wav", false, false, true, false, false},
        {"a page video plays", "", "/p/lyd/1.wav", true, true, true, false, false},
        {"a newer sound already plays", "", "/p/lyd/1.wav", true, false, false, false, false},
    };
    for (const auto &c : cases) {
        // A fresh host for each row, so steps from an earlier row cannot satisfy the checks.
        RecordingHost host;
        host.scanWaitsFor = QString::fromUtf8(c.scanWaitsFor);
        host.background = c.background;
        host.videoPlaying = c.videoPlaying;
        host.playerIdle = c.playerIdle;
        media::SoundEnded(host, QString::fromUtf8(c.file));
        // Only presence is tested here, because the order is pinned by the test above.
        EXPECT_TRUE(host.steps.contains(QStringLiteral("page+object free"))) << c.what;
        EXPECT_TRUE(host.steps.contains(QStringLiteral("answer+score+visit free"))) << c.what;
        EXPECT_EQ(host.steps.contains(QStringLiteral("scan resumed")), c.resumed) << c.what;
        EXPECT_EQ(host.steps.contains(QStringLiteral("background restored")), c.restored) << c.what;
    }
}
