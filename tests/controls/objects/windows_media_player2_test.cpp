#include "controls/control_test_support.h"
#include "controls/objects/windows_media_player2.h"
#include "support/player_signal_watch.h"
#include "support/tiny_video.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QMouseEvent>
#include <QShortcut>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QtEndian>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace quorelle::controls;

namespace {

// A short mono 16-bit tone; with no sound card the player plays into nothing in real time,
// so it is kept to a fraction of a second.
QString writeTone(const QTemporaryDir &dir, int milliseconds)
{
    const int rate = 8000;
    const int samples = rate * milliseconds / 1000;
    QByteArray pcm;
    for (int i = 0; i < samples; ++i) {
        const qint16 v = qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
        pcm.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    }
    QByteArray wav("RIFF");
    const auto u32 = [&wav](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    const auto u16 = [&wav](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    u32(36 + pcm.size());
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(pcm.size());
    wav.append(pcm);
    QFile f(dir.filePath(QStringLiteral("tone.wav")));
    f.open(QIODevice::WriteOnly);
    f.write(wav);
    return f.fileName();
}

QList<int> states(const QSignalSpy &spy)
{
    QList<int> out;
    for (const auto &args : spy)
        out << args.at(0).toInt();
    return out;
}

// Waits, with a bound, until the player has reported `state`.
bool waitForState(QSignalSpy &spy, int state, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!states(spy).contains(state)) {
        if (t.elapsed() > ms || !spy.wait(int(ms - t.elapsed())))
            return states(spy).contains(state);
    }
    return true;
}

// A short Motion-JPEG AVI of solid frames, the simplest video to decode.
QString writeVideo(const QTemporaryDir &dir, int w, int h, int frames)
{
    const QByteArray out = quorelle::test::MjpegAviBytes(w, h, frames);
    QFile f(dir.filePath(QStringLiteral("clip.avi")));
    f.open(QIODevice::WriteOnly);
    f.write(out);
    return f.fileName();
}

} // namespace

TEST(WindowsMediaPlayer2, PropertiesWithoutMedia)
{
    TWindowsMediaPlayer2 p;
    EXPECT_EQ(p.playState(), wmppsUndefined);
    EXPECT_EQ(p.uiMode(), QStringLiteral("full"));
    EXPECT_EQ(p.controlBarHeight(), 64);
    EXPECT_TRUE(p.autoStart());
    EXPECT_FALSE(p.mute());
    EXPECT_EQ(p.volume(), 100);
    EXPECT_EQ(p.imageSourceWidth(), 0);

    struct Mode { const char *mode; int bar; };
    for (const Mode &m : {Mode{"full", 64}, Mode{"mini", 64}, Mode{"none", 0}, Mode{"invisible", 0}, Mode{"Full", 64}}) {
        p.setUiMode(QString::fromLatin1(m.mode));
        EXPECT_EQ(p.controlBarHeight(), m.bar) << m.mode;
    }

    p.setVolume(40);
    EXPECT_EQ(p.volume(), 40);
    p.setVolume(150);
    EXPECT_EQ(p.volume(), 100);
    p.setVolume(-1);
    EXPECT_EQ(p.volume(), 0);
    p.setMute(true);
    EXPECT_TRUE(p.mute());
    p.setStretchToFit(true);
    EXPECT_TRUE(p.stretchToFit());
    p.setCaption(QStringLiteral("V1S1: film"));
    EXPECT_EQ(p.caption(), QStringLiteral("V1S1: film"));

    // Commands without media do nothing and report nothing.
    QSignalSpy spy(&p, &TWindowsMediaPlayer2::playStateChange);
    p.play();
    p.pause();
    p.stop();
    EXPECT_EQ(spy.count(), 0);
}

TEST(WindowsMediaPlayer2, ControlBarTakesTheBottomOfTheStoredHeight)
{
    TWindowsMediaPlayer2 p;
    p.resize(200, 150);
    p.show();
    QWidget *video = nullptr;
    for (QWidget *w : p.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->objectName() == QLatin1String("VideoScreen"))
            video = w;
    ASSERT_TRUE(video);
    EXPECT_EQ(video->geometry(), QRect(0, 0, 200, 86));
    p.setUiMode(QStringLiteral("none"));
    EXPECT_EQ(video->geometry(), QRect(0, 0, 200, 150));
    p.setUiMode(QStringLiteral("invisible"));
    EXPECT_FALSE(video->isVisible());
}

TEST(WindowsMediaPlayer2, PlaysASoundToItsEndAndReportsEachState)
{
    QTemporaryDir dir;
    const QString file = writeTone(dir, 200);
    TWindowsMediaPlayer2 p;
    QSignalSpy spy(&p, &TWindowsMediaPlayer2::playStateChange);
    p.setURL(file);
    EXPECT_EQ(p.URL(), file);
    ASSERT_TRUE(waitForState(spy, wmppsStopped)) << "states: " << testing::PrintToString(std::vector<int>(states(spy).begin(), states(spy).end()));
    // The end of the media is reported once, and before the stop that follows it.
    EXPECT_EQ(states(spy), (QList<int>{wmppsTransitioning, wmppsPlaying, wmppsMediaEnded, wmppsStopped}));
}

// A page that plays the next sound when one has ended gave the player its new source from
// inside the player's own end signal, which once froze a player whose back end still held a
// lock the new source needed. Both sounds play to their end, the page hears of each state
// outside the player's signals, and the player is never worked from inside one of them.
TEST(WindowsMediaPlayer2, TheNextSoundStartedWhenOneEndsPlaysToItsEndToo)
{
    QTemporaryDir dir;
    const QString first = writeTone(dir, 200);
    const QString second = dir.filePath(QStringLiteral("second.wav"));
    ASSERT_TRUE(QFile::copy(first, second));
    TWindowsMediaPlayer2 p;
    p.setMute(true);
    quorelle::test::PlayerSignalWatch watch;
    QSignalSpy spy(&p, &TWindowsMediaPlayer2::playStateChange);
    int heardInsideAPlayerSignal = 0;
    QObject::connect(&p, &TWindowsMediaPlayer2::playStateChange, &p, [&](int state) {
        heardInsideAPlayerSignal += watch.insidePlayerSignal();
        EXPECT_EQ(p.playState(), state) << "the state read in a report is the one reported";
        if (state == wmppsStopped && p.URL() == first)
            p.setURL(second);
    });
    p.setURL(first);
    EXPECT_TRUE(QTest::qWaitFor([&] { return states(spy).count(wmppsMediaEnded) >= 2 && p.playState() == wmppsStopped; },
                                20000))
        << "states: " << testing::PrintToString(std::vector<int>(states(spy).begin(), states(spy).end()));
    EXPECT_EQ(p.URL(), second);
    const QList<int> once{wmppsTransitioning, wmppsPlaying, wmppsMediaEnded, wmppsStopped};
    EXPECT_EQ(states(spy), once + once);
    EXPECT_EQ(heardInsideAPlayerSignal, 0);
    EXPECT_EQ(watch.reentries(), 0) << "the player was worked from inside its own signal";
}

// Callers read the state right after a command (the editor pauses a video it has just
// written, a window checks whether its video plays): each command reports before it returns.
TEST(WindowsMediaPlayer2, CommandsReportTheirStateBeforeTheyReturn)
{
    QTemporaryDir dir;
    const QString file = writeTone(dir, 1500);
    TWindowsMediaPlayer2 p;
    p.setMute(true);
    QSignalSpy spy(&p, &TWindowsMediaPlayer2::playStateChange);
    p.setURL(file);
    EXPECT_EQ(p.playState(), wmppsTransitioning);
    ASSERT_TRUE(waitForState(spy, wmppsPlaying));
    p.pause();
    EXPECT_EQ(p.playState(), wmppsPaused);
    EXPECT_EQ(states(spy).constLast(), wmppsPaused);
    p.play();
    EXPECT_EQ(p.playState(), wmppsPlaying);
    p.stop();
    EXPECT_EQ(p.playState(), wmppsStopped);
    EXPECT_EQ(states(spy), (QList<int>{wmppsTransitioning, wmppsPlaying, wmppsPaused, wmppsPlaying, wmppsStopped}));
    // Nothing the player said meanwhile is reported a second time once the loop runs.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(spy.count(), 5);
    p.close();
    EXPECT_EQ(p.playState(), wmppsUndefined);
}

TEST(WindowsMediaPlayer2, StopIsNoEndOfMedia)
{
    QTemporaryDir dir;
    // Long enough to be stopped while it plays, even where silence runs ahead of the clock.
    const QString file = writeTone(dir, 2000);
    TWindowsMediaPlayer2 p;
    p.setMute(true);
    QSignalSpy spy(&p, &TWindowsMediaPlayer2::playStateChange);
    p.setURL(file);
    ASSERT_TRUE(waitForState(spy, wmppsPlaying));
    p.stop();
    ASSERT_TRUE(waitForState(spy, wmppsStopped));
    EXPECT_FALSE(states(spy).contains(wmppsMediaEnded));
    EXPECT_EQ(p.currentPosition(), 0.0);
}

TEST(WindowsMediaPlayer2, WithoutAutoStartItWaitsAndObeysCommands)
{
    QTemporaryDir dir;
    const QString file = writeTone(dir, 300);
    TWindowsMediaPlayer2 p;
    p.setAutoStart(false);
    p.setMute(true);
    QSignalSpy spy(&p, &TWindowsMediaPlayer2::playStateChange);
    p.setURL(file);
    ASSERT_TRUE(waitForState(spy, wmppsReady));
    EXPECT_FALSE(states(spy).contains(wmppsPlaying));
    p.pause();
    ASSERT_TRUE(waitForState(spy, wmppsPaused));
    EXPECT_GT(p.duration(), 0.2);
    p.setCurrentPosition(0.1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(p.currentPosition() - 0.1) < 0.02; }, 3000));
    p.close();
    EXPECT_EQ(p.playState(), wmppsUndefined);
    EXPECT_TRUE(p.URL().isEmpty());
}

