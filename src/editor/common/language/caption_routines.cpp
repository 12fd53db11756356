/*
 * Gives forms their texts in the current interface language and can redo it when that language
 * changes. ApplyCaptionTexts runs a form's own assignments first, then TranslateRemainingTexts
 * walks its widgets and actions and looks their texts up in the translation table. That walk keeps
 * what it needs in dynamic properties on the controls, so it can be repeated in either direction.
 * Apart from this, a table keyed by class name holds the windows' caption routines, which
 * RunCaptionRoutine calls while the window lives.
 */
#include "editor/common/language/caption_routines.h"

#include "core/text/translate.h"
#include "core/text/ui_language.h"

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
#include <QVariant>
#include <QWidget>

namespace quorelle::editor {

namespace {

struct Registration
{
    // Turns null when the window is destroyed; captionRoutine then treats the entry as absent, so
    // the routine is not run for a window that is gone.
    QPointer<QObject> window;
    std::function<void()> routine;
};

QHash<QString, Registration> &routines()
{
    // Made on first use, so a registration does not depend on the order in which globals of
    // different source files are set up.
    static QHash<QString, Registration> table;
    return table;
}

QObject *findControl(QWidget *form, const QString &name)
{
    // findChild searches descendants only, so the form itself has to be compared first.
    if (form->objectName() == name)
        return form;
    return form->findChild<QObject *>(name);
}

/// A page of a tab widget shows its caption on its tab, not on itself.
QTabWidget *tabOwner(QWidget *page, int *index)
{
    // A tab widget holds its pages in an inner stacked widget, so the page's direct parent is not
    // the tab widget and the search has to climb.
    for (QWidget *p = page->parentWidget(); p; p = p->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(p)) {
            *index = tabs->indexOf(page);
            // A widget lying deeper inside a page gives -1, and the climb goes on to an outer tab
            // widget. The index is of use only when a tab widget is returned.
            if (*index >= 0)
                return tabs;
        }
    }
    return nullptr;
}

} // namespace

void SetControlCaption(QObject *control, const QString &text)
{
    // Menus, buttons, labels and group boxes are widgets too, so the plain QWidget branch must
    // stay last; placed earlier it would set their window title instead. A null control matches no
    // branch.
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

void ApplyCaptionAssignments(QWidget *form, const QList<CaptionAssignment> &assignments)
{
    if (!form)
        return;
    for (const CaptionAssignment &a : assignments) {
        // Handled before the lookup, because this kind of assignment carries no control name to
        // search for.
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
            // "Ja" and "Nej" with a line feed between them give two items; a line feed at the end
            // would add an empty third one. Clearing the control also drops its current choice.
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
                // item() returns null outside the list, so an assignment left at the default index
                // -1 changes nothing, just as the range check does for the combo box.
                if (QListWidgetItem *item = list->item(a.index))
                    item->setText(a.text);
            }
            break;
        }
    }
}

