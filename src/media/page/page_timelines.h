#pragma once

class QString;
class QUrl;

namespace quorelle::core {
class IniDocument;
struct TimelineEvent;
}

namespace quorelle::media {

/// What a timeline's events ask of the program that plays the page: the Viewer, or the
/// editor's test mode.
class PageTimelineHost
{
public:
    virtual ~PageTimelineHost();

    virtual const core::IniDocument &projectIni() const = 0;
    virtual bool closing() const = 0;
    /// Whether an event may still run on what is shown: the Viewer runs every event, since
    /// each page change stops all timelines; test mode only one made on the page shown,
    /// and none in edit mode. An event that does not belong stops every timeline.
    virtual bool eventBelongs(const core::TimelineEvent &event) const = 0;
    virtual void startTimeline(const QString &name) = 0;
    virtual void stopTimeline(const QString &name) = 0;
    virtual void stopAllTimelines() = 0;
    /// The objects the event's section lists (`TimelineInfo`), shown or hidden.
    virtual void showListedObjects(const QString &section) = 0;
    virtual void hideListedObjects(const QString &section) = 0;
    /// The page change the event's section names, with its sound and its waits.
    virtual void changePage(const QString &section) = 0;
    /// The event's own sound, by the rule of every event sound.
    virtual void playSound(const QString &section) = 0;
    virtual void openExternally(const QUrl &address) = 0;
    /// The close event: the Viewer ends, test mode goes back to edit mode.
    virtual void closePlay() = 0;
    /// The page video of that name starts ("Video" for the plain video event).
    virtual void startVideo(const core::TimelineEvent &event, const QString &name) = 0;
};

/// Runs the event of the timeline section that has come due.
void RunPageTimelineEvent(PageTimelineHost &host, const QString &section);

} // namespace quorelle::media
