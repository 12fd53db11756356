/*
 * Sizes buttons from the screen and converts bookmark lists between stored text and seconds. Both
 * parsers drop empty pieces, so the blank WriteVideoBookmarks puts before each number is harmless
 * on reading. Order and duplicates survive in both directions.
 */
#include "core/play/video_bookmarks.h"

#include "core/base/numbers.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace quorelle::core {

int GetTobiiButtonSize(QSize screen)
{
    // A 1024x768 screen gives 102.4, cut to 81.92 for 4:3 and rounded to 82; rounding before the
    // cut could shift the result.
    double size = screen.height() / 1050.0 * 140.0;
    if (screen.width() > 0 && double(screen.height()) / screen.width() == 0.75)
        size *= 0.8;
    return roundHalfEven(size);
}

QList<int> ParseVideoBookmarks(const QString &text)
{
    QList<int> positions;
    const QStringList items = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        bool ok = false;
        // toInt refuses "12.5", so decimal entries are kept only by ParseDecimalVideoBookmarks.
        const int seconds = item.toInt(&ok);
        if (ok && seconds >= 0)
            positions.append(seconds);
    }
    return positions;
}

std::optional<double> ReadVideoPosition(const QString &text)
{
    const std::optional<double> seconds = readDecimal(text);
    // NaN passes both range comparisons, so isfinite has to catch it.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0 || *seconds > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return seconds;
}

QList<VideoBookmark> ParseDecimalVideoBookmarks(const QString &text)
{
    QList<VideoBookmark> entries;
    const QStringList items = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        if (const std::optional<double> seconds = ReadVideoPosition(item))
            entries.append({item, *seconds});
    }
    return entries;
}

QString WriteVideoBookmarks(const QList<int> &positions)
{
    QString text;
    for (int seconds : positions)
        text += QLatin1Char(' ') + QString::number(seconds);
    return text;
}

QString FormatVideoPosition(int seconds)
{
    // There is no hour part: 3725 gives 62:05.
    return QString::number(seconds / 60) + QLatin1Char(':')
        + QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

int RoundVideoPosition(double seconds)
{
    return roundHalfEven(seconds);
}

} // namespace quorelle::core
