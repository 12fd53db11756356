// What the learner sees of a page and how long its shows take, played in the editor's test mode
// (the real main window, test mode entered through its menu) and in the Viewer, each started on
// the same project on its real window, on the test clock: the mouse-over frame and shadow, the
// answer panel's buttons, a show that is followed by a page turn, and a show delay the author
// typed into the action editor.

#include "editor/play/both_programs_fixture.h"

#include "core/project/ini_document.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/status_form.h"
#include "editor/project/pstyle_form.h"
#include "platform/timer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace quorelle;

namespace quorelle::test {
namespace {

// K1S1 is framed and K2S1 shaded while the pointer is over them (red frame, blue shadow); T1S1
// takes typed answers; K4S1 shows K5S1 with an effect of a second and turns to page 2.
const char *const kLookProject = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=2
IgnoreHiddenArrows=1
[Project]
HLFrameColor=255
HLShadowColor=16711680
[Projekt]
HoldMouseDelay=1
[Side1]
Objstr=K1S1 K2S1 K3S1 T1S1 K4S1 K5S1
ForeColor=12632256
TextTarget=T1S1
[K1S1]
left=100
top=100
width=120
height=40
Caption=Ramme
MusKlikVis=K3S1
HighlightStyle=3
[K2S1]
left=100
top=200
width=120
height=40
Caption=Skygge
MusKlikVis=K3S1
HighlightStyle=4
[K3S1]
left=400
top=300
width=100
height=40
Caption=Vist
VisObjekt=0
[T1S1]
left=400
top=100
width=200
height=40
Readonly=0
RightText=hund
[K4S1]
left=100
top=400
width=120
height=40
Caption=Vis og skift
MusKlikVis=K5S1
SkiftTil=2
[K5S1]
left=400
top=400
width=100
height=40
Caption=Fem
VisObjekt=0
ShowEffect=3
ShowEffectTime=1000
[Side2]
Objstr=K1S2
ForeColor=12632256
[K1S2]
left=100
top=100
width=100
height=40
Caption=To
)";

/// The editor or the Viewer started on a project of the fixture's, its first page shown.
class BothProgramsLook : public BothProgramsFixture
{
protected:
    void makeProject(const char *ini) { BothProgramsFixture::makeProject(ini, QStringLiteral("Se")); }

    /// The pointer moves onto the object (the offscreen platform reports no crossings of its own).
    static void enter(QWidget *control)
    {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), control->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(control, &event);
    }
    static void leave(QWidget *control)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(control, &event);
    }

    /// A learner's click: press, held past the hold delay, released.
    void click(QWidget *control)
    {
        enter(control);
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(5, 5));
        pass(20);
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(5, 5));
    }

    /// The window's pixel at a point of `control`'s parent.
    QColor pixelBeside(const QImage &shot, QWidget *control, QPoint inParent) const
    {
        const QPoint at = control->parentWidget()->mapTo(window, inParent);
        return shot.pixelColor(at);
    }
};

class LookInBothPrograms : public BothProgramsLook, public ::testing::WithParamInterface<PlayedIn>
{
protected:
    void SetUp() override
    {
        BothProgramsLook::SetUp();
        makeProject(kLookProject);
        start(GetParam());
    }
};

