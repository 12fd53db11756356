/*
 * Carries a page design over to the shape that serves as the page background. PaintPageSurface
 * sets colours first and then the surface type, step by step, so that a later kind replaces an
 * earlier one; the stored gradient code goes through FillDirectionOfCode.
 */
#include "controls/page/page_surface.h"

#include "controls/objects/many_shape.h"
#include "core/project/page_design.h"

namespace quorelle::controls {

std::optional<int> FillDirectionOfCode(int code)
{
    switch (code) {
    case 1:
        return gdDown;
    case 2:
        return gdUp;
    case 3:
        return gdLeft;
    case 4:
        return gdRight;
    default:
        return std::nullopt;
    }
}

bool PaintPageSurface(TManyShape *surface, const core::PageDesign &design, bool endPanelShown,
                      const StandardPictureSource &standardPicture)
{
    if (!surface)
        return false;
    if (!endPanelShown) {
        surface->setForeColor(design.foreColor);
        surface->setBackColor(design.foreColor);
        surface->setGradientToColor(design.gradientColor);
    }
    if (design.oneColor)
        surface->setSurfaceType(stBrushTransparent);
    if (endPanelShown)
        return false;
    if (design.twoColor) {
        // An unknown code leaves the direction the surface had before.
        if (const std::optional<int> direction = FillDirectionOfCode(design.fillDirection))
            surface->setFillDirection(TFillDirection(*direction));
        surface->setSurfaceType(stGradientFill);
    }
    if (!design.bricks) {
        // This drops the picture of an earlier tiled page, so the picture source must hand its
        // picture over again for the next page that needs it.
        surface->setImage(QImage());
        return false;
    }
    bool ownLoaded = false;
    if (!design.ownPicture.isEmpty()) {
        surface->setImage(QImage(design.ownPicture));
        ownLoaded = true;
    } else if (!design.standardPicture.isEmpty() && standardPicture) {
        // No value means that the picture now on the surface stays.
        if (const std::optional<QImage> picture = standardPicture(design.standardPicture))
            surface->setImage(*picture);
    }
    surface->setSurfaceType(stBrushImage);
    return ownLoaded;
}

} // namespace quorelle::controls
