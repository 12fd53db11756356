#pragma once

#include "core/text/key_names.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::media {

/// One key of a settings window: its "Skift" button, the box that shows the key's name
/// and the label that names its function.
struct PageKeyBox
{
    QPushButton *button = nullptr;
    QLineEdit *edit = nullptr;
    QLabel *label = nullptr;
};

/// The five keys in the order forward page, back page, page sound, scan move, scan select.
using PageKeyBoxes = std::array<PageKeyBox, 5>;

/// The command of the five "Skift" buttons: the key picker opens for the key of `pressed`
/// (a key another box shows is refused); a chosen key shows in its box by `names` and its
/// code is written to `store`: [Siden] `SideskiftFremTast`, `SideskiftTilbageTast`,
/// `SoundKey`, [Project] `ScanMoveKey`, `ScanClick`. True when a key was chosen.
bool PickPageKey(QPushButton *pressed, const PageKeyBoxes &boxes, core::KeyNameTable names, core::IniDocument &store,
                 QWidget *parent);

} // namespace quorelle::media
