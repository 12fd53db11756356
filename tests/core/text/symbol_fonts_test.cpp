#include "core/text/symbol_fonts.h"

#include <QFont>
#include <QRawFont>
#include <QSet>
#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

QRawFont rawFont(const QString &family)
{
    QFont font(family);
    font.setPixelSize(24);
    font.setStyleStrategy(QFont::NoFontMerging);
    return QRawFont::fromFont(font);
}

} // namespace

// The picker's table is the keyboard of its window; a character lost from it could never be
// picked, a doubled one would be picked in two places.
TEST(SymbolTable, HasSixteenLinesWhoseCharactersAreTheDistinctKeys)
{
    const QStringList lines = symbolTableLines();
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines.first(), QStringLiteral("a b c d e f g "));
    EXPECT_EQ(lines.at(13), QStringLiteral(" = ? ` + \u00b4 @ \u00a3 "));
    EXPECT_EQ(lines.last(), QStringLiteral("[ ] } \u00a7 \u00bd"));
    QString seen;
    for (const QString &line : lines) {
        for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            ASSERT_EQ(word.size(), 1) << word.toStdString();
            if (!seen.contains(word))
                seen += word;
        }
    }
    EXPECT_EQ(seen, symbolTableCharacters());
}

// Without the Windows symbol fonts every key of every font must still draw something: a
// code point that the installed Symbola or DejaVu Sans really holds (asked of the font file,
// so that no fall-back font hides a gap).
TEST(SymbolTable, EveryKeyOfEveryFontMapsToAPictographAnInstalledFontHolds)
{
    const QRawFont symbola = rawFont(QStringLiteral("Symbola"));
    const QRawFont dejaVu = rawFont(QStringLiteral("DejaVu Sans"));
    ASSERT_TRUE(symbola.isValid() && symbola.familyName() == QLatin1String("Symbola"))
        << "fonts-symbola is one of the project's dependencies";
    ASSERT_EQ(symbolFontNames(), (QStringList{QStringLiteral("Webdings"), QStringLiteral("Wingdings"),
                                              QStringLiteral("Wingdings 2"), QStringLiteral("Wingdings 3"),
                                              QStringLiteral("WarningPiEF")}));
    const QString keys = symbolTableCharacters();
    for (const QString &fontName : symbolFontNames()) {
        if (isFontInstalled(fontName))
            continue; // the font's own characters are drawn
        QSet<QString> glyphs;
        for (const QChar key : keys) {
            const SymbolGlyph glyph = symbolGlyph(fontName, QString(key));
            const QList<uint> codePoints = glyph.text.toUcs4();
            ASSERT_EQ(codePoints.size(), 1);
            const uint c = codePoints.first();
            EXPECT_TRUE(symbola.supportsCharacter(c) || dejaVu.supportsCharacter(c))
                << fontName.toStdString() << " '" << QString(key).toStdString() << "' U+" << std::hex << c;
            EXPECT_TRUE(glyph.family == QLatin1String("Symbola") || glyph.family == QLatin1String("DejaVu Sans"));
            EXPECT_TRUE(rawFont(glyph.family).supportsCharacter(c)) << glyph.family.toStdString() << std::hex << c;
            EXPECT_NE(c, uint(key.unicode())) << "a key drawn as itself shows a letter, not a symbol";
            glyphs << glyph.text;
        }
        EXPECT_GT(glyphs.size(), keys.size() * 9 / 10) << fontName.toStdString() << ": keys should differ";
    }
}

TEST(SymbolTable, AnUnknownFontOrCharacterComesBackAsItIs)
{
    const SymbolGlyph unknownFont = symbolGlyph(QStringLiteral("Ariel"), QStringLiteral("a"));
    EXPECT_EQ(unknownFont.text, QStringLiteral("a"));
    EXPECT_EQ(unknownFont.family, QStringLiteral("Ariel"));
    const SymbolGlyph outside = symbolGlyph(QStringLiteral("Wingdings"), QStringLiteral("w"));
    EXPECT_EQ(outside.text, QStringLiteral("w"));
    const QStringList shown = symbolTableLinesIn(QStringLiteral("Wingdings 2"));
    ASSERT_EQ(shown.size(), 16);
    // Blanks stay where they were, so the words under the mouse are the table's keys.
    EXPECT_EQ(shown.at(0).count(QLatin1Char(' ')), symbolTableLines().at(0).count(QLatin1Char(' ')));
    EXPECT_EQ(shown.at(3).split(QLatin1Char(' '), Qt::SkipEmptyParts).at(5),
              symbolGlyph(QStringLiteral("Wingdings 2"), QStringLiteral("\u00f8")).text);
}
