#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>

namespace quorelle::core {

/// Returns the text to show for a Danish interface text in the current `UILanguage`.
/// English: the English text of the last table row whose Danish text equals `text`
/// exactly (case, blanks, line breaks and punctuation included), or `text` itself when
/// no row matches. Danish: `text` itself, except that the four trigger names "SideVis",
/// "MusInd", "MusUd" and "MusKlik" become readable phrases.
/// Messages with a variable part are translated part by part and joined afterwards; a
/// text joined before translation matches no row and stays Danish.
QString TranslateText(const QString &text);

/// `TranslateText` of a Danish text written in the code (UTF-8), the form most callers have;
/// the libraries build without Qt's implicit conversion from `const char *`.
QString TranslateText(const char *danish);

/// The English text of a Danish interface text, whatever the current language: the
/// lookup `TranslateText` makes in English (`text` itself when no row matches).
QString EnglishText(const QString &text);

/// One row of the translation table.
struct TranslationRow
{
    QStringView danish;
    QStringView english;
};

/// The translation table in its fixed order (a later row overrides an earlier one with
/// the same Danish text).
struct TranslationTable
{
    const TranslationRow *rows;
    std::size_t count;

    const TranslationRow *begin() const { return rows; }
    const TranslationRow *end() const { return rows + count; }
    std::size_t size() const { return count; }
};

TranslationTable translationTable();

/// English texts of the messages this system adds of its own; the interface table wins
/// where both have a row.
TranslationTable ownTextsTable();

} // namespace quorelle::core