// The frame is 2 pixels outside the object on every side; the shadow lies on its right and lower
// sides, shifted 2 pixels down and right, and the object does not move (styles 3 and 4).
TEST_P(LookInBothPrograms, TheMouseOverDrawsTheFrameAndTheShadow)
{
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    QWidget *framed = object("K1S1");
    QWidget *shaded = object("K2S1");
    ASSERT_TRUE(framed && framed->isVisible() && shaded && shaded->isVisible());

    enter(framed);
    pass(100);
    QRect r = framed->geometry();
    QImage shot = window->grab().toImage();
    const QPoint middle = r.center();
    EXPECT_EQ(pixelBeside(shot, framed, {r.left() - 1, middle.y()}), red) << "the frame's left side";
    EXPECT_EQ(pixelBeside(shot, framed, {middle.x(), r.top() - 1}), red) << "the frame's top side";
    EXPECT_EQ(pixelBeside(shot, framed, {r.right() + 1, middle.y()}), red) << "the frame's right side";
    EXPECT_EQ(pixelBeside(shot, framed, {middle.x(), r.bottom() + 1}), red) << "the frame's lower side";
    leave(framed);
    pass(100);
    shot = window->grab().toImage();
    EXPECT_NE(pixelBeside(shot, framed, {r.left() - 1, middle.y()}), red) << "the frame goes with the pointer";

    enter(shaded);
    pass(100);
    r = shaded->geometry();
    shot = window->grab().toImage();
    EXPECT_EQ(r.topLeft(), shaded->geometry().topLeft());
    EXPECT_EQ(pixelBeside(shot, shaded, {r.right() + 1, r.center().y()}), blue) << "the shadow's right side";
    EXPECT_EQ(pixelBeside(shot, shaded, {r.center().x(), r.bottom() + 1}), blue) << "the shadow's lower side";
    EXPECT_NE(pixelBeside(shot, shaded, {r.right() + 1, r.top()}), blue) << "the shadow starts 2 pixels down";
    EXPECT_NE(pixelBeside(shot, shaded, {r.left() - 1, r.center().y()}), blue) << "no shadow on the left";
    EXPECT_NE(pixelBeside(shot, shaded, {r.center().x(), r.top() - 1}), blue) << "no shadow above";
    leave(shaded);
}

// The field that takes typed answers shows the answer panel under it: "OK", the blank delete
// button and the backspace button "<-".
TEST_P(LookInBothPrograms, TheAnswerPanelShowsItsCaptions)
{
    QWidget *field = object("T1S1");
    ASSERT_TRUE(field && field->isVisible());
    auto *panel = window->findChild<QWidget *>(QStringLiteral("pnlSletTekst"));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    const struct
    {
        const char *name;
        const char *caption;
    } buttons[] = {{"btnOkRightText", "OK"}, {"btnSletTekst", ""}, {"btnBackspace", "<-"}};
    for (const auto &b : buttons) {
        auto *button = panel->findChild<QAbstractButton *>(QLatin1String(b.name));
        ASSERT_TRUE(button) << b.name;
        EXPECT_TRUE(button->isVisible()) << b.name;
        EXPECT_EQ(button->text(), QLatin1String(b.caption)) << b.name;
    }
}

// A click that shows an object with an effect and turns the page: the page turns once the
// effect has run, as long after the click in both programs.
TEST_P(LookInBothPrograms, AShowAndTurnButtonTurnsThePageOnceItsShowHasRun)
{
    QWidget *button = object("K4S1");
    ASSERT_TRUE(button && button->isVisible());
    std::optional<quint64> turned;
    const quint64 clicked = clock->clock.milliseconds();
    click(button);
    for (int waited = 0; waited < 10000 && !turned; waited += 10) {
        pass(10);
        if (!turned && page() == 2)
            turned = clock->clock.milliseconds();
    }
    ASSERT_TRUE(turned) << "the page turned";
    // The effect's second, then the page change's own short timers.
    const quint64 took = *turned - clicked;
    EXPECT_GE(took, 1000u);
    EXPECT_LE(took, 1500u);
}

INSTANTIATE_TEST_SUITE_P(EachProgram, LookInBothPrograms, ::testing::Values(PlayedIn::TestMode, PlayedIn::Viewer), playedInName);

// K1S1 shows K2S1, then K3S1. The author gives K2S1 its show effect and a delay in the action
// editor; K3S1 shows once that delay has passed after K2S1's effect.
const char *const kTypedDelayProject = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
IgnoreHiddenArrows=1
[Projekt]
HoldMouseDelay=1
[Side1]
Objstr=K1S1 K2S1 K3S1
[K1S1]
left=100
top=100
width=120
height=40
Caption=Vis
MusKlikVis=K2S1 K3S1
[K2S1]
left=300
top=100
width=100
height=40
Caption=To
VisObjekt=0
[K3S1]
left=300
top=200
width=100
height=40
Caption=Tre
VisObjekt=0
)";

