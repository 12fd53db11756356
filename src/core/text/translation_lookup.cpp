/*
 * Scans the whole table without stopping at a match, so the last row with the same Danish text
 * wins.
 */
#include "core/text/translation_lookup.h"

namespace quorelle::core {

std::optional<QString> LastMatchingEnglish(const TranslationTable &table, const QString &danish)
{
    std::optional<QString> english;
    for (const TranslationRow &row : table) {
        if (row.danish == danish)
            english = row.english.toString();
    }
    return english;
}

} // namespace quorelle::core
