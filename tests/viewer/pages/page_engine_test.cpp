#include "media/sound/event_sound_rule.h"
#include "viewer/base/page_engine.h"
#include "viewer/editor_saves_meanwhile.h"
#include "viewer/viewer_windows_fixture.h"

#include "controls/moviehost/flash_player_control2.h"
#include "controls/objects/gif.h"
#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "core/base/random_source.h"
#include "core/base/scripted_dialog_service.h"
#include "core/pictures/picture_cache.h"
#include "core/play/event_keys.h"
#include "core/project/settings_store.h"
#include "core/text/font_substitution.h"
#include "media/synthesising_voice.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/waiting_clock_driver.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/page_files.h"
#include "viewer/objects/project_scale.h"
#include "viewer/objects/viewer_highlight.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/objects/viewer_pictures.h"
#include "viewer/pages/page_arrows.h"
#include "viewer/pages/page_change.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/page_loader.h"
#include "viewer/pages/window_layout.h"

#include "support/click_action_keys.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "support/page_run_timer.h"
#include "viewer/pages/viewer_page_player.h"
#include <cmath>
#include <memory>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

const char *kProject = R"([Projekt]
TotalScreen=1
[ScreenRes]
Height=600
Width=800
[Side1]
Objstr=T1S1 B1S1 G1S1 Q1S1 Q2S1 K1S1 K2S1 L1S1
TextTarget=T1S1
ForeColor=255
[T1S1]
left=40
top=60
width=200
height=100
RightText=svar
[B1S1]
left=100
top=120
width=80
height=60
SkiftTil=2
[G1S1]
left=10
top=20
[Q1S1]
left=300
top=300
[Q2S1]
AShape=1
SShape=3
left=400
top=100
[K1S1]
left=200
top=400
width=120
height=40
Caption=Staveknap
[K2S1]
Caption=Videre
[Side2]
Objstr=K1S2
[K1S2]
Caption=To
[Side3]
Objstr=
[Side4]
Objstr=
)";

class PageEngine : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        installPageEngine();
        core::SettingsIni().eraseSection(QStringLiteral("QTB"));
    }

    void TearDown() override
    {
        core::RandomSource::setGenerator({});
        RemoteProject().clear();
        ViewerWindowsTest::TearDown();
    }

    void open(const TestProject &project)
    {
        openWithPageList(project, "Et\r\nTo\r\nTre\r\nFire\r\nSlut\r\n", "1\r\n2\r\n3\r\n4\r\n1000000\r\n");
    }

    template <typename T>
    T *control(const QString &name)
    {
        return form->findChild<T *>(name, Qt::FindDirectChildrenOnly);
    }

    QStringList visits() const
    {
        QStringList entries;
        for (int i = 0; i < pageList->olLastPage()->count(); ++i)
            entries << pageList->olLastPage()->item(i)->text();
        return entries;
    }

    QString visit(int page, const TestProject &project) const
    {
        return QString::number(page) + QLatin1Char('#') + project.projectFile();
    }

    // What the page-change timer does once its sound is done.
    bool runArmedTimer()
    {
        for (const char *name : {"tiObjektLydSideskift", "tiSidelydSideskift", "tiSuccesLydSideskift", "tiSoundUndSideskift"}) {
            platform::Timer *timer = quorelle::test::pageRunTimer(quorelle::viewer::ViewerPagePlayer(), name);
            if (timer->isActive()) {
                timer->stop();
                quorelle::viewer::ViewerPagePlayer()->runPendingPageChange();
                return true;
            }
        }
        return false;
    }

    /// The memory game's end of the page on screen, its target a random page.
    void fireRandomTarget()
    {
        ViewerState &state = viewerState();
        state.ProjectIni.writeInteger(core::pageSection(state.CurrentPage), QStringLiteral("GoToMemoryPage"), kPageRandom);
        ChangeViewerPageOnEvent(QStringLiteral("GoToMemoryPage"));
    }

    int zIndex(const QString &name)
    {
        return int(form->children().indexOf(control<QWidget>(name)));
    }

    // A page change waits for its transition; on a test clock the driver lets the waits end.
    quorelle::test::WaitingClockDriver clockDriver;

};

TEST_F(PageEngine, FirstPageBuildsEveryKindAtItsScaledPlaceInListOrder)
{
    TestProject project(QString::fromUtf8(kProject));
    open(project);
    QImage(160, 120, QImage::Format_RGB888).save(project.dataFolder() + QStringLiteral("billeder/B1S1.bmp"));
    project.writeDataFile(QStringLiteral("tekster/T1S1.txt"), "{\\rtf1 svar }");
    viewerState().ProjectScale = 0.5;
    goToPage(1);

    auto *text = control<controls::TRichEditWithLinks>(QStringLiteral("T1S1"));
    auto *picture = control<controls::TImage2>(QStringLiteral("B1S1"));
    auto *gif = control<controls::TGif>(QStringLiteral("G1S1"));
    auto *hotspot = control<controls::TManyShape>(QStringLiteral("Q1S1"));
    auto *shape = control<controls::TManyShape>(QStringLiteral("Q2S1"));
    auto *button = control<controls::TZelbutton>(QStringLiteral("K1S1"));
    ASSERT_TRUE(text && picture && gif && hotspot && shape && button);
    // Lengths that fall on a half after rounding up go to the even neighbour: 200 x 0.5 + 0.5.
    EXPECT_EQ(text->geometry(), QRect(20, 30, 100, 50));
    EXPECT_EQ(picture->geometry(), QRect(50, 60, 40, 30));
    EXPECT_EQ(gif->geometry(), QRect(5, 10, 50, 50));
    EXPECT_EQ(button->geometry(), QRect(100, 200, 60, 20));
    EXPECT_EQ(shape->shape(), controls::gstEllipse);
    // An "L" object makes nothing; every built object shows.
    EXPECT_EQ(form->meObject.size(), 8);
    EXPECT_EQ(viewerObjects().size(), size_t(7));
    for (const TMyObject &node : viewerObjects())
        EXPECT_FALSE(node.AObject->isHidden()) << qPrintable(node.Navn);
    // The list order is the z-order, and an invisible hotspot lies above everything.
    EXPECT_LT(zIndex(QStringLiteral("T1S1")), zIndex(QStringLiteral("B1S1")));
    EXPECT_GT(zIndex(QStringLiteral("Q1S1")), zIndex(QStringLiteral("K2S1")));
    // The placeholder caption shows empty; a text equal to its answer starts empty.
    EXPECT_TRUE(button->caption().isEmpty());
    EXPECT_EQ(control<controls::TZelbutton>(QStringLiteral("K2S1"))->caption(), QStringLiteral("Videre"));
    EXPECT_TRUE(text->toPlainText().isEmpty());
    // A picture with a page target is active; the plain GIF is not.
    EXPECT_TRUE(ObjectHasAction(QStringLiteral("B1S1"), QStringLiteral("All")));
    EXPECT_FALSE(ObjectHasAction(QStringLiteral("G1S1"), QStringLiteral("All")));
    EXPECT_EQ(picture->cursor().shape(), Qt::PointingHandCursor);
    // The page colour reaches the window.
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_FALSE(viewerState().PageChanging);
}

TEST_F(PageEngine, ANameThatIsNoSingleFileNameBuildsNothing)
{
    // A damaged or hostile page list names a path: it is left out, the names around it are built.
    TestProject project(QString::fromUtf8(kProject)
                        + QStringLiteral("[Side9]\nObjstr=K1S9 ../K2S9 K3S9\n[K1S9]\nCaption=A\n[../K2S9]\nCaption=B\n"
                                         "[K3S9]\nCaption=C\n"));
    open(project);
    goToPage(9);
    QStringList built;
    for (const TMyObject &node : viewerObjects())
        built << node.Navn;
    EXPECT_EQ(built, (QStringList{QStringLiteral("K1S9"), QStringLiteral("K3S9")}));
    EXPECT_EQ(form->findChild<QWidget *>(QStringLiteral("../K2S9")), nullptr);
}

TEST_F(PageEngine, PageChangeClearsTheOldObjectsAndKeepsTheVisitList)
{
    TestProject project(QString::fromUtf8(kProject));
    open(project);
    goToPage(1);
    goToPage(2);
    EXPECT_EQ(control<QWidget>(QStringLiteral("T1S1")), nullptr);
    EXPECT_NE(control<controls::TZelbutton>(QStringLiteral("K1S2")), nullptr);
    EXPECT_EQ(form->meObject, QStringList{QStringLiteral("K1S2")});
    goToPage(3);
    goToPage(3);
    // The visit list is updated before the page is built: it holds the pages left.
    viewerState().CurrentPage = 3;
    UpdateVisitList();
    EXPECT_EQ(visits(), (QStringList{visit(1, project), visit(2, project), visit(3, project)}));
    EXPECT_EQ(viewerState().PageListIndex, 2);
}

