#pragma once

#include "controls/services/modal_runner.h"

namespace quorelle::editor {

// The editor's modal windows and its tests' runners use the shared runner under the
// editor's names.
using controls::setModalRunner;
using controls::ShowModal;

} // namespace quorelle::editor
