/*
 * Turns stored font names, sizes and style bits into a QFont, and a QFont back into stored values.
 * On the way out the name goes through a substitution table and the size is scaled by 96/ppi, then
 * converted to pixels. On the way back, size and name are first compared with what the stored
 * value would produce, and an unchanged one keeps its stored form.
 */
#include "core/text/font_substitution.h"

#include <cmath>

namespace quorelle::core {

namespace {

struct FontMapping
{
    const char *stored; // lower case
    const char *installed;
};

// Liberation fonts have the metrics of the Windows core fonts, so text wraps where the
// author saw it wrap; fonts without a metric twin go to the nearest DejaVu face.
constexpr FontMapping kFontTable[] = {
    {"arial", "Liberation Sans"},
    {"ariel", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"},
    {"ms shell dlg", "Liberation Sans"},
    {"ms shell dlg 2", "Liberation Sans"},
    {"segoe ui", "Liberation Sans"},
    {"calibri", "Liberation Sans"},
    {"arial narrow", "Liberation Sans Narrow"},
    {"tahoma", "DejaVu Sans"},
    {"verdana", "DejaVu Sans"},
    {"comic sans ms", "DejaVu Sans"},
    {"trebuchet ms", "DejaVu Sans"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"ms serif", "Liberation Serif"},
    {"georgia", "DejaVu Serif"},
    {"cambria", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"consolas", "Liberation Mono"},
    {"lucida console", "DejaVu Sans Mono"},
};

} // namespace

QString substituteFontFamily(const QString &storedName)
{
    const QString key = storedName.trimmed().toLower();
    for (const FontMapping &m : kFontTable) {
        if (key == QLatin1String(m.stored))
            return QLatin1String(m.installed);
    }
    // An unlisted name is returned as given, untrimmed and in its own case.
    return storedName;
}

int fontPixelSize(double points, int ppi)
{
    // A point is 1/72 inch, so 12 points at 96 ppi give 16 pixels; a ppi below 1 counts as 1.
    return int(std::lround(points * qMax(1, ppi) / 72.0));
}

QFont fontFromStored(const QString &storedName, double points, int styleBits)
{
    QFont font(substituteFontFamily(storedName));
    font.setPixelSize(qMax(1, fontPixelSize(points)));
    font.setBold(styleBits & FontStyleBold);
    font.setItalic(styleBits & FontStyleItalic);
    font.setUnderline(styleBits & FontStyleUnderline);
    font.setStrikeOut(styleBits & FontStyleStrikeOut);
    return font;
}

int screenFontSize(int storedSize, int ppi)
{
    if (ppi <= 0)
        return storedSize;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return int(std::nearbyint(double(storedSize) * 96.0 / double(ppi)));
}

int storedFontSize(double screenSize, int ppi)
{
    if (ppi <= 0)
        return int(std::nearbyint(screenSize));
    return int(std::nearbyint(double(ppi) / 96.0 * screenSize));
}

QFont fontFromStoredSize(const QString &storedName, int storedSize, int styleBits, int ppi)
{
    const int size = screenFontSize(storedSize, ppi);
    QFont font = fontFromStored(storedName, size, styleBits);
    // Drawn in pixels at the screen's density, the font looks the same whatever density the
    // widgets themselves are rendered at.
    font.setPixelSize(qMax(1, fontPixelSize(size, ppi)));
    return font;
}

// Both roundings lose detail: at 144 ppi a stored 11 shows as 7, and 7 converts back to 10.5,
// rounded to 10. Comparing with the size that storedSize yields keeps the 11 when the font was not
// resized.
int storedSizeOfFont(const QFont &font, int ppi, int storedSize)
{
    const int kept = screenFontSize(storedSize, ppi);
    if (font.pointSizeF() > 0) {
        if (font.pointSizeF() == kept)
            return storedSize;
        return storedFontSize(font.pointSizeF(), ppi);
    }
    // A font sized in pixels, as fontFromStoredSize makes it, reports a point size of -1, so it is
    // compared here in pixels.
    if (font.pixelSize() == qMax(1, fontPixelSize(kept, ppi)))
        return storedSize;
    return storedFontSize(font.pixelSize() * 72.0 / qMax(1, ppi), ppi);
}

int fontStyleBits(const QFont &font)
{
    return (font.bold() ? FontStyleBold : 0) | (font.italic() ? FontStyleItalic : 0)
        | (font.underline() ? FontStyleUnderline : 0) | (font.strikeOut() ? FontStyleStrikeOut : 0);
}

// Text stored as Arial and drawn in Liberation Sans keeps the name Arial; only a family that
// differs from the substitute replaces it.
QString storedFontName(const QString &stored, const QString &familyInUse)
{
    return substituteFontFamily(stored) == familyInUse ? stored : familyInUse;
}

} // namespace quorelle::core
