/*
 * Runs the jukebox window through links, button clicks, keys and gaze targets, and checks what it
 * plays, shows, saves and reports. A fixture fills in two hosts of callbacks, and its click()
 * installs them just before handing the link over, so a test can still change a callback, the
 * project or a saved place up to that point. Many tests drive a fake player that records loads and
 * plays and ends or fails a track on demand, while a few clear the player factory and play real
 * files. Saved places and the toolbar's position lie in the settings store, outside the temporary
 * folder, so the fixture deletes those keys itself. A released jukebox takes its player and
 * widgets with it, and pointers to them must be fetched again after the next click.
 */
#include "media/windows/jukebox.h"

#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "media/fake_sound_players.h"
#include "media/sound/event_sound_player.h"
#include "media/wav_file.h"
#include "media/windows/media_window_scanner.h"
#include "platform/timer.h"
#include "support/fake_sound_card.h"
#include "support/logged_warnings.h"
#include "support/manual_clock_scope.h"
#include "support/player_signal_watch.h"

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;
using media::TfmJukebox;

namespace {

// The settings section that holds both the saved places, one key for each folder, and the
// toolbar's position under "CAT".
const QString kJukeboxQtb = QStringLiteral("QTB");
constexpr int kB = 100; // the big buttons' edge in these tests

/// A project in a temporary data folder with sound folders under "lyd", a jukebox whose
/// player plays nothing, and a record of what it asked of its program.
class Jukebox : public ::testing::Test
{
protected:
    // Fills in the two hosts but does not install them; click() does that, so a derived fixture or
    // a test can add or clear callbacks afterwards.
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid());
        dataFolder = data.path() + QLatin1Char('/');
        // Without the key the toolbar stands at the top, which the tile and toolbar positions
        // expected below are counted from.
        core::SettingsIni().deleteKey(kJukeboxQtb, QStringLiteral("CAT"));
        media.project = [this] { return &project; };
        media.buttonSize = [] { return kB; };
        media.closeMainPlayer = [this] { ++mainPlayerClosed; };
        media.windowMade = [this](const QString &className, QWidget *) { made << className; };
        host.dataFolder = [this] { return dataFolder; };
        host.openFolder = [this](const QString &folder) { opened << folder; };
        // Each new jukebox asks for a player, so `player` is overwritten then. The fake is made a
        // child of the owner, which deletes it; the fixture must not.
        host.makePlayer = [this](QObject *owner) -> media::EventSoundPlayer * {
            player = new test::FakeEventSoundPlayer;
            player->setParent(owner);
            return player;
        };
    }
    // The jukebox goes first, while the project and the lambdas' captured fixture still exist. The
    // empty media host then drops the callbacks that point into this fixture.
    void TearDown() override
    {
        media::releaseJukebox();
        media::setMediaWindowHost(media::MediaWindowHost());
        // The settings outlive the temporary folder: a place left behind would make a later test
        // with the same folder name start at another track.
        for (const QString &key : placeKeys)
            core::SettingsIni().deleteKey(kJukeboxQtb, key);
        core::SettingsIni().deleteKey(kJukeboxQtb, QStringLiteral("CAT"));
    }

    /// A folder of `count` sound files "Sang 01.mp3" ... below the data folder.
    QString makeFolder(const QString &relative, int count, const QString &suffix = QStringLiteral(".mp3"))
    {
        // A count of 0 gives just the folder. The files hold a single byte, enough for the fake
        // player but not for a real one. The checks are EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        const QString folder = dataFolder + relative;
        EXPECT_TRUE(QDir().mkpath(folder));
        for (int i = 1; i <= count; ++i)
            EXPECT_TRUE(test::writeBytes(folder + QStringLiteral("/Sang %1").arg(i, 2, 10, QLatin1Char('0')) + suffix,
                                        QByteArray("x")));
        return folder;
    }

    /// A click on `obj` whose link is `link`, as the click runner hands it over.
    bool click(const QString &link, bool fromDest = false, const QString &obj = QStringLiteral("B1S1"))
    {
        // The project keeps the link as written while the jukebox is handed it in lower case, as
        // two spellings of one link. The result tells whether the link was the jukebox's at all,
        // and is true even when its folder cannot be opened.
        project.writeString(obj, QStringLiteral("ExeFile"), link);
        media::setMediaWindowHost(media);
        media::setJukeboxHost(host);
        return media::ExecuteJukeboxLink(obj, link.toLower(), fromDest);
    }

    // Stores a place as "track#milliseconds" with the track counted from 0, and notes the key for
    // TearDown. Noting a key twice does no harm, since it is merely deleted twice.
    void rememberPlace(const QString &key, const QString &value)
    {
        placeKeys << key;
        core::SettingsIni().writeString(kJukeboxQtb, key, value);
    }

    // Needs a click that made the window first, because fmJukebox() is null until then. The
    // reference ends with releaseJukebox().
    TfmJukebox &jukebox() { return *media::fmJukebox(); }

    // Names the tiles of the page now shown, not of the whole folder. The number in a name is the
    // track's index in the folder, so the second page of twenty begins with P20.
    QStringList tileNames() const
    {
        QStringList names;
        for (QPushButton *tile : media::fmJukebox()->tiles())
            names << tile->objectName();
        return names;
    }

    /// The face of a tile as drawn.
    static QColor face(QPushButton *tile) { return tile->grab().toImage().pixelColor(tile->width() - 3, tile->height() / 2); }

    // Declared first and therefore destroyed last, after the members that work with files inside
    // it.
    QTemporaryDir data;
    QString dataFolder;
    core::IniDocument project;
    // Takes the place of real message boxes, so that a message is recorded and the test does not
    // wait for a user.
    core::ScopedScriptedDialogs dialogs;
    media::MediaWindowHost media;
    media::JukeboxHost host;
    QStringList made;
    // Owned by the object that asked for it, so it dangles between releaseJukebox() and the next
    // click. It stays null in tests that clear makePlayer.
    test::FakeEventSoundPlayer *player = nullptr;
    QStringList opened;
    // Settings keys for TearDown to delete. A test that plays another folder than lyd/Musik adds
    // its key, in lower case for a relative link.
    QStringList placeKeys{QStringLiteral("musik")};
    int mainPlayerClosed = 0;
};

// Gives an empty text when no message was shown, so that a missing message fails the comparison
// and last() is not called on an empty list.
QString lastMessage(const core::ScriptedDialogService &dialogs)
{
    return dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().text;
}

} // namespace

