/*
 * Pins down how Windows colour numbers turn into QColor and back. Plain numbers have to convert
 * unchanged in both directions, while system colour numbers are looked up in a palette, either one
 * passed in or the application's own. The last test ties the two together: resolving a system
 * colour has to give a plain number.
 */
#include "core/base/windows_color.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace quorelle::core;

TEST(WindowsColor, RedIsTheLowByteBothWays)
{
    struct Case { WinColor stored; QColor rgb; };
    // 33023 is 0x0080FF: the low byte FF gives red 255, the middle byte 80 gives green 128 and the
    // high byte gives blue 0.
    const Case cases[] = {
        {0x0000FF, QColor(255, 0, 0)},
        {0x00FF00, QColor(0, 255, 0)},
        {0xFF0000, QColor(0, 0, 255)},
        {10638080, QColor(0x00, 0x53, 0xA2)}, // the page background's default $A25300
        {33023, QColor(255, 128, 0)},         // the hotspot's orange outline
        {0, QColor(0, 0, 0)},
        {0xFFFFFF, QColor(255, 255, 255)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(colorFromWindows(c.stored), c.rgb) << c.stored;
        EXPECT_EQ(colorToWindows(c.rgb), c.stored) << c.stored;
        EXPECT_FALSE(isSystemColor(c.stored));
    }
}

TEST(WindowsColor, SystemColoursComeFromThePalette)
{
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Text, QColor(4, 5, 6));
    palette.setColor(QPalette::Base, QColor(7, 8, 9));
    // As 32 bits this is 0xFF00000F, so the system colour index 15 sits in the low byte.
    EXPECT_EQ(clBtnFace, -16777201);
    EXPECT_TRUE(isSystemColor(clBtnFace));
    EXPECT_EQ(colorFromWindows(clBtnFace, palette), QColor(1, 2, 3));
    // The Windows API form of the same system colour ($8000000F) is accepted as well.
    EXPECT_EQ(colorFromWindows(WinColor(0x8000000Fu), palette), QColor(1, 2, 3));
    EXPECT_EQ(colorFromWindows(clWindowText, palette), QColor(4, 5, 6));
    EXPECT_EQ(colorFromWindows(clWindow, palette), QColor(7, 8, 9));
    // An index beyond the table must not read past it.
    EXPECT_EQ(colorFromWindows(WinColor(0xFF0000F0u), palette), QColor(Qt::black));
}

TEST(WindowsColor, ResolvingToRgbKeepsRgbNumbersAndResolvesSystemColours)
{
    EXPECT_EQ(colorToRgb(0x123456), 0x123456);
    EXPECT_EQ(colorToRgb(clBtnFace), colorToWindows(QGuiApplication::palette().color(QPalette::Button)));
    EXPECT_FALSE(isSystemColor(colorToRgb(clBtnFace)));
}
