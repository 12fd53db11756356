/*
 * Tests the player control and its base against a fake engine, so that both directions of traffic
 * can be seen. A FakeEngineScope has to exist before the control is built, because the constructor
 * asks for the engine; scope.last is then the engine made most recently. What the control does
 * arrives in the fake as recorded calls, properties and variables, while fire and repaint send
 * events and invalidations back, which come out as signals or as composed pixels. The tests clear
 * the recorded calls before a step whose calls they count.
 */
#include "controls/control_test_support.h"
#include "controls/moviehost/flash_player_control2.h"
#include "controls/moviehost/tsf_ole_control.h"
#include "fake_movie_engine.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorelle::controls;
using quorelle::core::MovieBindHost;
using quorelle::test::FakeEngineScope;
using quorelle::test::FakeMovieEngine;
using quorelle::test::TestPage;

namespace {

// The prefix the control puts before a movie's path when it hands it to the engine.
// BindHost().ResolveUrl takes such an address and BindToStorage then supplies the bytes.
const QString P = MovieBindHost::PlaceholderAddress();

} // namespace

// A system without the engine: nothing fails, the control moves and sizes, and writes and
// loads change nothing.
TEST(TsfFlashPlayer, WithoutEngineTheControlIsInert)
{
    // The false argument takes the engine away, so the control below is built without one.
    FakeEngineScope scope(false);
    TestPage page;
    TFlashPlayerControl2 player(&page);
    EXPECT_FALSE(player.IsFlashAviable());
    player.SetBounds(10, 20, 60, 40);
    EXPECT_EQ(player.geometry(), QRect(10, 20, 60, 40));
    player.SetQuality(3);
    // The written 3 is dropped rather than remembered: without an engine the property reads 0.
    EXPECT_EQ(player.Quality(), 0);
    player.LoadMovie(0, QStringLiteral("/x/a.swf"));
    EXPECT_TRUE(player.Movie().isEmpty());
    player.SetVolume(40);
    player.Play();
    EXPECT_TRUE(player.GrabToBmp().isNull());
    // The grabs differ in how they say there is nothing: GrabToBmp gives a null image, the two
    // others a null pointer, which callers have to test for.
    EXPECT_EQ(player.GrabCurrentFrame2(), nullptr);
    EXPECT_EQ(player.GrabToBmpAlpha(), nullptr);
    EXPECT_TRUE(player.CallFunction(QStringLiteral("<invoke/>")).isEmpty());
}

TEST(TsfFlashPlayer, ConstructionConnectsAndActivatesTheEngine)
{
    FakeEngineScope scope;
    TestPage page;
    TFlashPlayerControl2 player(&page);
    ASSERT_NE(scope.last, nullptr);
    EXPECT_TRUE(player.IsFlashAviable());
    EXPECT_TRUE(scope.last->isActive());
    // Nothing in the test sets this; the control writes it while it is being constructed.
    EXPECT_EQ(scope.last->properties.value(QStringLiteral("WMode")).toString(), QStringLiteral("Transparent"));
    player.SetBounds(5, 5, 80, 60);
    // The engine's rectangle is in the control's own coordinates, so the position (5, 5) on the
    // page becomes (0, 0) and just the size is passed on.
    EXPECT_EQ(scope.last->rect, QRect(0, 0, 80, 60));
    player.SetMenu(false);
    EXPECT_EQ(scope.last->properties.value(QStringLiteral("Menu")), QVariant(false));

    // An engine that cannot be activated leaves the control inert.
    FakeEngineScope failing(true, false);
    // Built under the second scope, whose engine exists but refuses activation. The control must
    // then report the same as one with no engine at all.
    TFlashPlayerControl2 dead(&page);
    EXPECT_FALSE(dead.IsFlashAviable());
}

