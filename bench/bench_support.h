#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

namespace quorelle::bench {

/// The main of a benchmark program that draws: App (QGuiApplication or QApplication) on the
/// offscreen platform, so that the figures do not depend on a display, then every benchmark
/// the command line selects.
template<typename App>
int runOffscreenBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace quorelle::bench
