/*
 * Runs single timeline events through RunPageTimelineEvent and compares what they ask of a
 * recording host. The host holds a small project in memory, and the section name picks the event
 * to run. eventBelongs decides by page number whether the event may act, and each request appends
 * a line to calls. The order of that list is part of the check: a page change has to stop the
 * timelines before it turns the page. The closing test shares one host between several events, so
 * a call from any of them would show.
 */
#include "media/page/page_timelines.h"

#include "core/project/ini_document.h"
#include "core/project/timeline_store.h"

#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

/// A page whose timeline events each say what they ask of the program, in order.
class RecordingTimelineHost : public media::PageTimelineHost
{
public:
    RecordingTimelineHost()
    {
        project.loadFromBytes(R"([T_Show]
EType=etShow
ActivePage=1
[T_Hide]
EType=etHide
ActivePage=1
[T_Page]
EType=etPageChange
TimelineInfo=3
ActivePage=1
[T_Sound]
EType=etSound
ActivePage=1
[T_Close]
EType=etClose
ActivePage=1
[T_Start]
EType=etTimeline
TimelineInfo=Other
ActivePage=1
[T_Stop]
EType=etStopTimeline
TimelineInfo=Other
ActivePage=1
[T_NewVideo]
EType=etStartNewVideo
TimelineInfo=V2S1
ActivePage=1
[T_Video]
EType=etStartVideo
ActivePage=1
[T_Elsewhere]
EType=etShow
ActivePage=2
)");
    }
    const core::IniDocument &projectIni() const override { return project; }
    bool closing() const override { return isClosing; }
    // The host stays on page 1, so the sections with ActivePage=1 pass and T_Elsewhere, with
    // ActivePage=2, does not.
    bool eventBelongs(const core::TimelineEvent &event) const override { return event.activePage == page; }
    void startTimeline(const QString &name) override { calls << "start " + name; }
    void stopTimeline(const QString &name) override { calls << "stop " + name; }
    void stopAllTimelines() override { calls << QStringLiteral("stop all"); }
    void showListedObjects(const QString &section) override { calls << "show " + section; }
    void hideListedObjects(const QString &section) override { calls << "hide " + section; }
    void changePage(const QString &section) override { calls << "page " + section; }
    void playSound(const QString &section) override { calls << "sound " + section; }
    void openExternally(const QUrl &address) override { calls << "open " + address.toString(); }
    void closePlay() override { calls << QStringLiteral("close"); }
    void startVideo(const core::TimelineEvent &event, const QString &name) override
    {
        // Name and section are both recorded: T_NewVideo must hand on V2S1 from its TimelineInfo,
        // while T_Video has no TimelineInfo and is expected to give the name Video.
        calls << "video " + name + " of " + event.section;
    }

    core::IniDocument project;
    QStringList calls;
    int page = 1;
    bool isClosing = false;
};

} // namespace

TEST(PageTimelines, EachEventAsksTheProgramForItsOwnStep)
{
    const struct
    {
        const char *section;
        QStringList calls;
    } rows[] = {
        {"T_Show", {"show T_Show"}},
        {"T_Hide", {"hide T_Hide"}},
        // Later events of every timeline belong to the page being left.
        {"T_Page", {"stop all", "page T_Page"}},
        {"T_Sound", {"sound T_Sound"}},
        {"T_Close", {"close"}},
        {"T_Start", {"start Other"}},
        {"T_Stop", {"stop Other"}},
        {"T_NewVideo", {"video V2S1 of T_NewVideo"}},
        {"T_Video", {"video Video of T_Video"}},
        {"T_Elsewhere", {"stop all"}},
        // A missing section has no page of its own either.
        {"T_Missing", {"stop all"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.section);
        // A new host for each row keeps the calls of one event out of the next comparison.
        RecordingTimelineHost host;
        media::RunPageTimelineEvent(host, QLatin1String(row.section));
        EXPECT_EQ(host.calls, row.calls);
    }
}

TEST(PageTimelines, NothingRunsWhileTheProgramCloses)
{
    RecordingTimelineHost host;
    host.isClosing = true;
    // T_Elsewhere is included because an event of another page otherwise still stops the
    // timelines; during closing even that call must stay out.
    for (const char *section : {"T_Show", "T_Page", "T_Close", "T_Elsewhere"})
        media::RunPageTimelineEvent(host, QLatin1String(section));
    EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(QLatin1String(", ")).toStdString();
}