TEST(TsfFlashPlayer, LoadsMoviesAndVideosThroughThePlaceholderAddress)
{
    FakeEngineScope scope;
    TestPage page;
    TFlashPlayerControl2 player(&page);
    FakeMovieEngine *e = scope.last;

    player.LoadMovie(0, QStringLiteral("C:\\Media\\a.swf"));
    ASSERT_EQ(e->callsOf(QStringLiteral("LoadMovie")).size(), 1u);
    // Argument 1 is the address. The engine gets the path behind the prefix, while Movie() below
    // gives the path back without it.
    EXPECT_EQ(e->callsOf(QStringLiteral("LoadMovie"))[0].args.value(1).toString(), P + QStringLiteral("C:\\Media\\a.swf"));
    EXPECT_EQ(player.Movie(), QStringLiteral("C:\\Media\\a.swf"));
    EXPECT_FALSE(player.IsFlv());
    // The folder keeps its closing backslash, so a file name can be appended to it directly.
    EXPECT_EQ(player.BindHost().FlashPath(), QStringLiteral("C:\\Media\\"));

    // A video in capitals is a video all the same.
    for (const QString &video : {QStringLiteral("C:\\Media\\b.flv"), QStringLiteral("C:\\Media\\B.FLV")}) {
        e->calls.clear();
        player.LoadMovie(0, video);
        // A video's path goes over with forward slashes, so C:\Media\b.flv becomes C:/Media/b.flv
        // both in the variable and in Movie(). The SWF path above kept its backslashes.
        QString converted = video;
        converted.replace(QLatin1Char('\\'), QLatin1Char('/'));
        ASSERT_EQ(e->callsOf(QStringLiteral("LoadMovie")).size(), 1u);
        // For a video the engine loads a player movie, and the video itself is named in the
        // flv.contentPath variable. Skin and volume travel the same way, here with the values the
        // control starts with.
        EXPECT_EQ(e->callsOf(QStringLiteral("LoadMovie"))[0].args.value(1).toString(), QStringLiteral("flvplayback.swf"));
        EXPECT_EQ(e->variable(QStringLiteral("flv.contentPath")), P + converted);
        EXPECT_EQ(e->variable(QStringLiteral("flv.skin")), QStringLiteral("clearoverall.swf"));
        EXPECT_EQ(e->variable(QStringLiteral("flv.volume")), QStringLiteral("100"));
        EXPECT_EQ(player.Movie(), converted);
        EXPECT_TRUE(player.IsFlv());
    }

    // Relies on the loop above having left a video loaded: Play and Stop then become external
    // calls into the player movie.
    e->calls.clear();
    player.Play();
    player.Stop();
    const auto functions = e->callsOf(QStringLiteral("CallFunction"));
    ASSERT_EQ(functions.size(), 2u);
    EXPECT_EQ(functions[0].args.value(0).toString(), QStringLiteral("<invoke name=\"playflv\" returntype=\"xml\"></invoke>"));
    EXPECT_EQ(functions[1].args.value(0).toString(), QStringLiteral("<invoke name=\"stopflv\" returntype=\"xml\"></invoke>"));

    // An engine older than version 8 takes no external calls.
    e->version = 0x00070000;
    // The major version sits in the upper 16 bits, so 0x00070000 is version 7.
    e->calls.clear();
    player.Play();
    EXPECT_TRUE(e->callsOf(QStringLiteral("CallFunction")).empty());
}