// The link arrives in lower case, yet the path played carries the folder's own spelling
// "lyd/Musik".
TEST_F(Jukebox, APlayLinkOpensItsFolderUnderLydAndPlaysTheFirstTrack)
{
    makeFolder(QStringLiteral("lyd/Musik"), 3);
    ASSERT_TRUE(click(QStringLiteral("play:Musik/s")));
    TfmJukebox &w = jukebox();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.JukeboxDir, QStringLiteral("musik")) << "the link's folder text, without \"/s\"";
    EXPECT_EQ(w.FileListBox1(), (QStringList{QStringLiteral("Sang 01.mp3"), QStringLiteral("Sang 02.mp3"),
                                             QStringLiteral("Sang 03.mp3")}));
    // One entry means that opening the folder started a single track and did not run on through
    // the list.
    ASSERT_EQ(player->played.size(), 1);
    EXPECT_TRUE(player->played.first().endsWith(QStringLiteral("lyd/Musik/Sang 01.mp3"))) << player->played.first().toStdString();
    EXPECT_EQ(mainPlayerClosed, 1);
    EXPECT_EQ(made, QStringList{QStringLiteral("TfmJukebox")}) << "the program learns of the window";
    EXPECT_TRUE(w.isPlaying);
    EXPECT_TRUE(w.btnPause()->isVisible());
    EXPECT_FALSE(w.btnPlay()->isVisible());
    EXPECT_EQ(w.tileOf(0)->text(), QStringLiteral("Sang 01"));
    EXPECT_EQ(face(w.tileOf(0)), QColor(0, 128, 0)) << "the loaded track's tile is green";
    EXPECT_EQ(face(w.tileOf(1)), QColor(23, 23, 23));
}

// A false result leaves the link to whoever asks next. The last link contains "play:" but does not
// begin with it, so finding the word somewhere in the text is not enough.
TEST_F(Jukebox, OtherLinksAreLeftToTheirOwnWindows)
{
    for (const char *link : {"shif:Musik", "xyz", "sang.mp3", " splay:Musik"}) {
        EXPECT_FALSE(click(QLatin1String(link))) << link;
        EXPECT_EQ(media::fmJukebox(), nullptr) << link << ": no window made for another link";
    }
}

// Each link is one that a looser check would accept: Udenfor exists and holds two sounds, and
// lyd/Musik/../../Udenfor leads to it from a valid folder. The links "play:/s" and "play:" leave
// no folder name, which would mean lyd itself, and lyd exists and holds a sound.
TEST_F(Jukebox, MissingFoldersFoldersOutsideLydAndFilesGiveTheMissingFolderMessage)
{
    makeFolder(QStringLiteral("lyd/Musik"), 1);
    makeFolder(QStringLiteral("Udenfor"), 2);
    makeFolder(QStringLiteral("lyd"), 0);
    ASSERT_TRUE(test::writeBytes(dataFolder + QStringLiteral("lyd/enkelt.wav"), QByteArray("x")));
    const char *links[] = {"play:Findes ikke", "play:../Udenfor", "play:Musik/../../Udenfor", "play:enkelt.wav",
                           "play:/s", "play:"};
    for (const char *link : links) {
        // Clears the last round's message, since every link expects the same text and an old one
        // would pass for a new one.
        dialogs.reset();
        EXPECT_TRUE(click(QLatin1String(link))) << link << ": a jukebox link is the jukebox's even when it fails";
        EXPECT_EQ(lastMessage(dialogs), QStringLiteral("Mappen, der linkes til, eksisterer ikke.")) << link;
        // The window exists by now, unlike after a link of another kind, but it is not shown.
        EXPECT_FALSE(jukebox().isVisible()) << link;
        EXPECT_TRUE(player->played.isEmpty()) << link;
    }
    // Opening the file manager is for a folder that is valid but has no sounds, not for a refused
    // link.
    EXPECT_TRUE(opened.isEmpty());
}

// The text file makes the folder non-empty, so what counts is the number of sound files, not of
// files.
TEST_F(Jukebox, AFolderWithoutSoundsOpensInTheFileManager)
{
    const QString folder = makeFolder(QStringLiteral("lyd/Tom"), 0);
    ASSERT_TRUE(test::writeBytes(folder + QStringLiteral("/noter.txt"), QByteArray("x")));
    ASSERT_TRUE(click(QStringLiteral("play:Tom")));
    EXPECT_EQ(lastMessage(dialogs), QStringLiteral("Mappen, der linkes til, indeholder ingen lydfiler. Mappen åbnes!"));
    ASSERT_EQ(opened.size(), 1);
    // Compared as directories, so that a trailing slash or another spelling of the same path makes
    // no difference.
    EXPECT_EQ(QDir(opened.first()), QDir(folder));
    EXPECT_FALSE(jukebox().isVisible());
}

// Five files give three tracks: mp3, wav and wma are taken in whatever case, ogg and txt are not.
// The files are written with b first, so the expected list also shows that the tracks are sorted.
TEST_F(Jukebox, FileExtensionsAndNamesAreTakenWithoutRegardToCase)
{
    const QString folder = makeFolder(QStringLiteral("lyd/Blandet"), 0);
    for (const char *name : {"b.WAV", "A.mp3", "c.Wma", "d.ogg", "e.txt"})
        ASSERT_TRUE(test::writeBytes(folder + QLatin1Char('/') + QLatin1String(name), QByteArray("x")));
    // The place of a relative link is kept under the folder text in lower case, whatever the case
    // of the link or of the folder on disk.
    placeKeys << QStringLiteral("blandet");
    ASSERT_TRUE(click(QStringLiteral("play:BLANDET")));
    EXPECT_EQ(jukebox().FileListBox1(), (QStringList{QStringLiteral("A.mp3"), QStringLiteral("b.WAV"), QStringLiteral("c.Wma")}));
}

// A track of the project's sound folder that is a link to the user's own sound, and a
// cover linked to the user's photo, are none of the project's: left out, never played.
TEST_F(Jukebox, TracksAndCoversThatLeadOutOfTheProjectAreLeftOut)
{
    // One real track must remain, or the folder would count as one without sounds and no window
    // would open.
    const QString folder = makeFolder(QStringLiteral("lyd/Musik"), 1);
    QTemporaryDir home;
    ASSERT_TRUE(test::writeBytes(home.filePath(QStringLiteral("dagbog.mp3")), QByteArray("x")));
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::red);
    // A real, readable picture, so that an empty Image1 can only mean the cover was refused and
    // not that it failed to load.
    ASSERT_TRUE(photo.save(home.filePath(QStringLiteral("photo.jpg")), "JPG"));
    // Named to sort before "Sang 01.mp3": if it were let in, it would be the first track and would
    // be played at once.
    ASSERT_TRUE(QFile::link(home.filePath(QStringLiteral("dagbog.mp3")), folder + QStringLiteral("/A dagbog.mp3")));
    ASSERT_TRUE(QFile::link(home.filePath(QStringLiteral("photo.jpg")), folder + QStringLiteral("/folder.jpg")));
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    EXPECT_EQ(jukebox().FileListBox1(), QStringList{QStringLiteral("Sang 01.mp3")});
    ASSERT_EQ(player->played.size(), 1);
    EXPECT_TRUE(player->played.first().endsWith(QStringLiteral("Sang 01.mp3")));
    EXPECT_TRUE(jukebox().findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull()) << "no cover from outside";
}

