/*
 * Drives the page's animations from two timers of the main window. On an effect tick a short-lived
 * host hands the shared animation code the project data, the page's objects and their scaled
 * places; the GIF handler walks the object list itself. Both read the shared viewer state at the
 * tick.
 */
#include "viewer/interaction/viewer_animation.h"

#include "controls/objects/gif.h"
#include "media/page/page_animation.h"
#include "media/page/page_media_host.h"
#include "platform/timer.h"
#include "viewer/base/main_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/project_scale.h"
#include "viewer/objects/viewer_objects.h"

namespace quorelle::viewer {

namespace {

/// The Viewer's page as its animation sees it: the stored places scaled to the window.
class ViewerPageMediaHost final : public media::PageMediaHost
{
public:
    core::IniDocument &projectIni() const override { return viewerState().ProjectIni; }
    core::IniDocument &userTemp() const override { return viewerState().UserTempIni; }
    bool closing() const override { return viewerState().Closing; }
    QList<QPair<QString, QWidget *>> pageObjects() const override
    {
        // An object without a control still gets its entry, with a null widget.
        QList<QPair<QString, QWidget *>> objects;
        for (TMyObject &node : viewerObjects())
            objects << qMakePair(node.Navn, static_cast<QWidget *>(node.AObject));
        return objects;
    }
    QRect screenRect(const QRect &stored) const override
    {
        // Width and height are scaled by themselves, not taken from scaled edges, so an object's
        // size does not vary with its position.
        const double scale = viewerState().ProjectScale;
        return QRect(ScaleToProject(stored.left(), scale), ScaleToProject(stored.top(), scale),
                     ScaleToProject(stored.width(), scale), ScaleToProject(stored.height(), scale));
    }
};

} // namespace

void tiShowAniEffectTimer()
{
    if (TMainform *w = viewerWindows().Mainform) {
        ViewerPageMediaHost host;
        media::PageAnimationTick(host, w->timer(QStringLiteral("tiShowAniEffect")));
    }
}

void tiAnimateGifTimer()
{
    // Stopping the timer here makes the start a single run.
    if (TMainform *w = viewerWindows().Mainform)
        w->timer(QStringLiteral("tiAnimateGif"))->stop();
    for (TMyObject &node : viewerObjects()) {
        auto *gif = qobject_cast<controls::TGif *>(node.AObject.data());
        // isHidden() asks for the GIF's own hide state, so one whose parent is not shown yet still
        // starts.
        if (gif && gif->hasAnimation() && !gif->isHidden())
            gif->setAnimate(true);
    }
}

} // namespace quorelle::viewer
