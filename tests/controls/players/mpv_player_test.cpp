// The player layer through the real library and real short files: every file it is given ends
// in a report (played to its end or failed), a new file replaces the last without a word from
// the old one, and hundreds of changes among good, broken, truncated and empty files never
// freeze the program's thread.

#include "controls/players/mpv_player.h"

#include "media/wav_file.h"
#include "support/busy_cores.h"
#include "support/fake_sound_card.h"
#include "support/manual_clock_scope.h"
#include "support/test_http_server.h"
#include "support/tiny_video.h"
#include "support/write_bytes.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

using namespace quorelle;
using controls::MpvPlayer;

namespace {

/// The files a project may carry that cannot be played, beside good ones.
struct MediaFolder
{
    QTemporaryDir dir;
    QString tone, longTone, video, broken, truncated, empty, missing, folder;

    MediaFolder()
    {
        tone = write(QStringLiteral("tone.wav"), test::wavBytes(150));
        longTone = write(QStringLiteral("long.wav"), test::wavBytes(2000));
        video = write(QStringLiteral("clip.avi"), test::MjpegAviBytes(32, 24, 3));
        broken = write(QStringLiteral("broken.mp3"), QByteArray(4000, 'x'));
        // The header of a long sound, cut after a few samples.
        truncated = write(QStringLiteral("truncated.wav"), test::wavBytes(1000).left(60));
        empty = write(QStringLiteral("empty.wav"), QByteArray());
        missing = dir.filePath(QStringLiteral("missing.wav"));
        folder = dir.path();
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(test::writeBytes(path, bytes));
        return path;
    }
};

enum class Outcome { Ended, Failed, None };

/// Waits, with a bound, for the file's one report.
Outcome outcome(MpvPlayer &player, int ms = 5000)
{
    QSignalSpy ended(&player, &MpvPlayer::ended);
    QSignalSpy failed(&player, &MpvPlayer::failed);
    (void)QTest::qWaitFor([&] { return !ended.isEmpty() || !failed.isEmpty(); }, ms);
    if (!ended.isEmpty())
        return failed.isEmpty() ? Outcome::Ended : Outcome::None;
    return failed.isEmpty() ? Outcome::None : Outcome::Failed;
}

/// Holds back the making of every handle while it lives (or until released), as a loaded machine
/// does for the better part of a second. A making on the program's thread is not held but noted,
/// so that it fails the test instead of freezing it, and so is a hold that ran out of patience.
class HeldMaking
{
public:
    HeldMaking()
    {
        {
            std::lock_guard<std::mutex> lock(mutex());
            released() = false;
            gaveUpFlag() = false;
            program() = std::this_thread::get_id();
        }
        MpvPlayer::SetHandleMakingHook(&HeldMaking::hold);
    }
    ~HeldMaking()
    {
        release();
        MpvPlayer::SetHandleMakingHook(nullptr);
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex());
        released() = true;
        wake().notify_all();
    }
    /// Whether a making held here ran out of patience before the release: what a load that
    /// waited for its handle leads to, on however fast a machine.
    bool gaveUp()
    {
        std::lock_guard<std::mutex> lock(mutex());
        return gaveUpFlag();
    }

private:
    static bool hold()
    {
        std::unique_lock<std::mutex> lock(mutex());
        // On the program's thread the hold would freeze the test itself: counted, not held.
        if (std::this_thread::get_id() == program()) {
            gaveUpFlag() = true;
            return true;
        }
        if (!wake().wait_for(lock, std::chrono::seconds(60), [] { return released(); }))
            gaveUpFlag() = true;
        return true;
    }
    static bool &gaveUpFlag()
    {
        static bool g = false;
        return g;
    }
    static std::thread::id &program()
    {
        static std::thread::id p;
        return p;
    }
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::condition_variable &wake()
    {
        static std::condition_variable c;
        return c;
    }
    static bool &released()
    {
        static bool r = false;
        return r;
    }
};

/// Watches every handle's end while it lives: counts the ends that ran on the program's thread
/// and, when asked to hold, keeps each end back until released. A player's end that waited for
/// its handle's would then never come back (the watchdog ends that run), whatever the machine's
/// speed.
class WatchedEnding
{
public:
    explicit WatchedEnding(bool hold)
    {
        {
            std::lock_guard<std::mutex> lock(mutex());
            state() = State{std::this_thread::get_id(), hold, false, 0, 0};
        }
        MpvPlayer::SetHandleEndingHook(&WatchedEnding::ending);
    }
    ~WatchedEnding()
    {
        release();
        MpvPlayer::SetHandleEndingHook(nullptr);
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex());
        state().released = true;
        wake().notify_all();
    }
    int onProgramThread()
    {
        std::lock_guard<std::mutex> lock(mutex());
        return state().onProgramThread;
    }
    int ended()
    {
        std::lock_guard<std::mutex> lock(mutex());
        return state().ended;
    }

