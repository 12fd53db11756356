/*
 * Translates between stored shape numbers and figures through one ordered table, so moving an
 * entry changes what saved numbers mean.
 */
#include "controls/objects/shape_numbers.h"

#include <iterator>

namespace quorelle::controls {

namespace {

// Index + 1 is the stored number.
constexpr TGPShapeType kFigures[] = {
    gstRectangle,    gstRoundRect,    gstEllipse,
    gstTriangleDown, gstTriangleUp,   gstTriangleLeft,
    gstTriangleRight, gstStar,        gstDiamond,
    gstPolyGon,
};
} // namespace

TGPShapeType SShapeToShapeType(int number)
{
    if (number < 1 || number > int(std::size(kFigures)))
        return gstRectangle;
    return kFigures[number - 1];
}

int ShapeTypeToSShape(TGPShapeType figure)
{
    for (int i = 0; i < int(std::size(kFigures)); ++i) {
        if (kFigures[i] == figure)
            return i + 1;
    }
    // A figure missing from the table does not survive a round trip: it comes back as the
    // rectangle.
    return 1;
}

} // namespace quorelle::controls
