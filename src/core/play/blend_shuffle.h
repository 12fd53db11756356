#pragma once

#include <QStringList>

namespace quorelle::core {

/// The order a page's shuffle set takes its places in: entry i of the result names the
/// object whose stored place the object `names[i]` moves to. count + 1 rounds each move an
/// entry drawn from all but the last to the end, so two names always trade places and no
/// draw can leave a two-object set as it was.
QStringList BlendOrder(const QStringList &names);

} // namespace quorelle::core
