#pragma once

namespace quorelle::editor {

/// Sets the main window's caption from the open project (`Titel` of section `Project`,
/// default the project's name, followed by " - Version: " and `Version` unless that is
/// "-" or missing) and gives the two tool windows `TTools1` and `TTools2` the same caption.
/// With no project open the tool windows take the main window's caption as it is. Does
/// nothing while the program is closing.
void UpdateWindowCaptions();

} // namespace quorelle::editor
