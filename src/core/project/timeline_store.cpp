/*
 * Turns the INI values that describe page timelines and their events into typed data and writes
 * the name lists back. A page's value lists timeline names, a timeline's value lists event names,
 * and the two names joined by an underscore give the section that ReadTimelineEventSection takes.
 * The lists are split at blanks, so a name must hold none. CleanTimelineName makes such a name and
 * IsStorableTimelineName tests one, but the write functions do not check names themselves.
 */
#include "core/project/timeline_store.h"

#include "core/project/ini_document.h"
#include "core/project/ini_names.h"

#include <cmath>
#include <limits>

namespace quorelle::core {

namespace {
QStringList timelineListWords(const QString &text)
{
    // Empty parts are dropped, so the trailing blank left by WriteTimelineEventNames gives no
    // empty name.
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

struct TypeWord
{
    TimelineEventType type;
    const char *word;
};

// Searched in both directions, so a new type needs a row here: without it, its word reads as None
// and the type is written as "etNone". Words must match in case too.
const TypeWord kTypeWords[] = {
    {TimelineEventType::None, "etNone"},
    {TimelineEventType::Show, "etShow"},
    {TimelineEventType::Hide, "etHide"},
    {TimelineEventType::PageChange, "etPageChange"},
    {TimelineEventType::Sound, "etSound"},
    {TimelineEventType::Link, "etLink"},
    {TimelineEventType::Close, "etClose"},
    {TimelineEventType::Timeline, "etTimeline"},
    {TimelineEventType::StopTimeline, "etStopTimeline"},
    {TimelineEventType::StartNewVideo, "etStartNewVideo"},
    {TimelineEventType::StartVideo, "etStartVideo"},
};

bool nameCharacter(QChar c)
{
    // Plain ASCII ranges: a letter such as "æ" is refused, which QChar::isLetter() would accept.
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
}
} // namespace

QStringList PageTimelineNames(const IniDocument &project, int page)
{
    return timelineListWords(project.readString(pageSection(page), QStringLiteral("TimelineStr"), QString()));
}

QStringList TimelineEventNames(const IniDocument &project, const QString &timeline)
{
    return timelineListWords(project.readString(timeline, QStringLiteral("Eventstr"), QString()));
}

QString TimelineEventSection(const QString &timeline, const QString &event)
{
    return timeline + QLatin1Char('_') + event;
}

TimelineEventType timelineEventType(const QString &word)
{
    for (const TypeWord &row : kTypeWords)
        if (word == QLatin1String(row.word))
            return row.type;
    return TimelineEventType::None;
}

QString timelineEventTypeWord(TimelineEventType type)
{
    for (const TypeWord &row : kTypeWords)
        if (row.type == type)
            return QLatin1String(row.word);
    return QStringLiteral("etNone");
}

TimelineEvent ReadTimelineEventSection(const IniDocument &project, const QString &section)
{
    TimelineEvent e;
    e.section = section;
    // The raw word is kept beside the type, so an unknown word is still at hand when the type
    // reads as None.
    e.typeWord = project.readString(section, QStringLiteral("EType"), QStringLiteral("etNone"));
    e.type = timelineEventType(e.typeWord);
    e.info = project.readString(section, QStringLiteral("TimelineInfo"), QString());
    e.otherProject = project.readString(section, QStringLiteral("TimelineInfo_2P"), QString());
    e.activePage = project.readInteger(section, QStringLiteral("ActivePage"), -1);
    e.left = project.readInteger(section, QStringLiteral("Left"), 1);
    e.width = project.readInteger(section, QStringLiteral("Width"), 0);
    e.top = project.readInteger(section, QStringLiteral("Top"), 0);
    e.effect = project.readInteger(section, QStringLiteral("Effect"), 0);
    e.effectTime = project.readInteger(section, QStringLiteral("EffectTime"), 0);
    return e;
}

void WriteTimelineEventNames(IniDocument &project, const QString &timeline, const QStringList &events)
{
    QString text;
    for (const QString &e : events)
        text += e + QLatin1Char(' ');
    project.writeString(timeline, QStringLiteral("Eventstr"), text);
}

void WritePageTimelineNames(IniDocument &project, int page, const QStringList &timelines)
{
    project.writeString(pageSection(page), QStringLiteral("TimelineStr"), timelines.join(QLatin1Char(' ')));
}

int VideoTrackLength(const IniDocument &project, const QString &object)
{
    return project.readInteger(object, QStringLiteral("TrackLength"), 0);
}

QString CleanTimelineName(const QString &name)
{
    QString clean;
    clean.reserve(name.size() + 1);
    // One character in, one out: "start 1" becomes "start_1" here and "Start_1" below.
    for (const QChar c : name)
        clean += nameCharacter(c) ? c : QLatin1Char('_');
    if (!clean.isEmpty() && clean.at(0) >= QLatin1Char('a') && clean.at(0) <= QLatin1Char('z'))
        clean[0] = clean.at(0).toUpper();
    // Runs after the replacement, so "1 a" has become "1_a" and ends as "_1_a".
    if (!clean.isEmpty() && clean.at(0) >= QLatin1Char('0') && clean.at(0) <= QLatin1Char('9'))
        clean.prepend(QLatin1Char('_'));
    return clean;
}

bool IsStorableTimelineName(const QString &name)
{
    if (name.isEmpty())
        return false;
    // A leading digit or small letter passes here, though CleanTimelineName would change it.
    for (const QChar c : name)
        if (!nameCharacter(c))
            return false;
    return true;
}

int TimelineInterval(int left)
{
    if (left <= 0)
        return 0;
    // Computed as double, since left * 1000 would overflow an int above 2147483. 45 pixels give
    // 1500 ms, 1 pixel gives 33.
    const double ms = std::round(double(left) * 1000.0 / kTimelinePixelsPerSecond);
    // Tested before the cast: converting a double too large for an int is undefined behaviour.
    return ms >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(ms);
}

} // namespace quorelle::core
