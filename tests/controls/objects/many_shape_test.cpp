#include "controls/control_test_support.h"
#include "controls/objects/many_shape.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorelle::controls;
using quorelle::test::pixel;
using quorelle::test::TestPage;

namespace {
const QColor kPage(0, 128, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
constexpr quorelle::core::WinColor kWinRed = 0x0000FF;
constexpr quorelle::core::WinColor kWinBlue = 0xFF0000;
} // namespace

TEST(ManyShape, DefaultsAfterCreation)
{
    TManyShape s;
    EXPECT_EQ(s.size(), QSize(25, 25));
    EXPECT_EQ(s.backColor(), 0xFFFFFF);
    EXPECT_EQ(s.foreColor(), 0);
    EXPECT_EQ(s.gradientToColor(), 0);
    EXPECT_EQ(s.fillDirection(), gdUp);
    EXPECT_EQ(s.inVectorPercent(), 50);
    EXPECT_EQ(s.outlineColor(), 0);
    EXPECT_EQ(s.outlineStyle(), psSolid);
    EXPECT_EQ(s.outlineWidth(), 1);
    EXPECT_EQ(s.pattern(), bsClear);
    EXPECT_EQ(s.roundPerc(), 25);
    EXPECT_EQ(s.shadowColor(), 0);
    EXPECT_EQ(s.shadowDepth(), 5);
    EXPECT_EQ(s.shadowOrient(), soNone);
    EXPECT_EQ(s.shape(), gstRectangle);
    EXPECT_EQ(s.startingAngle(), 90);
    EXPECT_EQ(s.surfaceType(), stBrushOpaque);
    EXPECT_EQ(s.vectors(), 10);
    EXPECT_EQ(s.shadowFill(), sfSolid);
    EXPECT_TRUE(s.image().isNull());
}

TEST(ManyShape, OutOfRangeValuesAreIgnored)
{
    TManyShape s;
    s.resize(40, 30);
    for (int v : {2, 101, -5})
        s.setVectors(v);
    EXPECT_EQ(s.vectors(), 10);
    s.setVectors(3);
    EXPECT_EQ(s.vectors(), 3);
    s.setVectors(100);
    EXPECT_EQ(s.vectors(), 100);

    s.setStartingAngle(360);
    s.setStartingAngle(-1);
    EXPECT_EQ(s.startingAngle(), 90);
    s.setStartingAngle(359);
    EXPECT_EQ(s.startingAngle(), 359);

    s.setInVectorPercent(101);
    s.setInVectorPercent(-1);
    EXPECT_EQ(s.inVectorPercent(), 50);
    s.setInVectorPercent(0);
    EXPECT_EQ(s.inVectorPercent(), 0);

    // Half the width is 20 and half the height 15: the smaller bound rules.
    s.setShadowDepth(16);
    EXPECT_EQ(s.shadowDepth(), 5);
    s.setShadowDepth(15);
    EXPECT_EQ(s.shadowDepth(), 15);
}

TEST(ManyShape, ChoosingStarRestoresStarDefaults)
{
    TManyShape s;
    s.setVectors(6);
    s.setStartingAngle(0);
    s.setInVectorPercent(0);
    s.setShape(gstStar);
    EXPECT_EQ(s.vectors(), 10);
    EXPECT_EQ(s.startingAngle(), 90);
    EXPECT_EQ(s.inVectorPercent(), 50);

    // A polygon keeps what it is given, and a star with 12 points keeps its 12.
    TManyShape p;
    p.setVectors(6);
    p.setStartingAngle(0);
    p.setShape(gstPolyGon);
    EXPECT_EQ(p.vectors(), 6);
    EXPECT_EQ(p.startingAngle(), 0);
    TManyShape t;
    t.setVectors(12);
    t.setShape(gstStar);
    EXPECT_EQ(t.vectors(), 12);
}

TEST(ManyShape, ShapeAndShadowRectanglesFollowTheTable)
{
    struct Case
    {
        TGPShapeType kind;
        TShadowOrient orient;
        EdgeRect s;
        EdgeRect h;
    };
    // 100 x 50 control, outline 3 (a = 1, R = 98, B = 48), shadow depth 5.
    const Case cases[] = {
        {gstRectangle, soNone, {1, 1, 98, 48}, {}},
        {gstRectangle, soLowerRight, {1, 1, 93, 43}, {6, 6, 98, 48}},
        {gstRectangle, soUpperRight, {1, 6, 93, 48}, {6, 1, 98, 43}},
        {gstRectangle, soUpperLeft, {6, 6, 98, 48}, {1, 1, 93, 43}},
        {gstRectangle, soLowerLeft, {6, 1, 98, 43}, {1, 6, 93, 48}},
        {gstDiamond, soNone, {1, 1, 98, 48}, {}},
        {gstDiamond, soLowerRight, {1, 1, 93, 48}, {6, 1, 98, 48}},
        {gstDiamond, soUpperRight, {1, 1, 93, 48}, {6, 1, 98, 48}},
        {gstDiamond, soUpperLeft, {6, 1, 98, 48}, {1, 1, 93, 48}},
        {gstDiamond, soLowerLeft, {6, 1, 98, 48}, {1, 1, 93, 48}},
    };
    for (const Case &c : cases) {
        TManyShape s;
        s.resize(100, 50);
        s.setOutlineWidth(3);
        s.setShape(c.kind);
        s.setShadowOrient(c.orient);
        EXPECT_EQ(s.shapeRect(), c.s) << c.kind << "/" << c.orient;
        EXPECT_EQ(s.shadowRect(), c.h) << c.kind << "/" << c.orient;
    }
}

TEST(ManyShape, FreeSquareKindsStaySquareAndAlignedOnesBecomePlainKinds)
{
    TestPage page(120, 90);
    auto *square = new TManyShape(&page);
    square->resize(80, 40);
    square->setShape(gstSquare);
    EXPECT_EQ(square->size(), QSize(40, 40));
    square->resize(80, 40); // a later widening is narrowed again before it is drawn
    page.render();
    EXPECT_EQ(square->size(), QSize(40, 40));

    auto *tall = new TManyShape(&page);
    tall->resize(40, 80);
    tall->setShape(gstSquare);
    EXPECT_EQ(tall->size(), QSize(40, 80));
    EXPECT_EQ(tall->shape(), gstSquare);

    auto *circle = new TManyShape(&page);
    circle->setShape(gstCircle);
    circle->setAlign(alClient);
    EXPECT_EQ(circle->shape(), gstEllipse);
    EXPECT_EQ(circle->geometry(), QRect(0, 0, 120, 90));
    page.resize(160, 100);
    page.render();
    EXPECT_EQ(circle->geometry(), QRect(0, 0, 160, 100));

    // Choosing a square kind frees an aligned control first.
    circle->setShape(gstRoundSquare);
    EXPECT_EQ(circle->align(), alNone);
    EXPECT_EQ(circle->size(), QSize(100, 100));
}

TEST(ManyShape, AlignedCircleIsDrawnAsEllipseFillingTheArea)
{
    TestPage page(120, 60);
    auto *circle = new TManyShape(&page);
    circle->setShape(gstCircle);
    circle->setAlign(alClient);
    const QImage img = page.render();
    EXPECT_EQ(pixel(img, 60, 30), kWhite);     // inside
    EXPECT_EQ(pixel(img, 2, 2), kPage);        // corner outside the ellipse
    EXPECT_EQ(pixel(img, 117, 57), kPage);
    EXPECT_EQ(pixel(img, 0, 30), kBlack);      // the ellipse reaches the left edge...
    EXPECT_EQ(pixel(img, 119, 30), kBlack);    // ...and the right one
    EXPECT_EQ(pixel(img, 60, 0), kBlack);
}

TEST(ManyShape, StarPointsFollowTheRadiusRule)
{
    const QPolygon star = TManyShape::starPoints({0, 0, 100, 100}, 10, 50, 90);
    ASSERT_EQ(star.size(), 10);
    EXPECT_EQ(star[0], QPoint(50, 4));  // straight above the centre, radius 46
    EXPECT_EQ(star[1], QPoint(64, 31)); // inner point at -54 degrees, radius 23
    EXPECT_EQ(star[2], QPoint(94, 36)); // outer point at -18 degrees
    EXPECT_EQ(star[5], QPoint(50, 73)); // inner point straight below

    // A regular polygon needs no inner points: every corner lies on the outer circle.
    const QPolygon hexagon = TManyShape::starPoints({10, 20, 110, 120}, 6, 0, 0);
    ASSERT_EQ(hexagon.size(), 6);
    EXPECT_EQ(hexagon[0], QPoint(106, 70));
    EXPECT_EQ(hexagon[3], QPoint(14, 70));

    // Below ten pixels the radius turns negative and the points mirror through the centre.
    const QPolygon tiny = TManyShape::starPoints({0, 0, 6, 6}, 10, 50, 90);
    EXPECT_EQ(tiny[0], QPoint(3, 4));
}

TEST(ManyShape, StarIsDrawnWithItsPointsAndHollowBetweenThem)
{
    TestPage page(100, 100);
    auto *s = new TManyShape(&page);
    s->resize(100, 100);
    s->setShape(gstStar);
    s->setBackColor(kWinRed);
    const QImage img = page.render();
    EXPECT_EQ(pixel(img, 50, 50), kRed);
    EXPECT_EQ(pixel(img, 50, 10), kRed);    // in the top point
    EXPECT_EQ(pixel(img, 50, 2), kPage);    // above the top point
    EXPECT_EQ(pixel(img, 75, 15), kPage);   // between two points
}

TEST(ManyShape, GradientRunsFromOneColourToTheOther)
{
    EXPECT_EQ(TManyShape::gradientBandColor(kRed, kBlue, 0), kRed);
    EXPECT_EQ(TManyShape::gradientBandColor(kRed, kBlue, 255), kBlue);
    EXPECT_EQ(TManyShape::gradientBandColor(kBlack, kWhite, 128), QColor(128, 128, 128));
    EXPECT_EQ(TManyShape::gradientBandColor(kWhite, kBlack, 128), QColor(127, 127, 127));

    struct Case { TFillDirection dir; QPoint first; QColor firstColour; QPoint last; QColor lastColour; };
    const Case cases[] = {
        {gdUp, {50, 0}, kRed, {50, 255}, kBlue},
        {gdDown, {50, 0}, kBlue, {50, 255}, kRed},
        {gdLeft, {0, 128}, kRed, {255, 128}, kBlue},
        {gdRight, {0, 128}, kBlue, {255, 128}, kRed},
    };
    for (const Case &c : cases) {
        TestPage page(256, 256);
        auto *s = new TManyShape(&page);
        s->resize(256, 256);
        s->setSurfaceType(stGradientFill);
        s->setOutlineStyle(psClear);
        s->setBackColor(kWinRed);
        s->setGradientToColor(kWinBlue);
        s->setFillDirection(c.dir);
        const QImage img = page.render();
        EXPECT_EQ(pixel(img, c.first.x(), c.first.y()), c.firstColour) << c.dir;
        EXPECT_EQ(pixel(img, c.last.x(), c.last.y()), c.lastColour) << c.dir;
    }
}

TEST(ManyShape, GradientOfEqualColoursIsSolid)
{
    TestPage page(100, 60);
    auto *s = new TManyShape(&page);
    s->resize(100, 60);
    s->setSurfaceType(stGradientFill);
    s->setOutlineStyle(psClear);
    s->setBackColor(10638080);
    s->setGradientToColor(10638080);
    const QImage img = page.render();
    for (int y = 0; y < 59; y += 7)
        for (int x = 0; x < 99; x += 9)
            ASSERT_EQ(pixel(img, x, y), QColor(0x00, 0x53, 0xA2)) << x << "," << y;
}

TEST(ManyShape, SurfacesFillAsStated)
{
    TestPage page(60, 60);
    auto *s = new TManyShape(&page);
    s->resize(60, 60);

    // Opaque: back colour inside, outline on the edge.
    s->setBackColor(kWinRed);
    QImage img = page.render();
    EXPECT_EQ(pixel(img, 30, 30), kRed);
    EXPECT_EQ(pixel(img, 0, 30), kBlack);
    EXPECT_EQ(pixel(img, 59, 30), kBlack); // a one-pixel outline reaches the last column

    // Transparent with a clear pattern: the page shows through, the outline stays.
    s->setSurfaceType(stBrushTransparent);
    img = page.render();
    EXPECT_EQ(pixel(img, 30, 30), kPage);
    EXPECT_EQ(pixel(img, 0, 30), kBlack);

    // A solid pattern fills with the fore colour over the back colour.
    s->setSurfaceType(stBrushOpaque);
    s->setPattern(bsSolid);
    s->setForeColor(kWinBlue);
    img = page.render();
    EXPECT_EQ(pixel(img, 30, 30), kBlue);

    // An empty image shows only the outline.
    s->setSurfaceType(stBrushImage);
    img = page.render();
    EXPECT_EQ(pixel(img, 30, 30), kPage);
    EXPECT_EQ(pixel(img, 0, 30), kBlack);

    // An image is tiled from the control's corner, clipped to the figure.
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.setPixel(0, 0, qRgb(255, 255, 0));
    tile.setPixel(1, 0, qRgb(0, 255, 255));
    tile.setPixel(0, 1, qRgb(0, 255, 255));
    tile.setPixel(1, 1, qRgb(255, 255, 0));
    s->setImage(tile);
    s->setShape(gstEllipse);
    img = page.render();
    EXPECT_EQ(pixel(img, 30, 30), QColor(255, 255, 0));
    EXPECT_EQ(pixel(img, 31, 30), QColor(0, 255, 255));
    EXPECT_EQ(pixel(img, 3, 3), kPage); // outside the ellipse
    s->setImage(QImage());
    EXPECT_EQ(s->image().size(), QSize(0, 0));
}

TEST(ManyShape, ScreensAndTheirRows)
{
    struct Case { TSurfaceType surface; bool evenRowOdd; };
    const Case cases[] = {{stBrush50PercentOpaque, true}, {stBrush25PercentOpaque, false}};
    for (const Case &c : cases) {
        TestPage page(64, 64, kWhite);
        auto *s = new TManyShape(&page);
        s->resize(64, 64);
        s->setOutlineStyle(psClear);
        s->setSurfaceType(c.surface);
        s->setBackColor(kWinRed);
        const QImage img = page.render();
        // Row 8 is pattern row 0 ($AA): set bits at even columns, AND-ed with red.
        EXPECT_EQ(pixel(img, 8, 8), kRed);
        EXPECT_EQ(pixel(img, 9, 8), kWhite);
        // Row 9 is pattern row 1: $55 for 50 %, empty for 25 %.
        EXPECT_EQ(pixel(img, 9, 9), c.evenRowOdd ? kRed : kWhite);
        EXPECT_EQ(pixel(img, 8, 9), kWhite);
    }
}

TEST(ManyShape, ScreenIsAndedWithWhatLiesBelow)
{
    // Blue AND red is black: the screen darkens rather than paints over.
    TestPage page(32, 32, kBlue);
    auto *s = new TManyShape(&page);
    s->resize(32, 32);
    s->setOutlineStyle(psClear);
    s->setSurfaceType(stBrush50PercentOpaque);
    s->setBackColor(kWinRed);
    const QImage img = page.render();
    EXPECT_EQ(pixel(img, 16, 16), kBlack);
    EXPECT_EQ(pixel(img, 17, 16), kBlue);
}

TEST(ManyShape, ShadowFallsBehindTheFigure)
{
    TestPage page(100, 60);
    auto *s = new TManyShape(&page);
    s->resize(100, 60);
    s->setShadowOrient(soLowerRight);
    s->setShadowColor(kWinBlue);
    QImage img = page.render();
    EXPECT_EQ(pixel(img, 97, 57), kBlue); // only the shadow reaches the lower right
    EXPECT_EQ(pixel(img, 3, 57), kPage);  // the shadow starts D pixels in
    EXPECT_EQ(pixel(img, 40, 30), kWhite); // the figure covers the shadow

    // A screened shadow: every other pixel of the shadow, the page elsewhere.
    s->setShadowFill(sf50Percent);
    img = page.render();
    const QColor a = pixel(img, 96, 56), b = pixel(img, 97, 56);
    EXPECT_NE(a, b);
    EXPECT_TRUE((a == kPage && b == QColor(0, 0, 0)) || (b == kPage && a == QColor(0, 0, 0)));
}

TEST(ManyShape, DiamondShadowIsShiftedOnlySideways)
{
    TestPage page(100, 60, kWhite);
    auto *s = new TManyShape(&page);
    s->resize(100, 60);
    s->setShape(gstDiamond);
    s->setShadowOrient(soLowerRight);
    s->setShadowColor(kWinBlue);
    s->setBackColor(kWinRed);
    const QImage img = page.render();
    // The shadow's right corner is D pixels right of the figure's, at the same height.
    const EdgeRect h = s->shadowRect();
    EXPECT_EQ(h.top, s->shapeRect().top);
    EXPECT_EQ(h.bottom, s->shapeRect().bottom);
    EXPECT_EQ(pixel(img, 95, 30), kBlue);
    // The shadow's top corner lies in the top row, beside the figure's.
    EXPECT_NE(pixel(img, 52, 0), kWhite);
    EXPECT_EQ(pixel(img, 47, 0), kBlack);
}

TEST(ManyShape, OutlineWidthShrinksTheFigure)
{
    TestPage page(100, 50, kWhite);
    auto *s = new TManyShape(&page);
    s->resize(100, 50);
    s->setOutlineWidth(3);
    s->setOutlineColor(kWinBlue);
    s->setBackColor(kWinRed);
    const QImage img = page.render();
    EXPECT_EQ(pixel(img, 1, 25), kBlue);
    EXPECT_EQ(pixel(img, 97, 25), kBlue);
    EXPECT_EQ(pixel(img, 50, 25), kRed);
    EXPECT_EQ(pixel(img, 99, 25), kWhite); // the last column stays free, as the rectangle rule says
}

TEST(ManyShape, MouseSignals)
{
    TManyShape s;
    s.resize(50, 50);
    QStringList order;
    QObject::connect(&s, &TManyShape::mouseEnter, [&] { order << QStringLiteral("enter"); });
    QObject::connect(&s, &TManyShape::mouseLeave, [&] { order << QStringLiteral("leave"); });
    QObject::connect(&s, &TManyShape::mouseDown, [&] { order << QStringLiteral("down"); });
    QObject::connect(&s, &TManyShape::mouseUp, [&] { order << QStringLiteral("up"); });
    QObject::connect(&s, &TManyShape::click, [&] { order << QStringLiteral("click"); });
    QObject::connect(&s, &TManyShape::dblClick, [&] { order << QStringLiteral("dbl"); });
    quorelle::test::sendEnter(&s);
    QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(&s, Qt::RightButton, {}, QPoint(10, 10));
    quorelle::test::sendLeave(&s);
    EXPECT_EQ(order.join(QLatin1Char(' ')), QStringLiteral("enter down click up down up leave"));
    order.clear();
    QTest::mouseDClick(&s, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(order.contains(QStringLiteral("dbl")));
}

TEST(ManyShape, ExtremeValuesStillPaint)
{
    // Painting must cope with whatever a project file holds: figures smaller than their
    // outline, negative shadows and corner sizes, one-pixel controls.
    TestPage page(60, 60);
    for (int kind = gstRectangle; kind <= gstTriangleDown; ++kind) {
        for (TSurfaceType surface : {stBrushOpaque, stGradientFill, stBrush25PercentOpaque, stBrushImage}) {
            for (QSize size : {QSize(1, 1), QSize(3, 40), QSize(60, 2)}) {
                auto *s = new TManyShape(&page);
                s->resize(size);
                s->setShape(TGPShapeType(kind));
                s->setSurfaceType(surface);
                s->setOutlineWidth(50);
                s->setRoundPerc(-40);
                s->setShadowOrient(soUpperLeft);
                s->setShadowDepth(-3);
                s->setShadowFill(sf25Percent);
                const QRect bounds = s->geometry();
                const QImage shot = page.render();
                // Painting changes no state: the control keeps its place, size and values.
                EXPECT_EQ(s->geometry(), bounds) << kind;
                EXPECT_EQ(s->shape(), TGPShapeType(kind));
                EXPECT_EQ(s->surfaceType(), surface);
                EXPECT_EQ(s->outlineWidth(), 50);
                EXPECT_EQ(s->roundPerc(), -40);
                EXPECT_EQ(s->shadowDepth(), -3);
                // Nothing is drawn outside the control, and a second paint draws the same.
                ASSERT_EQ(shot.size(), QSize(60, 60));
                int outside = 0;
                for (int y = 0; y < shot.height(); ++y) {
                    for (int x = 0; x < shot.width(); ++x) {
                        if (!bounds.contains(x, y) && shot.pixel(x, y) != qRgb(0, 128, 0))
                            ++outside;
                    }
                }
                EXPECT_EQ(outside, 0) << kind << " " << size.width() << "x" << size.height();
                EXPECT_EQ(page.render(), shot) << kind;
                delete s;
            }
        }
    }
}
