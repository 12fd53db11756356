#pragma once

#include <QObject>
#include <QString>

namespace quorelle::controls {

class TsfFlashPlayer;

/// Carries the commands a movie sends out of the engine's own call: each command is queued
/// with its own values and reaches its player's handleFSCommand from the event loop, once,
/// or not at all when the player is gone by then. One for the whole program.
class TsfCommandHandler : public QObject
{
    Q_OBJECT

public:
    static TsfCommandHandler *instance();
    void post(TsfFlashPlayer *player, const QString &command, const QString &args);
};

} // namespace quorelle::controls
