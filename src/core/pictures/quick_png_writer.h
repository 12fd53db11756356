#pragma once

#include <QByteArray>
#include <QImage>

namespace quorelle::core::pictures {

/// Encodes `image` as a standard PNG in a fraction of the time Qt's writer takes on a photo:
/// every row with the "Sub" filter (no trial of the five filters per row) and zlib's fastest
/// level with run-length matching. The file comes out some 10 % larger than with Qt's writer
/// at its fastest level; its pixels are the same, read back by any PNG reader. RGB pictures
/// become 8-bit RGB, pictures with an alpha channel 8-bit RGBA (not premultiplied), grey
/// ones 8-bit grey, as Qt writes them, with the resolution and colour profile kept.
/// False, with `bytes` left alone, for the formats it does not take (palettes, 16-bit, …):
/// the caller then writes with Qt.
bool EncodePngQuickly(const QImage &image, QByteArray &bytes);

} // namespace quorelle::core::pictures