private:
    struct State
    {
        std::thread::id program;
        bool hold = false;
        bool released = false;
        int onProgramThread = 0;
        int ended = 0;
    };
    static void ending()
    {
        std::unique_lock<std::mutex> lock(mutex());
        ++state().ended;
        if (std::this_thread::get_id() == state().program) {
            ++state().onProgramThread;
            return;
        }
        if (state().hold)
            wake().wait(lock, [] { return state().released; });
    }
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::condition_variable &wake()
    {
        static std::condition_variable c;
        return c;
    }
    static State &state()
    {
        static State s;
        return s;
    }
};

/// A time of the program's clock long after any an earlier test ran at: what earlier players
/// found of this machine's sound (none, say) counts as long ago, and the tests' card is tried.
constexpr quint64 kLongAfterAnyEarlierTest = quint64(1) << 40;

/// Every handle made while it lives fails, as the library's refusal would.
struct RefusedMaking
{
    RefusedMaking() { MpvPlayer::SetHandleMakingHook([] { return false; }); }
    ~RefusedMaking() { MpvPlayer::SetHandleMakingHook(nullptr); }
};

} // namespace

TEST(MpvPlayer, EachFileEndsInOneReport)
{
    MediaFolder media;
    struct Case
    {
        const char *name;
        QString file;
        Outcome expected;
    };
    const Case cases[] = {
        {"a sound", media.tone, Outcome::Ended},
        {"a video", media.video, Outcome::Ended},
        {"a broken file", media.broken, Outcome::Failed},
        {"an empty file", media.empty, Outcome::Failed},
        {"a missing file", media.missing, Outcome::Failed},
        {"a folder", media.folder, Outcome::Failed},
    };
    for (const Case &c : cases) {
        MpvPlayer player(QString::fromLatin1(c.name) == QLatin1String("a video") ? MpvPlayer::Kind::Video
                                                                                 : MpvPlayer::Kind::Sound);
        player.setMuted(true);
        QSignalSpy loaded(&player, &MpvPlayer::loaded);
        player.load(c.file);
        EXPECT_TRUE(player.hasFile()) << c.name;
        const Outcome got = outcome(player);
        EXPECT_EQ(int(got), int(c.expected)) << c.name;
        EXPECT_FALSE(player.hasFile()) << c.name;
        EXPECT_EQ(loaded.isEmpty(), c.expected == Outcome::Failed) << c.name;
    }
    // A file cut short plays what it holds, or fails: either way it ends.
    MpvPlayer player(MpvPlayer::Kind::Sound);
    player.load(media.truncated);
    EXPECT_NE(int(outcome(player)), int(Outcome::None));
}

// Only local files reach the library. The tests' own web server serves a good sound at each
// address, so a guard that let one through would be heard there and the sound would play out.
TEST(MpvPlayer, AddressesFailWithoutARequestReachingTheServer)
{
    test::TestHttpServer server;
    server.route(QStringLiteral("/tone.wav"), test::wavBytes(300));
    server.route(QStringLiteral("/control"), QByteArray("ok"));
    const QString address = server.url("/tone.wav");
    const QString addresses[] = {
        address,
        QStringLiteral("HTTP") + address.mid(4),
        QStringLiteral("lavf://") + address,
    };
    for (const QString &file : addresses) {
        MpvPlayer player(MpvPlayer::Kind::Sound);
        player.setMuted(true);
        player.load(file);
        EXPECT_EQ(int(outcome(player)), int(Outcome::Failed)) << file.toStdString();
    }
    // A request of our own on the same road comes in, and it is the only one.
    QTcpSocket control;
    control.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(control.waitForConnected(5000));
    control.write("GET /control HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.count(QStringLiteral("/control")) == 1; }, 5000));
    EXPECT_EQ(server.requests, QStringList{QStringLiteral("/control")});
}

TEST(MpvPlayer, ANewFileReplacesTheLastWithoutAReportOfIt)
{
    MediaFolder media;
    MpvPlayer player(MpvPlayer::Kind::Sound);
    QSignalSpy ended(&player, &MpvPlayer::ended);
    QSignalSpy failed(&player, &MpvPlayer::failed);
    player.load(media.longTone);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isLoaded(); }, 5000));
    player.load(media.broken); // replaced at once: no report of the long sound
    player.load(media.tone);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.isEmpty() || !failed.isEmpty(); }, 5000));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(failed.count(), 0) << "the broken file was replaced before it was tried";
    // A stop ends the file without a report; play plays it again.
    player.load(media.longTone);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isLoaded(); }, 5000));
    player.stop();
    EXPECT_FALSE(player.hasFile());
    player.play();
    EXPECT_TRUE(player.hasFile());
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isLoaded(); }, 5000));
    player.stop();
    QTest::qWait(0);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(failed.count(), 0);
}

