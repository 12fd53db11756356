/*
 * Sends presses and releases through the page mouse functions and checks what they ask of their
 * host, in which order, and what they leave in the pending click and the click timers.
 * RecordingMouseHost writes the requests into one list of strings; PressRecordingHost adds the
 * steps that come before a press is dispatched, each of which can end it, and a small local host
 * covers presses on the page itself. Whether a press counts depends on state the hosts hold, such
 * as running timers, flags and ini keys, so the tests set that state first and press afterwards.
 * Where time matters, a manual clock is opened before the hosts and moves only when the test lets
 * it pass.
 */
#include "controls/objects/zel_button.h"
#include "core/project/ini_document.h"
#include "media/page/page_mouse.h"
#include "media/page/pending_click.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace quorelle;

namespace {

/// A page of plain widgets with the click road's timers on the test clock; what the road
/// asks of its program is recorded one line each.
class RecordingMouseHost : public media::PageMouseHost
{
public:
    RecordingMouseHost()
    {
        page.resize(800, 600);
        // The page owns the button as its parent, until leavePage() takes it off.
        button = new QWidget(&page);
        button->setObjectName(QStringLiteral("K1S1"));
        button->setGeometry(100, 100, 81, 40);
        execute.setInterval(100);
        doubleClick.setInterval(400);
        afterExecute.setInterval(500);
        clickDelay.setInterval(300);
    }

    const core::IniDocument &project() const override { return ini; }
    int currentPage() const override { return 1; }
    media::PendingClick &pendingClick() override { return click; }
    platform::Timer &clickTimer(media::ClickTimer which) override
    {
        // Indexed by the numeric value of ClickTimer, so this order has to follow the order of the
        // enum. A new enum value needs a new entry here.
        platform::Timer *const inOrder[] = {&execute, &doubleClick, &afterExecute, &clickDelay};
        return *inOrder[int(which)];
    }
    bool bothScanFramesShown() const override { return scanFrames; }
    void warn() override { calls << QStringLiteral("warn"); }
    void setDragActive(bool active) override { dragActive = active; }
    void setPress(const QPoint &at, const QPoint &centre) override
    {
        press = at;
        startCentre = centre;
    }
    bool pageSoundFree() const override { return soundFree; }
    void showPressCursor() override {}
    void renderTextLabel(QWidget *) override {}
    QString pictureText(const QString &) const override { return QString(); }
    void speak(const QString &) override {}
    void nextPage() override { calls << QStringLiteral("next page"); }
    void logClick(QWidget *control) override { calls << QStringLiteral("log ") + control->objectName(); }
    void dropDragged(QWidget *control) override { calls << QStringLiteral("drop ") + control->objectName(); }

    /// The page left: its objects are taken off it before they are freed.
    void leavePage() { button->setParent(nullptr); }

    QWidget page;
    QWidget *button = nullptr;
    core::IniDocument ini;
    media::PendingClick click;
    platform::Timer execute, doubleClick, afterExecute, clickDelay;
    bool scanFrames = false;
    bool soundFree = true;
    bool dragActive = false;
    QPoint press, startCentre;
    QStringList calls;
};

} // namespace

