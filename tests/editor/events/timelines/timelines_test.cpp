// Timelines on a page of the editor's test mode: started by the page and by events, their
// show, hide and page-change events, and what ends them.

#include "editor/events/page_display_fixture.h"

#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/timelines/timelines.h"
#include "editor/objects/factory_neighbour_services.h"
#include "platform/timer.h"

#include <QUrl>
#include <QWidget>

using namespace quorelle;

namespace quorelle::test {
namespace {

// Takes the place of the services that open web addresses: each link a timeline opens is kept in
// `opened`, in the order of the calls, and no browser starts.
struct RecordingLinks : editor::ClickNeighbourServices
{
    QList<QUrl> opened;
    void OpenExternally(const QUrl &address) override { opened << address; }
};

class Timelines : public PageDisplay
{
protected:
    // The timers go first, while the form their events work on still exists. The services pointer
    // is cleared because a `RecordingLinks` is a local of its test and already destroyed when this
    // runs.
    void TearDown() override
    {
        editor::FreeTimelineTimers();
        editor::setClickNeighbours(nullptr);
        PageDisplay::TearDown();
    }

    /// Opens the project with `extraIni` and shows page 1 in test mode.
    void openInTest(const QString &extraIni)
    {
        open(extraIni);
        // The page has to be shown after this switch: a page starts its own timeline when it is
        // shown in test mode, and clearing the visits in between leaves page 1 as the only one.
        form->setEditMode(false);
        // As the switch into test mode does.
        editor::ClearVisitedPages();
        show(1);
    }

    // A missing object counts as not shown, so a test that expects false should first have seen
    // true for the same name. `isVisible` also needs the form itself to be on screen.
    bool shown(const char *name) const
    {
        const QWidget *object = form->findChild<QWidget *>(QLatin1String(name));
        return object && object->isVisible();
    }
};

// Hide at 0.1 s, show at 0.2 s, both of the object of page 1; the page starts the
// timeline itself.
const char *kHideAndShow = "[Side1]\nTimelineStr=Intro_1\nStartTimelineSideVis=Intro_1\n"
                           "[Intro_1]\nEventstr=E1 E2 \n"
                           "[Intro_1_E1]\nEType=etHide\nTimelineInfo=K1S1\nActivePage=1\nLeft=3\n"
                           "[Intro_1_E2]\nEType=etShow\nTimelineInfo=K1S1\nActivePage=1\nLeft=6\n";

TEST_F(Timelines, ThePageStartsItsTimelineAndTheEventsRunInTurn)
{
    openInTest(QString::fromLatin1(kHideAndShow));
    EXPECT_EQ(editor::CurrentTimeline(), QStringLiteral("Intro_1"));
    ASSERT_TRUE(shown("K1S1"));
    // Left=3 stands for 0.1 s, so 110 ms is just past the hide event and still before the show
    // event. The next 100 ms end at 210, just past Left=6 at 0.2 s.
    pass(110);
    EXPECT_FALSE(shown("K1S1"));
    pass(100);
    EXPECT_TRUE(shown("K1S1"));
}

TEST_F(Timelines, ATimerFiringInEditModeEndsEveryTimeline)
{
    openInTest(QString::fromLatin1(kHideAndShow));
    // Edit mode comes on before 0.1 s is up, so the hide event's timer is the first one to fire in
    // it. The object staying visible shows that the event itself did not run either.
    form->setEditMode(true);
    pass(110);
    EXPECT_TRUE(shown("K1S1"));
    form->setEditMode(false);
    pass(500);
    EXPECT_TRUE(shown("K1S1")) << "the show event was cancelled with the rest";
}

TEST_F(Timelines, AnEventMadeOnAnotherPageEndsEveryTimeline)
{
    // E1 belongs to page 2 while page 1 is on show, so it ends the timeline at 0.1 s without
    // hiding anything. E2 does match page 1 and would hide the object at 0.2 s; only the
    // cancelling keeps it visible at 500 ms.
    openInTest(QStringLiteral("[T_1]\nEventstr=E1 E2 \n"
                              "[T_1_E1]\nEType=etHide\nTimelineInfo=K1S1\nActivePage=2\nLeft=3\n"
                              "[T_1_E2]\nEType=etHide\nTimelineInfo=K1S1\nActivePage=1\nLeft=6\n"));
    editor::StartTimeline(QStringLiteral("T_1"));
    pass(500);
    EXPECT_TRUE(shown("K1S1"));
}

// The page change cancels the later events of every timeline, also those that would
// still match the page it goes to.
TEST_F(Timelines, APageChangeEventCancelsEveryLaterEvent)
{
    // The close event is due at 1 s (Left=30) and made for page 2, the page Go_1 turns to at 0.1
    // s. It would therefore match when its time comes, and 2000 ms more is long enough to see that
    // it never does.
    openInTest(QStringLiteral("[Go_1]\nEventstr=E1 \n"
                              "[Go_1_E1]\nEType=etPageChange\nTimelineInfo=2\nActivePage=1\nLeft=3\n"
                              "[End_1]\nEventstr=E1 \n"
                              "[End_1_E1]\nEType=etClose\nTimelineInfo=close\nActivePage=2\nLeft=30\n"));
    editor::StartTimeline(QStringLiteral("Go_1"));
    editor::StartTimeline(QStringLiteral("End_1"));
    pass(110);
    EXPECT_EQ(form->CurrentPage(), 2);
    pass(2000);
    EXPECT_EQ(form->LastSidetal, 2);
    EXPECT_FALSE(form->EditMode()) << "the close event of the other timeline did not run";
}

TEST_F(Timelines, PageChangeTargetsOfTheEvent)
{
    const struct
    {
        const char *target;
        int page;
        bool timer;
    } cases[] = {
        {"3", 3, true},
        {"1234567", 1, false}, // no special target: the page stays
        {"999999", 1, false},  // a single visit: nowhere to go back to
    };
    // Each turn opens a project of its own, because the event's target stands in the project's INI
    // text.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        openInTest(QStringLiteral("[Go_1]\nEventstr=E1 \n"
                                  "[Go_1_E1]\nEType=etPageChange\nActivePage=1\nLeft=3\nTimelineInfo=%1\n")
                       .arg(QLatin1String(c.target)));
        editor::StartTimeline(QStringLiteral("Go_1"));
        // One step of 110 ms makes the event at 0.1 s due. The checks follow directly, with no
        // more time passed in which the side-change timer could run out.
        clock->clock.advance(110);
        platform::fireDueTimers();
        EXPECT_EQ(form->CurrentPage(), c.page);
        EXPECT_EQ(timerActive("tiSoundUndSideskift"), c.timer);
        // TearDown runs once for the whole test, so each case clears up after itself, timeline
        // timers before the form as there.
        editor::FreeTimelineTimers();
        form.reset();
        waits.reset();
        clock.reset();
    }
}

