#pragma once

#include "core/base/status.h"

#include <QImage>
#include <QString>

namespace quorelle::core::pictures {

/// An icon as Windows keeps it: a colour image and a mask of the same size whose set bits
/// mark the transparent pixels (black in the colour image).
struct TIcon
{
    QImage color; // RGB32
    QImage mask; // Mono, 1 where transparent

    bool isNull() const { return color.isNull(); }
    /// The icon as a picture with transparency (for ".png" desktop icons and previews).
    QImage toImage() const;
};

/// The icon size of shortcuts, 32 x 32.
constexpr int IconSize = 32;

/// Turns a picture into an icon of IconSize: the picture is drawn at the top left; the
/// colour of the bottom-left pixel becomes transparent. True black stays visible (it is
/// kept apart from the transparent colour while the mask is made), unless black itself is
/// the transparent colour.
TIcon CreateIcon(const QImage &bitmap);

/// Writes an icon as a ".ico" file with one 8-bit image (a fixed palette of a 6 x 6 x 6
/// colour cube and 40 greys, each pixel its nearest colour) and its 1-bit mask; atomically,
/// replacing the file. A null icon fails with "Bitmap image is not valid".
Status SaveToFileIcon256(const TIcon &icon, const QString &file);
/// The same at 4 bits a pixel with the 16 standard colours.
Status SaveToFileIcon16(const TIcon &icon, const QString &file);

/// CreateIcon followed by the matching save.
Status SaveAsIcon256(const QImage &bitmap, const QString &file);
Status SaveAsIcon16(const QImage &bitmap, const QString &file);

/// The bytes SaveToFileIcon256 / SaveToFileIcon16 write.
QByteArray IconFileBytes(const TIcon &icon, int bitsPerPixel);

} // namespace quorelle::core::pictures
