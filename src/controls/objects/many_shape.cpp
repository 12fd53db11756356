/*
 * Paints a figure of a chosen kind with an optional shadow, a surface fill and an outline, and
 * keeps the control's size and alignment in step with that kind. Setters store a value and ask for
 * a repaint; changes of kind, alignment or size also pass through keepSquareKindsValid(). An event
 * filter on the parent aligns the control again when the parent is resized. Painting derives the
 * figure and shadow rectangles from the same state, then lays down shadow, surface and outline in
 * that order. drawKind() and kindRegion() must describe the same figure, since one draws it and
 * the other clips its fill.
 */
#include "controls/objects/many_shape.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdint>

namespace quorelle::controls {

using core::colorFromWindows;

namespace {

// Multiply and divide with rounding half away from zero, as the band and channel rules
// of the gradient are stated.
int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product is taken in 64 bits, so two large ints cannot overflow before the division.
    // Signs are set aside and put back at the end: 5 * 1 / 2 gives 3 and -5 * 1 / 2 gives -3.
    const std::int64_t n = std::int64_t(a) * b;
    const bool negative = (n < 0) != (c < 0);
    const std::int64_t an = n < 0 ? -n : n;
    const std::int64_t ac = c < 0 ? -std::int64_t(c) : c;
    const std::int64_t r = (an + ac / 2) / ac;
    return int(negative ? -r : r);
}

bool isSquareKind(TGPShapeType kind)
{
    return kind == gstSquare || kind == gstRoundSquare || kind == gstCircle;
}

// Must name the same kinds that polygonOf() can build. A kind added there but not here would be
// drawn as a rectangle by drawKind().
bool isPolygonKind(TGPShapeType kind)
{
    return kind == gstDiamond || kind == gstStar || kind == gstPolyGon || kind == gstTriangleLeft
        || kind == gstTriangleRight || kind == gstTriangleUp || kind == gstTriangleDown;
}

QPolygon polygonOf(TGPShapeType kind, const EdgeRect &x, const TManyShape &shape)
{
    const int l = x.left, t = x.top, w = x.width(), h = x.height();
    switch (kind) {
    case gstDiamond:
        // The far corners lie at w - 1 and h - 1 because the right and bottom edges are exclusive.
        // A 25 x 25 rectangle at the origin gives (12, 0), (24, 12), (12, 24) and (0, 12).
        return QPolygon({{l + w / 2, t}, {l + w - 1, t + h / 2}, {l + w / 2, t + h - 1}, {l, t + h / 2}});
    case gstTriangleLeft:
        return QPolygon({{l + w - 1, t}, {l + w - 1, t + h - 1}, {l, t + h / 2}});
    case gstTriangleRight:
        return QPolygon({{l, t}, {l + w - 1, t + h / 2}, {l, t + h - 1}});
    case gstTriangleUp:
        return QPolygon({{l + w / 2, t}, {l, t + h - 1}, {l + w - 1, t + h - 1}});
    case gstTriangleDown:
        return QPolygon({{l, t}, {l + w / 2, t + h - 1}, {l + w - 1, t}});
    default:
        // Star and polygon share one point builder; they differ only in the vector settings.
        return TManyShape::starPoints(x, shape.vectors(), shape.inVectorPercent(), shape.startingAngle());
    }
}

// 8 x 8 screens, top row first, leftmost pixel in the highest bit.
constexpr uchar kScreen50[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
constexpr uchar kScreen25[8] = {0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00};

} // namespace

TManyShape::TManyShape(QWidget *parent)
    : PageObjectEvents(parent)
{
    resize(25, 25);
    setMouseTracking(true);
    // A parent change during the base's construction cannot reach this class's event(), so the
    // first parent is watched from here.
    watchParent();
}

void TManyShape::setBackColor(WinColor value) { assignAndRepaint(this, m_backColor, value); }
void TManyShape::setForeColor(WinColor value) { assignAndRepaint(this, m_foreColor, value); }
void TManyShape::setGradientToColor(WinColor value) { assignAndRepaint(this, m_gradientToColor, value); }
void TManyShape::setShadowColor(WinColor value) { assignAndRepaint(this, m_shadowColor, value); }
void TManyShape::setOutlineColor(WinColor value) { assignAndRepaint(this, m_outlineColor, value); }

void TManyShape::setOutlineWidth(int value) { assignAndRepaint(this, m_outlineWidth, value); }

void TManyShape::setOutlineStyle(TPenStyle value) { assignAndRepaint(this, m_outlineStyle, value); }

void TManyShape::setPattern(TBrushStyle value) { assignAndRepaint(this, m_pattern, value); }

void TManyShape::setFillDirection(TFillDirection value) { assignAndRepaint(this, m_fillDirection, value); }

void TManyShape::setSurfaceType(TSurfaceType value) { assignAndRepaint(this, m_surfaceType, value); }

void TManyShape::setShadowFill(TShadowFill value) { assignAndRepaint(this, m_shadowFill, value); }

void TManyShape::setRoundPerc(int value) { assignAndRepaint(this, m_roundPerc, value); }

void TManyShape::setVectors(int value)
{
    // A value out of range is dropped and the old one stays; it is not clamped. The angle and
    // percentage setters below do the same.
    if (value < 3 || value > 100 || value == m_vectors)
        return;
    m_vectors = value;
    update();
}

void TManyShape::setStartingAngle(int value)
{
    if (value < 0 || value > 359 || value == m_startingAngle)
        return;
    m_startingAngle = value;
    update();
}

void TManyShape::setInVectorPercent(int value)
{
    if (value < 0 || value > 100 || value == m_inVectorPercent)
        return;
    m_inVectorPercent = value;
    update();
}

void TManyShape::setShadowOrient(TShadowOrient value) { assignAndRepaint(this, m_shadowOrient, value); }

void TManyShape::setShadowDepth(int value)
{
    // The limit is half the current size, so set the size first: a 25 x 25 control takes a depth
    // of 12 but ignores 13. A later resize does not check the depth again.
    if (value > width() / 2 || value > height() / 2 || value == m_shadowDepth)
        return;
    m_shadowDepth = value;
    update();
}

void TManyShape::setImage(const QImage &value)
{
    m_image = value.isNull() ? QImage() : value.copy();
    // Converted once here, so that painting only has to tile the ready pixmap.
    m_imageTile = m_image.isNull() ? QPixmap() : QPixmap::fromImage(m_image);
    update();
}

void TManyShape::setShape(TGPShapeType value)
{
    if (m_shape == value)
        return;
    // The alignment has to go first. With it still set, keepSquareKindsValid() would turn the new
    // square kind into its plain one at once.
    if (isSquareKind(value) && m_align != alNone)
        setAlign(alNone);
    // A star needs alternating radii and enough points, so unsuitable settings are replaced:
    // percentage 0 becomes 50 and fewer than 10 vectors become 10. The angle is always set to 90,
    // which puts the first point at the top, so another angle must be set after the kind.
    if (value == gstStar) {
        if (m_inVectorPercent == 0)
            setInVectorPercent(50);
        if (m_vectors < 10)
            setVectors(10);
        if (m_startingAngle != 90)
            setStartingAngle(90);
    }
    m_shape = value;
    keepSquareKindsValid();
    update();
}

void TManyShape::setAlign(TAlign value)
{
    if (m_align == value)
        return;
    m_align = value;
    keepSquareKindsValid();
    applyAlign();
}

// The square kinds hold only for a free-standing control: an aligned one takes the plain
// kind for good, and a free one wider than tall is narrowed to a square. Done whenever the
// kind, the alignment or the size changes, so that painting never changes state.
void TManyShape::keepSquareKindsValid()
{
    if (!isSquareKind(m_shape))
        return;
    if (m_align != alNone) {
        m_shape = m_shape == gstSquare ? gstRectangle : m_shape == gstRoundSquare ? gstRoundRect : gstEllipse;
        return;
    }
    // Only the width gives way; a control taller than wide stays as it is. The resize calls
    // resizeEvent() and so this method again, which ends there because both sides are then equal.
    if (width() > height())
        resize(height(), height());
}

void TManyShape::watchParent()
{
    if (m_watchedParent == parentWidget())
        return;
    // The filter leaves the old parent first, or that parent's resizes would still be reported
    // here.
    if (m_watchedParent)
        m_watchedParent->removeEventFilter(this);
    m_watchedParent = parentWidget();
    if (m_watchedParent)
        m_watchedParent->installEventFilter(this);
    applyAlign();
}

void TManyShape::applyAlign()
{
    QWidget *p = parentWidget();
    if (!p || m_align == alNone)
        return;
    // The whole parent is used, with no room left for other aligned controls. In a 400 x 300
    // parent a control 25 high gets (0, 0, 400, 25) at the top and (0, 275, 400, 25) at the
    // bottom.
    const QSize area = p->size();
    switch (m_align) {
    case alTop: setGeometry(0, 0, area.width(), height()); break;
    case alBottom: setGeometry(0, area.height() - height(), area.width(), height()); break;
    case alLeft: setGeometry(0, 0, width(), area.height()); break;
    case alRight: setGeometry(area.width() - width(), 0, width(), area.height()); break;
    case alClient: setGeometry(0, 0, area.width(), area.height()); break;
    case alNone: break;
    }
}

bool TManyShape::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        watchParent();
    return PageObjectEvents::event(event);
}

