#include "controls/objects/image2.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/play/click_links.h"
#include "core/project/ini_document.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/testmode/video_objects.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/page_object_handlers.h"
#include "editor/open_main_form.h"
#include "editor/project/project_neighbours.h"
#include "editor/recording_video_window.h"
#include "support/file_opener.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/tiny_video.h"
#include "support/waiting_clock_driver.h"

#include <QAction>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>

using namespace quorelle;

namespace {

const QString kVideo = QStringLiteral("V1S1");

/// The overlay picture of a video placed that far from its lower right corner.
QLabel *overlayIcon(QWidget *player, QPoint offsetFromCorner)
{
    for (QLabel *icon : player->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        if (icon->property("overlayOffset").toPoint() == offsetFromCorner)
            return icon;
    return nullptr;
}

const QPoint kPopupIcon(40, 20);
const QPoint kPictureIcon(60, 20);
const QPoint kFullscreenIcon(40, 20);

/// The main window on page 1 with one video player wired as the page builder wires it.
class VideoObjects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = test::OpenMainFormOnPage1(programData.path(), project.projectFile());
        player = new controls::TWindowsMediaPlayer2(form.get());
        player->setObjectName(kVideo);
        player->setGeometry(400, 300, 320, 240);
        editor::AttachVideoHandlers(player);
        player->show();
    }
    void TearDown() override { form.reset(); }

    void selectVideoAt(double seconds)
    {
        ASSERT_TRUE(editor::SelectObjectByName(QString(), player));
        player->setCurrentPosition(seconds);
    }
    QString key(const QString &name) const { return ini().readString(kVideo, name, QStringLiteral("(none)")); }
    core::IniDocument &ini() const { return form->ProjectIni(); }
    /// The project file as stored on disk, to see that each command flushes.
    QString storedKey(const QString &name) const
    {
        core::IniDocument stored;
        (void)stored.load(project.projectFile());
        return stored.readString(kVideo, name, QStringLiteral("(none)"));
    }
    QStringList menuItems() const
    {
        QStringList lines;
        for (const QAction *item : editor::PopupMenuVideoBookmarks()->actions())
            lines << item->objectName() + QLatin1Char('|') + item->text();
        return lines;
    }

    test::ManualClockScope clock{5000};
    test::TestProject project{QStringLiteral("[Project]\n[Side1]\n[V1S1]\nLeft=400\nTop=300\nWidth=320\nHeight=240\n"),
                              QStringLiteral("Video")};
    QTemporaryDir programData;
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<editor::TMainForm> form;
    controls::TWindowsMediaPlayer2 *player = nullptr;
};

TEST_F(VideoObjects, DefiningABookmarkTwiceChangesOnlyItsTitleAndAnEmptyTitleKeepsThePosition)
{
    selectVideoAt(12.6);
    dialogs.answerInput(QStringLiteral("Intro"));
    editor::DefineBookmarkClick();
    EXPECT_EQ(key(QStringLiteral("13")), QStringLiteral("Intro"));
    EXPECT_EQ(key(QStringLiteral("wBookmarks")), QStringLiteral(" 13"));
    EXPECT_EQ(storedKey(QStringLiteral("13")), QStringLiteral("Intro"));

    dialogs.answerInput(QStringLiteral("Opening"));
    editor::DefineBookmarkClick();
    EXPECT_EQ(key(QStringLiteral("13")), QStringLiteral("Opening"));
    EXPECT_EQ(key(QStringLiteral("wBookmarks")), QStringLiteral(" 13"));

    // Cancel used to delete the title; it changes nothing.
    dialogs.answerInput(std::nullopt);
    editor::DefineBookmarkClick();
    EXPECT_EQ(key(QStringLiteral("13")), QStringLiteral("Opening"));

    dialogs.answerInput(QString());
    editor::DefineBookmarkClick();
    EXPECT_EQ(key(QStringLiteral("13")), QStringLiteral("(none)"));
    EXPECT_EQ(key(QStringLiteral("wBookmarks")), QStringLiteral(" 13"));
    // Reading a stored value drops its leading blank, as it always did; the list reads the same.
    EXPECT_EQ(storedKey(QStringLiteral("wBookmarks")), QStringLiteral("13"));
}

