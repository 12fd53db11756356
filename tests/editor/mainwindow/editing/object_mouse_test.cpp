/*
 * Checks what the main window does with mouse presses, releases, enters and leaves on page
 * objects, both in edit mode, where they select, move and fill the property windows, and in test
 * mode, where they run the page's actions. Recorders installed for the fixture's lifetime write
 * outgoing calls as text lines into one shared list, and the tests compare those lines and their
 * order. Time is a manual clock: a click that waits for a timer runs when a test calls advance().
 * Windows start in edit mode, so a test of the page's actions calls testMode() first.
 */
#include "controls/objects/gif.h"
#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/shape2.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/pages/show_page_neighbours.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/window_commands.h"
#include "editor/mainwindow/editing/object_mouse.h"
#include "editor/mainwindow/editing/outline_frame.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/page_build_guard.h"
#include "editor/objects/undo/undo_store.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"

#include "editor/open_main_form.h"
#include "editor/recording_click_neighbours.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace quorelle;

namespace {

using test::RecordingClickNeighbours;

/// The mouse road's neighbours: points and the picker are recorded; waits move the test clock.
class RecordingMouseNeighbours : public editor::MouseNeighbourServices
{
public:
    // Registers itself as the one set of neighbours the editor calls, and the destructor takes it
    // out again. Two of these alive at once would replace each other.
    RecordingMouseNeighbours(QStringList &calls, test::ManualClockScope &clock) : m_calls(calls), m_clock(clock)
    {
        editor::setMouseNeighbours(this);
    }
    ~RecordingMouseNeighbours() override { editor::setMouseNeighbours(nullptr); }
    void ScorePointEvent(const QString &identifier) override
    {
        // Recorded first and then passed on to the base class, because the page's point counter is
        // checked as well as the call.
        m_calls << QStringLiteral("point ") + identifier;
        MouseNeighbourServices::ScorePointEvent(identifier);
    }
    void WaitWithMessages(int ms) override
    {
        // Lets a test act in the middle of a wait, as a user could. The callback is moved out and
        // cleared before it runs, so a wait reached from inside it does not run it a second time.
        if (duringWait) {
            auto once = std::move(duringWait);
            duringWait = nullptr;
            once();
        }
        // The clock moves first and the timers are fired after it, so the ones that came due
        // during the wait run before the caller goes on.
        m_clock.clock.advance(quint64(ms));
        platform::fireDueTimers();
    }
    // The attempt is recorded whatever the answer; logWrites decides whether the caller is told
    // that the write succeeded.
    bool WriteUserLog(const QString &section, const QString &key, const QString &value) override
    {
        m_calls << QStringLiteral("log %1 %2=%3").arg(section, key, value);
        return logWrites;
    }
    void DropDraggedObject(QWidget *control) override { m_calls << QStringLiteral("drop ") + control->objectName(); }
    // Kept in a list of its own, not in the shared calls, since tests expect those to stay empty
    // during plain edit-mode clicks.
    void SetObjectLinkButtons(const editor::ObjectLinkButtons &buttons) override { linkButtons.append(buttons); }
    void SetAlignCaption(const QString &caption) override { alignCaption = caption; }
    // The picker is played by two plain fields: the window reads and changes them through these
    // methods, and a test sets and checks them directly.
    bool TargetPickerVisible() const override { return pickerOpen; }
    QStringList TargetPickerNames() const override { return pickerNames; }
    void setTargetPickerNames(const QStringList &names) override { pickerNames = names; }
    void CloseTargetPicker() override { pickerOpen = false; }
    void FillPicturePropertyWindow(const editor::PicturePropertyFields &fields) override { pictureFields.append(fields); }
    void FillGifPropertyWindow(const editor::PicturePropertyFields &fields) override { gifFields.append(fields); }
    void SetConvertJpgItemVisible(bool visible) override { convertItem.append(visible); }
    void SetGifAnimationItem(bool visible, const QString &caption, int image) override
    {
        m_calls << QStringLiteral("gif item %1 %2 %3").arg(visible).arg(caption).arg(image);
    }
    void FocusButtonTexts() override { ++buttonTextFocus; }
    bool MemoryTurnRunning() const override { return memoryTurn; }
    void RenderTextLabel(QWidget *picture, bool redraw) override
    {
        m_calls << QStringLiteral("render %1 %2").arg(picture->objectName()).arg(redraw);
    }
    // Trimmed so that a line end left over from a text file does not matter in comparisons.
    void SpeakText(const QString &text) override { m_calls << QStringLiteral("speak ") + text.trimmed(); }

    std::function<void()> duringWait;
    QList<editor::ObjectLinkButtons> linkButtons;
    QString alignCaption;
    bool logWrites = true;
    bool pickerOpen = false;
    QStringList pickerNames;
    QList<editor::PicturePropertyFields> pictureFields;
    QList<editor::PicturePropertyFields> gifFields;
    QList<bool> convertItem;
    bool memoryTurn = false;
    int buttonTextFocus = 0;

private:
    // Both references belong to the fixture, which must keep them alive longer than this object.
    QStringList &m_calls;
    test::ManualClockScope &m_clock;
};

// K1S1 carries the actions and K2S1 has none. A click starts Tid_1, an enter starts Tid_2 and a
// leave stops Tid_2, so the recorded line tells which event ran. No MusUdSkjul is stored, which
// matters when the lines of a leave are read.
const char *kObjectMouseProject = "[Project]\n"
                       "[Side1]\n"
                       "[K1S1]\nLeft=100\nTop=100\nWidth=80\nHeight=40\n"
                       "MusKlikVis=K2S1\nMusKlikSkjul=K2S1\nStartTimelineMusKlik=Tid_1\n"
                       "MusIndVis=K2S1\nMusIndSkjul=K2S1\nStartTimelineMusInd=Tid_2\n"
                       "MusUdVis=K2S1\nStopTimelineMusUd=Tid_2\n"
                       "[K2S1]\nLeft=300\nTop=100\nWidth=80\nHeight=40\n";

/// The main window on page 1 of a project with two buttons, built by the page's builders.
class ObjectMouse : public ::testing::Test
{
protected:
    // Extra sections are appended to the project text for derived fixtures. "Mus" turns up again
    // as the section in the recorded log line.
    explicit ObjectMouse(const QString &extra = QString())
        : project(QString::fromLatin1(kObjectMouseProject) + extra, QStringLiteral("Mus"))
    {
    }
    void SetUp() override
    {
        // The window must be open on its page before the builders run, since they add the buttons
        // to it.
        form = test::OpenMainFormOnPage1(programData.path(), project.projectFile());
        editor::LoadButtonObject(QStringLiteral("K1S1"));
        editor::LoadButtonObject(QStringLiteral("K2S1"));
        for (const char *name : {"K1S1", "K2S1"})
            control(name)->show();
        // Marks the sounds as free, so that a press is not dropped because of a sound another test
        // left behind.
        editor::SoundFree().freeAll();
        // Drops whatever opening the page recorded; from here on the list holds the test's own
        // events.
        calls.clear();
    }
    // Done by hand because members are destroyed in reverse order: the recorders and the list
    // would otherwise be gone before the window that may still call them.
    void TearDown() override { form.reset(); }

