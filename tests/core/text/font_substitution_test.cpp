#include "core/text/font_substitution.h"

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
        EXPECT_TRUE(installed.contains(family)) << c.family << " is not installed";
    }
    // A name we do not know is left for the font system to match.
    EXPECT_EQ(substituteFontFamily(QStringLiteral("DejaVu Serif")), QStringLiteral("DejaVu Serif"));
}

TEST(FontSubstitution, StoredFontBecomesTheInstalledFaceWithSizeAndStyle)
{
    const QFont f = fontFromStored(QStringLiteral("Ariel"), 12, FontStyleBold | FontStyleUnderline);
    EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(f.pixelSize(), 16); // 12 pt at 96 pixels per inch
    EXPECT_TRUE(f.bold());
    EXPECT_FALSE(f.italic());
    EXPECT_TRUE(f.underline());
    EXPECT_FALSE(f.strikeOut());
    EXPECT_EQ(fontStyleBits(f), FontStyleBold | FontStyleUnderline);

    const QFont g = fontFromStored(QStringLiteral("Times New Roman"), 8, FontStyleItalic | FontStyleStrikeOut);
    EXPECT_EQ(g.pixelSize(), 11);
    EXPECT_EQ(fontStyleBits(g), FontStyleItalic | FontStyleStrikeOut);
    EXPECT_EQ(fontFromStored(QStringLiteral("Arial"), 20, 0).pixelSize(), 27);
}

TEST(FontSubstitution, StoredSizesFollowTheScreenBothWays)
{
    EXPECT_EQ(screenFontSize(14, 96), 14);
    EXPECT_EQ(screenFontSize(14, 120), 11); // 11.2
    EXPECT_EQ(screenFontSize(15, 144), 10); // 10.0
    EXPECT_EQ(screenFontSize(5, 192), 2);   // 2.5: halves go to the even neighbour
    EXPECT_EQ(screenFontSize(7, 192), 4);   // 3.5
    EXPECT_EQ(storedFontSize(12, 144), 18);
    EXPECT_EQ(storedFontSize(9, 144), 14);  // 13.5
    EXPECT_EQ(storedFontSize(11, 120), 14); // 13.75

    // Drawn in the screen's pixels: 11 points at 120 pixels per inch.
    const QFont f = fontFromStoredSize(QStringLiteral("Arial"), 14, FontStyleBold, 120);
    EXPECT_EQ(f.pixelSize(), 18);
    EXPECT_TRUE(f.bold());
}

// Converting the rounded screen size back changes some sizes (13 becomes 14 at 108 pixels
// per inch): a font still at the size its stored value gives keeps that value, at every
// density, and a font of another size is converted.
TEST(FontSubstitution, AFontAtItsStoredSizeKeepsItsValue)
{
    for (int ppi : {96, 108, 120, 144, 168}) {
        for (int stored = 4; stored <= 72; ++stored) {
            const QFont f = fontFromStoredSize(QStringLiteral("Arial"), stored, 0, ppi);
            EXPECT_EQ(storedSizeOfFont(f, ppi, stored), stored) << stored << " at " << ppi;
            QFont points = f;
            points.setPointSize(screenFontSize(stored, ppi));
            EXPECT_EQ(storedSizeOfFont(points, ppi, stored), stored) << stored << " in points at " << ppi;
        }
    }
    QFont bigger = fontFromStoredSize(QStringLiteral("Arial"), 14, 0, 144);
    bigger.setPointSize(12);
    EXPECT_EQ(storedSizeOfFont(bigger, 144, 14), 18);
    bigger.setPixelSize(24); // 12 points at 144 pixels per inch
    EXPECT_EQ(storedSizeOfFont(bigger, 144, 14), 18);
}
