/*
 * Turns a choice of feedback into project keys: the page's timeline list and, for each chosen
 * timeline, its event sections. WriteFeedbackTimelines() drives the rest: it rebuilds the list
 * first, then takes the rows of each chosen timeline, writes them and stores their event names
 * last. Names made of a stem and the page number, such as Right_3, tie the list, the sections and
 * the sound files together. Event names are fixed within a timeline, so a row left out leaves a
 * gap instead of renumbering the others.
 */
#include "core/templates/feedback_timelines.h"

#include "core/project/ini_document.h"
#include "core/project/timeline_store.h"

#include <QRegularExpression>

namespace quorelle::core {

namespace {

// Also the order in which the chosen timelines stand at the end of the page's list.
const FeedbackTimeline kFeedbackOrder[] = {FeedbackTimeline::Right, FeedbackTimeline::Wrong, FeedbackTimeline::Point};

QString feedbackSoundInfo(const QString &soundFile)
{
    return soundFile + QStringLiteral(" - 0 sec");
}

} // namespace

bool FeedbackChoice::enabled(FeedbackTimeline timeline) const
{
    switch (timeline) {
    case FeedbackTimeline::Right:
        return right;
    case FeedbackTimeline::Wrong:
        return wrong;
    case FeedbackTimeline::Point:
        return point;
    }
    return false;
}

QString FeedbackTimelineName(FeedbackTimeline timeline, int page)
{
    // A value that is neither Right nor Wrong gets the Point stem.
    const char *stem = timeline == FeedbackTimeline::Right   ? "Right_"
                       : timeline == FeedbackTimeline::Wrong ? "Wrong_"
                                                             : "Point_";
    return QLatin1String(stem) + QString::number(page);
}

// Must agree with the etSound rows of FeedbackEventRows(): a sound moved to another event there
// has to move here as well, or IsFeedbackSoundFile() no longer recognises its file.
QString FeedbackSoundEvent(FeedbackTimeline timeline)
{
    return timeline == FeedbackTimeline::Point ? QStringLiteral("E1") : QStringLiteral("E2");
}

QString FeedbackSoundStem(FeedbackTimeline timeline, int page)
{
    // The stem equals the name of the sound event's section, so file and section are named by one
    // rule.
    return TimelineEventSection(FeedbackTimelineName(timeline, page), FeedbackSoundEvent(timeline));
}

// Checks kind and event but not the page: with Wrong in the list, "Wrong_12_E2.MP3" matches for
// whatever page. "Point_4_E2.wav" does not match, since the sound of Point is E1.
bool IsFeedbackSoundFile(const QString &fileName, const QList<FeedbackTimeline> &timelines)
{
    static const QRegularExpression pattern(QStringLiteral("^(right|wrong|point)_[0-9]+_(e[12])\\.(wav|mp3|wma)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return false;
    const QString kind = match.captured(1).toLower();
    const QString event = match.captured(2).toUpper();
    for (FeedbackTimeline timeline : timelines) {
        // Page 0 serves only to get the stem: "Right_0" without its last two characters is
        // "Right".
        const QString wanted = FeedbackTimelineName(timeline, 0).chopped(2).toLower();
        if (kind == wanted && event == FeedbackSoundEvent(timeline))
            return true;
    }
    return false;
}

QList<FeedbackEventRow> FeedbackEventRows(FeedbackTimeline timeline, const FeedbackChoice &choice,
                                          const FeedbackMaterial &material)
{
    // Only the normal variant has sound rows. Right without sound but with wrong feedback chosen
    // gives E0, E1 and E3.
    const bool normal = choice.variant == FeedbackVariant::Normal;
    const QString etShow = QStringLiteral("etShow");
    const QString etHide = QStringLiteral("etHide");
    const QString etSound = QStringLiteral("etSound");
    QList<FeedbackEventRow> rows;
    switch (timeline) {
    case FeedbackTimeline::Right:
        rows.append({QStringLiteral("E0"), etShow, material.rightSymbol, 1, 29, 21});
        rows.append({QStringLiteral("E1"), etHide, material.rightSymbol, 40, 29, 21});
        if (normal)
            rows.append({QStringLiteral("E2"), etSound, feedbackSoundInfo(material.rightSound), 1, 15, 40});
        // The other symbol is hidden only when its feedback is chosen too; the Wrong timeline
        // mirrors this with the right symbol.
        if (choice.wrong)
            rows.append({QStringLiteral("E3"), etHide, material.wrongSymbol, 1, 29, 50});
        break;
    case FeedbackTimeline::Wrong:
        rows.append({QStringLiteral("E0"), etShow, material.wrongSymbol, 1, 29, 21});
        if (choice.right)
            rows.append({QStringLiteral("E1"), etHide, material.rightSymbol, 1, 29, 21});
        if (normal)
            rows.append({QStringLiteral("E2"), etSound, feedbackSoundInfo(material.wrongSound), 1, 15, 40});
        rows.append({QStringLiteral("E3"), etHide, material.wrongSymbol, 40, 29, 50});
        break;
    case FeedbackTimeline::Point:
        // The next page (999998); the memory game has played its own sound already.
        rows.append({QStringLiteral("E0"), QStringLiteral("etPageChange"), QStringLiteral("999998"), normal ? 40 : 1,
                     30, 60});
        // Point has no sound of its own and plays the one for a right answer.
        if (normal)
            rows.append({QStringLiteral("E1"), etSound, feedbackSoundInfo(material.rightSound), 1, 30, 60});
        if (choice.wrong)
            rows.append({QStringLiteral("E2"), etHide, material.wrongSymbol, 1, 29, 21});
        if (choice.right)
            rows.append({QStringLiteral("E3"), etShow, material.rightSymbol, 1, 29, 40});
        break;
    }
    return rows;
}

QStringList FeedbackTimelineList(const QStringList &listed, int page, const FeedbackChoice &choice)
{
    // Holds the three names of this page whether chosen or not, so a feedback that is switched off
    // leaves the list. For page 3 with right and point chosen, A, Right_3, B, A becomes A, B,
    // Right_3, Point_3; a Right_4 would stay.
    QStringList feedback;
    for (FeedbackTimeline timeline : kFeedbackOrder)
        feedback << FeedbackTimelineName(timeline, page);
    QStringList result;
    // Other timelines keep their order, and of a repeated name the first one stays.
    for (const QString &name : listed)
        if (!feedback.contains(name) && !result.contains(name))
            result << name;
    for (FeedbackTimeline timeline : kFeedbackOrder)
        if (choice.enabled(timeline))
            result << FeedbackTimelineName(timeline, page);
    return result;
}

void WriteFeedbackTimelines(IniDocument &project, int page, const FeedbackChoice &choice,
                            const FeedbackMaterial &material)
{
    // The old list is read before the new one is written, so the page's other timelines survive.
    // Running this again with the same choice gives the same list.
    WritePageTimelineNames(project, page, FeedbackTimelineList(PageTimelineNames(project, page), page, choice));
    for (FeedbackTimeline timeline : kFeedbackOrder) {
        // A timeline not chosen is only taken off the list; its event sections are not deleted
        // here.
        if (!choice.enabled(timeline))
            continue;
        const QString name = FeedbackTimelineName(timeline, page);
        const QList<FeedbackEventRow> rows = FeedbackEventRows(timeline, choice, material);
        // Collects just the events written in this run. An event dropped since an earlier run is
        // missing from these names, though its section is not removed here.
        QStringList events;
        for (const FeedbackEventRow &row : rows) {
            events << row.event;
            const QString section = TimelineEventSection(name, row.event);
            project.writeString(section, QStringLiteral("EType"), row.type);
            project.writeString(section, QStringLiteral("TimelineInfo"), row.info);
            project.writeInteger(section, QStringLiteral("ActivePage"), page);
            project.writeInteger(section, QStringLiteral("Left"), row.left);
            project.writeInteger(section, QStringLiteral("Width"), row.width);
            project.writeInteger(section, QStringLiteral("Top"), row.top);
        }
        WriteTimelineEventNames(project, name, events);
    }
}

} // namespace quorelle::core
