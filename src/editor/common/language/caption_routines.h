#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

namespace quorelle::editor {

/// Which text of a control a caption assignment sets.
enum class CaptionProperty {
    /// The window's own caption (the control name is empty).
    WindowCaption,
    /// The caption of a label, button, check box, group box, menu item, menu or tab.
    Caption,
    /// The tool tip (`Hint`).
    Hint,
    /// The items of a list or combo box: cleared, then the lines of the text added in order.
    Items,
    /// One item of a combo box or radio group, replaced by index.
    ItemAt,
};

/// One text of a form: the control by its object name, the property and the text.
struct CaptionAssignment
{
    QString control;
    CaptionProperty property = CaptionProperty::Caption;
    QString text;
    int index = -1;
};

/// A form's caption routine as data: its Danish and its English assignments, each run in
/// order so that a later assignment of one control stands.
struct CaptionTexts
{
    QList<CaptionAssignment> danish;
    QList<CaptionAssignment> english;

    /// One control's text in both languages.
    void add(const char *control, const char16_t *danishText, const char16_t *englishText,
             CaptionProperty property = CaptionProperty::Caption)
    {
        danish.append({QLatin1String(control), property, QString::fromUtf16(danishText)});
        english.append({QLatin1String(control), property, QString::fromUtf16(englishText)});
    }
};

/// Performs the assignments on the form's controls, found by object name among its
/// descendants (widgets, actions and menus). A control that is not there is passed by with
/// a warning, so a form without some control still gets the rest of its texts.
void ApplyCaptionAssignments(QWidget *form, const QList<CaptionAssignment> &assignments);

/// Sets the caption of a control by its kind: an action's or button's text, a menu's or
/// group box's title, a label's text, a tab page's tab, else a window's title.
void SetControlCaption(QObject *control, const QString &text);
/// Sets the tool tip (`Hint`) of an action or widget.
void SetControlHint(QObject *control, const QString &text);

/// Runs the Danish or the English assignments by the current `UILanguage`, then
/// `TranslateRemainingTexts`.
void ApplyCaptionTexts(QWidget *form, const CaptionTexts &texts);

/// Gives every caption, tool tip, tab title, menu item and window title of a form and its
/// children the text of the translation table for its Danish text in the current
/// language (the Danish text back in Danish). Texts the table has no row for, and the
/// items of lists and combo boxes (which may be the author's own names), stay as they are.
void TranslateRemainingTexts(QWidget *form);

/// Sets a caption the program changes while it runs (a toggling command) from its Danish
/// text: shown in the current language, and back in Danish at the next language switch.
void SetDanishCaption(QObject *control, const QString &danish);

/// Every window with texts that depend on the language registers its caption routine
/// under its class name ("TfmObjects", "TfmUndo", ...) when it is made; the registration
/// ends by itself when the window goes. The language switch runs the registered routines
/// of its fixed list.
void registerCaptionRoutine(const QString &className, QObject *window, std::function<void()> routine);
/// The routine registered under a class name; empty when none is.
std::function<void()> captionRoutine(const QString &className);
/// Runs the routine of a class name when one is registered; false when none is.
bool RunCaptionRoutine(const QString &className);

} // namespace quorelle::editor