bool TManyShape::eventFilter(QObject *watched, QEvent *event)
{
    // The parent already has its new size when this event arrives, so applyAlign() can read it.
    // The event is then passed on, not swallowed.
    if (watched == m_watchedParent && event->type() == QEvent::Resize)
        applyAlign();
    return PageObjectEvents::eventFilter(watched, event);
}

void TManyShape::resizeEvent(QResizeEvent *event)
{
    PageObjectEvents::resizeEvent(event);
    keepSquareKindsValid();
}

// The figure and its shadow are the same rectangle pushed D pixels apart, so the shadow
// takes the place the figure would take with the opposite shadow; a diamond's shadow
// moves only sideways.
EdgeRect TManyShape::rectFor(TShadowOrient orient) const
{
    // The outline straddles the figure's edge, so the rectangle is drawn in to keep the pen inside
    // the control: width 25 with outline 3 gives edges 1 and 23.
    const int a = m_outlineWidth / 2;
    const int r = width() - m_outlineWidth + 1;
    const int b = height() - m_outlineWidth + 1;
    const int d = m_shadowDepth;
    const bool diamond = m_shape == gstDiamond;
    switch (orient) {
    case soNone: return {a, a, r, b};
    // With width and height 25, outline 1 and depth 5 this gives 0 to 20 both ways, and its
    // shadow, taken from soUpperLeft, 5 to 25. A diamond keeps 0 to 25 vertically in both.
    case soLowerRight: return {a, a, r - d, diamond ? b : b - d};
    case soUpperRight: return {a, diamond ? a : a + d, r - d, b};
    case soUpperLeft: return {a + d, diamond ? a : a + d, r, b};
    case soLowerLeft: return {a + d, a, r, diamond ? b : b - d};
    }
    return {a, a, r, b};
}

