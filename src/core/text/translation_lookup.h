#pragma once

#include "core/text/translate.h"

#include <QString>

#include <optional>

namespace quorelle::core {

/// The English text of the last row of a table whose Danish text equals `danish` exactly
/// (every character and its case count), or nothing when no row does. The editor's and the
/// Viewer's tables are looked up by this one rule.
std::optional<QString> LastMatchingEnglish(const TranslationTable &table, const QString &danish);

} // namespace quorelle::core
