#pragma once

#include "core/pictures/png_picture.h"

#include <QImage>

#include <functional>

namespace quorelle::core::pictures {

// The program's own scaling of pictures: area averaging with a sharpening pass, bilinear
// scaling of 24-bit bitmaps, the two combined, and bilinear scaling of PNG pictures with
// alpha. Each bitmap routine first makes both of its bitmaps 24-bit (QImage::Format_BGR888,
// rows padded to 4 bytes as in a device-independent bitmap); the target's size is the size
// to scale to. None keeps an aspect ratio of its own.

/// Reduces `source` into `target`'s current size by averaging blocks of pixels (weight
/// 65535 div n, so uniform white averages to 254), then sharpens the result when it is
/// higher than 2 pixels. A target at least as large as the source, or larger than it in
/// one direction, becomes a copy of the source (size included); a side equal to the
/// source's is averaged with spans of one.
void DownsampleBitmapBox(const QImage &source, QImage &target);

/// Sharpens the bitmap in place: every pixel off the border, rows from the top (a row sees
/// the row above already sharpened), each colour byte = (sum of the four diagonal
/// neighbours - 12 x the byte) div -8, clamped to 0..255. The box reduction's own pass.
void SharpenBitmap(QImage &bitmap);

/// Scales `source` into `target`'s current size bilinearly.
void ResampleBitmapBilinear(const QImage &source, QImage &target);

/// Scales `source` into `target`'s current size: bilinear alone when the target is at least
/// half as wide as the source, else box reduction to twice the target's size first.
void ResampleBitmap(const QImage &source, QImage &target);

/// The largest picture ResizePng makes: 64 million pixels (256 MB with the alpha plane).
constexpr qint64 MaxResizePixels = qint64(1) << 26;

/// Scales the picture in place to width × height bilinearly, alpha plane included; grey and
/// palette pictures become RGB first. Sizes below 1, or above MaxResizePixels, leave the
/// picture alone.
void ResizePng(PngPicture &png, int width, int height);

/// Runs work(begin, end) over [0, count) in bands on the global thread pool when the job is large
/// enough to gain from it; each index is handled exactly once, so results do not depend on
/// the number of bands.
void forEachBand(int count, qint64 workPerItem, const std::function<void(int, int)> &work);

} // namespace quorelle::core::pictures
