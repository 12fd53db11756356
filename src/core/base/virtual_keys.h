#pragma once

namespace quorelle::core {

/// Keys are stored in projects and settings as Windows virtual-key codes (34 Page Down,
/// 33 Page Up, 13 Enter, 65 "A", 112 F1 ...). The Qt key code of such a stored key; 0 for a
/// key without a counterpart here.
int QtKeyFromVirtualKey(int virtualKey);

/// The Windows virtual-key code of a pressed key, for storing: `keypad` tells the number
/// pad's keys from their twins (Num 5 is 101, the 5 above the letters 53; the pad's 5
/// without Num Lock is 12). 0 for a key without a code here.
int VirtualKeyFromQtKey(int qtKey, bool keypad);

} // namespace quorelle::core
