/*
 * Drives the object animation of a page from a timer. Each tick wraps the page's widgets in a
 * short-lived AnimatedPage, lets core::RunObjectAnimationTick move them for the time elapsed, and
 * advances the count stored on the timer. RestartPageAnimation has to run when a page starts,
 * because it sets that count back to zero.
 */
#include "media/page/page_animation.h"

#include "core/play/object_animation.h"
#include "media/page/page_media_host.h"
#include "platform/timer.h"

#include <QWidget>

#include <vector>

namespace quorelle::media {

namespace {

// Name of the dynamic property on the timer; it holds milliseconds, not a number of steps.
const char *const kElapsed = "Step";

/// The page's controls as the animation sees them, around their stored places on screen.
class AnimatedPage : public core::ObjectAnimationPage
{
public:
    explicit AnimatedPage(PageMediaHost &host) : m_host(host)
    {
        // Objects without a widget are left out, so the other methods can use the pointer
        // unchecked. Indices refer to this filtered list, not to the host's.
        for (const auto &object : host.pageObjects()) {
            if (object.second)
                m_objects.push_back(object);
        }
    }
    int objectCount() const override { return int(m_objects.size()); }
    QString objectName(int index) const override { return m_objects[size_t(index)].first; }
    QRect baseGeometry(int index) const override
    {
        // Comes from the stored place and not from the widget, which is already displaced by
        // earlier ticks; otherwise the offsets would add up and the object would drift.
        return m_host.screenRect(core::storedAnimationBase(m_host.projectIni(), m_host.userTemp(), objectName(index)));
    }
    QRect geometry(int index) const override { return m_objects[size_t(index)].second->geometry(); }
    void setGeometry(int index, const QRect &geometry) override { m_objects[size_t(index)].second->setGeometry(geometry); }

private:
    PageMediaHost &m_host;
    std::vector<QPair<QString, QWidget *>> m_objects;
};

} // namespace

PageMediaHost::~PageMediaHost() = default;

void RestartPageAnimation(platform::Timer *timer)
{
    if (!timer)
        return;
    // Stopping first gives the new run a full interval before its first tick.
    timer->stop();
    timer->setProperty(kElapsed, 0);
    timer->start();
}

void PageAnimationTick(PageMediaHost &host, platform::Timer *timer)
{
    if (!timer || host.closing())
        return;
    const int elapsed = PageAnimationElapsed(timer);
    AnimatedPage page(host);
    const bool animating = core::RunObjectAnimationTick(host.projectIni(), host.userTemp(), page, elapsed);
    // Raised after the step, so the first tick runs with 0, the second with one
    // kObjectAnimationTick and the third with two.
    timer->setProperty(kElapsed, elapsed + core::kObjectAnimationTick);
    if (!animating)
        timer->stop();
}

int PageAnimationElapsed(const platform::Timer *timer)
{
    // A timer that was never restarted has no such property; the invalid value converts to 0.
    return timer ? timer->property(kElapsed).toInt() : 0;
}

} // namespace quorelle::media
