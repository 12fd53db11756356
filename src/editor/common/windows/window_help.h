#pragma once

#include <QString>

#include <optional>

class QToolButton;
class QWidget;

namespace quorelle::editor {

/// Where a window's help is read: its topic on the maker's site and its section of the shipped
/// manual ("page#anchor"). Windows that share a topic on the maker's site (the bubble window and
/// the effects window) each have a section of their own in the manual.
struct WindowHelpPlace
{
    QString topic;
    QString manualSection;
};

/// Properties by which a window that shows several subjects in turn (the task templates'
/// panels) names the help of the one it shows; they win over the table.
inline constexpr char kWindowHelpTopic[] = "windowHelpTopic";
inline constexpr char kWindowHelpSection[] = "windowHelpSection";

/// The row of the table of windows for a window class, or none when the table lacks it.
std::optional<WindowHelpPlace> WindowHelpRowOf(const QString &className);

/// The help of a window, by the class it is made of (for example "TfmTimeline"); a window the
/// table does not know gets the manual's contents.
WindowHelpPlace WindowHelpOf(const QString &className);

/// The help of the window a widget lies in (the window's own class, or the nearest window
/// above it that the table knows).
WindowHelpPlace WindowHelpOf(const QWidget *widget);

/// Opens the help of the window a widget lies in: F1 and the window's "?" both come here.
void ShowWindowHelp(const QWidget *widget);

/// A window's "?" button, for the caller to place: it opens the window's help as F1 does.
QToolButton *MakeWindowHelpButton(QWidget *window);

} // namespace quorelle::editor
