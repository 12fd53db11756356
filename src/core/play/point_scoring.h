#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quorelle::core {

class IniDocument;

/// The sound whose end a scoring step waits for.
enum class ScoringSound { Event, Object, Score, Visit };

/// What the point and visit counting needs of a program: its counters, the page's point
/// events and the actions the score and visit events run. The editor's test mode and the
/// Viewer each adapt their main window to it.
class PointScoringHost
{
public:
    virtual ~PointScoringHost();

    virtual const IniDocument &projectIni() const = 0;
    virtual int currentPage() const = 0;
    virtual QStringList pointEventList() const = 0;
    virtual QStringList executedEventList() const = 0;
    virtual void setExecutedEventList(const QStringList &events) = 0;
    virtual int pointCounter() const = 0;
    virtual void setPointCounter(int points) = 0;
    virtual int pageVisitCounter() const = 0;
    virtual void setPageVisitCounter(int visits) = 0;
    /// How a visit id ("3_SV") is looked up in the page's point events.
    virtual Qt::CaseSensitivity visitIdCase() const = 0;

    virtual void fillPointCaptions(int points) = 0;
    /// Waits, keeping events flowing, until the sound has ended; false when the rest of the
    /// sequence is to be dropped (the program is closing).
    virtual bool waitForSound(ScoringSound sound) = 0;
    virtual void showListedObjects(const QString &section, const QString &key) = 0;
    virtual void hideListedObjects(const QString &section, const QString &key) = 0;
    virtual void playPageEventSound(const QString &event) = 0;
    virtual void changePageOnEvent(const QString &trigger) = 0;
    virtual void startTimeline(const QString &name) = 0;
    virtual void stopTimeline(const QString &name) = 0;
    virtual void startVideo(const QString &section, const QString &key) = 0;
    /// The end that `AfslutOnScore` asks for.
    virtual void endOnScore() = 0;
    /// The end that `AfslutPageVisited` asks for.
    virtual void endOnVisits() = 0;
};

/// Adds a point for the event when it is one of the page's point events and has not
/// scored yet; true when the page's maximum was just reached (the score events then ran).
bool ScorePointEvent(PointScoringHost &host, const QString &id);

/// The current page's score events: show and hide lists, sound, page change, timelines and
/// then the end or the page's videos.
void RunOnScoreEvents(PointScoringHost &host);

/// Counts the visit of a page being left (its number + "_SV") when it is one of the point
/// events; true when the project's maximum was reached and the visit events ended the program.
bool CountPageVisit(PointScoringHost &host, const QString &id);

/// The visit events: sound, page change and, when the project asks, the end. True when
/// they ended the program.
bool RunPageVisitedEvents(PointScoringHost &host);

/// The caption a counter button shows: its stored `Caption` (default "#") with every "#"
/// replaced by the number, when the object's `displayKey` (`PDisplay`, `PgDisplay`) is true.
std::optional<QString> CounterCaption(const IniDocument &ini, const QString &objectName, const QString &displayKey, int number);

} // namespace quorelle::core