    QWidget *control(const char *name) const { return form->findChild<QWidget *>(QLatin1String(name)); }
    void testMode() { form->setEditMode(false); }
    // Moves the time in one jump and then fires what is due. No test here waits for the wall clock
    // to run a click.
    void advance(int ms)
    {
        clock.clock.advance(quint64(ms));
        platform::fireDueTimers();
    }
    void press(const char *name, Qt::KeyboardModifiers mods = {}, QPoint at = QPoint(10, 10))
    {
        QTest::mousePress(control(name), Qt::LeftButton, mods, at);
    }
    void release(const char *name, Qt::KeyboardModifiers mods = {}, QPoint at = QPoint(10, 10))
    {
        QTest::mouseRelease(control(name), Qt::LeftButton, mods, at);
    }
    void click(const char *name, Qt::KeyboardModifiers held = {})
    {
        press(name, held);
        release(name, held);
    }
    /// The enter or leave, and the event loop run once Qt has dispatched it: the mouse-in and
    /// mouse-out actions come from there.
    void enter(const char *name)
    {
        // Sent straight to the control, so the result does not depend on where the pointer of the
        // machine happens to be.
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(control(name), &event);
        QCoreApplication::processEvents();
    }
    void leave(const char *name)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(control(name), &event);
        QCoreApplication::processEvents();
    }
    // Compares whole lines, so a search for "point K1S1_MK" does not count "point K1S1_MI".
    int count(const QString &line) const { return int(calls.count(line)); }

    // Declared first, so the manual clock is in place before the window and its timers are made
    // and stays until they are gone. The recorders come last because they take references to the
    // calls and the clock.
    test::ManualClockScope clock{5000};
    test::TestProject project;
    QTemporaryDir programData;
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<editor::TMainForm> form;
    QStringList calls;
    RecordingClickNeighbours clickNeighbours{calls};
    RecordingMouseNeighbours mouseNeighbours{calls, clock};
};

} // namespace

TEST_F(ObjectMouse, TestModeClickRunsTheRoadInItsOrderOnTheExecuteTimer)
{
    testMode();
    click("K1S1");
    EXPECT_EQ(calls, QStringList{QStringLiteral("drop K1S1")}) << "the release only runs the drop test; the click waits for the execute timer";
    advance(100);
    // The loop below keeps just these four kinds of line. Other calls may come between them, but
    // the four must appear once and in this order.
    const QStringList expected = {QStringLiteral("show K1S1 MusKlikVis"), QStringLiteral("hide K1S1 MusKlikSkjul"),
                                  QStringLiteral("start Tid_1"), QStringLiteral("point K1S1_MK")};
    QStringList seen;
    for (const QString &line : calls) {
        if (expected.contains(line))
            seen << line;
    }
    EXPECT_EQ(seen, expected) << calls.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(calls.last(), QStringLiteral("point K1S1_MK")) << "the point comes last";
    // The execute timer has to stop after its run, or the click would repeat.
    EXPECT_FALSE(form->timers().tiExecuteAFile->isActive());
}

TEST_F(ObjectMouse, ATestModeClickScoresTheButtonsPointOnce)
{
    // The page's point events, as its show reads them from `PEvents`.
    form->setPointEventList({QStringLiteral("K1S1_MK")});
    testMode();
    // Half a second apart, both clicks are carried out, so the event arrives twice. The counter
    // still ends at 1.
    for (int i = 0; i < 2; ++i) {
        click("K1S1");
        advance(500);
    }
    EXPECT_EQ(count(QStringLiteral("point K1S1_MK")), 2);
    EXPECT_EQ(form->pointCounter(), 1) << "a point event scores once on its page";
}

TEST_F(ObjectMouse, RepeatedPressesRunTheClickOnce)
{
    testMode();
    // Within the click delay the second press is ignored.
    form->timers().tiClickDelay->setInterval(300);
    // Delay 300: the second click comes after 50 ms and is ignored, and at 250 ms the first one
    // has run once.
    click("K1S1");
    advance(50);
    click("K1S1");
    advance(200);
    EXPECT_EQ(count(QStringLiteral("point K1S1_MK")), 1);

    // With no click delay left, a second press within the 400 ms of tiDblKlik still starts no second run.
    calls.clear();
    // Lets the timers of the first half run out, so that they cannot hide the result of the
    // second.
    advance(1000);
    form->timers().tiClickDelay->setInterval(1);
    click("K1S1");
    advance(2);
    click("K1S1");
    advance(600);
    EXPECT_EQ(count(QStringLiteral("point K1S1_MK")), 1);
}

TEST_F(ObjectMouse, AClickRunsForThePressedObjectEvenWhenThePointerEntersAnother)
{
    // Gives K2S1 a click action of its own, so a mix-up of the two objects would show as a
    // recorded line and not as silence.
    form->ProjectIni().writeString(QStringLiteral("K2S1"), QStringLiteral("MusKlikVis"), QStringLiteral("K1S1"));
    testMode();
    click("K1S1");
    // Short of the execute timer, so the pointer enters the other button while the click is still
    // waiting.
    advance(30);
    enter("K2S1");
    // Removes the lines of the enter; what remains comes from the delayed click.
    calls.clear();
    advance(200);
    EXPECT_EQ(count(QStringLiteral("show K1S1 MusKlikVis")), 1) << calls.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(count(QStringLiteral("show K2S1 MusKlikVis")), 0);
    EXPECT_EQ(count(QStringLiteral("point K1S1_MK")), 1);
    EXPECT_EQ(count(QStringLiteral("point K2S1_MK")), 0);
    EXPECT_EQ(form->SelectObject().Ctrl, control("K2S1")) << "the object under the pointer is selected again";
}