// A report reaches every listener in turn: when the first starts the next file from inside it,
// those after it still hear the last file's report, and only its load number tells them so.
// Every report of the next file carries that file's number.
TEST(MpvPlayer, EveryReportNamesTheLoadItIsOf)
{
    MediaFolder media;
    MpvPlayer player(MpvPlayer::Kind::Sound);
    player.setMuted(true);
    quint64 good = 0;
    QList<quint64> failedLoads, endedLoads, loadedLoads, placeLoads, lengthLoads;
    QList<quint64> heldWhenFailed;
    QObject::connect(&player, &MpvPlayer::failed, &player, [&](quint64, const QString &) {
        if (good == 0)
            good = player.load(media.tone);
    });
    QObject::connect(&player, &MpvPlayer::failed, &player, [&](quint64 load, const QString &) {
        failedLoads << load;
        heldWhenFailed << player.currentLoad();
    });
    QObject::connect(&player, &MpvPlayer::ended, &player, [&](quint64 load) { endedLoads << load; });
    QObject::connect(&player, &MpvPlayer::loaded, &player, [&](quint64 load) { loadedLoads << load; });
    QObject::connect(&player, &MpvPlayer::positionChanged, &player, [&](quint64 load, qint64) { placeLoads << load; });
    QObject::connect(&player, &MpvPlayer::durationChanged, &player, [&](quint64 load, qint64) { lengthLoads << load; });
    const quint64 bad = player.load(media.broken);
    EXPECT_EQ(player.currentLoad(), bad);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !endedLoads.isEmpty(); }, 10000));
    EXPECT_NE(good, bad);
    EXPECT_EQ(failedLoads, QList<quint64>{bad});
    EXPECT_EQ(heldWhenFailed, QList<quint64>{good}) << "the second listener could not tell the old report";
    EXPECT_EQ(endedLoads, QList<quint64>{good});
    EXPECT_EQ(loadedLoads, QList<quint64>{good});
    for (const QList<quint64> *loads : {&placeLoads, &lengthLoads})
        for (quint64 load : *loads)
            EXPECT_EQ(load, good);
    EXPECT_EQ(player.currentLoad(), 0u) << "nothing is held after the end";
}

TEST(MpvPlayer, StartsAndSeeksWhereAsked)
{
    MediaFolder media;
    MpvPlayer player(MpvPlayer::Kind::Sound);
    player.setMuted(true);
    player.load(media.longTone, 1200, true);
    EXPECT_EQ(player.position(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isLoaded() && player.position() >= 1100; }, 5000))
        << player.position();
    EXPECT_TRUE(player.isPaused());
    EXPECT_NEAR(double(player.duration()), 2000.0, 50.0);
    // A place asked before the file opened is taken once it has.
    player.load(media.longTone, 0, true);
    player.seek(1500);
    EXPECT_EQ(player.position(), 1500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isLoaded(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.position() >= 1400 && player.position() <= 1600; }, 3000))
        << player.position();
}

// The library reports a place when it is read, not when a seek lands: a program's thread held
// busy after a seek (a page being built) read a place well past the target first, and a player
// that took only a place near the target as the seek's end kept its place frozen there. Forward
// and back, on a sound and on a video, the seek lands where asked and the place moves on.
TEST(MpvPlayer, ASeekLandsAndThePlaceMovesOnAfterTheThreadWasHeldBusy)
{
    QTemporaryDir dir;
    const QString sound = dir.filePath(QStringLiteral("six.wav"));
    ASSERT_TRUE(test::writeBytes(sound, test::wavBytes(6000)));
    const QString video = dir.filePath(QStringLiteral("six.avi"));
    // Six seconds at the tiny video's ten frames a second.
    ASSERT_TRUE(test::writeBytes(video, test::MjpegAviBytes(32, 24, 60)));
    struct Case
    {
        const char *name;
        MpvPlayer::Kind kind;
        qint64 from, to;
    };
    const Case cases[] = {
        {"a sound, forward", MpvPlayer::Kind::Sound, 0, 3000},
        {"a sound, back", MpvPlayer::Kind::Sound, 2500, 500},
        {"a video, forward", MpvPlayer::Kind::Video, 0, 3000},
        {"a video, back", MpvPlayer::Kind::Video, 2500, 500},
    };
    for (const Case &c : cases) {
        MpvPlayer player(c.kind);
        player.setMuted(true);
        player.load(c.kind == MpvPlayer::Kind::Sound ? sound : video);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.isLoaded() && player.position() >= qMax<qint64>(1, c.from); }, 10000))
            << c.name << " " << player.position();
        QList<qint64> reported;
        QObject::connect(&player, &MpvPlayer::positionChanged, &player,
                         [&](quint64, qint64 ms) { reported << ms; });
        player.seek(c.to);
        EXPECT_EQ(player.position(), c.to) << c.name;
        QThread::msleep(300);
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.position() >= c.to + 100; }, 10000))
            << c.name << " the place stayed at " << player.position();
        ASSERT_FALSE(reported.isEmpty()) << c.name;
        // Where it landed, not the place it left.
        EXPECT_GE(reported.first(), c.to - 50) << c.name;
        EXPECT_LT(reported.first(), c.to + 1500) << c.name;
        EXPECT_GE(reported.last(), c.to + 100) << c.name;
    }
}

