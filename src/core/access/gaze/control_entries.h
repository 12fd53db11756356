#pragma once

#include "platform/gaze_control_library.h"

#include <QRect>
#include <QSize>

namespace quorelle::core::gaze {

/// The entry of a main-window control for the gaze-control library. `control` is the
/// control's place within its parent; B is the frame width, half of what the window is
/// wider than its client area, halved toward zero: X = Left + B, Y = the frame's height
/// above and below the client area + Top - B.
platform::TMPACI_ControlData MainWindowControlEntry(const QRect &control, const QSize &window, const QSize &client,
                                                    quint32 handle);

/// The entry of a control of another window: X = Left + B, Y = Top + B (no caption term).
platform::TMPACI_ControlData FormControlEntry(const QRect &control, const QSize &form, const QSize &client,
                                              quint32 handle);

} // namespace quorelle::core::gaze