/// The editor on the delay project, in edit mode, the action editor closed at the end.
class ActionEditorDelay : public BothProgramsLook
{
protected:
    void SetUp() override
    {
        BothProgramsLook::SetUp();
        makeProject(kTypedDelayProject);
        form = StartMainFormOn(project->projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        clock = std::make_unique<ManualClockScope>(1000000);
        waits = std::make_unique<WaitingClockDriver>(10);
        form->resize(800, 600);
        window = form.get();
        settle();
    }
    void TearDown() override
    {
        editor::setModalRunner({});
        editor::fmStatus()->hide();
        BothProgramsLook::TearDown();
    }

    /// A click on the middle of a tab of the action editor.
    static void clickTab(QTabWidget *tabs, QWidget *page)
    {
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
    }
};

class DelayTypedInTheEditor : public ActionEditorDelay, public ::testing::WithParamInterface<PlayedIn>
{
protected:

    /// The author selects K1S1, opens the action editor (F8), types the delay into its field and
    /// chooses a short effect for K2S1 in the click's show list.
    void typeDelay(const QString &typed)
    {
        QWidget *button = form->findChild<QWidget *>(QStringLiteral("K1S1"));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        pass(600);
        auto *actionEditor = form->findChild<QAction *>(QStringLiteral("VisStatus1"));
        ASSERT_TRUE(actionEditor);
        actionEditor->trigger();
        editor::TfmStatus *status = editor::fmStatus();
        ASSERT_TRUE(status->isVisible());

        for (int tab = 0; tab < status->PageControl1->count(); ++tab)
            if (status->PageControl1->widget(tab)->isAncestorOf(status->seDelay))
                status->PageControl1->setCurrentIndex(tab);
        status->seDelay->setFocus();
        if (auto *edit = status->seDelay->findChild<QLineEdit *>())
            edit->selectAll();
        QTest::keyClicks(status->seDelay, typed);
        QTest::keyClick(status->seDelay, Qt::Key_Return);
        status->PageControl1->setCurrentIndex(0);

        auto *effects = status->findChild<QPushButton *>(QStringLiteral("btnShowEffektMK"));
        ASSERT_TRUE(effects);
        QTest::mouseClick(effects, Qt::LeftButton);
        ASSERT_GE(status->clbEffect->count(), 1);
        editor::setModalRunner([](QDialog *shown) {
            auto *chooser = qobject_cast<editor::TfmPStyle *>(shown);
            if (!chooser)
                return int(QDialog::Rejected);
            chooser->CheckBox1->setChecked(false);
            chooser->seSpeed->setValue(200);
            chooser->lbPStyleClick(3);
            return int(QDialog::Accepted);
        });
        QListWidget *list = status->clbEffect;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        editor::setModalRunner({});
        status->hide();
    }

    /// The test-clock times at which K2S1 and K3S1 were shown after a click on K1S1.
    std::pair<quint64, quint64> playClick()
    {
        QWidget *button = object("K1S1");
        QWidget *second = object("K2S1");
        QWidget *third = object("K3S1");
        EXPECT_TRUE(button && second && third);
        if (!button || !second || !third)
            return {};
        EXPECT_FALSE(second->isVisible());
        EXPECT_FALSE(third->isVisible());
        quint64 secondShown = 0;
        quint64 thirdShown = 0;
        // Moves the time while the program waits inside the click, and looks after each step.
        waits.reset();
        ClockDriver steps(clock->clock, 100, 1);
        steps.onTime = [&](quint64 now) {
            if (!secondShown && second->isVisible())
                secondShown = now;
            if (!thirdShown && third->isVisible())
                thirdShown = now;
        };
        click(button);
        for (int waited = 0; waited < 700000 && !thirdShown; waited += 100)
            pass(100);
        return {secondShown, thirdShown};
    }
};

TEST_P(DelayTypedInTheEditor, TheShowWaitsTheDelayTheAuthorTypedInSeconds)
{
    ASSERT_NO_FATAL_FAILURE(typeDelay(QStringLiteral("2")));
    EXPECT_EQ(editor::fmStatus()->seDelay->value(), 2) << "the field shows what was typed";
    ASSERT_NO_FATAL_FAILURE(start(GetParam()));
    const auto [second, third] = playClick();
    ASSERT_NE(second, 0u) << "K2S1 was shown";
    ASSERT_NE(third, 0u) << "K3S1 was shown";
    // The effect of 200 ms runs first, then the delay of two seconds: not two milliseconds, nor
    // the minutes of two thousand seconds (the clock's steps while the program waits add a little,
    // more on a busy machine).
    EXPECT_GE(third - second, 2000u + 200u - 100u);
    EXPECT_LT(third - second, 30000u);
}

// The author types a delay into the action editor's field, which counts the whole seconds both
// programs wait, leaves the field by clicking on, chooses K2S1's show effect in the chooser by
// mouse and closes the action editor: the project file holds that delay beside the effect and in
// the show group alone.
TEST_F(ActionEditorDelay, TheDelayTypedInTheActionEditorIsStoredInWholeSecondsWithTheShowEffect)
{
    QWidget *button = form->findChild<QWidget *>(QStringLiteral("K1S1"));
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    pass(600);
    QTest::keyClick(form.get(), Qt::Key_F8);
    editor::TfmStatus *status = editor::fmStatus();
    ASSERT_TRUE(status->isVisible()) << "F8 opens the action editor";
    status->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(status));

