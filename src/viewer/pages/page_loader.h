#pragma once

#include "viewer/base/page_engine.h"

#include <QString>

#include <optional>

namespace quorelle::viewer {

/// Builds one control for every object of CurrentPage's `Objstr`, in list order, on the
/// main window; then orders them (list order is the z-order), sets their visibility and
/// prepares the page's scanning.
void LoadViewerPageObjects();
/// Decodes the pictures of that page's picture objects into ViewerPictureCache() on a
/// thread of its own, so that turning to it needs no decoding; a later call supersedes it.
void PrepareViewerPagePictures(int page);
/// Makes, after a short delay for the page just shown to be drawn, as many spare text
/// fields (at most 60) as the current page or `nextPage` has, for the next page turn to take
/// instead of making its own; a later call supersedes one whose delay has not passed.
void PrepareViewerPageControls(std::optional<int> nextPage);
/// The spare text fields ready on the main window.
int SpareTextFieldCount();
/// Returns when the pictures asked for are prepared, or with `cancel` as soon as the one
/// being decoded is done (the program's end).
void WaitForPreparedPictures(bool cancel = false);

/// Restarts the main window's object animation from step 0.
void RestartObjectAnimation();

/// The page's scan list and mode from `SkanObjstr` and `ScanType`; the scanning itself is
/// a page behaviour. Returns the scan mode.
int SetupViewerPageScanning();

} // namespace quorelle::viewer
