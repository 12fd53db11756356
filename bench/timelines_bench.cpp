// Starting a long timeline and cancelling every pending event, as the page display does on
// each page: one timeline of 1,000 events, and 10,000 pending timers.
#include "core/play/timeline_runner.h"
#include "core/project/ini_document.h"
#include "core/project/timeline_store.h"

#include <QCoreApplication>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

using quorelle::core::IniDocument;
using quorelle::core::TimelineRunner;

// Times starting and stopping in TimelineRunner separately: one benchmark measures start and
// pauses the clock around stopAll, the other does the reverse. Both use a project document that a
// shared helper builds in memory before the measured loop. Each pass ends with stopAll, so no
// pending events carry over into the next.
constexpr int EventCount = 1000;
constexpr int TimelineCount = 10;

IniDocument project()
{
    IniDocument ini;
    for (int t = 0; t < TimelineCount; ++t) {
        const QString timeline = QStringLiteral("T%1_1").arg(t);
        QStringList events;
        // Events count from 1, so E1 gets Left 100001 and E1000 gets 101000.
        for (int e = 1; e <= EventCount; ++e) {
            events << QStringLiteral("E%1").arg(e);
            const QString section = quorelle::core::TimelineEventSection(timeline, events.last());
            ini.writeString(section, QStringLiteral("EType"), QStringLiteral("etShow"));
            // Far enough ahead that nothing fires while measured.
            ini.writeInteger(section, QStringLiteral("Left"), 100000 + e);
        }
        quorelle::core::WriteTimelineEventNames(ini, timeline, events);
    }
    return ini;
}

void StartTimelineOf1000Events(benchmark::State &state)
{
    const IniDocument ini = project();
    TimelineRunner runner;
    for (auto _ : state) {
        runner.start(ini, QStringLiteral("T0_1"));
        state.PauseTiming();
        runner.stopAll();
        state.ResumeTiming();
    }
}
BENCHMARK(StartTimelineOf1000Events)->Unit(benchmark::kMillisecond);

void FreeTenThousandPendingTimers(benchmark::State &state)
{
    const IniDocument ini = project();
    TimelineRunner runner;
    for (auto _ : state) {
        state.PauseTiming();
        // Ten starts of 1,000 events each, T0_1 to T9_1, build up the 10,000 pending timers that
        // the timed stopAll clears.
        for (int t = 0; t < TimelineCount; ++t)
            runner.start(ini, QStringLiteral("T%1_1").arg(t));
        state.ResumeTiming();
        runner.stopAll();
    }
}
BENCHMARK(FreeTenThousandPendingTimers)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt timers need the application object, so it is created before any benchmark runs and
    // outlives them all.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
