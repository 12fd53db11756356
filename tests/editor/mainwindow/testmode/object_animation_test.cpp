/*
 * Runs page animations, GIF playback and roll-over pairs on a page built from text, with a manual
 * clock instead of real time. The fixture loads the page in edit mode; tests of running effects
 * show it again in test mode, which starts the animation timer, and step it 100 ms at a time. The
 * roll-over tests stay in edit mode, press the combine button on the status form and read the
 * resulting keys back from the project's ini document.
 */
#include "controls/objects/gif.h"
#include "core/base/scripted_dialog_service.h"
#include "core/pictures/picture_fixtures.h"
#include "core/play/event_keys.h"
#include "editor/common/object_selection.h"
#include "editor/events/status_form.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/mainwindow/testmode/object_animation.h"
#include "editor/objects/page_neighbour_services.h"
#include "editor/objects/page_object_controls.h"
#include "media/page/page_animation.h"
#include "platform/timer.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

using namespace quorelle;

namespace {

// K1S1 shakes sideways for a second, K2S1 pulses without end and shows its animation on
// load, K3S1 shakes in a square;
// G1S1 and G2S1 are GIFs, G2S1 hidden; T1S1 is a text field.
const char *kObjectAnimationPage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=K1S1 K2S1 K3S1 G1S1 G2S1 T1S1
[K1S1]
left=100
top=100
width=40
height=20
OEEffect=3
OESpeed=200
OEDuration=1000
[K2S1]
left=300
top=100
width=40
height=20
OEEffect=1
OESpeed=100
SHVideo=1
[K3S1]
left=500
top=100
width=40
height=20
OEEffect=2
OESpeed=100
[G1S1]
left=100
top=300
width=20
height=20
[G2S1]
left=200
top=300
width=20
height=20
VisObjekt=0
[T1S1]
left=400
top=300
width=100
height=50
)";

// Builds the smallest GIF that counts as an animation: two equal frames, filled with palette entry
// 1, which is green. The pictures do not differ because the tests look at sizes and at whether the
// GIF runs, not at what it shows.
QByteArray twoFrameGif(int width, int height)
{
    test::GifFrame frame;
    frame.width = width;
    frame.height = height;
    frame.indexes.assign(size_t(width * height), 1);
    frame.control = false;
    return test::gifBytes(width, height, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)},
                          {frame, frame});
}

class ObjectAnimationOnPage : public test::EditPageFixture
{
protected:
    // The media files are written after the page was first opened, so page 1 is shown once more to
    // load the objects with their files in place.
    void SetUp() override
    {
        openEditPage(QString::fromLatin1(kObjectAnimationPage), QStringLiteral("B9S1"), QSize(4, 4));
        project->writeDataFile(QStringLiteral("billeder/G1S1.gif"), twoFrameGif(20, 20));
        project->writeDataFile(QStringLiteral("billeder/G2S1.gif"), twoFrameGif(20, 20));
        // Named after the button with _V added, this is the animation of K2S1. It is 80 wide
        // against the button's 40, so showing it needs scaling.
        project->writeDataFile(QStringLiteral("billeder/K2S1_V.gif"), twoFrameGif(80, 20));
        project->writeDataFile(QStringLiteral("tekster/T1S1.txt"), "tekst");
        editor::projectNeighbours().ShowPage(1);
    }
    void TearDown() override { form.reset(); }

    // The mode is switched before the page is shown, because the animation timer starts with a
    // page shown in test mode.
    void showInTestMode()
    {
        form->setEditMode(false);
        editor::projectNeighbours().ShowPage(1);
    }
    QWidget *control(const char *name) const { return form->findChild<QWidget *>(QLatin1String(name)); }
    platform::Timer *aniTimer() const { return form->timers().tiShowAniEffect; }
    /// One 100 ms tick of the animation timer.
    void tick()
    {
        // The clock moves exactly one timer interval, so each call fires one step and the elapsed
        // time grows by 100.
        clock->clock.advance(100);
        platform::fireDueTimers();
    }

    core::ScopedScriptedDialogs dialogs;
};

