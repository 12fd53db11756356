// The names shown for stored key codes, and the codes stored for pressed keys.

#include "core/base/virtual_keys.h"
#include "core/text/key_names.h"
#include "core/text/ui_language.h"

#include <Qt>

#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

struct KeyNameCase
{
    int code;
    const char *danish;
    const char *english;
    const char *viewer;
};

// Rows picked where the tables differ, at the ranges' ends and past the last named code.
const KeyNameCase kKeyNames[] = {
    {0, "Ingen", "None", "None"},
    {20, "Caps Lock", "Caps Lock", "Cap Lock"},
    {32, "Mellemrum", "Space", "Space"},
    {33, "Page Up", "Page Up", "Page Up"},
    {34, "Page Down", "Page Down", "Page Down"},
    {37, "Venstre Pil", "Left Arrow", "Venstre Pil"},
    {38, "Pil Op", "Up Arrow", "Pil Op"},
    {40, "Pil Ned", "Down Arrow", "Pil Ned"},
    {46, "Del", "Delete", "Delete"},
    {48, "0", "0", "0"},
    {58, "   ", "   ", "   "},
    {90, "Z", "Z", "Z"},
    {92, "H\xc3\xb8jre Windows", "Right Windows", "H\xc3\xb8jre Windows"},
    {101, "Num 5", "Num 5", "Num 5"},
    {110, "Num ,", "Num ,", "Num ,"},
    {112, "F1", "F1", "F1"},
    {123, "F12", "F12", "F12"},
    {192, "\xc3\x86", "\xc3\x86", "\xc3\x86"},
    {222, "\xc3\x98", "\xc3\x98", "\xc3\x98"},
    {226, "<", "<", "<"},
    // Codes without a row, past 226, negative.
    {12, "", "", ""},
    {108, "", "", ""},
    {124, "", "", ""},
    {227, "", "", ""},
    {255, "", "", ""},
    {300, "", "", ""},
    {-1, "", "", ""},
};

class KeyNames : public ::testing::Test
{
protected:
    void TearDown() override { setUILanguage(Language::Danish); }
};

} // namespace

TEST_F(KeyNames, EachTableNamesTheCodes)
{
    for (const KeyNameCase &c : kKeyNames) {
        setUILanguage(Language::Danish);
        EXPECT_EQ(KeyCodeToName(c.code), QString::fromUtf8(c.danish)) << c.code;
        EXPECT_EQ(KeyCodeToName(c.code, KeyNameTable::Viewer), QString::fromUtf8(c.viewer)) << c.code;
        setUILanguage(Language::English);
        EXPECT_EQ(KeyCodeToName(c.code), QString::fromUtf8(c.english)) << c.code;
        // An English Viewer shows no Danish key name ("Pil Op" is "Up Arrow" there too).
        EXPECT_EQ(KeyCodeToName(c.code, KeyNameTable::Viewer), QString::fromUtf8(c.english)) << c.code;
    }
}

TEST(VirtualKeys, PressedKeysGiveTheirStoredCodes)
{
    const struct
    {
        int qtKey;
        bool keypad;
        int code;
    } cases[] = {
        {Qt::Key_PageDown, false, 34}, {Qt::Key_Escape, false, 27}, {Qt::Key_Shift, false, 16},
        {Qt::Key_5, false, 53},        {Qt::Key_5, true, 101},      {Qt::Key_Clear, true, 12},
        {Qt::Key_Plus, false, 187},    {Qt::Key_Plus, true, 107},   {Qt::Key_Comma, true, 110},
        {Qt::Key_Enter, true, 13},     {Qt::Key_F9, false, 120},    {Qt::Key_AE, false, 192},
        {Qt::Key_Ooblique, false, 222}, {Qt::Key_Less, false, 226}, {Qt::Key_A, false, 65},
        {Qt::Key_VolumeUp, false, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VirtualKeyFromQtKey(c.qtKey, c.keypad), c.code) << c.qtKey;
    // Stored Danish keys turn pages too.
    EXPECT_EQ(QtKeyFromVirtualKey(192), int(Qt::Key_AE));
    EXPECT_EQ(QtKeyFromVirtualKey(34), int(Qt::Key_PageDown));
}
