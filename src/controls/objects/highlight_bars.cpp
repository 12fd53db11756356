/*
 * Builds two kinds of border from four thin widgets laid just outside an object: the hover
 * highlight and the memory card's frame. The functions work from a rectangle alone, so they must
 * be called again after the object moves. Hide the highlight before changing from a frame to a
 * shadow, as a shadow does not hide the left and top panels.
 */
#include "controls/objects/highlight_bars.h"

#include <QPalette>
#include <QWidget>

namespace quorelle::controls {

void PlaceHighlightBars(const HighlightBars &bars, const QRect &r, int style, const QColor &frameColor,
                        const QColor &shadowColor)
{
    // Unlike the card frame, the highlight is all or nothing: with one panel missing, none is
    // moved.
    if (!bars.top || !bars.bottom || !bars.left || !bars.right)
        return;
    const int left = r.x();
    const int top = r.y();
    const int width = r.width();
    const int height = r.height();
    bars.left->setGeometry(left - 2, top - 2, 2, height + 4);
    bars.top->setGeometry(left - 2, top - 2, width + 4, 2);
    // Bottom and right keep their own length here; only styles 1 to 4 give them a new one below.
    bars.bottom->setGeometry(bars.bottom->x(), top + height, bars.bottom->width(), 2);
    bars.right->setGeometry(left + width, bars.right->y(), 2, bars.right->height());

    const bool frame = style == 1 || style == 3;
    const bool shadow = style == 2 || style == 4;
    if (frame) {
        bars.bottom->setGeometry(left - 2, top + height, width + 4, 2);
        bars.right->setGeometry(left + width, top - 2, 2, height + 4);
    } else if (shadow) {
        // For a 100 x 50 object at (10, 20) the bottom bar runs from x 12 to 112 and the right bar
        // from y 22 to 72, so they meet in the lower right corner.
        bars.bottom->setGeometry(left + 2, top + height, width, 2);
        bars.right->setGeometry(left + width, top + 2, 2, height);
    }
    for (QWidget *bar : {bars.top, bars.bottom, bars.left, bars.right}) {
        if (frame || shadow) {
            QPalette palette = bar->palette();
            palette.setColor(QPalette::Window, frame ? frameColor : shadowColor);
            bar->setPalette(palette);
            bar->setAutoFillBackground(true);
        }
        bar->raise();
    }
    if (frame || shadow) {
        bars.right->show();
        bars.bottom->show();
    }
    if (frame) {
        bars.left->show();
        bars.top->show();
    }
}

void HideHighlightBars(const HighlightBars &bars)
{
    for (QWidget *bar : {bars.top, bars.bottom, bars.left, bars.right}) {
        if (bar)
            bar->hide();
    }
}

void PlaceCardFrame(const HighlightBars &bars, const QRect &card)
{
    constexpr int thickness = 7;
    const int left = card.x();
    const int top = card.y();
    const int width = card.width();
    const int height = card.height();
    // A 100 x 140 card at (20, 30) gets a 114 x 7 top bar at (13, 23). A missing panel is skipped
    // alone.
    if (bars.top)
        bars.top->setGeometry(left - thickness, top - thickness, width + 2 * thickness, thickness);
    if (bars.bottom)
        bars.bottom->setGeometry(left - thickness, top + height, width + 2 * thickness, thickness);
    if (bars.left)
        bars.left->setGeometry(left - thickness, top - thickness, thickness, height + 2 * thickness);
    if (bars.right)
        bars.right->setGeometry(left + width, top - thickness, thickness, height + 2 * thickness);
    for (QWidget *bar : {bars.top, bars.bottom, bars.left, bars.right}) {
        if (bar) {
            bar->show();
            bar->raise();
        }
    }
}

void MakeCardFrames(QWidget *page)
{
    for (const char *frame : {"1", "2"}) {
        for (const char *side : {"Top", "Bottom", "Left", "Right"}) {
            // The page owns the panels; a second call would add eight more with the same names.
            auto *edge = new QWidget(page);
            edge->setObjectName(QStringLiteral("shScanFelt") + QLatin1String(side) + QLatin1String(frame));
            edge->setAutoFillBackground(true);
            edge->setPalette(QPalette(Qt::red));
            edge->hide();
        }
    }
}

} // namespace quorelle::controls
