#pragma once

#include "core/base/status.h"
#include "core/pictures/png_picture.h"

#include <QImage>
#include <QString>

namespace quorelle::core::pictures {

// Reading and writing picture files. The extension alone (the text from the last ".",
// compared in lower case) decides how a file is decoded or encoded; only ".tif" is read by
// its content, because the program writes BMP data under that name. Files are found
// case-insensitively. Every write goes to a temporary file that replaces the target only
// once it is whole, so a failed save keeps the old file; a failure is logged and returned,
// and showing it is the caller's choice.

/// The extension of a file name from its last "." on, lower-cased; empty without a ".".
QString pictureExtension(const QString &fileName);

/// Fills `png` from the file by its extension (".gif" first frame without transparency,
/// ".ico" drawn on a white box with a black outline, ".jpg", ".jpeg", ".png", ".tif",
/// ".bmp"). The result is an RGB picture, except a PNG file of colour type 2 or 6, which
/// comes as it is stored (alpha plane or transparent colour kept). A missing file, an
/// unlisted extension, a metafile (".wmf", which has no reader here) or a damaged file
/// fails and leaves `png` as it was.
Status LoadPictureAsPng(const QString &fileName, PngPicture &png);

/// As LoadPictureAsPng, for a picture that is only shown reduced to fit a box of boxWidth ×
/// boxHeight: a JPEG far larger than the box is decoded at 1/2, 1/4 or 1/8 of its size by
/// the decoder itself, never below the box, so the reduction that follows starts from far
/// fewer pixels (its pixels differ from a whole decode's by the decoder's rounding only).
Status LoadPictureAsPngForBox(const QString &fileName, int boxWidth, int boxHeight, PngPicture &png);

/// Fills `bitmap` from the file by its extension: a GIF's first frame with its transparent
/// colour in fixed mode, icons as above, other pictures as decoded (32-bit when they have
/// alpha, else 24-bit). Fails like LoadPictureAsPng and then leaves `bitmap` alone.
Status LoadPictureAsBitmap(const QString &fileName, Bitmap &bitmap);

/// Writes the picture in the format its extension names: ".png" as it is (colour type,
/// alpha and transparent colour kept), else through a 24-bit bitmap as ".jpg" (larger than
/// 2,000,000 pixels and higher than 2000: reduced to 2000 high first), ".jpeg" (written
/// under the name ending in ".jpg"), ".bmp", ".ico" (masked by the bottom-left pixel's
/// colour) or ".tif" (BMP data). A picture with a side of 0 writes nothing and succeeds.
/// ".wmf" and other extensions write nothing and fail.
Status SavePngByExtension(const PngPicture &png, const QString &fileName);

/// As SavePngByExtension for a bitmap. The JPEG reduction replaces the caller's bitmap
/// content; ".ico" masks by the bitmap's transparent colour when it has one.
Status SaveBitmapByExtension(Bitmap &bitmap, const QString &fileName);

/// Writes `image` as it is (alpha kept) as a PNG file, through the one atomic write (so a file
/// of a project goes through its door).
Status SaveImageAsPng(const QImage &image, const QString &fileName);

/// The transparent colour of a GIF file: the palette colour at the transparent index of the
/// last frame in an unbroken run of frames with a graphic control extension, whether or not
/// its transparency flag is set; 0 when there is none or the file cannot be read.
ColorRef GetGifTransparentColor(const QString &fileName);

/// The size a picture saved as JPEG gets: pictures above 2,000,000 pixels and higher than
/// 2000 become 2000 high and 2000 / (height / width) wide, rounded. Smaller ones, and wide
/// ones no higher than 2000 (which that rule would enlarge), keep their size.
QSize jpegSaveSize(int width, int height);

} // namespace quorelle::core::pictures
