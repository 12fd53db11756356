/*
 * Drives a TFlashPlayerControl2 on a test page with MpvMovieEngine behind it, using real files:
 * short FLV clips that ffmpeg makes during the run and small SWF files written from bytes. Videos
 * get ready, deliver frames and end while the event loop runs, so those tests load a clip and then
 * call waitFor until a condition holds. SWF movies are checked straight after LoadMovie, without
 * waiting. Files that are to load lie in the folder given to SetDataFolder, which has to be set
 * before the load.
 */
#include "controls/control_test_support.h"
#include "controls/moviehost/flash_player_control2.h"
#include "controls/moviehost/mpv_movie_engine.h"
#include "controls/players/mpv_player.h"
#include "core/moviehost/swf_test_movies.h"
#include "support/player_signal_watch.h"
#include "support/status_check.h"
#include "support/test_environment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::controls;
using quorelle::test::TestPage;

namespace {

// A third of a second of FLV video (Sorenson, the codec FLV files were made with), made
// here by ffmpeg; the player layer plays it in real time.
QString makeFlv(const QString &path)
{
    // An empty path stands for failure, whether ffmpeg did not start, hung or ended with an error,
    // so callers assert on the path before using it. At 10 pictures a second, 0.3 seconds gives a
    // clip of three solid red frames.
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                  QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("color=c=red:size=64x48:rate=10"), QStringLiteral("-t"), QStringLiteral("0.3"),
                  QStringLiteral("-c:v"), QStringLiteral("flv1"), path});
    if (!ffmpeg.waitForFinished(quorelle::test::untilHangMs()) || ffmpeg.exitCode() != 0)
        return QString();
    return path;
}

// The spy is here to run the event loop and to end a wait early when its signal comes; the result
// rests on the condition alone. The condition is tested before the clock, so it is tried at least
// once even with no time left.
bool waitFor(const std::function<bool()> &done, QSignalSpy &spy, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        // Waits are cut into slices of at most 200 ms, so a condition that no signal announces is
        // still looked at again. With 9950 of 10000 ms gone the slice is 50 ms, and at exactly
        // 10000 the lower bound turns 0 into 1.
        spy.wait(int(qMax<qint64>(1, qMin<qint64>(200, ms - t.elapsed()))));
    }
    return true;
}

// Hands the path back so that a call can stand inside another call's arguments. The file is closed
// when f goes out of scope, so its bytes are on disk before the caller opens it.
QString write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

TEST(MpvMovieEngine, FlvPlaysOffscreenReportsReadyAndGrabsAFrame)
{
    // Declared before the page and the player and therefore destroyed after them: the folder is
    // removed once the player is gone.
    QTemporaryDir dir;
    // The capitals are part of the test: CanPlayMovie and IsFlv must know the extension in either
    // case.
    const QString flv = makeFlv(dir.filePath(QStringLiteral("CLIP.FLV")));
    ASSERT_FALSE(flv.isEmpty()) << "ffmpeg could not make the test video";

    TestPage page(200, 150);
    TFlashPlayerControl2 player(&page);
    ASSERT_TRUE(player.IsFlashAviable());
    EXPECT_TRUE(TsfFlashPlayer::CanPlayMovie(flv));
    player.SetBounds(10, 10, 80, 60);
    player.SetDataFolder(dir.path());
    player.SetFLVPlaybackSkin(flvnoneskin);
    page.show();

    // The spies are in place before LoadMovie, so a signal sent during the load is counted too.
    QSignalSpy ready(&player, &TsfFlashPlayer::readyStateChange);
    QSignalSpy painted(&player, &TsfOleControl::paint);
    player.LoadMovie(0, flv);
    EXPECT_TRUE(player.IsFlv());
    auto *engine = static_cast<MpvMovieEngine *>(player.Engine());
    ASSERT_TRUE(waitFor([&] { return player.ReadyState() == 4; }, ready)) << "the video never became ready";
    EXPECT_FALSE(ready.isEmpty());
    EXPECT_EQ(ready.last().at(0).toInt(), 4);

    // A frame of red arrives and is what the grab shows, at the control's size.
    QImage frame;
    // Being ready does not promise a picture yet, so a new grab is taken on each try. The point
    // (40, 30) is the middle of the 80 by 60 control, and the limits 200 and 60 leave room for the
    // colour shift of a lossy codec.
    ASSERT_TRUE(waitFor(
        [&] {
            frame = player.GrabToBmp();
            return !frame.isNull() && qRed(frame.pixel(40, 30)) > 200;
        },
        ready))
        << "no frame reached the sink";
    EXPECT_EQ(frame.size(), QSize(80, 60));
    EXPECT_LT(qGreen(frame.pixel(40, 30)), 60);
    EXPECT_FALSE(engine->Player()->file().isEmpty());

    player.Stop();
}

