#include "core/base/short_date.h"

namespace quorelle::core {

QString ShortDateText(const QDate &date)
{
    if (!date.isValid())
        return QString();
    // Formatted by hand: QDate::toString("yy") would give a negative year a sign.
    const int year = ((date.year() % 100) + 100) % 100;
    return QStringLiteral("%1%2%3")
        .arg(year, 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

int ShortDateNumber(const QDate &date)
{
    return date.isValid() ? ShortDateText(date).toInt() : 0;
}

} // namespace quorelle::core
