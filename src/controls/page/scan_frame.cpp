/*
 * Shows a coloured frame around a rectangle of a window, with a caption at its top and bottom,
 * built from labels that are direct children of that window. createPanels makes the labels, and
 * find collects them by object name into a ScanFrame, so separate ScanFrame objects can steer the
 * same frame. Caption texts and visibility are kept on the labels themselves. placeAround sets the
 * panels before the captions, because placeCaptions works out the framed rectangle from the
 * panels.
 */
#include "controls/page/scan_frame.h"

#include "core/access/scan_runner.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace quorelle::controls {

namespace {

// The order must match the side numbers and the rectangles of core::ScanFrameRects, as one index
// serves for the names, the panels and the rectangles.
const char *const kScanFramePanelNames[4] = {"shScanFeltTop", "shScanFeltBottom", "shScanFeltLeft", "shScanFeltRight"};
const char *const kScanCaptionNames[2] = {"shScanCaptionTop", "shScanCaptionBottom"};
// Property of a caption box that holds its whole text; the label's own text may be shortened to
// fit.
const char *const kFullCaption = "fullCaption";
// Room between the text and the edge of its box.
constexpr int kCaptionPadding = 4;

} // namespace

void ScanFrame::createPanels(QWidget *window)
{
    // Once the four panels exist, a further call adds nothing.
    if (!window || find(window).isValid())
        return;
    // A hidden label of one colour that lets the mouse through to the page.
    const auto label = [window](const char *name, const QColor &background) {
        auto *made = new QLabel(window);
        made->setObjectName(QLatin1String(name));
        made->setAutoFillBackground(true);
        made->setAlignment(Qt::AlignCenter);
        made->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = made->palette();
        palette.setColor(QPalette::Window, background);
        palette.setColor(QPalette::WindowText, Qt::white);
        made->setPalette(palette);
        made->hide();
        return made;
    };
    for (const char *name : kScanFramePanelNames)
        label(name, Qt::red);
    // White on black reads on a light page, a dark page and on the frame's own colour.
    for (const char *name : kScanCaptionNames) {
        QLabel *box = label(name, Qt::black);
        box->setMargin(kCaptionPadding);
        QFont font = box->font();
        font.setBold(true);
        // A font sized in pixels reports -1 points here, and so gets 12 as well.
        font.setPointSizeF(std::max(font.pointSizeF(), 12.0));
        box->setFont(font);
    }
}

ScanFrame ScanFrame::find(QWidget *window)
{
    ScanFrame frame;
    if (!window)
        return frame;
    frame.m_window = window;
    // Direct children only, so that the frame of a nested widget is not taken for this window's
    // own.
    for (int i = 0; i < 4; ++i)
        frame.m_panels[i] = window->findChild<QLabel *>(QLatin1String(kScanFramePanelNames[i]), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < 2; ++i)
        frame.m_captions[i] = window->findChild<QLabel *>(QLatin1String(kScanCaptionNames[i]), Qt::FindDirectChildrenOnly);
    return frame;
}

bool ScanFrame::isValid() const
{
    for (const QPointer<QLabel> &panel : m_panels)
        if (!panel)
            return false;
    return true;
}

QLabel *ScanFrame::panel(int side) const
{
    return side >= 0 && side < 4 ? m_panels[side].data() : nullptr;
}

void ScanFrame::setColor(const QColor &color)
{
    for (const QPointer<QLabel> &panel : m_panels) {
        if (!panel)
            continue;
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, color);
        panel->setPalette(palette);
    }
}

// Only the top and bottom sides have a box. For the others setCaption does nothing and caption
// gives an empty string.
QLabel *ScanFrame::captionBox(int side) const
{
    if (side == core::ScanFrameTop)
        return m_captions[0].data();
    if (side == core::ScanFrameBottom)
        return m_captions[1].data();
    return nullptr;
}

void ScanFrame::setCaption(int side, const QString &text)
{
    QLabel *box = captionBox(side);
    if (!box)
        return;
    // The text must be stored before placeCaptions runs, since that reads it back to size the box.
    box->setProperty(kFullCaption, text);
    placeCaptions();
    // A caption set while the frame shows appears (or goes) with it.
    box->setVisible(isVisible() && !text.isEmpty());
}

QString ScanFrame::caption(int side) const
{
    const QLabel *box = captionBox(side);
    return box ? box->property(kFullCaption).toString() : QString();
}

