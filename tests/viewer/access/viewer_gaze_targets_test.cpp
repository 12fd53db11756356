/*
 * Checks which controls of a page become gaze targets, in what order and under which ids, and what
 * an activation of such an id does. Each test starts gaze control on a three-page project, then
 * compares the engine's regions, or the list kept for the gaze-control library, with the tags of
 * the page objects. Activations are posted to a window, handed to the host, or earned by a pointer
 * resting on a control while the test clock runs. One activation holds off the next for a time, so
 * the tests move the clock on between presses.
 */
#include "viewer_gaze_fixture.h"

#include "core/access/gaze/gaze_engine.h"
#include "core/project/settings_store.h"
#include "media/windows/image_display.h"
#include "platform/timer.h"
#include "support/fake_gaze_libraries.h"
#include "viewer/access/viewer_gaze.h"
#include "viewer/access/viewer_gaze_targets.h"
#include "viewer/interaction/viewer_commands.h"
#include "viewer/interaction/viewer_links.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_loader.h"

#include <algorithm>

#include <QCoreApplication>
#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <optional>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// Page 3: a crossword whose words are placed by a click on a word and one on its place: a
// word (K2S3), its place (Q1S3) and a button without any action (K1S3).
// Page 1: a page button (K1S1), a button without any action (K2S1), a memory card without
// an action (K3S1), a hidden page button (K4S1) and a text field that turns the page
// (T1S1). Page 2: a button back (K1S2) and a picture that shows itself large (B1S2).
const char *const kGazeTargetsProject = R"([Projekt]
TotalScreen=1
[ScreenRes]
Height=600
Width=800
[Side1]
Objstr=K1S1 K2S1 K3S1 K4S1 T1S1
[K1S1]
Caption=Frem
left=10
top=10
width=120
height=60
SkiftTil=2
[K2S1]
Caption=Intet
left=150
top=10
width=80
height=40
[K3S1]
Caption=Kort
left=250
top=10
width=80
height=40
MemValue=3
MemAorB=A
[K4S1]
Caption=Skjult
left=350
top=10
width=80
height=40
SkiftTil=2
VisObjekt=0
[T1S1]
left=10
top=300
width=200
height=60
SkiftTil=2
[Side2]
Objstr=K1S2 B1S2
[K1S2]
Caption=Tilbage
left=10
top=10
width=80
height=40
SkiftTil=1
[B1S2]
left=300
top=200
width=120
height=90
ExImageLink=1
[Side3]
Objstr=K1S3 K2S3 Q1S3
CWStyle=1
[K1S3]
Caption=Tre
[K2S3]
Caption=k~
CWO=1
left=10
top=100
width=60
height=60
[Q1S3]
AShape=1
CWV=k~
left=200
top=100
width=60
height=60
)";

class ViewerGazeTargets : public quorelle::viewer::test::GazeOnPagesTest
{
protected:
    ViewerGazeTargets() : GazeOnPagesTest(kGazeTargetsProject) {}
};

} // namespace

TEST_F(ViewerGazeTargets, PageObjectsGetIdentitiesInLoadOrderClearOfTheFixedIds)
{
    startOn(1);
    const char *names[] = {"K1S1", "K2S1", "K3S1", "K4S1", "T1S1"};
    // Tags follow the Objstr order from 1000, so K1S1 is 1000 and T1S1 is 1004. The hidden K4S1
    // takes its number too: being hidden keeps an object from being a target, not from having an
    // identity.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tagOf(names[i]), 1000 + i) << names[i];
        ASSERT_NE(FindViewerObjectByTag(1000 + i), nullptr);
        EXPECT_EQ(FindViewerObjectByTag(1000 + i)->Navn, QLatin1String(names[i]));
    }
    // 1005 is one past the fifth object. The small ids belong to the arrows and the end panel's
    // buttons, so a tag lookup must not answer for them.
    for (const int fixed : {0, 1, 2, 5, 101, 117, 999, 1005})
        EXPECT_EQ(FindViewerObjectByTag(fixed), nullptr) << fixed;
    // The next page counts again from the first identity.
    showPage(2);
    // K1S1 had 1000 on page 1, so an id names an object only as long as its page is shown.
    EXPECT_EQ(tagOf("K1S2"), 1000);
    EXPECT_EQ(tagOf("B1S2"), 1001);
}

