/*
 * Drives the full and the simple video window, and the opener that runs them modally, against a
 * local HTTP server and a fake player page. The fixture points the stored service addresses at
 * that server and hands the windows a host whose answers come from its own fields. Showing a
 * window starts its search, favourites or video, so tests set its fields first and then click or
 * press keys as a user would. A derived fixture adds switch scanning on a manual clock and logs
 * what the main window is told. Later tests cover gaze targets, slow or silent servers and the
 * notices for an empty grid.
 */
#include "media/video/video_service_opener.h"
#include "media/video/youtube_form.h"
#include "media/video/youtube_simple_form.h"

#include "controls/objects/zel_button.h"
#include "controls/services/modal_runner.h"
#include "core/files/folders.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "core/video_service/video_service.h"
#include "media/video/player_page.h"
#include "media/windows/media_window_scanner.h"
#include "platform/timer.h"
#include "support/image_bytes.h"
#include "support/manual_clock_scope.h"
#include "support/test_http_server.h"
#include "support/waiting_clock_driver.h"

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace quorelle;
using media::TfmYoutube;
using media::TfmYoutubeSimple;

namespace {

const QString kVsLinks = QStringLiteral("Links");
const QString kVsQtb = QStringLiteral("QTB");

/// The player page of the tests: it records what it was asked to show and reports every
/// page as loaded at once.
class FakePlayerPage : public media::PlayerPage
{
public:
    // The counter goes up here and down in the destructor, so alive tells a test whether a window
    // still holds a player page after a video was stopped.
    explicit FakePlayerPage(QWidget *parent) : media::PlayerPage(parent), m_widget(new QWidget(parent))
    {
        ++alive;
    }
    ~FakePlayerPage() override
    {
        --alive;
        delete m_widget;
    }
    QWidget *widget() override { return m_widget; }
    void navigate(const QUrl &address) override
    {
        // The address is recorded before the signal goes out, so a handler that runs on it already
        // finds this page in the list. The signal is emitted inside navigate(), with no network in
        // between.
        visited.append(address);
        emit navigateComplete(address);
    }
    void stop() override {}

    // Both are static because the windows make their pages through the factory and tests never
    // hold one. SetUp empties visited; alive balances itself through construction and destruction.
    static inline int alive = 0;
    static inline QList<QUrl> visited;

private:
    QWidget *m_widget;
};

QByteArray searchAnswerOf(int count, const QString &prefix = QStringLiteral("vid"))
{
    // Builds the search reply by hand. Count 2 gives
    // {"items":[{"id":{"videoId":"vid0"}},{"id":{"videoId":"vid1"}}]} and count 0 an empty items
    // array. The comma goes in front of an entry once the text is no longer empty, so none trails.
    // The prefix is not escaped and must be plain text.
    QByteArray items;
    for (int i = 0; i < count; ++i)
        items += (items.isEmpty() ? "" : ",") + QByteArray(R"({"id":{"videoId":")")
            + (prefix + QString::number(i)).toUtf8() + R"("}})";
    return "{\"items\":[" + items + "]}";
}

QByteArray jpegOf(int width, int height)
{
    // A real JPEG, because the tests wait for a decoded picture on the tile.
    return test::imageBytes(width, height, Qt::red, "JPG");
}

void clickOn(QWidget *w)
{
    // A failed ASSERT leaves just this helper; the calling test runs on and reports its own
    // failures after it. The null check has to come first, since the next line already uses the
    // widget.
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

/// The windows against the local server: the maker's player pages, the data interface and the
/// thumbnails; a screen of 1920 × 1080 and big buttons of 140.
class VideoServiceWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These entries live in the program's settings, not in the fixture, so whatever is written
        // here has to be taken out again in TearDown.
        core::SettingsIni().writeString(kVsQtb, QStringLiteral("MakerWebAddress"), server.url("/"));
        core::SettingsIni().writeString(kVsLinks, core::kVideoDataAddressKey, server.url());
        core::SettingsIni().writeString(kVsLinks, core::kVideoDataKeyKey, QStringLiteral("TESTKEY"));
        core::SettingsIni().writeString(kVsLinks, core::kVideoThumbnailAddressKey, server.url());
        // A keyboard colour stored by an earlier test would change the colours others expect. It
        // is cleared here, before each test, and not in TearDown.
        core::SettingsIni().deleteKey(kVsQtb, QStringLiteral("YTKeybordColor"));
        // Favourites and cached answers on disk outlive a test. Removing them before as well as
        // after also covers a run that broke off before its TearDown.
        removeFiles();
        media::setPlayerPageFactory([](QWidget *parent) { return new FakePlayerPage(parent); });
        FakePlayerPage::visited.clear();
        // The host's functions read the fixture's fields when called, not now, so a test may
        // change bigButtonSize or screen after SetUp and the next window sees it. Size changes
        // made through the host land in the same field, where the opener test reads them back.
        host.buttonSize = [this] { return bigButtonSize; };
        host.setButtonSize = [this](int size) { bigButtonSize = size; };
        // The name becomes part of the favourites file's name and must agree with "Proj.txt" in
        // favourites() below.
        host.projectName = [] { return QStringLiteral("Proj"); };
        host.screen = [this] { return QRect(QPoint(0, 0), screen); };
        host.taskbarHeight = [] { return 40; };
        // Waiting returns at once, so pauses the windows ask for through the host cost the tests
        // no time.
        host.wait = [](int) {};
        // The title holds markup on purpose: the favourites test expects it on the tile letter for
        // letter. The length of 10 seconds is what the self-closing tests count from.
        server.route(QStringLiteral("/youtube/v3/videos"),
                     QByteArray(R"({"items":[{"snippet":{"title":"<b>Title</b>"},"contentDetails":{"duration":"PT10S"}}]})"));
        // Pictures exist for vid0 to vid19, which covers the first page of 15 tiles and the start
        // of the second. Tests with other ids, or with slow or oversized pictures, set their own
        // routes or do without.
        for (int i = 0; i < 20; ++i)
            server.route(QStringLiteral("/vi/vid%1/0.jpg").arg(i), jpegOf(480, 360));
    }
    void TearDown() override
    {
        // The factory and the modal runner are set for the whole program. A runner left behind
        // would refer to local variables of a test that has ended.
        media::setPlayerPageFactory({});
        controls::setModalRunner({});
        for (const QString &key : {core::kVideoDataAddressKey, core::kVideoDataKeyKey, core::kVideoThumbnailAddressKey})
            core::SettingsIni().deleteKey(kVsLinks, key);
        core::SettingsIni().deleteKey(kVsQtb, QStringLiteral("MakerWebAddress"));
        removeFiles();
    }
    static void removeFiles()
    {
        // The search and title caches go together with the favourites; otherwise a stored answer
        // could stand in for the one a test routes.
        QFile::remove(favourites());
        QFile::remove(core::GetAppDataFolder() + QStringLiteral("YTSearchCache.ini"));
        QFile::remove(core::GetAppDataFolder() + QStringLiteral("YTTitlesDuration.ini"));
    }
    static QString favourites() { return core::GetAppDataFolder() + QStringLiteral("YTFavorite") + QStringLiteral("Proj.txt"); }
    static void writeFavourites(const QByteArray &text)
    {
        // The data folder may not exist yet on a new machine, and opening the file for writing
        // does not create it.
        QDir().mkpath(core::GetAppDataFolder());
        QFile file(favourites());
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }
    static QStringList favouritesOnDisk()
    {
        // A missing file gives an empty list. Lines are split at CR LF and empty parts dropped, so
        // the line end after the last id adds no entry.
        QFile file(favourites());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // Replaces the search route, so a test decides the number of hits before it shows a window.
    void answerSearchWith(int count) { server.route(QStringLiteral("/youtube/v3/search"), searchAnswerOf(count)); }

    std::unique_ptr<TfmYoutube> fullOn(bool favouritesStart, const QString &words = QString(), const QString &id = QString())
    {
        // The three starts exclude each other: favourites if asked for, otherwise the video if an
        // id is given, otherwise a search for the words. All of it is set before show(), because
        // showing the window acts on these fields; when fullOn() returns, the id list of a search
        // is already filled.
        auto window = std::make_unique<TfmYoutube>(host);
        window->url = id;
        window->startWithFavorite = favouritesStart;
        window->startSearch = !favouritesStart && id.isEmpty();
        window->edKeywords()->setText(words);
        window->show();
        return window;
    }

    test::TestHttpServer server;
    media::VideoServiceHost host;
    int bigButtonSize = 140;
    QSize screen{1920, 1080};
};

