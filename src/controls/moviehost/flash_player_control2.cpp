/*
 * Passes the mouse entering and leaving to the movie player first, then reports each as a signal.
 */
#include "controls/moviehost/flash_player_control2.h"

namespace quorelle::controls {

void TFlashPlayerControl2::enterEvent(QEnterEvent *event)
{
    TsfFlashPlayer::enterEvent(event);
    emit mouseEnter();
}

void TFlashPlayerControl2::leaveEvent(QEvent *event)
{
    TsfFlashPlayer::leaveEvent(event);
    emit mouseLeave();
}

} // namespace quorelle::controls
