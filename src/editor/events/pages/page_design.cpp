/*
 * Paints the main window for the current page: it reads the page's design keys, colours the window
 * and two buttons, sets the cursor mode and hands the background to the page surface. Old gradient
 * keys are converted before the design is read. The shared StandardImageLoaded() flag tells
 * whether the surface already holds the standard picture, and it is taken back whenever another
 * background replaces it.
 */
#include "editor/events/pages/page_design.h"

#include "core/project/page_design.h"
#include "controls/objects/control_types.h"
#include "controls/objects/many_shape.h"
#include "controls/page/page_surface.h"
#include "core/base/windows_color.h"
#include "core/project/ini_document.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/events/pages/show_page_neighbours.h"
#include "editor/project/open_project.h"
#include "editor/project/page_fore_color.h"

#include <QWidget>

namespace quorelle::editor {

namespace {

QWidget *mainFormWidget(const char *name)
{
    QObject *found = nullptr;
    return FindMainFormControl(QLatin1String(name), &found) ? qobject_cast<QWidget *>(found) : nullptr;
}

// Changes one role on a copy of the widget's palette, so its other colours stay. A null widget is
// passed over, which lets callers hand in mainFormWidget's result unchecked.
void paintWindow(QWidget *widget, core::WinColor color, QPalette::ColorRole role)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, core::colorFromWindows(color));
    widget->setPalette(palette);
}

} // namespace

void ApplyPageDesign()
{
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing())
        return;
    ShowPageNeighbours &n = showPageNeighbours();
    // An older page's gradient direction keys become the one key, as the Viewer reads it.
    core::ConvertOldFillDirectionKeys(w->ProjectIni(), w->CurrentPage());
    const core::IniDocument &ini = w->ProjectIni();
    n.LoadAutoScanSetting();
    const core::PageDesign design =
        core::ReadPageDesign(ini, w->CurrentPage(), w->DataFolder(), kEditorPageColor, 0);
    // A missing panel counts as not shown, and the window is then painted as usual.
    const QWidget *endPanel = mainFormWidget("pnlSlut");
    const bool endPanelShown = endPanel && endPanel->isVisible();

    for (const char *button : {"btnMaxi", "btnMini"})
        paintWindow(mainFormWidget(button), design.foreColor, QPalette::Button);
    w->setCursorMode(design.cursorMode);

    auto *surface = qobject_cast<controls::TManyShape *>(w->Siden());
    // The surface has an outline in edit mode only; in test mode it is cleared.
    if (surface)
        surface->setOutlineStyle(w->EditMode() ? controls::psSolid : controls::psClear);
    if (!endPanelShown) {
        paintWindow(w->Form(), design.foreColor, QPalette::Window);
        // Qt fills the widget with the palette's window colour when this is on.
        w->Form()->setAutoFillBackground(true);
    }
    const auto flag = [&ini](const char *key) { return ini.readBool(QStringLiteral("Projekt"), QLatin1String(key), false); };
    n.ShowPageDesignFlags(flag("AutoTerminate"), flag("Replay"), flag("AllowPConPS"), flag("Autoskift"));

    // A plain or two-colour background takes the standard picture's place, so the flag must be
    // reset before painting. A two-colour page under a shown end panel leaves the flag alone.
    if (design.oneColor || (design.twoColor && !endPanelShown))
        StandardImageLoaded() = false;
    // The standard picture is large and the same for every page that uses it: once the
    // page design window has put it on the surface, it is not read again.
    const bool ownLoaded = controls::PaintPageSurface(surface, design, endPanelShown, [](const QString &file) {
        // An empty result means that no picture was read, since the one on the surface still
        // serves. Otherwise the file is loaded at this point, only when the painter asks for it.
        return StandardImageLoaded() ? std::nullopt : std::optional<QImage>(QImage(file));
    });
    // With the flag down, a later page that needs the standard picture reads it from its file
    // again.
    if (ownLoaded)
        StandardImageLoaded() = false;
}

} // namespace quorelle::editor