TEST_F(VideoServiceWindows, SixteenIdsGiveTwoPagesAndFifteenOneWithoutNext)
{
    // A page holds 15 tiles. With 16 ids the last one moves to a second page and "next" shows;
    // with 15 the page is exactly full and "next" must stay hidden.
    for (const int count : {16, 15}) {
        answerSearchWith(count);
        // The words differ between the two rounds, so an answer stored for the first cannot serve
        // the second.
        auto window = fullOn(false, QStringLiteral("words %1").arg(count));
        EXPECT_EQ(window->youtubeIDList.size(), count);
        EXPECT_EQ(window->btnNext()->isVisible(), count == 16);
        EXPECT_EQ(TfmYoutube::tagOf(window->tile(14)), 14);
        // Ids are there as soon as the window shows, but pictures arrive later through the event
        // loop, which qWaitFor keeps turning.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->tile(0)->buttonPng().isNull(); }, 5000)) << "thumbnail loaded";
        if (count == 16) {
            clickOn(window->btnNext());
            EXPECT_EQ(window->YoutubeIDLevel, 1);
            // A tag is the index in the whole id list, not on the page: the first tile of page two
            // carries 15, and tile 1 carries -1 because there is no id 16.
            EXPECT_EQ(TfmYoutube::tagOf(window->tile(0)), 15);
            EXPECT_EQ(TfmYoutube::tagOf(window->tile(1)), -1);
            EXPECT_FALSE(window->btnNext()->isVisible());
            EXPECT_TRUE(window->btnPrev()->isVisible());
        }
        window->close();
    }
}

TEST_F(VideoServiceWindows, TheTileOfThePlayingVideoDoesNothing)
{
    answerSearchWith(3);
    auto window = fullOn(false, QStringLiteral("cats"));
    clickOn(window->tile(1));
    EXPECT_EQ(window->url, QStringLiteral("vid1"));
    // Taken after the first click, so it already includes vid1's page; the second click on the
    // same tile must leave it as it is.
    const int loads = int(FakePlayerPage::visited.size());
    EXPECT_EQ(FakePlayerPage::visited.last(), media::PlayerPageAddress(media::kFullPlayerPage, QStringLiteral("vid1")));
    clickOn(window->tile(1));
    EXPECT_EQ(FakePlayerPage::visited.size(), loads);
    // Another tile still works, which shows that it is the playing video that is passed by and not
    // every click.
    clickOn(window->tile(2));
    EXPECT_EQ(window->url, QStringLiteral("vid2"));
}

TEST_F(VideoServiceWindows, AFavouriteAddedWhileTheyShowComesFirstAndADeletedOneLeavesTheFile)
{
    writeFavourites("vid3\r\nvid4\r\n");
    auto window = fullOn(true);
    EXPECT_EQ(window->youtubeIDList, QStringList({QStringLiteral("vid3"), QStringLiteral("vid4")}));
    EXPECT_EQ(window->imgFavorites()->property("Hint").toString(), QStringLiteral("1"));
    // A favourite's tile carries its title, as plain text.
    EXPECT_EQ(window->tile(0)->caption(), QStringLiteral("<b>Title</b>"));
    // The id is set directly and the add button shown by hand, so adding can be tried without
    // playing vid7 first. The add and delete buttons act on this url.
    window->url = QStringLiteral("vid7");
    window->imgAddDFavorite()->show();
    clickOn(window->imgAddDFavorite());
    EXPECT_EQ(favouritesOnDisk(), QStringList({QStringLiteral("vid7"), QStringLiteral("vid3"), QStringLiteral("vid4")}));
    // The list on the screen must follow the file at once, since the favourites are what the grid
    // shows at this moment.
    EXPECT_EQ(window->youtubeIDList.first(), QStringLiteral("vid7"));
    EXPECT_TRUE(window->imgDeleteFavorite()->isVisible());
    // Deleting takes out vid7 alone; file and list return to the two ids in their old order.
    clickOn(window->imgDeleteFavorite());
    EXPECT_EQ(favouritesOnDisk(), QStringList({QStringLiteral("vid3"), QStringLiteral("vid4")}));
    EXPECT_EQ(window->youtubeIDList, QStringList({QStringLiteral("vid3"), QStringLiteral("vid4")}));
}

// Favourites files that are not what they should be: only ids by the rule come through.
TEST_F(VideoServiceWindows, BadFavouritesLinesArePassedBy)
{
    // Each bad line breaks the id rule in its own way: a forbidden character, markup, 5000 letters
    // and control bytes. The last good line ends in a bare LF instead of CR LF and must still be
    // read as vid2.
    QByteArray text = "vid1\r\nbad&id\r\n<script>\r\n" + QByteArray(5000, 'a') + "\r\n\x01\x02\xff\r\nvid2\n";
    writeFavourites(text);
    auto window = fullOn(true);
    EXPECT_EQ(window->youtubeIDList, QStringList({QStringLiteral("vid1"), QStringLiteral("vid2")}));
    window->close();
    // 100,000 lines are a long list, paged as any other.
    QByteArray huge;
    // The list must keep all 100,000 ids; one page of 15 is what gets tiles, so "next" has to
    // show.
    for (int i = 0; i < 100000; ++i)
        huge += "vid" + QByteArray::number(i) + "\r\n";
    writeFavourites(huge);
    auto second = fullOn(true);
    EXPECT_EQ(second->youtubeIDList.size(), 100000);
    EXPECT_TRUE(second->btnNext()->isVisible());
    second->close();
    // Megabytes of binary are no favourites file.
    writeFavourites(QByteArray(3 * 1024 * 1024, '\xfe'));
    auto third = fullOn(true);
    EXPECT_TRUE(third->youtubeIDList.isEmpty());
}

