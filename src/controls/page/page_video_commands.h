#pragma once

#include "core/play/click_execution.h"

#include <QList>

class QWidget;

namespace quorelle::controls {

/// Plays, stops or pauses every video among a page's objects; the other objects are passed
/// over, and a video that cannot do it does not keep the next one from its turn.
void ApplyVideoCommand(const QList<QWidget *> &objects, core::VideoCommand command);

} // namespace quorelle::controls