TEST(TsfFlashPlayer, StreamsListsAndSkins)
{
    FakeEngineScope scope;
    TestPage page;
    TFlashPlayerControl2 player(&page);
    FakeMovieEngine *e = scope.last;

    // A stream has no file name, so the bytes FLV at its start are what mark it as a video.
    QBuffer flv;
    flv.setData("FLV\x01video");
    flv.open(QIODevice::ReadOnly);
    player.LoadMovieFromStream(0, &flv);
    const QString path = e->variable(QStringLiteral("flv.contentPath"));
    // The control makes up an address for the stream, with .flv at its end, while Movie() stays
    // empty because there is no path to report.
    EXPECT_TRUE(path.startsWith(P + QStringLiteral("<stream>"))) << qPrintable(path);
    EXPECT_TRUE(path.endsWith(QStringLiteral(".flv")));
    EXPECT_TRUE(player.IsFlv());
    EXPECT_TRUE(player.Movie().isEmpty());
    // Resolving comes first: it picks the content that BindToStorage returns next.
    ASSERT_TRUE(player.BindHost().ResolveUrl(path));
    EXPECT_EQ(player.BindHost().BindToStorage().bytes, QByteArray("FLV\x01video"));

    quorelle::core::TsfFlashList list;
    // Each entry's bytes contain its own name, so the bytes served later tell which entry was
    // loaded.
    for (const char *name : {"a.swf", "b.swf", "c.swf"})
        list.Flashs().Add()->SetMovie(QString::fromLatin1(name), QByteArray("FWS ") + name);
    player.SetFlashList(&list);
    e->calls.clear();
    // An index past the end is brought back to the last entry: with three movies, 10 becomes 2,
    // and c.swf is loaded once.
    player.SetFlashIndex(10);
    EXPECT_EQ(player.FlashIndex(), 2);
    const auto loads = e->callsOf(QStringLiteral("LoadMovie"));
    ASSERT_EQ(loads.size(), 1u);
    ASSERT_TRUE(player.BindHost().ResolveUrl(loads[0].args.value(1).toString()));
    EXPECT_EQ(player.BindHost().BindToStorage().bytes, QByteArray("FWS c.swf"));

    player.SetFLVPlaybackSkin(flvnoneskin);
    EXPECT_EQ(e->variable(QStringLiteral("flv.skin")), QString());
    player.SetFLVPlaybackSkin(flvmojaveskin);
    EXPECT_EQ(e->variable(QStringLiteral("flv.skin")), QStringLiteral("mojave.swf"));
    // A value outside the enumeration is ignored, so the skin set just before stays.
    player.SetFLVPlaybackSkin(TsfFLVSkins(9));
    EXPECT_EQ(player.FLVPlaybackSkin(), flvmojaveskin);
}

TEST(TsfFlashPlayer, VolumeAndSilencing)
{
    FakeEngineScope scope;
    TestPage page;
    TFlashPlayerControl2 player(&page);
    FakeMovieEngine *e = scope.last;

    // Values outside the range are dropped, not clamped: clamping would turn -1 into 0, yet the
    // volume stays at its initial 100.
    for (int bad : {150, -1}) {
        player.SetVolume(bad);
        EXPECT_EQ(player.Volume(), 100);
    }
    player.LoadMovie(0, QStringLiteral("/m/a.swf"));
    player.SetVolume(40);
    // The route depends on what is loaded: an SWF gets its volume through the engine's property, a
    // video through the flv.volume variable.
    EXPECT_EQ(e->properties.value(QStringLiteral("Volume")).toInt(), 40);

    player.LoadMovie(0, QStringLiteral("/m/b.flv"));
    player.SetVolume(30);
    EXPECT_EQ(e->variable(QStringLiteral("flv.volume")), QStringLiteral("30"));
    player.DisableFlashSounds(true);
    EXPECT_EQ(e->variable(QStringLiteral("flv.volume")), QStringLiteral("30")); // VolumeControl off
    // Turning the control on does not silence anything by itself here; DisableFlashSounds is
    // called again and now takes effect.
    player.SetVolumeControl(true);
    player.DisableFlashSounds(true);
    EXPECT_EQ(e->variable(QStringLiteral("flv.volume")), QStringLiteral("0"));
    player.DisableFlashSounds(false);
    // Silencing wrote 0 to the movie but kept the chosen volume, so 30 can be put back.
    EXPECT_EQ(e->variable(QStringLiteral("flv.volume")), QStringLiteral("30"));
}