TEST_F(VideoObjects, StartPositionAndBookmarkShowInTheMenuAndDeletingTheStartRemovesIt)
{
    selectVideoAt(75.2);
    editor::Definerstartpunkt1Click();
    EXPECT_EQ(key(QStringLiteral("wStartPos")), QStringLiteral("75"));
    EXPECT_EQ(key(QStringLiteral("wBookmarks")), QStringLiteral(" 75"));
    player->setCurrentPosition(130);
    dialogs.answerInput(QString());
    editor::DefineBookmarkClick();
    EXPECT_EQ(key(QStringLiteral("wBookmarks")), QStringLiteral(" 75 130"));

    // The overlay button, reached as the page builder wired it, in test mode.
    form->setEditMode(false);
    player->setCurrentPosition(0);
    form->ObjectHandlers().btnWindowsVideoBookmarksPopupClick(player);
    EXPECT_EQ(menuItems(), (QStringList{QStringLiteral("sp75|Startpos:  1:15"), QStringLiteral("wb130|Bogmærke:  2:10")}));
    EXPECT_EQ(form->SelectObject().Ctrl, player);
    editor::PopupMenuVideoBookmarks()->hide();

    // Edit mode puts the commands first.
    form->setEditMode(true);
    editor::CreateWindowsVideoBooksmarks(player);
    const QStringList items = menuItems();
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items.first(), QStringLiteral("miDefStartpoint|Definer startpunkt"));
    EXPECT_TRUE(items.at(4).startsWith(QStringLiteral("miSeperator|")));

    selectVideoAt(74.8);
    editor::DeleteBookmarkClick();
    EXPECT_EQ(key(QStringLiteral("wStartPos")), QStringLiteral("(none)"));
    EXPECT_EQ(key(QStringLiteral("wBookmarks")), QStringLiteral(" 130"));
    EXPECT_EQ(storedKey(QStringLiteral("wBookmarks")), QStringLiteral("130"));
}

TEST_F(VideoObjects, BookmarkItemJumpsMutedForASecondAndGivesTheSoundBack)
{
    ini().writeString(kVideo, QStringLiteral("wBookmarks"), QStringLiteral(" 130"));
    form->setEditMode(false);
    editor::CreateWindowsVideoBooksmarks(player);
    QAction *item = editor::PopupMenuVideoBookmarks()->findChild<QAction *>(QStringLiteral("wb130"));
    ASSERT_TRUE(item);
    bool mutedDuringWait = false;
    // The wait ends when the test clock has moved its second on.
    QTimer::singleShot(0, [&] {
        mutedDuringWait = player->mute();
        clock.clock.advance(1000);
    });
    item->trigger();
    EXPECT_TRUE(mutedDuringWait);
    EXPECT_FALSE(player->mute());
    EXPECT_DOUBLE_EQ(player->currentPosition(), 130.0);
    EXPECT_EQ(form->SelectObject().Ctrl, player);
}

TEST_F(VideoObjects, AVideoGoneDuringTheJumpsWaitIsLeftAlone)
{
    ini().writeString(kVideo, QStringLiteral("wBookmarks"), QStringLiteral(" 130"));
    editor::CreateWindowsVideoBooksmarks(player);
    QAction *item = editor::PopupMenuVideoBookmarks()->findChild<QAction *>(QStringLiteral("wb130"));
    ASSERT_TRUE(item);
    // A page change during the wait takes the video away and the new page has a video of its
    // own, muted by its author; the jump's end must not give a sound back to a video at all.
    controls::TWindowsMediaPlayer2 *next = nullptr;
    QTimer::singleShot(0, [&] {
        editor::ClearSelection();
        delete player;
        player = nullptr;
        next = new controls::TWindowsMediaPlayer2(form.get());
        next->setObjectName(QStringLiteral("V1S2"));
        next->setMute(true);
        next->setCurrentPosition(7);
        clock.clock.advance(1000);
    });
    item->trigger();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->mute()) << "the jump gave the sound back to another video";
    EXPECT_DOUBLE_EQ(next->currentPosition(), 7.0);
    EXPECT_EQ(form->SelectObject().Ctrl, nullptr);
    delete next;
}

