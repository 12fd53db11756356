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
        bool scanFrames, aos, soundFree, afterExecute, doubleClick;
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
        if (c.aos)
            host.ini.writeBool(QStringLiteral("Side1"), QStringLiteral("AOS"), true);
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
    media::ObjectReleased(host, host.button);
    EXPECT_TRUE(host.calls.isEmpty()) << "inside the click delay";

    // Pressed, then the page is left before the click ran and before the release.
    RecordingMouseHost left;
    media::ObjectPressed(left, 5, 5, Qt::LeftButton, left.button);
    ASSERT_EQ(left.click.control(), left.button);
    left.leavePage();
    EXPECT_FALSE(left.click.pending());
    EXPECT_TRUE(left.click.pressed().isNull()) << "the execute timer finds no control to click";
    auto next = std::make_unique<QWidget>(&left.page);
    media::ObjectReleased(left, next.get());
    EXPECT_TRUE(left.calls.isEmpty()) << "the left page's press is not logged or dropped on the next";
    delete left.button;

    // ExecuteOnMC: every release turns the page instead.
    RecordingMouseHost turning;
    turning.ini.writeInteger(QStringLiteral("Project"), QStringLiteral("ExecuteOnMC"), 1);
    media::ObjectPressed(turning, 5, 5, Qt::LeftButton, turning.button);
    media::ObjectReleased(turning, turning.button);
    EXPECT_EQ(turning.calls, QStringList{QStringLiteral("next page")});
}
