#pragma once

#include <QString>

namespace quorelle::controls {
class TZelbutton;
}

namespace quorelle::editor {

/// Lays a picture file on a button: when the file exists, it is drawn inside `margin`
/// pixels of the button's edge, keeping its proportions (`fill` false, a button's own
/// picture) or covering that area (`fill` true, a memory card's back). The drawn size is
/// stored as `Imgwidth` and `Imgheight` of the button's section and the project file is
/// written when they change. A missing or unreadable file does nothing.
void PlaceButtonImage(bool fill, const QString &file, controls::TZelbutton *button, int margin);

} // namespace quorelle::editor