// The menu stays open while a timer turns the page and the page comes back: its video is
// a new player of the same name, and the menu's item must reach that one, not the freed one.
TEST_F(VideoObjects, ABookmarkMenuLeftOpenOverAPageChangeJumpsTheVideoShownNow)
{
    ini().writeString(kVideo, QStringLiteral("wBookmarks"), QStringLiteral(" 130"));
    form->setEditMode(false);
    editor::CreateWindowsVideoBooksmarks(player);
    QAction *item = editor::PopupMenuVideoBookmarks()->findChild<QAction *>(QStringLiteral("wb130"));
    ASSERT_TRUE(item);

    auto *shownNow = new controls::TWindowsMediaPlayer2(form.get());
    shownNow->setGeometry(player->geometry());
    editor::ClearSelection();
    delete player;
    player = shownNow;
    player->setObjectName(kVideo);
    editor::AttachVideoHandlers(player);
    player->show();

    QTimer::singleShot(0, [&] { clock.clock.advance(1000); });
    item->trigger();
    EXPECT_DOUBLE_EQ(player->currentPosition(), 130.0);
    EXPECT_EQ(form->SelectObject().Ctrl, player);
}

TEST_F(VideoObjects, CommandsOutsideEditModeChangeNothing)
{
    selectVideoAt(20);
    form->setEditMode(false);
    editor::Definerstartpunkt1Click();
    editor::DefineBookmarkClick();
    editor::DeleteBookmarkClick();
    const QString refusal = QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"");
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information), (QStringList{refusal, refusal}));
    EXPECT_EQ(key(QStringLiteral("wStartPos")), QStringLiteral("(none)"));
    EXPECT_EQ(key(QStringLiteral("wBookmarks")), QStringLiteral("(none)"));
}

// Three bookmarks give three buttons at one spot, each jumping to its bookmark.
TEST_F(VideoObjects, BookmarkButtonsLieOnOneSpotWithTheTitleOrTheSeconds)
{
    ini().writeString(kVideo, QStringLiteral("wBookmarks"), QStringLiteral(" 5 20 75"));
    ini().writeString(kVideo, QStringLiteral("5"), QStringLiteral("Intro"));
    ini().writeString(kVideo, QStringLiteral("75"), QStringLiteral("Slut"));
    selectVideoAt(0);
    editor::CreateWindowsVideoBooksmarks(player);
    QAction *item = editor::PopupMenuVideoBookmarks()->findChild<QAction *>(QStringLiteral("miAddBookmarkButtons"));
    ASSERT_TRUE(item);
    item->trigger();

    QList<controls::TZelbutton *> buttons = form->findChildren<controls::TZelbutton *>();
    const QStringList onPage = form->meObject();
    buttons.removeIf([&onPage](const controls::TZelbutton *b) { return !onPage.contains(b->objectName()); });
    ASSERT_EQ(buttons.size(), 3);
    // The first on the usual spot, each next one step off the one before, so none hides another.
    const QRect spot(form->width() / 10, form->height() / 4, 100, 50);
    QList<QRect> places;
    QStringList seen;
    core::IniDocument stored;
    ASSERT_TRUE(stored.load(project.projectFile()).ok());
    for (const controls::TZelbutton *b : buttons) {
        places << b->geometry();
        const QString seconds = stored.readString(b->objectName(), core::clickkeys::WWButtonToBookmark, QString());
        seen << seconds + QLatin1Char('=') + b->caption() + QLatin1Char('/')
                    + stored.readString(b->objectName(), core::clickkeys::Caption, QString());
    }
    seen.sort();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("20=20/20"), QStringLiteral("5=Intro/Intro"), QStringLiteral("75=Slut/Slut")}));
    std::sort(places.begin(), places.end(), [](const QRect &x, const QRect &y) { return x.top() < y.top(); });
    EXPECT_EQ(places, (QList<QRect>{spot, spot.translated(30, 30), spot.translated(60, 60)}));
}

