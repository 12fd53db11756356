/*
 * Keeps the main window's menu items, submenus and other named parts in the current language.
 * MenuItemByName and SubMenuByName find or make an item and record its texts in a shared list,
 * which registerMainFormText can also fill directly. TranslateMainForm later looks up the recorded
 * names and sets their texts, then runs the table translation over the window's menus.
 */
#include "editor/common/language/translate_main_form.h"

#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"

#include <QAction>
#include <QMenu>
#include <QVector>

#include <type_traits>

namespace quorelle::editor {

namespace {

struct MainFormText
{
    QString name;
    MainFormTexts texts;
};

QVector<MainFormText> &registered()
{
    static QVector<MainFormText> list;
    return list;
}

template <typename Child>
Child *childByName(QObject *owner, const char *name, const QString &danish, const QString &english)
{
    if (!owner)
        return nullptr;
    // Searches all descendants, so asking twice for one name gives the same item; only its texts
    // are recorded and set again.
    auto *child = owner->findChild<Child *>(QLatin1String(name));
    if (!child) {
        if constexpr (std::is_same_v<Child, QMenu>)
            child = new QMenu(qobject_cast<QWidget *>(owner));
        else
            child = new QAction(owner);
        child->setObjectName(QLatin1String(name));
        // The owner is the parent and so deletes the item, but a menu shows only what has been
        // added to it as well. With any other owner the item is made without being placed
        // anywhere.
        if (auto *menu = qobject_cast<QMenu *>(owner)) {
            if constexpr (std::is_same_v<Child, QMenu>)
                menu->addMenu(child);
            else
                menu->addAction(child);
        }
    }
    // An empty English text is filled from the translation table. Both hints are left empty, so
    // TranslateMainForm does not touch the tool tip.
    const MainFormTexts texts{danish, english.isEmpty() ? core::EnglishText(danish) : english, {}, {}};
    registerMainFormText(child->objectName(), texts);
    SetControlCaption(child, core::UILanguage() == core::Language::English ? texts.english : texts.danish);
    return child;
}

} // namespace

QAction *MenuItemByName(QObject *owner, const char *name, const QString &danish, const QString &english)
{
    return childByName<QAction>(owner, name, danish, english);
}

QMenu *SubMenuByName(QMenu *owner, const char *name, const QString &danish, const QString &english)
{
    return childByName<QMenu>(owner, name, danish, english);
}

void registerMainFormText(const QString &componentName, const MainFormTexts &texts)
{
    // One entry per name: a later call replaces all four texts, hints included, and the entry
    // keeps its place in the list.
    for (MainFormText &entry : registered()) {
        if (entry.name == componentName) {
            entry.texts = texts;
            return;
        }
    }
    registered().append({componentName, texts});
}

void TranslateMainForm()
{
    const bool english = core::UILanguage() == core::Language::English;
    for (const MainFormText &entry : registered()) {
        QObject *component = nullptr;
        // A name may be recorded without its component being found now; the entry stays for the
        // next switch.
        if (!FindMainFormControl(entry.name, &component))
            continue;
        const QString &text = english ? entry.texts.english : entry.texts.danish;
        const QString &hint = english ? entry.texts.englishHint : entry.texts.danishHint;
        // An empty text means none was given for this language, and the caption is left as it is.
        if (!text.isEmpty())
            SetControlCaption(component, text);
        if (!hint.isEmpty())
            SetControlHint(component, hint);
    }
    // The window's menus (object menus, page menu, hidden commands) hold only the
    // program's texts; the page itself holds the author's and is left alone.
    if (MainWindowServices *w = mainWindow(); w && !w->Closing()) {
        // Runs after the recorded texts are set, so the walk starts from those and not from the
        // previous language's.
        for (QObject *component : w->components())
            if (auto *menu = qobject_cast<QMenu *>(component))
                TranslateRemainingTexts(menu);
    }
}

} // namespace quorelle::editor
