#pragma once

#include <QString>

namespace quorelle::editor {

class TMainForm;

/// Connects the hidden-menu items "ScanClick1" (the switch) and "PauseSkan" (Esc).
void ConnectScanSwitch(TMainForm &form);

/// The message for a row-scanned page whose rows hold no objects: its rows were set up by
/// an old version and must be set up again; it points to the help page on scanning.
QString OldRowScanningMessage();

} // namespace quorelle::editor