TEST_F(PageEngine, VisitListIsBounded)
{
    TestProject project(QString::fromUtf8(kProject));
    open(project);
    for (int i = 0; i < kVisitListLimit + 10; ++i) {
        viewerState().CurrentPage = 1 + i % 2;
        UpdateVisitList();
    }
    EXPECT_EQ(pageList->olLastPage()->count(), kVisitListLimit);
}

TEST_F(PageEngine, RecordingRefusesTheChangeBeforeTouchingThePage)
{
    TestProject project(QString::fromUtf8(kProject));
    open(project);
    goToPage(1);
    core::ScopedScriptedDialogs dialogs;
    pageBehaviours().RecorderRecording = [] { return true; };
    bool timelinesStopped = false;
    pageBehaviours().StopAllTimelines = [&] { timelinesStopped = true; };
    goToPage(2);
    EXPECT_NE(control<QWidget>(QStringLiteral("T1S1")), nullptr);
    EXPECT_FALSE(timelinesStopped);
    EXPECT_FALSE(viewerState().PageChanging);
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information).value(0, QString())
                  + dialogs.texts(core::ScriptedDialogService::Kind::Warning).value(0, QString()),
              QStringLiteral("Stop lydoptageren"));
}

// A page change that falls due while a page is being built waits for the build to end: the
// build lets events run while the page sound plays, and a page built inside it left the
// outer build going on with the new page's number over a page it had torn down.
TEST_F(PageEngine, PageChangeDueDuringAPageBuildWaitsForTheBuildToEnd)
{
    TestProject project(QString::fromUtf8(kProject));
    open(project);
    goToPage(1);
    withoutTransitions();
    clock.emplace(1000);
    PageDisplayTiming().soundWaitMs = 100;
    QStringList steps;
    pageBehaviours().PrepareTransition = [&] { steps << QStringLiteral("build %1").arg(viewerState().CurrentPage); };
    pageBehaviours().RunPageLink = [&] { steps << QStringLiteral("built %1").arg(form->LastSidetal); };
    // A click on page 2 changes page while page 2 still waits for its sound.
    // It arms the run of page 2, which is being built.
    platform::Timer *change = nullptr;
    QTimer::singleShot(0, form.get(), [&] {
        viewerState().CurrentPage = 3;
        change = quorelle::test::pageRunTimer(quorelle::viewer::ViewerPagePlayer(), "tiSoundUndSideskift");
        change->start();
    });
    goToPage(2);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(steps, (QStringList{QStringLiteral("build 2"), QStringLiteral("built 2")}));
    ASSERT_TRUE(change->isActive()) << "the change waits for its next tick";
    for (int i = 0; i < 100 && change->isActive(); ++i) {
        clock->clock.advance(10);
        platform::fireDueTimers();
    }
    EXPECT_EQ(steps, (QStringList{QStringLiteral("build 2"), QStringLiteral("built 2"), QStringLiteral("build 3"),
                                  QStringLiteral("built 3")}));
    EXPECT_EQ(form->LastSidetal, 3);
    EXPECT_TRUE(form->meObject.isEmpty()) << "page 3 has no objects; page 2's must be gone";
    EXPECT_FALSE(viewerState().PageChanging);
}

// Once the program starts closing, no later step of a page build runs: no sound starts on a
// window that is going.
TEST_F(PageEngine, ClosingDuringThePageTransitionStartsNoSound)
{
    TestProject project(QString::fromUtf8(kProject));
    open(project);
    goToPage(1);
    QStringList started;
    pageBehaviours().RunTransition = [] { viewerState().Closing = true; };
    pageBehaviours().StartBackgroundSound = [&] { started << QStringLiteral("background"); };
    pageBehaviours().PlayPageSound = [&](const QString &event, const QString &) { started << event; };
    pageBehaviours().RunPageLink = [&] { started << QStringLiteral("link"); };
    goToPage(2);
    viewerState().Closing = false;
    EXPECT_TRUE(started.isEmpty()) << qPrintable(started.join(QLatin1Char(',')));
    EXPECT_EQ(form->LastSidetal, 2);
}

