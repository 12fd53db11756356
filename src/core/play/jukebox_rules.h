#pragma once

#include <QString>

namespace quorelle::core {

// The jukebox's stored forms: its link, its grid and the places it remembers per folder.

/// True when a link ([section] `ExeFile`) is a jukebox link: "play:" (any case) after
/// leading blanks.
bool IsJukeboxLink(const QString &exeFile);

/// The folder a jukebox link names: the text after "play:", less a final "/s", trimmed.
QString JukeboxFolderText(const QString &link);

/// Tiles of the jukebox: `cols` per row, `rows` per page.
struct JukeboxGrid
{
    int cols = 4;
    int rows = 5;
};

/// The grid of an object's `JLayout`: its first and third characters, one digit each of
/// columns and rows. A digit outside 1-9, or a text too short, gives "4x5" (a zero would
/// leave the tiles without a width).
JukeboxGrid ParseJukeboxLayout(const QString &layout);

/// Where the jukebox stopped in a folder: the track (0-based in the folder's alphabetical
/// list) and the position in milliseconds.
struct JukeboxPlace
{
    int track = 0;
    qint64 position = 0;
    bool operator==(const JukeboxPlace &other) const { return track == other.track && position == other.position; }
};

/// A stored place "track#ms". Anything that is not two whole numbers of at least 0 joined
/// by "#" counts as "0#0", the place of a folder never played.
JukeboxPlace ParseJukeboxPlace(const QString &stored);
/// The stored form of a place.
QString FormatJukeboxPlace(const JukeboxPlace &place);

/// Where playback resumes in a folder of `trackCount` tracks: five seconds before the
/// stored point, never before the track's start; a track beyond the folder's end (files
/// deleted since) starts the folder from its beginning.
JukeboxPlace JukeboxResumePlace(const JukeboxPlace &stored, int trackCount);

/// The tracks one page of tiles shows when it begins at `first`.
struct JukeboxTilePage
{
    int first = 0;
    int last = -1;
    bool previousPage = false; ///< a page lies before this one
    bool nextPage = false;     ///< tracks follow after this page
};

JukeboxTilePage JukeboxTilePageFrom(int first, int trackCount, const JukeboxGrid &grid);

} // namespace quorelle::core
