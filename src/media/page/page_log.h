#pragma once

// The page road's own lines, off unless asked for (QT_LOGGING_RULES="quorelle.pages.info=true"):
// a page ready and its arrows let back. They are what a driver of the real program waits on
// before its next key, where reading the screen would be slow and would not show whether the
// page takes a turn yet.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPages)
