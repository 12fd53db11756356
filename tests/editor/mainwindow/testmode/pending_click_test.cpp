// A press in test mode waits for the execute timer before its click runs. When the page is
// left in that time, the click of the left page's object must not run on the next page.

#include "core/base/scripted_dialog_service.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/open_main_form.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "editor/recording_click_neighbours.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QApplication>
#include <QEnterEvent>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace quorelle;

namespace {

// Page 2 has its button where page 1 had its own, so the pointer is over it once the page
// has turned; a click's show list names the clicked object.
const char *const kPendingClickProject = R"([Siden]
MaxSidetal=2
IgnoreHiddenArrows=1
[Projekt]
HoldMouseDelay=1
[Side1]
Objstr=K1S1
[Side2]
Objstr=K1S2 K3S2
[K1S1]
left=100
top=100
width=100
height=40
Caption=En
MusKlikVis=K3S2
[K1S2]
left=100
top=100
width=100
height=40
Caption=To
[K3S2]
left=400
top=100
width=100
height=40
Caption=Tre
VisObjekt=0
)";

class PendingClick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.writeDataFile(QStringLiteral("tekster/sn.qtt"), "En\r\nTo\r\nSlut\r\n");
        project.writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n1000000\r\n");
        form = test::StartMainFormOn(project.projectFile());
        recording.emplace(calls);
        ASSERT_TRUE(form->ProjectIniOpen());
        clock.emplace(1000000);
        waits.emplace(10);
        form->resize(800, 600);
        form->setEditMode(true);
        editor::projectNeighbours().ShowPage(1);
        form->designmode1Click();
        ASSERT_FALSE(form->EditMode());
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override
    {
        form.reset();
        recording.reset();
        waits.reset();
        clock.reset();
        editor::FreeStartForm();
    }

    QWidget *object(const char *name) const { return form->findChild<QWidget *>(QLatin1String(name)); }

    /// The test clock on by `ms`, a millisecond at a time, firing the timers come due.
    void pass(int ms)
    {
        for (int done = 0; done < ms; ++done) {
            clock->clock.advance(1);
            platform::fireDueTimers();
        }
    }

    test::TestProject project{QString::fromLatin1(kPendingClickProject), QStringLiteral("Klik")};
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<editor::TMainForm> form;
    std::optional<test::ManualClockScope> clock;
    std::optional<test::WaitingClockDriver> waits;
    QStringList calls;
    /// The show lists the clicks reach, with the clicked object's name.
    std::optional<test::RecordingClickNeighbours> recording;
};

} // namespace

TEST_F(PendingClick, APressOnALeftPageRunsNoClickOnTheNext)
{
    QWidget *pressed = object("K1S1");
    ASSERT_TRUE(pressed);
    QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(5, 5));
    // Past the hold delay, short of the execute timer.
    for (int ms = 0; ms < 50 && !form->timers().tiExecuteAFile->isActive(); ++ms)
        pass(1);
    ASSERT_TRUE(form->timers().tiExecuteAFile->isActive()) << "the press waits for its click";

    QTest::keyClick(form.get(), Qt::Key_PageDown);
    // The click's timer may fall due while the next page is built.
    for (int ms = 0; ms < 500 && !object("K1S2"); ++ms)
        pass(1);
    ASSERT_EQ(form->CurrentPage(), 2);
    calls.clear();
    QWidget *under = object("K1S2");
    ASSERT_TRUE(under);
    // The pointer, still where it pressed, is now over the next page's button: entering selects it.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), under->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(under, &enter);
    QTest::mouseRelease(under, Qt::LeftButton, {}, QPoint(5, 5));
    pass(1000);
    EXPECT_FALSE(calls.contains(QStringLiteral("show K1S1 MusKlikVis"))) << qPrintable(calls.join(QLatin1Char('|')));
    EXPECT_EQ(form->CurrentPage(), 2);

    // A press on the page shown still clicks.
    calls.clear();
    QTest::mousePress(under, Qt::LeftButton, {}, QPoint(5, 5));
    pass(20);
    QTest::mouseRelease(under, Qt::LeftButton, {}, QPoint(5, 5));
    pass(1000);
    EXPECT_TRUE(calls.contains(QStringLiteral("show K1S2 MusKlikVis"))) << qPrintable(calls.join(QLatin1Char('|')));
}