TEST(MpvPlayer, VideoFramesHaveTheVideosPixels)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("red.avi"));
    // Hue 0: the first frame of the tiny video is red.
    ASSERT_TRUE(test::writeBytes(file, test::MjpegAviBytes(48, 32, 5)));
    MpvPlayer player(MpvPlayer::Kind::Video);
    QSignalSpy frames(&player, &MpvPlayer::frameChanged);
    player.load(file, 0, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.frame().isNull(); }, 5000));
    EXPECT_EQ(player.videoSize(), QSize(48, 32));
    const QImage frame = player.frame();
    EXPECT_EQ(frame.size(), QSize(48, 32));
    const QRgb middle = frame.pixel(24, 16);
    EXPECT_GT(qRed(middle), 150);
    EXPECT_LT(qGreen(middle), 110);
    EXPECT_LT(qBlue(middle), 110);
    // A sound player draws nothing (a film without sound is nothing it can play).
    MpvPlayer sound(MpvPlayer::Kind::Sound);
    sound.load(file);
    EXPECT_NE(int(outcome(sound)), int(Outcome::None));
    EXPECT_TRUE(sound.frame().isNull());
}

// Hundreds of changes of source with every core busy, some given before the last file has
// even opened, among files that cannot be played: the program's thread never waits, every
// change is taken, and the player still plays a good file to its end afterwards.
TEST(MpvPlayer, SoakOfSourceChangesNeverStalls)
{
    MediaFolder media;
    const QStringList sounds{media.tone, media.broken, media.longTone, media.truncated, media.empty, media.missing};
    const QStringList videos{media.video, media.broken, media.truncated, media.empty, media.video, media.missing};
    test::BusyCores busy;
    for (const MpvPlayer::Kind kind : {MpvPlayer::Kind::Sound, MpvPlayer::Kind::Video}) {
        const QStringList &files = kind == MpvPlayer::Kind::Sound ? sounds : videos;
        std::atomic<int> changes{0};
        test::StallWatchdog watchdog(changes, 10, "the player's source changes");
        MpvPlayer player(kind);
        player.setMuted(true);
        int reports = 0;
        QObject::connect(&player, &MpvPlayer::loaded, &player, [&] { ++reports; });
        QObject::connect(&player, &MpvPlayer::failed, &player, [&] { ++reports; });
        QElapsedTimer took;
        took.start();
        for (int i = 0; i < 300; ++i) {
            player.load(files.at(i % files.size()));
            ++changes;
            // Now and then the file is let open; mostly the next comes before it has.
            if (i % 10 == 0)
                (void)QTest::qWaitFor([&, before = reports] { return reports > before; }, 2000);
            else
                QCoreApplication::processEvents();
        }
        // How long a change holds the program's thread is bench/player_changes_bench's.
        player.load(kind == MpvPlayer::Kind::Sound ? media.tone : media.video);
        EXPECT_EQ(int(outcome(player)), int(Outcome::Ended)) << "the player no longer plays";
        std::fprintf(stderr, "300 %s changes in %lld ms on %u busy threads\n",
                     kind == MpvPlayer::Kind::Sound ? "sound" : "video", took.elapsed(), busy.count());
    }
}

