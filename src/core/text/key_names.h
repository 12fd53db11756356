#pragma once

#include <QString>

namespace quorelle::core {

/// Which program names the keys: the editor's table follows the interface language (Danish
/// or English); the Viewer's Danish table keeps a few English names, and in English it
/// names the keys as the editor does.
enum class KeyNameTable { Editor, Viewer };

/// The name shown for a stored Windows virtual-key code ("Page Down" for 34, "Pil Op" for
/// 38 in the Danish editor). Codes above 226, negative codes and codes without a name give
/// the empty text.
QString KeyCodeToName(int code, KeyNameTable table = KeyNameTable::Editor);

} // namespace quorelle::core
