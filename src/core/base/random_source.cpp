/*
 * Draws random numbers through one process-wide function that can be swapped, or through Qt's
 * global generator while none is set.
 */
#include "core/base/random_source.h"

#include <QRandomGenerator>

namespace quorelle::core {

namespace {

std::function<int(int)> &generator()
{
    static std::function<int(int)> g;
    return g;
}

} // namespace

int RandomSource::bounded(int bound)
{
    if (bound < 1)
        return 0;
    if (generator()) {
        const int value = generator()(bound);
        // With bound 5, a replacement's 7 becomes 0.
        return value < 0 || value >= bound ? 0 : value;
    }
    return int(QRandomGenerator::global()->bounded(bound));
}

void RandomSource::setGenerator(std::function<int(int)> g)
{
    generator() = std::move(g);
}

} // namespace quorelle::core
