// A gaze user's look on the running Viewer, fed by the pointer as gaze source on the test
// clock: one resting look presses once, a look at one of the Viewer's own windows presses
// nothing under it, and the dwell shows where the look is and how far the press has come.

#include "viewer_gaze_fixture.h"

#include "controls/services/modal_runner.h"
#include "controls/services/widget_dialog_service.h"
#include "media/play/memory_popup.h"
#include "viewer/access/viewer_gaze_feedback.h"
#include "viewer/access/viewer_user_settings.h"
#include "viewer/access/viewer_users.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/pages/page_arrows.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quorelle::viewer::test {
namespace {

// Three pages with the page-turn arrows shown on every page and a button on page 1.
const char *const kGazeDwellProject = R"([Projekt]
TotalScreen=1
[ScreenRes]
Height=600
Width=800
[SideskiftPile]
ShowAll=1
[Side1]
Objstr=K1S1
[K1S1]
Caption=Vis
left=300
top=200
width=160
height=80
SkiftTil=3
[Side2]
Objstr=
[Side3]
Objstr=
)";

class ViewerGazeDwell : public GazeOnPagesTest
{
protected:
    ViewerGazeDwell() : GazeOnPagesTest(kGazeDwellProject) {}

    void TearDown() override
    {
        FreeViewerSettingsWindow();
        GazeOnPagesTest::TearDown();
    }

    /// Gaze control started and page 1 shown with its arrows sized and placed as at the start.
    void start()
    {
        StartViewerGazeControl(*form);
        SizeViewerArrows();
        showPage(1);
    }

    QPointF forwardArrow() const
    {
        EXPECT_TRUE(form->Frem()->isVisible());
        return QPointF(onScreen(form->Frem()).center());
    }
    static GazeDwellFeedback *feedback() { return GazeDwellFeedback::existing(viewerWindows().Mainform); }
};

TEST_F(ViewerGazeDwell, OneRestingLookOnTheForwardArrowTurnsExactlyOnePage)
{
    pointerAsGaze();
    start();
    // Every page from now on takes 1.2 s to build its objects (large pictures, say): the main
    // thread takes no pointer samples meanwhile, and that gap is no look lost.
    const std::function<void()> marked = pageBehaviours().MarkLoggedChoices;
    pageBehaviours().MarkLoggedChoices = [this, marked] {
        clock->clock.advance(1200);
        if (marked)
            marked();
    };
    pointer = forwardArrow();
    dwell(6000);
    EXPECT_EQ(viewerState().CurrentPage, 2) << "the new page's arrow under the same look is not pressed";

    // Looking away and back presses again.
    pointer = QPointF(onScreen(form.get()).center());
    dwell(300);
    pointer = forwardArrow();
    dwell(1600);
    EXPECT_EQ(viewerState().CurrentPage, 3);
}

TEST_F(ViewerGazeDwell, ALookAtTheSettingsWindowPressesNothingUnderIt)
{
    pointerAsGaze();
    start();
    CreateViewerSettingsWindow();
    TSideDesign *settings = viewerWindows().SideDesign;
    settings->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    // The window lies over the forward arrow.
    const QPoint arrow = forwardArrow().toPoint();
    settings->move(arrow - QPoint(settings->frameGeometry().width() / 2, settings->frameGeometry().height() / 2));
    deliver();
    ASSERT_TRUE(settings->frameGeometry().contains(arrow));

    pointer = QPointF(arrow);
    dwell(3000);
    EXPECT_EQ(viewerState().CurrentPage, 1) << "the look rested on the settings window";
    EXPECT_TRUE(!feedback() || feedback()->isHidden()) << "nothing under the window is outlined";

    // With the window closed the same look turns the page.
    settings->hide();
    dwell(1600);
    EXPECT_EQ(viewerState().CurrentPage, 2);
}

TEST_F(ViewerGazeDwell, HalfTheDwellShowsTheOutlineAndHalfTheRing)
{
    pointerAsGaze();
    start();
    QWidget *button = object("K1S1");
    pointer = QPointF(onScreen(button).center());
    dwell(520);
    ASSERT_NE(feedback(), nullptr);
    ASSERT_TRUE(feedback()->isVisible());
    EXPECT_EQ(feedback()->target(), button);
    EXPECT_NEAR(feedback()->progress(), 500, 60);
    EXPECT_EQ(QApplication::focusWidget() == feedback(), false) << "the feedback takes no focus";

    const QImage shot = form->grab().toImage();
    const QRect bounds(button->mapTo(form.get(), QPoint(0, 0)), button->size());
    const QColor outline = shot.pixelColor(bounds.left() - GazeDwellFeedback::kMargin / 2, bounds.center().y());
    EXPECT_GT(outline.red(), 200);
    EXPECT_GT(outline.green(), 150);
    EXPECT_LT(outline.blue(), 80) << "the outline band beside the button";

    // The ring round the button's middle: drawn clockwise from twelve o'clock to about six.
    const double radius = std::clamp(std::min(bounds.width(), bounds.height()) / 4.0, 10.0, 30.0);
    const auto ringAt = [&](double clockwiseDegrees) {
        const double a = clockwiseDegrees * M_PI / 180.0;
        const QPointF centre = QRectF(bounds).center();
        const QPoint p = (centre + QPointF(radius * std::sin(a), -radius * std::cos(a))).toPoint();
        const QColor c = shot.pixelColor(p);
        return c.red() > 200 && c.green() > 200 && c.blue() > 200;
    };
    for (const double done : {20.0, 90.0, 150.0})
        EXPECT_TRUE(ringAt(done)) << done << " degrees are filled";
    for (const double open : {210.0, 270.0, 340.0})
        EXPECT_FALSE(ringAt(open)) << open << " degrees are still open";

    // Gaze switched off: the feedback goes.
    setting("GazeSource", QStringLiteral("none"));
    ApplyGazeSettings();
    deliver();
    EXPECT_TRUE(feedback()->isHidden());
}

