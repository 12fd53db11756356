#pragma once

#include "controls/objects/control_types.h"
#include "controls/objects/page_object_events.h"
#include "core/base/windows_color.h"

#include <QWidget>

namespace quorelle::controls {

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

/// A simple outlined figure (rectangle, square, rounded, ellipse or circle) with a pen and
/// a brush; the main window's cutting frame is one.
class TShape2 : public PageObjectEvents<QWidget, TShape2>
{
    Q_OBJECT

public:
    explicit TShape2(QWidget *parent = nullptr);

    TShapeType shape() const { return m_shape; }
    void setShape(TShapeType value);
    core::WinColor penColor() const { return m_penColor; }
    void setPenColor(core::WinColor value);
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int value);
    TPenStyle penStyle() const { return m_penStyle; }
    void setPenStyle(TPenStyle value);
    core::WinColor brushColor() const { return m_brushColor; }
    void setBrushColor(core::WinColor value);
    TBrushStyle brushStyle() const { return m_brushStyle; }
    void setBrushStyle(TBrushStyle value);

    /// The rectangle the figure is drawn into (right and bottom exclusive).
    EdgeRect figureRect() const;

signals:
    QUORELLE_PAGE_OBJECT_SIGNALS

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TShapeType m_shape = stRectangle;
    core::WinColor m_penColor = core::clBlack;
    int m_penWidth = 1;
    TPenStyle m_penStyle = psSolid;
    core::WinColor m_brushColor = core::clWhite;
    TBrushStyle m_brushStyle = bsSolid;
};

} // namespace quorelle::controls
