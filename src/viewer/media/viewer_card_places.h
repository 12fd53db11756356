#pragma once

#include <QString>

namespace quorelle::viewer {

/// The memory game's card now lying in the place of the named one; every card lies where
/// it was made until the game shuffles them in place. The page's scan order follows the
/// places, so a learner scanning by switch meets the cards as they lie.
QString ViewerShuffledCardName(const QString &name);

} // namespace quorelle::viewer
