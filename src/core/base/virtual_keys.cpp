/*
 * Converts key codes between Windows virtual keys and Qt. Digits, letters and function keys follow
 * from arithmetic on their ranges; the other keys come from one table that both directions scan
 * from the top, so its row order decides between duplicates. Going from Qt, the keypad flag
 * selects the pad's codes where the same Qt key exists twice. Both directions return 0 for a key
 * they do not know.
 */
#include "core/base/virtual_keys.h"

#include <Qt>

namespace quorelle::core {

namespace {

struct KeyPair
{
    int virtualKey;
    int qtKey;
};

// The first matching row wins: 13 gives Key_Return because its row precedes Key_Enter's, while
// both Qt keys lead back to 13. A new alias belongs below the row it must not override.
const KeyPair kNamedKeys[] = {
    {8, Qt::Key_Backspace}, {9, Qt::Key_Tab},      {13, Qt::Key_Return},  {16, Qt::Key_Shift},
    {17, Qt::Key_Control},  {18, Qt::Key_Alt},     {19, Qt::Key_Pause},   {20, Qt::Key_CapsLock},
    {27, Qt::Key_Escape},   {32, Qt::Key_Space},   {33, Qt::Key_PageUp},  {34, Qt::Key_PageDown},
    {35, Qt::Key_End},      {36, Qt::Key_Home},    {37, Qt::Key_Left},    {38, Qt::Key_Up},
    {39, Qt::Key_Right},    {40, Qt::Key_Down},    {44, Qt::Key_Print},   {45, Qt::Key_Insert},
    {46, Qt::Key_Delete},   {106, Qt::Key_Asterisk}, {107, Qt::Key_Plus}, {109, Qt::Key_Minus},
    {110, Qt::Key_Period},  {111, Qt::Key_Slash},  {144, Qt::Key_NumLock}, {145, Qt::Key_ScrollLock},
    {187, Qt::Key_Plus},    {188, Qt::Key_Comma},  {189, Qt::Key_Minus},  {190, Qt::Key_Period},
    // The Danish keyboard's own keys.
    {186, Qt::Key_Dead_Diaeresis}, {186, Qt::Key_AsciiCircum}, {191, Qt::Key_Apostrophe}, {191, Qt::Key_Asterisk},
    {192, Qt::Key_AE},      {219, Qt::Key_Dead_Acute}, {220, Qt::Key_onehalf}, {220, Qt::Key_section},
    {221, Qt::Key_Aring},   {222, Qt::Key_Ooblique}, {226, Qt::Key_Less},   {226, Qt::Key_Greater},
    // Keys that only come in one direction: Qt's Enter of the number pad, the Meta keys, the
    // menu key and the pad's 5 without Num Lock.
    {13, Qt::Key_Enter},    {91, Qt::Key_Meta},    {93, Qt::Key_Menu},    {12, Qt::Key_Clear},
    {18, Qt::Key_AltGr},    {9, Qt::Key_Backtab},
};

bool virtualKeyOnNumberPad(int virtualKey)
{
    return virtualKey >= 96 && virtualKey <= 111;
}

} // namespace

int QtKeyFromVirtualKey(int virtualKey)
{
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey; // Qt uses the same codes for digits and letters
    if (virtualKey >= 96 && virtualKey <= 105) // the number pad's digits
        return Qt::Key_0 + (virtualKey - 96);
    // 116 gives F5 (112 + 4), 135 gives F24.
    if (virtualKey >= 112 && virtualKey <= 135)
        return Qt::Key_F1 + (virtualKey - 112);
    for (const KeyPair &pair : kNamedKeys) {
        if (pair.virtualKey == virtualKey)
            return pair.qtKey;
    }
    return 0;
}

int VirtualKeyFromQtKey(int qtKey, bool keypad)
{
    // A pad key without a pad code, such as Enter, falls through to the general lookup below and
    // gets 13.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return 96 + (qtKey - Qt::Key_0);
        // Tested ahead of the general lookup, whose row would give 188.
        if (qtKey == Qt::Key_Comma)
            return 110; // the Danish pad's decimal key
        for (const KeyPair &pair : kNamedKeys)
            if (virtualKeyOnNumberPad(pair.virtualKey) && pair.qtKey == qtKey)
                return pair.virtualKey;
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    // Pad rows are skipped, so Key_Plus gives 187 although 107 stands first.
    for (const KeyPair &pair : kNamedKeys)
        if (!virtualKeyOnNumberPad(pair.virtualKey) && pair.qtKey == qtKey)
            return pair.virtualKey;
    return 0;
}

} // namespace quorelle::core