EdgeRect TManyShape::shapeRect() const
{
    return rectFor(m_shadowOrient);
}

EdgeRect TManyShape::shadowRect() const
{
    switch (m_shadowOrient) {
    case soNone: return {};
    case soLowerRight: return rectFor(soUpperLeft);
    case soUpperRight: return rectFor(soLowerLeft);
    case soUpperLeft: return rectFor(soLowerRight);
    case soLowerLeft: return rectFor(soUpperRight);
    }
    return {};
}

QPolygon TManyShape::starPoints(const EdgeRect &x, int vectors, int inVectorPercent, int startingAngle)
{
    const int w = x.width(), h = x.height();
    // Even points lie on radius g, odd ones on g * f. For 25 x 25, 10 vectors, 50 percent and
    // angle 90, g is 8, so the first point is (12, 4) and the second, on radius 4, (14, 9). At 0
    // percent f is 1 and the points form a regular polygon.
    const int g = std::min(w / 2, h / 2) - 4;
    const double f = (100 - inVectorPercent) / 100.0;
    QPolygon points;
    points.reserve(vectors);
    for (int i = 0; i < vectors; ++i) {
        const double theta = (360.0 / vectors * i - startingAngle) * M_PI / 180.0;
        const double radius = i % 2 == 0 ? g : g * f;
        // std::rint rounds halves to the even neighbour in the default rounding mode.
        points << QPoint(int(std::rint(std::cos(theta) * radius)) + x.left + w / 2,
                         int(std::rint(std::sin(theta) * radius)) + x.top + h / 2);
    }
    return points;
}

