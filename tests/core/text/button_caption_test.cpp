// The stored form of a button's caption lines.

#include "core/text/button_caption.h"

#include <gtest/gtest.h>

using namespace quorelle::core;

TEST(ButtonCaption, LinesAndTheStoredTextGoBothWays)
{
    const struct {
        QStringList lines;
        const char *stored;
    } cases[] = {
        {{QStringLiteral("Ja"), QString(), QStringLiteral("Nej")}, "Ja~ ~Nej~"},
        {{QStringLiteral("Én linje")}, "Én linje~"},
        {{QString(), QString()}, " ~ ~"},
        {{}, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeButtonCaption(c.lines), QString::fromUtf8(c.stored));
        EXPECT_EQ(DecodeButtonCaption(QString::fromUtf8(c.stored)), c.lines) << c.stored;
    }
}

TEST(ButtonCaption, ReadingDropsEmptyPiecesAndNeedsNoClosingMark)
{
    // A caption stored without its last "~" (older projects, typed keys) reads the same.
    EXPECT_EQ(DecodeButtonCaption(QStringLiteral("Ja~ ~Nej")),
              (QStringList{QStringLiteral("Ja"), QString(), QStringLiteral("Nej")}));
    EXPECT_EQ(DecodeButtonCaption(QStringLiteral("~~Ja~~~")), QStringList{QStringLiteral("Ja")});
    // Two blanks are text, not an empty line.
    EXPECT_EQ(DecodeButtonCaption(QStringLiteral("  ~")), QStringList{QStringLiteral("  ")});
    // A caption of nothing but marks has no lines.
    EXPECT_TRUE(DecodeButtonCaption(QString(10000, QLatin1Char('~'))).isEmpty());
}
