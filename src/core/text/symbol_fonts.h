#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace quorelle::core {

// The symbol picker shows the keys of a keyboard in one of the Windows symbol fonts. Those
// fonts may not be shipped and are seldom installed here, so each key of the picker's table
// has, per font, a Unicode pictograph of like meaning, drawn in a font that holds it
// (Symbola, else DejaVu Sans). A label made from the picker stores the character and the
// font really drawn, so the Viewer draws what the editor drew.

/// The picker's fonts, as its font box lists them ("Webdings", "Wingdings", ...).
QStringList symbolFontNames();

/// The sixteen lines of the picker's table, characters separated by blanks.
QStringList symbolTableLines();

/// The distinct characters of the table, in table order.
QString symbolTableCharacters();

/// A character as the picker draws it: its text and the family it is drawn in.
struct SymbolGlyph
{
    QString text;
    QString family;
};

/// True when a font family of that name (any letter case) is installed.
bool isFontInstalled(const QString &family);

/// The pictograph that stands for `character` of the symbol font `fontName` when that
/// font is not installed; `character` itself, in that font, when it is. A character
/// outside the table, or a font the picker does not know, comes back as it is.
SymbolGlyph symbolGlyph(const QString &fontName, const QString &character);

/// The family that draws the table's pictographs: Symbola when installed, else DejaVu Sans.
QString pictographFamily();

/// The installed family among Symbola and DejaVu Sans that holds every character of
/// `text`, Symbola first; Symbola when none holds them all.
QString pictographFamilyFor(const QString &text);

/// The table's lines in `fontName` as the picker shows them: each character replaced by
/// its glyph text.
QStringList symbolTableLinesIn(const QString &fontName);

} // namespace quorelle::core
