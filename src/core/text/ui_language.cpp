#include "core/text/ui_language.h"

namespace quorelle::core {

namespace {

// A plain global: only the GUI thread reads or writes it.
Language g_uiLanguage = Language::Danish;

} // namespace

Language UILanguage()
{
    return g_uiLanguage;
}

void setUILanguage(Language language)
{
    g_uiLanguage = language;
}

Language UILanguageFromStoredSetting(const QString &storedValue)
{
    // Case matters: a hand-edited "ENG" has always started the program in Danish.
    return storedValue == QLatin1String("eng") ? Language::English : Language::Danish;
}

QString storedSettingForLanguage(Language language)
{
    return language == Language::English ? QStringLiteral("eng") : QStringLiteral("dan");
}

} // namespace quorelle::core