TEST_F(VideoServiceWindows, TheOnScreenKeyboardTypesDeletesAndSearchesTrimmed)
{
    answerSearchWith(2);
    auto window = fullOn(false);
    clickOn(window->control(QStringLiteral("imgKeyboard")));
    ASSERT_TRUE(window->pnlKeyboard()->isVisible());
    // Key 10 is backspace. Pressed on an empty field it must change nothing.
    clickOn(window->key(10));
    EXPECT_EQ(window->edKeyboard()->text(), QString());
    // Key 41 is the space bar. Space, a, p, space and then backspace leave " ap": the leading
    // space stays in the field while typing.
    clickOn(window->key(41));
    clickOn(window->key(22)); // a
    clickOn(window->key(20)); // p
    clickOn(window->key(41));
    clickOn(window->key(10));
    EXPECT_EQ(window->edKeyboard()->text(), QStringLiteral(" ap"));
    // A further space makes the text " ap ". Enter copies it to the search field as typed, while
    // the request carries the trimmed q=ap.
    clickOn(window->key(41));
    clickOn(window->key(40)); // Enter
    EXPECT_FALSE(window->pnlKeyboard()->isVisible());
    EXPECT_EQ(window->edKeywords()->text(), QStringLiteral(" ap "));
    EXPECT_TRUE(server.requests.filter(QStringLiteral("/search?")).last().contains(QStringLiteral("q=ap")));
    EXPECT_EQ(window->youtubeIDList.size(), 2);
    // Esc on the keyboard leaves it; Enter in the search view searches.
    clickOn(window->control(QStringLiteral("imgKeyboard")));
    // Esc goes to the window while the keyboard is open, so it must close the keyboard and not the
    // window around it.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->pnlKeyboard()->isVisible());
    EXPECT_TRUE(window->isVisible());
}

struct KeyboardSizeCase
{
    // The host's big button size goes in, and key is the edge expected for an ordinary key: the
    // big size where the screen has room, a smaller one where it has not.
    QSize screen;
    int bigButton;
    int key;
};

TEST_F(VideoServiceWindows, KeyboardSizes)
{
    for (const KeyboardSizeCase &c : {KeyboardSizeCase{{1920, 1080}, 140, 140}, KeyboardSizeCase{{1024, 576}, 64, 64},
                                      KeyboardSizeCase{{1024, 576}, 140, 64}, KeyboardSizeCase{{1280, 1024}, 140, 96}}) {
        // Both fields are set before the window is made, since the host functions read them when
        // the window asks for its layout.
        screen = c.screen;
        bigButtonSize = c.bigButton;
        auto window = fullOn(false);
        clickOn(window->control(QStringLiteral("imgKeyboard")));
        EXPECT_EQ(window->key(0)->width(), c.key);
        EXPECT_EQ(window->key(0)->height(), c.key);
        // For a key edge of 140 the Enter key is 2 * 140 + 10 = 290 wide, as wide as two keys and
        // the gap between them, and the space bar is a third of the screen, 1920 / 3 = 640.
        EXPECT_EQ(window->key(40)->width(), 2 * c.key + 10);
        EXPECT_EQ(window->key(41)->width(), c.screen.width() / 3);
        EXPECT_EQ(window->key(0)->y(), c.bigButton + 5);
        // Centres a row of 11 keys with gaps of 10, plus room for the shifted rows. For 1920 and
        // 140: 280 / 3 = 93, 11 * 150 = 1650, and (1920 - 1743) / 2 = 88 in whole numbers. Those
        // 1743 pixels would not fit on 1024 or 1280, where the keys must shrink to 64 and 96.
        const int x0 = (c.screen.width() - (2 * c.key / 3 + 11 * (c.key + 10))) / 2;
        EXPECT_EQ(window->key(0)->x(), x0);
        // Rows are staggered: the second starts a third of a key further in and the fourth a whole
        // key, so with 140 keys at 88 + 46 = 134 and 88 + 140 = 228. The fourth row lies three key
        // heights and gaps down, at 145 + 450 = 595.
        EXPECT_EQ(window->key(11)->x(), x0 + c.key / 3);
        EXPECT_EQ(window->key(33)->x(), x0 + c.key);
        EXPECT_EQ(window->key(33)->y(), c.bigButton + 5 + 3 * (c.key + 10));
    }
}

TEST_F(VideoServiceWindows, KeyboardSchemesAreStoredAndPainted)
{
    // Stored before the window is made, because this first part checks how a stored value is read.
    core::SettingsIni().writeInteger(kVsQtb, QStringLiteral("YTKeybordColor"), 12);
    auto window = fullOn(false);
    clickOn(window->control(QStringLiteral("imgKeyboard")));
    EXPECT_EQ(window->key(5)->color(), core::clBlack) << "a stored scheme outside 1-8 counts as 1";
    clickOn(window->control(QStringLiteral("imgKeyboardColor")));
    ASSERT_TRUE(window->pnlKeyboardColor()->isVisible());
    // Choosing a colour does three things at once: it closes the colour panel, stores the number
    // and repaints the keys.
    clickOn(window->control(QStringLiteral("keyColorButton2")));
    EXPECT_FALSE(window->pnlKeyboardColor()->isVisible());
    EXPECT_EQ(core::SettingsIni().readInteger(kVsQtb, QStringLiteral("YTKeybordColor"), 0), 2);
    // These colour values keep red in the lowest byte, so 0x00ffff is red 255, green 255, blue 0.
    EXPECT_EQ(window->key(5)->color(), core::WinColor(0x00ffff)); // yellow
    EXPECT_EQ(window->key(5)->fontColor(), core::clBlack);
    EXPECT_EQ(window->pnlKeyboard()->palette().color(QPalette::Window), QColor(31, 31, 31));
    window->setKeyboardColor(6);
    // Same byte order spelled out: red 232 lowest, then green 94, then blue 170. The panel's
    // QColor takes red, green and blue in reading order.
    EXPECT_EQ(window->key(5)->color(), core::WinColor(232 | (94 << 8) | (170 << 16)));
    EXPECT_EQ(window->pnlKeyboard()->palette().color(QPalette::Window), QColor(244, 181, 216));
    // The backspace picture is black in scheme 6.
    const QImage back = window->key(10)->buttonPng();
    ASSERT_FALSE(back.isNull());
    // Walks along the middle row of the picture until it meets a nearly opaque pixel with hardly
    // any red. One such pixel is enough, as the rest of the row may be transparent.
    bool black = false;
    for (int x = 0; x < back.width() && !black; ++x)
        black = back.pixelColor(x, back.height() / 2).alpha() > 200 && back.pixelColor(x, back.height() / 2).red() < 30;
    EXPECT_TRUE(black);
}

TEST_F(VideoServiceWindows, TileGeometryOfBothWindowsAt1920x1080)
{
    auto full = fullOn(false);
    // W = (1920 - 60) div 7 = 265, height 199, rows from 2B + 10 = 290.
    EXPECT_EQ(full->tile(0)->geometry(), QRect(275, 290, 265, 199));
    // Tile 14 is the fifth column of the third row. Columns are 265 + 10 = 275 apart and start at
    // 275, which gives x 1375; rows are 209 apart, which gives y 708.
    EXPECT_EQ(full->tile(14)->geometry(), QRect(5 * 275, 290 + 2 * 209, 265, 199));
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the edge. "Next"
    // then starts at 1375 + 265 + 20 = 1660, and "previous" ends 20 pixels before the first
    // column, at 255.
    EXPECT_EQ(full->btnNext()->x(), full->tile(14)->geometry().right() + 1 + 20);
    EXPECT_EQ(full->btnPrev()->geometry().right() + 1, full->tile(10)->x() - 20);

    TfmYoutubeSimple simple(host);
    // Columns and rows must be set before show(), which makes 3 * 2 = 6 tiles from them.
    simple.Cols = 3;
    simple.Rows = 2;
    simple.startSearch = true;
    simple.show();
    ASSERT_EQ(simple.tiles().size(), 6);
    // W = (1920 - 280 - 40) div 3 = 533; height min(400, (1080 - 150) div 2 - 10 = 455) = 400.
    const int y0 = (1080 - 2 * 410) / 2;
    // Two rows of 410 centred in 1080 start at (1080 - 820) / 2 = 130. Tile 5 is the third column
    // of the second row, at x 150 + 1086 = 1236 and y 540.
    EXPECT_EQ(simple.tile(0)->geometry(), QRect(150, y0, 533, 400));
    EXPECT_EQ(simple.tile(5)->geometry(), QRect(150 + 2 * 543, y0 + 410, 533, 400));
    EXPECT_EQ(simple.imgClose2()->geometry(), QRect(0, 5, 140, 140));
    EXPECT_EQ(simple.imgFavorites()->geometry(), QRect(0, 145, 140, 140));
}