// "0", as the timeline pickers store "none", and an empty value both name no timeline.
TEST_F(PageEngine, PageShownTimelinesStartAndStopOnlyNamedTimelines)
{
    const struct
    {
        const char *keys;
        QStringList expected;
    } cases[] = {
        {"StartTimelineSideVis=Tl1\nStopTimelineSideVis=Tl2\n", {QStringLiteral("start Tl1"), QStringLiteral("stop Tl2")}},
        {"StartTimelineSideVis=0\nStopTimelineSideVis=0\n", {}},
        {"StartTimelineSideVis=\nStopTimelineSideVis=\n", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        TestProject project(QString::fromUtf8(kProject) + QStringLiteral("[Side3]\n") + QLatin1String(c.keys));
        open(project);
        goToPage(1);
        QStringList timelines;
        pageBehaviours().StartTimeline = [&](const QString &name) { timelines << QStringLiteral("start ") + name; };
        pageBehaviours().StopTimeline = [&](const QString &name) { timelines << QStringLiteral("stop ") + name; };
        goToPage(3);
        EXPECT_EQ(timelines, c.expected);
        pageBehaviours().StartTimeline = nullptr;
        pageBehaviours().StopTimeline = nullptr;
    }
}

TEST_F(PageEngine, ObjectClickTargetsAndSpecialTargets)
{
    TestProject project(QString::fromUtf8(kProject));
    open(project);
    goToPage(1);
    ViewerState &state = viewerState();
    struct Case
    {
        const char *what;
        int shownBefore;
        int listIndex;
        int target;
        bool armed;
        int expected;
        bool closingPanel = false;
    };
    const Case cases[] = {
        {"a page of this project", 1, 0, 3, true, 3},
        {"no target", 1, 0, kNoTarget, false, 1},
        {"the page on screen", 1, 0, 1, false, 1},
        {"next in the list", 2, 1, kPageNextInList, true, 3},
        {"next from the second-to-last entry", 4, 3, kPageNextInList, true, 1000000, true},
        {"previous in the list", 3, 2, kPagePreviousInList, true, 2},
        {"previous at the first entry", 1, 0, kPagePreviousInList, false, 1},
        {"the closing page", 2, 1, kPageClosing, true, 1000000, true},
        {"the closing page number itself names no page", 2, 1, kClosingListPage, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        form->pnlSlut()->hide();
        state.CurrentPage = c.shownBefore;
        state.PageListIndex = c.listIndex;
        state.ProjectIni.writeInteger(QStringLiteral("B1S1"), QStringLiteral("SkiftTil"), c.target);
        viewerSelection().Ctrl = control<QWidget>(QStringLiteral("B1S1"));
        ChangeViewerPageOnEvent(QStringLiteral("ObjektKlikSideskift"));
        EXPECT_EQ(quorelle::test::pageRunTimer(quorelle::viewer::ViewerPagePlayer(), "tiObjektLydSideskift")->isActive(), c.armed);
        quorelle::test::pageRunTimer(quorelle::viewer::ViewerPagePlayer(), "tiObjektLydSideskift")->stop();
        EXPECT_EQ(state.CurrentPage, c.expected);
        EXPECT_EQ(!form->pnlSlut()->isHidden(), c.closingPanel);
    }
}

TEST_F(PageEngine, TriggersReadTheirOwnKeysAndTimers)
{
    TestProject project(QString::fromUtf8(kProject)
                        + QStringLiteral("[Side1]\nSideVisSkiftTil=4\nOnScorePage=3\nGoToMemoryPage=2\n"
                                         "[Project]\nPageVisitedPage=3\n[T1S1]\nGoToRigthTextPage=4\n"
                                         "[B1S1]\nMusIndSkiftTil=2\nDD_K1S1_Sideskift=3\n"));
    open(project);
    goToPage(1);
    viewerAnswerFields().JudgedField = QStringLiteral("T1S1");
    DraggedObjectName() = QStringLiteral("B1S1");
    DropTargetName() = QStringLiteral("K1S1");
    struct Case
    {
        const char *trigger;
        const char *timer;
        int expected;
    };
    const Case cases[] = {
        {"SideVisSkiftTil", "tiSidelydSideskift", 4}, {"OnScore", "tiSidelydSideskift", 3},
        {"PageVisited", "tiSidelydSideskift", 3},     {"GoToSuccesPage", "tiSuccesLydSideskift", 4},
        {"GoToMemoryPage", "tiSoundUndSideskift", 2}, {"MusIndSideskift", "tiObjektLydSideskift", 2},
        {"DragDrop", "tiSoundUndSideskift", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trigger);
        viewerState().CurrentPage = 1;
        viewerSelection().Ctrl = control<QWidget>(QStringLiteral("B1S1"));
        ChangeViewerPageOnEvent(QLatin1String(c.trigger));
        EXPECT_EQ(viewerState().CurrentPage, c.expected);
        EXPECT_TRUE(quorelle::test::pageRunTimer(quorelle::viewer::ViewerPagePlayer(), c.timer)->isActive());
        quorelle::test::pageRunTimer(quorelle::viewer::ViewerPagePlayer(), c.timer)->stop();
    }
    // A mouse-in while the page sound plays is ignored.
    viewerState().CurrentPage = 1;
    ViewerSoundFlags().PageSoundFree = false;
    ChangeViewerPageOnEvent(QStringLiteral("MusIndSideskift"));
    EXPECT_EQ(viewerState().CurrentPage, 1);
    ViewerSoundFlags().PageSoundFree = true;
}

TEST_F(PageEngine, BackGoesToThePreviousVisitAndTheTimerShowsIt)
{
    TestProject project(QString::fromUtf8(kProject));
    open(project);
    for (int page : {1, 4, 2})
        goToPage(page);
    // The page on screen joins the list on the next change; a back change drops it again.
    UpdateVisitList();
    quorelle::test::ManualClockScope scope;
    // Alongside, a timer of 0 ms (the line reader's sound delay) runs and never fires.
    platform::Timer *soundDelay = form->timer(QStringLiteral("tiSLDSoundDelay"));
    int zeroFired = 0;
    QObject listening;
    QObject::connect(soundDelay, &platform::Timer::timeout, &listening, [&] { ++zeroFired; });
    soundDelay->start();

    ChangeViewerPageOnEvent(QStringLiteral("GoBackPage"));
    EXPECT_EQ(viewerState().CurrentPage, 4);
    // The page shows when its 10 ms timer has run out on the program clock, not before.
    platform::Timer *change = quorelle::test::pageRunTimer(quorelle::viewer::ViewerPagePlayer(), "tiSoundUndSideskift");
    ASSERT_TRUE(change->isActive());
    QCoreApplication::processEvents();
    scope.clock.advance(9);
    platform::fireDueTimers();
    EXPECT_EQ(form->LastSidetal, 2);
    scope.clock.advance(1);
    platform::fireDueTimers();
    EXPECT_FALSE(change->isActive());
    EXPECT_EQ(form->LastSidetal, 4);
    EXPECT_EQ(visits(), (QStringList{visit(1, project), visit(4, project)}));
    EXPECT_FALSE(core::SettingsIni().readBool(QStringLiteral("QTB"), QStringLiteral("GoBackPage"), false));

    scope.clock.advance(60000);
    platform::fireDueTimers();
    QCoreApplication::processEvents();
    EXPECT_EQ(zeroFired, 0);
    soundDelay->stop();
}

// The back target skipped the project part when it named the open project; the entry's
// project is opened again, as for any other project.
TEST_F(PageEngine, BackToAnEntryOfTheOpenProjectOpensItAgain)
{
    TestProject project(QString::fromUtf8(kProject));
    open(project);
    for (int page : {1, 4, 2})
        goToPage(page);
    UpdateVisitList();
    ChangeViewerPageOnEvent(QStringLiteral("GoBackPage"));
    EXPECT_EQ(viewerState().CurrentPage, 4);
    EXPECT_EQ(RemoteProject(), project.projectFile());
    form->setWindowTitle(QString());
    ASSERT_TRUE(runArmedTimer());
    // Opening a project in place names the window after its file.
    EXPECT_EQ(form->windowTitle(), project.name() + QStringLiteral(".qtb"));
    EXPECT_EQ(viewerState().ProjectName, project.name());
    EXPECT_EQ(form->LastSidetal, 4);
    EXPECT_EQ(visits().last(), visit(4, project));
    EXPECT_TRUE(RemoteProject().isEmpty());
}

TEST_F(PageEngine, RandomPageTakesTheLastLineOfANameAndPassesNamesOfNoPage)
{
    TestProject project(QString::fromUtf8(kProject));
    openWithPageList(project, "Et\r\nTo\r\nEt\r\nFire\r\nSlut\r\n", "1\r\n2\r\n3\r\n4\r\n1000000\r\n");
    goToPage(2);
    for (const char *name : {"Mangler", "Et", "Ingen"})
        pageList->clbRandomPage()->addItem(QLatin1String(name));
    core::RandomSource::setGenerator([](int) { return 0; });
    fireRandomTarget();
    EXPECT_EQ(viewerState().CurrentPage, 3);
    EXPECT_TRUE(quorelle::test::pageRunTimer(quorelle::viewer::ViewerPagePlayer(), "tiSoundUndSideskift")->isActive());
}

TEST_F(PageEngine, NextAtTheEndReplaysOrShowsTheClosingPanel)
{
    TestProject project(QString::fromUtf8(kProject));
    open(project);
    goToPage(4);
    viewerState().PageListIndex = 3;
    StepForward();
    EXPECT_TRUE(!form->pnlSlut()->isHidden());
    EXPECT_EQ(viewerState().CurrentPage, 1000000);
    EXPECT_EQ(form->pnlSlut()->width(), 3 * viewerState().GazeButtonSize + 20);

    quorelle::test::pageRunTimer(quorelle::viewer::ViewerPagePlayer(), "tiSidelydSideskift")->stop();
    form->pnlSlut()->hide();
    viewerState().ProjectIni.writeBool(QStringLiteral("Projekt"), QStringLiteral("Replay"), true);
    viewerState().CurrentPage = 4;
    viewerState().PageListIndex = 3;
    StepForward();
    EXPECT_EQ(viewerState().CurrentPage, 1);
    ASSERT_TRUE(runArmedTimer());
    EXPECT_NE(control<QWidget>(QStringLiteral("B1S1")), nullptr);

    // Back from the first entry does nothing.
    StepBack();
    EXPECT_FALSE(quorelle::test::pageRunTimer(quorelle::viewer::ViewerPagePlayer(), "tiSidelydSideskift")->isActive());
}

TEST_F(PageEngine, ClosingPanelStaysOnlyOnTheLastTwoPagesOfTheList)
{
    TestProject project(QString::fromUtf8(kProject) + QStringLiteral("[Side7]\nObjstr=\n"));
    open(project);
    struct Case
    {
        const char *what;
        int page;
        bool panelStays;
    };
    const Case cases[] = {
        {"the last page before the closing page", 4, true},
        {"the closing page", 1000000, true},
        {"a page early in the list", 2, false},
        {"a page that is not in the list", 7, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        quorelle::viewer::ViewerPagePlayer()->showEndPanel();
        goToPage(c.page);
        EXPECT_EQ(!form->pnlSlut()->isHidden(), c.panelStays);
    }
}

TEST_F(PageEngine, RandomPageAvoidsThePageOnScreenAndEndsOnAOnePageList)
{
    TestProject project(QString::fromUtf8(kProject) + QStringLiteral("[Side3]\nInRandomList=1\n"));
    open(project);
    pageList->FillRandomPageList();
    goToPage(3);
    int draws = 0;
    core::RandomSource::setGenerator([&](int) { ++draws; return 0; });
    fireRandomTarget();
    EXPECT_EQ(viewerState().CurrentPage, 3);
    EXPECT_FALSE(quorelle::test::pageRunTimer(quorelle::viewer::ViewerPagePlayer(), "tiSoundUndSideskift")->isActive());
    // The only page is the one on screen: that is known without a draw.
    EXPECT_EQ(draws, 0);

    TestProject two(QString::fromUtf8(kProject) + QStringLiteral("[Side2]\nInRandomList=1\n[Side4]\nInRandomList=1\n"));
    open(two);
    pageList->FillRandomPageList();
    viewerState().CurrentPage = 2;
    // Draws: page 2 (on screen), then page 4.
    int next = 0;
    core::RandomSource::setGenerator([&](int) { return next++ == 0 ? 0 : 1; });
    fireRandomTarget();
    EXPECT_EQ(viewerState().CurrentPage, 4);
    EXPECT_TRUE(quorelle::test::pageRunTimer(quorelle::viewer::ViewerPagePlayer(), "tiSoundUndSideskift")->isActive());
}

// Every trigger word reads its page target and other project from its own keys and section
// and arms its own timer; keys of another trigger in that section are not read.
TEST_F(PageEngine, EachTriggerWordReadsItsOwnKeysInItsOwnSection)
{
    struct Case
    {
        const char *word;
        const char *section; // with the keys below
        const char *keys;
        const char *timer;
        const char *remote; // the other project taken
    };
    const Case cases[] = {
        {"ObjektKlikSideskift", "B1S1", "SkiftTil=3\nMK_2P=Bog.qtb\n", "tiObjektLydSideskift", "Bog.qtb"},
        {"MusIndSideskift", "B1S1", "MusIndSkiftTil=3\nMusInd_2P=Bog.qtb\n", "tiObjektLydSideskift", "Bog.qtb"},
        {"MusUdSideskift", "B1S1", "MusUdSkiftTil=3\nMusUd_2P=Bog.qtb\n", "tiObjektLydSideskift", "Bog.qtb"},
        {"LinkKlikSideskift", "LT1S1_2", "LinkKlikSkiftTil=3\nLinkKlik_2P=Bog.qtb\n", "tiObjektLydSideskift", "Bog.qtb"},
        // A link's other project is LinkKlik_2P; an object click's key there is not read.
        {"LinkKlikSideskift", "LT1S1_2", "LinkKlikSkiftTil=3\nMK_2P=Bog.qtb\n", "tiObjektLydSideskift", ""},
        {"SideVisSkiftTil", "Side1", "SideVisSkiftTil=3\nSideVis_2P=Bog.qtb\n", "tiSidelydSideskift", "Bog.qtb"},
        {"OnScore", "Side1", "OnScorePage=3\nOnScore_2P=Bog.qtb\n", "tiSidelydSideskift", "Bog.qtb"},
        {"PageVisited", "Project", "PageVisitedPage=3\nPageVisited_2P=Bog.qtb\n", "tiSidelydSideskift", "Bog.qtb"},
        {"GoToSuccesPage", "T1S1", "GoToRigthTextPage=3\nGoToRigthTextPage_2P=Bog.qtb\n", "tiSuccesLydSideskift", "Bog.qtb"},
        {"GoToErrorPage", "T1S1", "GoToWrongTextPage=3\nGoToWrongTextPage_2P=Bog.qtb\n", "tiSuccesLydSideskift", "Bog.qtb"},
        {"GoToMemoryPage", "Side1", "GoToMemoryPage=3\nGoToMemoryPage_2P=Bog.qtb\n", "tiSoundUndSideskift", "Bog.qtb"},
        {"GoToMemoryPageMR", "Side1", "GoToMemoryPageMR=3\nGoToMemoryPageMR_2P=Bog.qtb\n", "tiSoundUndSideskift", "Bog.qtb"},
        {"GoToMemoryPageMW", "Side1", "GoToMemoryPageMW=3\nGoToMemoryPageMW_2P=Bog.qtb\n", "tiSoundUndSideskift", "Bog.qtb"},
        {"DragDrop", "B1S1", "DD_Q1S1_Sideskift=3\nDD_Q1S1_2P=Bog.qtb\n", "tiSoundUndSideskift", "Bog.qtb"},
        {"OnVideoPos", "B1S1", "LT1S1_2GoTo=3\nLT1S1_2_2P=Bog.qtb\n", "tiObjektLydSideskift", "Bog.qtb"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + c.keys);
        TestProject project(QStringLiteral("[Side1]\nObjstr=T1S1 B1S1 Q1S1\n[") + QLatin1String(c.section)
                            + QStringLiteral("]\n") + QLatin1String(c.keys));
        open(project);
        goToPage(1);
        ViewerSoundFlags().PageSoundFree = true;
        viewerSelection().Ctrl = control<QWidget>(QStringLiteral("B1S1"));
        viewerSelection().sTag = QStringLiteral("LT1S1_2");
        viewerAnswerFields().JudgedField = QStringLiteral("T1S1");
        DraggedObjectName() = QStringLiteral("B1S1");
        DropTargetName() = QStringLiteral("Q1S1");
        ChangeViewerPageOnEvent(QLatin1String(c.word));
        EXPECT_EQ(viewerState().CurrentPage, 3);
        EXPECT_EQ(RemoteProject(), QLatin1String(c.remote));
        EXPECT_TRUE(quorelle::test::pageRunTimer(quorelle::viewer::ViewerPagePlayer(), c.timer)->isActive());
        for (const char *name : {"tiObjektLydSideskift", "tiSidelydSideskift", "tiSuccesLydSideskift", "tiSoundUndSideskift"})
            quorelle::test::pageRunTimer(quorelle::viewer::ViewerPagePlayer(), name)->stop();
        RemoteProject().clear();
        viewerSelection().sTag.clear();
    }
}

TEST_F(PageEngine, LinkedProjectOpensInPlacePreferringQtbWithoutChangingTheCurrentFolder)
{
    TestProject project(QString::fromUtf8(kProject) + QStringLiteral("[B1S1]\nMK_2P=..\\Andet\\Bog.qtp\nSkiftTil=2\n"));
    open(project);
    goToPage(1);
    const QString other = QDir(project.folder()).absoluteFilePath(QStringLiteral("../Andet"));
    // Beside the project's temporary folder: nothing else removes it.
    const auto removeOther = qScopeGuard([other] { QDir(other).removeRecursively(); });
    ASSERT_TRUE(QDir().mkpath(other));
    for (const char *file : {"/Bog.qtp", "/Bog.qtb"}) {
        QFile f(other + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Side2]\r\nObjstr=K9S2\r\n[K9S2]\r\nCaption=Bog\r\n[Font]\r\nSize=10\r\n");
    }
    const QString currentFolder = QDir::currentPath();
    viewerSelection().Ctrl = control<QWidget>(QStringLiteral("B1S1"));
    ChangeViewerPageOnEvent(QStringLiteral("ObjektKlikSideskift"));
    EXPECT_EQ(RemoteProject(), QStringLiteral("..\\Andet\\Bog.qtp"));
    viewerState().ProjectScale = 2.0;
    // What the Viewer changed goes to the project it leaves; what the editor saved stays.
    viewerState().ProjectIni.writeString(QStringLiteral("B1S1"), QStringLiteral("showRecButtons"), QStringLiteral("1"));
    quorelle::test::editorSavesMeanwhile(project.projectFile());
    ASSERT_TRUE(runArmedTimer());
    EXPECT_TRUE(quorelle::test::editorsSaveKept(project.projectFile())) << "only the Viewer's own change is written";
    EXPECT_TRUE(core::IniDocument(project.projectFile()).readBool(QStringLiteral("B1S1"), QStringLiteral("showRecButtons"), false));
    EXPECT_EQ(QDir::currentPath(), currentFolder);
    EXPECT_EQ(viewerState().ProjectName, QStringLiteral("Bog"));
    EXPECT_EQ(viewerState().ProjectExt, QStringLiteral(".qtb"));
    EXPECT_TRUE(RemoteProject().isEmpty());
    EXPECT_FALSE(viewerState().LinkedProjectOpened);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Bog.qtb"));
    EXPECT_NE(control<controls::TZelbutton>(QStringLiteral("K9S2")), nullptr);
    EXPECT_TRUE(QFileInfo(other + QStringLiteral("/Bog/billeder")).isDir());
    // Its main-window font is scaled as at start.
    EXPECT_EQ(form->font().pointSize(), ScaleToProject(10, viewerState().ProjectScale));
}

TEST_F(PageEngine, ATargetThatArmsNothingLeavesNoProjectPending)
{
    TestProject project(QString::fromUtf8(kProject) + QStringLiteral("[B1S1]\nMK_2P=Bog2.qtb\n"));
    open(project);
    {
        QFile other(QDir(project.folder()).absoluteFilePath(QStringLiteral("Bog2.qtb")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("[Side2]\r\nObjstr=K9S2\r\n");
    }
    goToPage(1);
    ViewerState &state = viewerState();
    struct Case
    {
        const char *what;
        int target;
    };
    const Case cases[] = {
        {"no target", kNoTarget},
        {"the closing page number", kClosingListPage},
        {"previous at the first entry", kPagePreviousInList},
        {"back with one visit", kPageBack},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        state.CurrentPage = 1;
        state.PageListIndex = 0;
        state.ProjectIni.writeInteger(QStringLiteral("B1S1"), QStringLiteral("SkiftTil"), c.target);
        viewerSelection().Ctrl = control<QWidget>(QStringLiteral("B1S1"));
        ChangeViewerPageOnEvent(QStringLiteral("ObjektKlikSideskift"));
        EXPECT_FALSE(quorelle::test::pageRunTimer(quorelle::viewer::ViewerPagePlayer(), "tiObjektLydSideskift")->isActive());
        EXPECT_EQ(state.CurrentPage, 1);
        EXPECT_TRUE(RemoteProject().isEmpty());
    }
    // The next arrow click stays in this project.
    StepForward();
    ASSERT_TRUE(runArmedTimer());
    EXPECT_EQ(state.ProjectName, project.name());
    EXPECT_NE(control<controls::TZelbutton>(QStringLiteral("K1S2")), nullptr);
}

TEST_F(PageEngine, MissingLinkedProjectKeepsThePage)
{
    TestProject project(QString::fromUtf8(kProject) + QStringLiteral("[B1S1]\nMK_2P=Findes.qtp\n"));
    open(project);
    goToPage(1);
    core::ScopedScriptedDialogs dialogs;
    // The page on screen, but in another project: the change goes ahead.
    viewerState().ProjectIni.writeInteger(QStringLiteral("B1S1"), QStringLiteral("SkiftTil"), 1);
    viewerSelection().Ctrl = control<QWidget>(QStringLiteral("B1S1"));
    ChangeViewerPageOnEvent(QStringLiteral("ObjektKlikSideskift"));
    EXPECT_EQ(RemoteProject(), QStringLiteral("Findes.qtp"));
    ASSERT_TRUE(runArmedTimer());
    EXPECT_EQ(viewerState().ProjectName, project.name());
    EXPECT_NE(control<QWidget>(QStringLiteral("B1S1")), nullptr);
}

} // namespace

namespace {

TEST_F(PageEngine, FirstStartMovesTheOldSoundKeyAndSetsTimersAndShortCuts)
{
    TestProject project(QString::fromUtf8(kProject)
                        + QStringLiteral("[Siden]\nKanTastLyd=1\nSideskiftFremTast=39\n[Projekt]\nClickDelay=250\n"));
    open(project);
    viewerState().CurrentPage = 1;
    quorelle::test::editorSavesMeanwhile(project.projectFile());
    StartViewerSession();
    EXPECT_TRUE(quorelle::test::editorsSaveKept(project.projectFile())) << "only the Viewer's own change is written";
    EXPECT_EQ(form->timer(QStringLiteral("tiClickDelay"))->interval(), 250);
    EXPECT_EQ(form->menuAction(QStringLiteral("AfspilSideLyd1"))->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(form->menuAction(QStringLiteral("frem1"))->shortcut(), QKeySequence(Qt::Key_Right));
    EXPECT_EQ(form->menuAction(QStringLiteral("tilbage1"))->shortcut(), QKeySequence(Qt::Key_PageUp));
    const QByteArray stored = project.projectFileBytes();
    EXPECT_TRUE(stored.contains("SoundKey=123"));
    EXPECT_FALSE(stored.contains("KanTastLyd"));
    // The main window's font at the first start is not scaled.
    EXPECT_EQ(form->font().pointSize(), 20);
    EXPECT_NE(control<QWidget>(QStringLiteral("B1S1")), nullptr);
}

TEST_F(PageEngine, BackgroundFallsBackOnTheStandardPageThenTheDefaultColour)
{
    TestProject project(QString::fromUtf8(kProject));
    open(project);
    viewerState().CurrentPage = 3;
    PaintViewerPageBackground();
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0, 83, 162));
    viewerState().ProjectIni.writeInteger(QStringLiteral("StandardSiden"), QStringLiteral("ForeColor"), 0x00FF00);
    PaintViewerPageBackground();
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0, 255, 0));
}

// The gradient's direction is stored as the page design writes it (`GDFillDirection`).
TEST_F(PageEngine, GradientPageTakesTheStoredFillDirectionAndTheStandardColour)
{
    TestProject project(QString::fromUtf8(kProject) + QStringLiteral("[Side3]\nTwoColor=1\nGDFillDirection=2\n"));
    open(project);
    viewerState().CurrentPage = 3;
    PaintViewerPageBackground();
    auto *surface = qobject_cast<controls::TManyShape *>(form->Siden());
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->surfaceType(), controls::stGradientFill);
    EXPECT_EQ(surface->fillDirection(), controls::gdUp) << "2 is \"Oven\": the page colour at the top";
    EXPECT_EQ(surface->gradientToColor(), 0xA25300);
}

TEST_F(PageEngine, CtrlF10DeletesTheAnswersMarkedToBeCleared)
{
    TestProject project(QString::fromUtf8(kProject) + QStringLiteral("[T1S1]\nSletTekst=1\n"));
    const QString marked = project.writeDataFile(QStringLiteral("tekster/T1S1.txt"), "svar");
    const QString kept = project.writeDataFile(QStringLiteral("tekster/K1S1.txt"), "knap");
    open(project);
    form->menuAction(QStringLiteral("SletTekst1"))->trigger();
    EXPECT_FALSE(QFile::exists(marked));
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(PageEngine, PageColourIsReadAsAStoredNumber)
{
    TestProject project(QString::fromUtf8(kProject) + QStringLiteral("[StandardSiden]\nForeColor=$00FF00\n"));
    open(project);
    viewerState().CurrentPage = 3;
    struct Case
    {
        const char *stored;
        QColor shown;
    };
    const Case cases[] = {
        {"255", QColor(255, 0, 0)},
        {"$FF0000", QColor(0, 0, 255)},
        {"$FFFFFF", QColor(255, 255, 255)},
        // Not a number: the standard page's colour, itself written in hex.
        {"hvid", QColor(0, 255, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        viewerState().ProjectIni.writeString(QStringLiteral("Side3"), QStringLiteral("ForeColor"), QLatin1String(c.stored));
        PaintViewerPageBackground();
        EXPECT_EQ(form->palette().color(QPalette::Window), c.shown);
    }
}

TEST_F(PageEngine, TextFieldsAndButtonsKeepTheirStoredFontStyle)
{
    TestProject project(QStringLiteral("[Side1]\nObjstr=T1S1 T2S1 K1S1 K2S1\n"
                                       "[T1S1]\nstFontStyle=3\nstFontName=ariel\n[T2S1]\nstFontStyle=12\n"
                                       "[K1S1]\nFontStyle=1\nCaption=Fed\n[K2S1]\nFontStyle=6\nCaption=Skr\n"));
    open(project);
    goToPage(1);
    struct Case
    {
        const char *name;
        bool bold, italic, underline, strikeOut;
    };
    const Case cases[] = {
        {"T1S1", true, true, false, false},
        {"T2S1", false, false, true, true},
        {"K1S1", true, false, false, false},
        {"K2S1", false, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *widget = control<QWidget>(QLatin1String(c.name));
        ASSERT_NE(widget, nullptr);
        const QFont font = widget->font();
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.italic(), c.italic);
        EXPECT_EQ(font.underline(), c.underline);
        EXPECT_EQ(font.strikeOut(), c.strikeOut);
    }
    // The misspelt stored name reaches an installed family, as in the editor.
    EXPECT_EQ(control<QWidget>(QStringLiteral("T1S1"))->font().family(), core::substituteFontFamily(QStringLiteral("ariel")));
}

TEST_F(PageEngine, OlderFontKeysOfATextFieldDressTheWholeTextAndStay)
{
    TestProject project(QStringLiteral("[Side1]\nObjstr=T1S1 T2S1\n"
                                       "[T1S1]\nFontSize=30\nFontStyle=2\nFontColor=255\n[T2S1]\nstFontStyle=0\n"));
    open(project);
    project.writeDataFile(QStringLiteral("tekster/T1S1.txt"), "{\\rtf1 {\\b gammel} tekst\\par anden linje}");
    project.writeDataFile(QStringLiteral("tekster/T2S1.txt"), "{\\rtf1 ny tekst}");
    goToPage(1);
    auto *old = control<controls::TRichEditWithLinks>(QStringLiteral("T1S1"));
    ASSERT_NE(old, nullptr);
    ASSERT_FALSE(old->toPlainText().isEmpty());
    for (QTextBlock block = old->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            SCOPED_TRACE(it.fragment().text().toStdString());
            EXPECT_EQ(format.fontPointSize(), 30);
            EXPECT_TRUE(format.fontItalic());
            EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0));
        }
    }
    EXPECT_EQ(old->textCursor().position(), 0);
    EXPECT_FALSE(old->textCursor().hasSelection());
    // A field without the older keys keeps its own formats.
    auto *fresh = control<controls::TRichEditWithLinks>(QStringLiteral("T2S1"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->document()->begin().begin().fragment().charFormat().fontItalic());
    // The Viewer never saves the text, so the keys stay for the next showing.
    goToPage(1);
    EXPECT_TRUE(project.projectFileBytes().contains("FontSize=30"));
    EXPECT_TRUE(viewerState().ProjectIni.valueExists(QStringLiteral("T1S1"), QStringLiteral("FontStyle")));
}

TEST_F(PageEngine, FlashAndBrickPicturesAreBuiltFromTheirFiles)
{
    TestProject project(QStringLiteral("[Side1]\nObjstr=F1S1 F2S1 B1S1\n[F1S1]\nleft=10\ntop=10\nwidth=60\nheight=40\n"
                                       "[B1S1]\npzbrick=1\nwidth=80\nheight=50\n"));
    open(project);
    project.writeDataFile(QStringLiteral("billeder/F1S1.swf"), "FWS not a real movie");
    QImage(120, 70, QImage::Format_RGB888).save(project.dataFolder() + QStringLiteral("billeder/B1S1.bmp"));
    goToPage(1);
    auto *flash = control<controls::TFlashPlayerControl2>(QStringLiteral("F1S1"));
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->geometry(), QRect(10, 10, 60, 40));
    // Without a movie file there is no object.
    EXPECT_EQ(control<QWidget>(QStringLiteral("F2S1")), nullptr);
    // Stored narrower than its 120 x 70 file, the brick picture shows at the file's size + 2.
    EXPECT_EQ(control<QWidget>(QStringLiteral("B1S1"))->size(), QSize(122, 72));
}

} // namespace

