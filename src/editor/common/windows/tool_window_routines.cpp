/*
 * Holds the one shared set of slots, made on first call.
 */
#include "editor/common/windows/tool_window_routines.h"

namespace quorelle::editor {

ToolWindowRoutines &toolWindowRoutines()
{
    static ToolWindowRoutines routines;
    return routines;
}

} // namespace quorelle::editor
