/*
 * Formats a colour number for HTML: 0x336699 gives "996633", lowest byte first.
 */
#include "core/base/html_color.h"

namespace quorelle::core {

QString ColorToHtmlHex(quint32 colour)
{
    return QString::asprintf("%02X%02X%02X", colour & 0xFFu, (colour >> 8) & 0xFFu, (colour >> 16) & 0xFFu);
}

} // namespace quorelle::core
