// The video-service client: a search answered from a cache of 1,000 searches, and a duration
// asked of a local server end to end (request, wait, JSON, cache write). The per-user folder
// and the settings lie in a temporary home.
//
// Run: build/bench/video_service_bench

#include "bench_support.h"
#include "core/files/folders.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/video_service/video_service.h"
#include "support/test_http_server.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quorelle;

namespace {

// Measures a search and a duration lookup through the files the client keeps in the per-user
// folder. The search benchmark writes its cache once and then only looks things up, while the
// duration benchmark deletes its cache before each pass so that the server is asked again. Both
// rely on main having set up the temporary home first.
void BM_SearchFromACacheOf1000(benchmark::State &state)
{
    const QDate today(2026, 6, 1);
    core::IniDocument cache(core::GetAppDataFolder() + QStringLiteral("YTSearchCache.ini"));
    for (int i = 0; i < 1000; ++i) {
        // Section names are lower case with plus signs for spaces: the query "Soegning nummer 500"
        // below belongs to soegning+nummer+500.
        const QString section = QStringLiteral("soegning+nummer+%1").arg(i);
        cache.writeString(section, QStringLiteral("API_Res"),
                          QStringLiteral("aaaaaaaaaaa bbbbbbbbbbb ccccccccccc ddddddddddd eeeeeeeeeee"));
        // Dates are stored as Julian day numbers, 0 to 4 days back; entry 500 gets today's, since
        // 500 % 5 is 0. The fixed today is also passed to the search, so an entry's age does not
        // depend on the real clock.
        cache.writeString(section, QStringLiteral("Date"), QString::number(today.toJulianDay() - i % 5));
    }
    QDir().mkpath(core::GetAppDataFolder());
    bench::mustSucceed(cache.updateFile(), "writing the search cache");
    for (auto _ : state)
        benchmark::DoNotOptimize(core::SearchVideosCached(QStringLiteral("Soegning nummer 500"), 25, today));
}
BENCHMARK(BM_SearchFromACacheOf1000)->Unit(benchmark::kMillisecond);

void BM_DurationFromALocalServer(benchmark::State &state)
{
    test::TestHttpServer server;
    server.route(QStringLiteral("/youtube/v3/videos"),
                 QByteArray(R"({"items":[{"contentDetails":{"duration":"PT1H2M3S"}}]})"));
    // The service address must point at the local server before the first lookup, or the request
    // would not reach the route above.
    core::SettingsIni().writeString(core::kLinksSection, core::kVideoDataAddressKey, server.url());
    core::SettingsIni().writeString(core::kLinksSection, core::kVideoDataKeyKey, QStringLiteral("benchkey"));
    const QString titles = core::GetAppDataFolder() + QStringLiteral("YTTitlesDuration.ini");
    for (auto _ : state) {
        state.PauseTiming();
        // Removed with the clock paused, since a stored duration would spare the request being
        // measured.
        QFile::remove(titles);
        state.ResumeTiming();
        benchmark::DoNotOptimize(core::GetVideoDuration(QStringLiteral("ABCDEFGHIJK")));
    }
}
BENCHMARK(BM_DurationFromALocalServer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarksInTemporaryHome<QCoreApplication>(argc, argv);
}
