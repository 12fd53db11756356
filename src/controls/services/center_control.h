#pragma once

class QWidget;

namespace quorelle::controls {

/// Centres a control in the form's client area, halves truncated toward zero. A control
/// larger than the client area is centred all the same: it overhangs both sides evenly.
void CenterControlInForm(QWidget *control, QWidget *form);

} // namespace quorelle::controls
