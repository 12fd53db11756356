// Page videos in the Viewer: their command pictures, the bookmark menu and its jumps, full
// screen in the video window, the background sound while videos play and the closing of a
// page's videos.

#include "viewer/viewer_windows_fixture.h"

#include "controls/objects/windows_media_player2.h"
#include "core/text/ui_language.h"
#include "media/fake_sound_players.h"
#include "media/sound/background_sound.h"
#include "media/sound/event_sound_player.h"
#include "media/sound/event_sound_rule.h"
#include "media/video/video_window.h"
#include "media/wav_file.h"
#include "platform/timer.h"
#include "support/file_opener.h"
#include "support/manual_clock_scope.h"
#include "support/tiny_video.h"
#include "support/waiting_clock_driver.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/interaction/viewer_links.h"
#include "viewer/interaction/viewer_sounds.h"
#include "viewer/media/viewer_videos.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_loader.h"

#include <QAction>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace quorelle;
using namespace quorelle::viewer;
using controls::TWindowsMediaPlayer2;
using quorelle::test::TestProject;

namespace {

// V1S1 and V2S1 wait for a click; V3S1 has no file.
const char *const kViewerVideosProject = R"([Side1]
Objstr=V1S1 V2S1 V3S1
[Side2]
Objstr=
[V1S1]
left=10
top=20
width=200
height=164
Autostart=0
[V2S1]
left=300
top=20
width=100
height=100
Autostart=0
ShowControls=0
[V3S1]
Autostart=0
)";

class ViewerVideos : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        core::setUILanguage(core::Language::Danish);
        form->resize(800, 600);
        form->show();
        openProject(project);
        for (const char *name : {"V1S1", "V2S1"})
            project.writeDataFile(QStringLiteral("billeder/") + QLatin1String(name) + QStringLiteral(".avi"),
                                  "not really a film");
        // The video window's give-back waits for the film; here it need not.
        viewerLinkServices().wait = [](int) {};
    }
    void TearDown() override
    {
        if (QMenu *menu = PopupMenuVideoBookmarks())
            menu->close();
        media::releaseVideoWindow();
        viewerLinkServices() = ViewerLinkServices();
        ViewerWindowsTest::TearDown();
    }

    void showPage(int page = 1)
    {
        viewerState().CurrentPage = page;
        LoadViewerPageObjects();
    }
    TWindowsMediaPlayer2 *video(const char *name)
    {
        TMyObject *node = FindViewerObject(QLatin1String(name));
        return node ? qobject_cast<TWindowsMediaPlayer2 *>(node->AObject) : nullptr;
    }
    static QLabel *picture(TWindowsMediaPlayer2 *video, const char *name)
    {
        return video ? video->findChild<QLabel *>(QLatin1String(name), Qt::FindDirectChildrenOnly) : nullptr;
    }
    core::IniDocument &ini() { return viewerState().ProjectIni; }

    /// Name and caption of every bookmark item, in menu order.
    static QStringList describe(const QMenu *menu)
    {
        QStringList lines;
        for (const QAction *item : menu->actions())
            lines << item->objectName() + QLatin1Char('|') + item->text();
        return lines;
    }

    quorelle::test::ManualClockScope clock{1000};
    TestProject project{QString::fromLatin1(kViewerVideosProject)};
};

} // namespace

// The loader lays the three pictures at the video's lower right corner and keeps the control
// bar's height out of the scaling; a video without its file is no object.
TEST_F(ViewerVideos, ThePageLoaderGivesEachVideoItsPicturesAndBar)
{
    viewerState().ProjectScale = 0.5;
    showPage();
    TWindowsMediaPlayer2 *first = video("V1S1");
    TWindowsMediaPlayer2 *second = video("V2S1");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(FindViewerObject(QStringLiteral("V3S1")), nullptr) << "a missing video builds nothing";

    EXPECT_EQ(GetControlbarHeight(first), 64);
    EXPECT_EQ(GetControlbarHeight(second), 0);
    EXPECT_EQ(first->size(), QSize(100, 50 + 64)) << "(164 - 64) / 2 + 64";
    EXPECT_EQ(second->size(), QSize(50, 50));

    for (TWindowsMediaPlayer2 *v : {first, second}) {
        const struct { const char *name; int fromRight; } places[] = {
            {"btnPlayInWMP", 60}, {"btnWindowsVideoBookmarksPopup", 40}, {"btnWindowsVideoFullscreen", 20}};
        for (const auto &p : places) {
            QLabel *pic = picture(v, p.name);
            ASSERT_TRUE(pic) << p.name;
            EXPECT_EQ(pic->pos(), QPoint(v->width() - p.fromRight, v->height() - 20)) << p.name;
        }
    }
    first->resize(300, 200);
    EXPECT_EQ(picture(first, "btnPlayInWMP")->pos(), QPoint(240, 180)) << "the pictures follow the corner";
}