/// The windows scanned by one switch: the page is scanned with automatic scanning, the
/// project keeps the switch keys at their defaults (Down presses, Up steps) and the main
/// window's side is logged.
class VideoServiceScanning : public VideoServiceWindows
{
protected:
    void SetUp() override
    {
        // The base comes first, then the scanning answers are added to the same host. Windows get
        // the host when they are made, so all of it must stand before a test creates one.
        VideoServiceWindows::SetUp();
        host.media.project = [this] { return &project; };
        host.media.scanningRuns = [this] { return scanning; };
        host.media.autoScan = [this] { return autoScan; };
        host.media.pageHasScanMode = [] { return true; };
        host.media.scanStepInterval = [] { return 1000; };
        host.media.scanBlinkInterval = [] { return 250; };
        // Orders to the main window are written to calls as text, so a comparison checks their
        // order as well as their values.
        host.media.pauseMainScanning = [this] { calls << QStringLiteral("pause"); };
        host.media.resumeMainScanning = [this] { calls << QStringLiteral("resume"); };
        host.media.setMainScanKeys = [this](int click, int move) {
            calls << QStringLiteral("keys %1 %2").arg(click).arg(move);
        };
    }

    static QString framed(const media::VideoServiceForm &w)
    {
        // Gives "-" when the frame is hidden or nothing is framed, so a test can compare the state
        // of no scanning like any other. The window must have a scanner by then.
        const media::MediaWindowScanner &s = *w.scanner();
        return s.pnlScan()->isVisible() && s.scObject() ? s.scObject()->objectName() : QStringLiteral("-");
    }
    /// The frame's bounds on the panel of the framed element.
    static QRect frameOf(const media::VideoServiceForm &w) { return w.scanner()->pnlScan()->geometry(); }

    // Left empty, the project makes the windows use the default switch keys; a test that wants
    // others writes them before it opens a window.
    core::IniDocument project;
    bool scanning = true;
    bool autoScan = true;
    QStringList calls;
    // As a member it is in place before SetUp and the test body, so scan timers follow
    // clock.pass() and not real time.
    test::ManualClockScope clock;
};

TEST_F(VideoServiceScanning, AFullWindowOnOneVideoRestsOnItsCloseButtonAndAPressOnlyWakesIt)
{
    auto window = fullOn(false, QString(), QStringLiteral("vid1"));
    // Two key codes of 0 leave the main window without switch keys, so one press cannot act in
    // both windows.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("pause"), QStringLiteral("keys 0 0")}))
        << "the window takes the switch keys from the main window";
    // Five rounds counted at the start: the first round point ends automatic scanning.
    EXPECT_EQ(framed(*window), QStringLiteral("imgClose"));
    // The timer has stopped although the frame still shows: scanning rests instead of having
    // ended.
    EXPECT_FALSE(window->tiScan()->isActive());
    EXPECT_EQ(window->scanner()->scRounds(), 1);
    QTest::keyClick(window.get(), Qt::Key_Down);
    EXPECT_TRUE(window->isVisible()) << "the press only starts scanning again";
    EXPECT_TRUE(window->tiScan()->isActive());
    // One step interval as set in the fixture, so exactly one element further.
    clock.pass(1000);
    EXPECT_EQ(framed(*window), QStringLiteral("imgNoFullscreen"));
    // The frame of a button is its own bounds on its own panel, behind it.
    EXPECT_EQ(window->pnlScan()->parentWidget(), window->pnlControls());
    EXPECT_EQ(frameOf(*window), window->control(QStringLiteral("imgNoFullscreen"))->geometry());
    // The same key that only woke scanning above now presses, because scanning is running. Leaving
    // full screen brings the search panel back.
    QTest::keyClick(window.get(), Qt::Key_Down);
    EXPECT_TRUE(window->pnlSearch()->isVisible()) << "the framed button ran its handler";
}

TEST_F(VideoServiceScanning, TheFullWindowStepsOverTheTilesOfItsFavouritesAndPlaysTheFramedOne)
{
    writeFavourites("vid1\r\nvid2\r\n");
    // Two favourites fill tiles 0 and 1; the other 13 stay empty, which is what lets the steps
    // below show that empty tiles are skipped.
    auto window = fullOn(true);
    EXPECT_EQ(framed(*window), QStringLiteral("S0")) << "favourites start at the first tile";
    EXPECT_EQ(TfmYoutube::tagOf(window->tile(0)), 0);
    EXPECT_EQ(window->tile(2)->property("Tag").toInt(), -1) << "an empty tile carries Tag -1";
    // A tile's frame is 10 pixels larger on every side, on the grid's panel.
    EXPECT_EQ(window->pnlScan()->parentWidget(), window->pnlSearch());
    EXPECT_EQ(frameOf(*window), window->tile(0)->geometry().adjusted(-10, -10, 10, 10));
    clock.pass(1000);
    EXPECT_EQ(framed(*window), QStringLiteral("S1"));
    clock.pass(1000);
    // The empty tiles, the hidden "next" and the player view's column are passed over.
    EXPECT_EQ(framed(*window), QStringLiteral("imgClose2"));
    QStringList seen;
    // Up steps by hand while automatic scanning runs, without waiting for the clock. Four steps go
    // from the close button through the rest of its column and around to S1.
    for (int step = 0; step < 4; ++step) {
        QTest::keyClick(window.get(), Qt::Key_Up);
        seen << framed(*window);
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("imgFavorites"), QStringLiteral("imgMaximize"), QStringLiteral("S0"),
                                 QStringLiteral("S1")}));
    // The frame stands on S1 after the loop, so the press plays the second favourite.
    QTest::keyClick(window.get(), Qt::Key_Down);
    EXPECT_EQ(window->url, QStringLiteral("vid2"));
}

TEST_F(VideoServiceScanning, PagingRestartsScanningAtTheFirstTile)
{
    answerSearchWith(16);
    auto window = fullOn(false, QStringLiteral("dogs"));
    // Five step intervals pass first, so paging is tried on scanning already under way and not on
    // its opening state.
    clock.pass(5000);
    clickOn(window->btnNext());
    EXPECT_EQ(framed(*window), QStringLiteral("S0"));
    // The rounds start counting anew as well; otherwise scanning could stop early on the new page.
    EXPECT_EQ(window->scanner()->scRounds(), 1);
    clickOn(window->btnPrev());
    EXPECT_EQ(framed(*window), QStringLiteral("S0"));
}

