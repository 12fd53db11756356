/*
 * Drives the slideshow window in two ways: directly through ShowSlideshow(), with slides that a
 * fixture writes into a temporary folder, and from the picture choice strip on the real main
 * window. In both, a list of entries relative to one folder goes in, the window is then fetched
 * with fmDisplay(), and clicks on its step labels and arrows move PicIndex. Sounds go to the main
 * window's player, which in the direct tests is a fake that records what it played. The window
 * outlives the call that made it, so both fixtures delete it on teardown.
 */
#include "editor/events/pages/slideshow.h"

#include "core/base/scripted_dialog_service.h"
#include "core/project/media_listing.h"
#include "core/text/ui_language.h"
#include "editor/events/page_display_fixture.h"
#include "editor/events/picture_choice.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/fake_main_window.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/open_main_form.h"
#include "editor/png_bytes.h"
#include "media/fake_sound_players.h"
#include "media/sound/event_sound_rule.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace quorelle;
using editor::fmDisplay;
using editor::ShowSlideshow;
using editor::TfmDisplay;

namespace {

/// A project with an event-sound player and a `Temp10000` folder of slides.
class SlideshowFixture : public ::testing::Test
{
protected:
    class Window : public test::FakeMainWindow
    {
    public:
        media::EventSoundPlayer *MediaPlayer1() const override { return player; }
        // Borrowed, not owned: SetUp points it at the fixture's own player. Until then
        // MediaPlayer1() returns null.
        media::EventSoundPlayer *player = nullptr;
    };

    void SetUp() override
    {
        editor::SoundFree().freeAll();
        main.player = &player;
        ASSERT_TRUE(temp.isValid());
    }
    void TearDown() override
    {
        // A test may have closed the window itself, and then fmDisplay() is null. The window has
        // to go here and not later, because main and player are still alive during TearDown and
        // are destroyed only with the fixture.
        if (TfmDisplay *window = fmDisplay())
            delete window;
        editor::SoundFree().freeAll();
    }

    // Only names the folder; writeSlide() creates it. A test that writes no slide therefore has no
    // folder on disk.
    QString folder() const { return temp.path() + QStringLiteral("/Temp10000"); }

    /// Writes a slide file "<name>10000.png" of the given size; returns its list entry.
    QString slide(const QString &name, int width, int height, const QColor &color = Qt::darkGreen)
    {
        return writeSlide(name + QStringLiteral("10000.png"), test::pngBytes(width, height, color));
    }
    // Takes raw bytes, so a test can also make a file that is no picture. Opening for writing
    // truncates, so the same entry written twice holds just the second content; the size cases
    // depend on that.
    QString writeSlide(const QString &entry, const QByteArray &bytes)
    {
        QDir().mkpath(folder());
        QFile file(folder() + QLatin1Char('/') + entry);
        // An ASSERT cannot be used in a function that returns a value, so a failed open is
        // recorded and the entry is returned all the same.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return entry;
    }
    QString sound(const QString &fileName)
    {
        // One byte of content is enough, because the tests compare file names and the playing
        // state. The path returned here is the one expected in player.played.
        const QString file = main.project().writeDataFile(QStringLiteral("lyd/") + fileName, "x");
        // Has to follow the write: a listing remembered from before would not name the new file.
        core::forgetMediaListing();
        return file;
    }

    /// Reduction averages with weights just under one, so a colour may lose a step.
    static bool closeTo(QRgb pixel, const QColor &colour)
    {
        // Compares each channel on its own and leaves alpha out. Dark green is (0, 128, 0), so a
        // green value from 126 to 130 passes.
        return qAbs(qRed(pixel) - colour.red()) <= 2 && qAbs(qGreen(pixel) - colour.green()) <= 2
            && qAbs(qBlue(pixel) - colour.blue()) <= 2;
    }

    static void click(QWidget *label)
    {
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
    }

    Window main;
    test::FakeEventSoundPlayer player;
    // Removes itself with its slides when the fixture is destroyed, and every test has a fixture
    // of its own.
    QTemporaryDir temp;
};

} // namespace