// The video menu's ticks follow the video's keys, with the page's video settings as defaults.
TEST_F(VideoObjects, PopupMenuTicksFollowTheVideoAndThePageDefaults)
{
    struct Case
    {
        const char *videoKeys;
        const char *pageKeys;
        bool autostart, videoLink, controls, fullscreen;
    } cases[] = {
        {"", "", true, false, true, false},
        {"", "Autostart=0,ShowControls=0", false, false, false, false},
        {"Autostart=1,ExVideoIV=1,SFullscreen=1", "Autostart=0", true, true, true, true},
        {"ShowControls=0", "", true, false, false, false},
    };
    const auto write = [this](const QString &section, const char *keys) {
        for (const QString &pair : QString::fromLatin1(keys).split(QLatin1Char(','), Qt::SkipEmptyParts))
            ini().writeString(section, pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    };
    editor::AddVideoOverlayIcons(player);
    QMenu *menu = form->PopupMenuVideo();
    const auto ticked = [menu](const char *name) {
        QAction *item = menu->findChild<QAction *>(QLatin1String(name));
        return item ? item->isChecked() : false;
    };
    for (const Case &c : cases) {
        for (const char *key : {"Autostart", "ExVideoIV", "ShowControls", "SFullscreen"}) {
            ini().deleteKey(kVideo, QLatin1String(key));
            ini().deleteKey(QStringLiteral("Video1"), QLatin1String(key));
        }
        write(kVideo, c.videoKeys);
        write(QStringLiteral("Video1"), c.pageKeys);
        editor::ClearSelection();
        // The real road: the overlay button selects the video, pauses it and opens the menu.
        QLabel *icon = overlayIcon(player, kPopupIcon);
        ASSERT_TRUE(icon);
        QTest::mouseClick(icon, Qt::LeftButton);
        EXPECT_TRUE(menu->isVisible()) << c.videoKeys;
        EXPECT_EQ(form->SelectObject().Ctrl, player);
        EXPECT_EQ(ticked("Autostart1"), c.autostart) << c.videoKeys << " | " << c.pageKeys;
        EXPECT_EQ(menu->findChild<QAction *>(QStringLiteral("OpenvideolinkVideo"))->isVisible(), c.videoLink) << c.videoKeys;
        EXPECT_EQ(ticked("ShowControl1"), c.controls) << c.videoKeys << " | " << c.pageKeys;
        EXPECT_EQ(ticked("Indlsifuldskrm1"), c.fullscreen) << c.videoKeys;
        menu->hide();
    }
}

TEST_F(VideoObjects, AutostartToggleWritesTheKeyOnlyInEditMode)
{
    QMenu *menu = form->PopupMenuVideo();
    QAction *autostart = menu->findChild<QAction *>(QStringLiteral("Autostart1"));
    ASSERT_TRUE(autostart);
    selectVideoAt(0);
    editor::PopupMenuVideoPopup(nullptr);
    ASSERT_TRUE(autostart->isChecked());
    autostart->trigger();
    EXPECT_EQ(storedKey(QStringLiteral("Autostart")), QStringLiteral("0"));
    autostart->trigger();
    EXPECT_EQ(storedKey(QStringLiteral("Autostart")), QStringLiteral("1"));

    form->setEditMode(false);
    autostart->trigger();
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              (QStringList{QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")}));
    EXPECT_EQ(storedKey(QStringLiteral("Autostart")), QStringLiteral("1"));
    EXPECT_TRUE(autostart->isChecked());
}

// The user's own player gets the file itself, whatever characters its path holds; a video
// without a file opens nothing.
TEST_F(VideoObjects, PlayingInTheUsersPlayerOpensTheVideoFile)
{
    test::FileOpener opener;
    QAction *item = form->PopupMenuVideo()->findChild<QAction *>(QStringLiteral("AfspiliWindowsMediaplayer1"));
    ASSERT_TRUE(item);
    selectVideoAt(0);
    item->trigger();
    EXPECT_TRUE(opener.opened.isEmpty());

    const QString file = project.writeDataFile(QStringLiteral("billeder/a \" b & c.avi"), test::MjpegAviBytes(16, 16, 1));
    player->setURL(file);
    item->trigger();
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.first().toLocalFile(), QFileInfo(file).absoluteFilePath());
}

// Only our own window is drawn: a rectangle partly outside it keeps black there.
TEST_F(VideoObjects, ScreenShotDrawsOurOwnWindowOnly)
{
    auto *patch = new QWidget(form.get());
    patch->setGeometry(10, 10, 20, 20);
    patch->setAutoFillBackground(true);
    QPalette palette = patch->palette();
    palette.setColor(QPalette::Window, Qt::red);
    patch->setPalette(palette);
    patch->show();
    patch->raise();

    QImage bitmap;
    const QPoint origin = form->mapToGlobal(QPoint(0, 0));
    editor::ScreenShot(origin.x() + 10, origin.y() + 10, bitmap, 0, 20);
    EXPECT_TRUE(bitmap.isNull());
    editor::ScreenShot(origin.x() + 10, origin.y() + 10, bitmap, 20, 20);
    ASSERT_EQ(bitmap.size(), QSize(20, 20));
    EXPECT_EQ(bitmap.pixelColor(5, 5), QColor(Qt::red));

    editor::ScreenShot(origin.x() - 10, origin.y() + 10, bitmap, 20, 30);
    ASSERT_EQ(bitmap.size(), QSize(30, 20));
    EXPECT_EQ(bitmap.pixelColor(2, 5), QColor(Qt::black));
    EXPECT_EQ(bitmap.pixelColor(25, 5), QColor(Qt::red));
}


struct VideoObjectsVideoWindowNeighbours : editor::EditorWindowNeighbours
{
    VideoObjectsVideoWindowNeighbours() { editor::setEditorWindowNeighbours(this); }
    ~VideoObjectsVideoWindowNeighbours() override { editor::setEditorWindowNeighbours(nullptr); }
    editor::VideoWindowAccess *videoWindow() override { return &video; }
    test::RecordingVideoWindow video;
};

// The full-screen button moves the video into the video window across the screen; a second
// use gives it back through the window's "Luk video".
TEST_F(VideoObjects, FullscreenButtonMovesTheVideoIntoTheVideoWindowAndBack)
{
    VideoObjectsVideoWindowNeighbours neighbours;
    neighbours.video.linkControl = player;
    form->setEditMode(false);
    editor::AddVideoOverlayIcons(player);
    QLabel *icon = overlayIcon(player, kFullscreenIcon);
    ASSERT_TRUE(icon);
    QTest::mouseClick(icon, Qt::LeftButton);

    test::RecordingVideoWindow &window = neighbours.video;
    EXPECT_EQ(player->parentWidget(), window.window());
    const QSize screen = player->screen()->geometry().size();
    EXPECT_EQ(player->geometry(), QRect(0, 20, screen.width(), screen.height() - 50));
    EXPECT_TRUE(player->stretchToFit());
    EXPECT_EQ(window.videoObject, player);
    EXPECT_EQ(window.linkControl, nullptr);
    EXPECT_FALSE(window.playerVisible);
    EXPECT_EQ(window.fullScreens, 1);
    EXPECT_EQ(form->SelectObject().Ctrl, player);
    // The bookmark button is placed again; the full-screen one only shows on the page.
    EXPECT_TRUE(overlayIcon(player, QPoint(20, 20)));
    EXPECT_FALSE(overlayIcon(player, kFullscreenIcon));

    form->ObjectHandlers().btnWindowsVideoFullscreenClick(player);
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(window.fullScreens, 1);
    // Not part of the window's work here, the video stays where the window keeps it.
    player->setParent(form.get());
}

/// The fixture page with a real video built by the page loader.
class PageVideo : public VideoObjects
{
protected:
    void SetUp() override
    {
        // Three seconds of 160 x 120 pictures.
        project.writeDataFile(QStringLiteral("billeder/V1S1.avi"), test::MjpegAviBytes(160, 120, 30));
        form = test::OpenMainFormOnPage1(programData.path(), project.projectFile());
        for (const char *key : {"Left=200", "Top=150", "Width=160", "Height=184"})
            ini().writeString(kVideo, QString::fromLatin1(key).section(QLatin1Char('='), 0, 0),
                              QString::fromLatin1(key).section(QLatin1Char('='), 1));
        ini().writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), kVideo);
        (void)ini().updateFile();
        waits = std::make_unique<test::WaitingClockDriver>(10);
        editor::projectNeighbours().ShowPage(1);
        player = form->findChild<controls::TWindowsMediaPlayer2 *>(kVideo);
        ASSERT_TRUE(player);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !player->currentFrame().isNull(); }, 10000));
    }
    void TearDown() override
    {
        VideoObjects::TearDown();
        waits.reset();
    }
    std::unique_ptr<test::WaitingClockDriver> waits;
};

