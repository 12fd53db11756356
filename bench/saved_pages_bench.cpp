// Saving a page of 200 objects with 600 small media files from a 5 MB project file into the
// saved-pages depot, and inserting it into that project as a new page.

#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "core/project/saved_pages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quorelle::core;

namespace {

// Builds the project on disk in its constructor. The temporary folder is a member, so the files
// last exactly as long as the object.
struct BigProject
{
    QTemporaryDir dir;
    QString dataFolder;
    QString projectFile;

    BigProject()
    {
        dataFolder = dir.path() + QStringLiteral("/Stor/");
        for (const char *sub : {"billeder", "lyd", "tekster"})
            QDir().mkpath(dataFolder + QLatin1String(sub));
        QByteArray ini = "[Project]\r\nTitel=Stor\r\n[Side5]\r\nObjstr=";
        for (int i = 0; i < 200; ++i)
            ini += "T" + QByteArray::number(i) + "S5 ";
        ini += "\r\nTimelineStr=Tl1_5\r\nPEvents=T1S5_MK _SV T2S5_T3S5\r\n";
        for (int i = 0; i < 200; ++i) {
            const QByteArray name = "T" + QByteArray::number(i) + "S5";
            // Each object refers to the next one and the one after that, wrapping at 200: T199S5
            // names T0S5 and T1S5. Every such reference therefore meets an object of the same
            // page.
            ini += "[" + name + "]\r\nleft=10\r\ntop=20\r\nMusKlikVis=T" + QByteArray::number((i + 1) % 200)
                   + "S5\r\nStartTimelineMusKlik=Tl1_5\r\nDDTargets=T" + QByteArray::number((i + 2) % 200) + "S5\r\n";
            // Three files per object make the 600: T7S5 gets tekster/T7S5.txt, billeder/T7S5.png
            // and lyd/T7S5MU.wav. Their ten bytes are no real picture or sound, so this project
            // only suits code that does not decode them.
            for (const char *file : {"tekster/%1.txt", "billeder/%1.png", "lyd/%1MU.wav"}) {
                QFile out(dataFolder + QString::fromLatin1(file).arg(QString::fromLatin1(name)));
                out.open(QIODevice::WriteOnly);
                out.write("0123456789");
            }
        }
        ini += "[Tl1_5]\r\nEventstr=E1\r\n[Tl1_5_E1]\r\nEType=etShow\r\nTimelineInfo=T1S5\r\n";
        // Other pages fill the file to 5 MB.
        for (int page = 100; ini.size() < 5 * 1024 * 1024; ++page) {
            // A filler page takes about 1.3 KB, so the numbers run from 100 to roughly 4,100. Page
            // 5 and the pages inserted from 5001 on stay clear of them.
            ini += "[Side" + QByteArray::number(page) + "]\r\nObjstr=B1S" + QByteArray::number(page) + "\r\n";
            ini += "[B1S" + QByteArray::number(page) + "]\r\n";
            for (int k = 0; k < 40; ++k)
                ini += "Key" + QByteArray::number(k) + "=some value of the object\r\n";
        }
        projectFile = dir.path() + QStringLiteral("/Stor.qtb");
        QFile out(projectFile);
        out.open(QIODevice::WriteOnly);
        out.write(ini);
    }
};

BigProject &bigProject()
{
    // Built once, on the first call; both benchmarks make that call before their loops, so writing
    // the files is not timed.
    static BigProject project;
    return project;
}

void BM_SavePageToDepot(benchmark::State &state)
{
    BigProject &big = bigProject();
    // Parsed once outside the loop, so only the saving is timed. Each run saves under the same
    // name in the same depot.
    const IniDocument project(big.projectFile);
    const QString depot = SavedPagesDepot(big.dir.path() + QStringLiteral("/Data/"));
    for (auto _ : state)
        benchmark::DoNotOptimize(SavePageToDepot(project, big.dataFolder, QStringLiteral("Stor"), 5, depot,
                                                 QStringLiteral("Stor")));
}
BENCHMARK(BM_SavePageToDepot)->Unit(benchmark::kMillisecond);

void BM_InsertSavedPage(benchmark::State &state)
{
    BigProject &big = bigProject();
    const IniDocument source(big.projectFile);
    const QString depot = SavedPagesDepot(big.dir.path() + QStringLiteral("/Data/"));
    // Saved here as well, so this benchmark also works when a filter leaves the saving one out.
    SavePageToDepot(source, big.dataFolder, QStringLiteral("Stor"), 5, depot, QStringLiteral("Stor"));
    int page = 5000;
    for (auto _ : state) {
        state.PauseTiming();
        // Inserting changes the document, so each run parses it anew with the clock stopped;
        // otherwise the project would grow from run to run. The data folder is not renewed, which
        // is why `page` rises each time, starting at 5001.
        IniDocument project(big.projectFile);
        ObjectNameCounters counters;
        state.ResumeTiming();
        benchmark::DoNotOptimize(InsertSavedPage(project, big.dataFolder, ++page, depot, QStringLiteral("Stor"), counters));
        // Turning the whole 5 MB project back into bytes is part of the measured time.
        benchmark::DoNotOptimize(project.toBytes());
    }
}
BENCHMARK(BM_InsertSavedPage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
