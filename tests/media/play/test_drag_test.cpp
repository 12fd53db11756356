/*
 * Plays presses, moves and releases against the test-mode drag functions, then checks where the
 * widget ended up and what the host was told to do. The host holds the state those functions read
 * back: the press point, the centre at the press, the names already dropped and two INI documents.
 * Its actions append text to one list, so comparing that list checks their order as well. A test
 * adds its objects, shows the page, presses, and only then drags.
 */
#include "controls/objects/zel_button.h"
#include "core/project/ini_document.h"
#include "media/play/test_drag.h"

#include <QPointer>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace quorelle;

namespace {

/// A page of plain widgets; the drop's actions are recorded one line each, in order.
class TestDragRecordingHost : public media::DragHost
{
public:
    TestDragRecordingHost() { page.resize(800, 600); }

    QWidget *add(const QString &name, const QRect &geometry)
    {
        auto *object = new QWidget(&page);
        object->setObjectName(name);
        object->setGeometry(geometry);
        // The order of adding is the order pageObjects() reports, and overlapping targets run in
        // that order.
        objects << object;
        return object;
    }
    // Letter tiles need the real button class, because the caption carries the letter that is
    // matched against a cell.
    controls::TZelbutton *addTile(const QString &name, const QString &caption, const QRect &geometry)
    {
        auto *tile = new controls::TZelbutton(&page);
        tile->setObjectName(name);
        tile->setCaption(caption);
        tile->setGeometry(geometry);
        objects << tile;
        return tile;
    }
    void load(const char *text) { ini.loadFromBytes(QByteArray(text)); }
    /// A press at `at` in the control: the centre at the press is noted.
    void pressOn(QWidget *control, QPoint at = QPoint(5, 5))
    {
        press = at;
        // Has to be taken before the control moves. A 40x20 control at (100, 100) gives (120,
        // 110), which later tells whether the release is over the object the press began in.
        startCentre = QPoint(control->x() + control->width() / 2, control->y() + control->height() / 2);
        dragging = true;
    }
    /// Drags the control so that its top-left lands on `topLeft`, then releases it.
    void dragTo(QWidget *control, QPoint topLeft)
    {
        // The pointer position is relative to the control, so the press offset is added to the
        // wanted shift. From (10, 10) to (310, 310) with a press at (5, 5), it passes (305, 305).
        // A refused drag leaves the control where it was.
        media::DragObjectInTestMode(*this, control, topLeft.x() - control->x() + press.x(),
                                    topLeft.y() - control->y() + press.y());
        // Cleared first, so the drop is handled with testDragActive() already false.
        dragging = false;
        media::DropDraggedObject(*this, control);
    }

    const core::IniDocument &project() const override { return ini; }
    const core::IniDocument &userTemp() const override { return temp; }
    QList<QWidget *> pageObjects() const override
    {
        QList<QWidget *> list;
        for (const QPointer<QWidget> &object : objects) {
            // A QPointer turns null when its widget is deleted, so deleted objects drop out of the
            // list.
            if (object)
                list << object;
        }
        return list;
    }
    int currentPage() const override { return 1; }
    bool testDragActive() const override { return dragging; }
    QPoint pressPoint() const override { return press; }
    QPoint startCenterPoint() const override { return startCentre; }
    bool isDropped(const QString &name) const override { return dropped.contains(name); }
    void markDropped(const QString &name) override { dropped.insert(name); }
    void autoShowToolWindow(int windowY) override { autoShows << windowY; }
    void setLastDrop(QWidget *target, QWidget *object) override
    {
        lastTarget = target;
        lastDropped = object;
    }
    void showObjectsFromKey(const QString &section, const QString &key) override
    {
        calls << QStringLiteral("show %1 %2").arg(section, key);
    }
    void hideObjectsFromKey(const QString &section, const QString &key) override
    {
        calls << QStringLiteral("hide %1 %2").arg(section, key);
    }
    // Uses lastTarget without a check, so setLastDrop() must have been called before the page
    // change.
    void dropPageChange() override { calls << QStringLiteral("page ") + lastTarget->objectName(); }
    void playDropSound(const QString &name) override { calls << QStringLiteral("sound ") + name; }
    void startTimeline(const QString &name) override { calls << QStringLiteral("start ") + name; }
    void stopTimeline(const QString &name) override { calls << QStringLiteral("stop ") + name; }
    void endTest() override { calls << QStringLiteral("end"); }
    void startVideo(const QString &section, const QString &key) override
    {
        calls << QStringLiteral("video %1 %2").arg(section, key);
    }
    void scorePoint(const QString &identifier) override { calls << QStringLiteral("point ") + identifier; }
    void clearCrosswordChoice() override { calls << QStringLiteral("forget choice"); }

