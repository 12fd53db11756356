#pragma once

#include "core/play/point_scoring.h"

#include <QString>

namespace quorelle::media {

class PageAnswersHost;

/// Adds a point for the event when it is one of the page's point events and has not
/// scored yet; true when the page's maximum was just reached and its score events ran.
/// Nothing counts while the program closes.
bool ScorePagePoint(PageAnswersHost &host, const QString &id);

/// Counts the visit of a page being left (its number + "_SV"); true when the project's
/// maximum was reached and the visit events ended the play.
bool CountPageVisit(PageAnswersHost &host, const QString &id);

/// Every counter button of the page (its `displayKey`, `PDisplay` or `PgDisplay`, true)
/// shows the number in place of its "#"; a page not played keeps its "#".
void FillCounterCaptions(PageAnswersHost &host, const QString &displayKey, int number);

/// Waits with events flowing until the sound has ended; false, "gone", when the program
/// closes meanwhile: the rest of the scoring is then dropped.
bool WaitForPageSound(PageAnswersHost &host, core::ScoringSound sound);

} // namespace quorelle::media
