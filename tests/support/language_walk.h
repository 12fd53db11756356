#pragma once

// Walks what a user can read in a window (captions, tool tips, accessible names, tab titles,
// list entries, menu items) and checks two things a translation can get wrong: a text left in
// the other language, and a caption wider than the control that shows it.

#include "controls/objects/zel_button.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidget>

#include <optional>

namespace quorelle::test {

/// One text a user can read, and where.
struct ReadableText
{
    QString where;
    QString text;
};

inline QString widgetPlace(const QWidget *widget)
{
    const QString name = widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className()) + (name.isEmpty() ? QString() : QLatin1Char(' ') + name);
}

namespace walk_detail {

inline void addText(QList<ReadableText> &texts, const QString &where, const QString &text)
{
    // A caption's accelerator mark is not read.
    QString shown = text;
    shown.remove(QLatin1Char('&'));
    if (!shown.trimmed().isEmpty())
        texts.append({where, text});
}

inline void addActions(QList<ReadableText> &texts, const QString &where, const QList<QAction *> &actions, int depth = 0)
{
    for (QAction *action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        addText(texts, where + QStringLiteral(" / action"), action->text());
        addText(texts, where + QStringLiteral(" / action tip"), action->toolTip() == action->text() ? QString() : action->toolTip());
        if (QMenu *menu = action->menu(); menu && depth < 4)
            addActions(texts, where + QStringLiteral(" / ") + action->text(), menu->actions(), depth + 1);
    }
}

} // namespace walk_detail

/// Every text of the window and its visible widgets.
inline QList<ReadableText> ReadableTexts(QWidget *window)
{
    using walk_detail::addText;
    QList<ReadableText> texts;
    addText(texts, QStringLiteral("window title"), window->windowTitle());
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        if (widget != window && (!widget->isVisibleTo(window) || widget->isWindow()))
            continue;
        const QString where = widgetPlace(widget);
        addText(texts, where + QStringLiteral(" tip"), widget->toolTip());
        addText(texts, where + QStringLiteral(" accessible name"), widget->accessibleName());
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            addText(texts, where, button->text());
        else if (auto *drawn = qobject_cast<controls::TZelbutton *>(widget))
            addText(texts, where, drawn->caption());
        else if (auto *label = qobject_cast<QLabel *>(widget); label && label->textFormat() != Qt::RichText)
            addText(texts, where, label->text());
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            addText(texts, where, group->title());
        if (auto *field = qobject_cast<QLineEdit *>(widget))
            addText(texts, where + QStringLiteral(" placeholder"), field->placeholderText());
        if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                addText(texts, where + QStringLiteral(" tab"), tabs->tabText(i));
                addText(texts, where + QStringLiteral(" tab tip"), tabs->tabToolTip(i));
            }
        }
        if (auto *combo = qobject_cast<QComboBox *>(widget); combo && !combo->isEditable()) {
            for (int i = 0; i < combo->count(); ++i)
                addText(texts, where + QStringLiteral(" item"), combo->itemText(i));
        }
        if (auto *list = qobject_cast<QListWidget *>(widget)) {
            for (int i = 0; i < list->count(); ++i)
                addText(texts, where + QStringLiteral(" item"), list->item(i)->text());
        }
        if (auto *tree = qobject_cast<QTreeWidget *>(widget); tree && tree->headerItem()) {
            for (int i = 0; i < tree->columnCount(); ++i)
                addText(texts, where + QStringLiteral(" column"), tree->headerItem()->text(i));
        }
        if (auto *table = qobject_cast<QTableWidget *>(widget)) {
            for (int i = 0; i < table->columnCount(); ++i)
                if (const QTableWidgetItem *item = table->horizontalHeaderItem(i))
                    addText(texts, where + QStringLiteral(" column"), item->text());
        }
        // A widget's own actions are seen only in a menu bar, a tool bar or the context
        // menu they make; elsewhere they are key shortcuts without a text on screen.
        if (qobject_cast<QMenuBar *>(widget) || qobject_cast<QToolBar *>(widget) ||
            widget->contextMenuPolicy() == Qt::ActionsContextMenu)
            walk_detail::addActions(texts, where, widget->actions());
        if (auto *button = qobject_cast<QAbstractButton *>(widget); button && button->property("menu").isValid()) {
            if (auto *menu = qvariant_cast<QMenu *>(button->property("menu")))
                walk_detail::addActions(texts, where + QStringLiteral(" menu"), menu->actions());
        }
    }
    // The menus a window owns open from its buttons or its context; their items are read too.
    // A menu whose own item is hidden holds key shortcuts only.
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        if (menu->menuAction()->isVisible())
            walk_detail::addActions(texts, widgetPlace(menu), menu->actions());
    }
    return texts;
}

