#include "core/base/dialog_service.h"

#include "core/base/scripted_dialog_service.h"

namespace quorelle::core {

namespace {

DialogService *g_installed = nullptr;

// Until a program installs its widgets, nothing may block: an empty script says No and
// cancels, and logs what would have been shown.
ScriptedDialogService &fallbackService()
{
    static ScriptedDialogService instance;
    return instance;
}

} // namespace

DialogService &dialogs()
{
    return g_installed ? *g_installed : fallbackService();
}

void setDialogService(DialogService *service)
{
    g_installed = service;
}

DialogService *installedDialogService()
{
    return g_installed;
}

} // namespace quorelle::core
