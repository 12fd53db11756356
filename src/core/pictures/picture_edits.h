#pragma once

#include "core/pictures/png_picture.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QPainter;

namespace quorelle::core::pictures {

// The pixel work of the picture window: brightness, the similar-colour region fill behind
// the contrast command, the fill of a surface of one colour, the edge and the shadow frames,
// and the mapping of a click on a shown picture to its file's pixels. Colours given as
// ColorRef are 0x00BBGGRR.

/// Recolours the region connected to the seed whose red, green and blue each differ from the
/// reference by at most 150 × `tolerance`: each channel c becomes round(255 × clamp(c/255 −
/// strength × (1 − c/255), 0, 1)). Breadth-first over the four neighbours (right, left, down,
/// up); the seed itself changes only when reached as a neighbour. Every pixel is queued at
/// most once, in a queue that grows as needed. The bitmap is made 24-bit first; one smaller
/// than 2 × 2 pixels is left as it is (it has no reference pixel (1, 1)).
void AdjustColorRegion(QImage &bitmap, int seedX, int seedY, double tolerance, double strength, ColorRef reference);

/// The contrast command's fill: seed (0, 0), tolerance 1, strength 0.1, reference the pixel
/// at (1, 1).
void ApplyContrast(QImage &bitmap);

/// Adds `step` to every colour byte of the bitmap (made 24-bit), each kept in 0..255.
/// `rowDone`, when given, hears the progress (r × 100 / height − 1, rounded) before each row.
void AdjustBitmapBrightness(QImage &bitmap, int step, const std::function<void(int)> &rowDone = {});

/// The colour of the pixel at column 1 of the last row (column 0 in a picture one pixel
/// wide); white for no picture.
ColorRef GetPngTransparentColor(const PngPicture &picture);

/// Replaces the 4-connected area of exactly the reference colour that holds `at` by `fill`.
/// Nothing when `at` is outside the picture or the reference colour is not at `at`.
void FloodFillSurface(QImage &picture, QPoint at, QRgb reference, QRgb fill);

/// A click at `at` in a control of `control` size showing a picture of `file` size: the
/// file's pixel, x by the width ratio and y by the height ratio, both rounded.
QPoint MapClickToFile(QPoint at, QSize control, QSize file);

/// Outlines the picture's rectangle with a pen of `colour` and `penWidth` centred on the
/// edge, so about half of it falls inside.
void DrawEdge(QImage &picture, int penWidth, const QColor &colour);

/// The colours of the rows of a 2-pixel-wide, `count`-high gradient from `from` to `to`.
QList<QColor> BuildGradientTable(const QColor &from, const QColor &to, int count);

/// Fills `rect` with lines between `colours` (n + 1 colours for n segments): horizontal
/// lines from top to bottom, or vertical lines from left to right. Fewer than 2 colours fail
/// (false). A segment of one line takes its first colour.
bool DrawGradientLines(QPainter &painter, const QRect &rect, Qt::Orientation lines, const QList<QColor> &colours);

/// The shadow frame: the picture drawn into width × height with a shadow of `size` pixels
/// below and to the right, running from `shadow` into the page's `background`. A size of 0
/// gives a null picture; 1 is taken as 2.
QImage MakeShadow(const QImage &picture, int width, int height, int size, const QColor &background,
                  const QColor &shadow);

/// The shadow's size for a frame width: none for 0 or less, 2 for 1.
int ShadowSize(int frameWidth);

} // namespace quorelle::core::pictures