/// The words of a text, split at everything that is not a letter ("Ingen_Effekt" is two).
inline QStringList WordsOf(const QString &text)
{
    static const QRegularExpression notLetters(QStringLiteral("[^\\p{L}]+"));
    return text.split(notLetters, Qt::SkipEmptyParts);
}

/// The words of three letters or more that `texts` write and `others` never do.
inline QSet<QString> WordsOnlyIn(const QSet<QString> &texts, const QSet<QString> &others)
{
    QSet<QString> otherWords;
    for (const QString &text : others)
        for (const QString &word : WordsOf(text))
            otherWords << word.toLower();
    QSet<QString> words;
    for (const QString &text : texts)
        for (const QString &word : WordsOf(text))
            if (word.size() >= 3 && !otherWords.contains(word.toLower()))
                words << word.toLower();
    return words;
}

/// The texts of one language that a window in the other language must not show: every text
/// of `own` is allowed, and so are the few words both languages write alike.
struct LanguageTexts
{
    QSet<QString> foreign;
    QSet<QString> own;
    /// English shows no æ, ø or å of its own: a Danish text without a row is caught by them.
    bool noDanishLetters = false;
    /// Words only the other language writes. A tool tip is often a fixed part and a name or a
    /// key joined ("Shortcut: Ctrl+Tab", "Effect: No_Effect"), which no row holds whole; one
    /// of these words in it is a part left in the other language.
    QSet<QString> foreignWords;

    /// The foreign texts among a window's texts, "where: text" each.
    QStringList leftovers(const QList<ReadableText> &texts) const
    {
        QStringList found;
        for (const ReadableText &t : texts) {
            const QString text = t.text;
            static const QRegularExpression danishLetters(QStringLiteral("[æøåÆØÅ]"));
            const bool danish = noDanishLetters && text.contains(danishLetters);
            if ((foreign.contains(text) || danish || hasForeignWord(t)) && !own.contains(text))
                found << t.where + QStringLiteral(": \"") + text + QLatin1Char('"');
        }
        return found;
    }

    bool hasForeignWord(const ReadableText &t) const
    {
        if (!t.where.endsWith(QStringLiteral(" tip")))
            return false;
        for (const QString &word : WordsOf(t.text))
            if (foreignWords.contains(word.toLower()))
                return true;
        return false;
    }
};

/// The width a control needs for its caption, and the width it has; nothing for a control
/// whose caption may wrap or scroll.
struct CaptionFit
{
    int needed = 0;
    int available = 0;
};

inline int textWidth(const QFontMetrics &metrics, QString text)
{
    text.remove(QLatin1Char('&'));
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

/// A caption that goes on over more lines (a control with the `wordWrap` property): whole
/// when its lines, `lead` pixels in from the left, fit the control's width and the height
/// `room` it has for them.
inline CaptionFit wrappedCaptionFit(QWidget *widget, const QString &text, int lead, int room)
{
    const QFontMetrics metrics = widget->fontMetrics();
    const int width = qMax(1, widget->width() - lead);
    const QRect lines = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap | Qt::TextShowMnemonic, text);
    if (lines.height() > room)
        return CaptionFit{lead + textWidth(metrics, text), widget->width()};
    return CaptionFit{lead + lines.width(), widget->width()};
}