// The names hold a leading dash, quotes, a colon and a line break, all of which must reach the
// list and the player unchanged. They sort before the names in "s", so the list begins with them:
// 3 + 10000 files make 10003 tracks.
TEST_F(Jukebox, OddNamesAndManyFilesAreTracksLikeAnyOther)
{
    const QString folder = makeFolder(QStringLiteral("lyd/Mange"), 0);
    const QStringList odd = {QStringLiteral("-a \"b\".wav"), QStringLiteral("c:d.mp3"), QStringLiteral("e\nf.wma")};
    for (const QString &name : odd)
        ASSERT_TRUE(test::writeBytes(folder + QLatin1Char('/') + name, QByteArray("x")));
    for (int i = 0; i < 10000; ++i)
        ASSERT_TRUE(test::writeBytes(folder + QStringLiteral("/s%1.mp3").arg(i, 5, 10, QLatin1Char('0')), QByteArray()));
    placeKeys << QStringLiteral("mange");
    ASSERT_TRUE(click(QStringLiteral("play:Mange")));
    TfmJukebox &w = jukebox();
    EXPECT_EQ(w.FileListBox1().size(), 10003);
    EXPECT_EQ(w.FileListBox1().mid(0, 3), odd);
    // Ten thousand tracks must not mean ten thousand buttons: the default grid of 4 by 5 makes 20
    // tiles and the arrows fetch the rest.
    EXPECT_EQ(tileNames().size(), 20) << "one page of tiles at a time";
    EXPECT_TRUE(w.btnNextTrackpage()->isVisible());
    // A tile shows the name without its extension and otherwise as it is on disk.
    EXPECT_EQ(w.tileOf(0)->text(), QStringLiteral("-a \"b\""));
    EXPECT_TRUE(player->played.first().endsWith(QStringLiteral("lyd/Mange/-a \"b\".wav")));
}

// A start is the saved place less 5000 ms, but not below 0: 65000 gives 60000, while 3000 and 5000
// both give 0. A text that is not two valid numbers, or a track outside the folder, drops the
// whole place: "9#10000" with four tracks starts track 0 at 0, not at 5000. Blanks around the text
// are accepted, so " 1#9000 " starts track 1 at 4000.
TEST_F(Jukebox, PlaybackResumesFiveSecondsBeforeTheSavedPlace)
{
    makeFolder(QStringLiteral("lyd/Musik"), 4);
    const struct {
        const char *stored;
        int track;
        qint64 from;
    } cases[] = {
        {"0#3000", 0, 0},      {"2#65000", 2, 60000}, {"3#5000", 3, 0},  {"0#0", 0, 0},
        {"abc", 0, 0},         {"-1#-5", 0, 0},       {"1#", 0, 0},      {"9#10000", 0, 0},
        {"1#2#3", 0, 0},       {" 1#9000 ", 1, 4000},
    };
    for (const auto &c : cases) {
        rememberPlace(QStringLiteral("musik"), QLatin1String(c.stored));
        // A folder that is still loaded would merely be shown again without its place being read.
        // The place is stored before this release, so the test also relies on the release not
        // writing one of its own.
        media::releaseJukebox();
        ASSERT_TRUE(click(QStringLiteral("play:Musik")));
        ASSERT_FALSE(player->startedAt.isEmpty()) << c.stored;
        EXPECT_EQ(player->startedAt.last(), c.from) << c.stored;
        EXPECT_EQ(jukebox().selectedTrack(), c.track) << c.stored;
        EXPECT_TRUE(player->played.last().endsWith(QStringLiteral("Sang %1.mp3").arg(c.track + 1, 2, 10, QLatin1Char('0'))))
            << c.stored;
    }
}

// Twenty is the edge case: one more track would need a second page and show the next arrow.
TEST_F(Jukebox, TwentyTracksInFourByFiveFillOnePageWithoutArrows)
{
    makeFolder(QStringLiteral("lyd/Musik"), 20);
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    TfmJukebox &w = jukebox();
    EXPECT_EQ(tileNames().size(), 20);
    EXPECT_EQ(tileNames().first(), QStringLiteral("P0"));
    EXPECT_EQ(tileNames().last(), QStringLiteral("P19"));
    EXPECT_FALSE(w.btnPrevTrackpage()->isVisible());
    EXPECT_FALSE(w.btnNextTrackpage()->isVisible());

    // Tiles in reading order: 4 to a row, 5 rows below the cover.
    const QRect screen = w.geometry();
    // The divisions drop their remainders as the window's own must. On a screen of 1920 by 1080
    // the width is (1920 - 300 - 50) / 4 = 392 and the pitch (1080 - 200) / 5 = 176. Tile 0 is
    // then at 160, 158 with a height of 166.
    const int width = (screen.width() - 3 * kB - 10 * 5) / 4;
    const int pitch = (screen.height() - 2 * kB) / 5;
    EXPECT_EQ(w.tileOf(0)->geometry(), QRect(150 + 10, 158, width, pitch - 10));
    // Index 6 is column 2 of row 1, since 6 = 1 * 4 + 2. With the widths above it stands at x =
    // 160 + 2 * 402 = 964 and y = 158 + 176 = 334.
    EXPECT_EQ(w.tileOf(6)->geometry(), QRect(150 + 10 + 2 * (width + 10), 158 + pitch, width, pitch - 10));
}

// Columns and rows are accepted or refused together: "0x3" gives 4 by 5, not 4 by 3. Thirty tracks
// are more than the largest grid here holds, 25, so the next arrow is expected in every case.
TEST_F(Jukebox, TheObjectsLayoutSetsTheGridAndBadDigitsFallBackToFourByFive)
{
    makeFolder(QStringLiteral("lyd/Musik"), 30);
    const struct {
        const char *layout;
        int cols;
        int rows;
    } cases[] = {{"3x2", 3, 2}, {"5x5", 5, 5}, {"9x0", 4, 5}, {"0x3", 4, 5}, {"ax5", 4, 5}, {"3", 4, 5}, {"", 4, 5}};
    for (const auto &c : cases) {
        project.writeString(QStringLiteral("B1S1"), QStringLiteral("JLayout"), QLatin1String(c.layout));
        // The same folder is asked for each time, so without a new window the old grid would
        // simply be shown again.
        media::releaseJukebox();
        ASSERT_TRUE(click(QStringLiteral("play:Musik")));
        EXPECT_EQ(jukebox().cols, c.cols) << c.layout;
        EXPECT_EQ(jukebox().rows, c.rows) << c.layout;
        EXPECT_EQ(tileNames().size(), c.cols * c.rows) << c.layout;
        EXPECT_TRUE(jukebox().btnNextTrackpage()->isVisible()) << c.layout;
    }
}

// Twenty-five tracks make one full page and one of five. A tile keeps its track's index in its
// name, so the second page shows P20 to P24 and not P0 to P4.
TEST_F(Jukebox, TheArrowsTurnTheTilePagesAndALastPartialPageStops)
{
    makeFolder(QStringLiteral("lyd/Musik"), 25);
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    TfmJukebox &w = jukebox();
    QTest::mouseClick(w.btnNextTrackpage(), Qt::LeftButton);
    EXPECT_EQ(tileNames(), (QStringList{QStringLiteral("P20"), QStringLiteral("P21"), QStringLiteral("P22"),
                                        QStringLiteral("P23"), QStringLiteral("P24")}));
    EXPECT_TRUE(w.btnPrevTrackpage()->isVisible());
    EXPECT_FALSE(w.btnNextTrackpage()->isVisible());
    // Called directly because the arrow is hidden by now: the handler has to hold the limit itself
    // and not rely on the button being out of reach.
    w.btnNextTrackpageClick();
    EXPECT_EQ(tileNames().first(), QStringLiteral("P20")) << "no page after the last";
    QTest::mouseClick(w.btnPrevTrackpage(), Qt::LeftButton);
    EXPECT_EQ(tileNames().size(), 20);
    EXPECT_EQ(tileNames().first(), QStringLiteral("P0"));
    EXPECT_EQ(player->played.size(), 1) << "turning pages plays nothing";
}

