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

/// Pixel size of a stored point size: pages are laid out at 96 pixels per inch.
int fontPixelSize(double points);

/// A font from its stored name, point size and style bits (FontStyleBit).
QFont fontFromStored(const QString &storedName, double points, int styleBits);

/// The style bits of a font, for writing it back.
int fontStyleBits(const QFont &font);

} // namespace quorelle::core