inline std::optional<CaptionFit> CaptionFitOf(QWidget *widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    QStyle *style = widget->style();
    const bool wraps = widget->property("wordWrap").toBool();
    if (auto *box = qobject_cast<QCheckBox *>(widget)) {
        // A box without a caption of its own has a label beside it, measured as a label.
        if (box->text().isEmpty())
            return std::nullopt;
        const int lead = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                         style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
        if (wraps)
            return wrappedCaptionFit(box, box->text(), lead, box->height());
        return CaptionFit{textWidth(metrics, box->text()) + lead, box->width()};
    }
    if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        if (group->title().isEmpty())
            return std::nullopt;
        // A wrapping title is drawn inside the frame, above the controls.
        if (wraps)
            return wrappedCaptionFit(group, group->title(), 8, group->contentsMargins().top());
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (group->isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        return CaptionFit{label.right() + 1, group->width()};
    }
    if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
        return CaptionFit{textWidth(metrics, radio->text()) + style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio) +
                              style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio),
                          radio->width()};
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        // A button with a picture shows its caption beside or below it; the picture is the
        // caption's neighbour there, and only a plain caption is measured.
        if (!button->icon().isNull() || button->text().isEmpty())
            return std::nullopt;
        return CaptionFit{textWidth(metrics, button->text()), button->width()};
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (label->textFormat() == Qt::RichText || label->text().isEmpty() || !label->pixmap().isNull())
            return std::nullopt;
        // A wrapping label is cut when its layout gives it fewer lines than it needs.
        if (label->wordWrap())
            return wrappedCaptionFit(label, label->text(), 0, label->contentsRect().height());
        return CaptionFit{textWidth(metrics, label->text()), label->contentsRect().width()};
    }
    return std::nullopt;
}

/// The visible captions of a window that are wider than their controls, "where: text" each.
inline QStringList CaptionsCut(QWidget *window)
{
    QStringList cut;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || widget->isWindow() || widget->width() <= 0)
            continue;
        const std::optional<CaptionFit> fit = CaptionFitOf(widget);
        if (fit && fit->needed > fit->available) {
            QString text;
            if (auto *button = qobject_cast<QAbstractButton *>(widget))
                text = button->text();
            else if (auto *label = qobject_cast<QLabel *>(widget))
                text = label->text();
            else if (auto *group = qobject_cast<QGroupBox *>(widget))
                text = group->title();
            cut << widgetPlace(widget) + QStringLiteral(": \"") + text + QStringLiteral("\" needs ") +
                       QString::number(fit->needed) + QStringLiteral(" of ") + QString::number(fit->available);
        }
    }
    return cut;
}

/// The visible controls of a window drawn lower than they need to be read: a spin box, a
/// field, a drop-down list, a check box or a radio button squeezed below its least height,
/// "where: what" each.
inline QStringList ControlsSquashed(QWidget *window)
{
    QStringList found;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || widget->isWindow() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (!(widget->inherits("QAbstractSpinBox") || widget->inherits("QLineEdit") || widget->inherits("QComboBox")
              || widget->inherits("QCheckBox") || widget->inherits("QRadioButton")))
            continue;
        // A spin box's own field is its business.
        if (widget->parentWidget() && (widget->parentWidget()->inherits("QAbstractSpinBox") || widget->parentWidget()->inherits("QComboBox")))
            continue;
        const int needed = widget->minimumSizeHint().height();
        if (needed > 0 && widget->height() < needed)
            found << widgetPlace(widget) + QStringLiteral(": ") + QString::number(widget->height()) + QStringLiteral(" of ")
                         + QString::number(needed) + QStringLiteral(" pixels high");
    }
    return found;
}

/// Where a shown window reaches past its screen's free area (the desktop's panels left out),
/// so that part of it, its Close perhaps, cannot be reached; empty when it fits.
inline QString WindowOffScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return QString();
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (area.contains(frame))
        return QString();
    return QStringLiteral("%1x%2 at %3,%4 reaches past the screen's %5x%6")
        .arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y()).arg(area.width()).arg(area.height());
}

/// Runs `look` once for every page of the window's tab controls, each shown in turn as the
/// author's click on its tab shows it, and leaves each control on the page it was on.
template <typename Look>
void ForEveryTab(QWidget *window, Look look)
{
    QList<QTabWidget *> tabs;
    for (QTabWidget *control : window->findChildren<QTabWidget *>())
        if (control->isVisibleTo(window) && control->count() > 1)
            tabs << control;
    for (QTabWidget *control : tabs) {
        const int was = control->currentIndex();
        for (int i = 0; i < control->count(); ++i) {
            if (i == was || !control->isTabEnabled(i) || !control->isTabVisible(i))
                continue;
            control->setCurrentIndex(i);
            QCoreApplication::processEvents();
            look(control->tabText(i));
        }
        control->setCurrentIndex(was);
    }
}

