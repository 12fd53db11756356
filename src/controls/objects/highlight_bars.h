#pragma once

#include <QColor>
#include <QRect>

class QWidget;

namespace quorelle::controls {

/// The four thin panels that form the mouse-over highlight of a page object.
struct HighlightBars
{
    QWidget *top = nullptr;
    QWidget *bottom = nullptr;
    QWidget *left = nullptr;
    QWidget *right = nullptr;
};

/// Places the panels 2 pixels wide around `r` (the object's control, already moved) for a
/// highlight style: 1 and 3 a full frame in `frameColor`, 2 and 4 a shadow on the right and
/// lower sides, shifted by 2, in `shadowColor`. The panels come to the front; styles 1 to 4
/// show the right and bottom panels, 1 and 3 also the left and top ones. Styles 0 and 5 and
/// above place the panels and show none.
void PlaceHighlightBars(const HighlightBars &bars, const QRect &r, int style, const QColor &frameColor,
                        const QColor &shadowColor);

/// Hides the four panels.
void HideHighlightBars(const HighlightBars &bars);

/// Lays the four panels of a memory card's frame 7 pixels thick around `card`: top and
/// bottom card width + 14 wide at card top − 7 and card top + card height, left and right
/// card height + 14 high at card left − 7 and card left + card width. Shown and brought to
/// the front.
void PlaceCardFrame(const HighlightBars &bars, const QRect &card);

/// Makes the memory game's two card frames on `page`, hidden: four red panels each, named
/// `shScanFeltTop1` … `shScanFeltRight1` and the same ending in 2. Both programs make them here,
/// so that a chosen card is marked alike in the editor's test mode and in the Viewer.
void MakeCardFrames(QWidget *page);

} // namespace quorelle::controls
