#pragma once

#include "viewer/base/page_engine.h"

#include "core/play/event_keys.h"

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


/// The closing panel centred on the main window, in the closing colour, arrows hidden.
void ShowClosingPanel();

/// Opens another project in the same window at `page` (-1: its first page).
void OpenLinkedProjectInPlace(const QString &path, int page);

/// What a page-change timer does once its sound is done: opens RemoteProject in place when
/// set ("Kan ikke finde projektet der linkes til." when it cannot be found), else shows
/// CurrentPage.
void RunPendingPageChange();

/// Removes the read-only attribute of a file when it is set (failures ignored).
void ClearReadOnlyFlag(const QString &file);

} // namespace quorelle::viewer