namespace {

const char *kArrowProject = R"([Side1]
Objstr=K1S1
[K1S1]
Caption=Et
[Side2]
Objstr=
[Side3]
Objstr=
HideRight=1
[Side1000000]
Objstr=
)";

/// The page engine with the window shown and active, so that the page keys reach its
/// short cuts as a user's keys do.
class PageTurns : public PageEngine
{
protected:
    void SetUp() override
    {
        PageEngine::SetUp();
        // The arrows are freed again almost at once after each change (0 ms would never free them).
        PageDisplayTiming().arrowsWaitMs = 1;
        quorelle::test::pageRunTimer(ViewerPagePlayer(), "tiArrows")->setInterval(1);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // The session's own first page would be shown again in the middle of the test.
        form->timer(QStringLiteral("tiLaesInd"))->stop();
    }

    /// Presses a page key once the arrows and the click delay are free, and waits until the
    /// page it turns to is shown and its arrows are free again.
    bool pressAndWait(Qt::Key key, int expectedPage)
    {
        // A press within the click delay of the last one is dropped on purpose: wait it out
        // as a user's second press would.
        if (!QTest::qWaitFor([&] {
                return form->Frem()->isEnabled() && !form->timer(QStringLiteral("tiClickDelay"))->isActive();
            }, 5000))
            return false;
        QTest::keyClick(form.get(), key);
        return QTest::qWaitFor([&] {
            return form->LastSidetal == expectedPage && !viewerState().PageChanging && form->Frem()->isEnabled();
        }, 5000);
    }