// The ratio is height over width, and 0.75 parts the two rules. 2000 x 1000 has 0.5 and is held to
// the width of 800, which gives 400 high; 300 x 600 has 2 and is held to the height of 550, which
// gives 275 wide. 1000 x 750 lies on the border: by the width it would be 800 x 600, so the
// expected 733 x 550 fixes the side it falls on.
TEST_F(SlideshowFixture, PicturesAreShownNoLargerThanTheWindowLessItsMarginInTheirOwnProportions)
{
    // The window's client area is 1000 x 750: 800 wide or 550 high at most.
    const struct {
        int width, height;
        QSize shown;
    } cases[] = {
        {600, 300, {600, 300}},  // wide and small: as it is
        {2000, 1000, {800, 400}}, // wide and large: width 1000 - 200
        {300, 600, {275, 550}},   // tall: height 750 - 200
        {400, 300, {400, 300}},   // ratio 0.75 goes by the height
        {1000, 750, {733, 550}},  // 550 / 0.75 rounded
    };
    // The entry name is the same in every round and the window is not closed in between. The loop
    // thus also covers refilling an open window, where a picture remembered by name would keep the
    // first size.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const QString entry = slide(QStringLiteral("B1S2"), c.width, c.height);
        ShowSlideshow(folder(), {entry});
        TfmDisplay *window = fmDisplay();
        ASSERT_TRUE(window);
        ASSERT_EQ(window->size(), QSize(1000, 750));
        EXPECT_EQ(window->Image1->size(), c.shown);
        // Both halves are whole-number divisions: at 733 x 550 the picture stands at (133, 100),
        // since 267 / 2 drops its fraction.
        EXPECT_EQ(window->Image1->pos(), QPoint((1000 - c.shown.width()) / 2, (750 - c.shown.height()) / 2));
        // The pixmap is measured apart from the label, so a full-size pixmap merely painted
        // smaller would fail here.
        const QImage shown = window->Image1->pixmap().toImage();
        EXPECT_EQ(shown.size(), c.shown);
        EXPECT_TRUE(closeTo(shown.pixel(shown.width() / 2, shown.height() / 2), Qt::darkGreen));
    }
    EXPECT_EQ(fmDisplay()->windowTitle(), QStringLiteral("Display images"));
}

