/*
 * Counts points and page visits against a maximum in the project file and runs the follow-up
 * events when it is reached. The counters and the list of executed events live in the host, which
 * also performs the actions. ScorePointEvent leads to RunOnScoreEvents and CountPageVisit to
 * RunPageVisitedEvents; both sequences wait for sounds between steps and drop the rest when a wait
 * returns false.
 */
#include "core/play/point_scoring.h"

#include "core/play/event_keys.h"
#include "core/project/ini_document.h"

namespace quorelle::core {

PointScoringHost::~PointScoringHost() = default;

namespace {

bool waitForEventSounds(PointScoringHost &host)
{
    return host.waitForSound(ScoringSound::Event) && host.waitForSound(ScoringSound::Object);
}

} // namespace

bool ScorePointEvent(PointScoringHost &host, const QString &id)
{
    QStringList executed = host.executedEventList();
    if (!host.pointEventList().contains(id) || executed.contains(id))
        return false;
    const IniDocument &ini = host.projectIni();
    const QString section = pageSection(host.currentPage());
    // Without ScoreOnlyOnce the id is not recorded here, so the same event can score again. It is
    // recorded before the score events run, so a repeat during their waits is refused.
    if (readEventFlag(ini, section, keys::ScoreOnlyOnce)) {
        executed << id;
        host.setExecutedEventList(executed);
    }
    const int points = host.pointCounter() + 1;
    host.setPointCounter(points);
    host.fillPointCaptions(points);
    const int maximum = ini.readInteger(section, keys::MaxPoint, 0);
    // 0 means no maximum. The test is for equality and the counter is not reset here: with a
    // maximum of 5 the fifth point runs the score events and the sixth does not.
    if (maximum == 0 || maximum != points)
        return false;
    RunOnScoreEvents(host);
    return true;
}

void RunOnScoreEvents(PointScoringHost &host)
{
    if (!waitForEventSounds(host))
        return;
    const int page = host.currentPage();
    const QString section = pageSection(page);
    host.showListedObjects(section, keys::OnScoreVis);
    host.hideListedObjects(section, keys::OnScoreSkjul);
    host.playPageEventSound(QStringLiteral("OnScore"));
    if (!host.waitForSound(ScoringSound::Score))
        return;
    // The page change below moves the current page to its target at once; the rest belongs
    // to the page that scored, so it is read from that page's sections.
    const IniDocument &ini = host.projectIni();
    const QString start = readTimelineName(ini, section, keys::StartTimelineOnScore);
    const QString stop = readTimelineName(ini, section, keys::StopTimelineOnScore);
    const bool ends = readEventFlag(ini, section, keys::AfslutOnScore);
    host.changePageOnEvent(QStringLiteral("OnScore"));
    // Start comes before stop, so a timeline named under both keys is started and then stopped.
    if (!start.isEmpty())
        host.startTimeline(start);
    if (!stop.isEmpty())
        host.stopTimeline(stop);
    if (ends)
        host.endOnScore();
    else
        host.startVideo(videoSection(page), keys::StartVideoOnScore);
}

bool CountPageVisit(PointScoringHost &host, const QString &id)
{
    if (!host.pointEventList().contains(id, host.visitIdCase()))
        return false;
    const int visits = host.pageVisitCounter() + 1;
    host.setPageVisitCounter(visits);
    const int maximum = host.projectIni().readInteger(QStringLiteral("Project"), keys::PageVisitMax, 0);
    if (maximum == 0 || maximum != visits)
        return false;
    // The reset comes first because the events wait while others keep flowing; a visit counted
    // meanwhile would be wiped by a later reset. With PageVisitMax 3 the third visit runs the
    // events and the next counts as 1.
    host.setPageVisitCounter(0);
    return RunPageVisitedEvents(host);
}

bool RunPageVisitedEvents(PointScoringHost &host)
{
    if (!waitForEventSounds(host))
        return false;
    host.playPageEventSound(QStringLiteral("PageVisited"));
    if (!host.waitForSound(ScoringSound::Visit))
        return false;
    host.changePageOnEvent(QStringLiteral("PageVisited"));
    if (!host.projectIni().readBool(QStringLiteral("Project"), keys::AfslutPageVisited, false))
        return false;
    host.endOnVisits();
    return true;
}

std::optional<QString> CounterCaption(const IniDocument &ini, const QString &objectName, const QString &displayKey, int number)
{
    if (!ini.readBool(objectName, displayKey, false))
        return std::nullopt;
    // A stored "Points: #" with number 7 becomes "Points: 7"; without a stored Caption the number
    // stands alone.
    return ini.readString(objectName, QStringLiteral("Caption"), QStringLiteral("#")).replace(QLatin1Char('#'), QString::number(number));
}

} // namespace quorelle::core
