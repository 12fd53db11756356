#pragma once

#include <QSize>
#include <QString>

namespace quorelle::core::pictures {

/// The size in pixels of the picture in a file, read from its header where the format
/// allows: JPEG (marker scan; a size above 5000 on a side, or sides that differ by more than
/// 4000, is checked by decoding the picture), PNG, GIF and BMP (full 32-bit fields); TIFF
/// from its reader's header. The lower-cased extension picks the reader. 0 × 0 when no size
/// can be found: an unreadable, damaged or unknown file, a metafile (no reader here) or any
/// other extension. Never decodes more than one picture and never trusts a header with
/// memory: a decode that a lying header would make huge is refused.
QSize GetImageDimensions(const QString &fileName);

} // namespace quorelle::core::pictures