// The still is the decoded picture at the object's size less the control bar; it becomes a
// picture object up and left of the video, and the video stays selected.
TEST_F(PageVideo, ExtractButtonMakesAPictureObjectOfTheStill)
{
    ASSERT_EQ(player->geometry(), QRect(200, 150, 160, 184));
    QLabel *icon = overlayIcon(player, kPictureIcon);
    ASSERT_TRUE(icon);
    QTest::mouseClick(icon, Qt::LeftButton);

    EXPECT_EQ(form->SelectObject().Ctrl, player);
    QList<controls::TImage2 *> images = form->findChildren<controls::TImage2 *>();
    const QStringList onPage = form->meObject();
    images.removeIf([&onPage](const controls::TImage2 *i) { return !onPage.contains(i->objectName()); });
    ASSERT_EQ(images.size(), 1);
    const QString name = images.first()->objectName();
    EXPECT_EQ(images.first()->geometry(), QRect(160, 110, 160, 120));
    core::IniDocument stored;
    ASSERT_TRUE(stored.load(project.projectFile()).ok());
    EXPECT_EQ(stored.readInteger(name, QStringLiteral("left"), -1), 160);
    EXPECT_EQ(stored.readInteger(name, QStringLiteral("top"), -1), 110);
    EXPECT_EQ(stored.readString(name, QStringLiteral("fileext"), QString()), QStringLiteral(".jpg"));
    const QString file = project.dataFolder() + QStringLiteral("billeder/") + name + QStringLiteral(".jpg");
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(QImageReader(file).size(), QSize(160, 120));

    // Without a control bar the whole height is picture.
    player->setUiMode(QStringLiteral("none"));
    EXPECT_EQ(editor::VideoStill(player).size(), QSize(160, 184));
}

