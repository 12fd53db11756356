/*
 * Converts between the values of the effect fields and highlight boxes and the numbers stored for
 * them. The functions depend only on their arguments.
 */
#include "core/play/object_effect_rules.h"

#include <algorithm>
#include <limits>

namespace quorelle::core {

int EffectDurationRule(int milliseconds)
{
    if (milliseconds <= 0)
        return -1;
    const int rest = milliseconds % 1000;
    if (rest == 0)
        return milliseconds;
    // The largest whole second an int holds stands for anything above it.
    const int largest = std::numeric_limits<int>::max() / 1000 * 1000;
    // Above 2147483000 rounding up would overflow: 2147483500 would become 2147484000, more than
    // an int holds.
    return milliseconds > largest ? largest : milliseconds - rest + 1000;
}

int EffectSpeedRule(int milliseconds)
{
    return milliseconds < 100 ? 100 : milliseconds;
}

std::optional<int> HighlightCodeFromBoxes(const HighlightBoxes &boxes)
{
    if (boxes.animate)
        return boxes.frame ? 1 : boxes.shadow ? 2 : 0;
    if (boxes.frame)
        return 3;
    if (boxes.shadow)
        return 4;
    return std::nullopt;
}

HighlightBoxes HighlightBoxesFromCode(int code)
{
    HighlightBoxes boxes;
    boxes.animate = HighlightMoves(code);
    boxes.frame = code == 1 || code == 3;
    boxes.shadow = code == 2 || code == 4;
    return boxes;
}

bool HighlightMoves(int code)
{
    return code >= 0 && code <= 2;
}

int ObjectDelayToStore(int milliseconds)
{
    // Widened before adding 500, which could overflow an int near its top. 1499 stores 1 and 1500
    // stores 2; negative input stores 0.
    const long long seconds = (static_cast<long long>(std::max(0, milliseconds)) + 500) / 1000;
    return int(std::min<long long>(seconds, kLongestObjectDelaySeconds));
}

int ObjectDelayMilliseconds(int stored)
{
    constexpr int longestMs = kLongestObjectDelaySeconds * 1000;
    if (stored <= 0)
        return 0;
    if (stored <= kLongestObjectDelaySeconds)
        return stored * 1000;
    // 600 waits 600000 ms, but 700 counts as milliseconds already and waits 700.
    return std::min(stored, longestMs);
}

} // namespace quorelle::core
