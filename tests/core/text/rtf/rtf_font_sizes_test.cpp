#include "core/text/rtf/rtf_font_sizes.h"

#include <gtest/gtest.h>

using quorelle::core::RescaleRtfFontSizes;

// Sizes of 1 to 300 followed by a blank scale in any letter case; others stay, and a
// scaled size is not scaled a second time by a later, smaller size's replacement.
TEST(RtfFontSizes, ScaleEachSizeOnce)
{
    const QByteArray rtf = "{\\rtf1\\fs24 Hej \\FS10 du\\fs24\\b x \\fs301 y \\fs024 z}";
    EXPECT_EQ(RescaleRtfFontSizes(rtf, 1.455), QByteArray("{\\rtf1\\fs35 Hej \\fs15 du\\fs24\\b x \\fs301 y \\fs024 z}"));
    EXPECT_EQ(RescaleRtfFontSizes("{\\fs10 a\\fs20 b}", 2.0), QByteArray("{\\fs20 a\\fs40 b}"));
    EXPECT_EQ(RescaleRtfFontSizes("{\\fs100000 a}", 2.0), QByteArray("{\\fs100000 a}"));
}
