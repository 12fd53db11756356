#include "viewer/objects/viewer_highlight.h"

#include "controls/objects/highlight_bars.h"
#include "core/project/ini_document.h"
#include "media/page/page_highlight.h"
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

/// The Viewer highlights by the page loader's action test, at the places scaled to its window.
class ViewerHighlightHost : public media::HighlightHost
{
public:
    const core::IniDocument &projectIni() const override { return viewerState().ProjectIni; }
    bool closing() const override { return viewerState().Closing; }
    bool hasActions(const QString &name) const override { return !actionTest() || actionTest()(name); }
    QPoint runtimePlace(const QString &name) const override { return storedPlace(name); }
    controls::HighlightBars bars() const override
    {
        TMainform *main = viewerWindows().Mainform;
        if (!main)
            return {};
        return {main->epHighlightTop(), main->epHighlightBottom(), main->epHighlightLeft(), main->epHighlightRight()};
    }
};

} // namespace

void setObjectActionTest(std::function<bool(const QString &)> test)
{
    actionTest() = std::move(test);
}

void ShowViewerHighlight(QWidget *control, bool leaving)
{
    media::ShowObjectHighlight(ViewerHighlightHost(), control, leaving);
}

} // namespace quorelle::viewer
