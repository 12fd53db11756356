#include "core/base/numbers.h"

#include <QLocale>

#include <cmath>

namespace quorelle::core {

std::optional<double> readDecimal(const QString &text)
{
    QString t = text.trimmed();
    // One mark only: "1.234,5" is not a number we wrote, and guessing would misread it.
    if (t.count(QLatin1Char(',')) + t.count(QLatin1Char('.')) > 1)
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double readDecimal(const QString &text, double fallback)
{
    return readDecimal(text).value_or(fallback);
}

QString writeDecimal(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Shortest digits that read back to the same value, never in exponent form.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace quorelle::core
