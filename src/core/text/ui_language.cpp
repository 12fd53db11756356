#include "core/text/ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace quorelle::core {

namespace {

// A plain global: only the GUI thread reads or writes it.
Language g_uiLanguage = Language::Danish;

// Qt's own texts (a text field's menu, the file dialogs' buttons) in Danish, from Qt's
// translations; English is their source language. Loaded once, installed while Danish is used.
QPointer<QTranslator> g_qtDanish;
bool g_qtDanishTried = false;
bool g_qtDanishInstalled = false;

void followWithQtTexts(Language language)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    const bool wanted = language == Language::Danish;
    if (wanted && !g_qtDanishTried) {
        g_qtDanishTried = true;
        auto *translator = new QTranslator(app);
        if (translator->load(QStringLiteral("qtbase_da"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            g_qtDanish = translator;
        else
            delete translator;
    }
    if (!g_qtDanish || wanted == g_qtDanishInstalled)
        return;
    if (wanted)
        QCoreApplication::installTranslator(g_qtDanish);
    else
        QCoreApplication::removeTranslator(g_qtDanish);
    g_qtDanishInstalled = wanted;
}

} // namespace

Language UILanguage()
{
    return g_uiLanguage;
}

void setUILanguage(Language language)
{
    g_uiLanguage = language;
    followWithQtTexts(language);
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