TEST_F(VideoServiceScanning, TheProjectsSwitchKeysDriveTheWindowAndComeBackOnClose)
{
    // Space presses, Enter steps ([Project] ScanClick 32, ScanMoveKey 13).
    project.writeInteger(QStringLiteral("Project"), QStringLiteral("ScanClick"), 32);
    project.writeInteger(QStringLiteral("Project"), QStringLiteral("ScanMoveKey"), 13);
    autoScan = false;
    auto window = fullOn(false, QString(), QStringLiteral("vid1"));
    EXPECT_EQ(framed(*window), QStringLiteral("imgClose")) << "without automatic scanning it starts at close";
    EXPECT_FALSE(window->tiScan()->isActive());
    // Up would step with the default keys; here it must leave the frame where it is.
    QTest::keyClick(window.get(), Qt::Key_Up);
    EXPECT_EQ(framed(*window), QStringLiteral("imgClose")) << "the default keys are not this project's";
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(framed(*window), QStringLiteral("imgNoFullscreen"));
    // The player view's column only: the search view is hidden.
    QTest::keyClick(window.get(), Qt::Key_Return);
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(framed(*window), QStringLiteral("imgFavorite1"));
    QTest::keyClick(window.get(), Qt::Key_Return);
    ASSERT_EQ(framed(*window), QStringLiteral("imgClose"));
    // Drops what opening logged, so the next comparison covers closing alone.
    calls.clear();
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_FALSE(window->isVisible());
    // The keys come back as Qt codes, not as the stored 32 and 13. There is no "resume" after
    // them, unlike closing with automatic scanning.
    EXPECT_EQ(calls, QStringList{QStringLiteral("keys %1 %2").arg(int(Qt::Key_Space)).arg(int(Qt::Key_Return))})
        << "the main window gets its own keys back; without automatic scanning nothing is pressed";
    // Closing must also drop the window's own shortcuts, hide the frame and empty the id list, so
    // nothing of this run is left in the hidden window.
    EXPECT_TRUE(window->scanner()->ScanClick1()->shortcut().isEmpty());
    EXPECT_FALSE(window->pnlScan()->isVisible());
    EXPECT_TRUE(window->youtubeIDList.isEmpty());
}

TEST_F(VideoServiceScanning, ClosingTheFullWindowHandsScanningBack)
{
    auto window = fullOn(false, QString(), QStringLiteral("vid1"));
    calls.clear();
    clickOn(window->control(QStringLiteral("imgClose")));
    EXPECT_FALSE(window->isVisible());
    // The keys return before "resume", so the main window can already be operated when its
    // scanning starts moving.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("keys %1 %2").arg(int(Qt::Key_Down)).arg(int(Qt::Key_Up)),
                                  QStringLiteral("resume")}));
    EXPECT_FALSE(window->tiScan()->isActive());
}

TEST_F(VideoServiceScanning, WithoutPageScanningTheWindowLeavesTheKeysAlone)
{
    // Read by the host when the window opens, so it must be set first. An empty log then proves
    // that a window without scanning neither pauses the main window nor touches its keys, on
    // opening or on closing.
    scanning = false;
    auto window = fullOn(false, QString(), QStringLiteral("vid1"));
    EXPECT_EQ(framed(*window), QStringLiteral("-"));
    window->close();
    EXPECT_TRUE(calls.isEmpty());
    // The project's own switch-off counts as no scanning too.
    scanning = true;
    // Scanning is allowed again by the first flag, so this switch alone must be enough to turn it
    // off.
    host.media.scanDisabled = [] { return true; };
    auto second = fullOn(false, QString(), QStringLiteral("vid1"));
    EXPECT_FALSE(second->scanningHere());
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(VideoServiceScanning, TheSimpleWindowFramesInsideItsButtonsAndAroundItsTiles)
{
    // Two hits on a grid of six give S0 and S1 a video and leave four tiles to be skipped.
    answerSearchWith(2);
    TfmYoutubeSimple window(host);
    window.Cols = 3;
    window.Rows = 2;
    window.showFavorite = true;
    window.startSearch = true;
    window.searchWords = QStringLiteral("owls");
    window.show();
    EXPECT_EQ(framed(window), QStringLiteral("imgClose2"));
    // With a button of 140 this leaves a frame of 140 - 80 = 60. The full window's buttons are
    // framed by their whole bounds instead.
    EXPECT_EQ(frameOf(window), window.imgClose2()->geometry().adjusted(40, 40, -40, -40))
        << "a square 40 pixels inside the picture";
    QStringList seen;
    // The fifth step comes back to S0, so the frame stands on the first tile for the checks and
    // the press that follow.
    for (int step = 0; step < 5; ++step) {
        QTest::keyClick(&window, Qt::Key_Up);
        seen << framed(window);
    }
    // "previous" is hidden, four tiles are empty and "next" too; favourites are offered.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("S0"), QStringLiteral("S1"), QStringLiteral("imgFavorites"),
                                 QStringLiteral("imgClose2"), QStringLiteral("S0")}));
    EXPECT_EQ(frameOf(window), window.tile(0)->geometry().adjusted(-10, -10, 10, 10));
    // The press plays the tile's video: scanning stops while the player page loads, then
    // rests on close with its rounds counted.
    QTest::keyClick(&window, Qt::Key_Down);
    EXPECT_EQ(window.url, QStringLiteral("vid0"));
    EXPECT_FALSE(window.tile(0)->isVisible());
    // As in the full window, the first press after a rest only starts scanning again; the steps
    // after it are counted from the close button.
    QTest::keyClick(&window, Qt::Key_Down); // wakes the rested scanning
    QStringList playing;
    for (int step = 0; step < 4; ++step) {
        QTest::keyClick(&window, Qt::Key_Up);
        playing << framed(window);
    }
    EXPECT_EQ(playing, (QStringList{QStringLiteral("imgFavorites"), QStringLiteral("imgAddDFavorite"),
                                    QStringLiteral("imgStopYT"), QStringLiteral("imgClose2")}))
        << "the hidden grid is passed over";
    // The loop ended on the close button; three more steps lead over the favourites and add
    // buttons to the stop button.
    QTest::keyClick(&window, Qt::Key_Up);
    QTest::keyClick(&window, Qt::Key_Up);
    QTest::keyClick(&window, Qt::Key_Up);
    ASSERT_EQ(framed(window), QStringLiteral("imgStopYT"));
    QTest::keyClick(&window, Qt::Key_Down);
    EXPECT_TRUE(window.tile(0)->isVisible()) << "stopped: the grid is back";
    EXPECT_EQ(framed(window), QStringLiteral("imgClose2")) << "scanning starts over";
    // Stopping has to destroy the player page, not just hide it.
    EXPECT_EQ(FakePlayerPage::alive, 0);
}

TEST_F(VideoServiceScanning, TheSimpleWindowOnOneVideoClosesItselfAndHandsTheKeysBack)
{
    TfmYoutubeSimple window(host);
    // With an id and no search the window serves this one video, so it closes itself at the end
    // instead of showing a grid.
    window.url = QStringLiteral("vid1");
    window.show();
    EXPECT_EQ(framed(window), QStringLiteral("imgClose2"));
    EXPECT_FALSE(window.tiScan()->isActive()) << "one video: its rounds are counted already";
    calls.clear();
    // The routed length of 10 seconds plus 5 is 15000 ms; the extra 100 take the clock past the
    // limit.
    clock.pass(15100);
    EXPECT_FALSE(window.isVisible());
    // Closing by itself must hand back keys and scanning just as a click on close does.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("keys %1 %2").arg(int(Qt::Key_Down)).arg(int(Qt::Key_Up)),
                                  QStringLiteral("resume")}));
    EXPECT_TRUE(window.scanner()->ManuelScan1()->shortcut().isEmpty());
}

TEST_F(VideoServiceWindows, WithoutTheMakersAddressThePlayerSaysItIsNotSetUp)
{
    // Taken out before the window opens. The data address stays set, so it is the missing player
    // address that brings up the message.
    core::SettingsIni().deleteKey(kVsQtb, QStringLiteral("MakerWebAddress"));
    auto window = fullOn(false, QString(), QStringLiteral("vid1"));
    EXPECT_TRUE(FakePlayerPage::visited.isEmpty());
    EXPECT_TRUE(window->lbNotSetUp()->isVisible());
    EXPECT_FALSE(window->lbNotSetUp()->text().isEmpty());
}

