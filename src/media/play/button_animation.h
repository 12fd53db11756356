#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace quorelle::controls {
class TGif;
}

namespace quorelle::media {

/// A button's animation: the borderless panel laid over the button and the GIF in it.
struct ButtonAnimation
{
    QWidget *panel = nullptr;
    controls::TGif *gif = nullptr;
};

/// The size a GIF of `gif` size takes over a button of `button` size: its proportions
/// kept, never enlarged, as large as fits.
QSize fitButtonAnimation(const QSize &gif, const QSize &button);

/// Shows the animation `gifFile` over `button`. `shown` is what an earlier call returned
/// for the button: when it has a panel, that panel is shown again. Otherwise a panel is
/// made on `parent` with a GIF named after the button with "G" and given its cursor;
/// `wireEvents` gives the GIF the button's tag and events, so a click on the animation acts
/// on the button. The caller keeps what is returned; nothing is made (and nothing returned)
/// when the file is missing or holds no GIF.
ButtonAnimation ShowButtonAnimation(QWidget *button, const QString &gifFile, const ButtonAnimation &shown,
                                    QWidget *parent, const std::function<void(controls::TGif *)> &wireEvents);

} // namespace quorelle::media
