/*
 * Forwards the card lookup to the memory game's last deal.
 */
#include "viewer/media/viewer_card_places.h"

#include "viewer/media/viewer_memory.h"

namespace quorelle::viewer {

QString ViewerShuffledCardName(const QString &name)
{
    return GetShuffledCardName(name);
}

} // namespace quorelle::viewer