// Starts at index 24, the last of 25 tracks, so that a single end wraps the track and must turn
// the page back as well.
TEST_F(Jukebox, TheLastTrackEndingWrapsToTheFirstTrackAndItsPage)
{
    makeFolder(QStringLiteral("lyd/Musik"), 25);
    rememberPlace(QStringLiteral("musik"), QStringLiteral("24#0"));
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    TfmJukebox &w = jukebox();
    EXPECT_EQ(tileNames().first(), QStringLiteral("P20"));
    player->playOut();
    EXPECT_EQ(w.selectedTrack(), 0);
    EXPECT_EQ(tileNames().first(), QStringLiteral("P0"));
    EXPECT_FALSE(w.btnPrevTrackpage()->isVisible());
    EXPECT_TRUE(player->played.last().endsWith(QStringLiteral("Sang 01.mp3")));
    EXPECT_EQ(face(w.tileOf(0)), QColor(0, 128, 0));
    // The title gives the index counted from 0 and then the number of tracks, so the first track
    // of 25 reads 0/25.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Jukebox spiller nu: Sang 01.mp3  0/25"));

    player->playOut();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Jukebox spiller nu: Sang 02.mp3  1/25"));
    // The old tile must go dark when the next lights up, here on the same page, where the tiles
    // need not be made anew.
    EXPECT_EQ(face(w.tileOf(0)), QColor(23, 23, 23));
}

// The player reports a track played to its end separately from a stop. If a stop counted as an
// end, closing the jukebox would start the next track.
TEST_F(Jukebox, AStopDoesNotAdvance)
{
    makeFolder(QStringLiteral("lyd/Musik"), 3);
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    player->stop(); // ends the sound without playing it out
    EXPECT_EQ(player->played.size(), 1);
    EXPECT_EQ(jukebox().selectedTrack(), 0);
}

// A file that cannot be played is skipped with a line in the log, wrapping as an end does; a
// folder whose every file fails stops with no tile lit and the play button shown.
TEST_F(Jukebox, AFileThatCannotBePlayedIsSkippedAndAFolderOfOnlyBadFilesStops)
{
    makeFolder(QStringLiteral("lyd/Musik"), 3);
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    TfmJukebox &w = jukebox();
    // Tile 1 is not the loaded track here, so its style is the unlit one that every tile must have
    // when play gives up.
    const QString unlitStyle = w.tiles().at(1)->styleSheet();
    {
        // Kept to this block, so that exactly the first failure's line is counted and not those of
        // the later ones.
        test::Warnings warnings;
        player->failToPlay();
        EXPECT_EQ(w.selectedTrack(), 1) << "the next track follows a bad one";
        ASSERT_EQ(warnings.texts.size(), 1);
        EXPECT_TRUE(warnings.texts.at(0).contains(QStringLiteral("Sang 01.mp3"))) << warnings.texts.at(0).toStdString();
    }
    player->playOut(); // a good track resets the count of bad ones in a row
    EXPECT_EQ(w.selectedTrack(), 2);
    player->failToPlay();
    EXPECT_EQ(w.selectedTrack(), 0) << "a bad last track wraps to the first";
    // Second failure in a row, after the one on track 2. Had playOut() above not reset the count,
    // this would be the third and the jukebox would stop here, one track too early.
    player->failToPlay();
    EXPECT_EQ(w.selectedTrack(), 1);
    EXPECT_TRUE(player->isPlaying());
    player->failToPlay(); // the third bad one in a row: every track failed
    EXPECT_FALSE(player->isActive());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(w.isPlaying);
    for (QPushButton *tile : w.tiles())
        EXPECT_EQ(tile->styleSheet(), unlitStyle) << "tile " << tile->objectName().toStdString() << " still lit";
    // Asks whether the button itself is hidden, whatever the state of the window around it.
    EXPECT_TRUE(w.btnPlay()->isVisibleTo(&w));
    EXPECT_FALSE(w.btnPause()->isVisibleTo(&w));
    const int plays = player->played.size();
    // A next track that was merely posted to the event loop would start here, so the number of
    // plays is compared after it has run.
    QCoreApplication::processEvents();
    EXPECT_EQ(player->played.size(), plays) << "nothing more is tried";
}

// A pause does two things: it holds the sound and turns autoPlay off. Choosing a tile starts that
// track but leaves autoPlay off, so its end is followed by nothing; the play button turns it on
// again.
TEST_F(Jukebox, PausingThenChoosingATilePlaysItWithoutAdvancingUntilPlayIsPressed)
{
    makeFolder(QStringLiteral("lyd/Musik"), 4);
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    TfmJukebox &w = jukebox();
    QTest::mouseClick(w.btnPause(), Qt::LeftButton);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(w.btnPlay()->isVisible());
    EXPECT_FALSE(w.autoPlay);

    QTest::mouseClick(w.tileOf(2), Qt::LeftButton);
    EXPECT_TRUE(player->played.last().endsWith(QStringLiteral("Sang 03.mp3")));
    EXPECT_EQ(player->startedAt.last(), 0);
    EXPECT_TRUE(w.btnPause()->isVisible());
    EXPECT_EQ(face(w.tileOf(2)), QColor(0, 128, 0));
    EXPECT_EQ(face(w.tileOf(0)), QColor(23, 23, 23));
    const int plays = int(player->played.size());
    player->playOut();
    EXPECT_EQ(player->played.size(), plays) << "paused once: nothing follows";

    // Play plays the chosen track again, and from then on the next ones follow.
    QTest::mouseClick(w.btnPlay(), Qt::LeftButton);
    EXPECT_TRUE(w.autoPlay);
    // The chosen track has played out, so there is nothing to resume and it is started afresh. It
    // is still index 2, and the next end moves on to index 3, "Sang 04.mp3".
    EXPECT_TRUE(player->played.last().endsWith(QStringLiteral("Sang 03.mp3")));
    player->playOut();
    EXPECT_TRUE(player->played.last().endsWith(QStringLiteral("Sang 04.mp3")));
}

// Tells resuming from restarting by the number of plays: a restart would add to `played` and lose
// the place within the track.
TEST_F(Jukebox, PauseAndPlayHoldAndResumeTheSameTrack)
{
    makeFolder(QStringLiteral("lyd/Musik"), 2);
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    TfmJukebox &w = jukebox();
    QTest::mouseClick(w.btnPause(), Qt::LeftButton);
    QTest::mouseClick(w.btnPlay(), Qt::LeftButton);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->played.size(), 1) << "resumed, not started again";
    // Both the hold and the resume go through the player's pause, so one press of each button
    // gives two entries.
    EXPECT_EQ(player->pausedFiles.size(), 2);
    // The loaded tile while playing does nothing; while paused it resumes.
    QTest::mouseClick(w.tileOf(0), Qt::LeftButton);
    EXPECT_EQ(player->played.size(), 1);
    QTest::mouseClick(w.btnPause(), Qt::LeftButton);
    QTest::mouseClick(w.tileOf(0), Qt::LeftButton);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->played.size(), 1);
}