void ScanFrame::setCaptions(const QString &top, const QString &bottom)
{
    setCaption(core::ScanFrameTop, top);
    setCaption(core::ScanFrameBottom, bottom);
}

void ScanFrame::setBottomCaption(const QString &text)
{
    setCaption(core::ScanFrameBottom, text);
}

QString ScanFrame::topCaption() const
{
    return caption(core::ScanFrameTop);
}

QString ScanFrame::bottomCaption() const
{
    return caption(core::ScanFrameBottom);
}

void ScanFrame::setVisible(bool visible)
{
    for (const QPointer<QLabel> &panel : m_panels)
        if (panel)
            panel->setVisible(visible);
    // An empty caption stays hidden even while the frame shows, or its black box would appear
    // without text.
    for (const QPointer<QLabel> &box : m_captions)
        if (box)
            box->setVisible(visible && !box->property(kFullCaption).toString().isEmpty());
}

void ScanFrame::placeCaptions()
{
    if (!m_window)
        return;
    const QLabel *top = panel(core::ScanFrameTop);
    // The height of the top panel is the thickness of the frame.
    const int f = top ? top->height() : 0;
    const QRect target = framedRect();
    const QRect area = m_window->rect();
    for (int side : {int(core::ScanFrameTop), int(core::ScanFrameBottom)}) {
        QLabel *box = captionBox(side);
        if (!box)
            continue;
        const QString text = box->property(kFullCaption).toString();
        const QFontMetrics metrics(box->font());
        const int frame = 2 * (box->margin() + box->frameWidth());
        // As wide as the text needs, never wider than the window: a longer text is elided.
        const int width = std::min(metrics.horizontalAdvance(text) + frame + 2, std::max(area.width(), 1));
        const int height = metrics.height() + frame;
        box->setText(metrics.elidedText(text, Qt::ElideRight, width - frame));
        // Outside the frame where the window has room, else just inside it.
        int y;
        if (side == core::ScanFrameTop) {
            // For a target at top 20, a frame of 5 and a box 24 high, y would be -9, above the
            // window, so the box goes inside at 20.
            y = target.top() - f - height;
            if (y < area.top())
                y = target.top();
        } else {
            y = target.top() + target.height() + f;
            // QRect::bottom() is the last row inside, hence the + 1. In a window 600 high, with a
            // target ending at 590, a frame of 5 and a box of 24, the box would end at 619, so it
            // moves inside to 566.
            if (y + height > area.bottom() + 1)
                y = target.top() + target.height() - height;
        }
        // The box starts at the frame's outer left edge and is pushed back into the window. The
        // inner std::max keeps the upper bound from falling below the lower one, which std::clamp
        // requires.
        const int x = std::clamp(target.left() - f, area.left(), std::max(area.left(), area.right() + 1 - width));
        y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - height));
        box->setGeometry(x, y, width, height);
    }
}

bool ScanFrame::isVisible() const
{
    const QLabel *p = panel(core::ScanFrameTop);
    // isHidden() tells whether the panel itself was hidden, so a frame that is switched on counts
    // as visible even while its window is not yet shown.
    return p && !p->isHidden();
}

void ScanFrame::placeAround(const QRect &target, int frameWidth)
{
    const std::array<QRect, 4> rects = core::ScanFrameRects(target, frameWidth);
    for (int i = 0; i < 4; ++i)
        if (m_panels[i])
            m_panels[i]->setGeometry(rects[i]);
    // The captions follow the panels' new geometry, so this has to come after the loop.
    placeCaptions();
}

void ScanFrame::raise()
{
    for (const QPointer<QLabel> &panel : m_panels)
        if (panel)
            panel->raise();
    // Raised after the panels, so that a caption lies above the frame where they overlap.
    for (const QPointer<QLabel> &box : m_captions)
        if (box)
            box->raise();
}

QRect ScanFrame::framedRect() const
{
    const QLabel *top = panel(core::ScanFrameTop);
    const QLabel *left = panel(core::ScanFrameLeft);
    if (!top || !left)
        return {};
    const int f = top->height();
    // Relies on the top panel spanning the full outer width and the left one the full outer
    // height. A top panel at (95, 45), 210 by 5, and a left panel 90 high give the rectangle at
    // (100, 50), 200 by 80.
    return QRect(top->x() + f, top->y() + f, top->width() - 2 * f, left->height() - 2 * f);
}

} // namespace quorelle::controls
