/*
 * Holds the out-of-line destructor and the empty handled() behind the default handlers.
 */
#include "editor/objects/page_object_handlers.h"

namespace quorelle::editor {

PageObjectHandlers::~PageObjectHandlers() = default;

void PageObjectHandlers::handled(const char *, QWidget *) {}

} // namespace quorelle::editor
