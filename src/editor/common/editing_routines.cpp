/*
 * Holds the one set of command slots that callers share by reference.
 */
#include "editor/common/editing_routines.h"

namespace quorelle::editor {

EditingRoutines &editingRoutines()
{
    static EditingRoutines routines;
    return routines;
}

} // namespace quorelle::editor
