#pragma once

#include "support/image_bytes.h"

namespace quorelle::test {

/// The bytes of a PNG file of one colour.
inline QByteArray pngBytes(int width, int height, const QColor &color)
{
    return imageBytes(width, height, color, "PNG", QImage::Format_RGB888);
}

} // namespace quorelle::test
