#pragma once

#include "core/access/gaze/gaze_engine.h"

#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

namespace quorelle::platform {
class Timer;
}

namespace quorelle::viewer {

/// The pointer as a gaze source: a head-mouse user presses by resting the pointer, with no
/// eye tracker. The position is read every 33 ms on a timer of the program's timer source.
class PointerGazeSource final : public core::gaze::GazeSource
{
public:
    /// Where the pointer is, in physical screen pixels; nothing when unknown.
    using PositionProvider = std::function<std::optional<QPointF>()>;
    static constexpr int kIntervalMs = 33;

    /// `provider` empty: the real pointer.
    explicit PointerGazeSource(PositionProvider provider = {});
    ~PointerGazeSource() override;

    bool open(core::gaze::GazeSampleSink &sink, QString *error) override;
    void close() override;

    /// The real pointer's place on its screen in physical pixels.
    static std::optional<QPointF> CurrentPointerPosition();

private:
    void sample();

    PositionProvider m_provider;
    core::gaze::GazeSampleSink *m_sink = nullptr;
    std::unique_ptr<platform::Timer> m_timer;
};

} // namespace quorelle::viewer