// The buttons stop at the first and last track, unlike a track's natural end, which wraps round.
TEST_F(Jukebox, PreviousAndNextStopAtTheEndsAndTurnThePage)
{
    makeFolder(QStringLiteral("lyd/Musik"), 21);
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    TfmJukebox &w = jukebox();
    QTest::mouseClick(w.btnPrev(), Qt::LeftButton);
    EXPECT_EQ(player->played.size(), 1) << "nothing before the first track";
    // Index 19 is the last tile of the first page, so a single step to 20 crosses to the second
    // page, which holds one tile.
    rememberPlace(QStringLiteral("musik"), QStringLiteral("19#0"));
    media::releaseJukebox();
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    // A new reference, because `w` died with the window released above.
    TfmJukebox &v = jukebox();
    QTest::mouseClick(v.btnNext(), Qt::LeftButton);
    EXPECT_EQ(v.selectedTrack(), 20);
    EXPECT_EQ(tileNames(), QStringList{QStringLiteral("P20")});
    const int plays = int(player->played.size());
    QTest::mouseClick(v.btnNext(), Qt::LeftButton);
    EXPECT_EQ(player->played.size(), plays) << "nothing after the last track";
    QTest::mouseClick(v.btnPrev(), Qt::LeftButton);
    EXPECT_EQ(v.selectedTrack(), 19);
    EXPECT_EQ(tileNames().size(), 20);
    EXPECT_TRUE(player->played.last().endsWith(QStringLiteral("Sang 20.mp3")));
}