TEST_F(ViewerGazeTargets, TheEnginePathListsEndPanelArrowsAndReactingVisibleObjectsInThatOrder)
{
    startOn(1);
    form->Tilbage()->show();
    form->Frem()->show();
    // K2S1 is left out because it has no action and K4S1 because it is hidden, which leaves 1000,
    // 1002 and 1004.
    const std::vector<qint32> page{tagOf("K1S1"), tagOf("K3S1"), tagOf("T1S1")};

    pageBehaviours().RegisterGazeRegions();
    std::vector<qint32> expected{1, 2};
    expected.insert(expected.end(), page.begin(), page.end());
    EXPECT_EQ(engineIds(), expected) << "no end panel: the arrows, then the objects";

    form->pnlSlut()->show();
    pageBehaviours().RegisterGazeRegions();
    // Registering again replaces the list instead of adding to it: the result is 4, 3, 5, 1, 2 and
    // the three objects, with no id twice.
    expected.insert(expected.begin(), {4, 3, 5});
    EXPECT_EQ(engineIds(), expected) << "the end panel's buttons first of all";

    // Each region is the control where it is on the screen.
    const auto regions = viewerGaze().EyeXHost->engine().regions();
    const QRect button = onScreen(object("K1S1"));
    // Index 5 is the first page object, after three end-panel buttons and two arrows. Right and
    // Bottom lie one past the control while QRect's corner is inside it, so a control at 10 and
    // 120 wide has Right 130 and its corner at 129.
    const auto &k1 = regions[5].bounds;
    EXPECT_EQ(QRect(QPoint(k1.Left, k1.Top), QPoint(k1.Right - 1, k1.Bottom - 1)), button);

    // A hidden end-panel button and a hidden arrow are no targets.
    endButton("btnBack")->hide();
    form->Tilbage()->hide();
    pageBehaviours().RegisterGazeRegions();
    // Ids stay with their controls and are not renumbered: hiding btnBack drops 3, hiding the back
    // arrow drops 1, and the rest keep their numbers and order.
    EXPECT_EQ(engineIds(), (std::vector<qint32>{4, 5, 2, page[0], page[1], page[2]}));
}

