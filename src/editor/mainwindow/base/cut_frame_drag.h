#pragma once

#include <QPoint>

namespace quorelle::editor {

// The main window holds the drag of its cut frame by value, so the drag's state sits below
// the frame's handling in editing/.

/// The part of the cut frame a press took hold of.
enum class CutFrameZone { None, Move, Top, Right, Bottom, Left };

/// What a press on the cut frame holds until the release.
struct CutFrameDrag
{
    CutFrameZone zone = CutFrameZone::None;
    /// The press point, in frame coordinates.
    QPoint press;
    /// The mouse position that last moved the right or bottom edge.
    QPoint last;
};

} // namespace quorelle::editor
