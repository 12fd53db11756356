/*
 * Fills the shared table of editing routines with functions that lead to the align window, page
 * insertion, menus, text field keys and picture tools. Callers reach these through the table alone
 * and need not include the headers behind it. InstallEditingRoutines has to run before a routine
 * is called through its entry.
 */
#include "editor/common/editing_routines.h"

#include "core/pictures/png_picture.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/align_form.h"
#include "editor/mainwindow/editing/move_size_commands.h"
#include "editor/mainwindow/editing/object_commands.h"
#include "editor/mainwindow/editing/object_menus.h"
#include "editor/mainwindow/editing/outline_frame.h"
#include "editor/mainwindow/editing/page_insert.h"
#include "editor/mainwindow/editing/picture_tools.h"
#include "editor/mainwindow/editing/text_field_keys.h"

#include <QMenu>
#include <QPoint>

namespace quorelle::editor {

void InstallEditingRoutines()
{
    // The lambdas capture nothing. Those that need the main window ask for it at each call, so no
    // entry holds a pointer to a window that has since been closed.
    EditingRoutines &routines = editingRoutines();
    routines.showAlignWindow = [] { ShowAlignWindow(); };
    // Goes through fmAlign(), whereas the move step below uses existingFmAlign() and does nothing
    // when that gives null.
    routines.swapSelectedObjects = [] { fmAlign()->btnSwapClick(); };
    // The align window may be closed (and gone): the step shows when it is made again.
    routines.showMoveStep = [] {
        if (TfmAlign *align = existingFmAlign())
            align->ShowMoveStep();
    };
    routines.moveSizeSelectedObject = [](const QString &command, QWidget *control) {
        MoveSizeSelectedObject(command, control);
    };
    // The commands that work on the main window's selection pass by without a main window.
    routines.centreSelectionHorizontally = [](bool automationSender) {
        if (TMainForm *form = MainForm())
            CentreSelectionHorizontally(*form, automationSender);
    };
    routines.clearOutlineFrame = [] { ClearOutlineFrame(); };
    routines.insertNewPage = [](PageInsertCaller caller, const QString &name, bool afterCurrent,
                                bool offerExistingPage) {
        return InsertNewPage(caller, name, afterCurrent, offerExistingPage);
    };
    routines.insertPageAsked = [] { IndstSide2Click(); };
    routines.showPageNameMenu = [](const QPoint &at) {
        if (TMainForm *form = MainForm()) {
            // The menu's popup handler runs first, so that its items are prepared before the menu
            // appears.
            PopupMenuSidenavnPopup(*form);
            PopupMenuSidenavn(*form)->popup(at);
        }
    };
    routines.usePictureAsPageArrows = [](const core::pictures::PngPicture &png) {
        if (TMainForm *form = MainForm())
            UsePictureAsPageArrows(*form, png);
    };
    routines.textFieldKeyDown = [](QWidget *field, int key, Qt::KeyboardModifiers modifiers) {
        Rich1KeyDown(field, key, modifiers);
    };
    routines.textFieldKeyUp = [](QWidget *field, int key, Qt::KeyboardModifiers modifiers) {
        Rich1KeyUp(field, key, modifiers);
    };
    routines.loadTextFileIntoSelectedField = [] {
        // The null argument stands where a menu click would pass its sender.
        if (TMainForm *form = MainForm())
            Indlstekstfil1Click(*form, nullptr);
    };
    routines.convertSelectedGifToPng = [] {
        if (TMainForm *form = MainForm())
            Convert2PngClick(*form);
    };
}

} // namespace quorelle::editor
