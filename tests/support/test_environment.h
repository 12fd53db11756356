#pragma once

#include <QString>

namespace quorelle::test {

/// Points HOME and the XDG folders at a fresh temporary folder, selects the offscreen
/// platform and turns on QStandardPaths' test mode, so no test touches the real user's
/// files or needs a display. Call before the application object is made.
///
/// With QUORELLE_TEST_TIMEOUT set (seconds, as each test entry sets it), a program still
/// running shortly before that time says which test hangs, prints the stacks of its threads
/// when gdb is installed and ends, so a freeze is named rather than killed in silence.
void prepareTestEnvironment();

/// The temporary home folder made by prepareTestEnvironment().
QString testHome();

/// Removes the temporary home; called when the test program ends.
void cleanupTestEnvironment();

/// Runs `cleanup` when the program is ended for hanging (see prepareTestEnvironment()), where
/// no destructor runs: what it started outside itself must not outlive it.
void atHangEnd(void (*cleanup)());

} // namespace quorelle::test
