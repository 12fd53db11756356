/*
 * Checks that Windows font names map to installed families, and that a stored name, point size and
 * style bits become a usable QFont. The first test covers the names alone; the second builds whole
 * fonts and reads the bits back, so both directions of the style conversion must agree.
 */
#include "core/font_substitution.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

using namespace quorelle::core;

TEST(FontSubstitution, WindowsNamesMapToInstalledFamiliesInAnyCase)
{
    struct Case { const char *stored; const char *family; };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},       {"ariel", "Liberation Sans"},
        {"Ariel", "Liberation Sans"},       {"ARIAL", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"}, {"Tahoma", "DejaVu Sans"},
        {"Comic Sans MS", "DejaVu Sans"},   {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"}, {"courier new", "Liberation Mono"},
    };
    const QStringList installed = QFontDatabase::families();
    for (const Case &c : cases) {
        const QString family = substituteFontFamily(QString::fromLatin1(c.stored));
        EXPECT_EQ(family, QLatin1String(c.family)) << c.stored;
        // A correct mapping to an absent family would still be drawn in some other face, so these
        // fonts must be installed where the test runs.
        EXPECT_TRUE(installed.contains(family)) << c.family << " is not installed";
    }
    // A name we do not know is left for the font system to match.
    EXPECT_EQ(substituteFontFamily(QStringLiteral("DejaVu Serif")), QStringLiteral("DejaVu Serif"));
}

TEST(FontSubstitution, StoredFontBecomesTheInstalledFaceWithSizeAndStyle)
{
    const QFont f = fontFromStored(QStringLiteral("Ariel"), 12, FontStyleBold | FontStyleUnderline);
    // QFontInfo reports the face really matched; f.family() would only repeat the name asked for.
    EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(f.pixelSize(), 16); // 12 pt at 96 pixels per inch
    EXPECT_TRUE(f.bold());
    EXPECT_FALSE(f.italic());
    EXPECT_TRUE(f.underline());
    EXPECT_FALSE(f.strikeOut());
    EXPECT_EQ(fontStyleBits(f), FontStyleBold | FontStyleUnderline);

    const QFont g = fontFromStored(QStringLiteral("Times New Roman"), 8, FontStyleItalic | FontStyleStrikeOut);
    // Uneven sizes round to the nearest pixel: 8 * 96 / 72 = 10.67 gives 11, and 20 pt below,
    // 26.67, gives 27. Truncation would give 10 and 26.
    EXPECT_EQ(g.pixelSize(), 11);
    EXPECT_EQ(fontStyleBits(g), FontStyleItalic | FontStyleStrikeOut);
    EXPECT_EQ(fontFromStored(QStringLiteral("Arial"), 20, 0).pixelSize(), 27);
}
