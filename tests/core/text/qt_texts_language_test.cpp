// Qt's own texts follow the interface language: a text field's menu and the file dialogs'
// buttons are Qt's, not ours, and a Danish interface must not show them in English.

#include "core/text/ui_language.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using namespace quorelle::core;

namespace {

QStringList textFieldMenu()
{
    QLineEdit field;
    field.setText(QStringLiteral("Hund"));
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList items;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            items << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    return items;
}

} // namespace

TEST(QtTextsLanguage, ATextFieldsMenuIsInTheInterfacesLanguageAndSwitchesBack)
{
    setUILanguage(Language::English);
    const QStringList english = textFieldMenu();
    EXPECT_TRUE(english.contains(QStringLiteral("Copy"))) << english.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral("Select All"))) << english.join(QLatin1Char('|')).toStdString();

    setUILanguage(Language::Danish);
    const QStringList danish = textFieldMenu();
    EXPECT_FALSE(danish.contains(QStringLiteral("Copy"))) << danish.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(danish.contains(QStringLiteral("Select All"))) << danish.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(danish.contains(QStringLiteral("Kopiér"))) << danish.join(QLatin1Char('|')).toStdString();

    // Back to English, and Danish again: the switch is not one-way.
    setUILanguage(Language::English);
    EXPECT_EQ(textFieldMenu(), english);
    setUILanguage(Language::Danish);
    EXPECT_EQ(textFieldMenu(), danish);
}