// A look presses what a click presses: on a click-to-place crossword a click chooses a word
// and then its place, though neither carries an action of its own.
TEST_F(ViewerGazeTargets, TheWordsAndPlacesOfAClickToPlaceCrosswordAreTargets)
{
    startOn(3);
    pageBehaviours().RegisterGazeRegions();
    const std::vector<qint32> ids = engineIds();
    const auto listed = [&ids](qint32 id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    EXPECT_TRUE(listed(tagOf("K2S3"))) << "the word";
    EXPECT_TRUE(listed(tagOf("Q1S3"))) << "its place";
    // The counterpart to the two above: being on a crossword page does not by itself make a
    // control a target.
    EXPECT_FALSE(listed(tagOf("K1S3"))) << "a button without an action";
}

TEST_F(ViewerGazeTargets, TheLibraryPathListsObjectsForwardArrowBackArrowAndEndPanelButNoTextField)
{
    const QString library = quorelle::test::copyLibrary(quorelle::test::fakeMpaciLibrary(), folder.path(),
                                                        QStringLiteral("mpaci.so"));
    // The path must be in the settings before startOn, because starting gaze control is what loads
    // the library.
    setting("GazeControlLibrary", library);
    startOn(1);
    // Without a ready library the rest would test the engine's path, so the test stops here.
    ASSERT_TRUE(viewerState().MpaciReady);
    form->Tilbage()->show();
    form->Frem()->show();
    form->pnlSlut()->show();
    pageBehaviours().RegisterGazeRegions();

    std::vector<QWidget *> listed;
    for (const QPointer<QWidget> &control : viewerGaze().RecOfTobiiControls.ControlObj)
        listed.push_back(control);
    // The order matters because the library names a control by its index in this list. It differs
    // from the engine's: objects first, then forward before back, then the end panel. T1S1, a
    // target for the engine, is missing.
    const std::vector<QWidget *> expected{object("K1S1"), object("K3S1"), form->Frem(), form->Tilbage(),
                                          endButton("btnStop2"), endButton("btnForfra"), endButton("btnBack")};
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(viewerGaze().ActivatableRegions.empty()) << "the engine gets nothing while the library serves";
}

TEST_F(ViewerGazeTargets, DisabledGazeControlRegistersNothingNotEvenOnAMove)
{
    startOn(1);
    // Makes sure there were targets to lose, or the empty lists below would prove nothing.
    ASSERT_FALSE(engineIds().empty());
    const QString section = viewerState().ProjectName;

    core::SettingsIni().writeString(section, QStringLiteral("disableTobii"), QStringLiteral("1"));
    showPage(2);
    EXPECT_TRUE(engineIds().empty()) << "the page clearing emptied the list and nothing came back";
    // Sent straight to the window, the event runs its move handling at once without the window
    // moving. The same event is used again below, so only the setting can explain the different
    // result.
    QMoveEvent move(QPoint(20, 20), QPoint(0, 0));
    QCoreApplication::sendEvent(form.get(), &move);
    EXPECT_TRUE(engineIds().empty()) << "a move registers nothing";

    // A value that is no number reads as off.
    core::SettingsIni().writeString(section, QStringLiteral("disableTobii"), QStringLiteral("ja"));
    QCoreApplication::sendEvent(form.get(), &move);
    EXPECT_FALSE(engineIds().empty()) << "a move registers the window again";

    core::SettingsIni().writeString(section, QStringLiteral("disableTobii"), QStringLiteral("0"));
    // Empties the list first, so that the targets found afterwards can only come from showing the
    // page.
    pageBehaviours().RemoveGazeRegions();
    showPage(1);
    EXPECT_EQ(engineIds().back(), tagOf("T1S1")) << "the page's targets are back with the next page";
}

TEST_F(ViewerGazeTargets, AMoveRegistersTheRegionsAtTheNewPlace)
{
    startOn(1);
    // The last region is T1S1, the last object in the page's Objstr.
    const qint32 leftBefore = viewerGaze().EyeXHost->engine().regions().back().bounds.Left;
    form->move(form->pos() + QPoint(40, 0));
    QMoveEvent move(form->pos(), form->pos() - QPoint(40, 0));
    // Sending the event by hand keeps the test from depending on when the window system reports
    // the move.
    QCoreApplication::sendEvent(form.get(), &move);
    EXPECT_EQ(viewerGaze().EyeXHost->engine().regions().back().bounds.Left, leftBefore + 40);
}

TEST_F(ViewerGazeTargets, ASecondActivationWithinTheSharedWaitIsIgnored)
{
    startOn(1);
    QSignalSpy restarts(endButton("btnForfra"), &QPushButton::clicked);
    const struct
    {
        int apartMs;
        int presses;
    } cases[] = {{1000, 1}, {1300, 2}};
    // The first press counts in both cases. The second is ignored after 1000 ms and counted after
    // 1300 ms, so the wait ends somewhere between the two.
    for (const auto &c : cases) {
        restarts.clear();
        activate(form.get(), 4);
        advance(c.apartMs);
        activate(form.get(), 4);
        EXPECT_EQ(restarts.count(), c.presses) << c.apartMs << " ms apart";
        // Lets the wait after the last press run out, or the next case's first press would be
        // ignored.
        advance(1300);
    }

    // The wait is one for every window: a press in the picture window holds the page's off.
    showPage(2);
    QWidget *picture = object("B1S2");
    ASSERT_NE(picture, nullptr);
    media::TfmImageDisplay *display = ViewerImageDisplay();
    media::ShowImageFullScreen(display, picture, viewerState().dataFolder(), QRect(0, 0, 800, 600));
    ASSERT_TRUE(display->isVisible());
    // The picture window replaces the page's targets with its own, and id 1 now means its close
    // button instead of the back arrow. An id is meaningful only together with the window it was
    // registered for.
    EXPECT_EQ(engineIds(), std::vector<qint32>{1}) << "the picture window's close button";
    activate(display, 1);
    EXPECT_FALSE(display->isVisible());
    restarts.clear();
    activate(form.get(), 4);
    // The clock has not moved since the close button was pressed, so the page's button is still
    // held off.
    EXPECT_EQ(restarts.count(), 0);
    advance(1300);
    activate(form.get(), 4);
    EXPECT_EQ(restarts.count(), 1);
}

TEST_F(ViewerGazeTargets, IdsNoControlHasOrWhoseControlIsGonePressNothing)
{
    startOn(1);
    QSignalSpy restarts(endButton("btnForfra"), &QPushButton::clicked);
    const int before = viewerState().CurrentPage;
    for (const qint32 id : {0, 999, 4711, -1}) {
        activate(form.get(), id);
        // Waits after each id, so that none can be ignored merely for following another too soon.
        advance(1300);
    }
    EXPECT_EQ(viewerState().CurrentPage, before);

    // A picture window freed between its registration and the engine's activation of its
    // close button: the look reaches no window, and certainly not the main window's id 1
    // (its back arrow).
    showPage(2);
    // A window of the test's own instead of the shared ViewerImageDisplay(), so that it can be
    // deleted here.
    auto *display = new media::TfmImageDisplay;
    media::ShowImageFullScreen(display, object("B1S2"), viewerState().dataFolder(), QRect(0, 0, 800, 600));
    ASSERT_EQ(engineIds(), std::vector<qint32>{1});
    delete display;
    // Plays the engine's late activation. Were it passed to the main window, id 1 would press the
    // back arrow and page 2 would not stay.
    viewerGaze().EyeXHost->ActivationHandler(1);
    deliver();
    advance(1300);
    EXPECT_EQ(viewerState().CurrentPage, 2);
    EXPECT_EQ(restarts.count(), 0);
}

TEST_F(ViewerGazeTargets, ALookOfTheDwellTurnsThePageAndTheNextPagesObjectsBecomeTheTargets)
{
    pointerAsGaze();
    startOn(1);
    pointer = QPointF(onScreen(object("K1S1")).center());
    dwell(1600);
    ASSERT_EQ(viewerState().CurrentPage, 2) << "the page button pressed by the look";
    // Takes the look away, since K1S2 lies where the look rested: K1S1's centre is at 70, 40 and
    // K1S2 spans 10 to 90 by 10 to 50. A press there would turn back to page 1.
    pointer.reset();
    dwell(500);
    const std::vector<qint32> ids = engineIds();
    EXPECT_NE(std::find(ids.begin(), ids.end(), tagOf("K1S2")), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), tagOf("B1S2")), ids.end());
    EXPECT_EQ(viewerGaze().EyeXHost->texhWnd(), form.get());
}

TEST_F(ViewerGazeTargets, ALookAtThePictureWindowsCloseButtonClosesItAndGivesThePageBack)
{
    pointerAsGaze();
    startOn(2);
    pointer = QPointF(onScreen(object("B1S2")).center());
    dwell(1600);
    media::TfmImageDisplay *display = ViewerImageDisplay();
    ASSERT_TRUE(display && display->isVisible()) << "the picture's click shows it large";
    EXPECT_EQ(viewerGaze().EyeXHost->texhWnd(), display);
    ASSERT_EQ(engineIds(), std::vector<qint32>{1});

    pointer.reset();
    // Longer than the shared wait, so the press that opened the picture no longer holds off the
    // one on the close button.
    dwell(1300);
    pointer = QPointF(onScreen(display->imgClose).center());
    dwell(1500);
    EXPECT_FALSE(display->isVisible()) << "the look at the close button closed it";
    EXPECT_EQ(viewerGaze().EyeXHost->texhWnd(), form.get());
    const std::vector<qint32> ids = engineIds();
    EXPECT_NE(std::find(ids.begin(), ids.end(), tagOf("B1S2")), ids.end()) << "the page's targets are back at once";
}
