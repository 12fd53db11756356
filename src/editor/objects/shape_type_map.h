#pragma once

#include "controls/objects/shape_numbers.h"

namespace quorelle::editor {

// The stored shape numbers are shared with the Viewer.
using controls::SShapeToShapeType;
using controls::ShapeTypeToSShape;

} // namespace quorelle::editor