TEST_F(SlideshowFixture, ASlideThatCannotBeLoadedIsPassedSilentlyAndTheShowGoesOn)
{
    // Records a dialog instead of opening it, which is what lets the last line prove that no
    // message came up.
    core::ScopedScriptedDialogs dialogs;
    const QStringList slides{
        slide(QStringLiteral("B1S1"), 600, 300),
        writeSlide(QStringLiteral("B2S1") + QStringLiteral("10000.png"), "no picture"),
        QStringLiteral("B3S110000.jpg"), // its file is gone
        slide(QStringLiteral("B4S1"), 500, 200, Qt::red),
    };
    ShowSlideshow(folder(), slides);
    TfmDisplay *window = fmDisplay();
    ASSERT_TRUE(window);
    // Slide 1 exists but holds no picture, slide 2 has no file. Both failures count as a step:
    // PicIndex moves on and the previous picture does not stay on show.
    for (int index : {1, 2}) {
        click(window->lblNaeste);
        EXPECT_EQ(window->PicIndex, index);
        EXPECT_TRUE(window->Image1->pixmap().isNull());
        EXPECT_EQ(window->Image1->size(), QSize(800, 600)); // 4/5 of the window, cleared
    }
    // The steps of the last good slide stay, so the show can go on.
    click(window->lblNaeste);
    EXPECT_EQ(window->PicIndex, 3);
    // 500 x 200 fits within the limits and is shown as it is, so the 800 x 600 of the failed
    // slides is not carried over.
    EXPECT_EQ(window->Image1->size(), QSize(500, 200));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(SlideshowFixture, StepButtonsOfferOnlyTheWaysThereAre)
{
    const QStringList slides{slide(QStringLiteral("B1S1"), 600, 300, Qt::red), slide(QStringLiteral("B2S1"), 600, 300, Qt::green),
                             slide(QStringLiteral("B3S1"), 600, 300, Qt::blue)};
    ShowSlideshow(folder(), slides);
    TfmDisplay *w = fmDisplay();
    ASSERT_TRUE(w);
    // Packs five facts into one string: index, back label, back arrow, forward label, forward
    // arrow, with "-" for a way that is closed. "0--N>" reads as first slide, no way back, forward
    // on offer. A label is judged by being enabled, an arrow by being visible.
    const auto state = [w] {
        return QStringList{QString::number(w->PicIndex), w->lblForrige->isEnabled() ? "F" : "-",
                           w->imgForrige->isVisibleTo(w) ? "<" : "-", w->lblNaeste->isEnabled() ? "N" : "-",
                           w->imgNaeste->isVisibleTo(w) ? ">" : "-"}
            .join(QString());
    };
    // Exact colours can be compared here, without closeTo(), because 600 x 300 is shown unreduced.
    const auto centreColour = [w] {
        const QImage shown = w->Image1->pixmap().toImage();
        return QColor(shown.pixel(shown.width() / 2, shown.height() / 2));
    };
    EXPECT_EQ(state(), QStringLiteral("0--N>"));
    EXPECT_EQ(centreColour(), QColor(Qt::red));
    click(w->lblForrige); // disabled: no step
    EXPECT_EQ(state(), QStringLiteral("0--N>"));
    click(w->lblNaeste);
    EXPECT_EQ(state(), QStringLiteral("1F<N>"));
    EXPECT_EQ(centreColour(), QColor(Qt::green));
    click(w->imgNaeste); // the arrow does what its label does
    EXPECT_EQ(state(), QStringLiteral("2F<--"));
    EXPECT_EQ(centreColour(), QColor(Qt::blue));
    // The last slide is the end: the index stays at 2 and does not wrap round to 0.
    click(w->lblNaeste);
    EXPECT_EQ(w->PicIndex, 2);
    click(w->imgForrige);
    EXPECT_EQ(state(), QStringLiteral("1F<N>"));
    click(w->lblForrige);
    EXPECT_EQ(state(), QStringLiteral("0--N>"));

    // Placed around the middle of the window, 75 above its bottom.
    EXPECT_EQ(w->lblNaeste->pos(), QPoint(510, 675));
    // The middle is at 500. The forward label starts 10 to the right of it and the back label ends
    // 10 to the left, so everything on the left is reckoned from the label's real width, which
    // depends on font and caption.
    EXPECT_EQ(w->lblForrige->pos(), QPoint(490 - w->lblForrige->width(), 675));
    EXPECT_EQ(w->imgForrige->pos(), QPoint(w->lblForrige->x() - 25, 675));
    EXPECT_EQ(w->imgNaeste->pos(), QPoint(510 + w->lblNaeste->width() + 5, 675));
    EXPECT_EQ(w->imgSound->pos(), QPoint(w->lblForrige->x() - 100, 672));
    EXPECT_TRUE(w->lblNaeste->font().bold());
    EXPECT_TRUE(w->lblNaeste->font().underline());
    EXPECT_EQ(w->lblNaeste->cursor().shape(), Qt::PointingHandCursor);

    // One slide: neither way.
    ShowSlideshow(folder(), {slides.first()});
    // The open window is refilled, not replaced, so the pointer captured by state() is still good.
    EXPECT_EQ(fmDisplay(), w);
    EXPECT_EQ(state(), QStringLiteral("0----"));
}

// The entry is B1S110000.png but its sound is B1S1 with a sound extension, so the lookup goes by
// the object's name without the 10000. The sound starts as soon as the slide is shown; the picture
// only plays it again.
TEST_F(SlideshowFixture, TheSoundPictureShowsForAnObjectSoundAndPlaysItAsAClick)
{
    const struct {
        const char *file; // in lyd; none
        bool shown;
        bool plays;
    } cases[] = {
        {"B1S1.wav", true, true},
        {"B1S1.mp3", true, true},
        {"B1S1.wma", true, true},
        {"B1S1.mid", true, true},
        {"B1S1MI.wav", false, false}, // a mouse-in sound is no click sound
        {nullptr, false, false},
    };
    const QStringList slides{slide(QStringLiteral("B1S1"), 600, 300), slide(QStringLiteral("B2S1"), 600, 300)};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file ? c.file : "none");
        QDir(main.DataFolder() + QStringLiteral("lyd")).removeRecursively();
        // Needed here as well as in sound(), because the case without a file never calls that, and
        // the removed file of the case before could still be listed.
        core::forgetMediaListing();
        QString file;
        if (c.file)
            file = sound(QLatin1String(c.file));
        // The player keeps its record from case to case. It is emptied before the show, since the
        // show itself adds the first entry.
        player.played.clear();
        ShowSlideshow(folder(), slides);
        TfmDisplay *w = fmDisplay();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->imgSound->isVisibleTo(w), c.shown);
        EXPECT_EQ(player.played, c.plays ? QStringList{file} : QStringList());
        if (!c.shown)
            continue;
        player.playOut();
        click(w->imgSound);
        EXPECT_EQ(player.played, (QStringList{file, file}));
        // The next slide has no sound of its own: the one going stops, the picture goes.
        EXPECT_TRUE(player.isPlaying());
        click(w->lblNaeste);
        EXPECT_FALSE(player.isPlaying());
        EXPECT_FALSE(w->imgSound->isVisibleTo(w));
        // Still the two from before: stepping to a slide without a sound starts nothing.
        EXPECT_EQ(player.played.size(), 2);
    }
}

