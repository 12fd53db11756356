#pragma once

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

namespace quorelle::core::pictures {

// The arithmetic of turning a picture into an image object: how large the stored picture
// may be, which extension it is stored under, how large a new image is shown, and the
// size and tail of a drawn speech bubble. Nothing here needs a widget.

/// Pictures above this many pixels are stored smaller.
constexpr qint64 kImportPixelLimit = 3375000;

/// Pictures above this many pixels are not taken at all: decoding one would need more
/// memory than an editor may take for one object.
constexpr qint64 kLargestAcceptedPixels = 100000000;

/// The size a picture of width x height is stored with: above kImportPixelLimit pixels it
/// becomes 1500 high with its width in proportion (rounded); when that would make it
/// larger (a wide, low picture) both sides are scaled by sqrt(limit / pixels) instead, so
/// the stored picture is never larger than its source. Smaller pictures, and sizes with a
/// side below 1, are returned as they are.
QSize importedPictureSize(int width, int height);

/// Pictures laid on buttons above this many pixels are stored smaller.
constexpr qint64 kButtonPixelLimit = 2160000;

/// The size a button's picture of width x height is stored with: above kButtonPixelLimit
/// pixels 1200 high with the width 1200 x width / height (rounded) when that is within the
/// limit, else both sides shrunk to the limit, the aspect kept; never larger than the
/// picture. Smaller pictures, and sizes with a side below 1, as they are.
QSize buttonPictureSize(int width, int height);

/// ".jpg" for a JPEG source (".jpg" or ".jpeg", any letter case), ".png" for every other.
QString importedPictureExtension(const QString &sourceFile);

/// The size a new image object shows a picture of `picture` at on a main window whose
/// client area is `clientHeight` high: the picture's own height while it is below a
/// quarter of the client height, else that quarter, and the width in proportion (rounded).
/// A picture with a side below 1 gives the height with a width of 1.
QSize newImageObjectSize(const QSize &picture, int clientHeight);

/// The size of a speech bubble's picture for text lines of these widths, each line
/// `lineHeight` high: width = the widest line x 1.08 rounded, + 50; height = (lines + 1) x
/// lineHeight x 1.2, rounded.
QSize speechBubbleSize(const QList<int> &lineWidths, int lineHeight);

/// The three corners of a bubble's tail on a picture of size W x H: to the lower left
/// (0, H), (W/10, H/2), (W/6, H/2) or to the lower right (W, H), (9W/10, H/2), (5W/6, H/2).
QList<QPoint> speechBubbleTail(const QSize &picture, bool left);

} // namespace quorelle::core::pictures