TEST_F(ObjectAnimationOnPage, APageShownInTestModeAnimatesUntilTheLastTimedObjectEnds)
{
    showInTestMode();
    ASSERT_TRUE(aniTimer()->isActive());
    ASSERT_EQ(media::PageAnimationElapsed(aniTimer()), 0);
    QWidget *shake = control("K1S1");
    QWidget *pulse = control("K2S1");
    ASSERT_TRUE(shake && pulse);
    std::vector<int> stepsAt;
    std::vector<int> pulseWidths;
    // Eleven ticks handle the times 0 to 1000. The elapsed time is read before the tick, so it
    // names the time the tick works on and not the time after it.
    for (int i = 0; i < 11; ++i) {
        const int before = shake->x();
        const int t = media::PageAnimationElapsed(aniTimer());
        tick();
        if (shake->x() != before)
            stepsAt.push_back(t);
        // The button is 40 wide at rest, so this is the growth or shrinkage alone.
        pulseWidths.push_back(pulse->width() - 40);
    }
    // With OESpeed=200 the shake moves at every second tick, and with OEDuration=1000 the step at
    // 800 is the last; the tick at 1000 no longer moves it.
    EXPECT_EQ(stepsAt, (std::vector<int>{0, 200, 400, 600, 800}));
    // The pulse changes by 2 a tick and turns at 6 and -6, passing through the plain width at the
    // sixth tick.
    EXPECT_EQ(pulseWidths, (std::vector<int>{2, 4, 6, 4, 2, 0, -2, -4, -6, -4, -2}));
    // The width changes on both sides, so the middle of the button stays where the page put it.
    EXPECT_EQ(pulse->geometry().center(), QRect(300, 100, 40, 20).center());
    EXPECT_TRUE(aniTimer()->isActive()) << "the endless pulse keeps the clock going";

    // Without the endless objects the timer stops at the first tick past the duration.
    for (const char *name : {"K2S1", "K3S1"})
        form->ProjectIni().deleteKey(QLatin1String(name), QStringLiteral("OEEffect"));
    // The effects were deleted from the ini only, so the animation is restarted to take up the
    // change and begin again at 0.
    editor::RestartObjectAnimation();
    for (int i = 0; i < 10; ++i)
        tick();
    EXPECT_TRUE(aniTimer()->isActive()) << "ticks at 0 to 900 ms";
    tick();
    EXPECT_FALSE(aniTimer()->isActive()) << "the 1000 ms tick ends it";
    // The ending tick still counts its own 100 ms, so the clock stands one step past the duration.
    EXPECT_EQ(media::PageAnimationElapsed(aniTimer()), 1100);
}

TEST_F(ObjectAnimationOnPage, ASquareShakeDraggedAwayStaysWhereItWasPut)
{
    showInTestMode();
    QWidget *square = control("K3S1");
    tick();
    // The first step of the square shake moves 3 pixels left of the stored 500 and leaves the
    // height alone.
    EXPECT_EQ(square->pos(), QPoint(497, 100));
    square->move(620, 240); // where a drag left it
    for (int i = 0; i < 8; ++i)
        tick();
    // The eight ticks would pull the button back towards 500, 100 if the shake went on from its
    // stored place.
    EXPECT_EQ(square->pos(), QPoint(620, 240));
}

TEST_F(ObjectAnimationOnPage, EditModeHasNoAnimationClock)
{
    EXPECT_FALSE(aniTimer()->isActive());
    showInTestMode();
    // Returning to edit mode has to stop a timer that is already running, not merely keep one from
    // starting.
    form->designmode1Click();
    EXPECT_FALSE(aniTimer()->isActive());
}

TEST_F(ObjectAnimationOnPage, TheGifTimerStartsTheVisibleGifsOnceAfterTheLoad)
{
    showInTestMode();
    auto *shown = qobject_cast<controls::TGif *>(control("G1S1"));
    auto *hidden = qobject_cast<controls::TGif *>(control("G2S1"));
    ASSERT_TRUE(shown && hidden);
    // Switched off by hand, so that running again can only be the work of the timer.
    shown->setAnimate(false);
    ASSERT_TRUE(form->tiAnimateGif()->isActive());
    clock->clock.advance(500);
    platform::fireDueTimers();
    EXPECT_TRUE(shown->animate());
    // G2S1 has VisObjekt=0, so the timer must pass it over although it has the same two frames.
    EXPECT_FALSE(hidden->animate());
    EXPECT_FALSE(form->tiAnimateGif()->isActive());
}

