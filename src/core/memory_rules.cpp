/*
 * Decides memory card and shuffle button questions from the values passed in and keeps no state;
 * only the sound check looks at the disk.
 */
#include "core/memory_rules.h"

#include <QFileInfo>

namespace quorelle::core {

bool IsMemoryPair(int firstValue, const QString &firstHalf, int secondValue, const QString &secondHalf)
{
    // Values 5 and 5 with halves "A" and "B" pair; the same half twice does not.
    return firstValue != 0 && firstValue == secondValue && firstHalf != secondHalf;
}

bool MemoryPopupWanted(int memPopup, bool valuesEqual)
{
    switch (memPopup) {
    case 1:
        return valuesEqual;
    case 2:
        return !valuesEqual;
    case 3:
        return true;
    default:
        return false;
    }
}

int MemoryDelayMs(int stored)
{
    return stored < 0 ? 0 : stored;
}

std::optional<bool> BlendButtonVisible(const QString &function, bool doBlend)
{
    const QString code = function.toLower();
    if (code == QLatin1String("blend:no"))
        return doBlend;
    if (code == QLatin1String("blend:yes"))
        return !doBlend;
    // No value differs from false, which would hide the object.
    return std::nullopt;
}

bool MemoryCardSoundExists(const QString &path)
{
    if (path.size() < 4)
        return false;
    // "cat.wma" is tested as "cat.mp3", "cat.wav" and "cat.wma", so the stored extension need not
    // match.
    const QString base = path.left(path.size() - 4);
    for (const char *extension : {".mp3", ".wav", ".wma"}) {
        if (QFileInfo(base + QLatin1String(extension)).isFile())
            return true;
    }
    return false;
}

} // namespace quorelle::core