    struct Arrows
    {
        bool forward;
        bool back;
        bool operator==(const Arrows &o) const { return forward == o.forward && back == o.back; }
    };
    Arrows arrows() const { return {form->Frem()->isVisible(), form->Tilbage()->isVisible()}; }
};

} // namespace

TEST_F(PageTurns, EachPageSetsItsArrowsAndThePageKeysTurnThePages)
{
    TestProject project(QString::fromUtf8(kArrowProject));
    openWithPageList(project, "Et\r\nTo\r\nTre\r\nSlut\r\n", "1\r\n2\r\n3\r\n1000000\r\n");
    goToPage(1);
    form->Tilbage()->show(); // the page display, not the start, decides
    goToPage(1);
    EXPECT_TRUE(arrows() == (Arrows{true, false})) << "the first page of the list has no back arrow";

    ASSERT_TRUE(pressAndWait(Qt::Key_PageDown, 2));
    EXPECT_EQ(viewerState().CurrentPage, 2);
    EXPECT_TRUE(arrows() == (Arrows{true, true}));

    ASSERT_TRUE(pressAndWait(Qt::Key_PageDown, 3));
    EXPECT_TRUE(arrows() == (Arrows{false, true})) << "HideRight hides the forward arrow";
    // With its arrow hidden the forward key does nothing.
    QTest::keyClick(form.get(), Qt::Key_PageDown);
    EXPECT_FALSE(quorelle::test::pageRunTimer(quorelle::viewer::ViewerPagePlayer(), "tiSidelydSideskift")->isActive());
    EXPECT_EQ(viewerState().CurrentPage, 3);

    ASSERT_TRUE(pressAndWait(Qt::Key_PageUp, 2));
    EXPECT_TRUE(arrows() == (Arrows{true, true}));
    ASSERT_TRUE(pressAndWait(Qt::Key_PageUp, 1));
    EXPECT_EQ(viewerState().CurrentPage, 1);
    EXPECT_TRUE(arrows() == (Arrows{true, false}));
}