// The menu of the project's own example, and stored lists a hand or another system wrote.
TEST_F(ViewerVideos, BookmarkMenuCaptionsAndBadStoredLists)
{
    struct Case
    {
        const char *start; // nullptr: no key
        const char *bookmarks;
        QStringList items;
    };
    const Case cases[] = {
        {"75", " 30 75 600",
         {QStringLiteral("sp75|Startpos:  1:15"), QStringLiteral("wb30|Bogmærke:  0:30"),
          QStringLiteral("wb600|Slut:  10:00")}},
        {nullptr, " 5 x -3 99999999",
         {QStringLiteral("wb5|Bogmærke:  0:05"), QStringLiteral("wb99999999|Bogmærke:  1666666:39")}},
        {"n/a", " 12,50 12.50", {QStringLiteral("wb12,50|Bogmærke:  0:12"), QStringLiteral("wb12.50|Bogmærke:  0:12")}},
        {"tekst", "", {}},
        {",50", " ,50 7", {QStringLiteral("sp,50|Startpos:  0:00"), QStringLiteral("wb7|Bogmærke:  0:07")}},
    };
    showPage();
    TWindowsMediaPlayer2 *v = video("V1S1");
    ASSERT_TRUE(v);
    ini().writeString(QStringLiteral("V1S1"), QStringLiteral("600"), QStringLiteral("Slut"));
    for (const Case &c : cases) {
        if (c.start)
            ini().writeString(QStringLiteral("V1S1"), QStringLiteral("wStartPos"), QLatin1String(c.start));
        else
            ini().deleteKey(QStringLiteral("V1S1"), QStringLiteral("wStartPos"));
        ini().writeString(QStringLiteral("V1S1"), QStringLiteral("wBookmarks"), QString::fromUtf8(c.bookmarks));
        // The real road: the bookmark picture selects the video and builds its menu.
        QTest::mouseClick(picture(v, "btnWindowsVideoBookmarksPopup"), Qt::LeftButton);
        EXPECT_EQ(viewerSelection().Ctrl, v);
        QMenu *menu = PopupMenuVideoBookmarks();
        ASSERT_TRUE(menu);
        EXPECT_EQ(describe(menu), c.items) << c.bookmarks;
        EXPECT_EQ(menu->isVisible(), !c.items.isEmpty()) << "an empty menu is not shown";
        for (const QAction *item : menu->actions()) {
            EXPECT_FALSE(item->isCheckable()) << "no tick and no edit items in the Viewer";
            EXPECT_EQ(item->icon().cacheKey(),
                      viewerMenuPicture(item->objectName().startsWith(QLatin1String("sp")) ? 19 : 17).cacheKey());
        }
        menu->close();
    }
}

