/*
 * Turns a control's place within its parent into the entry the gaze-control library takes,
 * shifting it by the window's frame and keeping its size.
 */
#include "core/access/gaze/control_entries.h"

namespace quorelle::core::gaze {

namespace {

platform::TMPACI_ControlData entry(qint32 x, qint32 y, const QRect &control, quint32 handle)
{
    platform::TMPACI_ControlData data;
    data.X = x;
    data.Y = y;
    data.Width = control.width();
    data.Height = control.height();
    data.Handle = handle;
    return data;
}

// Integer division truncates toward zero, as the frame width is meant to.
qint32 frameWidth(const QSize &window, const QSize &client)
{
    return (window.width() - client.width()) / 2;
}

} // namespace

platform::TMPACI_ControlData MainWindowControlEntry(const QRect &control, const QSize &window, const QSize &client,
                                                    quint32 handle)
{
    const qint32 b = frameWidth(window, client);
    // With a window of 816 by 639, a client area of 800 by 600 and a control at (10, 20), b is 8,
    // X is 18 and Y is 39 + 20 - 8 = 51.
    return entry(control.left() + b, window.height() - client.height() + control.top() - b, control, handle);
}

platform::TMPACI_ControlData FormControlEntry(const QRect &control, const QSize &form, const QSize &client, quint32 handle)
{
    const qint32 b = frameWidth(form, client);
    return entry(control.left() + b, control.top() + b, control, handle);
}

} // namespace quorelle::core::gaze