TEST(TsfFlashPlayer, EngineEventsReachTheirSignals)
{
    FakeEngineScope scope;
    TestPage page;
    TFlashPlayerControl2 player(&page);
    FakeMovieEngine *e = scope.last;
    QSignalSpy ready(&player, &TsfFlashPlayer::readyStateChange);
    QSignalSpy progress(&player, &TsfFlashPlayer::progress);
    QSignalSpy call(&player, &TsfFlashPlayer::flashCall);
    QSignalSpy down(&player, &TsfOleControl::mouseDown);
    QSignalSpy click(&player, &TsfOleControl::click);

    // These events are passed on during fire itself, so the signals can be checked with no turn of
    // the event loop. By the checks below, -609 carries the ready state, 1958 the progress and 197
    // a call from the movie.
    e->fire(-609, {4});
    e->fire(1958, {55});
    e->fire(197, {QStringLiteral("<invoke name=\"x\"/>")});
    e->fire(12345, {1}); // not in the player's list: ignored
    // The arguments are button, shift state, x and y. Button 2 is the right one, and 3 is Shift
    // (1) and Control (2) together.
    e->fire(-605, {2, 3, 7, 9});
    e->fire(-600, {});
    ASSERT_EQ(ready.size(), 1);
    EXPECT_EQ(ready[0][0].toInt(), 4);
    EXPECT_EQ(progress[0][0].toInt(), 55);
    EXPECT_EQ(call[0][0].toString(), QStringLiteral("<invoke name=\"x\"/>"));
    ASSERT_EQ(down.size(), 1);
    EXPECT_EQ(down[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(down[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(down[0][2].toPoint(), QPoint(7, 9));
    EXPECT_EQ(click.size(), 1);

    // Enter and leave of the page object.
    QSignalSpy enter(&player, &TsfOleControl::mouseEnter);
    QSignalSpy leave(&player, &TsfOleControl::mouseLeave);
    quorelle::test::sendEnter(&player);
    quorelle::test::sendLeave(&player);
    EXPECT_EQ(enter.size(), 1);
    EXPECT_EQ(leave.size(), 1);
}

// Each command the movie sends arrives once, with its own values, after the engine's call;
// a command for a player freed meanwhile goes nowhere.
TEST(TsfFlashPlayer, CommandsArriveFromTheEventLoopEachWithItsOwnValues)
{
    FakeEngineScope scope;
    TestPage page;
    TFlashPlayerControl2 player(&page);
    FakeMovieEngine *engine = scope.last;
    QSignalSpy commands(&player, &TsfFlashPlayer::handleFSCommand);
    engine->fire(150, {QStringLiteral("first"), QStringLiteral("1")});
    engine->fire(150, {QStringLiteral("second"), QStringLiteral("2")});
    // Nothing yet: commands are queued, unlike the events in the test above, so a listener does
    // not run inside the engine's call.
    EXPECT_EQ(commands.size(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(commands.size(), 2);
    EXPECT_EQ(commands[0][0].toString(), QStringLiteral("first"));
    EXPECT_EQ(commands[0][1].toString(), QStringLiteral("1"));
    EXPECT_EQ(commands[1][0].toString(), QStringLiteral("second"));

    // Building this player makes scope.last its engine, which is why the first engine was kept in
    // a variable of its own.
    auto *gone = new TFlashPlayerControl2(&page);
    QSignalSpy goneCommands(gone, &TsfFlashPlayer::handleFSCommand);
    scope.last->fire(150, {QStringLiteral("late"), QString()});
    engine->fire(150, {QStringLiteral("after"), QStringLiteral("3")});
    // Both commands are still queued at this point, the freed player's one ahead of the other.
    // Removing it must not disturb the one behind it.
    delete gone;
    QCoreApplication::processEvents(); // must not touch the freed player
    // The freed player's command went nowhere: not to the freed player, not to the other
    // one, whose own later command still arrives, alone and in its turn.
    EXPECT_TRUE(goneCommands.isEmpty());
    ASSERT_EQ(commands.size(), 3);
    EXPECT_EQ(commands[2][0].toString(), QStringLiteral("after"));
    EXPECT_EQ(commands[2][1].toString(), QStringLiteral("3"));
    QCoreApplication::processEvents();
    EXPECT_EQ(commands.size(), 3) << "nothing is left queued";
}

TEST(TsfOleControl, RightPressAndCursorRules)
{
    FakeEngineScope scope;
    TestPage page;
    TFlashPlayerControl2 player(&page);
    player.SetBounds(0, 0, 80, 60);
    page.show();
    FakeMovieEngine *e = scope.last;
    QSignalSpy down(&player, &TsfOleControl::mouseDown);

    // With the popup disabled, a right press is kept from the movie but still announced by
    // mouseDown. The release passes through, which leaves one entry in the fake's mouse list.
    player.SetDisableFlashPopup(true);
    QTest::mousePress(&player, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&player, Qt::RightButton, {}, QPoint(5, 5));
    ASSERT_EQ(down.size(), 1);
    EXPECT_EQ(down[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(e->mouse.size(), 1u); // only the release reached the movie
    EXPECT_EQ(e->mouse[0].first, QEvent::MouseButtonRelease);

    player.SetDisableFlashPopup(false);
    e->mouse.clear();
    QTest::mousePress(&player, Qt::RightButton, {}, QPoint(5, 5));
    // With the popup allowed again, the press itself reaches the engine.
    ASSERT_EQ(e->mouse.size(), 1u);
    EXPECT_EQ(e->mouse[0].second, Qt::RightButton);

    // The movie's cursor shows over it unless the control's own cursor is to win.
    e->wantedCursor = QCursor(Qt::PointingHandCursor);
    player.setCursor(Qt::ArrowCursor);
    // Each click gives the control an occasion to take over the movie's wanted cursor. With this
    // flag set, the arrow set on the control must survive the click; once it is cleared, the same
    // click brings the hand.
    player.SetDisableFlashCursor(true);
    QTest::mouseClick(&player, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(player.cursor().shape(), Qt::ArrowCursor);
    player.SetDisableFlashCursor(false);
    QTest::mouseClick(&player, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(player.cursor().shape(), Qt::PointingHandCursor);
}

// Qt paints the page under a child before the child, so what lies behind a transparent
// movie is always today's page, never an old capture of it.
TEST(TsfOleControl, TransparentMovieShowsThePageAsItIsNow)
{
    FakeEngineScope scope;
    TestPage page(120, 80, QColor(0, 128, 0));
    TFlashPlayerControl2 player(&page);
    player.SetBounds(10, 10, 100, 60);
    // The movie paints the left half of the 100 by 60 control. The control starts at (10, 10), so
    // page point (20, 20) is its (10, 10), inside the painted part, and page point (90, 20) is its
    // (80, 10), where nothing is painted.
    scope.last->paintRect = QRect(0, 0, 50, 60);
    page.show();

    QImage shot = page.render();
    EXPECT_EQ(quorelle::test::pixel(shot, 20, 20), QColor(255, 0, 0));
    EXPECT_EQ(quorelle::test::pixel(shot, 90, 20), QColor(0, 128, 0));

    // The page's colour changes without any call to the player; the unpainted half must follow at
    // the next render.
    QPalette pal = page.palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 200));
    page.setPalette(pal);
    shot = page.render();
    EXPECT_EQ(quorelle::test::pixel(shot, 90, 20), QColor(0, 0, 200));
    EXPECT_EQ(quorelle::test::pixel(shot, 20, 20), QColor(255, 0, 0));

    // Opaque with the colour red: red where the movie has no pixels.
    player.SetTransparent(false);
    // The colour has red in its lowest byte, so 0x0000FF is red, whereas the pixels that GetPixel
    // returns elsewhere have it as 0xFFFF0000.
    player.SetColor(0x0000FF);
    shot = page.render();
    EXPECT_EQ(quorelle::test::pixel(shot, 90, 20), QColor(255, 0, 0));
}

TEST(TsfOleControl, InvalidationComposesTheNamedRectangleExceptAfterAResizeOrALoad)
{
    FakeEngineScope scope;
    TestPage page(120, 80);
    TFlashPlayerControl2 player(&page);
    player.SetBounds(0, 0, 100, 60);
    FakeMovieEngine *e = scope.last;
    e->paintRect = QRect(0, 0, 100, 60);

    e->repaint(QRect(0, 0, 10, 10)); // the first one after sizing covers everything
    EXPECT_EQ(player.GrabCurrentFrame2()->GetPixel(90, 50), 0xFFFF0000u);

    // The fake now paints blue over the whole control, but just the named 10 by 10 corner may be
    // composed. Point (90, 50) lies outside it and keeps the earlier red.
    e->colour = QColor(0, 0, 255);
    e->repaint(QRect(0, 0, 10, 10));
    EXPECT_EQ(player.GrabCurrentFrame2()->GetPixel(5, 5), 0xFF0000FFu);
    EXPECT_EQ(player.GrabCurrentFrame2()->GetPixel(90, 50), 0xFFFF0000u);

    // The bounds are the same as before, yet setting them still makes the next invalidation cover
    // the whole control.
    player.SetBounds(0, 0, 100, 60);
    e->repaint(QRect(0, 0, 10, 10));
    EXPECT_EQ(player.GrabCurrentFrame2()->GetPixel(90, 50), 0xFF0000FFu);

    // A new movie is repainted whole, at the same place and size.
    e->colour = QColor(0, 255, 0);
    player.LoadMovie(0, QStringLiteral("/m/b.swf"));
    e->repaint(QRect(0, 0, 10, 10));
    EXPECT_EQ(player.GrabCurrentFrame2()->GetPixel(90, 50), 0xFF00FF00u);
    EXPECT_EQ(player.geometry(), QRect(0, 0, 100, 60));

    // No size: the paint is announced and nothing else happens.
    TFlashPlayerControl2 empty(&page);
    empty.SetBounds(0, 0, 0, 0);
    QSignalSpy painted(&empty, &TsfOleControl::paint);
    QImage target(10, 10, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter p(&target);
    // One paint signal is expected, and the white target must come back untouched.
    empty.Paint(&p);
    p.end();
    EXPECT_EQ(painted.size(), 1);
    EXPECT_EQ(target.pixel(0, 0), 0xFFFFFFFFu);
}

TEST(TsfFlashPlayer, FrameGrabs)
{
    FakeEngineScope scope;
    TestPage page(120, 80);
    TFlashPlayerControl2 player(&page);
    player.SetBounds(0, 0, 40, 30);
    FakeMovieEngine *e = scope.last;
    // Half-transparent white on the left 20 of 40 columns: x = 5 tests the painted part, x = 30
    // the empty one.
    e->paintRect = QRect(0, 0, 20, 30);
    e->colour = QColor(255, 255, 255, 128);

    const QImage bmp = player.GrabToBmp();
    ASSERT_EQ(bmp.size(), QSize(40, 30));
    EXPECT_EQ(qAlpha(bmp.pixel(30, 10)), 0);
    EXPECT_EQ(qAlpha(bmp.pixel(5, 10)), 128);

    const QByteArray jpeg = player.GrabToJpg();
    // FF D8 are the two bytes every JPEG starts with.
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
    EXPECT_EQ(QImage::fromData(jpeg).size(), QSize(40, 30));

    std::unique_ptr<quorelle::core::TsfBitmap> alpha = player.GrabToBmpAlpha();
    ASSERT_NE(alpha, nullptr);
    EXPECT_TRUE(alpha->AlphaBlend());
    // The whole value is zero, so an empty pixel has no leftover colour either.
    EXPECT_EQ(alpha->GetPixel(30, 10), 0u);
    const quint32 half = alpha->GetPixel(5, 10);
    // The two limits allow for rounding. White at alpha 128 leaves about 128 on black, and
    // dividing the alpha out again gives 255; if rounding made it 127, 127 * 255 / 128 is still
    // 253. A colour left multiplied by its alpha would be near 128 and fail.
    EXPECT_NEAR(int(half >> 24), 128, 1);
    EXPECT_GE(int(half & 0xFF), 253); // white, un-blended from black
    EXPECT_FALSE(player.GrabProcess());
}
