#pragma once

#include <QString>

#include <optional>

namespace quorelle::core {

/// Rounds to the nearest integer, a half to its even neighbour (2.5 to 2, 3.5 to 4), as
/// the stored sizes and volumes were computed. Values beyond the int range are clamped.
int roundHalfEven(double value);

/// A decimal number as stored files hold it: with "," (as a Danish system writes it) or
/// "." as the decimal mark, blanks around it ignored. Nothing when the text is no number.
std::optional<double> readDecimal(const QString &text);

/// The same with a fallback for text that is no number.
double readDecimal(const QString &text, double fallback);

/// A decimal number written as stored files expect it: "," as the decimal mark, no
/// thousands separators, the shortest form that reads back to the same value ("1,5", "5").
QString writeDecimal(double value);

} // namespace quorelle::core