QColor TManyShape::gradientBandColor(const QColor &start, const QColor &end, int i)
{
    // Dividing by 255 makes band 0 exactly the start colour and band 255 exactly the end colour. A
    // channel going from 0 to 100 has 50 at band 128.
    return QColor(start.red() + mulDiv(i, end.red() - start.red(), 255),
                  start.green() + mulDiv(i, end.green() - start.green(), 255),
                  start.blue() + mulDiv(i, end.blue() - start.blue(), 255));
}

QRegion TManyShape::kindRegion(const EdgeRect &x) const
{
    switch (m_shape) {
    case gstRectangle:
    case gstSquare:
        return QRegion(x.toRect());
    case gstEllipse:
    case gstCircle:
        return QRegion(x.toRect(), QRegion::Ellipse);
    case gstRoundRect:
    case gstRoundSquare: {
        // The corner size comes from the control, not from x, so figure and shadow are rounded
        // alike. With a longer side of 25 and 40 percent, c is 10 and the corner radius 5.
        // drawKind() must use the same formula, or the outline would leave the fill's corners.
        const int c = std::max(0, int(std::max(width(), height()) * m_roundPerc / 100.0));
        QPainterPath path;
        path.addRoundedRect(QRectF(x.toRect()), c / 2.0, c / 2.0);
        return QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill);
    }
    default:
        return QRegion(polygonOf(m_shape, x, *this), Qt::WindingFill);
    }
}

// Draws the kind with the painter's current pen and brush. Rectangles are given with
// their exclusive right and bottom edges; Qt's integer figures cover one pixel beyond
// their width with a one-pixel pen, so the figure is passed one pixel smaller.
void TManyShape::drawKind(QPainter &p, const EdgeRect &x) const
{
    // Polygons skip the one-pixel reduction below, since polygonOf() has already stayed inside the
    // exclusive edges.
    if (isPolygonKind(m_shape)) {
        p.drawPolygon(polygonOf(m_shape, x, *this), Qt::WindingFill);
        return;
    }
    // A deep shadow or wide outline can use up the rectangle; nothing is drawn then.
    if (x.width() <= 0 || x.height() <= 0)
        return;
    const QRect r(x.left, x.top, x.width() - 1, x.height() - 1);
    switch (m_shape) {
    case gstRoundRect:
    case gstRoundSquare: {
        const int c = std::max(0, int(std::max(width(), height()) * m_roundPerc / 100.0));
        p.drawRoundedRect(r, c / 2.0, c / 2.0);
        break;
    }
    case gstEllipse:
    case gstCircle:
        p.drawEllipse(r);
        break;
    default:
        p.drawRect(r);
        break;
    }
}

void TManyShape::fillThroughKind(QPainter &p, const EdgeRect &x, const QBrush &brush) const
{
    p.save();
    p.setClipRegion(kindRegion(x));
    // Filling the whole control and letting the clip cut out the figure keeps the pattern's origin
    // independent of x.
    p.fillRect(rect(), brush);
    p.restore();
}

// Screening darkens every other pixel by AND-ing it with the colour: the pattern's set
// bits carry the colour, its clear bits white, which leaves those pixels as they are.
void TManyShape::screen(QPainter &p, const EdgeRect &r, const QColor &color, bool fiftyPercent) const
{
    const uchar *rows = fiftyPercent ? kScreen50 : kScreen25;
    QImage tile(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, (rows[y] >> (7 - x)) & 1 ? color.rgb() : qRgb(255, 255, 255));
    p.save();
    // The mode stays inside save and restore, as later drawing must paint normally. This method
    // fills a plain rectangle, so the caller sets the clip to the figure first.
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.fillRect(r.toRect(), QBrush(tile));
    p.restore();
}