    QWidget *delayTab = nullptr;
    for (int tab = 0; tab < status->PageControl1->count(); ++tab)
        if (status->PageControl1->widget(tab)->isAncestorOf(status->seDelay))
            delayTab = status->PageControl1->widget(tab);
    ASSERT_TRUE(delayTab);
    clickTab(status->PageControl1, delayTab);
    auto *delayText = status->seDelay->findChild<QLineEdit *>();
    ASSERT_TRUE(delayText);
    QTest::mouseClick(delayText, Qt::LeftButton);
    QTest::keyClick(delayText, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(delayText, QStringLiteral("3"));
    clickTab(status->PageControl1, status->PageControl1->widget(0));

    auto *effects = status->findChild<QPushButton *>(QStringLiteral("btnShowEffektMK"));
    ASSERT_TRUE(effects);
    QTest::mouseClick(effects, Qt::LeftButton);
    QListWidget *lines = status->clbVisible;
    ASSERT_GE(lines->count(), 1);
    ASSERT_EQ(lines->item(0)->text(), QStringLiteral("K2S1"));
    bool chosen = false;
    editor::setModalRunner([&](QDialog *shown) {
        auto *chooser = qobject_cast<editor::TfmPStyle *>(shown);
        if (!chooser)
            return int(QDialog::Rejected);
        chooser->show();
        chooser->CheckBox1->setChecked(false);
        QListWidgetItem *effect = chooser->lbPStyle->item(3);
        chooser->lbPStyle->scrollToItem(effect);
        QTest::mouseClick(chooser->lbPStyle->viewport(), Qt::LeftButton, {}, chooser->lbPStyle->visualItemRect(effect).center());
        QTest::mouseClick(chooser->btnOK, Qt::LeftButton);
        chosen = true;
        const int result = static_cast<QDialog *>(chooser)->result();
        chooser->hide();
        return result;
    });
    QListWidget *list = status->clbEffect;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    editor::setModalRunner({});
    ASSERT_TRUE(chosen) << "a click on the effect line opens the chooser";
    EXPECT_EQ(status->seDelay->value(), 3) << "the field holds the seconds typed";
    status->close();
    EXPECT_FALSE(status->isVisible());

    const core::IniDocument stored(project->projectFile());
    const auto key = [&stored](const char *section, const char *name) {
        return stored.readString(QLatin1String(section), QLatin1String(name), QStringLiteral("<none>"));
    };
    EXPECT_EQ(key("K2S1", "ShowDelay"), QStringLiteral("3"));
    EXPECT_EQ(key("K2S1", "ShowEffect"), QStringLiteral("3"));
    EXPECT_EQ(key("K2S1", "HideDelay"), QStringLiteral("<none>")) << "a show effect leaves the hide group alone";
    EXPECT_EQ(key("K3S1", "ShowDelay"), QStringLiteral("<none>")) << "only the chosen line's object";
}

INSTANTIATE_TEST_SUITE_P(PlayedInEachProgram, DelayTypedInTheEditor, ::testing::Values(PlayedIn::TestMode, PlayedIn::Viewer),
                         playedInName);

} // namespace
} // namespace quorelle::test
