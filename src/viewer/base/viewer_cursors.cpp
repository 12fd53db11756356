/*
 * Hands out the program's own cursors and turns an unknown name into the arrow.
 */
#include "viewer/base/viewer_cursors.h"

#include "controls/services/program_cursors.h"

namespace quorelle::viewer {

QCursor ViewerCursor(const QString &resourceName)
{
    return controls::ProgramCursor(resourceName).value_or(QCursor(Qt::ArrowCursor));
}

} // namespace quorelle::viewer
