#include "controls/moviehost/tsf_command_handler.h"

#include "controls/moviehost/tsf_flash_player.h"

#include <QPointer>

namespace quorelle::controls {

TsfCommandHandler *TsfCommandHandler::instance()
{
    static TsfCommandHandler handler;
    return &handler;
}

// The values travel with the queued call rather than waiting in the player, so a second
// command sent before the loop runs cannot overwrite the first.
void TsfCommandHandler::post(TsfFlashPlayer *player, const QString &command, const QString &args)
{
    QPointer<TsfFlashPlayer> target(player);
    QMetaObject::invokeMethod(
        this,
        [target, command, args] {
            if (target)
                target->deliverFSCommand(command, args);
        },
        Qt::QueuedConnection);
}

} // namespace quorelle::controls
