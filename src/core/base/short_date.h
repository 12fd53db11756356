#pragma once

#include <QDate>
#include <QString>

namespace quorelle::core {

/// The program's short date: two-digit year, month and day without separators
/// (31 January 2024 gives "240131"). Every date that the programs write "in the short date
/// format" (file date numbers, log names, captions) uses this one form; the system's own
/// locale is never changed for it.
QString ShortDateText(const QDate &date);

/// The short date read as a number (31 December 2009 gives 91231); 0 for an invalid date.
int ShortDateNumber(const QDate &date);

} // namespace quorelle::core
