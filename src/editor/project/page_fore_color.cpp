/*
 * Reads the page colour afresh from the project document at each call, and gives kEditorPageColor
 * while there is no main window.
 */
#include "editor/project/page_fore_color.h"

#include "core/project/ini_document.h"
#include "core/project/page_design.h"
#include "editor/common/main_window_services.h"

namespace quorelle::editor {

int PageForeColor()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return kEditorPageColor;
    return core::ReadPageDesign(w->ProjectIni(), w->CurrentPage(), w->DataFolder(), kEditorPageColor, 0).foreColor;
}

} // namespace quorelle::editor
