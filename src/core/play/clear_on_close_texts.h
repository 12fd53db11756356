#pragma once

#include <QString>

namespace quorelle::core {

class IniDocument;

/// Deletes the stored text (tekster/<name>.txt of `dataFolder`) of every text field whose
/// section has `SletTekst` set, so that its answer starts empty next time. Hidden and
/// read-only files count too. Events are processed after each file. Returns how many
/// files were deleted.
int DeleteClearOnCloseTexts(const IniDocument &ini, const QString &dataFolder);

} // namespace quorelle::core
