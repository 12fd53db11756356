/*
 * Places a control at half the form's spare width and height: 101 wide in 200 gives x = 49.
 */
#include "controls/services/center_control.h"

#include <QWidget>

namespace quorelle::controls {

void CenterControlInForm(QWidget *control, QWidget *form)
{
    if (!control || !form)
        return;
    const int dx = form->width() - control->width();
    const int dy = form->height() - control->height();
    control->move(dx / 2, dy / 2);
}

} // namespace quorelle::controls
