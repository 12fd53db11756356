#pragma once

#include <QSize>

class QImage;

namespace quorelle::core::pictures {
class PngPicture;
}

namespace quorelle::media {

/// The margin a button's picture keeps when the button stores none ([name] Margen): a
/// twentieth of the button's width, a half going to the even neighbour.
int DefaultButtonPictureMargin(int buttonWidth);

/// The size a picture of `picture` pixels is laid on a button of `button` pixels: the
/// relatively longer side fills the button less the margin (taken once, not from both
/// edges; the whole side when tiling a card back), the other keeps the proportions, halves
/// going to the even neighbour. A picture lower than that is never enlarged: it keeps its own
/// size, taken to the screen by `scale` as the button was.
QSize LaidButtonPictureSize(QSize picture, QSize button, int margin, bool tile, double scale = 1.0);

/// The picture a button shows. A face picture is resized to LaidButtonPictureSize; a card
/// back covers the whole button: scaled down when it is larger both ways, else repeated
/// from the top left corner over black.
QImage LayButtonPicture(const core::pictures::PngPicture &png, QSize button, int margin, bool tile, double scale = 1.0);

} // namespace quorelle::media
