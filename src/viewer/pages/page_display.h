#pragma once

#include "core/play/page_change.h"
#include "viewer/base/page_engine.h"

#include <QString>

namespace quorelle::viewer {

/// Frees every object of the page on screen.
void ClearViewerPage();

/// Unlinks and frees the object of that name and rebuilds the main window's name list.
void RemoveViewerObject(const QString &name);

/// Colours, gradient and background picture of the page surface and the main window.
void PaintViewerPageBackground();

/// Appends CurrentPage + "#" + the project path to the visit list, or drops the last entry
/// when a back change is under way.
void UpdateVisitList();

/// True when an object of the page is a video.
bool PageHasVideo();

/// The objects named in the page's `BLObjects` trade places at random.
void ShuffleBlendObjects();

/// The waits of the page display; tests shorten them.
struct PageDisplayWaits
{
    int soundWaitMs = 400;
    int closeWaitMs = 1000;
    int pageShownWaitMs = core::kPageShownWaitMs;
    /// How often the arrows look whether the page sound lets them back.
    int arrowsWaitMs = 500;
};
PageDisplayWaits &PageDisplayTiming();

/// The visit list keeps at most this many entries; older ones drop out.
constexpr int kVisitListLimit = 2000;

} // namespace quorelle::viewer