TEST_F(SlideshowFixture, ClosingStopsTheSoundAndReleasesTheWindow)
{
    sound(QStringLiteral("B1S1.wav"));
    const QString entry = slide(QStringLiteral("B1S1"), 600, 300);
    ShowSlideshow(folder(), {entry});
    QPointer<TfmDisplay> first = fmDisplay();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(player.isPlaying());

    first->close();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(fmDisplay(), nullptr);
    // close() leaves the deletion to a posted event, and no event loop runs in the test to deliver
    // it. fmDisplay() is already null before this, while the QPointer turns null only now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    // The next show makes a new window.
    ShowSlideshow(folder(), {entry});
    ASSERT_TRUE(fmDisplay());
    EXPECT_TRUE(fmDisplay()->isVisible());
}

TEST_F(SlideshowFixture, NoFolderShowsNothingAndAnEmptyListReleasesTheWindow)
{
    const QString entry = slide(QStringLiteral("B1S1"), 600, 300);
    ShowSlideshow(temp.path() + QStringLiteral("/missing"), {entry});
    EXPECT_EQ(fmDisplay(), nullptr);
    ShowSlideshow(QString(), {entry});
    EXPECT_EQ(fmDisplay(), nullptr);

    ShowSlideshow(folder(), {entry});
    QPointer<TfmDisplay> shown = fmDisplay();
    ASSERT_TRUE(shown);
    ShowSlideshow(folder(), {});
    // Unlike after close(), no posted events are sent first: an empty list has to delete the
    // window within the call.
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(fmDisplay(), nullptr);
}

TEST_F(SlideshowFixture, TheStepsAreCaptionedInTheInterfaceLanguage)
{
    const QString entry = slide(QStringLiteral("B1S1"), 600, 300);
    const struct {
        core::Language language;
        const char *previous;
        const char *next;
    } cases[] = {
        {core::Language::Danish, "Forrige", "Næste"},
        {core::Language::English, "Previous", "Next"},
    };
    for (const auto &c : cases) {
        core::setUILanguage(c.language);
        ShowSlideshow(folder(), {entry});
        TfmDisplay *w = fmDisplay();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->lblForrige->text(), QString::fromUtf8(c.previous));
        EXPECT_EQ(w->lblNaeste->text(), QString::fromUtf8(c.next));
        // Closing makes fmDisplay() null, so the next round builds a new window under the next
        // language.
        w->close();
    }
    // The language is set for the whole process, so it is put back for the tests that follow.
    core::setUILanguage(core::Language::Danish);
}