// Players come and go with their pages: their ends never hold the program's thread.
TEST(MpvPlayer, PlayersDeletedMidFileEndAtOnce)
{
    MediaFolder media;
    WatchedEnding ends(true);
    std::atomic<int> deleted{0};
    test::StallWatchdog watchdog(deleted, 30, "players deleted while their handles' ends are held");
    for (int i = 0; i < 40; ++i) {
        auto *player = new MpvPlayer(i % 2 ? MpvPlayer::Kind::Video : MpvPlayer::Kind::Sound);
        player->load(i % 2 ? media.video : media.longTone);
        if (i % 4 == 0)
            (void)QTest::qWaitFor([&] { return player->isLoaded(); }, 2000);
        delete player;
        ++deleted;
    }
    ends.release();
    EXPECT_EQ(ends.onProgramThread(), 0) << "a player's end ran on the program's thread";
    // A video player's handle may rest for the next video player instead of ending: what
    // counts is that no handle stays alive in use once its player is gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return MpvPlayer::LiveHandleCount() == 0; }, 20000))
        << MpvPlayer::LiveHandleCount() << " handles still alive, " << ends.ended() << " ended";
    EXPECT_GT(ends.ended(), 0) << "the sound players' handles ended";
}

// Making the library's handle took the better part of a second under load, on the program's
// thread, at the first load of every new player: the page's keys waited meanwhile.
TEST(MpvPlayer, TheFirstLoadNeverWaitsForTheHandle)
{
    MediaFolder media;
    HeldMaking held;
    MpvPlayer player(MpvPlayer::Kind::Sound);
    player.setMuted(true);
    // The making is held until released below: a load that waited for it would come back
    // only when the hold gives up, with the handle made.
    player.load(media.tone);
    EXPECT_TRUE(player.hasFile());
    QCoreApplication::processEvents();
    EXPECT_FALSE(player.isLoaded());
    EXPECT_FALSE(held.gaveUp()) << "the first load waited for the handle";
    held.release();
    EXPECT_EQ(int(outcome(player)), int(Outcome::Ended));
}

// Once a video has shown, the next video player starts on a handle made ahead: a page's video
// does not wait for a handle of its own, however slow the making is just then.
// Once a video has shown, handles rest for the next videos: one made ahead, and the one of the
// video player that went with its page. More pages than the pool holds start on them without
// making a handle of their own, each player's handle resting again for the next.
TEST(MpvPlayer, TheNextVideosStartOnHandlesAtRest)
{
    MediaFolder media;
    // The handles of the players before this one have ended.
    ASSERT_TRUE(QTest::qWaitFor([] { return MpvPlayer::LiveHandleCount() == 0; }, 5000));
    {
        MpvPlayer first(MpvPlayer::Kind::Video);
        first.load(media.video, 0, true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !first.frame().isNull(); }, 5000));
    }
    HeldMaking held;
    for (int page = 0; page < 4; ++page) {
        // The last page's handle is back.
        ASSERT_TRUE(QTest::qWaitFor([] { return MpvPlayer::HandlesMadeAhead() == 2; }, 5000)) << page;
        MpvPlayer next(MpvPlayer::Kind::Video);
        next.load(media.video, 0, true);
        // Every making is held, so a frame can only come from a handle at rest. Their count is
        // no proof: a handle made ahead before the hold may come to rest just after this load.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !next.frame().isNull(); }, 2000))
            << "the video of page " << page << " waited for a handle of its own";
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return MpvPlayer::HandlesMadeAhead() == 2; }, 5000));
    held.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return MpvPlayer::LiveHandleCount() == 0; }, 5000))
        << "a handle at rest is counted as live, or one was left behind";
}

