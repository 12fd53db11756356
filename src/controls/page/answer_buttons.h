#pragma once

class QWidget;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::controls {

/// Lays out the text-answer panel's buttons (OK, erase, backspace) side by side from the
/// left, each as wide as [Project] `btnOkRightText.Width` (40), and gives the OK button the
/// colour [Project] `btnOkRightText.Color` (clBtnFace) and a font half its height. A
/// missing button is left out. Both programs lay out their own panel with it.
void LayOutAnswerButtons(const core::IniDocument &ini, QWidget *ok, QWidget *erase, QWidget *backspace);

} // namespace quorelle::controls
