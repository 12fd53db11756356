#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace quorelle::core {

// Bookmarks of a page video and the size of the video windows' big buttons, shared by
// the editor and the Viewer.

/// The size of the big buttons of the video windows on a screen: height / 1050 x 140,
/// and 0.8 times that on a screen of exactly 4:3, rounded once.
int GetTobiiButtonSize(QSize screen);

/// The positions of a stored bookmark list (whole seconds split at blanks), in stored
/// order. Items that are no whole number of seconds (text, negative numbers, numbers
/// beyond the int range) are skipped: a hand-edited project must not stop the menu.
QList<int> ParseVideoBookmarks(const QString &text);

/// One entry of a stored bookmark list: its text as stored (the key of its title) and the
/// position it names in seconds.
struct VideoBookmark
{
    QString text;
    double seconds = 0;
};

/// A stored position read as a decimal number with "," or "." as the mark (the video window
/// writes them with the system's mark, so a project moved between systems holds either);
/// none for text, negative numbers and numbers beyond the int range of seconds.
std::optional<double> ReadVideoPosition(const QString &text);

/// The entries of a stored bookmark list whose positions may hold decimals, in stored order;
/// entries ReadVideoPosition refuses are skipped.
QList<VideoBookmark> ParseDecimalVideoBookmarks(const QString &text);

/// The stored form of a bookmark list: each position with one blank in front.
QString WriteVideoBookmarks(const QList<int> &positions);

/// A position in seconds as m:ss (minutes without a leading zero, seconds two digits).
QString FormatVideoPosition(int seconds);

/// A player position in fractional seconds rounded to the whole second bookmarks use.
int RoundVideoPosition(double seconds);

} // namespace quorelle::core