TEST(PageMouse, APressBecomesThePendingClickUnlessTheRoadRefusesIt)
{
    test::ManualClockScope clock(1000);
    const struct
    {
        const char *what;
        // The state the host is in before the press.
        bool scanFrames, aos, soundFree, afterExecute, doubleClick;
        // What the press leaves behind. The click and the drag are judged apart: AOS and a just
        // started outside file refuse the click but still let the drag begin, while the two scan
        // frames refuse both.
        bool pending, executes, dragActive;
    } cases[] = {
        {"a plain press", false, false, true, false, false, true, true, true},
        {"both scan frames shown", true, false, true, false, false, false, false, false},
        {"AOS while the page sound plays", false, true, false, false, false, false, false, true},
        {"AOS after the page sound", false, true, true, false, false, true, true, true},
        {"an outside file just started", false, false, true, true, false, false, false, true},
        {"the second press of a double click", false, false, true, false, true, true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RecordingMouseHost host;
        host.scanFrames = c.scanFrames;
        host.soundFree = c.soundFree;
        // The key belongs to the section of the page shown, and currentPage() answers 1, hence
        // Side1.
        if (c.aos)
            host.ini.writeBool(QStringLiteral("Side1"), QStringLiteral("AOS"), true);
        // A running timer is the whole signal: nothing else tells the press that an outside file
        // was just started, or below that a first click came shortly before. The second press of a
        // double click does become pending, but the execute timer is not started for it.
        if (c.afterExecute)
            host.afterExecute.start();
        if (c.doubleClick)
            host.doubleClick.start();
        media::ObjectPressed(host, 5, 7, Qt::LeftButton, host.button);
        EXPECT_EQ(host.click.pending(), c.pending);
        EXPECT_EQ(host.execute.isActive(), c.executes);
        EXPECT_EQ(host.dragActive, c.dragActive);
        EXPECT_EQ(host.calls.contains(QStringLiteral("warn")), c.scanFrames);
        if (c.dragActive) {
            EXPECT_EQ(host.press, QPoint(5, 7));
            // 100 + 81 / 2 = 140 and 100 + 40 / 2 = 120. QRect::center() would give 119 for the
            // second, so it cannot stand in for this sum.
            EXPECT_EQ(host.startCentre, QPoint(140, 120)) << "left + width div 2, top + height div 2";
        }
    }
}

TEST(PageMouse, AReleaseLogsAndDropsOnlyThePressOfThePageShown)
{
    test::ManualClockScope clock(1000);
    RecordingMouseHost host;
    media::ObjectPressed(host, 5, 5, Qt::LeftButton, host.button);
    media::ObjectReleased(host, host.button);
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("log K1S1"), QStringLiteral("drop K1S1")}));
    EXPECT_FALSE(host.dragActive);
    EXPECT_TRUE(host.clickDelay.isActive());
    host.calls.clear();
    // The clock has not moved since the first release, so its click delay of 300 ms is still
    // running and this release records nothing.
    media::ObjectReleased(host, host.button);
    EXPECT_TRUE(host.calls.isEmpty()) << "inside the click delay";

    // Pressed, then the page is left before the click ran and before the release.
    RecordingMouseHost left;
    media::ObjectPressed(left, 5, 5, Qt::LeftButton, left.button);
    ASSERT_EQ(left.click.control(), left.button);
    // The button is still alive here. Taking it off its page is enough to end the pending press,
    // so the click does not depend on the widget being deleted.
    left.leavePage();
    EXPECT_FALSE(left.click.pending());
    EXPECT_TRUE(left.click.pressed().isNull()) << "the execute timer finds no control to click";
    // Declared after the host and so destroyed before it: the widget leaves its parent's child
    // list first, and the page does not free it a second time.
    auto next = std::make_unique<QWidget>(&left.page);
    media::ObjectReleased(left, next.get());
    EXPECT_TRUE(left.calls.isEmpty()) << "the left page's press is not logged or dropped on the next";
    // Without a parent the button is no longer freed by the page, so the test has to do it.
    delete left.button;

    // ExecuteOnMC: every release turns the page instead.
    RecordingMouseHost turning;
    // With the key set, the release records the page turn alone, with no log or drop line.
    turning.ini.writeInteger(QStringLiteral("Project"), QStringLiteral("ExecuteOnMC"), 1);
    media::ObjectPressed(turning, 5, 5, Qt::LeftButton, turning.button);
    media::ObjectReleased(turning, turning.button);
    EXPECT_EQ(turning.calls, QStringList{QStringLiteral("next page")});
}

namespace {

/// The press road's steps as the host is asked them, one line each.
class PressRecordingHost : public RecordingMouseHost
{
public:
    PressRecordingHost()
    {
        hold.setInterval(500);
        video = new QWidget(&page);
        video->setObjectName(QStringLiteral("V1S1"));
        video->setGeometry(200, 200, 320, 240);
    }

