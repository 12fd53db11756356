/*
 * Turns the font keys of an object's section into a Qt character format. Each key is tested for
 * existence before it is read, so an absent key leaves its property unset instead of giving it a
 * default. `FontCharset` counts when looking for old keys but sets nothing in the format.
 */
#include "core/project/legacy_text_font.h"

#include "core/base/windows_color.h"
#include "core/project/ini_document.h"
#include "core/text/font_substitution.h"

#include <QFont>

namespace quorelle::core {

const char *const LegacyTextFieldFontKeys[5] = {"FontColor", "FontName", "FontSize", "FontCharset", "FontStyle"};

bool HasLegacyTextFieldFont(const IniDocument &doc, const QString &name)
{
    for (const char *key : LegacyTextFieldFontKeys) {
        if (doc.valueExists(name, QLatin1String(key)))
            return true;
    }
    return false;
}

QTextCharFormat LegacyTextFieldFontFormat(const IniDocument &doc, const QString &name)
{
    QTextCharFormat format;
    const QString colorKey = QStringLiteral("FontColor");
    if (doc.valueExists(name, colorKey))
        format.setForeground(colorFromWindows(doc.readInteger(name, colorKey, 0)));
    const QString nameKey = QStringLiteral("FontName");
    if (doc.valueExists(name, nameKey))
        format.setFontFamilies({substituteFontFamily(doc.readString(name, nameKey, QStringLiteral("Ariel")))});
    const QString sizeKey = QStringLiteral("FontSize");
    if (doc.valueExists(name, sizeKey))
        format.setFontPointSize(doc.readInteger(name, sizeKey, 20));
    const QString styleKey = QStringLiteral("FontStyle");
    // One number holds four flags, so a present key sets all four properties: 0 states normal
    // weight and no italic, underline or strike-out, while an absent key leaves them open.
    if (doc.valueExists(name, styleKey)) {
        const int style = doc.readInteger(name, styleKey, 0);
        format.setFontWeight(style & FontStyleBold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(style & FontStyleItalic);
        format.setFontUnderline(style & FontStyleUnderline);
        format.setFontStrikeOut(style & FontStyleStrikeOut);
    }
    return format;
}

} // namespace quorelle::core
