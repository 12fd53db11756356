#pragma once

#include "core/play/event_keys.h"

#include <QString>
#include <QStringList>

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

/// The project of the pending page change; empty for this project.
QString &RemoteProject();

/// Reads the target page (and project) of one trigger word, resolves the special targets
/// and arms the trigger's page-change timer.
void ChangeViewerPageOnEvent(const QString &trigger);

/// A timeline event's page change: its `TimelineInfo` target (with `TimelineInfo_2P`),
/// special targets resolved as for an event, carried out by `tiSoundUndSideskift`.
void ChangeViewerPageOnTimelineEvent(const QString &section);

/// The closing panel centred on the main window, in the closing colour, arrows hidden.
void ShowClosingPanel();

/// The next and previous commands of the arrows and keys.
void StepForward();
void StepBack();

/// The visit list's entries ("page#project file"), oldest first.
QStringList VisitedPages();

/// Opens another project in the same window at `page` (-1: its first page).
void OpenLinkedProjectInPlace(const QString &path, int page);

/// What a page-change timer does once its sound is done: opens RemoteProject in place when
/// set ("Kan ikke finde projektet der linkes til." when it cannot be found), else shows
/// CurrentPage.
void RunPendingPageChange();

/// Removes the read-only attribute of a file when it is set (failures ignored).
void ClearReadOnlyFlag(const QString &file);

} // namespace quorelle::viewer
