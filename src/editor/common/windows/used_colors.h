#pragma once

#include "core/base/windows_color.h"

#include <QString>
#include <QStringList>

namespace quorelle::editor {

// The colours the author chose last, kept per user (`UsedColors` of section `QTB`: decimal
// colour numbers, each after one blank, newest first, each once, at most 16) and offered
// again as the 16 custom colours of the main window's colour dialog `ColorDialog1`.

/// The stored text after `colour` was chosen: it goes first, its older copies go, and a
/// 17th entry drops out.
QString UsedColorsWith(const QString &stored, core::WinColor colour);

/// The dialog's custom colours for a stored text: "ColorA=BBGGRR" ... "ColorP=BBGGRR"
/// (six upper-case hexadecimal digits of the colour number) for the first 16 entries.
/// An entry that is no number leaves its letter out.
QStringList CustomColorsFrom(const QString &stored);

/// Puts the colour dialog's current colour first in `UsedColors`. Run after a colour
/// dialog was confirmed and once when the main window is first shown.
void AddUsedColor();

/// Starts the colour dialog on the newest recent colour; false when there is none (the
/// dialog then keeps its colour).
bool SetDialogToNewestUsedColor();

/// Fills the colour dialog's 16 custom colours from `UsedColors` (unused slots white).
/// Run before every colour dialog of the editor opens.
void LoadUsedColorsIntoDialog();

} // namespace quorelle::editor