    // Declared first and so destroyed last; it deletes the widgets, which are its children.
    QWidget page;
    QList<QPointer<QWidget>> objects;
    core::IniDocument ini;
    core::IniDocument temp;
    QSet<QString> dropped;
    QStringList calls;
    QList<int> autoShows;
    QPoint press;
    QPoint startCentre;
    bool dragging = false;
    QPointer<QWidget> lastTarget;
    QPointer<QWidget> lastDropped;
};

} // namespace

// The target's name is part of the action keys, as in DD_T_StartTimeline. The 0 stored for
// DD_T_StopTimeline means no stop line may appear, while the show, hide, page and sound calls come
// without any key of their own in the INI.
TEST(TestDrag, ADropOnItsTargetRunsTheTargetsActionsInOrder)
{
    TestDragRecordingHost host;
    host.load("[Project]\nDDCenter=1\n"
              "[A]\nDragable=1\nDDTargets=T\nDD_T_StartTimeline=Tid_1\nDD_T_StopTimeline=0\nDD_T_StartVideo=1\n");
    QWidget *a = host.add(QStringLiteral("A"), QRect(10, 10, 40, 20));
    QWidget *t = host.add(QStringLiteral("T"), QRect(300, 300, 81, 41));
    // Children of an unshown page do not count as visible, and hidden objects are no targets.
    host.page.show();
    host.pressOn(a);
    host.dragTo(a, QPoint(310, 310));
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("show A DD_T_Vis"), QStringLiteral("hide A DD_T_Skjul"),
                                       QStringLiteral("page T"), QStringLiteral("sound A"), QStringLiteral("start Tid_1"),
                                       QStringLiteral("video A DD_T_StartVideo"), QStringLiteral("point A_T")}));
    // Spare width is 81 - 40 = 41, half of it 20, so x is 320. Spare height is 41 - 20 = 21, half
    // of it 10, so y is 310.
    EXPECT_EQ(a->pos(), QPoint(320, 310)) << "centred on the target, halves truncated";
    EXPECT_EQ(host.lastTarget, t);
    EXPECT_EQ(host.lastDropped, a);
}

// Big is a listed target and lies under the release point, but the centre at the press, (120,
// 110), was inside it too. No action may run, and the default jump back for objects with targets
// must not happen either.
TEST(TestDrag, APressInsideALargeTargetAndASmallMoveIsNoDrop)
{
    TestDragRecordingHost host;
    host.load("[A]\nDragable=1\nDDTargets=Big\n");
    host.add(QStringLiteral("Big"), QRect(0, 0, 400, 300));
    QWidget *a = host.add(QStringLiteral("A"), QRect(100, 100, 40, 20));
    host.page.show();
    host.pressOn(a);
    host.dragTo(a, QPoint(110, 105));
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(a->pos(), QPoint(110, 105)) << "released over the object it was pressed in: it stays";
}