// Edit mode stops a video as soon as it is loaded; its first picture still shows.
TEST(MpvMovieEngine, VideoStoppedAtOnceStillShowsItsFirstFrame)
{
    QTemporaryDir dir;
    const QString flv = makeFlv(dir.filePath(QStringLiteral("clip.flv")));
    ASSERT_FALSE(flv.isEmpty());
    TestPage page(200, 150);
    TFlashPlayerControl2 player(&page);
    player.SetBounds(0, 0, 64, 48);
    player.SetDataFolder(dir.path());
    page.show();
    QSignalSpy painted(&player, &TsfOleControl::paint);
    player.LoadMovie(0, flv);
    // Follows the load with no turn of the event loop between, so the stop is asked for before the
    // test has waited for any frame.
    player.Stop();
    QImage frame;
    EXPECT_TRUE(waitFor(
        [&] {
            frame = player.GrabToBmp();
            return !frame.isNull() && qRed(frame.pixel(32, 10)) > 200;
        },
        painted));
    // Checked after the picture has arrived: showing it must not have set the video playing again.
    EXPECT_FALSE(player.Playing());
}

// Each video rewinds at its end, and the next one is loaded once the first has ended; the
// player is never worked from inside its own signal (a listener may start the next file there).
TEST(MpvMovieEngine, TwoVideosPlayOneAfterTheOtherAndEachRewindsAtItsEnd)
{
    QTemporaryDir dir;
    const QString first = makeFlv(dir.filePath(QStringLiteral("one.flv")));
    const QString second = makeFlv(dir.filePath(QStringLiteral("two.flv")));
    ASSERT_FALSE(first.isEmpty() || second.isEmpty()) << "ffmpeg could not make the test videos";
    TestPage page(200, 150);
    TFlashPlayerControl2 player(&page);
    player.SetBounds(0, 0, 64, 48);
    player.SetDataFolder(dir.path());
    page.show();
    // Made before the first load so that its count covers both clips.
    quorelle::test::PlayerSignalWatch watch;
    QSignalSpy ready(&player, &TsfFlashPlayer::readyStateChange);
    for (const QString &clip : {first, second}) {
        player.LoadMovie(0, clip);
        auto *engine = static_cast<MpvMovieEngine *>(player.Engine());
        MpvPlayer *media = engine->Player();
        ASSERT_TRUE(media);
        int ends = 0;
        // The lambda holds a reference to ends, which lives for one pass of the loop; the
        // disconnect below has to run before that pass is over.
        const QMetaObject::Connection counting =
            QObject::connect(media, &MpvPlayer::ended, media, [&ends] { ++ends; });
        EXPECT_TRUE(waitFor([&] { return ends > 0; }, ready)) << qPrintable(clip) << " never ended";
        // Waiting for the end comes first because a position of 0 is also what a clip has before
        // it starts.
        EXPECT_TRUE(waitFor([&] { return media->position() == 0; }, ready)) << qPrintable(clip) << " did not rewind";
        QObject::disconnect(counting);
    }
    EXPECT_EQ(watch.reentries(), 0) << "the player was worked from inside its own signal";
}

