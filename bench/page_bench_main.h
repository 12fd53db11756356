#pragma once

#include "bench_support.h"
#include "support/test_environment.h"

#include <QApplication>

namespace quorelle::bench {

/// The main of a benchmark that builds pages: the programs' folders and settings are the
/// tests' scratch ones, so that a run by hand leaves the user's own untouched.
inline int runPageBenchmarks(int argc, char **argv)
{
    test::prepareTestEnvironment();
    const int result = runOffscreenBenchmarks<QApplication>(argc, argv);
    test::cleanupTestEnvironment();
    return result;
}

} // namespace quorelle::bench
