#pragma once

#include <functional>

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::controls {

class TManyShape;
class TRichEditWithLinks;
class TZelbutton;

// The looks page objects take from their sections (each control is named after its
// object), the same in the editor and the Viewer.

/// A drawn shape (`AShape`): its surface (`SurfaceType`), 10 % rounded corners, outline
/// (`OLWidth`, `PColor`), fill (`BRColor`) and figure (`SShape`). Else an invisible hotspot,
/// in front of the objects before it, with a thin orange outline drawn only while
/// `outlineShown` (the editor shows it to the author).
void ApplyStoredShapeLook(TManyShape *shape, const core::IniDocument &project, bool outlineShown);

/// A button's face: caption place (`TAlignV`), no caption yet, colours (`Color`,
/// `MouseOverColor` for hover and press), caption colour (`FontColor`, default the
/// button's) and border (`SHBorder`). The caption's font is each program's: its size is
/// shown at the screen's density by the editor and the project's scale by the Viewer.
void ApplyStoredButtonFace(TZelbutton *button, const core::IniDocument &project);

/// A text field's box: background (`Color`, default white), read-only (`Readonly`, default
/// true), no border yet, no horizontal scroll bar and a vertical one as needed when
/// `ScrollBar` (default true).
void ApplyStoredTextFieldBox(TRichEditWithLinks *field, const core::IniDocument &project);

/// A text field's base font and colour from its `st` keys (name, size, style, colour),
/// also for what is typed into it; `shownSize` turns the stored size into the one shown
/// (the Viewer's scale), none keeps it.
void ApplyStoredTextFieldFont(TRichEditWithLinks *field, const core::IniDocument &project,
                              const std::function<int(int)> &shownSize = {});

} // namespace quorelle::controls