namespace {

// A control's text is translated from the Danish text the program gave it. The Danish
// text and the text last shown for it are kept on the control, so that a second run
// (the language switch) starts from the Danish again, while a text the program has set
// since then is taken as the new Danish text.
struct TextSlot
{
    const char *danishKey;
    const char *shownKey;
};

// Works out the Danish text behind `current`, then shows it in the current language. Say the table
// has "Gem" as "Save": the first run in English stores danish "Gem" and shown "Save". Back in
// Danish, current "Save" equals shown, so "Gem" is taken up and set. Had the program set "Luk"
// meanwhile, it would match neither test and become the new Danish text.
void translateSlot(QObject *holder, const TextSlot &slot, const QString &current,
                   const std::function<void(const QString &)> &set)
{
    if (current.isEmpty())
        return;
    QString danish = current;
    const QVariant shown = holder->property(slot.shownKey);
    if (shown.isValid()) {
        // A routine that sets only the English text leaves the Danish one known.
        const QString known = holder->property(slot.danishKey).toString();
        if (shown.toString() == current || core::EnglishText(known) == current)
            danish = known;
    }
    // Only the table's rows: a control named by a trigger ("MusKlik") keeps its text.
    const QString text = core::UILanguage() == core::Language::English ? core::EnglishText(danish) : danish;
    // Both are stored even when the text stays the same, since the next run compares against them
    // to notice a text set in between.
    holder->setProperty(slot.danishKey, danish);
    holder->setProperty(slot.shownKey, text);
    if (text != current)
        set(text);
}

// Each kind of text needs its own pair of property names, as one object may carry several at once,
// such as a button with a tool tip or a page with a tab text. SetDanishCaption writes the caption
// pair too, so its entries are read back by translateSlot.
constexpr TextSlot kCaptionSlot{"quorelleDanishCaption", "quorelleShownCaption"};
constexpr TextSlot kHintSlot{"quorelleDanishHint", "quorelleShownHint"};
constexpr TextSlot kTitleSlot{"quorelleDanishTitle", "quorelleShownTitle"};
constexpr TextSlot kTabSlot{"quorelleDanishTab", "quorelleShownTab"};
constexpr TextSlot kTabHintSlot{"quorelleDanishTabHint", "quorelleShownTabHint"};

void translateWidgetTexts(QWidget *widget)
{
    translateSlot(widget, kHintSlot, widget->toolTip(), [widget](const QString &t) { widget->setToolTip(t); });
    if (widget->isWindow())
        translateSlot(widget, kTitleSlot, widget->windowTitle(),
                      [widget](const QString &t) { widget->setWindowTitle(t); });
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        translateSlot(widget, kCaptionSlot, button->text(), [button](const QString &t) { button->setText(t); });
    else if (auto *label = qobject_cast<QLabel *>(widget))
        translateSlot(widget, kCaptionSlot, label->text(), [label](const QString &t) { label->setText(t); });
    else if (auto *box = qobject_cast<QGroupBox *>(widget))
        translateSlot(widget, kCaptionSlot, box->title(), [box](const QString &t) { box->setTitle(t); });
    if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
        // The tab's texts are kept on its page, which moves with the tab.
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget *page = tabs->widget(i);
            translateSlot(page, kTabSlot, tabs->tabText(i),
                          [tabs, i](const QString &t) { tabs->setTabText(i, t); });
            translateSlot(page, kTabHintSlot, tabs->tabToolTip(i),
                          [tabs, i](const QString &t) { tabs->setTabToolTip(i, t); });
        }
    }
}

void translateActionTexts(QAction *action)
{
    if (action->isSeparator())
        return;
    // An action's tool tip follows its text until one is set; only a tool tip of its own
    // is translated apart.
    const bool ownHint = action->toolTip() != QString(action->text()).remove(QLatin1Char('&'));
    // `ownHint` has to be worked out before this call: with "&Gem" and no tool tip set, toolTip()
    // gives "Gem" and changes along with the text.
    translateSlot(action, kCaptionSlot, action->text(), [action](const QString &t) { action->setText(t); });
    if (ownHint)
        translateSlot(action, kHintSlot, action->toolTip(), [action](const QString &t) { action->setToolTip(t); });
}

} // namespace

void SetDanishCaption(QObject *control, const QString &danish)
{
    if (!control)
        return;
    // The pair is stored as translateSlot would store it, so the next walk recognises the shown
    // text and starts from this Danish one.
    const QString text = core::TranslateText(danish);
    control->setProperty(kCaptionSlot.danishKey, danish);
    control->setProperty(kCaptionSlot.shownKey, text);
    SetControlCaption(control, text);
}

void TranslateRemainingTexts(QWidget *form)
{
    if (!form)
        return;
    translateWidgetTexts(form);
    for (QWidget *widget : form->findChildren<QWidget *>())
        translateWidgetTexts(widget);
    QList<QAction *> actions = form->findChildren<QAction *>();
    // A widget can show an action that belongs to an object outside the form, which findChildren
    // on the form misses. The contains test keeps an action used in several places from being
    // handled twice.
    for (QWidget *widget : form->findChildren<QWidget *>())
        for (QAction *action : widget->actions())
            if (!actions.contains(action))
                actions << action;
    // findChildren leaves out the form itself, so its own actions are added here.
    for (QAction *action : form->actions())
        if (!actions.contains(action))
            actions << action;
    for (QAction *action : std::as_const(actions))
        translateActionTexts(action);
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
    // Must follow the assignments: the walk takes the texts they have just set as current. An
    // assigned English text that matches the table keeps its known Danish one, and an assigned
    // Danish text replaces what was stored.
    TranslateRemainingTexts(form);
}

void registerCaptionRoutine(const QString &className, QObject *window, std::function<void()> routine)
{
    // One routine is kept per class name: a second window of the same class takes over the entry.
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
    // A copy is held during the call, so a routine that registers itself again does not destroy
    // the function being run.
    const std::function<void()> routine = captionRoutine(className);
    if (!routine)
        return false;
    routine();
    return true;
}

} // namespace quorelle::editor
