/*
 * Draws a framed panel whose colour travels through the palette's Window role and whose caption is
 * painted over the frame.
 */
#include "controls/objects/panel2.h"

#include <QPainter>

namespace quorelle::controls {

TPanel2::TPanel2(QWidget *parent)
    : PageObjectEvents(parent)
{
    resize(185, 41);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    // The member's default reaches the palette only through this call.
    setColor(m_color);
}

void TPanel2::setCaption(const QString &value)
{
    m_caption = value;
    update();
}

void TPanel2::setColor(core::WinColor value)
{
    m_color = value;
    QPalette p = palette();
    p.setColor(QPalette::Window, core::colorFromWindows(value));
    setPalette(p);
}

void TPanel2::paintEvent(QPaintEvent *event)
{
    PageObjectEvents::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    // Opened after the base class has finished painting, since a widget takes one painter at a
    // time.
    QPainter p(this);
    p.drawText(contentsRect(), Qt::AlignCenter, m_caption);
}

} // namespace quorelle::controls