// An object released over something that is not its target goes home or stays. JumpBack decides,
// and when it is missing, having targets does.
TEST(TestDrag, JumpBackOverAnotherObject)
{
    struct Case
    {
        const char *keys;
        bool goesHome;
    };
    const Case cases[] = {
        {"[A]\nDragable=1\n", false},                       // no targets: stays
        {"[A]\nDragable=1\nJumpBack=1\n", true},            // no targets, JumpBack on
        {"[A]\nDragable=1\nDDTargets=T\n", true},           // has targets: back by default
        {"[A]\nDragable=1\nDDTargets=T\nJumpBack=0\n", false},
    };
    for (const Case &c : cases) {
        TestDragRecordingHost host;
        host.load(c.keys);
        // The scratch place differs from the starting position (10, 10), so the result shows which
        // of the two counts as home.
        host.temp.loadFromBytes("[A]\nleft=7\ntop=8\n");
        QWidget *a = host.add(QStringLiteral("A"), QRect(10, 10, 40, 20));
        host.add(QStringLiteral("Other"), QRect(300, 300, 100, 100));
        host.add(QStringLiteral("T"), QRect(600, 10, 100, 100));
        host.page.show();
        host.pressOn(a);
        host.dragTo(a, QPoint(320, 320));
        EXPECT_EQ(a->pos(), c.goesHome ? QPoint(7, 8) : QPoint(320, 320)) << c.keys;
        EXPECT_TRUE(host.calls.isEmpty()) << c.keys;
    }
    TestDragRecordingHost host;
    // One host serves the next three drags. LockOnDrop is absent, so the hit on T in the second
    // does not block the third.
    host.load("[A]\nDragable=1\nDDTargets=T\nleft=50\n");
    QWidget *a = host.add(QStringLiteral("A"), QRect(10, 10, 40, 20));
    host.add(QStringLiteral("T"), QRect(600, 10, 100, 100));
    host.page.show();
    host.pressOn(a);
    host.dragTo(a, QPoint(300, 300));
    EXPECT_EQ(a->pos(), QPoint(300, 300)) << "over empty page area it stays where it was released";
    host.pressOn(a);
    host.dragTo(a, QPoint(620, 20));
    EXPECT_FALSE(host.calls.isEmpty());
    host.calls.clear();
    // Qt keeps a child added to an already visible parent hidden until it is shown, and it could
    // not then count as the object underneath.
    host.add(QStringLiteral("Other"), QRect(200, 400, 100, 100))->show();
    host.pressOn(a);
    host.dragTo(a, QPoint(210, 410));
    // x is the stored left=50; no top is stored, so y is the default of 100.
    EXPECT_EQ(a->pos(), QPoint(50, 100)) << "home from the authored keys when no scratch place is recorded";
}

TEST(TestDrag, OnlyADraggableUnlockedObjectFollowsAPendingPress)
{
    TestDragRecordingHost host;
    host.load("[Project]\nLockOnDrop=1\n[A]\nDragable=1\nDDTargets=T\n[B]\nDDTargets=T\n");
    QWidget *a = host.add(QStringLiteral("A"), QRect(10, 30, 40, 20));
    QWidget *b = host.add(QStringLiteral("B"), QRect(100, 30, 40, 20));
    host.add(QStringLiteral("T"), QRect(300, 300, 100, 100));
    host.page.show();
    // Called without pressOn(), so no drag is pending and the offset is ignored.
    media::DragObjectInTestMode(host, a, 50, 50);
    EXPECT_EQ(a->pos(), QPoint(10, 30)) << "no press pending";
    host.pressOn(b);
    host.dragTo(b, QPoint(320, 320));
    EXPECT_EQ(b->pos(), QPoint(100, 30)) << "not draggable, whatever its targets";
    host.pressOn(a);
    host.dragTo(a, QPoint(320, 320));
    // Without DDCenter the object keeps its release position; centring on T would have given (330,
    // 340).
    EXPECT_EQ(a->pos(), QPoint(320, 320));
    EXPECT_TRUE(host.dropped.contains(QStringLiteral("A")));
    host.pressOn(a);
    host.dragTo(a, QPoint(10, 500));
    EXPECT_EQ(a->pos(), QPoint(320, 320)) << "locked on the drop";
    host.dropped.clear(); // the page shown again
    host.pressOn(a);
    host.dragTo(a, QPoint(10, 500));
    EXPECT_EQ(a->pos(), QPoint(10, 500));
}

// The value passed is the control's top plus the pointer's y: 12 + 4 = 16 asks for the window, 20
// + 4 = 24 does not. No press was made, so this works apart from the dragging itself.
TEST(TestDrag, NearTheTopEdgeTheToolWindowIsAskedToShow)
{
    TestDragRecordingHost host;
    QWidget *a = host.add(QStringLiteral("A"), QRect(10, 12, 40, 20));
    QWidget *b = host.add(QStringLiteral("B"), QRect(10, 20, 40, 20));
    media::DragObjectInTestMode(host, a, 3, 4);
    media::DragObjectInTestMode(host, b, 3, 4);
    EXPECT_EQ(host.autoShows, QList<int>{16});
}

