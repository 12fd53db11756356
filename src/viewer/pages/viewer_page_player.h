#pragma once

#include "viewer/base/page_engine.h"

namespace quorelle::viewer {

class TMainform;

/// Makes the Viewer's page player, owned by the main window and answering over the
/// Viewer's state and that window.
void InstallViewerPagePlayer(TMainform &form);

} // namespace quorelle::viewer