TEST_F(ObjectAnimationOnPage, TheGifMenuItemSwitchesTheSelectedGif)
{
    auto *gif = qobject_cast<controls::TGif *>(control("G1S1"));
    ASSERT_TRUE(gif && gif->hasAnimation());
    QAction *item = form->PopupMenuGif()->findChild<QAction *>(QStringLiteral("StartStopAnimation1"));
    ASSERT_TRUE(item);
    // The start value is kept and compared with, so the test does not depend on whether a loaded
    // GIF runs in edit mode.
    const bool before = gif->animate();
    item->trigger();
    EXPECT_EQ(gif->animate(), before) << "no GIF selected";
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("G1S1")));
    item->trigger();
    EXPECT_EQ(gif->animate(), !before);
    item->trigger();
    EXPECT_EQ(gif->animate(), before);
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("K1S1")));
    item->trigger();
    EXPECT_EQ(gif->animate(), before) << "a button is no GIF";
}

TEST_F(ObjectAnimationOnPage, AButtonAnimationIsKeptInTheButtonsNodeAndShownOnlyInTestMode)
{
    QWidget *button = control("K2S1");
    // The node is what ties a button to its animation panel and GIF; both pointers are compared
    // below.
    editor::PMyObject node = editor::ObjectNodeOf(button);
    ASSERT_TRUE(node);
    editor::pageNeighbours().ShowButtonAnimation(button);
    EXPECT_EQ(node->MultiFunctionPanel, nullptr) << "edit mode shows no animation";

    showInTestMode();
    // The page was shown again, so the button and its node are fetched anew instead of using the
    // earlier pointers.
    button = control("K2S1");
    node = editor::ObjectNodeOf(button);
    ASSERT_TRUE(node->MultiFunctionPanel && node->ButtonGif) << "the loader shows a button's animation with SHVideo";
    EXPECT_EQ(node->ButtonGif->objectName(), QStringLiteral("K2S1G"));
    EXPECT_EQ(editor::ObjectNodeOf(node->ButtonGif), node) << "a click on the animation finds its button";
    // 80 x 20 has to fit 40 x 20, so both sides are halved to 40 x 10. The 10 pixels left in
    // height are split evenly, which puts the panel 5 below the button's top.
    EXPECT_EQ(node->MultiFunctionPanel->geometry(), QRect(300 + 0, 100 + 5, 40, 10)) << "80 × 20 shrunk to the button";
    QWidget *panel = node->MultiFunctionPanel;
    panel->hide();
    // A second request has to show the existing panel again and must not build another one.
    editor::pageNeighbours().ShowButtonAnimation(button);
    EXPECT_EQ(node->MultiFunctionPanel, panel);
    EXPECT_TRUE(panel->isVisible());

    editor::PMyObject other = editor::ObjectNodeOf(control("K1S1"));
    editor::pageNeighbours().ShowButtonAnimation(control("K1S1"));
    EXPECT_EQ(other->MultiFunctionPanel, nullptr) << "no K1S1_V.gif";
}

struct RollOverCase
{
    // Becomes the end of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, so it holds no spaces.
    const char *name;
    QStringList selection;
    const char *message;
};

class RollOver : public ObjectAnimationOnPage
{
protected:
    // Goes the way of a user: the selection is set, the lock box is ticked or cleared on the
    // status form, and its combine button is clicked. The box must be set before the click, which
    // reads it.
    void combine(const QStringList &selection, bool lock)
    {
        form->setMeSelectList(selection);
        editor::TfmStatus *status = editor::fmStatus();
        status->findChild<QCheckBox *>(QStringLiteral("cbLockObjects"))->setChecked(lock);
        status->findChild<QPushButton *>(QStringLiteral("epKombiner"))->click();
    }
};

class RollOverRefusal : public RollOver, public ::testing::WithParamInterface<RollOverCase>
{
};

