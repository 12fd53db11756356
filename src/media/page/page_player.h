#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace quorelle::core {
struct PageChangeSteps;
enum class PageChangeTimer;
} // namespace quorelle::core

namespace quorelle::media {

class PagePlayerHost;
class PageRun;
class PendingClick;
struct SoundFreeFlags;

/// Plays the pages of a project the same way for the Viewer and for the editor's test
/// mode: the pending page change and its waits for a sound, the arrows' wait for the page
/// sound, the automatic turn and the end panel. What differs between the programs is
/// asked of the host passed at construction, which must outlive the player.
class PagePlayer : public QObject
{
    Q_OBJECT
public:
    explicit PagePlayer(PagePlayerHost &host, QObject *parent = nullptr);
    ~PagePlayer() override;

    PagePlayerHost &host() const { return m_host; }
    /// The run of the page on screen; there is always one.
    PageRun *run() const;
    /// Ends the run of the page being left and starts the one of the page about to be
    /// built. Called before anything of the old page is torn down.
    PageRun *beginPageRun();
    /// The pending click of the page on screen, and a handle that keeps it for a click that
    /// runs through waits in which the page may be left.
    PendingClick &pendingClick() const;
    std::shared_ptr<PendingClick> pendingClickHandle() const;
    /// The done flags of the sounds of the page on screen.
    SoundFreeFlags &soundFlags() const;

    /// The program's page-change steps with the turns' timers and end panel of this player.
    core::PageChangeSteps pageChangeSteps();
    /// Starts the page-change timer of the running page.
    void arm(core::PageChangeTimer which);
    /// The first half of every pending page change: its timers stop and every sound of the
    /// page counts as ended.
    void stopSoundWaits();
    /// Leaving the play: the pending page change, the automatic turn and the pending click
    /// stop; the arrows' wait goes on.
    void stopTurns();
    /// The second half: the page `currentPage()` is shown, or the pending project opened at
    /// it ("Kan ikke finde projektet der linkes til." when it cannot be found).
    void runPendingPageChange();

    void changePageOnEvent(const QString &trigger);
    void changePageOnTimelineEvent(const QString &section);
    void stepForward();
    void stepBack();
    /// The closing page's colours and panel; the arrows hide.
    void showEndPanel();

    /// Holding a page key turns the page once: the filter of the host's page keys is put on
    /// the application, acting while the page plays. Once only; it goes with the player.
    void setPageChangeHook();
    void removePageChangeHook();

private:
    void waitTick(PageRun *run, core::PageChangeTimer which);
    void arrowsTick(PageRun *run);
    void autoTurnTick(PageRun *run);
    PageRun *makeRun();

    PagePlayerHost &m_host;
    QPointer<PageRun> m_run;
    QPointer<QObject> m_pageKeyFilter;
    /// A page-change tick that lets events run is not entered again from inside them.
    bool m_handlingMessages = false;
};

} // namespace quorelle::media