// A video without media gives no still and no object.
TEST_F(PageVideo, NoStillWithoutMedia)
{
    player->setURL(QString());
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->currentFrame().isNull(); }, 5000));
    const QStringList before = form->meObject();
    editor::btnWindowsVideoExtractImageClick(player);
    EXPECT_EQ(form->meObject(), before);
    EXPECT_EQ(form->SelectObject().Ctrl, player);
}

// A paused video jumps to the bookmark, shows it and stays paused with its sound as it was.
TEST_F(PageVideo, AJumpOnAPausedVideoStaysPaused)
{
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->playState() == controls::wmppsPaused; }, 5000));
    player->setMute(false);
    ini().writeString(kVideo, QStringLiteral("wBookmarks"), QStringLiteral(" 2"));
    editor::CreateWindowsVideoBooksmarks(player);
    QAction *item = editor::PopupMenuVideoBookmarks()->findChild<QAction *>(QStringLiteral("wb2"));
    ASSERT_TRUE(item);
    item->trigger();
    EXPECT_FALSE(player->mute());
    EXPECT_TRUE(QTest::qWaitFor([this] { return player->playState() == controls::wmppsPaused; }, 5000));
    EXPECT_NEAR(player->currentPosition(), 2.0, 0.15);
    QCoreApplication::processEvents();
    EXPECT_EQ(player->playState(), controls::wmppsPaused);
}

// A video stored to load full screen goes straight into the video window in test mode.
TEST_F(PageVideo, AVideoLoadedFullScreenOpensInTheVideoWindow)
{
    VideoObjectsVideoWindowNeighbours neighbours;
    ini().writeBool(kVideo, QStringLiteral("SFullscreen"), true);
    form->setEditMode(false);
    editor::projectNeighbours().ShowPage(1);
    auto *video = form->findChild<controls::TWindowsMediaPlayer2 *>(kVideo);
    if (!video)
        video = neighbours.video.window()->findChild<controls::TWindowsMediaPlayer2 *>(kVideo);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->parentWidget(), neighbours.video.window());
    EXPECT_EQ(neighbours.video.videoObject, video);
    EXPECT_EQ(neighbours.video.fullScreens, 1);
    // The window is a stand-in that never gives the video back: the page takes it again.
    video->setParent(form.get());
}

} // namespace

