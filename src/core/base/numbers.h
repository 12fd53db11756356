#pragma once

#include <QString>

#include <cmath>
#include <limits>
#include <optional>

namespace quorelle::core {

/// Rounds to the nearest integer, a half to its even neighbour (2.5 to 2, 3.5 to 4), as
/// the stored sizes and volumes were computed. Values beyond the int range are clamped.
/// Inline: pixel loops round with it too.
inline int roundHalfEven(double value)
{
    // The default floating-point rounding mode rounds halves to even.
    const double r = std::nearbyint(value);
    if (std::isnan(r))
        return 0;
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(r);
}

/// A decimal number as stored files hold it: with "," (as a Danish system writes it) or
/// "." as the decimal mark, blanks around it ignored. Nothing when the text is no number.
std::optional<double> readDecimal(const QString &text);

/// The same with a fallback for text that is no number.
double readDecimal(const QString &text, double fallback);

/// A decimal number written as stored files expect it: "," as the decimal mark, no
/// thousands separators, the shortest form that reads back to the same value ("1,5", "5").
QString writeDecimal(double value);

} // namespace quorelle::core
