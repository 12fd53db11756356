#pragma once

#include <QString>
#include <QStringList>

namespace quorelle::core {

class IniDocument;

/// The page's timeline names ([Side<n>] `TimelineStr`, separated by blanks), in order.
QStringList PageTimelineNames(const IniDocument &project, int page);

/// A timeline's event names ([<timeline>] `Eventstr`) in the order of their start.
QStringList TimelineEventNames(const IniDocument &project, const QString &timeline);

/// The section of one event of a timeline: "<timeline>_<event>".
QString TimelineEventSection(const QString &timeline, const QString &event);

} // namespace quorelle::core
