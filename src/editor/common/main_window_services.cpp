/*
 * Keeps the pointer through which the editor reaches its main window, and supplies default
 * routines built on the interface's virtual getters. mainWindow() gives null until setMainWindow()
 * has been called; the pointer is only stored, never deleted here.
 */
#include "editor/common/main_window_services.h"
#include "editor/common/editor_window_neighbours.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace quorelle::editor {

namespace {
MainWindowServices *theMainWindow = nullptr;
}

MainWindowServices::~MainWindowServices() = default;

void MainWindowServices::designmode1Click()
{
    // Read before the flag flips, so visited pages are cleared only on the way into test mode.
    const bool enteringTest = EditMode();
    setEditMode(!enteringTest);
    if (enteringTest) {
        if (const auto &clear = editorWindowRoutines().clearVisitedPages)
            clear();
    }
}

bool MainWindowServices::IsInObjectNameList(const QString &name) const
{
    return meObject().contains(name);
}

bool MainWindowServices::HasSelectionPoints(QWidget *control) const
{
    if (!control)
        return false;
    bool has = false;
    // The walk doesn't stop at a match: if two nodes share the name, the later one decides.
    for (PMyObject node = FirstObject(); node; node = node->PNext) {
        if (node->Navn == control->objectName())
            has = node->SPointsCreated;
    }
    return has;
}

QImage MainWindowServices::PagePicture() const
{
    QWidget *form = Form();
    // Without a form the result is a null image.
    return form ? form->grab().toImage() : QImage();
}

MainWindowServices *mainWindow()
{
    return theMainWindow;
}

void setMainWindow(MainWindowServices *window)
{
    theMainWindow = window;
}

} // namespace quorelle::editor
