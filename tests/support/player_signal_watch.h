#pragma once

#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <QMetaMethod>

#include <atomic>
#include <mutex>
#include <unordered_map>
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

/// Counts the times a media player was worked (given a source, stopped, sought, played)
/// from inside one of its own signals, the pattern that deadlocks GStreamer when a sound
/// ends: each such call makes the player emit again while its first signal is still on the
/// stack. Counts too the players given a second source, the
/// other pattern that deadlocks when the back end still wires the first one: every source
/// gets a fresh player. A race needs luck to show; this shows the patterns on every run.
/// One at a time.
class PlayerSignalWatch
{
public:
    PlayerSignalWatch()
    {
        static QSignalSpyCallbackSet callbacks{&PlayerSignalWatch::begin, nullptr, &PlayerSignalWatch::end, nullptr};
        s_reentries = 0;
        s_sourcesGivenAgain = 0;
        s_sourced.clear();
        qt_register_signal_spy_callbacks(&callbacks);
    }
    ~PlayerSignalWatch() { qt_register_signal_spy_callbacks(nullptr); }
    PlayerSignalWatch(const PlayerSignalWatch &) = delete;
    PlayerSignalWatch &operator=(const PlayerSignalWatch &) = delete;

    /// Emissions of a player that began while one of its own was running.
    int reentries() const { return s_reentries; }
    /// Sources given to a player that had one already.
    int sourcesGivenAgain() const { return s_sourcesGivenAgain; }
    /// Whether the code asking runs inside a signal of a player (on this thread).
    bool insidePlayerSignal() const { return !emitting().empty(); }

private:
    static std::vector<QObject *> &emitting()
    {
        thread_local std::vector<QObject *> stack;
        return stack;
    }
    static bool isPlayer(QObject *caller) { return qobject_cast<QMediaPlayer *>(caller) != nullptr; }
    /// The index the spy hook gives a signal: signals only are counted, QObject's first.
    static int signalIndex(const QMetaObject &meta, const char *signature)
    {
        const int method = meta.indexOfSignal(signature);
        int index = 0;
        for (int i = 0; i < method; ++i)
            index += meta.method(i).methodType() == QMetaMethod::Signal;
        return index;
    }
    static void noteSource(QObject *caller, int signal, void **argv)
    {
        static const int sourceChangedIndex = signalIndex(QMediaPlayer::staticMetaObject, "sourceChanged(QUrl)");
        // Taking a settled player's source back before it is deleted gives it no new one.
        if (signal != sourceChangedIndex || !isPlayer(caller) || static_cast<const QUrl *>(argv[1])->isEmpty())
            return;
        std::lock_guard<std::mutex> lock(s_mutex);
        // A later player may be made at the address of a deleted one, whose pointer is null.
        QPointer<QObject> &seen = s_sourced[caller];
        if (seen)
            ++s_sourcesGivenAgain;
        seen = caller;
    }
    static void begin(QObject *caller, int signal, void **argv)
    {
        noteSource(caller, signal, argv);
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
    static inline std::atomic<int> s_sourcesGivenAgain{0};
    static inline std::mutex s_mutex;
    static inline std::unordered_map<QObject *, QPointer<QObject>> s_sourced;
};

} // namespace quorelle::test
