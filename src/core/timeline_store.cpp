/*
 * Reads the blank-separated lists of timelines and events from a project's ini document, and joins
 * a timeline and an event into a section name.
 */
#include "core/timeline_store.h"

#include "core/event_keys.h"
#include "core/ini_document.h"

namespace quorelle::core {

namespace {
QStringList words(const QString &text)
{
    // Doubled blanks and a missing key give no empty names.
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

QStringList PageTimelineNames(const IniDocument &project, int page)
{
    return words(project.readString(pageSection(page), QStringLiteral("TimelineStr"), QString()));
}

QStringList TimelineEventNames(const IniDocument &project, const QString &timeline)
{
    return words(project.readString(timeline, QStringLiteral("Eventstr"), QString()));
}

QString TimelineEventSection(const QString &timeline, const QString &event)
{
    return timeline + QLatin1Char('_') + event;
}

} // namespace quorelle::core