// ---- the simple window ----

TEST_F(VideoServiceWindows, SimpleOneVideoClosesItselfAfterItsLengthAndFiveSeconds)
{
    struct Case
    {
        // The length as the service writes it and the expected closing time: PT10S gives 10000 +
        // 5000 = 15000 ms, and PT0S closes after the 5 seconds alone.
        const char *duration;
        int closesAtMs;
    };
    for (const Case c : {Case{"PT10S", 15000}, Case{"PT0S", 5000}}) {
        // Both rounds play vid1, so a length stored for it in the first round would hide the
        // second round's answer.
        removeFiles();
        server.route(QStringLiteral("/youtube/v3/videos"),
                     QByteArray(R"({"items":[{"contentDetails":{"duration":")") + c.duration + R"("}}]})");
        test::ManualClockScope clock;
        TfmYoutubeSimple window(host);
        window.url = QStringLiteral("vid1");
        window.show();
        EXPECT_EQ(FakePlayerPage::visited.last(), media::PlayerPageAddress(media::kSimplePlayerPage, QStringLiteral("vid1")));
        // 1 means that the window closes when the time is up; a video started from a tile has 0
        // and goes back to the grid.
        EXPECT_EQ(window.autoCloseTag(), 1);
        // Stops 100 ms short of the limit, then passes it by 100: for PT10S the window must be
        // open at 14900 and closed at 15100.
        clock.pass(quint64(c.closesAtMs - 100));
        EXPECT_TRUE(window.isVisible()) << c.duration;
        clock.pass(200);
        EXPECT_FALSE(window.isVisible()) << c.duration;
    }
}

TEST_F(VideoServiceWindows, SimpleFavouritesWhilePlayingStopTheVideoAndShowTheFavourites)
{
    answerSearchWith(4);
    test::ManualClockScope clock;
    TfmYoutubeSimple window(host);
    // This setting offers the favourites button; the other two start a search as soon as the
    // window shows.
    window.showFavorite = true;
    window.startSearch = true;
    window.searchWords = QStringLiteral("  birds ");
    window.show();
    ASSERT_EQ(window.youtubeIDList.size(), 4);
    EXPECT_TRUE(window.imgFavorites()->isVisible());
    clickOn(window.tile(2));
    EXPECT_EQ(window.url, QStringLiteral("vid2"));
    // One live page while the video plays, and the grid is hidden behind it.
    EXPECT_EQ(FakePlayerPage::alive, 1);
    EXPECT_FALSE(window.tile(0)->isVisible());
    EXPECT_TRUE(window.imgStopYT()->isVisible());
    // No favourites file: adding is offered, deleting is not.
    EXPECT_TRUE(window.imgAddDFavorite()->isVisible());
    EXPECT_FALSE(window.imgDeleteFavorite()->isVisible());
    clickOn(window.imgFavorites());
    EXPECT_EQ(FakePlayerPage::alive, 0) << "the video stopped";
    EXPECT_TRUE(window.tile(0)->isVisible());
    // Hint "1" marks that favourites are showing. With no favourites file the list is empty, which
    // is a valid view and not an error.
    EXPECT_EQ(window.imgFavorites()->property("Hint").toString(), QStringLiteral("1"));
    EXPECT_TRUE(window.youtubeIDList.isEmpty());
    EXPECT_TRUE(window.imgAddDFavorite()->isVisible());
    EXPECT_FALSE(window.imgDeleteFavorite()->isVisible());
}

TEST_F(VideoServiceWindows, SimpleVideoFromATileReturnsToTheGrid)
{
    answerSearchWith(2);
    test::ManualClockScope clock;
    TfmYoutubeSimple window(host);
    window.startSearch = true;
    window.searchWords = QStringLiteral("fish");
    window.show();
    clickOn(window.tile(0));
    // The video came from the grid, so the end of its time must bring the grid back. The same
    // 15100 ms that close a one-video window end just the video here.
    EXPECT_EQ(window.autoCloseTag(), 0);
    clock.pass(15100);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.tile(0)->isVisible());
    EXPECT_EQ(FakePlayerPage::alive, 0);
}

TEST_F(VideoServiceWindows, TheOpenerMakesTheAskedGridAndRestoresTheButtonSize)
{
    answerSearchWith(1);
    int seenButtonSize = 0;
    QSize seenGrid;
    QString seenClass;
    int modalRuns = 0;
    media::VideoServiceOpener opener;
    media::VideoServiceRequest request;
    // Stands in for the dialog's modal loop: it shows the window, notes what holds while it is
    // open, and closes it. The request is taken by reference because it is filled in further down.
    controls::setModalRunner([&](QDialog *dialog) {
        ++modalRuns;
        auto *simple = qobject_cast<TfmYoutubeSimple *>(dialog);
        dialog->show();
        seenButtonSize = bigButtonSize;
        if (simple)
            seenGrid = QSize(simple->Cols, simple->Rows);
        // A second link while the window is open opens nothing more.
        media::OpenVideoServiceWindow(request, opener);
        dialog->close();
        return 0;
    });
    // A copy, but its functions still point at the fixture, so size changes by the opener show up
    // in bigButtonSize.
    opener.host = host;
    opener.windowMade = [&](QWidget *, const QString &name) { seenClass = name; };
    request.simple = true;
    request.startSearch = true;
    request.searchWords = QStringLiteral("x");
    // "3x2" means three columns and two rows; "0x0" is no usable grid and falls back to 3 by 5.
    for (const auto &[grid, expected] : {std::pair{core::ParseVideoGrid(QStringLiteral("3x2")), QSize(3, 2)},
                                         std::pair{core::ParseVideoGrid(QStringLiteral("0x0")), QSize(3, 5)}}) {
        request.grid = grid;
        media::OpenVideoServiceWindow(request, opener);
        EXPECT_EQ(seenGrid, expected);
        // The size noted inside the runner is the enlarged one, 200; the field read after the call
        // is back at 140. The enlargement must last exactly as long as the window.
        EXPECT_EQ(seenButtonSize, 200);
        EXPECT_EQ(bigButtonSize, 140);
        EXPECT_EQ(seenClass, QStringLiteral("TfmYoutubeSimple"));
        // Still 1 although the runner asked for a second window. The count is reset for the next
        // grid.
        EXPECT_EQ(modalRuns, 1);
        modalRuns = 0;
    }
    // An id that breaks the id rule opens nothing.
    seenClass.clear();
    // The class name is cleared first, since it would otherwise keep the value of the last good
    // window; it stays empty if no window is made.
    media::VideoServiceRequest bad;
    bad.address = QStringLiteral("a&b");
    media::OpenVideoServiceWindow(bad, opener);
    EXPECT_TRUE(seenClass.isEmpty());
}

