// A learner's session of one hour in the Viewer, on the test clock: the scripted clicks,
// double clicks, drags, page and switch keys and resting pointer over a page of every object
// kind, a 48-card memory game and two crosswords. Reports the resident memory after the
// first minute and at the end of the hour: what grows between them stays with a learner
// who plays all day.
#include "page_bench_main.h"

#include "core/base/scripted_dialog_service.h"
#include "viewer/viewer_learner_session.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quorelle;

void BM_LearnerSessionOfOneHour(benchmark::State &state)
{
    for (auto _ : state) {
        core::ScopedScriptedDialogs dialogs;
        viewer::test::ViewerLearnerSessionRun run;
        if (!run.start()) {
            state.SkipWithError("the Viewer did not start");
            return;
        }
        quorelle::test::LearnerSession session(run.road(), 118);
        constexpr quint64 kMinuteMs = 60 * 1000;
        constexpr quint64 kHourMs = 60 * kMinuteMs;
        int steps = 0;
        double afterMinute = 0;
        const double atStart = bench::residentMb();
        while (run.elapsedMs() < kHourMs && viewer::viewerWindows().Mainform) {
            session.run(1);
            ++steps;
            if (afterMinute == 0 && run.elapsedMs() >= kMinuteMs)
                afterMinute = bench::residentMb();
        }
        state.counters["steps"] = steps;
        state.counters["session_minutes"] = double(run.elapsedMs()) / kMinuteMs;
        state.counters["rss_start_MB"] = atStart;
        state.counters["rss_after_1_minute_MB"] = afterMinute;
        state.counters["rss_end_MB"] = bench::residentMb();
        if (!viewer::viewerWindows().Mainform || viewer::viewerState().Closing)
            state.SkipWithError("the Viewer ended before the hour was out");
    }
}
BENCHMARK(BM_LearnerSessionOfOneHour)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