    bool holdGateOn() const override { return gate; }
    platform::Timer *holdTimer() override { return &hold; }
    bool *holdDelayPassed() override { return &holdPassed; }
    // True lets the press go on and false ends it at this step, whatever the name suggests.
    bool pressTaken(media::PressKind, QWidget *c, Qt::MouseButton, const QPoint &) override
    {
        calls << QStringLiteral("taken ") + c->objectName();
        return take;
    }
    // False ends the press after the counting and before the control is selected.
    bool takeCountedPress(media::PressKind, QWidget *c) override
    {
        calls << QStringLiteral("counted ") + c->objectName();
        return select;
    }
    void selectControl(QWidget *c) override { calls << QStringLiteral("select ") + c->objectName(); }
    // Deleting the control stands for a page change during the preparation. The answer is still
    // true, so the caller cannot learn of it from the return value and has to notice for itself
    // that the control is gone. The name is recorded before the delete, since it cannot be read
    // afterwards.
    bool preparePress(media::PressKind, QWidget *c, Qt::MouseButton, const QPoint &) override
    {
        calls << QStringLiteral("prepare ") + c->objectName();
        if (prepareTakesControl)
            delete c;
        return true;
    }
    // On the 240 pixel high video the strip starts at 240 - 55 = 185, so a press at y 230 lies on
    // it and one at y 10 lies on the picture.
    int videoControlStrip(QWidget *) const override { return 55; }
    // Passes the press on to the base class, so that it really becomes the pending click and the
    // tests can check that as well as the recorded line.
    void dispatchPress(media::PressKind kind, int x, int y, Qt::MouseButton b, QWidget *c) override
    {
        calls << QStringLiteral("dispatch ") + c->objectName();
        media::PageMouseHost::dispatchPress(kind, x, y, b, c);
    }
    void buttonPressed(QWidget *c) override { calls << QStringLiteral("button ") + c->objectName(); }
    void speak(const QString &text) override { calls << QStringLiteral("say ") + text; }

    platform::Timer hold;
    // Tells a press held to its end from one let go early: the hold timer is stopped in both
    // cases, and this flag is set only in the first.
    bool holdPassed = true;
    bool gate = false, take = true, select = true, prepareTakesControl = false;
    QWidget *video = nullptr;
};

} // namespace

TEST(PageMouse, ACountedPressSelectsPreparesAndDispatchesInThatOrderUnlessAStepEndsIt)
{
    test::ManualClockScope clock(1000);
    const struct
    {
        const char *what;
        bool take, select, prepareTakesControl;
        bool onVideoStrip;
        // The exact lines expected, in order. A press that is ended early shows up as a shorter
        // list, and the button step is missing for a video even when it is dispatched.
        QStringList calls;
    } cases[] = {
        {"a plain press", true, true, false, false,
         {"taken K1S1", "counted K1S1", "select K1S1", "prepare K1S1", "dispatch K1S1", "button K1S1"}},
        {"refused by the program", false, true, false, false, {"taken K1S1"}},
        {"the counted press refused (the editor's cut frame)", true, false, false, false, {"taken K1S1", "counted K1S1"}},
        {"the preparation's page change took the control", true, true, true, false,
         {"taken K1S1", "counted K1S1", "select K1S1", "prepare K1S1"}},
        {"a press on a video's control strip", true, true, false, true, {"taken V1S1", "counted V1S1", "select V1S1"}},
        {"a press on a video's picture", true, true, false, false,
         {"taken V1S1", "counted V1S1", "select V1S1", "prepare V1S1", "dispatch V1S1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PressRecordingHost host;
        host.take = c.take;
        host.select = c.select;
        host.prepareTakesControl = c.prepareTakesControl;
        // The name in the first expected line decides which control is pressed, so a new case
        // needs no extra column for it.
        const bool video = c.calls.first().endsWith(QLatin1String("V1S1"));
        QWidget *pressed = video ? host.video : host.button;
        const QPoint at = c.onVideoStrip ? QPoint(100, 230) : QPoint(10, 10);
        media::PressPageObject(host, video ? media::PressKind::Video : media::PressKind::Button, pressed, Qt::LeftButton, at);
        EXPECT_EQ(host.calls, c.calls);
        // A press becomes pending in the dispatch step and not sooner, so the expected list also
        // tells whether a click should be waiting.
        EXPECT_EQ(host.click.pending(), c.calls.contains(QStringLiteral("dispatch ") + (video ? "V1S1" : "K1S1")));
    }
}

TEST(PageMouse, TheHoldMouseGateCountsOnlyAPressHeldToItsEndAndNoneInsideTheClickDelay)
{
    test::ManualClockScope clock(1000);
    PressRecordingHost host;
    host.gate = true;
    media::PressPageObject(host, media::PressKind::Shape, host.button, Qt::LeftButton, QPoint(3, 3));
    EXPECT_TRUE(host.hold.isActive());
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("taken K1S1")}) << "not counted while the gate waits";
    // The release stops the gate's timer before it ran out: the press is dropped.
    host.hold.stop();
    // 600 ms is more than the 500 ms of the hold timer. The press would have been counted by now
    // if stopping the timer had not dropped it.
    clock.pass(600);
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("taken K1S1")});

    PressRecordingHost held;
    held.gate = true;
    // Plays the program's side of the gate. The flag is set before the timer is stopped, because a
    // stopped timer with the flag unset is what a release looks like. With the timer as context
    // object the connection goes away together with it.
    QObject::connect(&held.hold, &platform::Timer::timeout, &held.hold, [&held] {
        held.holdPassed = true;
        held.hold.stop();
    });
    media::PressPageObject(held, media::PressKind::Shape, held.button, Qt::LeftButton, QPoint(3, 3));
    clock.pass(600);
    EXPECT_TRUE(held.calls.contains(QStringLiteral("dispatch K1S1"))) << held.calls.join(QLatin1Char('|')).toStdString();

    PressRecordingHost delayed;
    delayed.gate = true;
    delayed.clickDelay.start();
    media::PressPageObject(delayed, media::PressKind::Shape, delayed.button, Qt::LeftButton, QPoint(3, 3));
    EXPECT_FALSE(delayed.hold.isActive()) << "a press inside the click delay is ignored";
    // Long enough for both the 300 ms click delay and the 500 ms hold, which shows that the press
    // was dropped and not merely put off.
    clock.pass(600);
    EXPECT_FALSE(delayed.calls.contains(QStringLiteral("select K1S1")));
}