// A page sets a video's start position right after naming its file, before the media has
// loaded; the position must hold for a video that waits for a click.
TEST(WindowsMediaPlayer2, StartPositionSetWhileLoadingHoldsOnceLoaded)
{
    QTemporaryDir dir;
    const QString file = writeTone(dir, 300);
    TWindowsMediaPlayer2 p;
    p.setAutoStart(false);
    p.setMute(true);
    QSignalSpy spy(&p, &TWindowsMediaPlayer2::playStateChange);
    p.setURL(file);
    p.stop();
    p.setCurrentPosition(0.1);
    ASSERT_TRUE(waitForState(spy, wmppsReady));
    EXPECT_FALSE(states(spy).contains(wmppsPlaying));
    // Once the file has opened, the place is the one the player arrived at: within a frame.
    EXPECT_NEAR(p.currentPosition(), 0.1, 0.02);
    // Paused, the pipeline itself stands there.
    p.pause();
    ASSERT_TRUE(waitForState(spy, wmppsPaused));
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(p.currentPosition() - 0.1) < 0.02; }, 3000))
        << p.currentPosition();
}

/// Drags the handle of a player's position slider past the slider's right end and lets it go
/// there once `held` says so, as the author's mouse does.
void dragSliderToTheEnd(TWindowsMediaPlayer2 &p, const std::function<bool()> &held)
{
    auto *slider = p.findChild<QSlider *>();
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slider->maximum() > 0; }, 5000));
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    const int y = handle.center().y();
    const auto moveTo = [&](int x) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), slider->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
    };
    QTest::mousePress(slider, Qt::LeftButton, {}, handle.center());
    for (int x = handle.center().x(); x <= slider->width() + 20; x += 10)
        moveTo(x);
    ASSERT_TRUE(held());
    // A hand is never quite still: a pixel back and to the end again before letting go.
    moveTo(slider->width() - handle.width() / 2 - 2);
    moveTo(slider->width() + 20);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 1, y));
}