// What is asked while the handle is made is done once it is there, the last wish winning.
TEST(MpvPlayer, WhatIsAskedBeforeTheHandleIsDoneOnceItIsThere)
{
    MediaFolder media;
    struct Case
    {
        const char *name;
        std::function<void(MpvPlayer &)> ask;
        Outcome expected;
    };
    const Case cases[] = {
        {"a second load replaces the first",
         [&](MpvPlayer &p) {
             p.load(media.tone);
             p.load(media.broken);
         },
         Outcome::Failed},
        {"a stop leaves nothing loaded",
         [&](MpvPlayer &p) {
             p.load(media.tone);
             p.stop();
         },
         Outcome::None},
        {"play after a paused load plays",
         [&](MpvPlayer &p) {
             p.load(media.tone, 0, true);
             p.play();
         },
         Outcome::Ended},
        {"a load after a stop plays",
         [&](MpvPlayer &p) {
             p.load(media.longTone);
             p.stop();
             p.load(media.tone);
         },
         Outcome::Ended},
    };
    struct Watched
    {
        std::unique_ptr<MpvPlayer> player;
        std::unique_ptr<QSignalSpy> loaded, ended, failed;
    };
    std::vector<Watched> watched;
    {
        HeldMaking held;
        watched.reserve(std::size(cases));
        for (const Case &c : cases) {
            Watched &w = watched.emplace_back();
            w.player = std::make_unique<MpvPlayer>(MpvPlayer::Kind::Sound);
            w.player->setMuted(true);
            w.loaded = std::make_unique<QSignalSpy>(w.player.get(), &MpvPlayer::loaded);
            w.ended = std::make_unique<QSignalSpy>(w.player.get(), &MpvPlayer::ended);
            w.failed = std::make_unique<QSignalSpy>(w.player.get(), &MpvPlayer::failed);
            c.ask(*w.player);
        }
        // A place asked before the handle, on a file held paused: taken once the file opens.
        MpvPlayer seeking(MpvPlayer::Kind::Sound);
        seeking.load(media.longTone, 0, true);
        seeking.seek(1500);
        held.release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return seeking.isLoaded(); }, 5000));
        EXPECT_TRUE(seeking.isPaused());
        EXPECT_TRUE(QTest::qWaitFor([&] { return seeking.position() >= 1400 && seeking.position() <= 1600; }, 3000))
            << seeking.position();
    }
    // Every player asked for a file has told its end by now or does so soon; those that were
    // asked for none have had the same time to tell one wrongly.
    for (size_t i = 0; i < watched.size(); ++i) {
        const Case &c = cases[i];
        Watched &w = watched[i];
        if (c.expected != Outcome::None)
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w.ended->isEmpty() || !w.failed->isEmpty(); }, 5000)) << c.name;
    }
    for (size_t i = 0; i < watched.size(); ++i) {
        const Case &c = cases[i];
        Watched &w = watched[i];
        EXPECT_EQ(w.ended->count(), c.expected == Outcome::Ended ? 1 : 0) << c.name;
        EXPECT_EQ(w.failed->count(), c.expected == Outcome::Failed ? 1 : 0) << c.name;
        EXPECT_EQ(w.loaded->count(), c.expected == Outcome::Ended ? 1 : 0) << c.name;
        EXPECT_FALSE(w.player->hasFile()) << c.name;
    }
}

TEST(MpvPlayer, AHandleThatCannotBeMadeFailsTheFile)
{
    MediaFolder media;
    RefusedMaking refused;
    MpvPlayer player(MpvPlayer::Kind::Sound);
    player.load(media.tone);
    EXPECT_EQ(int(outcome(player)), int(Outcome::Failed));
    // Later files fail too, each with its own report.
    player.load(media.longTone);
    EXPECT_EQ(int(outcome(player)), int(Outcome::Failed));
}

// A page with a video may go before its player's handle is made: the handle ends with it, on
// its own thread, however far the making had come.
TEST(MpvPlayer, PlayersDeletedWhileTheirHandleIsMadeLeaveNoHandle)
{
    MediaFolder media;
    // The handles of the players of earlier tests end on threads of their own meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([] { return MpvPlayer::LiveHandleCount() == 0; }, 10000));
    const int before = 0;
    {
        // Deleted before the making even began.
        HeldMaking held;
        for (int i = 0; i < 3; ++i) {
            MpvPlayer player(i % 2 ? MpvPlayer::Kind::Video : MpvPlayer::Kind::Sound);
            player.load(media.video);
        }
    }
    std::atomic<int> deleted{0};
    test::StallWatchdog watchdog(deleted, 30, "players deleted while their handles were made");
    WatchedEnding ends(false);
    for (int i = 0; i < 200; ++i) {
        auto *player = new MpvPlayer(i % 2 ? MpvPlayer::Kind::Video : MpvPlayer::Kind::Sound);
        player->setMuted(true);
        player->load(i % 2 ? media.video : media.tone);
        // Now and then the handle is let reach the player first.
        if (i % 10 == 5)
            (void)QTest::qWaitFor([&] { return player->isLoaded(); }, 2000);
        delete player;
        ++deleted;
        // A few handles at a time, as page changes make them.
        (void)QTest::qWaitFor([&] { return MpvPlayer::LiveHandleCount() - before < 8; }, 5000);
    }
    EXPECT_EQ(ends.onProgramThread(), 0) << "a player's end ran on the program's thread";
    EXPECT_TRUE(QTest::qWaitFor([&] { return MpvPlayer::LiveHandleCount() == before; }, 10000))
        << MpvPlayer::LiveHandleCount() - before << " handles left behind";
}

