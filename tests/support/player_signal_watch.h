#pragma once

#include "controls/players/mpv_player.h"

#include <QObject>

#include <QMetaMethod>

#include <atomic>
#include <vector>

// Qt's own hook for watching every signal emission (its test library's signal dumper uses it).
// Declared here as Qt Core exports it; there is no public header.
struct QSignalSpyCallbackSet
{
    using BeginCallback = void (*)(QObject *caller, int signalOrMethodIndex, void **argv);
    using EndCallback = void (*)(QObject *caller, int signalOrMethodIndex);
    BeginCallback signal_begin_callback;
    BeginCallback slot_begin_callback;
    EndCallback signal_end_callback;
    EndCallback slot_end_callback;
};
void qt_register_signal_spy_callbacks(QSignalSpyCallbackSet *callback_set);

namespace quorelle::test {

/// Counts the times a player of the player layer emitted while one of its own signals was
/// still running: its reports come from the event loop, one after the other, so a listener that
/// starts the next file from inside a report never makes it report inside itself. Tells too
/// whether code runs inside a player's signal. One at a time.
class PlayerSignalWatch
{
public:
    PlayerSignalWatch()
    {
        static QSignalSpyCallbackSet callbacks{&PlayerSignalWatch::begin, nullptr, &PlayerSignalWatch::end, nullptr};
        s_reentries = 0;
        qt_register_signal_spy_callbacks(&callbacks);
    }
    ~PlayerSignalWatch() { qt_register_signal_spy_callbacks(nullptr); }
    PlayerSignalWatch(const PlayerSignalWatch &) = delete;
    PlayerSignalWatch &operator=(const PlayerSignalWatch &) = delete;

    /// Emissions of a player that began while one of its own was running.
    int reentries() const { return s_reentries; }
    /// Whether the code asking runs inside a signal of a player (on this thread).
    bool insidePlayerSignal() const { return !emitting().empty(); }

private:
    static std::vector<QObject *> &emitting()
    {
        thread_local std::vector<QObject *> stack;
        return stack;
    }
    static bool isPlayer(QObject *caller) { return qobject_cast<controls::MpvPlayer *>(caller) != nullptr; }
    static void begin(QObject *caller, int, void **)
    {
        if (!isPlayer(caller))
            return;
        auto &stack = emitting();
        for (QObject *outer : stack)
            s_reentries += outer == caller;
        stack.push_back(caller);
    }
    static void end(QObject *caller, int)
    {
        if (!isPlayer(caller))
            return;
        auto &stack = emitting();
        if (!stack.empty() && stack.back() == caller)
            stack.pop_back();
    }
    static inline std::atomic<int> s_reentries{0};
};

} // namespace quorelle::test