/// The visible controls of a window that lie over a visible sibling or reach out of their
/// parent, "where: what" each. A panel that paints its own background and lies wholly over
/// a sibling hides it on purpose (an overlay panel), and is not counted.
inline QStringList ControlsOverlapping(QWidget *window)
{
    QStringList found;
    const auto shown = [window](const QWidget *w) { return w->isVisibleTo(window) && !w->isWindow() && !w->size().isEmpty(); };
    QList<QWidget *> parents = window->findChildren<QWidget *>();
    parents.prepend(window);
    for (QWidget *parent : parents) {
        if (parent != window && !shown(parent))
            continue;
        // A composite control's own parts (a spin box's field, a tab widget's bar) are its
        // business, not the layout's.
        if (parent->inherits("QAbstractSpinBox") || parent->inherits("QComboBox") || parent->inherits("QAbstractScrollArea") ||
            parent->inherits("QTabBar") || parent->inherits("QLineEdit") || parent->inherits("QAbstractSlider"))
            continue;
        // What a scroll area holds moves under its viewport: reaching past it is scrolling.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(parent->parentWidget()); area && area->viewport() == parent)
            continue;
        QList<QWidget *> children;
        for (QObject *child : parent->children())
            if (auto *widget = qobject_cast<QWidget *>(child); widget && shown(widget))
                children << widget;
        for (int i = 0; i < children.size(); ++i) {
            QWidget *lower = children.at(i);
            const QRect inParent = parent->rect();
            // A picture that fills its parent is the backdrop the rest lies on; a control parked
            // wholly outside its parent (a field that only takes keys, a play line at rest)
            // shows nothing to cut.
            if (lower->geometry() == inParent || !inParent.intersects(lower->geometry()))
                continue;
            if (!inParent.contains(lower->geometry()))
                found << widgetPlace(lower) + QStringLiteral(": reaches out of ") + widgetPlace(parent);
            for (int j = i + 1; j < children.size(); ++j) {
                QWidget *upper = children.at(j); // later children lie above earlier ones
                if (!lower->geometry().intersects(upper->geometry()))
                    continue;
                if (upper->autoFillBackground() && upper->geometry().contains(lower->geometry()))
                    continue;
                found << widgetPlace(lower) + QStringLiteral(" and ") + widgetPlace(upper) + QStringLiteral(": overlap");
            }
        }
    }
    return found;
}

/// The visible buttons of a window that a screen reader cannot name: no accessible name, no
/// caption and no tool tip, "where" each.
inline QStringList ButtonsWithoutName(QWidget *window)
{
    QStringList found;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || !window->isAncestorOf(button) || button->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // A button parked outside the window (a holder of the keyboard focus) is not seen.
        if (!window->rect().intersects(QRect(button->mapTo(window, QPoint(0, 0)), button->size())))
            continue;
        // What the accessibility interface reports, as a screen reader reads it.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        QString name = face ? face->text(QAccessible::Name) : QString();
        name.remove(QLatin1Char('&'));
        if (name.trimmed().isEmpty())
            found << widgetPlace(button) + QStringLiteral(": no name");
    }
    return found;
}

/// True when the window shows a way out on its face: a visible button or menu-bar item whose
/// caption is one of `closeWords` ("Luk", "Close", "OK", ...).
inline bool HasVisibleClose(QWidget *window, const QSet<QString> &closeWords)
{
    const auto closes = [&closeWords](QString text) {
        text.remove(QLatin1Char('&'));
        return closeWords.contains(text.trimmed());
    };
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->isVisibleTo(window) && window->isAncestorOf(button)
            && (closes(button->text()) || closes(button->accessibleName())))
            return true;
    for (QMenuBar *bar : window->findChildren<QMenuBar *>()) {
        if (!bar->isVisibleTo(window))
            continue;
        // An item the bar has no room for folds away behind its end and is not seen.
        for (QAction *action : bar->actions())
            if (action->isVisible() && closes(action->text()) && bar->rect().contains(bar->actionGeometry(action)))
                return true;
    }
    return false;
}

} // namespace quorelle::test
