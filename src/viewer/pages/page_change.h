#pragma once

#include "viewer/base/page_engine.h"

#include "core/play/event_keys.h"
#include "core/play/page_change.h"

#include <QString>

namespace quorelle::viewer {

/// Special page targets: the codes shared with the editor.
using core::kClosingListPage;
using core::kNoTarget;
using core::kPageAfterLastVisit;
using core::kPageBack;
using core::kPageClosing;
using core::kPageNextInList;
using core::kPagePreviousInList;
using core::kPageRandom;

/// The Viewer's side of a page change: its state, its selection and its windows. Its
/// project's other-project key of a mouse-in or mouse-out defaults to the pending project,
/// and a random draw avoids the page on screen. The page player starts the timers and
/// shows the end panel.
core::PageChangeSteps ViewerPageChangeSteps();

/// Opens another project in the same window at `page` (-1: its first page).
void OpenLinkedProjectInPlace(const QString &path, int page);

/// Removes the read-only attribute of a file when it is set (failures ignored).
void ClearReadOnlyFlag(const QString &file);

} // namespace quorelle::viewer