TEST(PageMouse, ASpeakingButtonSaysItsCaptionWithBlanksForTildesOnlyInPlay)
{
    test::ManualClockScope clock(1000);
    PressRecordingHost host;
    auto *button = new controls::TZelbutton(&host.page);
    button->setObjectName(QStringLiteral("K2S1"));
    button->setCaption(QStringLiteral("god~dag"));
    // The key is read from the section that bears the button's object name, so it has to match the
    // name set above.
    host.ini.writeBool(QStringLiteral("K2S1"), QStringLiteral("ZuzeRavaShowHide"), true);
    media::PressPageObject(host, media::PressKind::Button, button, Qt::LeftButton, QPoint(3, 3));
    // Looks for the one line among the others, since the ordinary steps of the press are recorded
    // in the same list.
    EXPECT_TRUE(host.calls.contains(QStringLiteral("say god dag"))) << host.calls.join(QLatin1Char('|')).toStdString();
}

TEST(PageMouse, APressOnThePageIsRefusedWhileRecordingAndOtherwiseTakesThePagesSteps)
{
    // The two questions record nothing themselves, so an empty list means that the press was
    // refused before its first step.
    struct PageHost : RecordingMouseHost
    {
        bool pageTakesPress() override { return takes; }
        bool refusedWhileRecording() override { return recording; }
        void hideRecordButtons() override { calls << QStringLiteral("hide record buttons"); }
        void setPagePress(const QPoint &at) override { calls << QStringLiteral("press %1,%2").arg(at.x()).arg(at.y()); }
        void saveProject() override { calls << QStringLiteral("save"); }
        void pagePressed(Qt::MouseButton, const QPoint &) override { calls << QStringLiteral("page selected"); }
        bool takes = true, recording = false;
    };
    PageHost host;
    media::PagePressed(host, Qt::LeftButton, QPoint(7, 9));
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("hide record buttons"), QStringLiteral("press 7,9"), QStringLiteral("save"),
                                       QStringLiteral("page selected")}));
    PageHost recording;
    recording.recording = true;
    media::PagePressed(recording, Qt::LeftButton, QPoint(7, 9));
    EXPECT_TRUE(recording.calls.isEmpty());
    PageHost refusing;
    refusing.takes = false;
    // Both refusals are set at once, and the press still has to end without a single step.
    refusing.recording = true;
    media::PagePressed(refusing, Qt::LeftButton, QPoint(7, 9));
    EXPECT_TRUE(refusing.calls.isEmpty());
}
