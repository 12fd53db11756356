#pragma once

#include <QString>
#include <Qt>

#include <functional>

class QPoint;
class QWidget;

namespace quorelle::core::pictures {
class PngPicture;
}

namespace quorelle::editor {

/// On whose behalf a page is inserted; it decides whether the new-page dialog asks where
/// the page goes.
enum class PageInsertCaller {
    /// The Insert key, following a link that points nowhere, the saved-pages depot: the
    /// dialog asks.
    General,
    /// The saved-pages window: the dialog asks.
    SavedPages,
    /// The picture-choice window: no dialog, and only while it is picking pictures.
    PictureChoice,
    /// The task-template window: no dialog.
    TaskTemplate,
};

/// The edit-mode commands of the main window (align, move and size, page insertion, the
/// object menus, the text-field keys) as the tool window, the property windows, the page
/// windows and the task templates start them. Those commands work on the main window and
/// its selection, so they live above these windows: the main window fills the slots when
/// it is made (`InstallEditingRoutines`). An empty slot does nothing.
struct EditingRoutines
{
    /// The align window, made again when closed, centred and shown.
    std::function<void()> showAlignWindow;
    /// The align window's "swap" of the two selected objects.
    std::function<void()> swapSelectedObjects;
    /// The align window, when it exists, ticks the step button of the move step.
    std::function<void()> showMoveStep;
    /// The move grid's, align window's and `centreSelection` commands on the selection.
    std::function<void(const QString &command, QWidget *control)> moveSizeSelectedObject;
    std::function<void(bool automationSender)> centreSelectionHorizontally;
    /// Takes the dotted drag and cut frames off the screen.
    std::function<void()> clearOutlineFrame;
    /// A new page in the open project; true when one was inserted.
    std::function<bool(PageInsertCaller caller, const QString &name, bool afterCurrent, bool offerExistingPage)>
        insertNewPage;
    /// The Insert key's page, proposed as "Ny side" through the dialog.
    std::function<void()> insertPageAsked;
    /// The page list's page-name menu, prepared and opened at a screen point.
    std::function<void(const QPoint &at)> showPageNameMenu;
    /// The picture as the page-turn arrows.
    std::function<void(const core::pictures::PngPicture &png)> usePictureAsPageArrows;
    /// A text field's own key handling before and after a key changes it (links move with
    /// the text, the text is saved).
    std::function<void(QWidget *field, int key, Qt::KeyboardModifiers modifiers)> textFieldKeyDown;
    std::function<void(QWidget *field, int key, Qt::KeyboardModifiers modifiers)> textFieldKeyUp;
    /// A text file loaded into the selected text field.
    std::function<void()> loadTextFileIntoSelectedField;
    /// The selected GIF picture converted to a PNG picture.
    std::function<void()> convertSelectedGifToPng;
};

EditingRoutines &editingRoutines();

/// Fills `editingRoutines()` with the main window's edit-mode commands.
void InstallEditingRoutines();

} // namespace quorelle::editor