// A program that keeps no size of its own (the editor) has the opener set the shared
// `BigButtonSize`: the media windows and the gaze targets read that one. Set back, it
// follows the program's host again.
TEST_F(VideoServiceWindows, WithoutAProgramSizeTheOpenerEnlargesTheSharedButtonSize)
{
    // The shared host reads this variable at call time. That is what lets the test tell a size
    // that is followed from one that was pinned.
    int programSize = 140;
    media::MediaWindowHost shared;
    shared.buttonSize = [&] { return programSize; };
    media::setMediaWindowHost(shared);
    int seenShared = 0;
    int seenButton = 0;
    controls::setModalRunner([&](QDialog *dialog) {
        dialog->show();
        seenShared = media::BigButtonSize();
        if (auto *simple = qobject_cast<TfmYoutubeSimple *>(dialog))
            seenButton = simple->imgClose2()->width();
        dialog->close();
        return 0;
    });
    media::VideoServiceOpener opener;
    opener.host = host;
    // Without these two functions the opener finds no size in the program's own host and must use
    // the shared one.
    opener.host.buttonSize = {};
    opener.host.setButtonSize = {};
    media::VideoServiceRequest request;
    request.simple = true;
    request.startWithFavourite = true;
    media::OpenVideoServiceWindow(request, opener);
    // Both the shared size and the close button's real width are checked, so the window has to be
    // laid out after the enlargement.
    EXPECT_EQ(seenShared, 200);
    EXPECT_EQ(seenButton, 200);
    EXPECT_EQ(media::BigButtonSize(), 140);
    // If the opener had put back 140 as a fixed number, this change to 150 would not come through.
    programSize = 150;
    EXPECT_EQ(media::BigButtonSize(), 150) << "no size is left pinned on the shared host";
    // A size pinned before the window opened is pinned again after it.
    media::SetBigButtonSize(120);
    media::OpenVideoServiceWindow(request, opener);
    EXPECT_EQ(seenShared, 171);
    EXPECT_EQ(media::BigButtonSize(), 120);
    // 0 lifts the pin. The shared host must go as well, because its function refers to a local
    // variable of this test.
    media::SetBigButtonSize(0);
    media::setMediaWindowHost({});
}

} // namespace

// ---- Gaze targets ----

namespace {

std::vector<qint32> gazeIdsOf(const media::GazeTargets &targets)
{
    // Keeps the order of the targets, so the comparisons below check their order along with their
    // ids.
    std::vector<qint32> ids;
    for (const media::GazeTarget &target : targets)
        ids.push_back(target.id);
    return ids;
}

} // namespace

TEST_F(VideoServiceWindows, TheFullWindowsGazeTargetsFollowItsPanels)
{
    // 16 hits fill all 15 tiles and make "next" visible, so tags 0 to 14 are all targets and 106
    // is among the optional ones.
    answerSearchWith(16);
    auto window = fullOn(false, QStringLiteral("cats"));
    ASSERT_TRUE(window->pnlSearch()->isVisible());
    // The search panel: its fixed buttons, then the tiles with a video (tags 0 to 14).
    std::vector<qint32> search{101, 109, 108, 107};
    // These buttons come and go with the window's state, so the expectation asks each whether it
    // is visible. The order of the table is the order expected in the list.
    const struct
    {
        const char *name;
        qint32 id;
    } optional[] = {{"imgFavorites", 102}, {"imgAddDFavorite", 103}, {"imgDeleteFavorite", 104}, {"btnPrev", 105}, {"btnNext", 106}};
    for (const auto &o : optional) {
        if (window->control(QLatin1String(o.name))->isVisible())
            search.push_back(o.id);
    }
    for (int tag = 0; tag < 15; ++tag)
        search.push_back(tag);
    // Targets of the controls panel come in front of those of the search panel, and are expected
    // just while that panel is visible.
    std::vector<qint32> engine;
    if (window->pnlControls()->isVisible()) {
        engine = {110, 113, 112};
        if (window->control(QStringLiteral("imgNoFullscreen"))->isVisible())
            engine.push_back(111);
    }
    engine.insert(engine.end(), search.begin(), search.end());
    EXPECT_EQ(gazeIdsOf(window->gazeTargets(media::GazePath::Engine)), engine);

    // The keyboard: its three buttons and its keys; with the colour panel the eight colours.
    clickOn(window->control(QStringLiteral("imgKeyboard")));
    ASSERT_TRUE(window->pnlKeyboard()->isVisible());
    // The keyboard replaces the targets below it. Its keys use 0 to 41, which overlaps the tile
    // tags, so an id has a meaning only together with the panel that is open.
    std::vector<qint32> keyboard{117, 115, 116};
    for (int key = 0; key <= 41; ++key)
        keyboard.push_back(key);
    EXPECT_EQ(gazeIdsOf(window->gazeTargets(media::GazePath::Engine)), keyboard);
    clickOn(window->control(QStringLiteral("imgKeyboardColor")));
    ASSERT_TRUE(window->pnlKeyboardColor()->isVisible());
    // The colour panel in turn replaces the keyboard's targets, although the keyboard lies open
    // under it.
    EXPECT_EQ(gazeIdsOf(window->gazeTargets(media::GazePath::Engine)), (std::vector<qint32>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The library always ends with the way out.
    const std::vector<qint32> library = gazeIdsOf(window->gazeTargets(media::GazePath::Library));
    ASSERT_GE(library.size(), 1u);
    EXPECT_TRUE(library.back() == 110 || library.back() == 111);

    // A look at a colour presses that colour.
    media::GazeTargets colours = window->gazeTargets(media::GazePath::Engine);
    // Index 2 is the target with id 3, so scheme 3 must be stored.
    colours[2].press();
    EXPECT_EQ(core::SettingsIni().readInteger(QStringLiteral("QTB"), QStringLiteral("YTKeybordColor"), 0), 3);
    window->close();
}

TEST_F(VideoServiceWindows, TheSimpleWindowsGazeTargetsAreItsShownButtonsAndTilesWithAVideo)
{
    answerSearchWith(3);
    host.buttonSize = [this] { return bigButtonSize; };
    auto window = std::make_unique<TfmYoutubeSimple>(host);
    window->startSearch = true;
    window->searchWords = QStringLiteral("dogs");
    window->show();
    // The two paths list the same targets in different order: for the engine the stop button, 107,
    // follows 106, for the library it stands before 105 and 106. The library's list begins with
    // close, 101, without asking whether it is visible.
    std::vector<qint32> engine;
    std::vector<qint32> library{101};
    const struct
    {
        QWidget *control;
        qint32 id;
    } fixed[] = {{window->imgClose2(), 101},        {window->imgFavorites(), 102}, {window->imgAddDFavorite(), 103},
                 {window->imgDeleteFavorite(), 104}, {window->btnPrev(), 105},      {window->btnNext(), 106},
                 {window->imgStopYT(), 107}};
    for (const auto &f : fixed) {
        if (f.control->isVisible())
            engine.push_back(f.id);
    }
    // The outer loop sets the library's order and the inner one finds the control for each id, so
    // hidden controls drop out without disturbing the rest.
    for (const qint32 id : {102, 103, 104, 107, 105, 106}) {
        for (const auto &f : fixed) {
            if (f.id == id && f.control->isVisible())
                library.push_back(id);
        }
    }
    // Three hits give tags 0, 1 and 2; the remaining tiles carry -1 and add nothing to either
    // list.
    for (controls::TZelbutton *tile : window->tiles()) {
        if (TfmYoutubeSimple::tagOf(tile) != -1 && tile->isVisible()) {
            engine.push_back(TfmYoutubeSimple::tagOf(tile));
            library.push_back(TfmYoutubeSimple::tagOf(tile));
        }
    }
    EXPECT_EQ(gazeIdsOf(window->gazeTargets(media::GazePath::Engine)), engine);
    EXPECT_EQ(gazeIdsOf(window->gazeTargets(media::GazePath::Library)), library);
    EXPECT_EQ(std::count(engine.begin(), engine.end(), -1), 0) << "a tile without a video is no target";
    window->close();
}

// A slow thumbnail server once kept the window from appearing at all, and the learner's next
// click went to the page below; a huge answer was read whole.
TEST_F(VideoServiceWindows, TheWindowAnswersAtOnceAndFillsEachTileWhenItsPictureComes)
{
    answerSearchWith(3);
    test::TestHttpServer::Answer slow;
    slow.body = jpegOf(480, 360);
    // The server keeps this answer back until releaseHeld(), so its arrival is decided by the test
    // and not by timing.
    slow.held = true;
    server.route(QStringLiteral("/vi/vid1/0.jpg"), slow);
    // 3 MB of plain letters, above the 2 MB limit and no picture either.
    server.route(QStringLiteral("/vi/vid2/0.jpg"), QByteArray(3 * 1024 * 1024, 'x'));
    // The held picture is answered only below, after the window took a click: a window that
    // waited for its pictures would never be there to take it.
    auto window = fullOn(false, QStringLiteral("slow pictures"));
    // Tile 0 has an ordinary picture and must get it while tile 1's is still held, so pictures are
    // filled in independently of each other.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->tile(0)->buttonPng().isNull(); }, 5000));
    EXPECT_TRUE(window->tile(1)->buttonPng().isNull()) << "its picture has not come yet";
    // The window takes commands meanwhile.
    clickOn(window->tile(0));
    EXPECT_EQ(window->url, QStringLiteral("vid0"));
    server.releaseHeld();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->tile(1)->buttonPng().isNull(); }, 5000));
    // Refusing the picture must not cost the tile its video, so the tag below is still 2.
    EXPECT_TRUE(window->tile(2)->buttonPng().isNull()) << "an answer above 2 MB is no thumbnail";
    EXPECT_EQ(TfmYoutube::tagOf(window->tile(2)), 2) << "the tile still plays its video";
}

