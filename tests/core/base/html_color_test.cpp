#include "core/base/html_color.h"

#include <gtest/gtest.h>

using quorelle::core::ColorToHtmlHex;

TEST(ColorToHtmlHex, BytesFromLowToHighAreRedGreenBlue)
{
    const struct
    {
        quint32 colour;
        const char *hex;
    } cases[] = {
        {0x336699, "996633"},
        {0x0000FF, "FF0000"},
        {0x00FF00, "00FF00"},
        {0x000000, "000000"},
        {0xFFFFFF, "FFFFFF"},
        // A system colour number is used as it stands: its top byte is dropped, nothing resolved.
        {0x8000000F, "0F0000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColorToHtmlHex(c.colour), QString::fromLatin1(c.hex)) << std::hex << c.colour;
}
