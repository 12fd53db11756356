#pragma once

#include <QString>

namespace quorelle::editor {

/// Registers a text of a main-window control for the caption routine: the control named
/// `componentName` (a widget, menu or action of the main window) shows `danishText`, and
/// `danishHint` as its tool tip when given, in the interface language. The code that builds
/// a control registers its texts; a later registration of a name replaces the earlier.
void registerMainFormText(const QString &componentName, const QString &danishText,
                          const QString &danishHint = QString());

/// Sets the texts and hints of every registered control of the main window in the chosen
/// language; a control that does not exist is passed by. Run when the main window is shown,
/// when the start window is shown and by the language switch.
void TranslateMainForm();

} // namespace quorelle::editor
