#pragma once

#include <QString>

class QWidget;

namespace quorelle::core::pictures {
class PngPicture;
}
namespace quorelle::controls {
class TZelbutton;
}

namespace quorelle::editor {

// Button pictures reach button objects only through these routines: the property windows,
// the button grid, dropped files, the link panel and the undo all use them. A button's
// picture is kept as billeder/<button>.png of the project (older projects: .bmp).

/// Lays a picture file on a button. Its relatively longer side fills the button less
/// `margin` (taken once), the other keeps the proportions, and a picture lower than that
/// keeps its own size; the size is stored as `Imgwidth` and `Imgheight` of the button's
/// section (the project file is written when they change). With `tile` (a memory card's
/// back) the picture covers the whole button instead: scaled down when larger in both
/// directions, else repeated from the top left. A missing or unreadable file does nothing.
/// Clears ButtonPictureBusy() when it ends.
void PlaceButtonImage(bool tile, const QString &file, controls::TZelbutton *button, int margin);

/// Lays a picture held in memory on a button as PlaceButtonImage lays a file, without
/// storing anything (the button window's animation preview). A picture without pixels
/// clears the button's picture.
void LayPictureOnButton(const core::pictures::PngPicture &png, controls::TZelbutton *button, int margin);

/// The margin of a button's picture: its `Margen`, else a twentieth of its width rounded
/// half to even.
int ButtonPictureMargin(const QWidget *button);

/// The button's new picture from a picture in memory (a pasted bitmap, a video frame, a
/// thumbnail): undo entry `AddButtonImage`, then the picture stored as billeder/<name>.png
/// (above 2,160,000 pixels 1200 high) and laid on the button with its margin. A picture
/// without pixels, or one that cannot be stored, leaves the button and its files as they
/// were and says so. True when the button took the picture.
bool AddButtonImageFromPng(QWidget *button, const core::pictures::PngPicture &png);

/// The button's new picture from a picture file, as AddButtonImageFromPng: a ".gif" keeps
/// its transparent colour transparent at its own size; other pictures are rescaled from
/// their header's size by the pixel rule, or, while bitmaps are resized by hand or for a
/// metafile, loaded and resized. A file that cannot be read changes nothing and says so.
bool AddButtonImageFromFile(QWidget *button, const QString &file);

} // namespace quorelle::editor
