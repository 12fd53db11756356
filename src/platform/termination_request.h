#pragma once

#include <functional>

namespace quorelle::platform {

/// Calls `handler` on the GUI thread when the process is asked to end (SIGTERM, as the
/// desktop sends at logout and a program sends to end one it started), instead of the
/// process dying at once; the program can then close its windows as the user would.
/// Installed once; a later call replaces the handler. Needs a running event loop.
void onTerminationRequest(std::function<void()> handler);

} // namespace quorelle::platform
