/*
 * Answers the page builder's questions from the viewer's live state, the window and the list of
 * page objects. The state is held by reference, so an answer follows later changes to it, and it
 * must outlive the host. Places and lengths go through ScaleToProject with the same factor that
 * scale() reports, which keeps them consistent.
 */
#include "viewer/objects/viewer_page_build_host.h"

#include "viewer/base/main_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/objects/project_scale.h"
#include "viewer/objects/viewer_objects.h"

#include <QGuiApplication>
#include <QScreen>

namespace quorelle::viewer {

core::IniDocument &ViewerPageBuildHost::projectIni()
{
    return m_state.ProjectIni;
}

core::IniDocument &ViewerPageBuildHost::userTemp()
{
    return m_state.UserTempIni;
}

int ViewerPageBuildHost::currentPage() const
{
    return m_state.CurrentPage;
}

QWidget *ViewerPageBuildHost::pageObject(const QString &name)
{
    // Without a window the name is looked up in the list alone.
    if (m_window && !m_window->IsObjectOnPage(name))
        return nullptr;
    TMyObject *node = FindViewerObject(name);
    return node ? node->AObject.data() : nullptr;
}

QList<QWidget *> ViewerPageBuildHost::pageControls()
{
    QList<QWidget *> controls;
    for (const TMyObject &node : viewerObjects()) {
        // A QPointer turns null when its widget is destroyed, so such nodes are left out here.
        if (node.AObject)
            controls << node.AObject.data();
    }
    return controls;
}

QString ViewerPageBuildHost::dataFolder() const
{
    return m_state.dataFolder();
}

double ViewerPageBuildHost::scale() const
{
    return m_state.ProjectScale;
}

QPoint ViewerPageBuildHost::screenPlace(const QPoint &design) const
{
    // The coordinates are rounded separately: at scale 1.5 the point (3, 21) becomes (4, 32).
    return QPoint(ScaleToProject(design.x(), m_state.ProjectScale), ScaleToProject(design.y(), m_state.ProjectScale));
}

int ViewerPageBuildHost::screenLength(int design, bool roundUp) const
{
    return ScaleToProject(design, m_state.ProjectScale, roundUp);
}

bool ViewerPageBuildHost::closing() const
{
    return m_state.Closing;
}

int ViewerPageBuildHost::pixelsPerInch() const
{
    if (m_window)
        return m_window->logicalDpiY();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no screen at all, 96 serves as the density.
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

QString ViewerPageBuildHost::translate(const QString &text) const
{
    return TranslateViewerText(text);
}

bool ViewerPageBuildHost::upperCaseKeys() const
{
    return m_state.KeyCaseUpper;
}

} // namespace quorelle::viewer