TEST_F(PageTurns, AfterTheClosingPanelStartAgainBringsTheForwardArrowBack)
{
    TestProject project(QString::fromUtf8(kArrowProject));
    openWithPageList(project, "Et\r\nTo\r\nSlut\r\n", "1\r\n2\r\n1000000\r\n");
    goToPage(2);
    viewerState().PageListIndex = 1;
    ASSERT_TRUE(pressAndWait(Qt::Key_PageDown, 1000000));
    EXPECT_TRUE(form->pnlSlut()->isVisible());
    EXPECT_TRUE(arrows() == (Arrows{false, false}));

    form->findChild<QPushButton *>(QStringLiteral("btnForfra"))->click();
    // The button acts from the event loop, once its release has been handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(viewerState().CurrentPage, 1);
    EXPECT_FALSE(form->pnlSlut()->isVisible());
    EXPECT_TRUE(arrows() == (Arrows{true, false}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Frem()->isEnabled(); }, 5000));
    ASSERT_TRUE(pressAndWait(Qt::Key_PageDown, 2));
}

// Missing or unreadable arrow pictures leave the drawn arrows.
TEST_F(PageEngine, UnreadableArrowPicturesFallBackOnTheDrawnArrows)
{
    TestProject project(QStringLiteral("[Project]\nSArrows=0\n[AB]\nsize=40\n[Side1]\nObjstr=\n"));
    project.writeDataFile(QStringLiteral("billeder/left.png"), QByteArray("\x89PNG not really", 15));
    open(project);
    SizeViewerArrows();
    for (QLabel *arrow : {form->Frem(), form->Tilbage()}) {
        SCOPED_TRACE(arrow->objectName().toStdString());
        EXPECT_EQ(arrow->size(), QSize(40, 40));
        const QImage picture = arrow->pixmap().toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(40, 40));
        // The drawn triangle: transparent corners around a coloured middle.
        EXPECT_EQ(qAlpha(picture.pixel(38, 1)), 0);
        EXPECT_EQ(qAlpha(picture.pixel(20, 20)), 255);
    }
}

// Step 4 of a page change frees the speaker buttons of the objects; their other helpers (the
// button-animation panel) stay until the objects themselves go.
TEST_F(PageEngine, PageChangeFreesTheSpeakerButtonsBeforeThePageIsCleared)
{
    TestProject project(QString::fromUtf8(kProject));
    open(project);
    goToPage(1);
    TMyObject *node = FindViewerObject(QStringLiteral("K1S1"));
    ASSERT_TRUE(node);
    QPointer<QWidget> panel = new QWidget(form.get());
    QPointer<QObject> speaker = new QObject(form.get());
    node->MultiFunctionPanel = panel.data();
    node->SPointTextToSpeech = speaker.data();
    bool speakerGone = false;
    bool panelKept = false;
    pageBehaviours().PrepareTransition = [&] {
        speakerGone = speaker.isNull();
        panelKept = !panel.isNull();
    };
    goToPage(2);
    EXPECT_TRUE(speakerGone);
    EXPECT_TRUE(panelKept);
    EXPECT_TRUE(panel.isNull()) << "the clear frees the rest";
}

// A page change that takes over while another leaves its page (capturing the page for the
// transition lets events run) has the page: the older show stops there. It used to go on
// leaving and lock the arrows of the page shown meanwhile, whose own wait had already freed
// them, so the page keys and arrows did nothing more.
TEST_F(PageEngine, AShowTakenOverWhileLeavingLeavesTheArrowsOfThePageShownFree)
{
    TestProject project(QString::fromUtf8(kProject));
    open(project);
    ASSERT_NO_FATAL_FAILURE(showPageOneThenTestClock());
    PageDisplayTiming().arrowsWaitMs = 1;
    pageBehaviours().RunTransition = nullptr;
    bool tookOver = false;
    pageBehaviours().PrepareTransition = [&] {
        if (tookOver)
            return;
        tookOver = true;
        // What the session's start timer does when it falls due then: a page of its own,
        // whose arrows come free before the older show goes on.
        goToPage(3);
        advance(10);
    };
    goToPage(2);
    ASSERT_TRUE(tookOver);
    advance(10);
    EXPECT_EQ(viewerState().CurrentPage, 3);
    EXPECT_EQ(form->LastSidetal, 3);
    EXPECT_TRUE(form->Frem()->isEnabled());
    EXPECT_TRUE(form->Tilbage()->isEnabled());
    EXPECT_FALSE(viewerState().PageChanging);
}