// T2 is named first in DDTargets but added last, and the points still come as T1, T2: page order
// counts, not key order.
TEST(TestDrag, OverlappingTargetsRunInListOrderUnlessOneEndsTheTest)
{
    const char *keys = "[A]\nDragable=1\nDDTargets=T2 T1\n";
    for (bool firstEnds : {false, true}) {
        TestDragRecordingHost host;
        host.load(keys);
        if (firstEnds)
            host.ini.writeBool(QStringLiteral("A"), QStringLiteral("DD_T1_Afslut"), true);
        QWidget *a = host.add(QStringLiteral("A"), QRect(10, 10, 40, 20));
        host.add(QStringLiteral("T1"), QRect(300, 300, 100, 100));
        QWidget *hidden = host.add(QStringLiteral("H"), QRect(300, 300, 100, 100));
        // Replaces the loaded list so that H, lying exactly over T1, is named as well and only its
        // being hidden rules it out.
        host.ini.writeString(QStringLiteral("A"), QStringLiteral("DDTargets"), QStringLiteral("T2 T1 H"));
        host.add(QStringLiteral("T2"), QRect(310, 310, 100, 100));
        host.page.show();
        hidden->hide();
        host.pressOn(a);
        host.dragTo(a, QPoint(330, 330));
        const QStringList points = host.calls.filter(QStringLiteral("point "));
        if (firstEnds) {
            EXPECT_EQ(host.calls.last(), QStringLiteral("end"));
            // The ending target scores no point of its own, and T2 after it is not run.
            EXPECT_TRUE(points.isEmpty());
        } else {
            EXPECT_EQ(points, (QStringList{QStringLiteral("point A_T1"), QStringLiteral("point A_T2")}))
                << "hidden objects are never targets";
        }
    }
}

// The caption "A" has to match the stored "a", so case is ignored. The wrong cell comes first, to
// show that a miss neither scores nor locks the tile even with LockOnDrop on.
TEST(TestDrag, ALetterTileFillsTheCellThatExpectsItsLetter)
{
    TestDragRecordingHost host;
    host.load("[Project]\nLockOnDrop=1\n[Side1]\nCWStyle=0\n[Tile]\nDragable=1\nCWO=1\nleft=5\ntop=6\n[CellA]\nCWV=a\n[CellB]\nCWV=b\n");
    controls::TZelbutton *tile = host.addTile(QStringLiteral("Tile"), QStringLiteral("A"), QRect(10, 10, 20, 20));
    QWidget *cellB = host.add(QStringLiteral("CellB"), QRect(200, 200, 40, 40));
    QWidget *cellA = host.add(QStringLiteral("CellA"), QRect(300, 300, 40, 40));
    host.page.show();
    host.pressOn(tile);
    host.dragTo(tile, QPoint(210, 210));
    // Home is the stored left and top, not the (10, 10) where the tile was placed.
    EXPECT_EQ(tile->pos(), QPoint(5, 6)) << "the wrong cell sends it to its authored place";
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("forget choice")});
    host.calls.clear();
    host.pressOn(tile);
    host.dragTo(tile, QPoint(310, 310));
    // The tile takes over the cell's size too, growing from 20x20 to 40x40, while the matched cell
    // is hidden beneath it.
    EXPECT_EQ(tile->geometry(), cellA->geometry());
    EXPECT_EQ(tile->font().pointSize(), 28);
    EXPECT_TRUE(cellA->isHidden());
    EXPECT_TRUE(cellB->isVisible());
    EXPECT_TRUE(host.dropped.contains(QStringLiteral("Tile")));
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("point TileCWO"), QStringLiteral("forget choice")}));
}

// The object always lies under its own release point, so counting itself would make each release a
// hit.
TEST(TestDrag, AnObjectNamingItselfAsTargetIsNoTarget)
{
    TestDragRecordingHost host;
    host.load("[A]\nDragable=1\nDDTargets=A\n");
    QWidget *a = host.add(QStringLiteral("A"), QRect(10, 10, 40, 20));
    host.page.show();
    host.pressOn(a);
    host.dragTo(a, QPoint(100, 100));
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(a->pos(), QPoint(100, 100));
}
