/*
 * Feeds the pointer's position to a gaze sink as timed samples. open() starts a timer, and each
 * tick asks the position provider and pushes one sample. The sink is only borrowed, so it must
 * live until close().
 */
#include "viewer/access/pointer_gaze_source.h"

#include "platform/clock.h"
#include "platform/timer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace quorelle::viewer {

PointerGazeSource::PointerGazeSource(PositionProvider provider)
    : m_provider(std::move(provider))
{
    if (!m_provider)
        m_provider = &PointerGazeSource::CurrentPointerPosition;
}

PointerGazeSource::~PointerGazeSource()
{
    close();
}

bool PointerGazeSource::open(core::gaze::GazeSampleSink &sink, QString *)
{
    // Opening again replaces the sink and the timer, so two streams never run side by side.
    close();
    m_sink = &sink;
    m_timer = std::make_unique<platform::Timer>();
    m_timer->setInterval(kIntervalMs);
    QObject::connect(m_timer.get(), &platform::Timer::timeout, m_timer.get(), [this] { sample(); });
    m_timer->start();
    return true;
}

void PointerGazeSource::close()
{
    m_timer.reset();
    m_sink = nullptr;
}

void PointerGazeSource::sample()
{
    if (!m_sink)
        return;
    core::gaze::GazeSample s;
    s.timeMs = qint64(platform::currentClock().milliseconds());
    const std::optional<QPointF> at = m_provider();
    // An unknown position is still pushed, marked as not valid.
    s.valid = at.has_value();
    if (at) {
        s.x = at->x();
        s.y = at->y();
    }
    m_sink->push(s);
}

std::optional<QPointF> PointerGazeSource::CurrentPointerPosition()
{
    const QPoint logical = QCursor::pos();
    const QScreen *screen = QGuiApplication::screenAt(logical);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    // Regions are in physical pixels; the pointer comes in the screen's logical ones.
    const QPointF origin = screen->geometry().topLeft();
    // The screen's top left corner stays fixed while the distance from it is scaled: with origin
    // 1920 and ratio 2, a logical x of 2020 becomes 1920 + 100 * 2 = 2120.
    return origin + (QPointF(logical) - origin) * screen->devicePixelRatio();
}

} // namespace quorelle::viewer
