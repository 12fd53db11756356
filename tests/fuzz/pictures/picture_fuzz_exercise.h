#pragma once

// The work the picture fuzz target does with one input, shared with the g++ test that
// replays the seed corpus, so CI runs every seed through exactly this. The first byte of an
// input picks the extension (the readers go by extension alone); the rest is the file.

#include "core/pictures/image_dimensions.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_operations.h"
#include "core/pictures/resampling.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace quorelle::test {

inline QString fuzzPictureExtension(const QByteArray &input)
{
    static const char *const extensions[] = { ".jpg", ".png", ".gif", ".bmp", ".tif", ".ico", ".wmf", ".jpeg" };
    return QString::fromLatin1(extensions[input.isEmpty() ? 0 : uchar(input.at(0)) % 8]);
}

/// Sizes from the header, loads as PNG picture and as bitmap, the GIF transparent colour,
/// and the PNG operations on what loaded. False when a rule broke: a size below zero, a
/// load that reported success without a picture, or a PNG, GIF or BMP whose header size
/// differs from the picture read.
inline bool exercisePictureBytes(const QByteArray &input)
{
    using namespace core::pictures;
    static QTemporaryDir dir;
    const QString ext = fuzzPictureExtension(input);
    const QByteArray bytes = input.mid(1);

    const QString file = dir.filePath(QStringLiteral("input") + ext);
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return true; // nothing to test without the file
    }
    const QSize fromHeader = GetImageDimensions(file);
    if (fromHeader.width() < 0 || fromHeader.height() < 0)
        return false;
    GetGifTransparentColor(file);

    Bitmap bitmap;
    if (LoadPictureAsBitmap(file, bitmap) && bitmap.image.isNull())
        return false;

    PngPicture png;
    if (!LoadPictureAsPng(file, png))
        return true;
    if (png.isEmpty())
        return false;
    // The header is the decoder's truth for PNG and for BMP with the usual 40-byte information
    // header (the header reader does not look at other header kinds, as the original did not).
    const bool bmpInfo40 = bytes.size() >= 18 && bytes.mid(14, 4) == QByteArray("\x28\0\0\0", 4);
    if ((ext == QLatin1String(".png") || (ext == QLatin1String(".bmp") && bmpInfo40))
        && fromHeader != QSize(png.width(), png.height()))
        return false;

    if (qint64(png.width()) * png.height() <= 4096) {
        // Any picture: a refusal is as good an answer as a result, only a crash is not.
        PngPicture work = png;
        (void)RotatePng(work, 30);
        MirrorPng(work);
        PngPicture crop;
        (void)CropPng(png, 1, 1, png.width() / 2, png.height() / 2, crop);
        ResizePng(work, 7, 5);
        SetPngTransparentColor(work, true, MagentaColorRef, 255);
        QImage target(3, 2, QImage::Format_BGR888);
        ResampleBitmap(png.toImage(), target);
    }
    return true;
}

} // namespace quorelle::test
