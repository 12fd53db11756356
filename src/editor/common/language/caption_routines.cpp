#include "editor/common/language/caption_routines.h"

#include "core/ui_language.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QWidget>

namespace quorelle::editor {

namespace {

struct Registration
{
    QPointer<QObject> window;
    std::function<void()> routine;
};

QHash<QString, Registration> &routines()
{
    static QHash<QString, Registration> table;
    return table;
}

QObject *findControl(QWidget *form, const QString &name)
{
    if (form->objectName() == name)
        return form;
    return form->findChild<QObject *>(name);
}

/// A page of a tab widget shows its caption on its tab, not on itself.
QTabWidget *tabOwner(QWidget *page, int *index)
{
    for (QWidget *p = page->parentWidget(); p; p = p->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(p)) {
            *index = tabs->indexOf(page);
            if (*index >= 0)
                return tabs;
        }
    }
    return nullptr;
}

} // namespace

void SetControlCaption(QObject *control, const QString &text)
{
    if (auto *action = qobject_cast<QAction *>(control))
        action->setText(text);
    else if (auto *menu = qobject_cast<QMenu *>(control))
        menu->setTitle(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *box = qobject_cast<QGroupBox *>(control))
        box->setTitle(text);
    else if (auto *widget = qobject_cast<QWidget *>(control)) {
        int index = -1;
        if (QTabWidget *tabs = tabOwner(widget, &index))
            tabs->setTabText(index, text);
        else
            widget->setWindowTitle(text);
    }
}

void SetControlHint(QObject *control, const QString &text)
{
    if (auto *action = qobject_cast<QAction *>(control))
        action->setToolTip(text);
    else if (auto *widget = qobject_cast<QWidget *>(control))
        widget->setToolTip(text);
}

namespace {

QString caption(QObject *control)
{
    if (auto *action = qobject_cast<QAction *>(control))
        return action->text();
    if (auto *menu = qobject_cast<QMenu *>(control))
        return menu->title();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *box = qobject_cast<QGroupBox *>(control))
        return box->title();
    if (auto *widget = qobject_cast<QWidget *>(control)) {
        int index = -1;
        if (QTabWidget *tabs = tabOwner(widget, &index))
            return tabs->tabText(index);
        return widget->windowTitle();
    }
    return QString();
}

} // namespace

void ApplyCaptionAssignments(QWidget *form, const QList<CaptionAssignment> &assignments)
{
    if (!form)
        return;
    for (const CaptionAssignment &a : assignments) {
        if (a.property == CaptionProperty::WindowCaption) {
            form->setWindowTitle(a.text);
            continue;
        }
        QObject *control = findControl(form, a.control);
        if (!control) {
            qWarning("Caption routine: no control %s on %s", qPrintable(a.control),
                     qPrintable(form->objectName()));
            continue;
        }
        switch (a.property) {
        case CaptionProperty::WindowCaption:
            break;
        case CaptionProperty::Caption:
            SetControlCaption(control, a.text);
            break;
        case CaptionProperty::Hint:
            SetControlHint(control, a.text);
            break;
        case CaptionProperty::Items: {
            const QStringList lines = a.text.split(QLatin1Char('\n'));
            if (auto *list = qobject_cast<QListWidget *>(control)) {
                list->clear();
                list->addItems(lines);
            } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
                combo->clear();
                combo->addItems(lines);
            }
            break;
        }
        case CaptionProperty::ItemAt:
            if (auto *combo = qobject_cast<QComboBox *>(control)) {
                if (a.index >= 0 && a.index < combo->count())
                    combo->setItemText(a.index, a.text);
            } else if (auto *list = qobject_cast<QListWidget *>(control)) {
                if (QListWidgetItem *item = list->item(a.index))
                    item->setText(a.text);
            }
            break;
        }
    }
}

void ApplyCaptionTexts(QWidget *form, const CaptionTexts &texts)
{
    switch (core::UILanguage()) {
    case core::Language::Danish:
        ApplyCaptionAssignments(form, texts.danish);
        break;
    case core::Language::English:
        ApplyCaptionAssignments(form, texts.english);
        break;
    }
}

QString CaptionAssignmentText(QWidget *form, const CaptionAssignment &a)
{
    if (!form)
        return QString();
    if (a.property == CaptionProperty::WindowCaption)
        return form->windowTitle();
    QObject *control = findControl(form, a.control);
    if (!control)
        return QString();
    switch (a.property) {
    case CaptionProperty::WindowCaption:
        return form->windowTitle();
    case CaptionProperty::Caption:
        return caption(control);
    case CaptionProperty::Hint:
        if (auto *action = qobject_cast<QAction *>(control))
            return action->toolTip();
        if (auto *widget = qobject_cast<QWidget *>(control))
            return widget->toolTip();
        return QString();
    case CaptionProperty::Items: {
        QStringList lines;
        if (auto *list = qobject_cast<QListWidget *>(control))
            for (int i = 0; i < list->count(); ++i)
                lines << list->item(i)->text();
        if (auto *combo = qobject_cast<QComboBox *>(control))
            for (int i = 0; i < combo->count(); ++i)
                lines << combo->itemText(i);
        return lines.join(QLatin1Char('\n'));
    }
    case CaptionProperty::ItemAt:
        if (auto *combo = qobject_cast<QComboBox *>(control))
            return combo->itemText(a.index);
        if (auto *list = qobject_cast<QListWidget *>(control))
            if (QListWidgetItem *item = list->item(a.index))
                return item->text();
        return QString();
    }
    return QString();
}

void registerCaptionRoutine(const QString &className, QObject *window, std::function<void()> routine)
{
    routines().insert(className, {window, std::move(routine)});
}

std::function<void()> captionRoutine(const QString &className)
{
    const auto found = routines().constFind(className);
    if (found == routines().constEnd() || !found->window)
        return {};
    return found->routine;
}

bool RunCaptionRoutine(const QString &className)
{
    const std::function<void()> routine = captionRoutine(className);
    if (!routine)
        return false;
    routine();
    return true;
}

} // namespace quorelle::editor
