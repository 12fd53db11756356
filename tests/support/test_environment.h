#pragma once

#include <QString>

namespace quorelle::test {

/// Points HOME and the XDG folders at a fresh temporary folder, selects the offscreen
/// platform and turns on QStandardPaths' test mode, so no test touches the real user's
/// files or needs a display. Call first, before the application object is made and before
/// any thread starts: an ordinary user's program enters a mount namespace of its own here.
///
/// With QUORELLE_TEST_TIMEOUT set (seconds, as each test entry sets it), a program still
/// running shortly before that time says which test hangs, prints the stacks of its threads
/// when gdb is installed and ends, so a freeze is named rather than killed in silence.
void prepareTestEnvironment();

/// Why this program may not mount a small drive, empty when it may try: root mounts where it
/// is, an ordinary user's program in a user namespace of its own that prepareTestEnvironment()
/// enters where the machine allows one.
QString smallDriveRefusal();

/// The temporary home folder made by prepareTestEnvironment().
QString testHome();

/// Removes the temporary home; called when the test program ends.
void cleanupTestEnvironment();

/// Runs `cleanup` when the program is ended for hanging (see prepareTestEnvironment()), where
/// no destructor runs: what it started outside itself must not outlive it.
void atHangEnd(void (*cleanup)());

/// The milliseconds left before the hang watch ends this program, less a few for the test to
/// clean up (ten minutes without a watch): the wait for something that must come, such as a
/// started program's end, however slow the machine. Only a hang runs it out.
int untilHangMs();

} // namespace quorelle::test
