/*
 * Turns a stored key code into the text shown for it. Codes whose names follow a pattern are
 * computed; the rest are looked up in two constant tables, first the one shared by all languages,
 * then the one that depends on the interface language and the requested name table. Nothing is
 * cached, so a change of language shows at the next call.
 */
#include "core/text/key_names.h"

#include "core/text/ui_language.h"

namespace quorelle::core {

namespace {

/// A key whose name is the same in every table.
struct KeyNameCommon
{
    int code;
    const char *name;
};

// Searched before the language table, so a code listed in both would get its name from here. Names
// are UTF-8 bytes.
const KeyNameCommon kKeyNamesCommon[] = {
    {9, "Tab"},          {13, "Enter"},         {16, "Shift"},     {17, "Ctrl"},      {18, "Alt"},
    {19, "Pause"},       {27, "Escape"},        {33, "Page Up"},   {34, "Page Down"}, {35, "End"},
    {36, "Home"},        {45, "Insert"},        {58, "   "},       {93, "Program"},   {106, "Num *"},
    {107, "Num +"},      {109, "Num -"},        {110, "Num ,"},    {111, "Num /"},    {144, "Num Lock"},
    {145, "Scroll Lock"}, {186, "^"},           {188, ","},        {190, "."},        {191, "*"},
    {192, "\xc3\x86"},   {220, "\xc2\xbd"},     {221, "\xc3\x85"}, {222, "\xc3\x98"}, {226, "<"},
};

/// A key named by language: the editor's Danish and English names, and the Viewer's.
struct KeyNameByLanguage
{
    int code;
    const char *danish;
    const char *english;
    const char *viewer;
};

// A hex escape runs on while hex digits follow: the "j" after \xb8 ends it here, but a letter from
// a to f would be swallowed.
const KeyNameByLanguage kKeyNamesByLanguage[] = {
    {0, "Ingen", "None", "None"},
    {20, "Caps Lock", "Caps Lock", "Cap Lock"},
    {32, "Mellemrum", "Space", "Space"},
    {37, "Venstre Pil", "Left Arrow", "Venstre Pil"},
    {38, "Pil Op", "Up Arrow", "Pil Op"},
    {39, "H\xc3\xb8jre Pil", "Right Arrow", "H\xc3\xb8jre Pil"},
    {40, "Pil Ned", "Down Arrow", "Pil Ned"},
    {46, "Del", "Delete", "Delete"},
    {91, "Venstre Windows", "Left Windows", "Venstre Windows"},
    {92, "H\xc3\xb8jre Windows", "Right Windows", "H\xc3\xb8jre Windows"},
};

} // namespace

QString KeyCodeToName(int code, KeyNameTable table)
{
    // 226 is the highest code in the tables; an entry above it needs this bound raised.
    if (code < 0 || code > 226)
        return QString();
    // These key codes equal the character codes, so 65 gives "A".
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return QString(QChar(code));
    // 96 gives "Num 0" and 105 "Num 9".
    if (code >= 96 && code <= 105)
        return QStringLiteral("Num ") + QString::number(code - 96);
    // 112 gives "F1" and 123 "F12".
    if (code >= 112 && code <= 123)
        return QStringLiteral("F") + QString::number(code - 111);
    for (const KeyNameCommon &key : kKeyNamesCommon)
        if (key.code == code)
            return QString::fromUtf8(key.name);
    for (const KeyNameByLanguage &key : kKeyNamesByLanguage) {
        if (key.code != code)
            continue;
        // The Viewer's own table mixes both languages; an English user reads the English names.
        if (table == KeyNameTable::Viewer && UILanguage() != Language::English)
            return QString::fromUtf8(key.viewer);
        switch (UILanguage()) {
        case Language::Danish:
            return QString::fromUtf8(key.danish);
        case Language::English:
            return QString::fromUtf8(key.english);
        }
        // Reached only when the language matches neither case above.
        return QString();
    }
    return QString();
}

} // namespace quorelle::core