// Every rule of the action test, and the tests that close it.
TEST_F(PageEngine, ObjectHasActionByEachRuleAndItsClosingTests)
{
    struct Case
    {
        const char *label;
        const char *name;
        const char *keys; // the object's section body
        std::vector<const char *> files;
        const char *what;
        bool expected;
    };
    const Case cases[] = {
        {"1 show on click", "B1S1", "MusKlikVis= B2S1\n", {}, "All", true},
        {"1 hide on a link, switched off", "B1S1", "LinkKlikSkjul=0\n", {}, "All", false},
        {"1 a link", "B1S1", "ExeFile=http://eksempel.dk\n", {}, "All", true},
        {"1 no link", "B1S1", "ExeFile=xyz\n", {}, "All", false},
        {"2 a function code", "K1S1", "Function=blend:no\n", {}, "All", true},
        {"2 a line-reader button", "K1S1", "SLDButton=sld:next\n", {}, "All", true},
        {"3 a timeline on click", "Q1S1", "StartTimelineMusKlik=Tid1\n", {}, "All", true},
        {"3 a video on click, switched off", "Q1S1", "StartVideoMusKlik=0\n", {}, "All", false},
        {"4 draggable", "B1S1", "Dragable=1\n", {}, "All", true},
        {"4 a button that sends its text", "K1S1", "SendText=1\n", {}, "All", true},
        {"4 only buttons send text", "B1S1", "SendText=1\n", {}, "All", false},
        {"4 a point event of the page", "G1S1", "", {}, "All", true},
        {"5 an animation", "B1S1", "", {"billeder/B1S1_V.gif"}, "All", true},
        {"5 an AVI animation of a button", "K1S1", "", {"billeder/K1S1_V.avi"}, "All", true},
        {"5 AVI animations are for buttons", "B1S1", "", {"billeder/B1S1_V.avi"}, "All", false},
        {"5 a click sound", "Q1S1", "", {"lyd/Q1S1.mp3"}, "All", true},
        {"6 closes the program", "K1S1", "AfslutMusKlik=1\n", {}, "All", true},
        {"6 a video on a link", "T1S1", "StartVideoLinkKlik=V1S1\n", {}, "All", true},
        {"6 a picture link with its picture", "B1S1", "ExImageLink=1\n", {"billeder/B1S1.png"}, "All", true},
        {"6 a picture link without it", "B1S1", "ExImageLink=1\n", {}, "All", false},
        {"7 a page change", "K1S1", "SkiftTil=999998\n", {}, "All", true},
        {"7 no page change", "K1S1", "SkiftTil=1000000\nLinkKlikSkiftTil=1000000\n", {}, "All", false},
        {"7 the other no-target marker", "K1S1", "SkiftTil=1234567\nLinkKlikSkiftTil=1234567\n", {}, "All", false},
        {"7 a page change on a link", "T1S1", "LinkKlikSkiftTil=3\n", {}, "All", true},
        {"8 the caption's sound", "K1S1", "Caption=Ko\n", {"lyd/Ko.wav"}, "All", true},
        {"8 no sound of that caption", "K1S1", "Caption=Ko\n", {}, "All", false},
        {"8 other kinds speak noSound", "Q1S1", "", {"lyd/noSound.mid"}, "All", true},
        {"nothing at all", "B1S1", "left=10\n", {}, "All", false},
        {"closing: a click sound", "B1S1", "", {"lyd/B1S1.wma"}, "Sound", true},
        {"closing: no click sound", "B1S1", "MusKlikVis=B2S1\n", {}, "Sound", false},
        {"closing: a link", "B1S1", "ExeFile=bog.pdf\n", {}, "ExFile", true},
        {"closing: no link", "B1S1", "ExeFile=0\n", {}, "ExFile", false},
        {"closing: any other word", "B1S1", "MusKlikVis=B2S1\n", {"lyd/B1S1.wav"}, "Other", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TestProject project(QStringLiteral("[Side1]\nPEvents=G1S1_MK 1_SV\n[") + QLatin1String(c.name) + QStringLiteral("]\n")
                            + QLatin1String(c.keys));
        for (const char *file : c.files)
            project.writeDataFile(QLatin1String(file), "x");
        openProject(project);
        viewerState().CurrentPage = 1;
        EXPECT_EQ(ObjectHasAction(QLatin1String(c.name), QLatin1String(c.what)), c.expected);
    }
    TestProject project(QStringLiteral("[B1S1]\nMusKlikVis=B2S1\n"));
    openProject(project);
    viewerState().Closing = true;
    EXPECT_FALSE(ObjectHasAction(QStringLiteral("B1S1"), QStringLiteral("All")));
}

// Each event key the action test reads is a key of the event-key table, and the test finds it
// under that exact name: a key it spelt otherwise would leave its case false.
TEST_F(PageEngine, ObjectHasActionReadsTheEventKeysUnderTheirStoredNames)
{
    for (const quorelle::test::ClickActionKey &k : quorelle::test::kClickActionKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_NE(core::findEventKey(QLatin1String(k.key), k.tableSection), nullptr);
        TestProject project(QStringLiteral("[T1S1]\n") + QLatin1String(k.key) + QLatin1Char('=')
                            + QLatin1String(k.value) + QLatin1Char('\n'));
        openProject(project);
        viewerState().CurrentPage = 1;
        EXPECT_TRUE(ObjectHasAction(QStringLiteral("T1S1"), QStringLiteral("All")));
    }
    for (const char *key : {"SkiftTill", "MK_2P", "LinkKlik_2P", "StartTimelineSideVis", "MusIndVis", "DD_B2S1_Vis"}) {
        SCOPED_TRACE(key);
        TestProject project(QStringLiteral("[T1S1]\n") + QLatin1String(key) + QStringLiteral("=3\n"));
        openProject(project);
        viewerState().CurrentPage = 1;
        EXPECT_FALSE(ObjectHasAction(QStringLiteral("T1S1"), QStringLiteral("All")));
    }
}

// An object whose only action is a point event of the new page is active on that page,
// although the page shown before had other point events.
TEST_F(PageEngine, PointEventOfTheNewPageMakesItsObjectActive)
{
    TestProject project(QStringLiteral("[Side1]\nObjstr=Q1S1\nPEvents=Q1S1_MK\n[Q1S1]\nAShape=1\n"
                                       "[Side2]\nObjstr=Q1S2\nPEvents=Q1S2_MK\n[Q1S2]\nAShape=1\n"));
    open(project);
    goToPage(1);
    EXPECT_EQ(control<QWidget>(QStringLiteral("Q1S1"))->cursor().shape(), Qt::PointingHandCursor);
    goToPage(2);
    EXPECT_EQ(control<QWidget>(QStringLiteral("Q1S2"))->cursor().shape(), Qt::PointingHandCursor);
}

// The spoken caption of a speech bubble is its text as the bubble shows it: Windows-1252 plain
// text or RTF. Empty, binary and very large files name no sound and hold nothing up.
TEST_F(PageEngine, SpokenCaptionOfABubbleIsReadAsItsTextFile)
{
    const struct
    {
        const char *label;
        QByteArray text;
        bool expected;
    } cases[] = {
        {"Windows-1252", QByteArray("K\xf8""er\r\n"), true},
        {"RTF", QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 K\\'f8er\\par}"), true},
        {"empty", QByteArray(), false},
        {"binary", QByteArray("\0\x01\x02K\xf8""er\0", 8), false},
        {"10 MB", QByteArray(10 * 1024 * 1024, 'a'), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        TestProject project(QStringLiteral("[Side1]\nObjstr=B1S1\n"));
        project.writeDataFile(QStringLiteral("tekster/B1S1.txt"), c.text);
        project.writeDataFile(QString::fromUtf8("lyd/Køer.wav"), "RIFF");
        project.writeDataFile(QStringLiteral("lyd/noSound.wav"), "RIFF");
        openProject(project);
        viewerState().CurrentPage = 1;
        EXPECT_EQ(ObjectHasAction(QStringLiteral("B1S1"), QStringLiteral("All")), c.expected);
    }
}

// Objects without any action get no highlight once the page engine is joined to the window.
TEST_F(PageEngine, HighlightSkipsObjectsWithoutActions)
{
    TestProject project(QStringLiteral("[Side1]\nObjstr=Q1S1 Q2S1\n[Q1S1]\nAShape=1\nHighlightStyle=3\n"
                                       "[Q2S1]\nAShape=1\nHighlightStyle=3\nSkiftTil=2\n"));
    open(project);
    form->show();
    goToPage(1);
    ShowViewerHighlight(control<QWidget>(QStringLiteral("Q1S1")), false);
    EXPECT_FALSE(form->epHighlightTop()->isVisible());
    ShowViewerHighlight(control<QWidget>(QStringLiteral("Q2S1")), false);
    EXPECT_TRUE(form->epHighlightTop()->isVisible());
}

// A text field marked to be read when its page shows is spoken by the Viewer's voice, with
// the rule the editor uses, in the project's language.
TEST_F(PageEngine, TextFieldsOfAPageAreSynthesisedInDanish)
{
    quorelle::test::SynthesisingVoice voice;
    TestProject project(QStringLiteral("[Projekt]\nSprog=dan\n[Side1]\nObjstr=T1S1 T2S1\n[T1S1]\nSpeechSV=1\n[T2S1]\n"));
    project.writeDataFile(QStringLiteral("tekster/T1S1.txt"), "Katten sover i laden");
    project.writeDataFile(QStringLiteral("tekster/T2S1.txt"), "Ikke mig\r\n");
    open(project);
    // The shortest delay that reads at all: a timer of 0 ms is switched off.
    form->timer(QStringLiteral("tiSpeekTextboxes"))->setInterval(1);
    goToPage(1);
    // The page change first silences the voice with an empty text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !voice.spoken().isEmpty() && !voice.spoken().back().text.isEmpty(); }, 5000));
    const quorelle::test::SynthesisingVoice::Spoken &spoken = voice.spoken().back();
    EXPECT_EQ(spoken.text, QStringLiteral("KATTEN SOVER I LADEN"));
    EXPECT_EQ(spoken.language, core::SpeechLanguage::Danish);
    EXPECT_GT(spoken.pcm.size(), core::SpeechSynthesizer::sampleRate());
}


namespace {

// A learner's turn to the next page or back to one seen decoded its photos again each time.
// The next page's pictures are now prepared while the current page is looked at, pages seen
// keep theirs, and a picture changed on disk meanwhile is read again.
class PagePictures : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        ViewerPictureCache().clear();
        installPageEngine();
        openWithPageList(project, "Et\r\nTo\r\n", "1\r\n2\r\n");
        save("B1S1", Qt::red);
        save("B2S1", Qt::red);
    }
    void TearDown() override
    {
        WaitForPreparedPictures(true);
        ViewerPictureCache().clear();
        ViewerWindowsTest::TearDown();
    }
    void save(const char *name, Qt::GlobalColor colour)
    {
        QImage photo(800, 600, QImage::Format_RGB32);
        photo.fill(colour);
        ASSERT_TRUE(photo.save(project.dataFolder() + QStringLiteral("billeder/") + QLatin1String(name) + QStringLiteral(".png")));
    }
    static QColor shown(const char *name)
    {
        const auto *image = qobject_cast<controls::TImage2 *>(object(name));
        return image ? image->picture().pixelColor(5, 5) : QColor();
    }

    TestProject project{QStringLiteral("[Side1]\nObjstr=B1S1\n[Side2]\nObjstr=B2S1 B3S1\n"
                                       "[B1S1]\nfileext=.png\nwidth=80\nheight=60\n"
                                       "[B2S1]\nfileext=.png\nwidth=80\nheight=60\n"
                                       "[B3S1]\nfileext=.png\nShowPopUp=1\n")};
    quorelle::test::WaitingClockDriver clockDriver;
};

} // namespace

TEST_F(PagePictures, TheNextPageIsPreparedPagesSeenKeepTheirsAndAChangedFileIsReadAgain)
{
    goToPage(1);
    WaitForPreparedPictures();
    EXPECT_EQ(ViewerPictureCache().count(), 2) << "page 1's picture and page 2's, prepared; no pop-up's";
    EXPECT_EQ(shown("B1S1"), QColor(Qt::red));

    const qint64 found = ViewerPictureCache().hits();
    goToPage(2);
    EXPECT_EQ(shown("B2S1"), QColor(Qt::red));
    EXPECT_EQ(ViewerPictureCache().hits(), found + 1) << "the prepared picture is shown, not decoded again";
    goToPage(1);
    WaitForPreparedPictures();
    // Page 1's picture, and page 2's found again by the preparation that follows.
    EXPECT_EQ(ViewerPictureCache().hits(), found + 3) << "a page seen keeps its picture";

    save("B2S1", Qt::blue);
    goToPage(1);
    goToPage(2);
    EXPECT_EQ(shown("B2S1"), QColor(Qt::blue)) << "the file changed on disk is read again";
}

namespace {

// A page's build asked the disk some fifteen times per object ("is there lyd/K1S1MI.wav?").
// The questions are now answered from listings of the project's folders, each looked at once
// per page turn: a file added or removed between two turns must still be seen.
class PageFiles : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        installPageEngine();
        openWithPageList(project, "Et\r\nTo\r\n", "1\r\n2\r\n");
    }
    QString billeder(const QString &file) const { return project.dataFolder() + QStringLiteral("billeder/") + file; }
    static QImage buttonPicture()
    {
        const auto *button = qobject_cast<controls::TZelbutton *>(object("K1S1"));
        return button ? button->buttonPng() : QImage();
    }
    static void turnAwayAndBack()
    {
        goToPage(2);
        goToPage(1);
    }

    TestProject project{QStringLiteral("[Side1]\nObjstr=K1S1\n[Side2]\nObjstr=\n[K1S1]\nwidth=100\nheight=40\nCaption=Ja\n")};
    quorelle::test::WaitingClockDriver clockDriver;
};

} // namespace

