#pragma once

// Showing a page, as the editor (in edit and in test mode) and the Viewer both do it: the
// page being left is ended, the new page built, its transition, sounds and page-shown
// actions run, then what waits for the page is started. The order and the checks between
// the steps are written here once; each program hands in a host for the steps that are
// its own.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

class PagePlayer;

/// What the page display needs of the program that shows the page. The queries and the
/// steps both programs take are pure; the steps only one program takes do nothing unless
/// it gives them.
class ShowPageHost
{
public:
    virtual ~ShowPageHost();

    // ---- What the sequence reads ----
    /// Once set, no further step runs: shutdown during a page build stops the build.
    virtual bool closing() const = 0;
    /// The page is played: test mode in the editor, always in the Viewer. A page that is
    /// only edited counts no visit, plays no page sound, runs no page-shown action and
    /// neither turns nor ends by itself.
    virtual bool running() const = 0;
    virtual const core::IniDocument &projectIni() const = 0;
    /// The page to show.
    virtual int currentPage() const = 0;
    virtual QWidget *mainWindow() const = 0;
    /// The main window's timer of that name (`tiChangingPage`); nothing when it has none.
    virtual platform::Timer *timer(const char *name) const = 0;
    /// The page-turn arrows.
    virtual QList<QWidget *> arrows() const = 0;
    /// The names of the objects of the page on screen.
    virtual QStringList pageObjectNames() const = 0;
    /// The closing page's panel; nothing when the window has none.
    virtual QWidget *endPanel() const = 0;
    /// The lines of the page list and the page number of a line (nothing for a line that
    /// names no page).
    virtual int pageListLength() const = 0;
    virtual std::optional<int> pageListNumberAt(int line) const = 0;
    /// Switch scanning runs on the page.
    virtual bool scanningActive() const = 0;
    /// Milliseconds the page sound has to itself before scanning is set up (0: none).
    virtual int pageSoundWaitMs() const { return 0; }
    /// Milliseconds a page that ends the run stays on screen first.
    virtual int endWaitMs() const = 0;

    // ---- Before anything is torn down ----
    /// Counts the visit of the page being left; true when the actions it ran end the run,
    /// so the page is not shown.
    virtual bool countLeftPageVisit() = 0;
    virtual bool recorderRecording() = 0;
    /// Tells the user a Danish text, in the chosen language.
    virtual void tell(const QString &danishText) = 0;

    // ---- The page being left ----
    /// The program's own first steps of a page change.
    virtual void beginPageChange() {}
    virtual void hideScanFrames() = 0;
    /// The silent voice, the test-mode drag or a half-chosen memory pair: what of the
    /// page's play must not reach into the next page.
    virtual void forgetPendingPlay() {}
    virtual void closePopUpsOnPageChange() = 0;
    virtual void stopAllTimelines() = 0;
    /// The effect-skip flag, the page-sound flag, the timeline and scanning run-time state.
    virtual void resetRunState() {}
    /// The four highlight bars of the selection.
    virtual QList<QWidget *> highlightBars() const = 0;
    virtual void resetRecordButtons() = 0;
    /// The panel of the answer buttons; nothing when the window has none.
    virtual QWidget *answerPanel() const = 0;
    /// The selection points, the speech handles and the speaker buttons of the page's objects.
    virtual void freeObjectHandles() = 0;
    virtual void prepareTransition() = 0;
    /// The background sound at its normal volume, the main player stopped and the
    /// program's other players closed.
    virtual void quietPlayers() = 0;
    /// The Viewer records the visit here, before the page is cleared.
    virtual void visitBeforeBuild() {}
    /// The selection and the editing tools of the page being left.
    virtual void clearSelection() {}
    virtual void stopScanning() = 0;

    // ---- The new page ----
    /// Frees every object of the page being left.
    virtual void clearPage() = 0;
    /// The main window remembers the page as the one shown last.
    virtual void setLastShownPage(int page) = 0;
    virtual void paintBackground() = 0;
    /// Builds the page's objects and what belongs to them.
    virtual void loadPageObjects() = 0;
    virtual void setPageSoundFree() = 0;
    virtual void shuffleBlendObjects() = 0;
    virtual void restartObjectAnimation() = 0;
    /// The buttons that switch the shuffle on and off shown as the project's shuffle asks.
    virtual void showBlendButtons() = 0;

    // ---- Showing it ----
    virtual void stopRecorder() = 0;
    virtual void runTransition() = 0;
    virtual void transitionDone() {}
    virtual void startBackgroundSound() = 0;
    /// The page sound of the event "SideVis".
    virtual void playPageSound() = 0;
    virtual void buildScanList() = 0;
    /// The windows that show the page's settings follow it.
    virtual void pageInWindows() {}
    /// The page list shows the page's line.
    virtual void showInPageList() = 0;
    /// True while page-shown show and hide are held back (the editor's multi-paste).
    virtual bool pageShownActionsHeld() const { return false; }
    /// The objects of `SideVisVisObjekt` shown and those of `SideVisSkjulObjekt` hidden.
    virtual void showAndHidePageShownObjects(const QString &section) = 0;
    virtual void logPageShown() {}
    /// The points start from 0 with the page's point events; the visit counters show `visits`.
    virtual void startPagePoints(const QStringList &pointEvents, int visits) = 0;
    virtual int pageVisitCounter() const = 0;
    /// The page change asked by a trigger word of the page.
    virtual void changePageOnEvent(const QString &trigger) = 0;
    /// True while a timeline's own test runs: the page's start timeline waits for it.
    virtual bool timelineTestRunning() const { return false; }
    virtual void startTimeline(const QString &name) = 0;
    virtual void stopTimeline(const QString &name) = 0;
    virtual void beforePageLink() {}
    virtual void runPageLink() = 0;
    virtual void afterPageLink() {}
    /// The switch keys are the scanner's only on a page that scans.
    virtual void bindScanKeys() = 0;
    virtual void setupLineReader() = 0;
    /// The page is built and started; a page that ends the run waits after this.
    virtual void pageReady() {}
    /// The page ends the run: the editor's test ends, the Viewer closes.
    virtual void endRun() = 0;
    /// The last steps, once the page stays.
    virtual void pageDone() {}
};

/// True while a page is being built. The build lets events run in its waits, and a page
/// built inside another leaves the outer build going on with a page no longer on screen:
/// a page change that falls due meanwhile waits for its timer's next tick.
bool PageBuildRunning();

/// Marks a page build for as long as it lives. When the outermost build ends, the turn
/// asked meanwhile through RunAfterPageBuild() runs, unless `closing` then holds.
class PageBuildScope
{
public:
    explicit PageBuildScope(std::function<bool()> closing);
    ~PageBuildScope();
    PageBuildScope(const PageBuildScope &) = delete;
    PageBuildScope &operator=(const PageBuildScope &) = delete;

private:
    std::function<bool()> m_closing;
};

/// Runs `turn` now, or, while a page is being built, once that build is over. One turn
/// waits; a further one asked meanwhile is dropped.
void RunAfterPageBuild(std::function<void()> turn);

/// Shows `host.currentPage()`, as one page build of `player`, whose run of the page being
/// left ends. Refused, with the page left untouched, while the sound
/// recorder records. The waits inside it let events run, so its callers must tolerate a
/// timer or a click arriving meanwhile.
void RunShowPage(ShowPageHost &host, PagePlayer &player);

} // namespace quorelle::media
