// The update check end to end against a local server: the update page and a 2 MB setup
// download, with a 10 ms GUI timer running meanwhile whose worst lateness is reported (the
// check shares the GUI thread, so it must never hold it up).
//
// Run: build/bench/update_check_bench

#include "core/files/download/update_check.h"
#include "support/test_http_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace quorelle;

namespace {

void BM_CheckWithA2MBDownload(benchmark::State &state)
{
    test::TestHttpServer server;
    server.route(QStringLiteral("/update/v19.htm"), QByteArray("230908"));
    server.route(QStringLiteral("/QRSetup/QRSetup_2020_080923.exe"), QByteArray(2 * 1024 * 1024, 'x'));
    QTemporaryDir user;
    qint64 worstLateMs = 0;
    for (auto _ : state) {
        core::UpdateCheck check;
        core::UpdateCheck::Settings settings;
        settings.site = server.url("/");
        settings.buildDate = 220908;
        settings.userFolder = user.path() + QLatin1Char('/');
        settings.startDelayMs = 0;
        QEventLoop loop;
        QObject::connect(&check, &core::UpdateCheck::finished, &loop, &QEventLoop::quit);
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QElapsedTimer sinceTick;
        sinceTick.start();
        QObject::connect(&tick, &QTimer::timeout, [&] {
            worstLateMs = std::max(worstLateMs, sinceTick.restart() - 10);
        });
        tick.start(10);
        check.start(settings);
        if (check.running())
            loop.exec();
        if (check.setupFile().isEmpty())
            state.SkipWithError("no setup was stored");
    }
    state.counters["worst_timer_late_ms"] = double(worstLateMs);
}
BENCHMARK(BM_CheckWithA2MBDownload)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
