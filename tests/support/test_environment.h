#pragma once

#include <QString>

namespace quorelle::test {

/// Points HOME and the XDG folders at a fresh temporary folder, selects the offscreen
/// platform and turns on QStandardPaths' test mode, so no test touches the real user's
/// files or needs a display. Call before the application object is made.
void prepareTestEnvironment();

/// The temporary home folder made by prepareTestEnvironment().
QString testHome();

/// Removes the temporary home; called when the test program ends.
void cleanupTestEnvironment();

} // namespace quorelle::test
