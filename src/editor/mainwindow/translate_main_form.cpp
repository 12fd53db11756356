#include "editor/mainwindow/translate_main_form.h"

#include "core/translate.h"
#include "editor/common/object_selection.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QVector>
#include <QWidget>

namespace quorelle::editor {

namespace {

struct MainFormText
{
    QString name;
    QString text;
    QString hint;
};

QVector<MainFormText> &texts()
{
    static QVector<MainFormText> list;
    return list;
}

void setText(QObject *component, const QString &text)
{
    if (auto *action = qobject_cast<QAction *>(component))
        action->setText(text);
    else if (auto *menu = qobject_cast<QMenu *>(component))
        menu->setTitle(text);
    else if (auto *label = qobject_cast<QLabel *>(component))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(component))
        button->setText(text);
}

void setHint(QObject *component, const QString &hint)
{
    if (auto *action = qobject_cast<QAction *>(component))
        action->setToolTip(hint);
    else if (auto *widget = qobject_cast<QWidget *>(component))
        widget->setToolTip(hint);
}

} // namespace

void registerMainFormText(const QString &componentName, const QString &danishText, const QString &danishHint)
{
    for (MainFormText &entry : texts()) {
        if (entry.name == componentName) {
            entry = {componentName, danishText, danishHint};
            return;
        }
    }
    texts().append({componentName, danishText, danishHint});
}

void TranslateMainForm()
{
    for (const MainFormText &entry : texts()) {
        QObject *component = nullptr;
        if (!FindMainFormControl(entry.name, &component))
            continue;
        if (!entry.text.isEmpty())
            setText(component, core::TranslateText(entry.text));
        if (!entry.hint.isEmpty())
            setHint(component, core::TranslateText(entry.hint));
    }
}

} // namespace quorelle::editor
