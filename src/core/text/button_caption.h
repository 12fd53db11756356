#pragma once

#include <QString>
#include <QStringList>

namespace quorelle::core {

// A button's `Caption` holds its lines, each followed by "~". An empty line would vanish
// between two "~", so it is stored as one blank: the button drops empty pieces when it
// draws, and a blank piece still takes a line.

/// The stored caption of `lines`: each non-empty line followed by "~", an empty line as " ~".
QString EncodeButtonCaption(const QStringList &lines);

/// The lines of a stored caption: split at "~", empty pieces dropped, a piece that is one
/// blank read as an empty line. A caption without the closing "~" reads the same.
QStringList DecodeButtonCaption(const QString &caption);

} // namespace quorelle::core
