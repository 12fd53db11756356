#pragma once

#include <QFont>
#include <QString>

namespace quorelle::core {

/// Style bits of a stored font, as projects write them (`FontStyle`, `stFontStyle`).
enum FontStyleBit {
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleUnderline = 4,
    FontStyleStrikeOut = 8,
};

/// The installed family to use for a font name stored in a project. Windows names
/// ("Arial", the misspelt "Ariel", "Tahoma", "MS Sans Serif", "Times New Roman", ...) map
/// to their Liberation or DejaVu counterparts, in any letter case; other names are
/// returned as they are.
QString substituteFontFamily(const QString &storedName);

/// Pixel size of a font of `points` drawn at `ppi` pixels per inch (pages are laid out at 96).
int fontPixelSize(double points, int ppi = 96);

/// A font from its stored name, point size and style bits (FontStyleBit).
QFont fontFromStored(const QString &storedName, double points, int styleBits);

// Button fonts store their size as points at 96 pixels per inch. On a screen of another
// density the font takes the size stored x 96 / ppi and is drawn at that size's pixels, so a
// caption keeps the height it was made with; writing converts back by ppi / 96 x size.
// Both round halves to the even neighbour, as the stored sizes were rounded.

/// The size a font of stored size `storedSize` has on a screen of `ppi`.
int screenFontSize(int storedSize, int ppi);

/// The stored size of a font of `screenSize` points on a screen of `ppi`.
int storedFontSize(double screenSize, int ppi);

/// A font from a stored name, stored size and style bits, drawn on a screen of `ppi`.
QFont fontFromStoredSize(const QString &storedName, int storedSize, int styleBits, int ppi);

/// The stored size of `font` on a screen of `ppi`, where `storedSize` is the size the
/// project holds now. A font still drawn at the size that value gives keeps it: converting
/// the rounded screen size back would turn 13 into 14 at 108 pixels per inch, so a button
/// that was only loaded and stored would change. Any other size is converted.
int storedSizeOfFont(const QFont &font, int ppi, int storedSize);

/// The font name to store for a font of `familyInUse` where the project holds `stored`: a
/// stored Windows name that maps to the family in use is kept, so a project stays as
/// readable on the system it came from; otherwise the family in use.
QString storedFontName(const QString &stored, const QString &familyInUse);

/// The style bits of a font, for writing it back.
int fontStyleBits(const QFont &font);

} // namespace quorelle::core
