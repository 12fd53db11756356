#pragma once

#include "core/base/status.h"
#include "core/pictures/png_picture.h"

#include <QSize>

namespace quorelle::core::pictures {

// Edits of stored pictures that work on the rows directly and carry the alpha plane along,
// so transparent pictures stay transparent through every edit.

/// Rotates the picture in place by `angle` degrees, clockwise on the screen for a positive
/// angle, with bilinear interpolation on a canvas enlarged to GetRotatedSize(). Corners
/// outside the turned picture are black (RGB) or fully transparent (RGBA). Only RGB and RGBA
/// pictures: any other colour type fails with "Only COLOR_RGBALPHA and COLOR_RGB formats are
/// supported" and leaves the picture unchanged.
Status RotatePng(PngPicture &picture, long double angle);

/// The size of the axis-aligned box that holds a width × height picture turned by `angle`.
QSize GetRotatedSize(int width, int height, long double angle);

/// A new picture of width × height holding the rectangle at (x, y) of the source, with the
/// source's colour type. A rectangle not inside the source fails with "Invalid position/size"
/// and leaves `result` alone.
Status CropPng(const PngPicture &source, int x, int y, int width, int height, PngPicture &result);

/// Mirrors the picture in place left to right, alpha included.
void MirrorPng(PngPicture &picture);

/// Makes the picture an RGBA picture of the same size and colours whose alpha is 0 where the
/// pixel equals `color` (when `enabled`) and `opacity` everywhere else. Earlier alpha or
/// transparent colour is dropped.
void SetPngTransparentColor(PngPicture &picture, bool enabled, ColorRef color, int opacity);

/// high when value > high, else low when value < low, else value.
int ClampInt(int value, int low, int high);
/// value limited to 0..255.
int ClampByte(int value);
/// The integer part of x, plus 1 when the fraction of x is above 0.
int CeilInt(long double x);

} // namespace quorelle::core::pictures
