#pragma once

#include <QStringList>

namespace quorelle::editor {

/// The windows whose caption routines the language switch runs, in its fixed order.
/// A window that has not been made has no routine registered and is passed by.
const QStringList &languageSwitchOrder();

/// Switches the editor's interface language while it runs (0 Danish, 1 English): closes
/// the open tool windows, sets `UILanguage`, stores "dan" or "eng" under `QTB`/`Sprog`,
/// runs the caption routines of languageSwitchOrder() and reopens the tool windows.
/// Any other value changes nothing.
void SetLanguage(int language);

} // namespace quorelle::editor