TEST_P(RollOverRefusal, RefusesAnythingButTwoObjectsWithoutTextFields)
{
    // The whole ini document is compared as bytes, so a refusal that had already written a single
    // key would be noticed.
    const QByteArray before = form->ProjectIni().toBytes();
    combine(GetParam().selection, true);
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information), QStringList{QString::fromUtf8(GetParam().message)});
    EXPECT_EQ(form->ProjectIni().toBytes(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RollOverRefusal,
    ::testing::Values(RollOverCase{"one", {QStringLiteral("K1S1")}, "Vælg 2 objekter"},
                      RollOverCase{"three", {QStringLiteral("K1S1"), QStringLiteral("K2S1"), QStringLiteral("G1S1")}, "Vælg 2 objekter"},
                      RollOverCase{"textFirst", {QStringLiteral("T1S1"), QStringLiteral("K1S1")}, "Tekstfelter kan ikke benyttes"},
                      RollOverCase{"textSecond", {QStringLiteral("K1S1"), QStringLiteral("T1S1")}, "Tekstfelter kan ikke benyttes"}),
    [](const ::testing::TestParamInfo<RollOverCase> &info) { return std::string(info.param.name); });

TEST_F(RollOver, TwoObjectsBecomeAPairThatSwapsInOnePlace)
{
    core::IniDocument &ini = form->ProjectIni();
    // Old triggers pointing at a third object; combining has to clear them, or K3S1 would still
    // react to the new pair.
    ini.writeString(QStringLiteral("K1S1"), QStringLiteral("MusUdVis"), QStringLiteral("K3S1"));
    ini.writeString(QStringLiteral("G1S1"), QStringLiteral("MusIndSkjul"), QStringLiteral("K3S1"));
    for (const char *name : {"K1S1", "G1S1"})
        form->CreateSelectionPoints(control(name));
    combine({QStringLiteral("K1S1"), QStringLiteral("G1S1")}, true);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // A dash is returned for a missing key, which tells a removed key from one that is present but
    // empty.
    auto read = [&ini](const char *section, const char *key) {
        return ini.readString(QLatin1String(section), QLatin1String(key), QStringLiteral("-"));
    };
    // The keys mirror each other: K1S1 holds the MusInd pair and G1S1 the MusUd pair. Each names
    // the other object in its Vis key and itself in its Skjul key, so one object replaces the
    // other.
    EXPECT_EQ(read("K1S1", "MusIndVis"), QStringLiteral("G1S1"));
    EXPECT_EQ(read("K1S1", "MusIndSkjul"), QStringLiteral("K1S1"));
    EXPECT_EQ(read("K1S1", "MusUdVis"), QStringLiteral("-")) << "old triggers are removed";
    EXPECT_EQ(read("G1S1", "MusUdSkjul"), QStringLiteral("G1S1"));
    EXPECT_EQ(read("G1S1", "MusUdVis"), QStringLiteral("K1S1"));
    EXPECT_EQ(read("G1S1", "MusIndSkjul"), QStringLiteral("-"));
    // The first selected object starts visible and the second hidden, so one of the two is seen at
    // a time.
    EXPECT_TRUE(ini.readBool(QStringLiteral("K1S1"), QStringLiteral("VisObjekt"), false));
    EXPECT_FALSE(ini.readBool(QStringLiteral("G1S1"), QStringLiteral("VisObjekt"), true));
    EXPECT_EQ(read("K1S1", "LockedToObjekt"), QStringLiteral("G1S1"));
    EXPECT_EQ(read("G1S1", "LockedToObjekt"), QStringLiteral("K1S1"));
    // G1S1 came from 100, 300 and takes the place of K1S1. Both the control and the stored
    // position must move, or the next page load would part them again.
    EXPECT_EQ(control("G1S1")->pos(), QPoint(100, 100));
    EXPECT_EQ(ini.readInteger(QStringLiteral("G1S1"), QStringLiteral("left"), 0), 100);
    EXPECT_EQ(ini.readInteger(QStringLiteral("G1S1"), QStringLiteral("top"), 0), 100);
    EXPECT_FALSE(form->HasSelectionPoints(control("K1S1")) || form->HasSelectionPoints(control("G1S1")))
        << "nothing stays selected";
}

TEST_F(RollOver, WithoutTheLockBoxThePairIsNotTied)
{
    combine({QStringLiteral("K1S1"), QStringLiteral("K3S1")}, false);
    EXPECT_FALSE(form->ProjectIni().valueExists(QStringLiteral("K1S1"), QStringLiteral("LockedToObjekt")));
    EXPECT_FALSE(form->ProjectIni().valueExists(QStringLiteral("K3S1"), QStringLiteral("LockedToObjekt")));
    // The triggers are written with or without the lock; the box decides about the LockedToObjekt
    // keys alone.
    EXPECT_EQ(form->ProjectIni().readString(QStringLiteral("K1S1"), QStringLiteral("MusIndVis"), QString()), QStringLiteral("K3S1"));
}

} // namespace