// There are two ways to close: btnClosePlay hides the window and keeps the folder loaded and
// playing, while btnClose saves the place, stops and forgets the folder. What the next link does
// depends on which was used.
TEST_F(Jukebox, CloseKeepsThePlaceAndStopsWhileCloseAndPlayGoesOn)
{
    makeFolder(QStringLiteral("lyd/Musik"), 3);
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    TfmJukebox &w = jukebox();
    QTest::mouseClick(w.tileOf(1), Qt::LeftButton);
    player->positionMs = 65000;
    QTest::mouseClick(w.btnClosePlay(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(player->isPlaying()) << "the music goes on";
    // A relative folder loaded already only shows again.
    const int loads = int(player->loads.size());
    // No new load, since that would restart the track the user is listening to.
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(player->loads.size(), loads);

    QTest::mouseClick(w.btnClose(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(player->isActive());
    // The empty folder name is what makes the next link load the folder again and read the saved
    // place, and not merely show the window.
    EXPECT_TRUE(w.JukeboxDir.isEmpty());
    EXPECT_EQ(core::SettingsIni().readString(kJukeboxQtb, QStringLiteral("musik"), QString()), QStringLiteral("1#65000"));
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    // Saved as 1#65000, started at 65000 - 5000 = 60000.
    EXPECT_EQ(player->startedAt.last(), 60000) << "the next link starts five seconds before the place";
    EXPECT_EQ(w.selectedTrack(), 1);
}

// Two folders with the same last name show that a full-path link keeps its place under the whole
// path. JukeboxDir is "Musik" for both and could not tell them apart.
TEST_F(Jukebox, FullPathLinksReloadAndKeepAPlacePerWholeFolder)
{
    const QString first = makeFolder(QStringLiteral("a/Musik"), 2);
    const QString second = makeFolder(QStringLiteral("b=c/Musik"), 3);
    // The settings file writes "key=value", so "=" in a path is stored as %3D. The single arg()
    // fills %1, the lowest marker in the text, and leaves the %3 of %3D as it is.
    placeKeys << QDir::cleanPath(first) << QStringLiteral("%1/b%3Dc/Musik").arg(data.path());
    ASSERT_TRUE(click(QStringLiteral("play:") + first, true));
    TfmJukebox &w = jukebox();
    EXPECT_EQ(w.JukeboxDir, QStringLiteral("Musik")) << "the folder's own name";
    EXPECT_EQ(w.placeKey(), QDir::cleanPath(first));
    QTest::mouseClick(w.tileOf(1), Qt::LeftButton);
    player->positionMs = 20000;
    QTest::mouseClick(w.btnClosePlay(), Qt::LeftButton);
    // Saves 1#20000 on its own, without stopping the player; the last check below starts from it.
    w.Saveposition1Click();

    // Another folder of the same name keeps its own place; "=" cannot stand in a key.
    ASSERT_TRUE(click(QStringLiteral("play:") + second, true));
    EXPECT_EQ(w.placeKey(), QStringLiteral("%1/b%3Dc/Musik").arg(data.path()));
    EXPECT_EQ(w.selectedTrack(), 0);
    EXPECT_EQ(player->startedAt.last(), 0);

    // The full-path link reloads at its place even though a folder "Musik" is loaded.
    const int loads = int(player->loads.size());
    ASSERT_TRUE(click(QStringLiteral("play:") + first, true));
    // A full-path link loads again each time, where a relative link to a loaded folder merely
    // shows the window.
    EXPECT_GT(player->loads.size(), loads);
    EXPECT_EQ(w.selectedTrack(), 1);
    // Saved at 20000, started five seconds earlier.
    EXPECT_EQ(player->startedAt.last(), 15000);
}

// The tiles begin at 158 below a toolbar at the top and at 20 when it stands at the bottom, so
// they and the arrows all move up by 138. The second press must bring everything back to where it
// was.
TEST_F(Jukebox, ThePlaceButtonMovesTheToolbarAndTheTilesWithIt)
{
    makeFolder(QStringLiteral("lyd/Musik"), 8);
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    TfmJukebox &w = jukebox();
    EXPECT_EQ(w.pnlMain()->y(), 10);
    EXPECT_EQ(w.pnlMain()->x(), (w.width() - w.pnlMain()->width()) / 2);
    const int tileTop = w.tileOf(0)->y();
    const int arrowTop = w.btnNextTrackpage()->y();
    QTest::mouseClick(w.imgPosTools(), Qt::LeftButton);
    // The default given is true, so a button that saved nothing would fail here and not pass by
    // accident.
    EXPECT_FALSE(core::SettingsIni().readBool(kJukeboxQtb, QStringLiteral("CAT"), true));
    EXPECT_EQ(w.pnlMain()->y(), w.height() - w.pnlMain()->height() - 20);
    EXPECT_EQ(w.tileOf(0)->y(), tileTop - (158 - 20));
    EXPECT_EQ(w.btnNextTrackpage()->y(), arrowTop - (158 - 20));
    QTest::mouseClick(w.imgPosTools(), Qt::LeftButton);
    EXPECT_EQ(w.pnlMain()->y(), 10);
    EXPECT_EQ(w.tileOf(0)->y(), tileTop);
}

// The place must be written although the window closes for another reason than btnClose: track 0
// at 7000 ms gives "0#7000".
TEST_F(Jukebox, TheFolderButtonClosesThePlayerAndOpensTheFolder)
{
    const QString folder = makeFolder(QStringLiteral("lyd/Musik"), 2);
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    TfmJukebox &w = jukebox();
    player->positionMs = 7000;
    QTest::mouseClick(w.imgOpenFolder(), Qt::LeftButton);
    EXPECT_EQ(lastMessage(dialogs), QStringLiteral("Lydafspilleren lukkes, når mappen åbnes."));
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(player->isActive());
    EXPECT_EQ(core::SettingsIni().readString(kJukeboxQtb, QStringLiteral("musik"), QString()), QStringLiteral("0#7000"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QDir(opened.first()), QDir(folder));
}

// The window is hidden but the folder still loaded when StopPlayer() comes. If the folder name
// were kept, the next link would show a silent window and load nothing.
TEST_F(Jukebox, StoppingThePlayerForgetsTheFolder)
{
    makeFolder(QStringLiteral("lyd/Musik"), 2);
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    QTest::mouseClick(jukebox().btnClosePlay(), Qt::LeftButton);
    jukebox().StopPlayer();
    EXPECT_FALSE(player->isActive());
    const int loads = int(player->loads.size());
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    EXPECT_GT(player->loads.size(), loads) << "the next link loads the folder again";
    EXPECT_TRUE(player->isPlaying());
}

/// Switch scanning over the toolbar, the arrows and the tiles.
class JukeboxScanning : public Jukebox
{
protected:
    // The base runs first, because it fills the host that these callbacks are added to; click()
    // installs the whole later.
    void SetUp() override
    {
        Jukebox::SetUp();
        media.scanningRuns = [] { return true; };
        // Read when the scanner asks and not copied here, so a test can set the field after SetUp
        // and before its click.
        media.autoScan = [this] { return autoScan; };
        media.pageHasScanMode = [] { return true; };
        media.scanStepInterval = [] { return 1000; };
        media.scanBlinkInterval = [] { return 250; };
        media.pauseMainScanning = [this] { calls << QStringLiteral("pause"); };
        media.resumeMainScanning = [this] { calls << QStringLiteral("resume"); };
        media.setMainScanKeys = [this](int click, int move) { calls << QStringLiteral("keys %1 %2").arg(click).arg(move); };
    }

    // Gives "-" when the frame is hidden or stands on nothing, so a lost frame shows up as a
    // difference in the list of names.
    QString framed() const
    {
        const TfmJukebox &w = *media::fmJukebox();
        const media::MediaWindowScanner &s = *w.scanner();
        return s.pnlScan()->isVisible() && s.scObject() ? s.scObject()->objectName() : QStringLiteral("-");
    }

    // False means the user steps with a key; true means a timer steps.
    bool autoScan = false;
    // What the jukebox asked of the main window's scanning, in order, so that both the calls and
    // their sequence can be compared.
    QStringList calls;
};

// With the main window's keys set to 0 while the jukebox is open, one press cannot work both
// windows. Two tracks give seven stops, five buttons and two tiles, so eight steps go once round
// and one further, to btnPause.
TEST_F(JukeboxScanning, TheSwitchStepsOverWhatIsShownAndPlaysTheFramedTile)
{
    makeFolder(QStringLiteral("lyd/Musik"), 2);
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    TfmJukebox &w = jukebox();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("pause"), QStringLiteral("keys 0 0")}));
    QStringList seen{framed()};
    for (int step = 0; step < 8; ++step) {
        QTest::keyClick(&w, Qt::Key_Up); // [Project] ScanMoveKey 38
        seen << framed();
    }
    // The play button and the paging arrows are hidden and passed over.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("btnPrev"), QStringLiteral("btnPause"), QStringLiteral("btnNext"),
                                 QStringLiteral("btnClose"), QStringLiteral("btnClosePlay"), QStringLiteral("P0"),
                                 QStringLiteral("P1"), QStringLiteral("btnPrev"), QStringLiteral("btnPause")}));
    // The frame: a toolbar button's own bounds on the toolbar, a tile's 10 pixels out.
    EXPECT_EQ(w.scanner()->pnlScan()->parentWidget(), w.pnlMain());
    // Being a child of the toolbar, the frame shares the button's coordinates and needs no
    // conversion.
    EXPECT_EQ(w.scanner()->pnlScan()->geometry(), w.btnPause()->geometry());

    QTest::keyClick(&w, Qt::Key_Down); // [Project] ScanClick 40: pause
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(framed(), QStringLiteral("btnPlay")) << "scanning goes on at the play button";
    // From btnPlay the five steps are btnNext, btnClose, btnClosePlay, P0 and P1.
    for (int step = 0; step < 5; ++step)
        QTest::keyClick(&w, Qt::Key_Up);
    EXPECT_EQ(framed(), QStringLiteral("P1"));
    // Tiles lie on the window and not on the toolbar, so the frame has to change its parent before
    // its position means the same.
    EXPECT_EQ(w.scanner()->pnlScan()->parentWidget(), &w);
    EXPECT_EQ(w.scanner()->pnlScan()->geometry(), w.tileOf(1)->geometry().adjusted(-10, -10, 10, 10));
    QTest::keyClick(&w, Qt::Key_Down);
    EXPECT_TRUE(player->played.last().endsWith(QStringLiteral("Sang 02.mp3")));

    calls.clear();
    // The frame stays on P1 after the press, and the four steps wrap: btnPrev, btnPause, btnNext,
    // btnClose.
    for (int step = 0; step < 4; ++step)
        QTest::keyClick(&w, Qt::Key_Up);
    ASSERT_EQ(framed(), QStringLiteral("btnClose"));
    QTest::keyClick(&w, Qt::Key_Down);
    EXPECT_FALSE(w.isVisible());
    // The keys alone are handed back. No "resume" is expected, since nothing was scanning
    // automatically.
    EXPECT_EQ(calls, QStringList{QStringLiteral("keys %1 %2").arg(int(Qt::Key_Down)).arg(int(Qt::Key_Up))})
        << "the main window gets its keys back";
}

