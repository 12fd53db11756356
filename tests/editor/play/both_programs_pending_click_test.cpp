// A press waits for the execute timer before its click runs. When the page is left in that
// time, the click of the left page's object must not run on the next page: played in the
// editor's test mode and in the Viewer, each started on the same project on its real window.

#include "editor/play/both_programs_fixture.h"

#include "platform/timer.h"
#include "support/pending_click_project.h"

#include <QEnterEvent>

#include <gtest/gtest.h>

using namespace quorelle;

namespace quorelle::test {
namespace {

class PendingClickBothPrograms : public BothProgramsFixture, public ::testing::WithParamInterface<PlayedIn>
{
protected:
    void SetUp() override
    {
        BothProgramsFixture::SetUp();
        makeProject(kPendingClickProject, QStringLiteral("Klik"));
        start(GetParam());
    }

    bool executing() const
    {
        if (GetParam() == PlayedIn::TestMode)
            return form->timers().tiExecuteAFile->isActive();
        return viewer::viewerWindows().Mainform->timer(QStringLiteral("tiExecuteAFile"))->isActive();
    }

    /// The test clock on by one millisecond, firing the timers come due.
    void tick()
    {
        clock->clock.advance(1);
        platform::fireDueTimers();
    }
};

TEST_P(PendingClickBothPrograms, APressOnALeftPageRunsNoClickOnTheNextAndAPressOnThePageShownDoes)
{
    QWidget *pressed = object("K1S1");
    ASSERT_TRUE(pressed && pressed->isVisible());
    QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(5, 5));
    // Past the hold delay, short of the execute timer.
    for (int ms = 0; ms < 50 && !executing(); ++ms)
        tick();
    ASSERT_TRUE(executing()) << "the press waits for its click";

    // The learner turns the page with the key before the click ran.
    QTest::keyClick(window, Qt::Key_PageDown);
    // The click's timer may fall due while the next page is built.
    for (int ms = 0; ms < 500 && !object("K1S2"); ++ms)
        tick();
    ASSERT_EQ(page(), 2);
    QWidget *under = object("K1S2");
    QWidget *shownByClick = object("K3S2");
    ASSERT_TRUE(under && shownByClick);
    ASSERT_FALSE(shownByClick->isVisible());
    // The pointer, still where it pressed, is now over the next page's button: entering selects it.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), under->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(under, &enter);
    QTest::mouseRelease(under, Qt::LeftButton, {}, QPoint(5, 5));
    pass(1000);
    EXPECT_FALSE(shownByClick->isVisible()) << "the left page's press ran a click on the next page";
    EXPECT_EQ(page(), 2);

    // A press on the page shown still clicks.
    QTest::mousePress(under, Qt::LeftButton, {}, QPoint(5, 5));
    for (int ms = 0; ms < 20; ++ms)
        tick();
    QTest::mouseRelease(under, Qt::LeftButton, {}, QPoint(5, 5));
    pass(1000);
    EXPECT_TRUE(shownByClick->isVisible()) << "the click of the page shown runs";
}

INSTANTIATE_TEST_SUITE_P(EachProgram, PendingClickBothPrograms, ::testing::Values(PlayedIn::TestMode, PlayedIn::Viewer),
                         playedInName);

} // namespace
} // namespace quorelle::test
