// Source changes through the player layer with a busy thread per core, as on a loaded classroom
// computer: a page video given a new 3 s film (the time of the change, the first frame's time
// and the resident memory over the changes), and jukebox tracks changed through the real
// jukebox (with bad files among them). The longest stall of the program's thread is counted:
// a timer that should tick every 10 ms notes its longest gap.
#include "controls/objects/windows_media_player2.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "media/sound/event_sound_player.h"
#include "media/wav_file.h"
#include "media/windows/jukebox.h"
#include "platform/thread_heaps.h"
#include "support/busy_cores.h"
#include "support/tiny_video.h"
#include "support/write_bytes.h"
#include "thread_stalls.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <functional>
#include <unistd.h>

namespace {

using namespace quorelle;

// Field 1 of statm is the resident set in pages, so it is multiplied by the page size and divided
// down to MB: 25,600 pages of 4,096 bytes give 100. A file that cannot be opened, or one with
// fewer than two fields, gives 0, which callers cannot tell from a real reading.
double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

/// Runs the event loop until `done` holds or `ms` have passed.
bool runUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    // `done` is asked before the clock, so a condition that already holds returns true without
    // running a single event, and one that comes true in the last turn still counts.
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        // Each turn runs a nested loop that quits after 2 ms. Frames, signals and the stall timer
        // are delivered through it; a plain sleep would hold up the very thread that is being
        // measured.
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void BM_PageVideoFlips(benchmark::State &state)
{
    QTemporaryDir dir;
    QStringList films;
    // Two files, because the loop picks `changes % 2`: each change then names another film than
    // the one just shown, never the same one again.
    for (int i = 0; i < 2; ++i) {
        films << dir.filePath(QStringLiteral("film%1.avi").arg(i));
        test::writeBytes(films.last(), test::MjpegAviBytes(320, 240, 30));
    }
    test::BusyCores busy;
    controls::TWindowsMediaPlayer2 video;
    video.setMute(true);
    video.resize(400, 300);
    video.show();
    // Made after the films are written and the window is shown, so that this preparation cannot
    // count as a stall.
    ThreadStalls stalls;
    double afterTwenty = 0, highest = 0;
    qint64 firstFrameTotal = 0, firstFrameLongest = 0, callLongest = 0;
    int changes = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        video.setURL(films.at(changes % 2));
        callLongest = qMax(callLongest, t.elapsed());
        // The result is not looked at: a film without a frame within 5 s lets the run go on, and
        // its 5,000 ms or more enter both the mean and the longest time. The figure depends on
        // currentFrame() being null after setURL until the new film delivers a picture, as the
        // wait ends at the first non-null frame.
        runUntil([&] { return !video.currentFrame().isNull(); }, 5000);
        const qint64 firstFrame = t.elapsed();
        firstFrameTotal += firstFrame;
        firstFrameLongest = qMax(firstFrameLongest, firstFrame);
        ++changes;
        const double rss = residentMb();
        // The reading after change 20 is the base, and only later readings compete for the
        // highest. With 120 MB at change 20 and a peak of 126 MB afterwards, the growth is 6 MB.
        if (changes == 20)
            afterTwenty = rss;
        if (changes > 20)
            highest = qMax(highest, rss);
    }
    state.counters["first_frame_ms"] = double(firstFrameTotal) / qMax(1, changes);
    state.counters["first_frame_longest_ms"] = double(firstFrameLongest);
    state.counters["set_url_longest_ms"] = double(callLongest);
    state.counters["rss_after_20_mb"] = afterTwenty;
    // `highest` is still 0 when there were 20 changes or fewer, and then the growth is reported as
    // 0 instead of minus the base. It can be negative if every later reading lies below the base.
    state.counters["rss_growth_after_20_mb"] = highest > 0 ? highest - afterTwenty : 0;
    state.counters["longest_stall_ms"] = double(stalls.longestMs());
    state.counters["busy_threads"] = double(busy.count());
}
// The fixed count leaves 480 changes after the base reading for memory growth to show; a count
// chosen by the library could stop before change 21.
BENCHMARK(BM_PageVideoFlips)->Iterations(500)->Unit(benchmark::kMillisecond);

void BM_JukeboxTrackChanges(benchmark::State &state)
{
    QTemporaryDir data;
    const QString dataFolder = data.path() + QLatin1Char('/');
    const QString folder = dataFolder + QStringLiteral("lyd/Korte");
    QDir().mkpath(folder);
    for (int i = 1; i <= 20; ++i) {
        // Three of the twenty cannot be played: broken, cut short, empty.
        QByteArray bytes = test::wavBytes(40);
        // The 3,000 letters hold no RIFF header, and 30 bytes end before the sample data of a WAV
        // file can begin, so each of the three files fails in its own way.
        if (i == 4)
            bytes = QByteArray(3000, 'x');
        else if (i == 9)
            bytes = bytes.left(30);
        else if (i == 15)
            bytes.clear();
        // Numbers are padded to two digits, 1 giving 01.wav, so that sorting by name keeps the
        // order of the numbers.
        test::writeBytes(folder + QStringLiteral("/%1.wav").arg(i, 2, 10, QLatin1Char('0')), bytes);
    }
    core::IniDocument project;
    project.writeString(QStringLiteral("B1S1"), QStringLiteral("ExeFile"), QStringLiteral("play:Korte"));
    media::MediaWindowHost host;
    host.project = [&project] { return &project; };
    host.buttonSize = [] { return 100; };
    media::JukeboxHost jukeboxHost;
    jukeboxHost.dataFolder = [&dataFolder] { return dataFolder; };
    jukeboxHost.openFolder = [](const QString &) {};
    media::setMediaWindowHost(host);
    media::setJukeboxHost(jukeboxHost);

    test::BusyCores busy;
    ThreadStalls stalls;
    media::ExecuteJukeboxLink(QStringLiteral("B1S1"), QStringLiteral("play:korte"), false);
    // Fetched only after the link has run, because the pointer is dereferenced at once.
    media::TfmJukebox &jukebox = *media::fmJukebox();
    int changes = 0;
    // The lambda writes to a local counter and the connection has no context object to end it, so
    // the player must be gone before this function returns; the close and release below see to
    // that.
    QObject::connect(jukebox.MediaPlayer1(), &media::EventSoundPlayer::ended, [&changes] { ++changes; });
    for (auto _ : state) {
        const int before = changes;
        // An iteration lasts until the next `ended` signal, so its time includes the playing of
        // the track and not just the change. After 5 s without a signal the loop moves on. The
        // stall counter is the figure to read here.
        runUntil([&] { return changes > before; }, 5000);
    }
    state.counters["longest_stall_ms"] = double(stalls.longestMs());
    state.counters["busy_threads"] = double(busy.count());
    jukebox.btnCloseClick();
    media::releaseJukebox();
    // The host's lambda refers to the local project document, so an empty host has to take its
    // place before that document is destroyed.
    media::setMediaWindowHost(media::MediaWindowHost());
    // The settings store outlives this function, so the key is removed to keep a later run from
    // starting with what this one left.
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("korte"));
}
BENCHMARK(BM_JukeboxTrackChanges)->Iterations(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // As the programs run their players.
    quorelle::platform::keepThreadHeapsFew();
    // A platform already chosen in the environment is kept, so the films can be watched on a real
    // screen. It must be set before the QApplication is made, which reads it while starting.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
