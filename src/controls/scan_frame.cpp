/*
 * Draws a coloured ring around a rectangle from four labels that are direct children of a window.
 * A ScanFrame holds only guarded pointers to them: the window owns the labels, and find() looks
 * them up by object name, so separate frames can steer the same set. createPanels() has to run
 * first; until then find() gives a frame whose setters do nothing. Colour, captions, geometry and
 * visibility are kept in the labels themselves.
 */
#include "controls/scan_frame.h"

#include "core/scan_runner.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace quorelle::controls {

namespace {

// The position here is the side index: find() stores name i in m_panels[i] and placeAround() gives
// it rectangle i, so the order must agree with core's side constants.
const char *const kScanFramePanelNames[4] = {"shScanFeltTop", "shScanFeltBottom", "shScanFeltLeft", "shScanFeltRight"};

} // namespace

void ScanFrame::createPanels(QWidget *window)
{
    if (!window || find(window).isValid())
        return;
    for (const char *name : kScanFramePanelNames) {
        auto *panel = new QLabel(window);
        panel->setObjectName(QLatin1String(name));
        panel->setAutoFillBackground(true);
        panel->setAlignment(Qt::AlignCenter);
        // Clicks on the ring reach the widgets beneath it.
        panel->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, Qt::red);
        palette.setColor(QPalette::WindowText, Qt::white);
        panel->setPalette(palette);
        panel->hide();
    }
}

ScanFrame ScanFrame::find(QWidget *window)
{
    ScanFrame frame;
    if (!window)
        return frame;
    frame.m_window = window;
    for (int i = 0; i < 4; ++i)
        frame.m_panels[i] = window->findChild<QLabel *>(QLatin1String(kScanFramePanelNames[i]), Qt::FindDirectChildrenOnly);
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

void ScanFrame::setCaptions(const QString &top, const QString &bottom)
{
    if (QLabel *p = panel(core::ScanFrameTop))
        p->setText(top);
    setBottomCaption(bottom);
}

void ScanFrame::setBottomCaption(const QString &text)
{
    if (QLabel *p = panel(core::ScanFrameBottom))
        p->setText(text);
}

QString ScanFrame::topCaption() const
{
    const QLabel *p = panel(core::ScanFrameTop);
    return p ? p->text() : QString();
}

QString ScanFrame::bottomCaption() const
{
    const QLabel *p = panel(core::ScanFrameBottom);
    return p ? p->text() : QString();
}

void ScanFrame::setVisible(bool visible)
{
    for (const QPointer<QLabel> &panel : m_panels)
        if (panel)
            panel->setVisible(visible);
}

bool ScanFrame::isVisible() const
{
    const QLabel *p = panel(core::ScanFrameTop);
    // isHidden() reads the panel's own state, so a frame that was switched on counts as visible
    // even while its window is not showing.
    return p && !p->isHidden();
}

void ScanFrame::placeAround(const QRect &target, int frameWidth)
{
    const std::array<QRect, 4> rects = core::ScanFrameRects(target, frameWidth);
    for (int i = 0; i < 4; ++i)
        if (m_panels[i])
            m_panels[i]->setGeometry(rects[i]);
}

void ScanFrame::raise()
{
    for (const QPointer<QLabel> &panel : m_panels)
        if (panel)
            panel->raise();
}

QRect ScanFrame::framedRect() const
{
    const QLabel *top = panel(core::ScanFrameTop);
    const QLabel *left = panel(core::ScanFrameLeft);
    if (!top || !left)
        return {};
    const int f = top->height();
    // The top panel's height serves as the ring's thickness. A top panel at (90, 40), 220 wide and
    // 10 high, with a left panel 120 high, gives (100, 50) sized 200 by 100.
    return QRect(top->x() + f, top->y() + f, top->width() - 2 * f, left->height() - 2 * f);
}

} // namespace quorelle::controls