TEST(MpvMovieEngine, SwfShowsAStillPlaceholderWithItsSizeAndFrames)
{
    QTemporaryDir dir;
    // The last argument, 42, is the frame count that TotalFrames must give back below.
    const QString swf = write(dir.filePath(QStringLiteral("intro.swf")),
                              quorelle::test::swfMovie(true, quorelle::test::swfBody(0, 11000, 0, 8000, 12 << 8, 42)));
    EXPECT_FALSE(TsfFlashPlayer::CanPlayMovie(swf));
    // No such file is made here, so this answer can come from the name alone.
    EXPECT_FALSE(TsfFlashPlayer::CanPlayMovie(QStringLiteral("MOVIE.SWF")));
    // A movie under another extension is known by its first bytes.
    EXPECT_FALSE(TsfFlashPlayer::CanPlayMovie(write(dir.filePath(QStringLiteral("x.bin")), "FWS\x08")));

    TestPage page(200, 150, QColor(0, 128, 0));
    TFlashPlayerControl2 player(&page);
    player.SetBounds(0, 0, 160, 120);
    player.SetDataFolder(dir.path());
    QSignalSpy ready(&player, &TsfFlashPlayer::readyStateChange);
    player.LoadMovie(0, swf);
    auto *engine = static_cast<MpvMovieEngine *>(player.Engine());
    EXPECT_TRUE(engine->ShowsPlaceholder());
    EXPECT_EQ(player.ReadyState(), 4);
    EXPECT_EQ(player.TotalFrames(), 42);
    ASSERT_FALSE(ready.isEmpty());
    EXPECT_EQ(ready.last().at(0).toInt(), 4);

    page.show();
    const QImage shot = page.render();
    // The control is 160 wide: x = 2 falls on the grey placeholder, while x = 180 is bare page.
    EXPECT_EQ(quorelle::test::pixel(shot, 2, 60), QColor(224, 224, 224));
    EXPECT_EQ(quorelle::test::pixel(shot, 180, 60), QColor(0, 128, 0));
    quorelle::core::SwfHeader header;
    ASSERT_TRUE(quorelle::test::Succeeded(quorelle::core::ReadSwfHeaderFromFile(swf, header)));
    // The expected picture is built from the header read back from the file, at the control's
    // size. Images of different formats compare unequal, hence the conversion before the
    // comparison.
    const QImage expected = MpvMovieEngine::PlaceholderPicture(QStringLiteral("intro.swf"), header, QSize(160, 120));
    EXPECT_EQ(player.GrabToBmp(), expected.convertToFormat(QImage::Format_ARGB32));
}

// A movie given by the program loads from anywhere, but inside the project a movie
// outside the project's data folder is refused.
TEST(MpvMovieEngine, MovieOutsideTheProjectDataIsNotLoaded)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("proj"));
    QDir(dir.path()).mkpath(QStringLiteral("elsewhere"));
    // A well-formed movie, so its place outside proj is what keeps it from loading. Had it been
    // accepted, the ready state would be 4 directly after LoadMovie, as for the movie in the test
    // above.
    const QString outside = write(dir.filePath(QStringLiteral("elsewhere/a.swf")),
                                  quorelle::test::swfMovie(false, quorelle::test::swfBody(0, 2000, 0, 2000, 1 << 8, 1)));
    TestPage page;
    TFlashPlayerControl2 player(&page);
    player.SetBounds(0, 0, 50, 50);
    player.SetDataFolder(dir.filePath(QStringLiteral("proj")));
    player.LoadMovie(0, outside);
    EXPECT_NE(player.ReadyState(), 4);
    EXPECT_FALSE(static_cast<MpvMovieEngine *>(player.Engine())->ShowsPlaceholder());
}