TEST_F(ObjectMouse, AClickDelayOfZeroBlocksNoLaterClick)
{
    testMode();
    // With an interval of zero there is no delay to wait for. The timer must not be left active,
    // since an active click delay is what makes the next press be ignored.
    form->timers().tiClickDelay->setInterval(0);
    for (int i = 0; i < 2; ++i) {
        click("K1S1");
        advance(1000);
    }
    EXPECT_EQ(count(QStringLiteral("point K1S1_MK")), 2);
    EXPECT_EQ(count(QStringLiteral("drop K1S1")), 2);
    EXPECT_FALSE(form->timers().tiClickDelay->isActive());
}

TEST_F(ObjectMouse, MouseEntryAndExitRunTheirActionsInTestModeOnly)
{
    enter("K1S1");
    leave("K1S1");
    EXPECT_TRUE(calls.isEmpty()) << "edit mode runs no mouse actions";

    testMode();
    enter("K1S1");
    // The order is fixed: show, hide, page, timeline, point. The page call is made even though no
    // MusIndSideskift is stored; the neighbour gets the event name regardless.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("show K1S1 MusIndVis"), QStringLiteral("hide K1S1 MusIndSkjul"),
                                  QStringLiteral("page MusIndSideskift"), QStringLiteral("start Tid_2"),
                                  QStringLiteral("point K1S1_MI")}));
    EXPECT_EQ(form->SelectObject().Ctrl, control("K1S1"));
    calls.clear();
    leave("K1S1");
    // The hide line appears without a stored MusUdSkjul for the same reason.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("show K1S1 MusUdVis"), QStringLiteral("hide K1S1 MusUdSkjul"),
                                  QStringLiteral("page MusUdSideskift"), QStringLiteral("stop Tid_2"),
                                  QStringLiteral("point K1S1_MU")}));
}

TEST_F(ObjectMouse, EditModePressSelectsAndShiftTogglesTheMultiSelection)
{
    click("K1S1");
    EXPECT_EQ(form->meSelectList(), QStringList{QStringLiteral("K1S1")});
    EXPECT_EQ(form->SelectObject().Ctrl, control("K1S1"));
    EXPECT_FALSE(control("shaA")->isHidden()) << "a single selection shows its grips";

    // Shift adds a name that is missing and removes one that is present: K1S1, then K1S1 and K2S1,
    // then K2S1 alone. With two names selected there is no single current object, hence the null.
    click("K2S1", Qt::ShiftModifier);
    EXPECT_EQ(form->meSelectList(), (QStringList{QStringLiteral("K1S1"), QStringLiteral("K2S1")}));
    EXPECT_TRUE(control("shaA")->isHidden()) << "a multi-selection has no grips";
    EXPECT_EQ(form->SelectObject().Ctrl, nullptr);
    click("K1S1", Qt::ShiftModifier);
    EXPECT_EQ(form->meSelectList(), QStringList{QStringLiteral("K2S1")});
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(ObjectMouse, CtrlAltPressInEditModeFollowsThePageLinkAndSelectsNothing)
{
    // The flag is set by hand in place of holding the two keys.
    form->FollowLinkMode = true;
    click("K1S1");
    EXPECT_EQ(calls, QStringList{QStringLiteral("page ObjektKlikSideskift")});
    EXPECT_TRUE(form->meSelectList().isEmpty());

    calls.clear();
    // With this flag the link is followed under the event name LinkKlikSideskift, not
    // ObjektKlikSideskift.
    form->LinkClicked = true;
    click("K1S1");
    EXPECT_EQ(calls, QStringList{QStringLiteral("page LinkKlikSideskift")});
}

TEST_F(ObjectMouse, PageSoundPlayingWithAosDropsClicks)
{
    form->ProjectIni().writeBool(QStringLiteral("Side1"), QStringLiteral("AOS"), true);
    testMode();
    // False means that the page's sound is still playing. The click made now is dropped, not kept:
    // after the sound is free, one more click gives a count of one, not two.
    editor::SoundFree().PageSoundFree = false;
    click("K1S1");
    advance(500);
    EXPECT_EQ(count(QStringLiteral("point K1S1_MK")), 0);

    editor::SoundFree().PageSoundFree = true;
    click("K1S1");
    advance(100);
    EXPECT_EQ(count(QStringLiteral("point K1S1_MK")), 1);
}

TEST_F(ObjectMouse, OnlyAMoveRecordsAnUndoEntryAndTheKeysAreWritten)
{
    // The history is reached through a free function and may already hold entries, so sizes are
    // compared with the one at the start.
    const int before = int(editor::undoStore().history().size());
    press("K1S1", {}, QPoint(10, 10));
    release("K1S1", {}, QPoint(10, 10));
    EXPECT_EQ(int(editor::undoStore().history().size()), before) << "a press and release at one point is no move";

    // The drag goes from x 10 to x 30 inside the button, which is 20 pixels. The button stands at
    // 100, so the frame's left edge must be at 120 while the button itself has not moved.
    press("K1S1", {}, QPoint(10, 10));
    // While the button is down the outline frame follows the mouse; the object stays.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 10), control("K1S1")->mapToGlobal(QPointF(30, 10)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // The event names the left button as held, which is what makes this movement a drag.
    QApplication::sendEvent(control("K1S1"), &move);
    EXPECT_EQ(editor::OutlineFrame().x1, 120);
    EXPECT_EQ(control("K1S1")->x(), 100);
    // The release at the same point ends the drag: the undo entry is recorded and the new Left is
    // written.
    release("K1S1", {}, QPoint(30, 10));
    ASSERT_EQ(int(editor::undoStore().history().size()), before + 1) << "a purely horizontal drag is a move";
    EXPECT_TRUE(editor::undoStore().history().last().contains(QLatin1String("MoveSizeObject")))
        << editor::undoStore().history().last().toStdString();
    // The object takes the frame's place: 20 pixels to the right, on the grid.
    EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("K1S1"), QStringLiteral("Left"), -1), 120);
}