// A jump is muted for 300 ms on the timer source and reads either decimal mark.
TEST_F(ViewerVideos, AJumpWaitsThreeTenthsMutedAndReadsEitherMark)
{
    showPage();
    TWindowsMediaPlayer2 *v = video("V1S1");
    ASSERT_TRUE(v);
    for (const char *stored : {" 12,50", " 12.50"}) {
        ini().writeString(QStringLiteral("V1S1"), QStringLiteral("wBookmarks"), QLatin1String(stored));
        CreateWindowsVideoBooksmarks(v);
        const QList<QAction *> items = PopupMenuVideoBookmarks()->actions();
        ASSERT_EQ(items.size(), 1) << stored;
        v->setMute(false);
        // The clock stands at 200 ms for a while (the jump must still wait), then at 300 ms
        // (it must end); only a jump that waits far longer gets a further second.
        int advanced = 0;
        int firesAt200 = 0;
        bool mutedThroughout = true;
        bool neededMore = false;
        QElapsedTimer at300;
        QTimer ticker;
        ticker.setInterval(0);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            mutedThroughout = mutedThroughout && v->mute();
            if (advanced < 200 || (advanced == 200 && ++firesAt200 >= 50)) {
                clock.clock.advance(100);
                advanced += 100;
                if (advanced == 300)
                    at300.start();
            } else if (advanced == 300 && at300.elapsed() > 2000) {
                clock.clock.advance(1000);
                neededMore = true;
            }
        });
        ticker.start();
        items.first()->trigger();
        ticker.stop();
        EXPECT_EQ(firesAt200, 50) << "still waiting at 200 ms";
        EXPECT_FALSE(neededMore) << "300 ms, not the editor's second";
        EXPECT_TRUE(mutedThroughout);
        EXPECT_FALSE(v->mute()) << "the sound comes back";
        EXPECT_DOUBLE_EQ(v->currentPosition(), 12.5) << stored;
        EXPECT_EQ(viewerSelection().Ctrl, v);
    }
}

// The page changes during the wait and takes the video with it: the jump stops there.
TEST_F(ViewerVideos, AJumpWhoseVideoGoesDuringTheWaitLeavesItAlone)
{
    showPage();
    TWindowsMediaPlayer2 *v = video("V1S1");
    ini().writeString(QStringLiteral("V1S1"), QStringLiteral("wBookmarks"), QStringLiteral(" 2"));
    CreateWindowsVideoBooksmarks(v);
    QAction *item = PopupMenuVideoBookmarks()->actions().value(0);
    ASSERT_TRUE(item);
    QTimer::singleShot(0, [&] {
        ClearViewerPage();
        clock.clock.advance(300);
    });
    item->trigger(); // must not touch the freed video after the wait
    EXPECT_EQ(video("V1S1"), nullptr);
    item = PopupMenuVideoBookmarks()->actions().value(0);
    if (item)
        item->trigger(); // an item of a video no longer on the page does nothing
}

// Full screen moves the video into the video window; the same picture pressed there gives it
// back. A video stored to load full screen goes there at once and gets no full-screen picture.
TEST_F(ViewerVideos, FullScreenTwiceReturnsTheVideo)
{
    showPage();
    TWindowsMediaPlayer2 *v = video("V1S1");
    QLabel *fullScreen = picture(v, "btnWindowsVideoFullscreen");
    ASSERT_TRUE(fullScreen);

    QTest::mouseClick(fullScreen, Qt::LeftButton);
    media::TfmWindowsVideoDisplay *window = media::fmWindowsVideoDisplay();
    ASSERT_TRUE(window);
    EXPECT_EQ(v->parentWidget(), window);
    EXPECT_EQ(window->VideoObject, v);
    EXPECT_TRUE(media::VideoWindowShown());
    const QSize screen = v->screen()->geometry().size();
    EXPECT_EQ(v->geometry(), QRect(0, 20, screen.width(), screen.height() - 50));
    EXPECT_TRUE(v->stretchToFit());
    EXPECT_EQ(QFileInfo(v->URL()).fileName(), QStringLiteral("V1S1.avi"));

    QTest::mouseClick(picture(v, "btnWindowsVideoFullscreen"), Qt::LeftButton);
    EXPECT_FALSE(media::VideoWindowShown());
    EXPECT_EQ(v->parentWidget(), form.get());
    EXPECT_EQ(v->geometry().topLeft(), QPoint(10, 20)) << "its place on the page";
    EXPECT_TRUE(picture(v, "btnWindowsVideoFullscreen")) << "back on the page with its pictures";

    ClearViewerPage();
    ini().writeBool(QStringLiteral("V2S1"), QStringLiteral("SFullscreen"), true);
    showPage();
    TWindowsMediaPlayer2 *loaded = video("V2S1");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->parentWidget(), media::fmWindowsVideoDisplay());
    EXPECT_EQ(media::fmWindowsVideoDisplay()->VideoObject, loaded);
    EXPECT_FALSE(picture(loaded, "btnWindowsVideoFullscreen"));
    EXPECT_TRUE(picture(loaded, "btnWindowsVideoBookmarksPopup"));
}

