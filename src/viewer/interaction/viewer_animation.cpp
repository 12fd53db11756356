#include "viewer/interaction/viewer_animation.h"

#include "controls/objects/gif.h"
#include "core/play/object_animation.h"
#include "platform/timer.h"
#include "viewer/base/main_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/project_scale.h"
#include "viewer/objects/viewer_objects.h"

#include <vector>

namespace quorelle::viewer {

namespace {

/// The Viewer's page as the animation sees it: objects around their stored places, which
/// the window's scale turns into window pixels.
class ViewerAnimationPage : public core::ObjectAnimationPage
{
public:
    ViewerAnimationPage()
    {
        for (TMyObject &node : viewerObjects()) {
            if (node.AObject)
                m_nodes.push_back(&node);
        }
    }
    int objectCount() const override { return int(m_nodes.size()); }
    QString objectName(int index) const override { return m_nodes[size_t(index)]->Navn; }
    QRect baseGeometry(int index) const override
    {
        ViewerState &state = viewerState();
        const QRect stored = core::storedAnimationBase(state.ProjectIni, state.UserTempIni, objectName(index));
        const double scale = state.ProjectScale;
        return QRect(ScaleToProject(stored.left(), scale), ScaleToProject(stored.top(), scale),
                     ScaleToProject(stored.width(), scale), ScaleToProject(stored.height(), scale));
    }
    QRect geometry(int index) const override { return m_nodes[size_t(index)]->AObject->geometry(); }
    void setGeometry(int index, const QRect &geometry) override { m_nodes[size_t(index)]->AObject->setGeometry(geometry); }

private:
    std::vector<TMyObject *> m_nodes;
};

} // namespace

void tiShowAniEffectTimer()
{
    TMainform *w = viewerWindows().Mainform;
    ViewerState &state = viewerState();
    if (!w || state.Closing)
        return;
    platform::Timer *timer = w->timer(QStringLiteral("tiShowAniEffect"));
    const int elapsed = timer->property("Step").toInt();
    ViewerAnimationPage page;
    const bool animating = core::RunObjectAnimationTick(state.ProjectIni, state.UserTempIni, page, elapsed);
    timer->setProperty("Step", elapsed + core::kObjectAnimationTick);
    if (!animating)
        timer->stop();
}

void tiAnimateGifTimer()
{
    if (TMainform *w = viewerWindows().Mainform)
        w->timer(QStringLiteral("tiAnimateGif"))->stop();
    for (TMyObject &node : viewerObjects()) {
        auto *gif = qobject_cast<controls::TGif *>(node.AObject.data());
        if (gif && gif->hasAnimation() && !gif->isHidden())
            gif->setAnimate(true);
    }
}

} // namespace quorelle::viewer
