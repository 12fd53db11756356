/*
 * Draws a picture, or a dashed frame with a file name when there is none. Sizing and painting both
 * ask the virtual shownImage(), so a derived control can supply another image without repeating
 * either. destRect() holds the scaling rules apart from the widget's state. Auto size works the
 * other way round: the control takes the picture's size.
 */
#include "controls/objects/image2.h"

#include <QPainter>

namespace quorelle::controls {

TImage2::TImage2(QWidget *parent)
    : PageObjectEvents(parent)
{
    resize(105, 105);
}

void TImage2::setPicture(const QImage &value)
{
    // A deep copy, so later changes to the caller's pixels cannot show here.
    m_picture = value.copy();
    if (!m_picture.isNull())
        m_missingPictureName.clear();
    adjustToPicture();
    update();
}

void TImage2::setMissingPictureName(const QString &name)
{
    m_missingPictureName = name;
    update();
}

void TImage2::setStretch(bool value) { assignAndRepaint(this, m_stretch, value); }

void TImage2::setCenter(bool value) { assignAndRepaint(this, m_center, value); }

void TImage2::setProportional(bool value) { assignAndRepaint(this, m_proportional, value); }

void TImage2::setAutoSize(bool value)
{
    m_autoSize = value;
    adjustToPicture();
}

void TImage2::adjustToPicture()
{
    const QImage shown = shownImage();
    if (m_autoSize && !shown.isNull())
        resize(shown.size());
}

// A proportional picture is only ever shrunk to fit, never enlarged, unless it is also
// stretched; then it fills the control along its longer side.
QRect TImage2::destRect(const QSize &picture, const QSize &client, bool stretch, bool center, bool proportional)
{
    int w = picture.width(), h = picture.height();
    const int cw = client.width(), ch = client.height();
    if (stretch || (proportional && (w > cw || h > ch))) {
        if (proportional && w > 0 && h > 0) {
            // A 200 x 100 picture in a 100 x 30 control first gets 100 x 50; that is too tall, so
            // it becomes 60 x 30.
            const double aspect = double(w) / h;
            if (w > h) {
                w = cw;
                h = int(cw / aspect);
                if (h > ch) {
                    h = ch;
                    w = int(ch * aspect);
                }
            } else {
                h = ch;
                w = int(ch * aspect);
                if (w > cw) {
                    w = cw;
                    h = int(cw / aspect);
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    int x = 0, y = 0;
    if (center) {
        // Negative when an unscaled picture is larger than the control: 200 in 100 gives -50,
        // which cuts both sides equally.
        x = (cw - w) / 2;
        y = (ch - h) / 2;
    }
    return QRect(x, y, w, h);
}

void TImage2::paintEvent(QPaintEvent *)
{
    const QImage shown = shownImage();
    if (shown.isNull()) {
        if (!m_missingPictureName.isEmpty())
            paintMissingPicture();
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(destRect(shown.size(), size(), m_stretch, m_center, m_proportional), shown);
}

void TImage2::paintMissingPicture()
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xF0, 0xF0, 0xF0));
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
    // The pen draws one pixel past the rectangle's width and height, so without the -1 the right
    // and lower edges would be lost.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    p.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWrapAnywhere, m_missingPictureName);
}

} // namespace quorelle::controls