// Close did nothing while a search waited for a silent service, and the window was not even on
// the screen yet: the learner's clicks went to the page below for the whole wait.
TEST_F(VideoServiceWindows, CloseWhileASearchWaitsClosesAtOnce)
{
    // The search route never answers, so show() returns here only because the click below closes
    // the window.
    server.stall(QStringLiteral("/youtube/v3/search"));
    // Longer than the hang watch allows: a close that waits for the search ends in the watchdog,
    // however slow the machine.
    core::SettingsIni().writeInteger(kVsLinks, core::kVideoDataTimeoutKey, 3600 * 1000);
    for (const bool simpleWindow : {false, true}) {
        SCOPED_TRACE(simpleWindow ? "simple window" : "full window");
        // Both windows are handled through their common base from here on; the search fields
        // differ and have to be set on the concrete type first.
        std::unique_ptr<media::VideoServiceForm> window;
        if (simpleWindow) {
            auto simple = std::make_unique<TfmYoutubeSimple>(host);
            simple->startSearch = true;
            simple->searchWords = QStringLiteral("never answered");
            window = std::move(simple);
        } else {
            auto full = std::make_unique<TfmYoutube>(host);
            full->startSearch = true;
            full->edKeywords()->setText(QStringLiteral("never answered"));
            window = std::move(full);
        }
        bool onScreenWhileWaiting = false;
        // Queued before show(), because show() does not return while the search waits; the timer
        // fires from inside that wait. With the window as its context it cannot fire after the
        // window is gone.
        QTimer::singleShot(300, window.get(), [&] {
            onScreenWhileWaiting = window->windowHandle() && window->windowHandle()->isVisible();
            clickOn(window->imgClose2());
        });
        window->show();
        // Checked here and not in the timer, so a timer that never fired fails too: the flag would
        // still be false.
        EXPECT_TRUE(onScreenWhileWaiting) << "the window is on the screen while the search waits";
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(window->youtubeIDList.isEmpty());
    }
    // TearDown does not know this key, so the test removes it itself.
    core::SettingsIni().deleteKey(kVsLinks, core::kVideoDataTimeoutKey);
}

// An empty grid said nothing: a default installation, a service that failed and a search
// without hits all looked the same.
TEST_F(VideoServiceWindows, ASearchThatShowsNothingSaysWhy)
{
    // The expected texts are Danish, as the tests run in Danish unless they switch.
    const QString notSetUp = QStringLiteral("Videosøgningen er ikke sat op: videotjenestens dataadresse eller nøgle mangler.");
    const QString noAnswer = QStringLiteral("Videotjenesten svarede ikke. Prøv igen senere.");
    const QString noneFound = QStringLiteral("Der blev ikke fundet nogen videoer.");
    const struct
    {
        // The words name the case in the trace and are also what is searched for. As they differ,
        // no case can be answered from what an earlier one stored.
        const char *words;
        int status;
        QByteArray answer;
        bool dataAddress;
        QString notice;
        // Left at 0 by all but the last case. There the same valid answer comes in small pieces 20
        // ms apart and must count as no answer: a steady trickle of bytes does not keep the search
        // waiting.
        int trickleMs = 0;
    } cases[] = {
        {"no address", 200, searchAnswerOf(2), false, notSetUp},
        {"server error", 500, "{}", true, noAnswer},
        {"broken answer", 200, "{\"items\": [", true, noAnswer},
        {"not a search answer", 200, "{\"kind\": 1}", true, noAnswer},
        {"nothing at all", 200, "{\"items\": []}", true, noneFound},
        {"two videos", 200, searchAnswerOf(2), true, QString()},
        {"two videos a byte at a time", 200, searchAnswerOf(2), true, noAnswer, 20},
    };
    // The answer's time runs on the program's clock, which moves on quickly while a search waits.
    test::ManualClockScope clock;
    test::WaitingClockDriver driver(100);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.words);
        // Set anew each round, because the case without an address removes the key and the next
        // one needs it back.
        if (c.dataAddress)
            core::SettingsIni().writeString(kVsLinks, core::kVideoDataAddressKey, server.url());
        else
            core::SettingsIni().deleteKey(kVsLinks, core::kVideoDataAddressKey);
        test::TestHttpServer::Answer answer;
        answer.status = c.status;
        answer.body = c.answer;
        answer.trickleMs = c.trickleMs;
        server.route(QStringLiteral("/youtube/v3/search"), answer);
        auto window = fullOn(false, QLatin1String(c.words));
        // An empty notice means the line must be hidden, as in the case with two ordinary hits.
        EXPECT_EQ(window->lbSearchNotice()->isVisible(), !c.notice.isEmpty());
        if (!c.notice.isEmpty())
            EXPECT_EQ(window->lbSearchNotice()->text(), c.notice);
        // The favourites take the grid's place, and the line goes.
        clickOn(window->imgFavorites());
        EXPECT_FALSE(window->lbSearchNotice()->isVisible());
    }

    // The simple window says it too, and in English in English mode.
    core::SettingsIni().writeString(kVsLinks, core::kVideoDataAddressKey, server.url());
    server.route(QStringLiteral("/youtube/v3/search"), QByteArray("{\"items\": []}"));
    // Switched before the window is made, and set back at the end because the language belongs to
    // the whole program and this fixture does not reset it.
    core::setUILanguage(core::Language::English);
    TfmYoutubeSimple simple(host);
    simple.startSearch = true;
    simple.searchWords = QStringLiteral("nothing in english");
    simple.show();
    EXPECT_TRUE(simple.lbSearchNotice()->isVisible());
    EXPECT_EQ(simple.lbSearchNotice()->text(), QStringLiteral("No videos were found."));
    core::setUILanguage(core::Language::Danish);
}