// The ring must be seen on whatever the look rests on: a white line edged in black reads on a
// dark blue arrow and on a white page alike, and its light line is at least 4 pixels wide.
TEST_F(ViewerGazeDwell, TheRingShowsOnADarkAndOnALightFace)
{
    pointerAsGaze();
    start();
    auto *face = button("K1S1");
    ASSERT_NE(face, nullptr);
    const struct
    {
        const char *what;
        core::WinColor colour;
    } faces[] = {{"dark blue", 0x800000}, {"white", 0xFFFFFF}};
    for (const auto &f : faces) {
        SCOPED_TRACE(f.what);
        face->setColor(f.colour);
        face->setColorOver(f.colour);
        pointer = QPointF(onScreen(form.get()).topLeft() + QPoint(20, 20));
        dwell(300);
        pointer = QPointF(onScreen(face).center());
        dwell(520);
        ASSERT_TRUE(feedback() && feedback()->isVisible());

        // Across the ring at three o'clock, filled by half the dwell: from the middle outwards.
        const QImage shot = form->grab().toImage();
        const QRect bounds(face->mapTo(form.get(), QPoint(0, 0)), face->size());
        const int radius = int(std::clamp(std::min(bounds.width(), bounds.height()) / 4.0, 10.0, 30.0));
        std::vector<int> grey;
        for (int x = bounds.center().x() + radius - 12; x <= bounds.center().x() + radius + 12; ++x)
            grey.push_back(qGray(shot.pixel(x, bounds.center().y())));
        // A light run of at least 4 pixels with a dark pixel on each side of it (one pixel of
        // smoothing between them allowed).
        const auto darkNear = [&grey](size_t a, size_t b) {
            for (size_t i = a; i < b && i < grey.size(); ++i)
                if (grey[i] < 60)
                    return true;
            return false;
        };
        bool found = false;
        for (size_t start = 2; start < grey.size() && !found; ++start) {
            size_t end = start;
            while (end < grey.size() && grey[end] > 200)
                ++end;
            found = end - start >= 4 && darkNear(start - 2, start) && darkNear(end, end + 2);
        }
        EXPECT_TRUE(found) << "light and dark lines of the ring";
    }
}

// Page 1: two memory cards of one pair, whose pair is always shown in the pop-up.
const char *const kGazeWindowsProject = R"([Projekt]
TotalScreen=1
[ScreenRes]
Height=600
Width=800
[Project]
MemPopup=3
[Side1]
Objstr=K1S1 K2S1
BlendMemoryCards=0
[K1S1]
Caption=Sol
left=100
top=200
width=160
height=120
MemValue=1
MemAorB=A
[K2S1]
Caption=Sol
left=400
top=200
width=160
height=120
MemValue=1
MemAorB=B
[Side2]
Objstr=
[Side3]
Objstr=
)";

// The windows a learner must answer or close take a look as they take a click: the look rests
// on a button of the window for the dwell and the window is answered; the page's targets come
// back when it has closed.
class ViewerGazeWindows : public GazeOnPagesTest
{
protected:
    ViewerGazeWindows() : GazeOnPagesTest(kGazeWindowsProject) {}

    void TearDown() override
    {
        controls::setModalRunner({});
        core::setDialogService(nullptr);
        GazeOnPagesTest::TearDown();
    }

    /// The look on `control` of the window shown for the dwell and a little more; a window
    /// the look did not answer is closed, so the test goes on to report it.
    void lookAt(QWidget *control)
    {
        pointer = QPointF(onScreen(control).center());
        dwell(1600);
    }
    void lookAway()
    {
        pointer = QPointF(onScreen(form.get()).topLeft() + QPoint(20, 20));
        dwell(1300);
    }
};

TEST_F(ViewerGazeWindows, ALookAtTheMemoryPopUpClosesIt)
{
    pointerAsGaze();
    startOn(1);
    bool shown = false;
    bool closedByLook = false;
    controls::setModalRunner([&](QDialog *dialog) {
        auto *popUp = qobject_cast<media::TfmMemoryPopUp *>(dialog);
        dialog->show();
        deliver();
        shown = popUp != nullptr;
        if (!popUp)
            return 0;
        EXPECT_EQ(viewerGaze().EyeXHost->texhWnd(), popUp) << "the pop-up is the window under gaze control";
        lookAway();
        lookAt(popUp->btnMemory2);
        closedByLook = !popUp->isVisible();
        popUp->close();
        return 0;
    });
    lookAt(object("K1S1"));
    lookAway();
    lookAt(object("K2S1"));
    ASSERT_TRUE(shown) << "the pair shows the pop-up";
    EXPECT_TRUE(closedByLook);
    deliver();
    EXPECT_EQ(viewerGaze().EyeXHost->texhWnd(), form.get()) << "the page's targets are back";
}

