/*
 * Answers the page builder's questions from the main window, mostly by passing each call straight
 * on. Objects are looked up by name or gathered from the window's linked object list.
 */
#include "editor/common/editor_page_build_host.h"

#include "editor/common/main_window_services.h"
#include "editor/common/my_object.h"
#include "editor/common/object_selection.h"

#include <QWidget>

namespace quorelle::editor {

core::IniDocument &EditorPageBuildHost::projectIni()
{
    return m_window.ProjectIni();
}

core::IniDocument &EditorPageBuildHost::userTemp()
{
    return m_window.UserTempIni();
}

int EditorPageBuildHost::currentPage() const
{
    return m_window.CurrentPage();
}

bool EditorPageBuildHost::playing() const
{
    return !m_window.EditMode();
}

QWidget *EditorPageBuildHost::pageObject(const QString &name)
{
    // The name list is asked first, so a main form control that is not listed there is never
    // handed out as a page object.
    if (!m_window.IsInObjectNameList(name))
        return nullptr;
    QObject *found = nullptr;
    FindMainFormControl(name, &found);
    // Gives null both when nothing was found and when the find is no widget.
    return qobject_cast<QWidget *>(found);
}

QString EditorPageBuildHost::dataFolder() const
{
    return m_window.DataFolder();
}

int EditorPageBuildHost::pixelsPerInch() const
{
    return m_window.PixelsPerInch();
}

QList<QWidget *> EditorPageBuildHost::pageControls()
{
    QList<QWidget *> controls;
    for (PMyObject node = m_window.FirstObject(); node; node = node->PNext) {
        // Nodes without a widget are passed over, so callers get no null entries.
        if (node->AObject)
            controls << node->AObject;
    }
    return controls;
}

} // namespace quorelle::editor
