/*
 * Drives drag and drop in test mode with synthetic mouse events: a press on a dragable object
 * starts the drag, a move carries the object along, and the release drops it on its target and
 * runs the drop actions. The fixture opens a small project on page 1, builds its three buttons and
 * then leaves edit mode. What a drop asks of its neighbours lands in calls in order, so the tests
 * compare that list as well as widget positions.
 */
#include "core/base/scripted_dialog_service.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/testmode/test_drag.h"
#include "editor/objects/object_builders.h"
#include "media/sound/event_sound_rule.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include "editor/open_main_form.h"
#include "editor/recording_click_neighbours.h"
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

/// The click road's recording and the end of the test a drop can ask for; hides really
/// hide, so that a drop's hide list shows on the page.
class RecordingClickNeighbours : public test::RecordingClickNeighbours
{
public:
    using test::RecordingClickNeighbours::RecordingClickNeighbours;
    void HideObjectsFromKey(const QString &section, const QString &key) override
    {
        // Naming ClickNeighbourServices in the call skips the recording class in between, so this
        // override adds no entry to calls.
        editor::ClickNeighbourServices::HideObjectsFromKey(section, key);
    }
    void StopTimeline(const QString &name) override { editor::ClickNeighbourServices::StopTimeline(name); }
    void EndTest() override { m_calls << QStringLiteral("end"); }
};

// The DD_K2S1_ keys carry the target's name, which ties their actions to a drop on K2S1. K3S1 has
// no Dragable key, so it also serves as the object that must stay put.
const char *kTestDragProject = "[Project]\nDDCenter=1\n"
                       "[Side1]\n"
                       "[K1S1]\nLeft=100\nTop=100\nWidth=40\nHeight=20\n"
                       "Dragable=1\nDDTargets=K2S1\nDD_K2S1_Vis=K3S1\nDD_K2S1_StartTimeline=Tid_1\n"
                       "[K2S1]\nLeft=300\nTop=300\nWidth=80\nHeight=40\n"
                       "[K3S1]\nLeft=500\nTop=100\nWidth=80\nHeight=40\n";

/// The main window in test mode on page 1, its buttons built by the page's builders.
class TestDrag : public ::testing::Test
{
protected:
    TestDrag() : project(QString::fromLatin1(kTestDragProject), QStringLiteral("Trak")) {}
    void SetUp() override
    {
        form = test::OpenMainFormOnPage1(programData.path(), project.projectFile());
        for (const char *name : {"K1S1", "K2S1", "K3S1"}) {
            editor::LoadButtonObject(QLatin1String(name));
            control(name)->show();
        }
        editor::SoundFree().freeAll();
        form->setEditMode(false);
    }
    // Members are destroyed in reverse order, which would take calls and clickNeighbours away
    // before the window. Resetting form here ends the window while they still exist.
    void TearDown() override { form.reset(); }

    QWidget *control(const char *name) const { return form->findChild<QWidget *>(QLatin1String(name)); }
    void move(QWidget *widget, QPoint at)
    {
        // The point is in the widget's own coordinates, so the same point means a further shift
        // once the widget has moved. A move changes no button, hence NoButton, while the held left
        // button goes in the next argument.
        QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    test::ManualClockScope clock{5000};
    test::TestProject project;
    QTemporaryDir programData;
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<editor::TMainForm> form;
    // Must stay above clickNeighbours, which is constructed with it.
    QStringList calls;
    RecordingClickNeighbours clickNeighbours{calls};
};

} // namespace

TEST_F(TestDrag, AnObjectDraggedOntoItsTargetIsCentredThereWithItsDropActions)
{
    QWidget *dragged = control("K1S1");
    // The grip point sets the offset: gripped at 10 and moved to 220, the object shifts by 210,
    // from 100 to 310 on both axes.
    QTest::mousePress(dragged, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(editor::TestDragActive());
    move(dragged, QPoint(220, 220)); // the object's top-left goes to (310, 310)
    EXPECT_EQ(dragged->pos(), QPoint(310, 310));
    QTest::mouseRelease(dragged, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(editor::TestDragActive());
    // The 40 by 20 object is centred in the 80 by 40 target at (300, 300): 300 + (80 - 40) / 2 =
    // 320 and 300 + (40 - 20) / 2 = 310.
    EXPECT_EQ(dragged->pos(), QPoint(320, 310)) << "centred on the target";
    EXPECT_EQ(calls, (QStringList{QStringLiteral("show K1S1 DD_K2S1_Vis"), QStringLiteral("page DragDrop"),
                                  QStringLiteral("start Tid_1")}));
    EXPECT_EQ(form->DropTargetName(), QStringLiteral("K2S1"));
}

TEST_F(TestDrag, WithoutAPressTheObjectStaysAndAnUndraggableOneNeverMoves)
{
    QWidget *dragged = control("K1S1");
    move(dragged, QPoint(220, 220));
    EXPECT_EQ(dragged->pos(), QPoint(100, 100));
    QWidget *fixed = control("K3S1");
    QTest::mousePress(fixed, Qt::LeftButton, {}, QPoint(10, 10));
    move(fixed, QPoint(50, 50));
    EXPECT_EQ(fixed->pos(), QPoint(500, 100));
    QTest::mouseRelease(fixed, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(TestDrag, APressPendingWhenThePageIsShownAgainDragsNothingOnTheNewPage)
{
    // A page change can fall due between the press and the release (a timer, a key).
    QTest::mousePress(control("K1S1"), Qt::LeftButton, {}, QPoint(10, 10));
    // Without a running drag here, the check after the page show would pass for no reason.
    ASSERT_TRUE(editor::TestDragActive());
    {
        test::WaitingClockDriver waits(50); // the page show waits for its own steps
        form->ShowPage();
    }
    EXPECT_FALSE(editor::TestDragActive());
    // The page's object as the builders make it for the page shown.
    editor::LoadButtonObject(QStringLiteral("K1S1"));
    // Looked up afresh, because a widget pointer taken before the page show may no longer be
    // valid.
    QWidget *shown = control("K1S1");
    ASSERT_TRUE(shown);
    shown->show();
    const QPoint before = shown->pos();
    move(shown, QPoint(220, 220));
    EXPECT_EQ(shown->pos(), before) << "only a press on the page shown starts a drag";
}
