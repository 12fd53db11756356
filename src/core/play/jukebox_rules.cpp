/*
 * Turns the jukebox's stored text into values and back, and works out resuming and paging from
 * them. Malformed input raises no error: a bad layout or place gives a default-constructed struct.
 * A place goes from ParseJukeboxPlace through JukeboxResumePlace, which checks it against the
 * current track count, while a parsed grid sets the page size in JukeboxTilePageFrom.
 */
#include "core/play/jukebox_rules.h"

#include <QStringList>

#include <algorithm>

namespace quorelle::core {

namespace {

const QLatin1String kJukeboxPrefix("play:");

/// A layout digit 1-9; 0 when the character is anything else.
int jukeboxLayoutDigit(const QString &layout, int index)
{
    if (index >= layout.size())
        return 0;
    const QChar c = layout.at(index);
    return c >= QLatin1Char('1') && c <= QLatin1Char('9') ? c.digitValue() : 0;
}

/// A whole number of at least 0 written with digits only.
bool readPlaceNumber(const QString &text, qint64 *value)
{
    // Eighteen digits always fit in a qint64, so the conversion below cannot overflow.
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (const QChar c : text) {
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    *value = text.toLongLong();
    return true;
}

} // namespace

bool IsJukeboxLink(const QString &exeFile)
{
    return exeFile.trimmed().left(5).compare(kJukeboxPrefix, Qt::CaseInsensitive) == 0;
}

QString JukeboxFolderText(const QString &link)
{
    QString text = link.trimmed();
    if (text.left(5).compare(kJukeboxPrefix, Qt::CaseInsensitive) == 0)
        text.remove(0, 5);
    // The outer trim has to come first, or a blank after "/s" would hide it; "play:Music /S "
    // gives "Music".
    if (text.endsWith(QLatin1String("/s"), Qt::CaseInsensitive))
        text.chop(2);
    return text.trimmed();
}

JukeboxGrid ParseJukeboxLayout(const QString &layout)
{
    const int cols = jukeboxLayoutDigit(layout, 0);
    const int rows = jukeboxLayoutDigit(layout, 2);
    if (cols == 0 || rows == 0)
        return JukeboxGrid{};
    return JukeboxGrid{cols, rows};
}

JukeboxPlace ParseJukeboxPlace(const QString &stored)
{
    const QStringList parts = stored.trimmed().split(QLatin1Char('#'));
    qint64 track = 0;
    qint64 position = 0;
    // The cap on the track keeps the cast to int below in range.
    if (parts.size() != 2 || !readPlaceNumber(parts.at(0), &track) || !readPlaceNumber(parts.at(1), &position)
        || track > 1000000)
        return JukeboxPlace{};
    return JukeboxPlace{int(track), position};
}

QString FormatJukeboxPlace(const JukeboxPlace &place)
{
    return QString::number(place.track) + QLatin1Char('#') + QString::number(place.position);
}

JukeboxPlace JukeboxResumePlace(const JukeboxPlace &stored, int trackCount)
{
    if (stored == JukeboxPlace{} || stored.track >= trackCount)
        return JukeboxPlace{};
    return JukeboxPlace{stored.track, std::max<qint64>(0, stored.position - 5000)};
}

JukeboxTilePage JukeboxTilePageFrom(int first, int trackCount, const JukeboxGrid &grid)
{
    const int perPage = grid.rows * grid.cols;
    JukeboxTilePage page;
    page.first = std::max(0, first);
    // With a 4x5 grid, first 20 and 45 tracks, last is min(39, 44) = 39 and both flags are true;
    // with no tracks last is -1, so the page is empty.
    page.last = std::min(page.first + perPage - 1, trackCount - 1);
    page.previousPage = page.first > perPage - 1;
    page.nextPage = page.last < trackCount - 1;
    return page;
}

} // namespace quorelle::core
