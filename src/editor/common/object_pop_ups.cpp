/*
 * Forwards to the pop-up functions of the media namespace, adding the project document and edit
 * mode where needed; without a main window the page-change call does nothing.
 */
#include "editor/common/object_pop_ups.h"

#include "editor/common/main_window_services.h"
#include "media/windows/popup_window.h"

namespace quorelle::editor {

void registerObjectPopUp(QWidget *popUp)
{
    media::registerObjectPopUp(popUp);
}

void ClosePopUpsOnPageChange()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    media::ClosePopUpsOnPageChange(w->ProjectIni(), w->EditMode());
}

void CloseOtherPopUps(const QString &name)
{
    media::CloseOtherPopUps(name);
}

} // namespace quorelle::editor
