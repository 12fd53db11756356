#pragma once

#include "controls/objects/many_shape.h"

namespace quorelle::controls {

/// The figure of a stored `SShape` number: 1 rectangle, 2 rounded rectangle, 3 ellipse,
/// 4 triangle pointing down, 5 up, 6 left, 7 right, 8 star, 9 diamond, 10 polygon;
/// other numbers give the rectangle. The editor and the Viewer read shapes alike.
TGPShapeType SShapeToShapeType(int number);
/// The stored number of a figure; figures without a number give 1.
int ShapeTypeToSShape(TGPShapeType figure);

} // namespace quorelle::controls