void TManyShape::drawGradient(QPainter &p) const
{
    // Bands run from the top or left. Up and left start there with the back colour, the other
    // directions with the gradient colour.
    const bool fromBack = m_fillDirection == gdUp || m_fillDirection == gdLeft;
    const QColor start = colorFromWindows(fromBack ? m_backColor : m_gradientToColor);
    const QColor end = colorFromWindows(fromBack ? m_gradientToColor : m_backColor);
    const bool across = m_fillDirection == gdLeft || m_fillDirection == gdRight;
    const int w = width(), h = height();
    for (int i = 0; i < 256; ++i) {
        // Each band ends where the next begins, so rounding leaves no gaps. In a control 25 wide
        // most bands are empty and skipped; band 5 covers 0 to 1 and colours the first column.
        const EdgeRect band = across ? EdgeRect{mulDiv(i, w, 256), 0, mulDiv(i + 1, w, 256), h}
                                     : EdgeRect{0, mulDiv(i, h, 256), w, mulDiv(i + 1, h, 256)};
        if (band.width() > 0 && band.height() > 0)
            p.fillRect(band.toRect(), gradientBandColor(start, end, i));
    }
}

QPen TManyShape::outlinePen() const
{
    // Qt still draws a pen of width 0, as a line one pixel wide, so a zero width does not hide the
    // outline.
    QPen pen(colorFromWindows(m_outlineColor), std::max(0, m_outlineWidth), qtPenStyle(m_outlineStyle));
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

void TManyShape::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    const EdgeRect s = shapeRect();
    const bool ellipse = m_shape == gstEllipse || m_shape == gstCircle;

    // The shadow comes first so that the figure covers the part where they overlap. A see-through
    // surface lets that part show.
    if (m_shadowOrient != soNone) {
        const EdgeRect h = shadowRect();
        const QColor shadow = colorFromWindows(m_shadowColor);
        if (m_shadowFill == sfSolid) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(shadow);
            drawKind(p, h);
        } else {
            p.save();
            p.setClipRegion(kindRegion(h));
            screen(p, h, shadow, m_shadowFill == sf50Percent);
            p.restore();
        }
    }

    const QBrush patternBrush(colorFromWindows(m_foreColor), qtBrushStyle(m_pattern));
    switch (m_surfaceType) {
    case stBrushTransparent:
    case stBrushOpaque:
        p.setPen(outlinePen());
        // The back colour goes under the pattern, so it fills the pattern's gaps; with the
        // transparent surface they show what lies behind.
        if (m_surfaceType == stBrushOpaque) {
            p.setBrush(colorFromWindows(m_backColor));
            drawKind(p, s);
        }
        if (ellipse) {
            // The pattern of an ellipse is laid from the control's corner through an
            // elliptic clip, so that it lines up with the patterns of other kinds.
            if (patternBrush.style() != Qt::NoBrush)
                fillThroughKind(p, s, patternBrush);
        } else {
            p.setBrush(patternBrush);
            drawKind(p, s);
        }
        break;
    case stBrushImage:
        // Without an image only the outline below, and a shadow if set, is painted.
        if (!m_imageTile.isNull()) {
            p.save();
            p.setClipRegion(kindRegion(s));
            p.drawTiledPixmap(rect(), m_imageTile);
            p.restore();
        }
        break;
    case stGradientFill:
        p.save();
        p.setClipRegion(kindRegion(s));
        drawGradient(p);
        p.restore();
        break;
    case stBrush50PercentOpaque:
    case stBrush25PercentOpaque:
        p.save();
        p.setClipRegion(kindRegion(s));
        screen(p, s, colorFromWindows(m_backColor), m_surfaceType == stBrush50PercentOpaque);
        p.restore();
        break;
    }

    // The outline comes last, outside the clips, because the fills above can cover its inner half.
    // For image, gradient and screened surfaces this is the only time it is drawn.
    p.setBrush(Qt::NoBrush);
    p.setPen(outlinePen());
    drawKind(p, s);
}

} // namespace quorelle::controls