TEST_F(ObjectMouse, ExecuteOnMcTurnsThePageOnAnyRelease)
{
    form->ProjectIni().writeInteger(QStringLiteral("Project"), QStringLiteral("ExecuteOnMC"), 1);
    auto *next = form->findChild<QAction *>(QStringLiteral("frem1"));
    ASSERT_TRUE(next);
    // Counts how often the next-page command is triggered, whatever that command then does.
    QSignalSpy turned(next, &QAction::triggered);
    testMode();
    form->timers().tiClickDelay->setInterval(300);
    // The page turn itself starts the click delay; it is kept out to see the release alone.
    struct : editor::WindowCommandNeighbours
    {
        void acFremExecute() override {}
    } noTurn;
    // Must be taken out again before the local object goes out of scope, because the editor keeps
    // just the pointer.
    editor::setWindowCommandNeighbours(&noTurn);
    click("K1S1");
    editor::setWindowCommandNeighbours(nullptr);
    EXPECT_EQ(turned.count(), 1);
    EXPECT_FALSE(form->timers().tiClickDelay->isActive()) << "nothing else of the release happens";
}

TEST_F(ObjectMouse, HoldDelayDecidesWhetherAPressCounts)
{
    testMode();
    // 1 ms, the project default: the press runs without waiting.
    click("K1S1");
    advance(100);
    EXPECT_EQ(count(QStringLiteral("point K1S1_MK")), 1);

    // 500 ms and a quick click: the release during the wait stops the delay and drops the press.
    calls.clear();
    advance(1000);
    // With this interval the press handler waits inside WaitWithMessages. The recorder calls
    // duringWait there, so the release arrives while the press is still being handled, as a quick
    // click would deliver it.
    form->timers().tiHoldMouseDelay->setInterval(500);
    mouseNeighbours.duringWait = [this] { release("K1S1"); };
    press("K1S1");
    advance(1000);
    EXPECT_EQ(count(QStringLiteral("point K1S1_MK")), 0);

    // Held for the whole delay: the press goes on and the click runs.
    advance(1000);
    // duringWait was used up by the first press, so nothing interrupts this wait: the clock runs
    // through the whole delay and the release comes after it.
    press("K1S1");
    release("K1S1");
    advance(100);
    EXPECT_EQ(count(QStringLiteral("point K1S1_MK")), 1);
}

TEST_F(ObjectMouse, NewButtonLosesItsDefaultCaptionOnFirstEntry)
{
    auto *button = static_cast<controls::TZelbutton *>(control("K1S1"));
    // The caption that a new button starts with, written to both the control and the project so
    // that the two agree before the pointer enters. The window is still in edit mode.
    button->setCaption(QStringLiteral("Dobbeltklik for at ændre tekst og farve"));
    form->ProjectIni().writeString(QStringLiteral("K1S1"), QStringLiteral("Caption"), button->caption());
    enter("K1S1");
    EXPECT_EQ(button->caption(), QString());
    EXPECT_TRUE(form->ProjectIni().valueExists(QStringLiteral("K1S1"), QStringLiteral("Caption")));
    // The default "x" tells a stored empty caption from a missing key; the key has to stay, with
    // nothing in it.
    EXPECT_EQ(form->ProjectIni().readString(QStringLiteral("K1S1"), QStringLiteral("Caption"), QStringLiteral("x")), QString());
}

TEST_F(ObjectMouse, ReleaseWithTheTargetPickerOpenTogglesTheName)
{
    mouseNeighbours.pickerOpen = true;
    // K2S1 is already picked. The Shift click adds K1S1, giving both; the plain click on K2S1 then
    // removes it and leaves K1S1.
    mouseNeighbours.pickerNames = {QStringLiteral("K2S1")};
    click("K1S1", Qt::ShiftModifier);
    EXPECT_EQ(mouseNeighbours.pickerNames, (QStringList{QStringLiteral("K2S1"), QStringLiteral("K1S1")}));
    EXPECT_TRUE(mouseNeighbours.pickerOpen) << "with Shift the picker stays open";
    click("K2S1");
    EXPECT_EQ(mouseNeighbours.pickerNames, QStringList{QStringLiteral("K1S1")});
    EXPECT_FALSE(mouseNeighbours.pickerOpen);
    EXPECT_TRUE(form->meSelectList().isEmpty()) << "presses with the picker open select nothing";
}

// A click whose control leaves the page before the execute timer fires must not run on
// whatever the mouse reaches next.
TEST_F(ObjectMouse, ClickWhoseControlLeftThePageRunsNothing)
{
    testMode();
    click("K1S1");
    // The click is still waiting for its timer when its button is destroyed. The pending run has
    // to notice this and not fall back on K2S1, which the pointer enters next.
    delete control("K1S1");
    enter("K2S1");
    // The enter has actions of its own, and their lines would hide what the timer does.
    calls.clear();
    // Long past the execute timer, which must have ended without running a click.
    advance(300);
    EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1String(" | ")).toStdString();
    EXPECT_FALSE(form->timers().tiExecuteAFile->isActive());
}

TEST_F(ObjectMouse, RecordButtonsGoUnderAnObjectThatAsksForThem)
{
    form->ProjectIni().writeBool(QStringLiteral("K1S1"), QStringLiteral("showRecButtons"), true);
    click("K1S1");
    QWidget *rec = form->btnRec1();
    ASSERT_FALSE(rec->isHidden());
    // QRect::bottom() is the last row inside the rectangle, so one is added to stand just below
    // it: top 100 and height 40 give a bottom of 139 and a place at 140.
    EXPECT_EQ(rec->pos(), QPoint(control("K1S1")->x(), control("K1S1")->geometry().bottom() + 1));
    EXPECT_EQ(form->btnSletLyd()->pos(), QPoint(rec->x() + rec->width(), rec->y()));
    // Each shows a picture and is named, as a screen reader and a seeing author read it.
    const struct
    {
        QWidget *button;
        const char *name;
    } named[] = {{rec, "Optag lyd"}, {form->btnSletLyd(), "Slet lyd"}};
    for (const auto &n : named) {
        auto *button = qobject_cast<QAbstractButton *>(n.button);
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->icon().isNull()) << n.name;
        EXPECT_EQ(button->accessibleName(), QLatin1String(n.name));
        EXPECT_EQ(button->toolTip(), QLatin1String(n.name));
    }
    // The second button has no showRecButtons key, so selecting it takes the record buttons away.
    click("K2S1");
    EXPECT_TRUE(rec->isHidden());
}

