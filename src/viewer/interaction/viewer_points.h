#pragma once

#include <QString>

class QWidget;

namespace quorelle::viewer {

/// Adds the point of a point event ("B1S1_MI", "B1S1CWO", ...) on the page shown; true
/// when the page's `MaxPoint` was just reached (its score events then ran). Nothing while
/// the program closes.
bool ScoreViewerEvent(const QString &id);
/// Counts the visit of the page being left (its number + "_SV", exact case); true when the
/// project's `PageVisitMax` was reached and the visit events ended the program.
bool CountPageVisit(const QString &id);
/// The buttons with `PDisplay` (`PgDisplay`) show their stored caption with each "#"
/// replaced by the number.
void FillPointCaptions(int number);
void FillVisitCaptions(int number);
/// A press on a shape or button of a click-to-place page (`CWStyle` 1): the word and the
/// place it goes to are chosen, and a matching pair is placed. A button that already lies
/// on its hidden shape (`controls::IsButtonOnMatchingShape`) starts nothing.
void ClickToPlacePress(QWidget *control);

/// Gives the mouse road its scoring.
void InstallViewerPoints();

} // namespace quorelle::viewer
