#include "viewer/objects/viewer_highlight.h"

#include "controls/objects/highlight_bars.h"
#include "core/base/windows_color.h"
#include "core/play/object_effect_rules.h"
#include "core/project/ini_document.h"
#include "viewer/base/main_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/project_scale.h"

#include <QWidget>

namespace quorelle::viewer {

namespace {

std::function<bool(const QString &)> &actionTest()
{
    static std::function<bool(const QString &)> test;
    return test;
}

/// Where the object stands at run time, scaled to the window: its moved place in the
/// temporary user file (kept in design pixels, as the shuffle and the animation write it),
/// else the project's place.
QPoint storedPlace(const QString &name)
{
    const ViewerState &state = viewerState();
    const int left = state.ProjectIni.readInteger(name, QStringLiteral("left"), 100);
    const int top = state.ProjectIni.readInteger(name, QStringLiteral("top"), 100);
    return QPoint(ScaleToProject(state.UserTempIni.readInteger(name, QStringLiteral("left"), left), state.ProjectScale),
                  ScaleToProject(state.UserTempIni.readInteger(name, QStringLiteral("top"), top), state.ProjectScale));
}

} // namespace

void setObjectActionTest(std::function<bool(const QString &)> test)
{
    actionTest() = std::move(test);
}

void ShowViewerHighlight(QWidget *control, bool leaving)
{
    TMainform *main = viewerWindows().Mainform;
    const ViewerState &state = viewerState();
    if (state.Closing || !control || !main)
        return;
    const QString name = control->objectName();
    if (actionTest() && !actionTest()(name))
        return;
    const int style = state.ProjectIni.readInteger(name, QStringLiteral("HighlightStyle"), -1);
    if (style < 0 || style > 4)
        return;
    QWidget *top = main->epHighlightTop();
    QWidget *bottom = main->epHighlightBottom();
    QWidget *left = main->epHighlightLeft();
    QWidget *right = main->epHighlightRight();
    const QPoint place = storedPlace(name);
    if (leaving) {
        control->move(place);
        controls::HideHighlightBars({top, bottom, left, right});
        return;
    }
    if (core::HighlightMoves(style))
        control->move(place + QPoint(2, 2));
    const controls::HighlightBars bars{top, bottom, left, right};
    // Styles 0 show no bar; hide any left from an earlier style.
    controls::HideHighlightBars(bars);
    const core::IniDocument &project = state.ProjectIni;
    controls::PlaceHighlightBars(
        bars, control->geometry(), style,
        core::colorFromWindows(project.readInteger(QStringLiteral("Project"), QStringLiteral("HLFrameColor"), 255)),
        core::colorFromWindows(project.readInteger(QStringLiteral("Project"), QStringLiteral("HLShadowColor"), 0)));
}

} // namespace quorelle::viewer