TEST_F(ObjectMouse, ObjectsWithoutKeysTakePressesInBothModes)
{
    // K9S1 has no section in the project text, so the builder and both kinds of press must manage
    // on defaults.
    editor::LoadButtonObject(QStringLiteral("K9S1"));
    control("K9S1")->show();
    click("K9S1");
    EXPECT_EQ(form->meSelectList(), QStringList{QStringLiteral("K9S1")});
    testMode();
    // Lets the delays started by the edit-mode click run out, so that the next press is not
    // ignored.
    advance(1000);
    click("K9S1");
    advance(100);
    EXPECT_EQ(count(QStringLiteral("point K9S1_MK")), 1);
}

TEST_F(ObjectMouse, PressesDuringAPageBuildWaitForTheBuild)
{
    {
        // The build lasts until this object goes out of scope at the inner brace. The press made
        // meanwhile is held back and carried out then, which is why the selection is empty inside
        // the block and filled right after it.
        editor::PageBuildScope building;
        click("K1S1");
        EXPECT_TRUE(form->meSelectList().isEmpty()) << "nothing runs against a half-built page";
    }
    EXPECT_EQ(form->meSelectList(), QStringList{QStringLiteral("K1S1")});
}

// A log file that cannot be written is the log's problem, not the click's.
TEST_F(ObjectMouse, FailedLogWriteLeavesTheClickGoingOn)
{
    // Logging needs three things here: the project switch, a key name on the object, and
    // LValueCap, which takes the button's caption as the value. The caption "Ja~" is logged as
    // "Ja", without the mark at its end.
    form->ProjectIni().writeBool(QStringLiteral("Project"), QStringLiteral("LogActivex"), true);
    form->ProjectIni().writeString(QStringLiteral("K1S1"), QStringLiteral("LKey"), QStringLiteral("Svar"));
    auto *button = static_cast<controls::TZelbutton *>(control("K1S1"));
    button->setCaption(QStringLiteral("Ja~"));
    form->ProjectIni().writeBool(QStringLiteral("Project"), QStringLiteral("LValueCap"), true);
    // The write is reported as failed, yet the drop test and the point event of the same click
    // must still come.
    mouseNeighbours.logWrites = false;
    testMode();
    click("K1S1");
    advance(100);
    EXPECT_EQ(count(QStringLiteral("log Mus Svar=Ja")), 1) << calls.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(count(QStringLiteral("drop K1S1")), 1);
    EXPECT_EQ(count(QStringLiteral("point K1S1_MK")), 1);
}

TEST_F(ObjectMouse, VideoPressOnTheControlStripDoesNothing)
{
    auto *player = new controls::TWindowsMediaPlayer2(form.get());
    player->setObjectName(QStringLiteral("V1S1"));
    player->setGeometry(400, 300, 320, 240);
    // The "full" mode is the one that has the control strip at the bottom of the player.
    player->setUiMode(QStringLiteral("full"));
    editor::AttachVideoHandlers(player);
    player->show();
    testMode();
    // The player is 240 high, so this is 20 pixels above its lower edge, inside the strip. The
    // press at y 100 further down is well clear of it.
    QTest::mousePress(player, Qt::LeftButton, {}, QPoint(100, 240 - 20));
    EXPECT_FALSE(form->timers().tiExecuteAFile->isActive());
    EXPECT_NE(form->SelectObject().Ctrl, nullptr);
    QTest::mouseRelease(player, Qt::LeftButton, {}, QPoint(100, 240 - 20));
    // A second is enough for any delay from the first press to end, so it cannot be the reason for
    // the next result.
    advance(1000);
    QTest::mousePress(player, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(form->timers().tiExecuteAFile->isActive()) << "above the strip the press counts";
}

namespace {

// Adds one cell, F1S1, whose right letter is A. The button K1S1 from the base fixture serves as
// the letter tile, with its caption set by the test.
class CrosswordMouse : public ObjectMouse
{
protected:
    CrosswordMouse()
        : ObjectMouse(QStringLiteral("[Side1]\nCWStyle=1\n[F1S1]\nLeft=500\nTop=300\nWidth=50\nHeight=50\nCWV=A\n"))
    {
    }
};

} // namespace

TEST_F(CrosswordMouse, WrongPairFlashesRightPairPlacesTheTileAndScoresOnce)
{
    // The builder's page section precedes ours in the file; CWStyle is read from the document.
    form->ProjectIni().writeInteger(QStringLiteral("Side1"), QStringLiteral("CWStyle"), 1);
    editor::LoadShapeObject(QStringLiteral("F1S1"));
    auto *cell = qobject_cast<controls::TManyShape *>(control("F1S1"));
    ASSERT_TRUE(cell);
    cell->show();
    auto *tile = static_cast<controls::TZelbutton *>(control("K1S1"));
    tile->setCaption(QStringLiteral("b"));
    testMode();

    // The cell is chosen first and the tile second. Grey marks the cell as waiting for its letter.
    click("F1S1");
    EXPECT_EQ(cell->backColor(), 0xC0C0C0);
    advance(1000);
    // The tile says "b" and the cell wants "A", so the cell turns red for a moment and the choice
    // is dropped. The cell must be clicked again before another tile can be tried.
    click("K1S1");
    EXPECT_EQ(cell->backColor(), core::clRed);
    advance(150);
    EXPECT_EQ(cell->backColor(), core::clWhite) << "the flash ends on its timer";
    EXPECT_EQ(form->CrosswordCell, nullptr);

    // The small "a" has to match the stored "A", so the comparison ignores case.
    tile->setCaption(QStringLiteral("a"));
    advance(1000);
    click("F1S1");
    advance(1000);
    click("K1S1");
    advance(1000);
    // The tile takes over the cell's exact place and size, and the cell is hidden beneath it.
    EXPECT_EQ(tile->geometry(), cell->geometry());
    EXPECT_EQ(tile->font().pointSize(), 35);
    EXPECT_TRUE(cell->isHidden());
    EXPECT_EQ(count(QStringLiteral("point K1S1CWO")), 1);
}

TEST_F(ObjectMouse, PageCanvasPressSelectsThePageAndEndsTheObjectSelection)
{
    click("K1S1");
    ASSERT_EQ(form->meSelectList(), QStringList{QStringLiteral("K1S1")});
    QWidget *page = form->Siden();
    // A press on empty page drops the object selection, makes the page the current object and
    // starts a rubber band from this point. The release ends the band.
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(600, 600));
    EXPECT_TRUE(form->meSelectList().isEmpty());
    EXPECT_EQ(form->SelectObject().Ctrl, page);
    EXPECT_TRUE(form->RubberBandActive);
    EXPECT_EQ(form->PressPoint, QPoint(600, 600));
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(650, 650));
    EXPECT_FALSE(form->RubberBandActive);

    // In test mode with ExecuteOnMC a click on the page turns to the next page.
    form->ProjectIni().writeInteger(QStringLiteral("Project"), QStringLiteral("ExecuteOnMC"), 1);
    // The same press on the page means something else in test mode, so the spy is set up before
    // the switch.
    QSignalSpy turned(form->findChild<QAction *>(QStringLiteral("frem1")), &QAction::triggered);
    testMode();
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(600, 600));
    EXPECT_EQ(turned.count(), 1);
}