// The sound card of the test's own: no sound server, one player at a time on the card.
TEST(MpvSoundOutput, ACardHeldByAnotherPlayerIsTriedAgainAndAMissingOneAfterAWhile)
{
    // The program's clock from here, so that what earlier players found of this machine's sound
    // counts as long ago.
    test::ManualClockScope clock(kLongAfterAnyEarlierTest);
    test::FakeSoundCard card;
    MediaFolder media;
    const QString held = media.write(QStringLiteral("held.wav"), test::wavBytes(20000));
    const auto lastOpening = [&] {
        const QList<QByteArray> openings = card.openings();
        return openings.isEmpty() ? QByteArray() : openings.last();
    };

    // Another sound holds the card: a sound meanwhile goes nowhere, but is played and ends.
    MpvPlayer holder(MpvPlayer::Kind::Sound);
    holder.load(held);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastOpening() == "played"; }, 10000));
    // Long enough that the program hears of where it went while it plays.
    const QString meanwhile = media.write(QStringLiteral("meanwhile.wav"), test::wavBytes(500));
    MpvPlayer second(MpvPlayer::Kind::Sound);
    second.load(meanwhile);
    EXPECT_EQ(outcome(second), Outcome::Ended);
    EXPECT_EQ(lastOpening(), "busy");
    EXPECT_TRUE(holder.isPlaying());

    // Once the card is let go, the same player and a new one are both heard on it.
    holder.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !card.held(); }, 10000));
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "a new player" : "the player that went nowhere");
        MpvPlayer other(MpvPlayer::Kind::Sound);
        MpvPlayer &player = fresh ? other : second;
        card.clearPlayed();
        const qsizetype openings = card.openings().size();
        player.load(media.tone);
        EXPECT_EQ(outcome(player), Outcome::Ended);
        EXPECT_EQ(card.openings().size(), openings + 1);
        EXPECT_EQ(lastOpening(), "played");
        // What the card was given is all written once it is let go.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !card.held(); }, 10000));
        EXPECT_GT(card.bytesPlayed(), 0);
    }

    // A machine without a card: it is tried once, and later sounds go nowhere at once ...
    card.setMissing(true);
    MpvPlayer first(MpvPlayer::Kind::Sound);
    first.load(media.tone);
    EXPECT_EQ(outcome(first), Outcome::Ended);
    EXPECT_EQ(lastOpening(), "missing");
    const qsizetype triedOnce = card.openings().size();
    first.load(media.tone);
    EXPECT_EQ(outcome(first), Outcome::Ended);
    MpvPlayer next(MpvPlayer::Kind::Sound);
    next.load(media.tone);
    EXPECT_EQ(outcome(next), Outcome::Ended);
    EXPECT_EQ(card.openings().size(), triedOnce);

    // ... until a minute later, when a card plugged in meanwhile is heard.
    card.setMissing(false);
    clock.clock.advance(60000);
    card.clearPlayed();
    next.load(media.tone);
    EXPECT_EQ(outcome(next), Outcome::Ended);
    EXPECT_EQ(lastOpening(), "played");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !card.held(); }, 10000));
    EXPECT_GT(card.bytesPlayed(), 0);
}

// The library says a file has ended once its last sound is handed to the output, which then still
// plays what it holds; the player tells it played out only once the output has played it. A
// listener that starts the next sound from the report (as the jukebox does) thus never moves on,
// nor shows the next title, while the last still sounds: at each report the card has played the
// sound whole, the first, one after a file that fails, and one after another sound alike.
TEST(MpvSoundOutput, ASoundIsToldPlayedOutOnlyOnceTheCardHasPlayedItWhole)
{
    test::ManualClockScope clock(kLongAfterAnyEarlierTest);
    test::FakeSoundCard card;
    MediaFolder media;
    using Piece = test::FakeSoundCard::Piece;
    const QString a = media.write(QStringLiteral("a.wav"), test::placeMarkedWavBytes(300, 1));
    const QString b = media.write(QStringLiteral("b.wav"), test::placeMarkedWavBytes(300, 10001));
    const Piece wholeA{1, 300}, wholeB{10001, 10300};
    struct Step
    {
        const char *name;
        QString file;
        bool good;
    };
    const Step steps[] = {
        {"the first sound", a, true},      {"a file that fails", media.broken, false},
        {"a sound after it", b, true},     {"a sound after a sound", a, true},
        {"an empty file", media.empty, false}, {"a sound after that", b, true},
    };
    const int goodSteps = int(std::count_if(std::begin(steps), std::end(steps), [](const Step &s) { return s.good; }));

    MpvPlayer player(MpvPlayer::Kind::Sound);
    int next = 0;
    // What the card had played when each sound was told played out, the sound's own piece last.
    QList<QList<Piece>> heardAtEachEnd;
    const auto goOn = [&] {
        if (next < int(std::size(steps)))
            player.load(steps[next++].file);
    };
    QObject::connect(&player, &MpvPlayer::ended, &player, [&](quint64) {
        heardAtEachEnd << card.piecesPlayed();
        goOn();
    });
    QObject::connect(&player, &MpvPlayer::failed, &player, [&](quint64, const QString &) { goOn(); });
    goOn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return heardAtEachEnd.size() == goodSteps; }, 30000))
        << heardAtEachEnd.size() << " of " << goodSteps << " sounds told played out";
    int good = 0;
    for (const Step &step : steps) {
        if (!step.good)
            continue;
        const QList<Piece> heard = heardAtEachEnd.at(good++);
        EXPECT_EQ(heard.isEmpty() ? Piece() : heard.last(), step.file == a ? wholeA : wholeB)
            << step.name << ": not played whole when told played out: " << ::testing::PrintToString(heard);
    }
}