// The slider dragged to the very end of a playing or a paused file left the next play at
// the end: the first Play ended at once and did nothing. Play after a drag to the end starts
// from the beginning, at the first press.
TEST(WindowsMediaPlayer2, PlayAfterTheSliderIsDraggedToTheEndStartsFromTheBeginning)
{
    QTemporaryDir dir;
    const QString file = writeTone(dir, 1500);
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        TWindowsMediaPlayer2 p;
        p.resize(400, 200);
        p.setMute(true);
        p.show();
        QSignalSpy spy(&p, &TWindowsMediaPlayer2::playStateChange);
        p.setURL(file);
        ASSERT_TRUE(waitForState(spy, wmppsPlaying));
        if (paused)
            p.pause();
        // Playing, the drag ends the file while the slider is held; paused, it stands at the end.
        dragSliderToTheEnd(p, [&] { return paused || waitForState(spy, wmppsStopped); });
        QCoreApplication::processEvents();
        spy.clear();

        p.play();
        ASSERT_TRUE(waitForState(spy, wmppsPlaying));
        // It plays from its start: the place it reports first is the start, not the end, and
        // the tone goes on playing (at the end it would stop at once, its place back at 0).
        EXPECT_LT(p.currentPosition(), 1.0) << p.currentPosition();
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.playState() == wmppsPlaying && p.currentPosition() > 0.2; }, 5000))
            << p.playState() << " at " << p.currentPosition();
        const QList<int> after = states(spy);
        EXPECT_EQ(after.constLast(), wmppsPlaying) << testing::PrintToString(std::vector<int>(after.begin(), after.end()));
        p.close();
    }
}