TEST_F(ObjectMouse, ShowingAPageHidesTheRecordButtons)
{
    form->ProjectIni().writeBool(QStringLiteral("K1S1"), QStringLiteral("showRecButtons"), true);
    // Brings the record buttons out first; without the assert that follows, the test would pass
    // for buttons that were never shown.
    click("K1S1");
    ASSERT_FALSE(form->btnRec1()->isHidden());
    // The reset that the page display runs while it tears the old page down.
    editor::showPageNeighbours().ResetRecordButtons();
    EXPECT_TRUE(form->btnRec1()->isHidden());
    EXPECT_TRUE(form->btnSletLyd()->isHidden());
}

TEST_F(ObjectMouse, PointerGoesToAClickableObjectsCentreAndItsPlaceIsStored)
{
    form->ProjectIni().writeBool(QStringLiteral("Project"), QStringLiteral("CMouse"), true);
    // A one-time flag: the first enter leaves the pointer alone and removes the key, and the
    // second enter moves the pointer and stores its place.
    core::SettingsIni().writeBool(QStringLiteral("QTB"), QStringLiteral("LBV"), true);
    testMode();
    enter("K1S1");
    EXPECT_FALSE(core::SettingsIni().valueExists(QStringLiteral("QTB"), QStringLiteral("MousePosX")))
        << "LBV set: the pointer stays";
    EXPECT_FALSE(core::SettingsIni().valueExists(QStringLiteral("QTB"), QStringLiteral("LBV"))) << "LBV is used once";

    // The pointer has to leave before it can enter again.
    leave("K1S1");
    enter("K1S1");
    // K1S1 is 80 by 40, so its centre is at 40, 20. The settings hold it in screen coordinates.
    const QPoint centre = control("K1S1")->mapToGlobal(QPoint(40, 20));
    EXPECT_EQ(core::SettingsIni().readInteger(QStringLiteral("QTB"), QStringLiteral("MousePosX"), -1), centre.x());
    EXPECT_EQ(core::SettingsIni().readInteger(QStringLiteral("QTB"), QStringLiteral("MousePosY"), -1), centre.y());
}

TEST(ObjectLinkButtons, FollowThePageTargetOfTheObject)
{
    const struct
    {
        const char *skiftTil;
        const char *mk2p;
        bool addNewPage, followLink, followEnabled, subProjectEnabled, deleteLink;
    } cases[] = {
        {"1", "", true, false, true, false, false},       // no page target yet
        {"4", "", false, true, true, false, true},        // a page of this project
        {"1", "Andet.qtp", false, true, false, true, false}, // a page of another project
    };
    for (const auto &c : cases) {
        // The last argument is the number of the current page. A SkiftTil of "1" on page 1
        // therefore means no target, "4" is a link to another page, and a file name in the second
        // argument decides the matter even though SkiftTil is still 1.
        const editor::ObjectLinkButtons b =
            editor::ObjectLinkButtonsFor(QLatin1String(c.skiftTil), QLatin1String(c.mk2p), 1);
        EXPECT_EQ(b.addNewPageVisible, c.addNewPage) << c.skiftTil << c.mk2p;
        EXPECT_EQ(b.followLinkVisible, c.followLink) << c.skiftTil << c.mk2p;
        EXPECT_EQ(b.followLinkEnabled, c.followEnabled) << c.skiftTil << c.mk2p;
        EXPECT_EQ(b.goToSubProjectEnabled, c.subProjectEnabled) << c.skiftTil << c.mk2p;
        EXPECT_EQ(b.deleteLinkEnabled, c.deleteLink) << c.skiftTil << c.mk2p;
    }
}

TEST_F(ObjectMouse, EditModePressSetsTheToolButtonsAndTheAlignCaption)
{
    // A target other than the current page 1, so the link can be deleted. The caption below shows
    // the stored height, width, top and left of the button.
    form->ProjectIni().writeInteger(QStringLiteral("K1S1"), QStringLiteral("SkiftTil"), 3);
    click("K1S1");
    ASSERT_EQ(mouseNeighbours.linkButtons.size(), 1);
    EXPECT_TRUE(mouseNeighbours.linkButtons[0].deleteLinkEnabled);
    EXPECT_EQ(mouseNeighbours.alignCaption,
              QStringLiteral("Juster valgte objekter     Højde: 40 Bredde: 80 Top: 100 Venstre: 100"));
}

TEST_F(ObjectMouse, PicturePressInTestModeWaitsForItsClickToRun)
{
    auto *picture = new controls::TImage2(form.get());
    // Made by hand and given the window's handlers, without the page's builder. The form is its
    // parent and destroys it.
    picture->setObjectName(QStringLiteral("B1S1"));
    picture->setGeometry(500, 400, 100, 50);
    editor::AttachImageHandlers(picture);
    picture->show();
    form->ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("MusKlikVis"), QStringLiteral("K2S1"));
    testMode();
    // The press alone is sent, with no release, so the click seen after 150 ms can come only from
    // the press. The release at the end must not add another.
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(count(QStringLiteral("point B1S1_MK")), 0) << "the press returns at once; its click runs from its timer";
    advance(150);
    EXPECT_EQ(count(QStringLiteral("point B1S1_MK")), 1);
    EXPECT_EQ(count(QStringLiteral("show B1S1 MusKlikVis")), 1);
    EXPECT_DOUBLE_EQ(form->fObjects, 0.5);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(count(QStringLiteral("point B1S1_MK")), 1);
}

