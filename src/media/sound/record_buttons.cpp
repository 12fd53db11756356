#include "media/sound/record_buttons.h"

#include "core/play/event_sound_files.h"

#include <utility>

namespace quorelle::media {

bool SettlePendingTake(QString &take, QString &stem, bool keep)
{
    if (take.isEmpty())
        return false;
    // Emptied before the files move: what the settling reports may start the next take.
    const QString settledTake = std::exchange(take, QString());
    const QString settledStem = std::exchange(stem, QString());
    return core::SettleRecording(settledStem, settledTake, keep);
}

} // namespace quorelle::media
