#pragma once

#include <QString>

namespace quorelle::controls {
class TZelbutton;
}

namespace quorelle::editor {

/// Lays a picture file on a button. Its relatively longer side fills the button less
/// `margin` (taken once), the other keeps the proportions, and a picture lower than that
/// keeps its own size; the size is stored as `Imgwidth` and `Imgheight` of the button's
/// section (the project file is written when they change). With `tile` (a memory card's
/// back) the picture covers the whole button instead: scaled down when larger in both
/// directions, else repeated from the top left. A missing or unreadable file does nothing.
void PlaceButtonImage(bool tile, const QString &file, controls::TZelbutton *button, int margin);

} // namespace quorelle::editor