// The user's own player gets the file itself; no command line is made.
TEST_F(ViewerVideos, PlayInTheUsersPlayerOpensTheFile)
{
    quorelle::test::FileOpener opener;
    showPage();
    QTest::mouseClick(picture(video("V2S1"), "btnPlayInWMP"), Qt::LeftButton);
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.first().toLocalFile(),
              QFileInfo(project.dataFolder() + QStringLiteral("billeder/V2S1.avi")).absoluteFilePath());

    viewerState().Closing = true;
    QTest::mouseClick(picture(video("V2S1"), "btnPlayInWMP"), Qt::LeftButton);
    EXPECT_EQ(opener.opened.size(), 1) << "nothing while the Viewer closes";
    viewerState().Closing = false;
}

// The closing sequence closes every page video, one still borrowed by the video window too,
// which the window gives back first.
TEST_F(ViewerVideos, ClosingClosesEveryPageVideoAndTakesBackABorrowedOne)
{
    showPage();
    TWindowsMediaPlayer2 *first = video("V1S1");
    TWindowsMediaPlayer2 *second = video("V2S1");
    QTest::mouseClick(picture(first, "btnWindowsVideoFullscreen"), Qt::LeftButton);
    ASSERT_EQ(first->parentWidget(), media::fmWindowsVideoDisplay());

    CloseAllVideoObjects();
    EXPECT_FALSE(media::VideoWindowShown());
    EXPECT_EQ(first->parentWidget(), form.get());
    for (TWindowsMediaPlayer2 *v : {first, second}) {
        EXPECT_TRUE(v->URL().isEmpty());
        EXPECT_EQ(v->playState(), controls::wmppsUndefined);
    }

    // The closing sequence itself: the page is cleared first, yet its videos get closed.
    ClearViewerPage();
    showPage();
    QPointer<TWindowsMediaPlayer2> kept = video("V2S1");
    ASSERT_FALSE(kept->URL().isEmpty());
    TMainform::closingLogoTiming() = {0, 0};
    form->ShutdownViewer(true);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->URL().isEmpty());
}

namespace {

/// Real videos through the media back end, with the Viewer's sounds on silent background
/// players.
class ViewerPlayingVideos : public ViewerVideos
{
protected:
    void SetUp() override
    {
        ViewerVideos::SetUp();
        player = new quorelle::test::FakeEventSoundPlayer;
        form->setMediaPlayer1(player);
        InstallViewerSounds();
        ini().writeInteger(QStringLiteral("Project"), QStringLiteral("BgVol"), 1);
        project.writeDataFile(QStringLiteral("lyd/1BG.wav"), quorelle::test::wavBytes(100));
    }
    void TearDown() override
    {
        ClearViewerPage();
        player->close();
        FreeBackgroundPlayer();
        viewerSoundRule().LowerBackgroundVolume();
        viewerSoundRule().RestoreBackgroundVolume();
        waits.reset();
        ViewerVideos::TearDown();
    }
    void pass(int ms) { clock.pass(ms); }
    quorelle::test::FakeBackgroundPlayer *background() const
    {
        return static_cast<quorelle::test::FakeBackgroundPlayer *>(viewerBackgroundSound().player());
    }
    /// Writes a real film of `frames` tenths of a second for a video and lets it start itself.
    void film(const char *name, int frames)
    {
        project.writeDataFile(QStringLiteral("billeder/") + QLatin1String(name) + QStringLiteral(".avi"),
                              quorelle::test::MjpegAviBytes(32, 24, frames));
        ini().writeBool(QLatin1String(name), QStringLiteral("Autostart"), true);
    }
    /// Both videos of the page play 20 s films; their waits are over.
    void startTwoFilms()
    {
        film("V1S1", 200);
        film("V2S1", 200);
        startPage();
        first = video("V1S1");
        second = video("V2S1");
        ASSERT_TRUE(first && second);
        ASSERT_TRUE(QTest::qWaitFor([&] { return first->playState() == 3 && second->playState() == 3; }, 10000));
        waits.reset();
    }
    void startPage()
    {
        viewerState().CurrentPage = 1;
        pageBehaviours().StartBackgroundSound();
        ASSERT_TRUE(viewerState().BackgroundSoundOn);
        waits = std::make_unique<quorelle::test::WaitingClockDriver>(10);
        showPage();
    }

