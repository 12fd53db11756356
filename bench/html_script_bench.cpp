// The HTML package's settings script of a large project and its arrow pictures.
// Aims: the script of a 4 MB project file (12,000 sections) under 500 ms; both arrows
// under 20 ms.
#include "core/packaging/html_export/arrow_pictures.h"
#include "core/packaging/html_export/ini_script.h"
#include "core/project/ini_document.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quorelle::core;

namespace {

// Adds whole sections until the text reaches 4 MB, so the last one may run past it. The extra 4096
// bytes reserved hold that overrun without a reallocation.
QByteArray largeProjectFile()
{
    QByteArray text;
    text.reserve(4 * 1024 * 1024 + 4096);
    for (int s = 0; text.size() < 4 * 1024 * 1024; ++s) {
        text += "[B" + QByteArray::number(s) + "S1]\r\n";
        text += "Color=16711680\r\nFontColor=255\r\nleft=120\r\ntop=40\r\nwidth=300\r\nheight=200\r\n";
        // The quotes and the backslash make the writer deal with characters that cannot stand bare
        // in a quoted script string.
        text += "Caption=Et \"citat\" med \\ og tekst der fylder lidt mere end en linje plejer\r\n";
        text += "Function=ttt:none\r\nExeFile=klip.avi\r\nHint=Klik her for at fortsaette til naeste side\r\n";
    }
    return text;
}

void BM_WriteIniScriptOf4MbProject(benchmark::State &state)
{
    const QByteArray bytes = largeProjectFile();
    QTemporaryDir dir;
    for (auto _ : state) {
        // Loading is kept out of the time. A new document for each pass also matters because
        // IniDocument parses a section's keys only when asked, so a reused one could have that
        // work already done.
        state.PauseTiming();
        IniDocument webIni;
        webIni.loadFromBytes(bytes);
        state.ResumeTiming();
        const Status written = WriteIniScript(webIni, dir.path() + QStringLiteral("/Dyr/"),
                                              dir.path() + QStringLiteral("/qrIniScript.js"));
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_WriteIniScriptOf4MbProject)->Unit(benchmark::kMillisecond);

void BM_ArrowPictures(benchmark::State &state)
{
    QTemporaryDir dir;
    // The document stays empty, so no project setting takes part, and every pass writes to the
    // same folder.
    const IniDocument webIni;
    for (auto _ : state)
        (void)WriteWebArrowPictures(dir.path() + QStringLiteral("/"), webIni, true);
}
BENCHMARK(BM_ArrowPictures)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
