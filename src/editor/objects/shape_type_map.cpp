/*
 * Translates stored shape numbers to figure types and back through one table, so moving an entry
 * would change the figure that an already saved number gives.
 */
#include "editor/objects/shape_type_map.h"

#include <iterator>

namespace quorelle::editor {

namespace {
using controls::TGPShapeType;
// Index + 1 is the stored number.
constexpr TGPShapeType kFigures[] = {
    controls::gstRectangle,    controls::gstRoundRect,    controls::gstEllipse,
    controls::gstTriangleDown, controls::gstTriangleUp,   controls::gstTriangleLeft,
    controls::gstTriangleRight, controls::gstStar,        controls::gstDiamond,
    controls::gstPolyGon,
};
} // namespace

TGPShapeType SShapeToShapeType(int number)
{
    // Valid numbers run from 1 to 10; 0 or 11 gives a rectangle instead of reading outside the
    // table.
    if (number < 1 || number > int(std::size(kFigures)))
        return controls::gstRectangle;
    return kFigures[number - 1];
}

int ShapeTypeToSShape(TGPShapeType figure)
{
    for (int i = 0; i < int(std::size(kFigures)); ++i) {
        if (kFigures[i] == figure)
            return i + 1;
    }
    return 1;
}

} // namespace quorelle::editor
