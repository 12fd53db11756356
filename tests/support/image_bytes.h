#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace quorelle::test {

/// The bytes of a picture file of one colour, in `format` ("PNG", "JPG" ...), as a download,
/// a camera card or a project's picture folder would hold it.
inline QByteArray imageBytes(int width, int height, const QColor &color, const char *format,
                             QImage::Format pixels = QImage::Format_RGB32)
{
    QImage image(width, height, pixels);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace quorelle::test
