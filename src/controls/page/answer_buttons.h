#pragma once

class QPushButton;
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

/// The text-answer panel `pnlSletTekst` and its buttons, hidden until an answer field shows.
struct AnswerPanelWidgets
{
    QWidget *panel = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *erase = nullptr;
    QPushButton *backspace = nullptr;
};

/// Makes the text-answer panel on `window`: `btnOkRightText` ("OK"), `btnSletTekst` (no
/// caption) and `btnBackspace` ("<-"), none of which takes the keyboard focus from the answer
/// field. The editor's test mode and the Viewer show the same panel.
AnswerPanelWidgets MakeAnswerPanel(QWidget *window);

} // namespace quorelle::controls
