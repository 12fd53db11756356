/*
 * Lays an animated GIF over a button, shrunk to fit and centred. The caller keeps the returned
 * pair and passes it back as `shown`, so a later call shows the same panel again instead of
 * building a second one.
 */
#include "media/play/button_animation.h"

#include "controls/objects/gif.h"
#include "core/base/numbers.h"

#include <QFileInfo>
#include <QFrame>

namespace quorelle::media {

QSize fitButtonAnimation(const QSize &gif, const QSize &button)
{
    // Also keeps the divisions below from dividing by zero.
    if (gif.width() <= 0 || gif.height() <= 0 || button.width() <= 0 || button.height() <= 0)
        return QSize(0, 0);
    const double r = double(gif.height()) / gif.width();
    // The relatively taller picture is bound by height, any other by width; qMin never enlarges. A
    // 200x100 GIF on a 50x50 button has r = 0.5, not above 1, and becomes 50x25.
    if (r > double(button.height()) / button.width()) {
        const int height = qMin(button.height(), gif.height());
        return QSize(core::roundHalfEven(height / r), height);
    }
    const int width = qMin(button.width(), gif.width());
    return QSize(width, core::roundHalfEven(width * r));
}

ButtonAnimation ShowButtonAnimation(QWidget *button, const QString &gifFile, const ButtonAnimation &shown,
                                    QWidget *parent, const std::function<void(controls::TGif *)> &wireEvents)
{
    if (!button)
        return {};
    // `gifFile` is not read again here, even if it names another file.
    if (shown.panel) {
        shown.panel->show();
        return shown;
    }
    if (!QFileInfo(gifFile).isFile())
        return {};

    auto *panel = new QFrame(parent);
    panel->setFrameShape(QFrame::NoFrame);
    panel->hide();
    auto *gif = new controls::TGif(panel);
    gif->setObjectName(button->objectName() + QLatin1Char('G'));
    gif->setCursor(button->cursor());
    gif->hide();
    gif->setAutoSize(true);
    gif->setAnimate(false);
    if (!gif->loadFromFile(gifFile)) {
        // A file that holds no GIF is skipped like a missing one.
        delete panel;
        return {};
    }
    if (wireEvents)
        wireEvents(gif);
    // Needs the size from the load, so auto-size goes off only afterwards.
    const QSize size = fitButtonAnimation(gif->size(), button->size());
    gif->setAutoSize(false);
    // A button inside a pop-up window lies deeper than the panel's parent.
    const QPoint at = parent && parent->isAncestorOf(button) ? button->mapTo(parent, QPoint(0, 0)) : button->pos();
    panel->setGeometry(at.x() + (button->width() - size.width()) / 2, at.y() + (button->height() - size.height()) / 2,
                       size.width(), size.height());
    gif->setStretch(true);
    gif->setGeometry(0, 0, size.width(), size.height());
    gif->show();
    panel->show();
    panel->raise();
    // Starts only once placed and visible.
    gif->setAnimate(true);
    return {panel, gif};
}

} // namespace quorelle::media