    quorelle::test::FakeBackgroundPlayers backgrounds;
    quorelle::test::FakeEventSoundPlayer *player = nullptr;
    std::unique_ptr<quorelle::test::WaitingClockDriver> waits;
    TWindowsMediaPlayer2 *first = nullptr;
    TWindowsMediaPlayer2 *second = nullptr;
};

} // namespace

// Two videos play; one stops while the other plays on: the background stays low until the
// second stops too.
TEST_F(ViewerPlayingVideos, OneOfTwoVideosStopsAndTheBackgroundStaysLow)
{
    ASSERT_NO_FATAL_FAILURE(startTwoFilms());
    pass(2200);
    ASSERT_EQ(background()->volume(), 20) << "playing videos hold the background down";

    first->pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->playState() == controls::wmppsPaused; }, 5000));
    pass(1000);
    EXPECT_EQ(background()->volume(), 20) << "the other video still plays";

    second->stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->playState() == controls::wmppsStopped; }, 5000));
    pass(2200);
    EXPECT_EQ(background()->volume(), 100);
}

// Playing videos close like waiting ones: their media is gone and they stand still.
TEST_F(ViewerPlayingVideos, PlayingVideosClose)
{
    ASSERT_NO_FATAL_FAILURE(startTwoFilms());
    CloseAllVideoObjects();
    for (TWindowsMediaPlayer2 *v : {first, second}) {
        EXPECT_TRUE(v->URL().isEmpty());
        EXPECT_EQ(v->playState(), controls::wmppsUndefined);
    }
}

// A 300 ms film plays to its end on its own; its end brings the background back.
TEST_F(ViewerPlayingVideos, AShortFilmPlaysOutAndTheBackgroundComesBack)
{
    film("V1S1", 3);
    ini().writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("V1S1"));
    startPage();
    TWindowsMediaPlayer2 *v = video("V1S1");
    ASSERT_TRUE(v);
    EXPECT_TRUE(picture(v, "btnWindowsVideoFullscreen"));
    QList<int> states{v->playState()};
    // The page is cleared in TearDown, after states is gone: the connection ends with the body.
    QObject listening;
    QObject::connect(v, &TWindowsMediaPlayer2::playStateChange, &listening, [&states](int state) { states << state; });
    waits.reset();
    pass(2200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->playState() == controls::wmppsStopped; }, 10000));
    EXPECT_TRUE(states.contains(controls::wmppsPlaying)) << "it played";
    EXPECT_TRUE(states.contains(controls::wmppsMediaEnded)) << "to its end";
    pass(2200);
    EXPECT_EQ(background()->volume(), 100);
}


// A page with a video that starts itself is ready for the learner's keys at once: the page is
// built while the film still opens, and the film starts at its stored place once it has opened.
TEST_F(ViewerPlayingVideos, ThePageIsBuiltWithoutWaitingForItsVideoAndTheStartPlaceHolds)
{
    film("V1S1", 200);
    ini().writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("V1S1"));
    ini().writeString(QStringLiteral("V1S1"), QStringLiteral("wStartPos"), QStringLiteral("12"));
    viewerState().CurrentPage = 1;
    pageBehaviours().StartBackgroundSound();
    // Waits on the test clock pass at about its pace, so a page that waited for its film
    // would see the film open first.
    waits = std::make_unique<quorelle::test::WaitingClockDriver>(1);
    showPage();
    TWindowsMediaPlayer2 *v = video("V1S1");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->playState(), controls::wmppsTransitioning) << "the page did not wait for the film to open";
    EXPECT_DOUBLE_EQ(v->currentPosition(), 12.0);
    waits.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->playState() == controls::wmppsPlaying; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->currentPosition() > 12.0; }, 10000));
    EXPECT_LT(v->currentPosition(), 18.0) << "it plays on from its stored place, not from its start";
}
