/*
 * Translates a stored Windows virtual-key code to a Qt key code: runs of neighbouring codes by
 * arithmetic, the others through a table searched from its start.
 */
#include "core/virtual_keys.h"

#include <Qt>

namespace quorelle::core {

namespace {

struct KeyPair
{
    int virtualKey;
    int qtKey;
};

// Two codes may give one Qt key, as 107 and 187 both give Plus, so the table cannot be read
// backwards to a single code.
const KeyPair kNamedKeys[] = {
    {8, Qt::Key_Backspace}, {9, Qt::Key_Tab},      {13, Qt::Key_Return},  {16, Qt::Key_Shift},
    {17, Qt::Key_Control},  {18, Qt::Key_Alt},     {19, Qt::Key_Pause},   {20, Qt::Key_CapsLock},
    {27, Qt::Key_Escape},   {32, Qt::Key_Space},   {33, Qt::Key_PageUp},  {34, Qt::Key_PageDown},
    {35, Qt::Key_End},      {36, Qt::Key_Home},    {37, Qt::Key_Left},    {38, Qt::Key_Up},
    {39, Qt::Key_Right},    {40, Qt::Key_Down},    {44, Qt::Key_Print},   {45, Qt::Key_Insert},
    {46, Qt::Key_Delete},   {106, Qt::Key_Asterisk}, {107, Qt::Key_Plus}, {109, Qt::Key_Minus},
    {110, Qt::Key_Period},  {111, Qt::Key_Slash},  {144, Qt::Key_NumLock}, {145, Qt::Key_ScrollLock},
    {187, Qt::Key_Plus},    {188, Qt::Key_Comma},  {189, Qt::Key_Minus},  {190, Qt::Key_Period},
};

} // namespace

int QtKeyFromVirtualKey(int virtualKey)
{
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey; // Qt uses the same codes for digits and letters
    // 98 gives Key_0 + 2, which is Key_2, the same as code 50 of the main keyboard.
    if (virtualKey >= 96 && virtualKey <= 105) // the number pad's digits
        return Qt::Key_0 + (virtualKey - 96);
    // These are F1 to F24: 116 gives F1 + 4, which is F5.
    if (virtualKey >= 112 && virtualKey <= 135)
        return Qt::Key_F1 + (virtualKey - 112);
    for (const KeyPair &pair : kNamedKeys) {
        if (pair.virtualKey == virtualKey)
            return pair.qtKey;
    }
    return 0;
}

} // namespace quorelle::core
