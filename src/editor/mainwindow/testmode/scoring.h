#pragma once

#include <QString>

namespace quorelle::editor {

/// Adds a point for the event (an object name + "_MK", "_MI", "_MU", "_RT", a drop or a
/// tile placed) when it is one of the page's point events and has not scored yet; true when
/// the page's maximum was just reached and the on-score actions ran.
bool ScorePointEvent(const QString &id);

/// Counts the visit of a page being left (its number + "_SV") when the visit is one of the
/// page's point events; true when the project's maximum was reached and the visit actions
/// ended the test.
bool CountPageVisit(const QString &id);

/// Test mode: the buttons that show the point count (`PDisplay`) or the visit count
/// (`PgDisplay`) get their stored caption with every "#" replaced by the count.
void ShowPointCounterInButtons(int count);
void ShowVisitCounterInButtons(int count);

} // namespace quorelle::editor