TEST(WindowsMediaPlayer2, VideoPictureSizeAndPlacement)
{
    QTemporaryDir dir;
    const QString file = writeVideo(dir, 64, 48, 3);
    TWindowsMediaPlayer2 p;
    p.resize(200, 200);
    p.setMute(true);
    p.show();
    QSignalSpy spy(&p, &TWindowsMediaPlayer2::playStateChange);
    p.setURL(file);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.imageSourceWidth() > 0; }, 5000));
    EXPECT_EQ(p.imageSourceWidth(), 64);
    EXPECT_EQ(p.imageSourceHeight(), 48);

    QWidget *video = nullptr;
    for (QWidget *w : p.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->objectName() == QLatin1String("VideoScreen"))
            video = w;
    ASSERT_TRUE(video);
    // Not stretched: the picture keeps its size, centred above the control bar.
    EXPECT_TRUE(QTest::qWaitFor([&] { return video->geometry() == QRect(68, 44, 64, 48); }, 2000))
        << video->geometry().x() << "," << video->geometry().y() << " " << video->width() << "x" << video->height();
    p.setStretchToFit(true);
    EXPECT_EQ(video->geometry(), QRect(0, 0, 200, 136));
    // The still is the media's own picture, whatever size the player is shown at.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.currentFrame().isNull(); }, 5000));
    EXPECT_EQ(p.currentFrame().size(), QSize(64, 48));
    EXPECT_TRUE(waitForState(spy, wmppsStopped));
}

TEST(WindowsMediaPlayer2, MissingFileEndsReady)
{
    QTemporaryDir dir;
    TWindowsMediaPlayer2 p;
    QSignalSpy spy(&p, &TWindowsMediaPlayer2::playStateChange);
    p.setURL(dir.filePath(QStringLiteral("findes-ikke.wmv")));
    EXPECT_TRUE(waitForState(spy, wmppsReady));
    EXPECT_FALSE(states(spy).contains(wmppsPlaying));
}

// The place asked while a file opens is the control's until the file has opened: a file that
// then fails still reads it back, and the next play opens it there.
TEST(WindowsMediaPlayer2, APlaceAskedWhileAFileOpensOutlastsItsFailure)
{
    QTemporaryDir dir;
    QFile broken(dir.filePath(QStringLiteral("film.avi")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not really a film");
    broken.close();
    TWindowsMediaPlayer2 p;
    p.setMute(true);
    QSignalSpy spy(&p, &TWindowsMediaPlayer2::playStateChange);
    p.setURL(broken.fileName());
    p.setCurrentPosition(12.5);
    ASSERT_TRUE(waitForState(spy, wmppsReady));
    EXPECT_DOUBLE_EQ(p.currentPosition(), 12.5);
}

TEST(WindowsMediaPlayer2, TakesEveryKeyWhileFocused)
{
    QDialog dialog;
    auto *player = new TWindowsMediaPlayer2(&dialog);
    auto *other = new QWidget(&dialog);
    other->setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(player);
    layout->addWidget(other);
    int shortcuts = 0;
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_A), &dialog);
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++shortcuts; });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    player->setFocus();
    ASSERT_TRUE(player->hasFocus());

    QSignalSpy down(player, &TWindowsMediaPlayer2::keyDown);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QTest::keyClick(player, Qt::Key_Escape);
    QTest::keyClick(player, Qt::Key_Tab);
    QTest::keyClick(player, Qt::Key_A);
    QTest::keyClick(player, Qt::Key_Return);
    EXPECT_EQ(down.count(), 4); // each key once
    EXPECT_EQ(down.at(0).at(0).toInt(), int(Qt::Key_Escape));
    EXPECT_EQ(down.at(1).at(0).toInt(), int(Qt::Key_Tab));
    EXPECT_EQ(rejected.count(), 0);
    EXPECT_EQ(shortcuts, 0);
    EXPECT_TRUE(player->hasFocus());
    EXPECT_TRUE(dialog.isVisible());

    // The same keys elsewhere in the dialog behave as usual.
    other->setFocus();
    QTest::keyClick(other, Qt::Key_A);
    EXPECT_EQ(shortcuts, 1);
}

TEST(WindowsMediaPlayer2, MouseEvents)
{
    TWindowsMediaPlayer2 p;
    p.resize(200, 150);
    p.show();
    QSignalSpy enter(&p, &TWindowsMediaPlayer2::mouseEnter), leave(&p, &TWindowsMediaPlayer2::mouseLeave);
    QSignalSpy down(&p, &TWindowsMediaPlayer2::mouseDown), up(&p, &TWindowsMediaPlayer2::mouseUp);
    quorelle::test::sendEnter(&p);
    quorelle::test::sendLeave(&p);
    // A press on the picture reaches the player itself.
    QTest::mouseClick(p.childAt(QPoint(100, 40)) ? p.childAt(QPoint(100, 40)) : &p, Qt::LeftButton, {}, QPoint(100, 40));
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(leave.count(), 1);
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(up.count(), 1);
}
