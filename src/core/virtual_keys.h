#pragma once

namespace quorelle::core {

/// Keys are stored in projects and settings as Windows virtual-key codes (34 Page Down,
/// 33 Page Up, 13 Enter, 65 "A", 112 F1 ...). The Qt key code of such a stored key; 0 for a
/// key without a counterpart here.
int QtKeyFromVirtualKey(int virtualKey);

} // namespace quorelle::core