// The manual clock makes each timer step happen on demand, so whole rounds of a second a step take
// no real time and cannot drift.
TEST_F(JukeboxScanning, AutomaticScanningRestsAfterIdleRoundsAndAPressOnlyWakesIt)
{
    test::ManualClockScope clock;
    autoScan = true;
    // After two rounds without a press scanning is to rest; it must be in the project before the
    // click that opens the window.
    project.writeInteger(QStringLiteral("Skanner"), QStringLiteral("RoundsOfInactivity"), 2);
    makeFolder(QStringLiteral("lyd/Musik"), 1);
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    TfmJukebox &w = jukebox();
    ASSERT_TRUE(w.scanner()->tiScan()->isActive());
    EXPECT_EQ(w.scanner()->tiScan()->interval(), 1000);
    // btnPrev, btnPause, btnNext, btnClose, btnClosePlay, P0: six a round.
    for (int step = 0; step < 30 && w.scanner()->tiScan()->isActive(); ++step) {
        // One step interval at a time, so that each pass fires one step. The limit of 30 steps,
        // five rounds, ends the loop even if scanning does not come to rest.
        clock.clock.advance(1000);
        platform::fireDueTimers();
    }
    EXPECT_FALSE(w.scanner()->tiScan()->isActive());
    // Resting on btnClose gives the next check its force: if the waking press also worked the
    // framed button, the window would close.
    EXPECT_EQ(framed(), QStringLiteral("btnClose"));
    QTest::keyClick(&w, Qt::Key_Down);
    EXPECT_TRUE(w.isVisible()) << "the first press only wakes scanning";
    EXPECT_TRUE(w.scanner()->tiScan()->isActive());
    EXPECT_TRUE(player->isPlaying());

    calls.clear();
    // The handler is called directly to leave the scan key out of it. Closing must stop the
    // jukebox's own timer too, or it would go on stepping in a hidden window.
    w.btnCloseClick();
    EXPECT_TRUE(calls.contains(QStringLiteral("resume"))) << "automatic page scanning resumes";
    EXPECT_FALSE(w.scanner()->tiScan()->isActive());
}

/// The jukebox on the player layer, with real short sounds.
TEST_F(Jukebox, TwoShortWavesPlayOneAfterTheOtherThroughTheRealPlayer)
{
    // With no factory the jukebox makes its own player, so the fixture's `player` stays null and
    // is reached through MediaPlayer1().
    host.makePlayer = nullptr;
    const QString folder = dataFolder + QStringLiteral("lyd/Korte");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(test::writeBytes(folder + QStringLiteral("/a.wav"), test::wavBytes(300)));
    ASSERT_TRUE(test::writeBytes(folder + QStringLiteral("/b.wav"), test::wavBytes(300)));
    placeKeys << QStringLiteral("korte");
    // Set up before the click, so that the first track's signals are watched too.
    test::PlayerSignalWatch watch;
    ASSERT_TRUE(click(QStringLiteral("play:Korte")));
    TfmJukebox &w = jukebox();
    QSignalSpy played(w.MediaPlayer1(), &media::EventSoundPlayer::playedToEnd);
    EXPECT_TRUE(QTest::qWaitFor([&] { return played.size() >= 1; }, 20000));
    ASSERT_GE(played.size(), 1);
    EXPECT_TRUE(played.at(0).at(0).toString().endsWith(QStringLiteral("a.wav")));
    EXPECT_EQ(w.selectedTrack(), 1);
    // By the first report the jukebox has already moved on, so the title names the second track,
    // index 1 of 2.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Jukebox spiller nu: b.wav  1/2"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return played.size() >= 2; }, 20000));
    EXPECT_TRUE(played.at(1).at(0).toString().endsWith(QStringLiteral("b.wav")));
    QTest::mouseClick(w.btnClose(), Qt::LeftButton);
    EXPECT_FALSE(w.MediaPlayer1()->isActive());
    EXPECT_EQ(watch.reentries(), 0) << "the player was worked from inside its own signal";
}

/// Broken, empty and cut-short files among good ones, through the real player: each bad one
/// is skipped and play goes on to the good ones.
TEST_F(Jukebox, BadFilesAreSkippedThroughTheRealPlayer)
{
    // The real player is needed here, because the fake fails when told to and does not look at a
    // file's contents.
    host.makePlayer = nullptr;
    const QString folder = dataFolder + QStringLiteral("lyd/Blandet");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Three thousand letters under a .wav name: the file has a size but no wave header. The empty
    // c.mp3 below is the other kind of bad file.
    ASSERT_TRUE(test::writeBytes(folder + QStringLiteral("/a.wav"), QByteArray(3000, 'x')));
    ASSERT_TRUE(test::writeBytes(folder + QStringLiteral("/b.wav"), test::wavBytes(150)));
    ASSERT_TRUE(test::writeBytes(folder + QStringLiteral("/c.mp3"), QByteArray()));
    ASSERT_TRUE(test::writeBytes(folder + QStringLiteral("/d.wav"), test::wavBytes(150)));
    placeKeys << QStringLiteral("blandet");
    test::Warnings warnings;
    ASSERT_TRUE(click(QStringLiteral("play:Blandet")));
    TfmJukebox &w = jukebox();
    // Counts tracks played to their end, so the skipped files add nothing: the first two entries
    // must be b and d although a and c come before them.
    QSignalSpy played(w.MediaPlayer1(), &media::EventSoundPlayer::playedToEnd);
    ASSERT_TRUE(QTest::qWaitFor([&] { return played.size() >= 2; }, 10000)) << played.size();
    EXPECT_TRUE(played.at(0).at(0).toString().endsWith(QStringLiteral("b.wav")));
    EXPECT_TRUE(played.at(1).at(0).toString().endsWith(QStringLiteral("d.wav")));
    const QString log = warnings.texts.join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("a.wav"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("c.mp3"))) << log.toStdString();
    QTest::mouseClick(w.btnClose(), Qt::LeftButton);
}

