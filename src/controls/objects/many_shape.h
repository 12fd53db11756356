#pragma once

#include "controls/objects/control_types.h"
#include "controls/objects/page_object_events.h"
#include "core/base/windows_color.h"

#include <QImage>
#include <QPixmap>
#include <QPolygon>
#include <QWidget>

namespace quorelle::controls {

enum TGPShapeType {
    gstRectangle, gstSquare, gstRoundRect, gstRoundSquare, gstEllipse, gstCircle, gstDiamond,
    gstStar, gstPolyGon, gstTriangleLeft, gstTriangleRight, gstTriangleUp, gstTriangleDown
};
enum TSurfaceType {
    stBrushTransparent, stBrushOpaque, stBrushImage, stGradientFill, stBrush50PercentOpaque, stBrush25PercentOpaque
};
enum TFillDirection { gdUp, gdDown, gdLeft, gdRight };
enum TShadowOrient { soNone, soLowerRight, soUpperRight, soUpperLeft, soLowerLeft };
enum TShadowFill { sfSolid, sf25Percent, sf50Percent };

/// The shape of shape objects and hotspots, the page background and decorative shapes:
/// one of thirteen outlines, filled with one of six surfaces, with an optional drop shadow.
/// It has no background of its own; what it does not fill shows the parent through.
class TManyShape : public PageObjectEvents<QWidget, TManyShape>
{
    Q_OBJECT

public:
    using WinColor = core::WinColor;

    explicit TManyShape(QWidget *parent = nullptr);

    WinColor backColor() const { return m_backColor; }
    void setBackColor(WinColor value);
    WinColor foreColor() const { return m_foreColor; }
    void setForeColor(WinColor value);
    WinColor gradientToColor() const { return m_gradientToColor; }
    void setGradientToColor(WinColor value);
    TFillDirection fillDirection() const { return m_fillDirection; }
    void setFillDirection(TFillDirection value);
    const QImage &image() const { return m_image; }
    /// Copies the picture; a null image empties it.
    void setImage(const QImage &value);
    int inVectorPercent() const { return m_inVectorPercent; }
    void setInVectorPercent(int value); // 0 to 100, else ignored
    WinColor outlineColor() const { return m_outlineColor; }
    void setOutlineColor(WinColor value);
    TPenStyle outlineStyle() const { return m_outlineStyle; }
    void setOutlineStyle(TPenStyle value);
    int outlineWidth() const { return m_outlineWidth; }
    void setOutlineWidth(int value);
    TBrushStyle pattern() const { return m_pattern; }
    void setPattern(TBrushStyle value);
    int roundPerc() const { return m_roundPerc; }
    void setRoundPerc(int value);
    WinColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(WinColor value);
    int shadowDepth() const { return m_shadowDepth; }
    void setShadowDepth(int value); // at most half the width and half the height, else ignored
    TShadowOrient shadowOrient() const { return m_shadowOrient; }
    void setShadowOrient(TShadowOrient value);
    TShadowFill shadowFill() const { return m_shadowFill; }
    void setShadowFill(TShadowFill value);
    TGPShapeType shape() const { return m_shape; }
    void setShape(TGPShapeType value);
    int startingAngle() const { return m_startingAngle; }
    void setStartingAngle(int value); // 0 to 359, else ignored
    TSurfaceType surfaceType() const { return m_surfaceType; }
    void setSurfaceType(TSurfaceType value);
    int vectors() const { return m_vectors; }
    void setVectors(int value); // 3 to 100, else ignored
    TAlign align() const { return m_align; }
    void setAlign(TAlign value);

    /// The rectangle the figure is drawn into, and the one its shadow falls into (empty
    /// without a shadow), for the current size, outline and shadow.
    EdgeRect shapeRect() const;
    EdgeRect shadowRect() const;

    /// Corners of a star or polygon of `vectors` points in rectangle `x`: outer and inner
    /// points alternate, the first at `startingAngle` degrees above the right-hand axis.
    static QPolygon starPoints(const EdgeRect &x, int vectors, int inVectorPercent, int startingAngle);
    /// Colour of band `i` (0 to 255) of a gradient from `start` to `end`.
    static QColor gradientBandColor(const QColor &start, const QColor &end, int i);

signals:
    QUORELLE_PAGE_OBJECT_SIGNALS

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void keepSquareKindsValid();
    EdgeRect rectFor(TShadowOrient orient) const;
    void applyAlign();
    void watchParent();
    QRegion kindRegion(const EdgeRect &x) const;
    void drawKind(QPainter &p, const EdgeRect &x) const;
    void fillThroughKind(QPainter &p, const EdgeRect &x, const QBrush &brush) const;
    void screen(QPainter &p, const EdgeRect &r, const QColor &color, bool fiftyPercent) const;
    void drawGradient(QPainter &p) const;
    QPen outlinePen() const;

    WinColor m_backColor = core::clWhite;
    TFillDirection m_fillDirection = gdUp;
    WinColor m_foreColor = core::clBlack;
    WinColor m_gradientToColor = core::clBlack;
    QImage m_image;
    QPixmap m_imageTile;
    int m_inVectorPercent = 50;
    WinColor m_outlineColor = core::clBlack;
    TPenStyle m_outlineStyle = psSolid;
    int m_outlineWidth = 1;
    TBrushStyle m_pattern = bsClear;
    int m_roundPerc = 25;
    WinColor m_shadowColor = core::clBlack;
    int m_shadowDepth = 5;
    TShadowOrient m_shadowOrient = soNone;
    TGPShapeType m_shape = gstRectangle;
    int m_startingAngle = 90;
    TSurfaceType m_surfaceType = stBrushOpaque;
    int m_vectors = 10;
    TShadowFill m_shadowFill = sfSolid;
    TAlign m_align = alNone;
    QWidget *m_watchedParent = nullptr;
};

} // namespace quorelle::controls
