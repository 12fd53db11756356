#include "editor/common/undo/background_player_access.h"

namespace quorelle::editor {

namespace {
BackgroundPlayerAccess *installed = nullptr;
}

BackgroundPlayerAccess::~BackgroundPlayerAccess() = default;

BackgroundPlayerAccess *backgroundPlayerAccess()
{
    return installed;
}

void setBackgroundPlayerAccess(BackgroundPlayerAccess *access)
{
    installed = access;
}

} // namespace quorelle::editor
