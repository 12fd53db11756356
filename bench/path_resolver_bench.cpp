// Case-insensitive look-ups as a page load makes them: many names in one folder, stored
// with a letter case that differs from the disk's.
#include "core/files/path_resolver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int FileCount = 2000;

struct Folder
{
    QTemporaryDir dir;
    Folder()
    {
        QDir().mkpath(dir.path() + QStringLiteral("/Billeder"));
        for (int i = 0; i < FileCount; ++i) {
            QFile f(dir.path() + QStringLiteral("/Billeder/B%1S1.png").arg(i));
            f.open(QIODevice::WriteOnly);
        }
    }
};

Folder &folder()
{
    static Folder instance;
    return instance;
}

// `stored` holds "%1" where the file number goes.
void resolveEach(benchmark::State &state, const char *stored)
{
    quorelle::core::PathResolver resolver;
    const QString base = folder().dir.path();
    const QString pattern = QString::fromLatin1(stored);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(resolver.resolve(base, pattern.arg(i)));
        i = (i + 1) % FileCount;
    }
}
BENCHMARK_CAPTURE(resolveEach, wrongCase, "billeder\\b%1s1.PNG");
BENCHMARK_CAPTURE(resolveEach, exactCase, "Billeder\\B%1S1.png");

void resolveMissing(benchmark::State &state)
{
    quorelle::core::PathResolver resolver;
    const QString base = folder().dir.path();
    for (auto _ : state)
        benchmark::DoNotOptimize(resolver.resolve(base, QStringLiteral("billeder\\findes-ikke.png")));
}
BENCHMARK(resolveMissing);

} // namespace

BENCHMARK_MAIN();
