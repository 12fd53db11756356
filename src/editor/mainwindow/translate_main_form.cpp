/*
 * Keeps captions and hints by control name and puts them on the main window's controls in the
 * current interface language. Registering only changes the list, so new texts show at the next
 * TranslateMainForm.
 */
#include "editor/mainwindow/translate_main_form.h"

#include "core/ui_language.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/object_selection.h"

#include <QVector>

namespace quorelle::editor {

namespace {

struct MainFormText
{
    QString name;
    MainFormTexts texts;
};

// A static inside a function exists from its first use, so registrations may come in any order at
// start-up.
QVector<MainFormText> &registered()
{
    static QVector<MainFormText> list;
    return list;
}

} // namespace

void registerMainFormText(const QString &componentName, const MainFormTexts &texts)
{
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
        if (!FindMainFormControl(entry.name, &component))
            continue;
        const QString &text = english ? entry.texts.english : entry.texts.danish;
        const QString &hint = english ? entry.texts.englishHint : entry.texts.danishHint;
        // An empty text or hint is not applied, so the control keeps what it shows, even from the
        // other language.
        if (!text.isEmpty())
            SetControlCaption(component, text);
        if (!hint.isEmpty())
            SetControlHint(component, hint);
    }
}

} // namespace quorelle::editor
