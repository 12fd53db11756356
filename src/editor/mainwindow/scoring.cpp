/*
 * Counts points and page visits and, when a count equals the maximum set in the project, runs the
 * actions tied to it. ScorePointEvent and CountPageVisit do the counting and hand over to
 * RunOnScoreActions and RunPageVisitedActions, which wait for running sounds, play their own, then
 * ask for a page change and may end the test. Counters, event lists and project settings are all
 * reached through the main window services.
 */
#include "editor/mainwindow/scoring.h"

#include "controls/zel_button.h"
#include "core/event_keys.h"
#include "core/ini_document.h"
#include "editor/common/main_window_services.h"
#include "editor/common/page_runtime_routines.h"
#include "editor/events/event_sounds.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/page_change.h"
#include "media/event_sound_rule.h"
#include "platform/timer.h"
#include "platform/wait.h"

namespace quorelle::editor {

namespace {

namespace keys = core::keys;

/// Waits, keeping events flowing, until the sound behind the flag has ended (the players'
/// end notices set the flags during the wait).
void waitForSound(MainWindowServices *w, bool media::SoundFreeFlags::*flag)
{
    // Closing also ends the wait, so a sound that never reports its end cannot hold up the
    // shutdown.
    while (!(SoundFree().*flag) && !w->Closing())
        platform::WaitWithMessages(10);
}

void waitForEventSounds(MainWindowServices *w)
{
    waitForSound(w, &media::SoundFreeFlags::AnswerSoundFree);
    waitForSound(w, &media::SoundFreeFlags::MouseSoundFree);
}

/// Ends the test as the end actions do.
void endTest(MainWindowServices *w)
{
    if (platform::Timer *timer = MainFormTimer(QStringLiteral("tiDesignmode")))
        timer->start();
    if (!w->EditMode())
        w->designmode1Click();
}

// Shows the count in the buttons whose project section sets displayKey; in edit mode the captions
// are left alone.
void showCounterInButtons(const char *displayKey, int count)
{
    MainWindowServices *w = mainWindow();
    if (!w || w->EditMode())
        return;
    const core::IniDocument &project = w->ProjectIni();
    const QString number = QString::number(count);
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        auto *button = qobject_cast<controls::TZelbutton *>(node->AObject);
        if (!button || !project.readBool(node->Navn, QLatin1String(displayKey), false))
            continue;
        // The template comes from the project because the button's own caption may already have
        // its '#' replaced by an earlier count.
        QString caption = project.readString(node->Navn, QStringLiteral("Caption"), QStringLiteral("#"));
        // Going backwards keeps the positions still to visit valid when the number has several
        // digits: with 12, "#/#" becomes "#/12", then "12/12".
        for (qsizetype i = caption.size() - 1; i >= 0; --i) {
            if (caption.at(i) == QLatin1Char('#'))
                caption.replace(i, 1, number);
        }
        button->setCaption(caption);
    }
}

} // namespace

// Returns true only when this point reached the maximum and the score actions ran; an unlisted or
// already executed id adds nothing.
bool ScorePointEvent(const QString &id)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    QStringList executed = w->executedEventList();
    if (!w->PointEventList().contains(id) || executed.contains(id))
        return false;
    const core::IniDocument &ini = w->ProjectIni();
    const QString section = core::pageSection(w->CurrentPage());
    if (core::readEventFlag(ini, section, keys::ScoreOnlyOnce)) {
        executed << id;
        w->setExecutedEventList(executed);
    }
    const int points = w->pointCounter() + 1;
    w->setPointCounter(points);
    ShowPointCounterInButtons(points);
    // Zero means no maximum. The match is exact and the counter is not reset here: with 5, the
    // fifth point fires and a sixth does not.
    const int maximum = ini.readInteger(section, keys::MaxPoint, 0);
    if (maximum == 0 || maximum != points)
        return false;
    RunOnScoreActions();
    return true;
}

void RunOnScoreActions()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    waitForEventSounds(w);
    const int page = w->CurrentPage();
    const QString section = core::pageSection(page);
    ClickNeighbourServices &n = clickNeighbours();
    n.ShowObjectsFromKey(section, keys::OnScoreVis);
    n.HideObjectsFromKey(section, keys::OnScoreSkjul);
    PlayEventSound(QStringLiteral("OnScore"), QString());
    waitForSound(w, &media::SoundFreeFlags::ScoreSoundFree);
    // The page change below sets CurrentPage to its target at once; the rest belongs to the
    // page that scored, so it is read from that page's sections.
    const core::IniDocument &ini = w->ProjectIni();
    const QString start = core::readTimelineName(ini, section, keys::StartTimelineOnScore);
    const QString stop = core::readTimelineName(ini, section, keys::StopTimelineOnScore);
    const bool endsTest = core::readEventFlag(ini, section, keys::AfslutOnScore);
    n.ChangePageOnEvent(QStringLiteral("OnScore"));
    if (!start.isEmpty())
        n.StartTimeline(start);
    if (!stop.isEmpty())
        n.StopTimeline(stop);
    // Ending the test rules out the video, which otherwise is the one of the page that scored.
    if (endsTest)
        endTest(w);
    else
        StartVideoFromTimeline(QStringLiteral("Video%1").arg(page), keys::StartVideoOnScore);
}

// Unlike scoring, the id matches in any letter case and repeats count. The result is true only if
// the test was ended.
bool CountPageVisit(const QString &id)
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->PointEventList().contains(id, Qt::CaseInsensitive))
        return false;
    const int visits = w->pageVisitCounter() + 1;
    w->setPageVisitCounter(visits);
    const int maximum = w->ProjectIni().readInteger(QStringLiteral("Project"), keys::PageVisitMax, 0);
    if (maximum == 0 || maximum != visits)
        return false;
    // Cleared before the actions run, since their waits let events through; with a maximum of 3,
    // the visit after the third counts as 1 again.
    w->setPageVisitCounter(0);
    return RunPageVisitedActions();
}

bool RunPageVisitedActions()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    waitForEventSounds(w);
    PlayEventSound(QStringLiteral("PageVisited"), QString());
    waitForSound(w, &media::SoundFreeFlags::VisitSoundFree);
    clickNeighbours().ChangePageOnEvent(QStringLiteral("PageVisited"));
    if (!w->ProjectIni().readBool(QStringLiteral("Project"), keys::AfslutPageVisited, false))
        return false;
    // Set before endTest, so that designmode1Click runs with this page as the current one.
    w->setCurrentPage(w->lastSidetal());
    endTest(w);
    return true;
}

void ShowPointCounterInButtons(int count)
{
    showCounterInButtons("PDisplay", count);
}

void ShowVisitCounterInButtons(int count)
{
    showCounterInButtons("PgDisplay", count);
}

} // namespace quorelle::editor