TEST_F(ViewerGazeWindows, ALookAtAMessagesButtonAnswersIt)
{
    controls::WidgetDialogService service(form.get());
    core::setDialogService(&service);
    pointerAsGaze();
    startOn(1);
    bool answered = false;
    // The message waits in a loop of its own: the look comes from inside it.
    QTimer::singleShot(0, form.get(), [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        deliver();
        lookAway();
        lookAt(box->button(QMessageBox::Ok));
        answered = !box->isVisible();
        box->close();
    });
    ShowViewerMessage(QStringLiteral("Stop lydoptageren"));
    EXPECT_TRUE(answered) << "the look at OK closed the message";
    deliver();
    EXPECT_EQ(viewerGaze().EyeXHost->texhWnd(), form.get());
}

TEST_F(ViewerGazeWindows, ALookPicksANameOfTheUserChoiceAndAnotherTakesIt)
{
    viewerState().ProjectIni.writeBool(QStringLiteral("Project"), QStringLiteral("shUser"), true);
    core::SettingsIni().writeString(viewerState().ProjectName, QStringLiteral("Userslist"), QStringLiteral("Anna Bo"));
    pointerAsGaze();
    startOn(1);
    controls::setModalRunner([&](QDialog *dialog) {
        auto *users = qobject_cast<TfmUsers *>(dialog);
        dialog->show();
        deliver();
        if (!users)
            return 0;
        lookAway();
        QListWidget *names = users->ListBox1;
        EXPECT_EQ(names->count(), 2);
        const QRect bo = names->visualItemRect(names->item(1));
        pointer = QPointF(QRect(names->viewport()->mapToGlobal(bo.topLeft()), bo.size()).center());
        dwell(1600);
        EXPECT_EQ(users->LabeledEdit1->text(), QStringLiteral("Bo")) << "the look picked the name";
        lookAway();
        lookAt(users->BitBtn1);
        EXPECT_FALSE(users->isVisible()) << "the look at OK took it";
        users->close();
        return 0;
    });
    ShowViewerUserChoice();
    ASSERT_NE(viewerUsersWindow(), nullptr);
    EXPECT_EQ(viewerUsersWindow()->ActualUser, QStringLiteral("Bo"));
    core::SettingsIni().eraseSection(viewerState().ProjectName);
}

// Page 1: a pair of memory cards that are pictures; page 2: a pair that are shapes.
const char *const kGazeCardsProject = R"([Projekt]
TotalScreen=1
[ScreenRes]
Height=600
Width=800
[Side1]
Objstr=B1S1 B2S1
BlendMemoryCards=0
[B1S1]
left=100
top=200
width=160
height=120
MemValue=1
MemAorB=A
[B2S1]
left=400
top=200
width=160
height=120
MemValue=1
MemAorB=B
[Side2]
Objstr=Q1S2 Q2S2
BlendMemoryCards=0
[Q1S2]
left=100
top=200
width=160
height=120
MemValue=1
MemAorB=A
[Q2S2]
left=400
top=200
width=160
height=120
MemValue=1
MemAorB=B
[Side3]
Objstr=
)";

class ViewerGazeCards : public GazeOnPagesTest
{
protected:
    ViewerGazeCards() : GazeOnPagesTest(kGazeCardsProject) {}
};

// A look is a card's whole click, as a mouse's or a switch's: a memory card that is a picture
// or a shape turns on its click, and a pair found by looks goes.
TEST_F(ViewerGazeCards, APairOfPictureOrShapeCardsIsFoundByLooks)
{
    writePictures(project, {"B1S1", "B2S1"});
    pointerAsGaze();
    const struct
    {
        int page;
        const char *first;
        const char *second;
    } pairs[] = {{1, "B1S1", "B2S1"}, {2, "Q1S2", "Q2S2"}};
    StartViewerGazeControl(*form);
    for (const auto &pair : pairs) {
        SCOPED_TRACE(pair.first);
        showPage(pair.page);
        for (const char *card : {pair.first, pair.second}) {
            ASSERT_TRUE(object(card) && object(card)->isVisible()) << card;
            pointer = QPointF(onScreen(form.get()).topLeft() + QPoint(20, 20));
            dwell(1300);
            pointer = QPointF(onScreen(object(card)).center());
            dwell(1100);
        }
        pointer = QPointF(onScreen(form.get()).topLeft() + QPoint(20, 20));
        dwell(3000);
        EXPECT_FALSE(object(pair.first)->isVisible()) << "the pair found by looks goes";
        EXPECT_FALSE(object(pair.second)->isVisible());
    }
}

} // namespace
} // namespace quorelle::viewer::test
