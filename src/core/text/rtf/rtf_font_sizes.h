#pragma once

#include <QByteArray>

namespace quorelle::core {

/// Multiplies every font size of rich text ("\fs" + n + " ", n from 1 to 300, any letter
/// case) by factor, rounded. Size codes not followed by a blank stay as they are, and a
/// size once scaled is never scaled again.
QByteArray RescaleRtfFontSizes(const QByteArray &rtf, double factor);

} // namespace quorelle::core