/// Bad files of every kind between short good tracks, through the real player: what a failed
/// track's load still reports must not end the track that follows it, so every good track plays
/// to its end, in order, round after round, and every bad one is skipped and logged. The sound goes
/// to the tests' card, which plays at the sound's pace: each good track has been heard whole when
/// the jukebox is told it played out and goes on, a short one right after a bad one too.
TEST_F(Jukebox, EveryGoodTrackAfterABadOnePlaysToItsEndRoundAfterRound)
{
    // The program's clock far past any earlier test's, so that an earlier player's finding that
    // this machine has no sound counts as long ago and the card is tried.
    test::ManualClockScope clock(quint64(1) << 40);
    // In place before the click, since the player should find this card when it first looks for
    // one.
    test::FakeSoundCard card;
    host.makePlayer = nullptr;
    const QString folder = dataFolder + QStringLiteral("lyd/Runder");
    ASSERT_TRUE(QDir().mkpath(folder));
    QByteArray noise(4000, '\0');
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(139);
    for (char &byte : noise)
        byte = char(random.bounded(256));
    // Each good track's samples tell its own place, from a mark of its own: t10 from 1, t11 from
    // 1001, t13 from 3001 ...
    const auto good = [](int track) { return test::placeMarkedWavBytes(300, (track - 10) * 1000 + 1); };
    // The number in each name sets the playing order, and the bad files stand between good ones.
    // The last good track is followed by t10 of the next round.
    const QList<QPair<QString, QByteArray>> files = {
        {QStringLiteral("t10.wav"), good(10)},        {QStringLiteral("t11.wav"), good(11)},
        {QStringLiteral("t12b.wav"), noise},          {QStringLiteral("t13.wav"), good(13)},
        {QStringLiteral("t14e.wav"), QByteArray()},   {QStringLiteral("t15.wav"), good(15)},
        {QStringLiteral("t16t.wav"), noise.left(16)}, {QStringLiteral("t17.wav"), good(17)},
    };
    for (const auto &file : files)
        ASSERT_TRUE(test::writeBytes(folder + QLatin1Char('/') + file.first, file.second));
    placeKeys << QStringLiteral("runder");
    test::Warnings warnings;
    ASSERT_TRUE(click(QStringLiteral("play:Runder")));
    TfmJukebox &w = jukebox();
    QStringList heard;
    auto *sound = w.MediaPlayer1();
    // A track is reported played out only when its own load reached its end, and only once the
    // card has played it whole. The jukebox has already started the next track when this hears
    // the report (on a busy machine that one may have begun to sound): the track's own piece is
    // the last of its marks.
    QStringList notWhole;
    QObject::connect(sound, &media::EventSoundPlayer::playedToEnd, &w, [&](const QString &file) {
        const QString name = QFileInfo(file).completeBaseName();
        heard << name;
        // Turns the name back into the first mark that good() wrote: "t13" gives (13 - 10) * 1000
        // + 1 = 3001. With 300 marks a track, its whole piece runs from 3001 to 3300, and no two
        // tracks share a mark.
        const int first = (name.mid(1).toInt() - 10) * 1000 + 1;
        const QList<test::FakeSoundCard::Piece> pieces = card.piecesPlayed();
        // Stays at its default when the card has no piece of this track, and the comparison below
        // then reports it. The loop keeps the last match, because in the second round the first
        // round's piece carries the same marks.
        test::FakeSoundCard::Piece own;
        for (const test::FakeSoundCard::Piece &piece : pieces)
            if (piece.first >= first && piece.first < first + 300)
                own = piece;
        if (!(own == test::FakeSoundCard::Piece{first, first + 299}))
            notWhole << name + QStringLiteral(": ") + QString::fromStdString(::testing::PrintToString(pieces));
    });
    QObject::connect(sound, &media::EventSoundPlayer::couldNotPlay, &w, [&](const QString &file) {
        heard << QFileInfo(file).completeBaseName() + QStringLiteral(" failed");
    });
    // Failures are listed in their places among the ends, so a bad track that cut off or overtook
    // its neighbour would change the order.
    const QStringList round = {QStringLiteral("t10"),        QStringLiteral("t11"), QStringLiteral("t12b failed"),
                               QStringLiteral("t13"),        QStringLiteral("t14e failed"), QStringLiteral("t15"),
                               QStringLiteral("t16t failed"), QStringLiteral("t17")};
    const QStringList twoRounds = round + round;
    // Also ends when the jukebox gives up, so that such a failure is told at once by the
    // comparison below and not after a minute's wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() >= twoRounds.size() || !w.isPlaying; }, 60000))
        << heard.join(QLatin1Char(' ')).toStdString();
    // Play goes on after the second round, so anything heard beyond its 16 entries is cut off
    // before comparing.
    EXPECT_EQ(heard.mid(0, twoRounds.size()), twoRounds) << heard.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(notWhole.isEmpty()) << "told played out before heard whole: " << notWhole.join(QStringLiteral("; ")).toStdString();
    const QString log = warnings.texts.join(QLatin1Char('\n'));
    for (const QString &bad : {QStringLiteral("t12b.wav"), QStringLiteral("t14e.wav"), QStringLiteral("t16t.wav")})
        EXPECT_TRUE(log.contains(bad)) << log.toStdString();
    QTest::mouseClick(w.btnClose(), Qt::LeftButton);
}

/// A folder of only bad files stops with no tile lit, through the real player.
TEST_F(Jukebox, AFolderOfOnlyBadFilesStopsUnlitThroughTheRealPlayer)
{
    host.makePlayer = nullptr;
    const QString folder = dataFolder + QStringLiteral("lyd/Daarlig");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(test::writeBytes(folder + QStringLiteral("/a.wav"), QByteArray(3000, 'x')));
    ASSERT_TRUE(test::writeBytes(folder + QStringLiteral("/b.mp3"), QByteArray()));
    placeKeys << QStringLiteral("daarlig");
    ASSERT_TRUE(click(QStringLiteral("play:Daarlig")));
    TfmJukebox &w = jukebox();
    // Tile 1 belongs to the track not yet loaded, which gives the unlit style to compare with once
    // play has stopped.
    const QString unlit = w.tiles().at(1)->styleSheet();
    // isPlaying must hold through the first failure and drop when both files have failed in a row,
    // one for each track in the folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isPlaying; }, 10000));
    EXPECT_FALSE(w.MediaPlayer1()->isActive());
    for (QPushButton *tile : w.tiles())
        EXPECT_EQ(tile->styleSheet(), unlit);
    EXPECT_TRUE(w.btnPlay()->isVisibleTo(&w));
}

// ---- Gaze targets ----

TEST_F(Jukebox, GazeTargetsAreTheShownButtonsAndTheTrackTiles)
{
    makeFolder(QStringLiteral("lyd/Musik"), 3);
    ASSERT_TRUE(click(QStringLiteral("play:Musik")));
    TfmJukebox &w = jukebox();
    // Identifiers of the fixed controls, in the order the engine's list is expected to have.
    // Tracks use their own index from 0, well below these.
    const struct
    {
        qint32 id;
        QWidget *control;
    } fixed[] = {{101, w.btnClose()}, {102, w.btnClosePlay()}, {103, w.btnNext()},           {104, w.btnPause()},
                 {105, w.btnPlay()},  {106, w.btnPrev()},      {107, w.imgPosTools()},       {108, w.btnNextTrackpage()},
                 {109, w.btnPrevTrackpage()}};
    std::vector<qint32> engine;
    for (const auto &f : fixed) {
        // The expected list follows what is shown, so hidden controls such as the paging arrows,
        // with three tracks on one page, must be missing from the result.
        if (f.control->isVisibleTo(&w))
            engine.push_back(f.id);
    }
    EXPECT_EQ(std::count(engine.begin(), engine.end(), 104), 1) << "pause shows while it plays";
    EXPECT_EQ(std::count(engine.begin(), engine.end(), 105), 0) << "play is hidden while it plays";
    // The tiles come last, by track index, and the whole list is compared, so the order counts as
    // well as the contents.
    engine.insert(engine.end(), {0, 1, 2});
    std::vector<qint32> got;
    for (const media::GazeTarget &target : w.gazeTargets(media::GazePath::Engine))
        got.push_back(target.id);
    EXPECT_EQ(got, engine);

    std::vector<qint32> library;
    for (const media::GazeTarget &target : w.gazeTargets(media::GazePath::Library))
        library.push_back(target.id);
    // The library path has an order of its own: play or pause at the front, the toolbar's place
    // button left out, and the two close buttons just before the tiles.
    EXPECT_EQ(library.front(), 104) << "play or pause first";
    EXPECT_EQ(std::count(library.begin(), library.end(), 107), 0);
    EXPECT_EQ(std::vector<qint32>(library.end() - 5, library.end()), (std::vector<qint32>{101, 102, 0, 1, 2}));

    // A look at the third track plays it.
    for (const media::GazeTarget &target : w.gazeTargets(media::GazePath::Engine)) {
        // Both the identifier and the control must match, so a target that pointed at the wrong
        // tile would press nothing and the check below would still find the first track.
        if (target.id == 2 && target.control == w.tileOf(2))
            target.press();
    }
    EXPECT_TRUE(player->played.last().endsWith(QStringLiteral("Sang 03.mp3"))) << player->played.last().toStdString();
}