// A card that takes a while to be heard (a sound server's, a wireless headset's) makes the library
// read, for that long after a start or a seek, a place before the one the file was sent to: below
// zero for a sound just started, and for a seek first its target, then a place that much before
// it. None of those is the file's place: from a start place or a seek on, every place told is at
// or past it, none goes back, none is told before the card has played it (as a place the seek
// left would be), and the card plays from there. Each case ends once the place has moved well
// past the start or the seek.
TEST(MpvSoundOutput, NoPlaceBeforeTheStartOrTheSeekIsToldWhileTheCardTakesAWhileToBeHeard)
{
    test::ManualClockScope clock(kLongAfterAnyEarlierTest);
    test::FakeSoundCard card;
    card.setLatency(300);
    // The player reads places only while it hands the card sound.
    card.setSmallBuffer();
    MediaFolder media;
    const QString sound = media.write(QStringLiteral("marked.wav"), test::placeMarkedWavBytes(3000));
    struct Case
    {
        const char *name;
        qint64 start;
        bool paused;
        /// Where the place must have come to before the seek; -1: no seek.
        qint64 playedTo, seekTo;
    };
    const Case cases[] = {
        {"from the start", 0, false, -1, -1},
        {"from a start place", 400, false, -1, -1},
        {"from a start place held paused, then played", 400, true, -1, -1},
        {"sought forward while it plays", 0, false, 100, 500},
        {"sought forward while held paused, then played", 0, true, -1, 500},
        {"sought back while it plays", 1500, false, 1600, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !card.held(); }, 10000)) << "the card was let go";
        MpvPlayer player(MpvPlayer::Kind::Sound);
        const qint64 from = c.seekTo >= 0 ? c.seekTo : c.start;
        // The places told, and the place the player gave at each, from the start place or the seek
        // on; and the places told that the card had not yet played from there (a place the seek
        // left, told as if it were the new one).
        QList<qint64> told, given, notYetPlayed;
        bool counting = c.seekTo < 0;
        QObject::connect(&player, &MpvPlayer::positionChanged, &player, [&](quint64, qint64 ms) {
            if (!counting)
                return;
            told << ms;
            given << player.position();
            const QList<test::FakeSoundCard::Piece> pieces = card.piecesPlayed();
            // The marks count from 1; a few milliseconds for the library's rounding.
            const bool fromThere = !pieces.isEmpty() && qAbs(pieces.last().first - (from + 1)) <= 2;
            if (ms > from && (!fromThere || ms > pieces.last().last + 20))
                notYetPlayed << ms;
        });
        player.load(sound, c.start, c.paused);
        if (c.playedTo >= 0)
            ASSERT_TRUE(QTest::qWaitFor([&] { return player.position() >= c.playedTo; }, 10000)) << player.position();
        else if (c.seekTo >= 0)
            ASSERT_TRUE(QTest::qWaitFor([&] { return player.isLoaded(); }, 10000));
        if (c.seekTo >= 0) {
            counting = true;
            player.seek(c.seekTo);
        }
        if (c.paused)
            player.play();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty() && told.last() >= from + 200; }, 10000))
            << "the place did not move on: " << ::testing::PrintToString(told);
        player.stop();
        EXPECT_TRUE(notYetPlayed.isEmpty()) << "places told before the card played them: "
                                            << ::testing::PrintToString(notYetPlayed) << " of " << ::testing::PrintToString(told);
        for (int i = 0; i < told.size(); ++i) {
            EXPECT_GE(told.at(i), from) << "a place before " << from << " told: " << ::testing::PrintToString(told);
            EXPECT_GE(given.at(i), from) << "position() went before " << from;
            if (i > 0)
                EXPECT_GE(told.at(i), told.at(i - 1)) << "the place went back: " << ::testing::PrintToString(told);
        }
        // The card played the sound from the place asked on (a seek while it played leaves the
        // piece before it first).
        const QList<test::FakeSoundCard::Piece> pieces = card.piecesPlayed();
        ASSERT_FALSE(pieces.isEmpty());
        EXPECT_NEAR(pieces.last().first, from + 1, 2) << ::testing::PrintToString(pieces);
    }
}