namespace {

/// A picture object of page 1 with the main window's picture handlers.
controls::TImage2 *addPicture(editor::TMainForm &form, const char *name)
{
    // The form owns the picture, so callers keep the pointer for the test and do not delete it.
    auto *picture = new controls::TImage2(&form);
    picture->setObjectName(QLatin1String(name));
    picture->setGeometry(500, 400, 100, 50);
    editor::AttachImageHandlers(picture);
    picture->show();
    return picture;
}

void writeProjectFile(editor::TMainForm &form, const QString &relative, const QByteArray &bytes)
{
    const QString path = form.DataFolder() + relative;
    // Folders on the way to the file are created first, since opening a file for writing does not
    // make them.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed ASSERT returns from this helper and not from the test that called it; it also
    // requires the function to return void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST_F(ObjectMouse, PicturePressInEditModeFillsThePictureWindow)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The picture is 4 wide and 3 high, so row 2 is the last one. The colour 10, 20, 30 is 0A, 14
    // and 1E in hexadecimal and reads 0x1E140A with blue first.
    image.setPixelColor(1, 2, QColor(10, 20, 30));
    const QString pictures = form->DataFolder() + QStringLiteral("billeder/");
    QDir().mkpath(pictures);
    ASSERT_TRUE(image.save(pictures + QStringLiteral("B1S1.png")));

    core::IniDocument &ini = form->ProjectIni();
    ini.writeString(QStringLiteral("B1S1"), QStringLiteral("fileext"), QStringLiteral(".png"));
    ini.writeString(QStringLiteral("B1S1"), QStringLiteral("TTT"), QStringLiteral("Et tip"));
    ini.writeBool(QStringLiteral("B1S1"), QStringLiteral("VisObjekt"), false);
    ini.writeBool(QStringLiteral("B1S1"), QStringLiteral("ShowPopUp"), true);
    ini.writeBool(QStringLiteral("B1S1"), QStringLiteral("Transperant"), true);
    // The second picture stores nothing but its JPEG extension, so its fields show the defaults:
    // visible, no pop-up and not transparent.
    ini.writeString(QStringLiteral("B2S1"), QStringLiteral("fileext"), QStringLiteral(".jpg"));
    controls::TImage2 *first = addPicture(*form, "B1S1");
    controls::TImage2 *second = addPicture(*form, "B2S1");

    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(mouseNeighbours.pictureFields.size(), 1);
    // A reference into the recorder's list. The next press appends to that list and may move its
    // elements, so it is used just for the checks before that press.
    const editor::PicturePropertyFields &f = mouseNeighbours.pictureFields[0];
    EXPECT_EQ(f.edTTT, QStringLiteral("Et tip"));
    EXPECT_FALSE(f.cbVisible);
    EXPECT_TRUE(f.cbShowInPopup);
    EXPECT_TRUE(f.cbCloseOnPageChange);
    EXPECT_TRUE(f.closeOnPageChangeEnabled) << "only a pop-up picture closes on a page change";
    EXPECT_TRUE(f.cbTransperant);
    // The picture's own default: column 1 of its last row, as 0x00BBGGRR; then written back.
    EXPECT_EQ(f.transparentColor, 0x1E140Au);
    EXPECT_EQ(ini.readInteger(QStringLiteral("B1S1"), QStringLiteral("TransperantColor"), -1), 0x1E140A);
    EXPECT_EQ(form->meSelectList(), QStringList{QStringLiteral("B1S1")}) << "the press goes on to the dispatcher";

    // A stored colour wins over the picture's; a JPEG picture offers its conversion.
    advance(500);
    // 0xFF differs from the colour found in the picture, so the check shows which of the two was
    // used.
    ini.writeInteger(QStringLiteral("B1S1"), QStringLiteral("TransperantColor"), 0xFF);
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(mouseNeighbours.pictureFields.last().transparentColor, 0xFFu);
    advance(500);
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(10, 10));
    const editor::PicturePropertyFields &plain = mouseNeighbours.pictureFields.last();
    EXPECT_TRUE(plain.cbVisible);
    EXPECT_FALSE(plain.closeOnPageChangeEnabled);
    EXPECT_FALSE(plain.cbTransperant);
    // One value for each of the three presses: the PNG twice, then the JPEG.
    EXPECT_EQ(mouseNeighbours.convertItem, (QList<bool>{false, false, true}));
}

TEST_F(ObjectMouse, GifPressSetsItsAnimationItem)
{
    auto *gif = new controls::TGif(form.get());
    gif->setObjectName(QStringLiteral("G1S1"));
    gif->setGeometry(500, 400, 100, 50);
    editor::AttachGifHandlers(gif);
    gif->show();
    const struct
    {
        bool animate;
        Qt::MouseButton button;
        const char *item;
    } cases[] = {
        {true, Qt::LeftButton, "gif item 1 Start animation 44"}, // a left press stops it first
        {true, Qt::RightButton, "gif item 1 Stop animation 61"},
        {false, Qt::RightButton, "gif item 1 Start animation 44"},
    };
    // The state is set again before each click, because a left press changes it. A running
    // animation is stopped by the left press and the item then offers to start it; a right press
    // leaves it running, so the item offers to stop it.
    for (const auto &c : cases) {
        calls.clear();
        gif->setAnimate(c.animate);
        QTest::mouseClick(gif, c.button, {}, QPoint(10, 10));
        EXPECT_TRUE(calls.contains(QLatin1String(c.item))) << c.item << calls.join(QLatin1String(" | ")).toStdString();
        advance(500);
    }
    EXPECT_EQ(mouseNeighbours.gifFields.size(), 3);
}

TEST_F(ObjectMouse, ButtonPressesNeedANodeAndWaitForTheMemoryTurn)
{
    // A button that is none of the page's objects takes no press.
    auto *stray = new controls::TZelbutton(form.get());
    stray->setObjectName(QStringLiteral("K9S1"));
    stray->setGeometry(500, 400, 80, 40);
    editor::AttachButtonHandlers(stray);
    stray->show();
    QTest::mouseClick(stray, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(form->meSelectList().isEmpty());

    // A real button's press focuses the text of the button windows.
    click("K1S1");
    EXPECT_EQ(form->meSelectList(), QStringList{QStringLiteral("K1S1")});
    // One and not two: the press on the stray button did not reach the text focus either.
    EXPECT_EQ(mouseNeighbours.buttonTextFocus, 1);

    // While the memory game shows a pair, presses and releases on buttons are ignored.
    testMode();
    calls.clear();
    // Both the press and the release must be ignored, so not even the drop line of the release may
    // appear. With the flag cleared the same click runs as usual.
    mouseNeighbours.memoryTurn = true;
    click("K1S1");
    advance(500);
    EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1String(" | ")).toStdString();
    mouseNeighbours.memoryTurn = false;
    click("K1S1");
    advance(500);
    EXPECT_EQ(count(QStringLiteral("point K1S1_MK")), 1);
}

