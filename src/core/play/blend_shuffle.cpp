/*
 * Shuffles a list of names by repeatedly moving a randomly drawn entry to the end; fewer than two
 * names come back unchanged.
 */
#include "core/play/blend_shuffle.h"

#include "core/base/random_source.h"

namespace quorelle::core {

QStringList BlendOrder(const QStringList &names)
{
    const int count = int(names.size());
    QStringList shuffled = names;
    if (count < 2)
        return shuffled;
    // For A, B the three rounds give BA, AB, BA.
    for (int round = 0; round < count + 1; ++round)
        shuffled.append(shuffled.takeAt(RandomSource::bounded(count - 1)));
    return shuffled;
}

} // namespace quorelle::core