namespace quorelle::test {
namespace {

/// The real main window on a page of two pictures, the first with a click sound, picked
/// into the picture choice strip by clicking them in test mode.
class SlideshowFromTheStrip : public PageDisplay
{
protected:
    void SetUp() override
    {
        PageDisplay::SetUp();
        // Fixes the screen width the strip reckons with, whatever the real screen is; TearDown
        // sets it back to 0.
        editor::setChoiceScreenWidth(1920);
        QDir(editor::TfmValg::Temp10000()).removeRecursively();
        project = std::make_unique<TestProject>(QStringLiteral(
            "[ScreenRes]\nHeight=600\nWidth=800\n[Siden]\nMaxSidetal=1\n[Side1]\nObjstr=B1S1 B2S1 \n"
            "[B1S1]\nleft=10\ntop=10\nwidth=60\nheight=30\nfileext=.png\n"
            "[B2S1]\nleft=100\ntop=10\nwidth=60\nheight=30\nfileext=.png\n"));
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Forside\r\nSlut\r\n");
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n1000000\r\n");
        // Both objects are 60 x 30 on the page while their files are 600 x 300 and 2000 x 1000.
        // That difference shows later whether the slideshow goes by the file or by the object.
        project->writeDataFile(QStringLiteral("billeder/B1S1.png"), pngBytes(600, 300, Qt::blue));
        project->writeDataFile(QStringLiteral("billeder/B2S1.png"), pngBytes(2000, 1000, Qt::red));
        project->writeDataFile(QStringLiteral("lyd/B1S1.wav"), "RIFF");
        form = StartMainFormOn(project->projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        clock = std::make_unique<ManualClockScope>(1000000);
        waits = std::make_unique<WaitingClockDriver>(10);
        form->resize(800, 600);
        form->setEditMode(false);
        show(1);
    }
    void TearDown() override
    {
        // Deleting null does nothing, so this also holds when the test has closed the windows.
        // Both go before the base class takes down the main window they work with.
        delete fmDisplay();
        delete editor::fmValg();
        editor::setChoiceScreenWidth(0);
        PageDisplay::TearDown();
    }
    void click(const char *name)
    {
        QWidget *control = form->findChild<QWidget *>(QLatin1String(name));
        ASSERT_TRUE(control) << name;
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(2, 2));
        pass(400);
    }
};

} // namespace

TEST_F(SlideshowFromTheStrip, ShowAsSlideshowShowsThePickedPicturesWithTheirSounds)
{
    editor::MainMenuItem(form.get(), "Billedvalg1")->trigger();
    editor::TfmValg *strip = editor::fmValg();
    ASSERT_TRUE(strip);
    click("B1S1");
    click("B2S1");
    strip->miSlideshow->trigger();

    TfmDisplay *w = fmDisplay();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // The order is that of the clicks, and each name is the page object's with 10000 added.
    EXPECT_EQ(w->slides(), QStringList({"B1S110000.png", "B2S110000.png"}));
    EXPECT_EQ(w->Image1->size(), QSize(600, 300));
    EXPECT_TRUE(w->imgSound->isVisibleTo(w));
    ASSERT_TRUE(form->MediaPlayer1());
    EXPECT_EQ(QFileInfo(form->MediaPlayer1()->fileName()).fileName(), QStringLiteral("B1S1.wav"));

    QTest::mouseClick(w->lblNaeste, Qt::LeftButton, Qt::NoModifier, w->lblNaeste->rect().center());
    // 2000 x 1000 held to a width of 800, as in the direct tests; the object's 60 x 30 plays no
    // part.
    EXPECT_EQ(w->Image1->size(), QSize(800, 400));
    EXPECT_FALSE(w->imgSound->isVisibleTo(w));

    QPointer<TfmDisplay> shown = w;
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

} // namespace quorelle::test
