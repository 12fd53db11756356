#pragma once

#include <QMouseEvent>

namespace quorelle::controls {

/// Tells when a press and a release make a click: both with the left button, the release
/// inside the control that took the press. Page objects report clicks this way, separately
/// from their press and release events.
class ClickTracker
{
public:
    void press(const QMouseEvent *event) { m_armed = event->button() == Qt::LeftButton; }

    /// True when this release completes a click inside `bounds`.
    bool release(const QMouseEvent *event, const QRect &bounds)
    {
        const bool click = m_armed && event->button() == Qt::LeftButton
            && bounds.contains(event->position().toPoint());
        if (event->button() == Qt::LeftButton)
            m_armed = false;
        return click;
    }

private:
    bool m_armed = false;
};

} // namespace quorelle::controls
