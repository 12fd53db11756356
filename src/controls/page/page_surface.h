#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace quorelle::core {
struct PageDesign;
}

namespace quorelle::controls {

class TManyShape;

/// The gradient direction of a stored `GDFillDirection` code: 1 down, 2 up, 3 left,
/// 4 right; none for another code.
std::optional<int> FillDirectionOfCode(int code);

/// Gives the standard background picture of a file; nothing when the surface already shows
/// it and is to keep it (the picture is large and the same for every page using it).
using StandardPictureSource = std::function<std::optional<QImage>(const QString &file)>;

/// Paints the page background shape from a page's design: colours, then a plain, gradient
/// or tiled surface, the later kind winning. While the end panel shows, only the plain
/// surface is set: the panel's colours stay. Returns true when the page's own picture was
/// loaded.
bool PaintPageSurface(TManyShape *surface, const core::PageDesign &design, bool endPanelShown,
                      const StandardPictureSource &standardPicture);

} // namespace quorelle::controls
