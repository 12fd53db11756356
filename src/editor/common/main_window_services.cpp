#include "editor/common/main_window_services.h"

namespace quorelle::editor {

namespace {
MainWindowServices *theMainWindow = nullptr;
}

MainWindowServices::~MainWindowServices() = default;

MainWindowServices *mainWindow()
{
    return theMainWindow;
}

void setMainWindow(MainWindowServices *window)
{
    theMainWindow = window;
}

} // namespace quorelle::editor
