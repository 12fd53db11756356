#pragma once

#include <QString>

class QAction;
class QMenu;
class QObject;

namespace quorelle::editor {

/// The texts of one main-window control in both interface languages: its caption and, when
/// given, its tool tip (`Hint`). An empty text leaves that property as it is.
struct MainFormTexts
{
    QString danish;
    QString english;
    QString danishHint;
    QString englishHint;
};

/// Registers the texts of a main-window control (a widget, menu or action named
/// `componentName`) for the caption routine. The code that builds a control registers its
/// texts there; a later registration of a name replaces the earlier.
void registerMainFormText(const QString &componentName, const MainFormTexts &texts);

/// Sets the texts and hints of every registered control of the main window in the chosen
/// language, from the texts registered with it (never through the translation table); a
/// control that does not exist is passed by. Run when the main window is shown, when the
/// start window is shown and by the language switch.
void TranslateMainForm();

/// The action named `name` among `owner`'s children (a context menu, usually), or a new one
/// added there, so that it exists whichever code reaches the menu first. Its caption is
/// registered for the caption routine in both languages (`english` empty: the translation
/// table's English for `danish`) and shown in the current one.
QAction *MenuItemByName(QObject *owner, const char *name, const QString &danish, const QString &english = {});

/// The same for a sub-menu of `owner`.
QMenu *SubMenuByName(QMenu *owner, const char *name, const QString &danish, const QString &english = {});

} // namespace quorelle::editor