TEST_F(PageFiles, FilesAddedOrRemovedBetweenTurnsAreSeen)
{
    goToPage(1);
    EXPECT_TRUE(buttonPicture().isNull());

    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(billeder(QStringLiteral("K1S1.png"))));
    turnAwayAndBack();
    EXPECT_FALSE(buttonPicture().isNull()) << "a picture added since the last turn";

    // Found in another letter case, as the full look-up finds it.
    ASSERT_TRUE(QFile::rename(billeder(QStringLiteral("K1S1.png")), billeder(QStringLiteral("k1s1.PNG"))));
    turnAwayAndBack();
    EXPECT_FALSE(buttonPicture().isNull()) << "a picture renamed in another letter case";

    ASSERT_TRUE(QFile::remove(billeder(QStringLiteral("k1s1.PNG"))));
    turnAwayAndBack();
    EXPECT_TRUE(buttonPicture().isNull()) << "a picture removed since the last turn";
}

// Inside a snapshot the answers are those of the disk: a dangling link is no file, a path
// is asked of the disk, and outside a snapshot nothing is kept.
TEST_F(PageFiles, AnswersAreThoseOfTheDisk)
{
    const QString folder = project.dataFolder() + QStringLiteral("lyd");
    QDir().mkpath(folder);
    project.writeDataFile(QStringLiteral("lyd/K1S1.wav"), "x");
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/gone.wav"), folder + QStringLiteral("/dangling.wav")));
    const PageFileSnapshot files;
    EXPECT_TRUE(ProjectFileExists(folder, QStringLiteral("K1S1.wav")));
    EXPECT_FALSE(ProjectFileExists(folder, QStringLiteral("k1s1.wav")));
    EXPECT_FALSE(ProjectFileExists(folder, QStringLiteral("dangling.wav")));
    EXPECT_TRUE(ProjectFileExists(project.dataFolder(), QStringLiteral("lyd/K1S1.wav")));
    EXPECT_FALSE(ProjectFileExists(project.dataFolder() + QStringLiteral("nothing"), QStringLiteral("K1S1.wav")));
}

namespace {

// Text fields are made ahead while a page is looked at, and a page turn takes them instead
// of making its own. A field taken must be as one made then, and a field that served a page
// must never serve another.
class SpareTextFields : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        installPageEngine();
        withoutTransitions();
        openWithPageList(project, "Et\r\nTo\r\n", "1\r\n2\r\n");
        for (const char *name : {"T1S1", "T1S2", "T2S2", "T3S2"})
            project.writeDataFile(QStringLiteral("tekster/") + QLatin1String(name) + QStringLiteral(".txt"),
                                  QByteArray("{\\rtf1\\ansi Tekst ") + name + "\\par}");
        clock.emplace(1000);
    }
    static controls::TRichEditWithLinks *field(const char *name)
    {
        return qobject_cast<controls::TRichEditWithLinks *>(object(name));
    }

    TestProject project{QStringLiteral("[Side1]\nObjstr=T1S1\n[Side2]\nObjstr=T1S2 T2S2 T3S2\n"
                                       "[T1S1]\nReadonly=0\n[T2S2]\nColor=255\n")};
};

} // namespace

TEST_F(SpareTextFields, FieldsMadeAheadServeTheNextPageOnce)
{
    goToPage(1);
    EXPECT_EQ(SpareTextFieldCount(), 0) << "nothing is made before the page is drawn";
    advance(200);
    EXPECT_EQ(SpareTextFieldCount(), 3) << "as many as the next page has";
    QPointer<controls::TRichEditWithLinks> used = field("T1S1");
    ASSERT_TRUE(used);
    EXPECT_FALSE(used->isReadOnly());

    goToPage(2);
    EXPECT_EQ(SpareTextFieldCount(), 0);
    EXPECT_FALSE(used) << "the field of the page left is deleted, not kept";
    for (const char *name : {"T1S2", "T2S2", "T3S2"}) {
        controls::TRichEditWithLinks *taken = field(name);
        ASSERT_TRUE(taken) << name;
        EXPECT_FALSE(taken->isHidden()) << name;
        EXPECT_TRUE(taken->isReadOnly()) << name;
        EXPECT_EQ(taken->toPlainText(), QStringLiteral("Tekst ") + QLatin1String(name)) << name;
    }
    EXPECT_EQ(field("T2S2")->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(field("T1S2")->palette().color(QPalette::Base), QColor(Qt::white));

    // A turn before the delay has passed makes its own fields.
    goToPage(1);
    EXPECT_EQ(SpareTextFieldCount(), 0);
    ASSERT_TRUE(field("T1S1"));
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("Tekst T1S1"));
}
