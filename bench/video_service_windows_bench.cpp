// The full video-service window's search: the answer of a local server and the first page of
// 15 thumbnails (480 × 360 JPEGs from the same server), first with an empty search cache and
// then answered from the cache. The player page is the plain notice; the per-user folder and
// the settings lie in a temporary home.
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/video_service_windows_bench

#include "bench_support.h"
#include "core/files/folders.h"
#include "core/project/settings_store.h"
#include "core/video_service/video_service.h"
#include "media/video/youtube_form.h"
#include "support/image_bytes.h"
#include "support/test_http_server.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quorelle;

namespace {

struct SearchBench
{
    test::TestHttpServer server;
    media::VideoServiceHost host;

    SearchBench()
    {
        QByteArray items;
        const QByteArray thumbnail = test::imageBytes(480, 360, Qt::darkCyan, "JPG");
        for (int i = 0; i < 50; ++i) {
            items += (items.isEmpty() ? "" : ",") + QByteArray(R"({"id":{"videoId":"bench)") + QByteArray::number(i) + "\"}}";
            server.route(QStringLiteral("/vi/bench%1/0.jpg").arg(i), thumbnail);
        }
        server.route(QStringLiteral("/youtube/v3/search"), "{\"items\":[" + items + "]}");
        core::SettingsIni().writeString(core::kLinksSection, core::kVideoDataAddressKey, server.url());
        core::SettingsIni().writeString(core::kLinksSection, core::kVideoDataKeyKey, QStringLiteral("benchkey"));
        core::SettingsIni().writeString(core::kLinksSection, core::kVideoThumbnailAddressKey, server.url());
        host.screen = [] { return QRect(0, 0, 1920, 1080); };
        host.wait = [](int) {};
    }
};

void runSearches(benchmark::State &state, bool cached)
{
    SearchBench bench;
    media::TfmYoutube window(bench.host);
    window.startSearch = true;
    window.show();
    window.edKeywords()->setText(QStringLiteral("heste"));
    const QString cache = core::GetAppDataFolder() + QStringLiteral("YTSearchCache.ini");
    window.imgOKClick();
    for (auto _ : state) {
        if (!cached) {
            state.PauseTiming();
            QFile::remove(cache);
            state.ResumeTiming();
        }
        window.imgOKClick();
    }
    state.counters["tiles"] = double(window.youtubeIDList.size());
}

void BM_SearchAndFirstPageFromTheServer(benchmark::State &state)
{
    runSearches(state, false);
}
BENCHMARK(BM_SearchAndFirstPageFromTheServer)->Unit(benchmark::kMillisecond);

void BM_SearchFromTheCacheAndFirstPage(benchmark::State &state)
{
    runSearches(state, true);
}
BENCHMARK(BM_SearchFromTheCacheAndFirstPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarksInTemporaryHome<QApplication>(argc, argv);
}
