#pragma once

namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::viewer {

/// Loads a text field's text (tekster/ + its object name + ".txt") into the field, its font
/// sizes scaled to the window (media::LoadTextFieldText). A file the project never had leaves
/// the field as the page loader made it; one that cannot be read (a pulled drive) leaves it
/// too, marked unread and taking no typing. False when nothing was loaded.
bool LoadTextFieldText(controls::TRichEditWithLinks *field);

} // namespace quorelle::viewer
