#pragma once

#include "media/page/page_player.h"
#include "media/page/page_run.h"
#include "platform/timer.h"

#include <QString>

namespace quorelle::test {

/// The timer of that name (`tiSidelydSideskift`, `tiArrows`, `tiAutoskift`, ...) of the page
/// on screen's run; nothing without a player. Tests name the timers as the window did.
inline platform::Timer *pageRunTimer(media::PagePlayer *player, const char *name)
{
    if (!player || !player->run())
        return nullptr;
    return player->run()->findChild<platform::Timer *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

} // namespace quorelle::test
