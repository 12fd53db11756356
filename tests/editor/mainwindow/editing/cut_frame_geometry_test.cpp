// The cut frame's arithmetic: the picture pixels under the frame, the press zones and the
// drags that keep the frame on its picture.

#include "editor/mainwindow/editing/cut_frame.h"

#include <gtest/gtest.h>

using namespace quorelle::editor;

namespace {

std::ostream &operator<<(std::ostream &out, const PictureArea &a)
{
    return out << a.left << "," << a.top << " to " << a.right << "," << a.bottom;
}

// The frame's offset in the object is scaled by picture size over shown size. In the first row the
// scale is 2: left (60 - 50) × 2 = 20, and right 20 + 100 × 2 = 220.
TEST(CutFrameArea, PicturePixelsUnderTheFrame)
{
    struct Case
    {
        const char *what;
        QSize picture;
        QRect object;
        QRect frame;
        // Each edge is scaled and rounded by itself: in the 5 × 5 row the right edge is 2 × 2.5 =
        // 5.
        PictureArea under;
        // Corner and size are rounded separately and then added, so the right edge can differ from
        // the one above: 2.5 and 2.5 both round to 2, giving 4. In the 7 × 7 row 4 + 4 = 8 would
        // pass the picture's edge and is cut to 7.
        PictureArea cut;
    } cases[] = {
        {"800 x 600 shown at 400 x 300, frame 100 x 50 at 10, 20", {800, 600}, {50, 60, 400, 300}, {60, 80, 100, 50},
         {20, 40, 220, 140}, {20, 40, 220, 140}},
        {"shown at natural size", {200, 50}, {0, 0, 200, 50}, {30, 10, 40, 20}, {30, 10, 70, 30}, {30, 10, 70, 30}},
        {"2.5 halves to even: 2.5 -> 2, 5 -> 5", {5, 5}, {0, 0, 2, 2}, {1, 1, 1, 1}, {2, 2, 5, 5}, {2, 2, 4, 4}},
        {"3.5 halves to even: 3.5 -> 4", {7, 7}, {0, 0, 2, 2}, {1, 0, 1, 2}, {4, 0, 7, 7}, {4, 0, 7, 7}},
        {"corner and size rounded apart stay inside the picture", {3, 3}, {0, 0, 2, 2}, {1, 1, 1, 1}, {2, 2, 3, 3},
         {2, 2, 3, 3}},
        {"a picture shown larger than its file", {100, 100}, {0, 0, 400, 400}, {40, 80, 200, 120}, {10, 20, 60, 50},
         {10, 20, 60, 50}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PictureAreaUnderFrame(c.picture, c.object, c.frame), c.under) << c.what;
        EXPECT_EQ(PictureCutArea(c.picture, c.object, c.frame), c.cut) << c.what;
    }
}

// The outer 8 pixels on each side resize. At 8 and 92 across, and at 42 down, a press already
// moves the frame while the cursor still shows the edge's arrows. In the corner at 3, 3 the left
// edge wins over the top.
TEST(CutFrameArea, PressZonesAndCursors)
{
    const QSize frame(100, 50);
    struct Case
    {
        QPoint at;
        CutFrameZone zone;
        Qt::CursorShape cursor;
    } cases[] = {
        {{7, 25}, CutFrameZone::Left, Qt::SizeHorCursor},
        {{8, 25}, CutFrameZone::Move, Qt::SizeHorCursor},
        {{92, 25}, CutFrameZone::Move, Qt::SizeHorCursor},
        {{93, 25}, CutFrameZone::Right, Qt::SizeHorCursor},
        {{3, 3}, CutFrameZone::Left, Qt::SizeHorCursor},
        {{50, 7}, CutFrameZone::Top, Qt::SizeVerCursor},
        {{50, 43}, CutFrameZone::Bottom, Qt::SizeVerCursor},
        {{50, 42}, CutFrameZone::Move, Qt::SizeVerCursor},
        {{50, 25}, CutFrameZone::Move, Qt::SizeAllCursor},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CutFrameZoneAt(frame, c.at), c.zone) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(CutFrameCursorAt(frame, c.at), c.cursor) << c.at.x() << "," << c.at.y();
    }
}

// Mouse points are relative to the frame's corner, while frame and picture share the page's
// coordinates. A move changes the place and keeps the size, stopping at 450 - 100 = 350 and 360 -
// 50 = 310; an edge drag keeps the opposite edge, so the left edge held at 50 leaves a width of
// 160 - 50 = 110.
TEST(CutFrameArea, DragsStayOnThePicture)
{
    const QRect picture(50, 60, 400, 300); // right edge 450, bottom 360
    const QRect frame(60, 80, 100, 50);
    struct Case
    {
        const char *what;
        CutFrameZone zone;
        QPoint press;
        QPoint at;
        QRect result;
    } cases[] = {
        {"move", CutFrameZone::Move, {50, 25}, {70, 15}, {80, 70, 100, 50}},
        {"move stops at the left and top", CutFrameZone::Move, {50, 25}, {0, 0}, {50, 60, 100, 50}},
        {"move stops at the right and bottom", CutFrameZone::Move, {50, 25}, {500, 500}, {350, 310, 100, 50}},
        {"left edge follows, right edge stays", CutFrameZone::Left, {3, 25}, {-2, 25}, {55, 80, 105, 50}},
        {"left edge stops at the picture's, right edge stays", CutFrameZone::Left, {3, 25}, {-40, 25}, {50, 80, 110, 50}},
        {"top edge follows, bottom stays", CutFrameZone::Top, {50, 3}, {50, -7}, {60, 70, 100, 60}},
        {"top edge stops at the picture's", CutFrameZone::Top, {50, 3}, {50, -100}, {60, 60, 100, 70}},
        {"right edge grows", CutFrameZone::Right, {97, 25}, {127, 25}, {60, 80, 130, 50}},
        {"right edge cut to the picture", CutFrameZone::Right, {97, 25}, {900, 25}, {60, 80, 390, 50}},
        {"bottom edge grows", CutFrameZone::Bottom, {50, 47}, {50, 67}, {60, 80, 100, 70}},
        {"bottom edge cut to the picture", CutFrameZone::Bottom, {50, 47}, {50, 900}, {60, 80, 100, 280}},
        {"nothing held", CutFrameZone::None, {50, 25}, {90, 90}, frame},
    };
    for (const Case &c : cases) {
        // Made anew for each row, because DragCutFrame writes the last mouse point back into it.
        CutFrameDrag drag{c.zone, c.press, c.press};
        EXPECT_EQ(DragCutFrame(frame, picture, c.at, drag), c.result) << c.what;
    }
}

// The frame's corner stays put while its right edge is dragged, so each step must count from the
// previous mouse point: 100 + (117 - 97) = 120, then 120 + (107 - 117) = 110. Counting the second
// step from the press at 97 would add 10 to the grown frame and give 130.
TEST(CutFrameArea, RightEdgeFollowsTheLastMouseThatMovedIt)
{
    const QRect picture(0, 0, 200, 100);
    CutFrameDrag drag{CutFrameZone::Right, {97, 10}, {97, 10}};
    QRect frame = DragCutFrame({0, 0, 100, 50}, picture, {117, 10}, drag);
    EXPECT_EQ(frame.width(), 120);
    EXPECT_EQ(drag.last.x(), 117);
    frame = DragCutFrame(frame, picture, {107, 10}, drag);
    EXPECT_EQ(frame.width(), 110);
}

} // namespace