TEST_F(ObjectMouse, DottedCutFrameKeepsTheSelectionOfAButtonPress)
{
    auto *cut = form->findChild<controls::TShape2 *>(QStringLiteral("shCut"));
    ASSERT_TRUE(cut);
    testMode();
    // The frame is visible in both rounds and just its pen differs. K2S1 is made the current
    // object before each press: a solid frame lets the press change it to K1S1, a dotted one keeps
    // K2S1.
    for (const bool dotted : {false, true}) {
        cut->setPenStyle(dotted ? controls::psDot : controls::psSolid);
        cut->show();
        form->SelectObject().Ctrl = control("K2S1");
        press("K1S1");
        EXPECT_EQ(form->SelectObject().Ctrl, dotted ? control("K2S1") : control("K1S1")) << "dotted " << dotted;
        release("K1S1");
        // Lets the click of this round finish before the next press.
        advance(500);
    }
}

TEST_F(ObjectMouse, TestModePicturePressRendersItsLabelAndReadsItsRichText)
{
    core::IniDocument &ini = form->ProjectIni();
    ini.writeBool(QStringLiteral("B1S1"), QStringLiteral("Dragable"), true);
    ini.writeBool(QStringLiteral("B1S1"), QStringLiteral("ZuzeRavaShowHide"), true);
    // A rich text file with a font table and a bold word. What is spoken must be the plain words
    // alone, "Hej med dig".
    writeProjectFile(*form, QStringLiteral("tekster/B1S1.txt"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hej {\\b med} dig\\par}");
    controls::TImage2 *picture = addPicture(*form, "B1S1");
    testMode();
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(10, 10));
    advance(150);
    // Keeps the three kinds of line whose order matters here. The label is rendered before the
    // point and again after it, and the text is spoken last.
    QStringList road;
    for (const QString &line : calls) {
        if (line.startsWith(QLatin1String("render")) || line.startsWith(QLatin1String("speak")) || line.startsWith(QLatin1String("point")))
            road << line;
    }
    EXPECT_EQ(road, (QStringList{QStringLiteral("render B1S1 1"), QStringLiteral("point B1S1_MK"), QStringLiteral("render B1S1 1"),
                                 QStringLiteral("speak Hej med dig")}));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(10, 10));
}

TEST_F(ObjectMouse, PageCanvasPressSetsTheFrameAndOffersAMetafilePaste)
{
    auto *paste = form->findChild<QAction *>(QStringLiteral("Indstmetafil1"));
    ASSERT_TRUE(paste);
    QWidget *page = form->Siden();
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/x-wmf"), QByteArray("\\xD7\\xCD\\xC6\\x9A"));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(600, 500));
    EXPECT_TRUE(paste->isVisible());
    const editor::movesize::Frame frame = editor::OutlineFrame();
    // Both corners start at the pressed point, which gives a frame of no size that a later
    // movement can stretch.
    EXPECT_EQ((QList<int>{frame.x1, frame.y1, frame.x2, frame.y2}), (QList<int>{600, 500, 600, 500}));
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(600, 500));

    // Replaces the metafile on the clipboard. The next press must look again and hide the paste
    // item it showed before.
    QGuiApplication::clipboard()->setText(QStringLiteral("tekst"));
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(600, 500));
    EXPECT_FALSE(paste->isVisible());
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(600, 500));
}

namespace {

/// The video window, as far as a followed video link plays in it.
class PlayingVideoWindow : public editor::VideoWindowAccess
{
public:
    bool ensureCreated() override { return true; }
    // The interface wants a changeable widget from a const method, hence the cast. The widget
    // belongs to this object and lives as long as it does.
    QWidget *window() const override { return const_cast<QWidget *>(&m_window); }
    void setVideoObject(QWidget *) override {}
    void setLinkControl(QWidget *) override {}
    // The address and the play state are all that is remembered; the other setters are left empty.
    void setURL(const QString &u) override { url = u; }
    void setMute(bool) override {}
    void setCurrentPosition(double) override {}
    void play() override { state = 3; }
    int playState() const override { return state; }
    void N1001Click() override {}

    QString url;
    int state = 0;

private:
    QWidget m_window;
};

class VideoWindowNeighbours : public editor::EditorWindowNeighbours
{
public:
    // Installed on construction and removed on destruction, so a test keeps one as a local for as
    // long as the link may be followed.
    VideoWindowNeighbours() { editor::setEditorWindowNeighbours(this); }
    ~VideoWindowNeighbours() override { editor::setEditorWindowNeighbours(nullptr); }
    // Returns the address of a member, valid for the life of this object.
    editor::VideoWindowAccess *videoWindow() override { return &video; }

    PlayingVideoWindow video;
};

} // namespace

TEST_F(ObjectMouse, CtrlAltPressPlaysALinkedVideoInsteadOfThePageLink)
{
    VideoWindowNeighbours neighbours;
    form->ProjectIni().writeBool(QStringLiteral("K1S1"), QStringLiteral("ExVideoIV"), true);
    // The test writes no such film; what counts is that the name is given to the player as a path
    // in the billeder folder.
    form->ProjectIni().writeString(QStringLiteral("K1S1"), QStringLiteral("ExeFile"), QStringLiteral("film.mp4"));
    form->FollowLinkMode = true;
    click("K1S1");
    EXPECT_TRUE(neighbours.video.url.endsWith(QLatin1String("billeder/film.mp4"))) << neighbours.video.url.toStdString();
    EXPECT_TRUE(calls.isEmpty()) << "the opened link ends the press";
    // Following the link uses the mode up, so the next press is an ordinary one.
    EXPECT_FALSE(form->FollowLinkMode);
    EXPECT_TRUE(form->meSelectList().isEmpty());
}
