#pragma once

#include <QString>

namespace quorelle::media {

/// Ends a pending take of a recorder: kept, the `take` replaces the sound file `stem`
/// (without extension); dropped, it goes and the old sound stays. Both names are emptied
/// first. True when the sound file changed; no pending take does nothing.
bool SettlePendingTake(QString &take, QString &stem, bool keep);

} // namespace quorelle::media