TEST_F(Timelines, EventsStartAndStopOtherTimelines)
{
    openInTest(QStringLiteral("[Start_1]\nEventstr=E1 \n"
                              "[Start_1_E1]\nEType=etTimeline\nTimelineInfo=Hide_1\nActivePage=1\nLeft=3\n"
                              "[Hide_1]\nEventstr=E1 \n"
                              "[Hide_1_E1]\nEType=etHide\nTimelineInfo=K1S1\nActivePage=1\nLeft=3\n"
                              "[Stop_1]\nEventstr=E1 \n"
                              "[Stop_1_E1]\nEType=etStopTimeline\nTimelineInfo=Hide_1\nActivePage=1\nLeft=3\n"));
    editor::StartTimeline(QStringLiteral("Start_1"));
    pass(110);
    EXPECT_EQ(editor::CurrentTimeline(), QStringLiteral("Hide_1"));
    EXPECT_TRUE(shown("K1S1"));
    // Hide_1 counts from the moment the event starts it, at 110 ms at the latest. Its own 0.1 s
    // are then over by 210 ms, and this pass ends at 220.
    pass(110);
    EXPECT_FALSE(shown("K1S1"));

    // The first half left the object hidden; it has to be visible again for the cancelled hide
    // event to be told from one that ran.
    form->findChild<QWidget *>(QStringLiteral("K1S1"))->show();
    // Due at the same time, the timer started first fires first.
    editor::StartTimeline(QStringLiteral("Stop_1"));
    // Started the other way round, Hide_1 would run its event before Stop_1 could stop it, and the
    // object would be hidden.
    editor::StartTimeline(QStringLiteral("Hide_1"));
    pass(300);
    EXPECT_TRUE(shown("K1S1")) << "stopped before its event ran";
}

TEST_F(Timelines, CloseEventEndsTheTest)
{
    // `openInTest` leaves edit mode off, so edit mode being on at the end can only come from the
    // close event.
    openInTest(QStringLiteral("[End_1]\nEventstr=E1 \n"
                              "[End_1_E1]\nEType=etClose\nTimelineInfo=close\nActivePage=1\nLeft=3\n"));
    editor::StartTimeline(QStringLiteral("End_1"));
    pass(200);
    EXPECT_TRUE(form->EditMode());
}

TEST_F(Timelines, LinkEventOpensTheMakersPageInTheInterfaceLanguage)
{
    RecordingLinks links;
    editor::setClickNeighbours(&links);
    // The event names an address of its own, which must not be opened: what opens is the maker's
    // address from the settings. The same timeline runs three times, first without that setting,
    // then with it, then in English, where `en/` is added.
    const QString timeline = QStringLiteral("[Web_1]\nEventstr=E1 \n"
                                            "[Web_1_E1]\nEType=etLink\nTimelineInfo=https://elsewhere.invalid/\n"
                                            "ActivePage=1\nLeft=3\n");
    openInTest(timeline);
    editor::StartTimeline(QStringLiteral("Web_1"));
    pass(200);
    EXPECT_TRUE(links.opened.isEmpty()) << "no maker's address set: a warning only";

    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"),
                                    QStringLiteral("https://maker.invalid/"));
    editor::StartTimeline(QStringLiteral("Web_1"));
    pass(200);
    core::setUILanguage(core::Language::English);
    editor::StartTimeline(QStringLiteral("Web_1"));
    pass(200);
    // The language is not part of the form or the project, so it is put back here before later
    // tests run.
    core::setUILanguage(core::Language::Danish);
    // Comparing the whole list also checks the order and that neither the first run nor the
    // event's own address added an entry.
    EXPECT_EQ(links.opened, (QList<QUrl>{QUrl(QStringLiteral("https://maker.invalid/")),
                                         QUrl(QStringLiteral("https://maker.invalid/en/"))}));
}

TEST_F(Timelines, DeletingObjectsMakesTheWindowForgetItsTimeline)
{
    openInTest(QString::fromLatin1(kHideAndShow));
    // Without a current timeline beforehand the last check would pass even if the call did
    // nothing.
    ASSERT_FALSE(editor::CurrentTimeline().isEmpty());
    editor::factoryNeighbours().ForgetCurrentTimeline();
    EXPECT_TRUE(editor::CurrentTimeline().isEmpty());
}

} // namespace
} // namespace quorelle::test
