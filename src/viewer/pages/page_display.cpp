/*
 * Shows the current page in the main window and takes the one before away. Sideskift makes a host
 * object and gives it to media::RunShowPage, which drives the sequence by calling the host's
 * steps; the larger steps use the free functions here that clear the page, paint its background,
 * shuffle its blend objects and record the visit. The object nodes and the window's list of names
 * describe the same page, and RemoveViewerObject keeps them in step. PageChanging is set when the
 * change begins and taken back when the page is done. Behaviours without an entry are skipped.
 */
#include "viewer/pages/page_display.h"

#include "controls/objects/many_shape.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "controls/page/page_surface.h"
#include "core/base/windows_color.h"
#include "core/files/picture_file_names.h"
#include "core/files/write_report.h"
#include "core/play/memory_rules.h"
#include "core/play/page_targets.h"
#include "core/project/page_design.h"
#include "core/project/settings_store.h"
#include "media/page/blend_shuffle.h"
#include "media/page/page_player.h"
#include "media/page/show_page_sequence.h"
#include "media/play/memory_play.h"
#include "media/sound/event_sound_rule.h"
#include "media/sound/text_to_speech.h"
#include "platform/timer.h"
#include "viewer/access/viewer_scanning.h"
#include "viewer/access/viewer_user_settings.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/interaction/viewer_points.h"
#include "viewer/media/viewer_jukebox.h"
#include "viewer/media/viewer_speech_buttons.h"
#include "viewer/media/viewer_videos.h"
#include "viewer/objects/page_files.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/objects/viewer_page_build_host.h"
#include "viewer/pages/page_arrows.h"
#include "viewer/pages/page_change.h"
#include "viewer/pages/page_loader.h"
#include "viewer/pages/viewer_page_player.h"
#include "viewer/pages/window_layout.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace quorelle::viewer {

namespace {

constexpr core::WinColor kStandardColor = 0xA25300;

const core::IniDocument &pageDisplayIni()
{
    return viewerState().ProjectIni;
}

// Calling an empty std::function throws, so an entry that no part has set is passed over.
void call(const std::function<void()> &f)
{
    if (f)
        f();
}

// The kept "StandardbackImage" while following pages use it.
struct StandardBack
{
    // The path that `image` was read from; both change together.
    QString file;
    QImage image;
};

StandardBack &standardBack()
{
    static StandardBack back;
    return back;
}

} // namespace

// Handed out by reference, so a wait changed through it counts from the next time it is read.
PageDisplayWaits &PageDisplayTiming()
{
    static PageDisplayWaits waits;
    return waits;
}

void ShuffleBlendObjects()
{
    ViewerPageBuildHost host(viewerState(), viewerWindows().Mainform);
    media::ShuffleBlendObjects(host);
}

// qobject_cast gives null for a control that is gone or of another kind, so such nodes do not
// count.
bool PageHasVideo()
{
    for (const TMyObject &node : viewerObjects()) {
        if (qobject_cast<controls::TWindowsMediaPlayer2 *>(node.AObject.data()))
            return true;
    }
    return false;
}

// Takes out the first node with this name only, then lists the remaining names afresh; an unknown
// name removes nothing.
void RemoveViewerObject(const QString &name)
{
    std::vector<TMyObject> &objects = viewerObjects();
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (it->Navn != name)
            continue;
        // Copied first, because erase destroys the node and its pointers are still needed below.
        TMyObject node = *it;
        objects.erase(it);
        if (auto *player = qobject_cast<controls::TWindowsMediaPlayer2 *>(node.AObject.data()))
            player->stop();
        // While the program closes, the node leaves the list but its controls are not deleted
        // here. A missing helper needs no test, as deleting null does nothing.
        if (!viewerState().Closing) {
            delete node.AObject.data();
            delete node.MultiFunctionPanel.data();
            delete node.SPointTextToSpeech.data();
        }
        // The erase made the iterator invalid, so the loop may not go on.
        break;
    }
    if (TMainform *w = viewerWindows().Mainform) {
        // With nodes A, B, A, removing A leaves B, A here: the names follow the nodes that remain,
        // in their order.
        w->meObject.clear();
        for (const TMyObject &node : objects)
            w->meObject << node.Navn;
    }
}

// Takes down the whole page, last object first, together with the positions kept for its objects
// in UserTempIni. The selection is cleared before the controls are deleted, so that it does not
// outlive them.
void ClearViewerPage()
{
    call(pageBehaviours().RemoveGazeRegions);
    // Paused and closed first, the page's films let go of the program at once.
    CloseAllVideoObjects();
    ClearViewerSelection();
    TMainform *w = viewerWindows().Mainform;
    ViewerState &state = viewerState();
    QStringList names;
    // A copy, since RemoveViewerObject rewrites meObject during the loop below.
    if (w)
        names = w->meObject;
    // Nodes missing from the window's list join in, so their left and top keys are deleted too.
    for (const TMyObject &node : viewerObjects()) {
        if (!names.contains(node.Navn))
            names << node.Navn;
    }
    for (int i = names.size() - 1; i >= 0; --i) {
        state.UserTempIni.deleteKey(names[i], QStringLiteral("left"));
        state.UserTempIni.deleteKey(names[i], QStringLiteral("top"));
        RemoveViewerObject(names[i]);
    }
    // Objects whose names were listed twice leave no node behind.
    while (!viewerObjects().empty())
        RemoveViewerObject(viewerObjects().back().Navn);
}

void PaintViewerPageBackground()
{
    ViewerState &state = viewerState();
    TMainform *w = viewerWindows().Mainform;
    if (state.Closing || !w)
        return;
    // While the end panel shows, the fill direction and the cursor mode are still brought up to
    // date, but nothing is painted.
    const bool closingPanel = w->pnlSlut()->isVisible();
    // An older project's page names its gradient direction by the old keys; the document
    // holds the new key from now on, and the file only once something writes it.
    SetViewerPageFillDirection(core::ConvertOldFillDirectionKeys(state.ProjectIni, state.CurrentPage));
    const core::PageDesign design =
        core::ReadPageDesign(pageDisplayIni(), state.CurrentPage, state.dataFolder(), kStandardColor, state.CursorMode);
    // The mode goes into ReadPageDesign, and the one that comes back is carried on to the next
    // page.
    state.CursorMode = design.cursorMode;
    if (closingPanel)
        return;
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, core::colorFromWindows(design.foreColor));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
    QPalette toolsPalette = w->btnTools()->palette();
    toolsPalette.setColor(QPalette::Button, core::colorFromWindows(design.foreColor));
    w->btnTools()->setPalette(toolsPalette);
    // The standard picture is read once and kept while the following pages use it.
    controls::PaintPageSurface(qobject_cast<controls::TManyShape *>(w->Siden()), design, false,
                               [](const QString &file) {
                                   StandardBack &back = standardBack();
                                   // Only one picture is kept. Pages using a.png, a.png, b.png,
                                   // a.png read a file three times: the second finds it kept, the
                                   // last has lost it to b.png. A picture that could not be read
                                   // is null and is tried again.
                                   if (back.file != file || back.image.isNull()) {
                                       back.file = file;
                                       back.image = QImage(file);
                                   }
                                   return std::optional<QImage>(back.image);
                               });
}

// Reads the rows, lets RecordVisitedPage change that copy for the current page, and puts the
// result back in place of the old rows. Without the page list window no visit is recorded.
void UpdateVisitList()
{
    TfmSideliste *pageList = viewerWindows().fmSideliste;
    if (!pageList)
        return;
    const ViewerState &state = viewerState();
    QStringList entries = VisitedPages();
    // A kiosk session runs for days: the oldest visits drop out.
    core::RecordVisitedPage(entries, state.CurrentPage, state.ProjectFolder + state.ProjectName + state.ProjectExt,
                            core::SettingsIni(), kVisitListLimit);
    QListWidget *list = pageList->olLastPage();
    list->clear();
    list->addItems(entries);
}

namespace {

/// The Viewer's steps of showing a page: the page always runs, the visit is recorded before
/// the page is cleared, the page sound has the page to itself a moment, the next page is
/// made ready while this one is looked at, and a page that ends the run closes the program.
class ViewerShowPageHost final : public media::ShowPageHost
{
public:
    // Holds references only: state, window and behaviours must outlive the host.
    ViewerShowPageHost(ViewerState &state, TMainform &w) : state(state), w(w), b(pageBehaviours()) {}

    bool closing() const override { return state.Closing; }
    bool running() const override { return true; }
    const core::IniDocument &projectIni() const override { return pageDisplayIni(); }
    int currentPage() const override { return state.CurrentPage; }
    QWidget *mainWindow() const override { return &w; }
    platform::Timer *timer(const char *name) const override { return w.timer(QLatin1String(name)); }
    QList<QWidget *> arrows() const override { return {w.Frem(), w.Tilbage()}; }
    QStringList pageObjectNames() const override { return w.meObject; }
    QWidget *endPanel() const override { return w.pnlSlut(); }
    int pageListLength() const override
    {
        const TfmSideliste *pageList = viewerWindows().fmSideliste;
        return pageList ? pageList->pageCount() : 0;
    }
    std::optional<int> pageListNumberAt(int line) const override
    {
        const TfmSideliste *pageList = viewerWindows().fmSideliste;
        return pageList ? pageList->pageNumberAt(line) : std::nullopt;
    }
    bool scanningActive() const override { return viewerScanSwitch().state.phase != core::ScanNone; }
    int pageSoundWaitMs() const override { return PageDisplayTiming().soundWaitMs; }
    int endWaitMs() const override { return PageDisplayTiming().closeWaitMs; }

    // LastSidetal still holds the page being left, so leaving page 4 counts "4_SV".
    // setLastShownPage must therefore come later, or the new page would be counted.
    bool countLeftPageVisit() override { return CountPageVisit(QString::number(w.LastSidetal) + QStringLiteral("_SV")); }
    bool recorderRecording() override { return b.RecorderRecording && b.RecorderRecording(); }
    void tell(const QString &danishText) override { ShowViewerMessage(TranslateViewerText(danishText)); }

    // Page 7 gives the log line Side7. The flag set here stays set until pageDone.
    void beginPageChange() override
    {
        state.PageChanging = true;
        AddTestLogLine(QStringLiteral("Side") + QString::number(state.CurrentPage));
    }
    void hideScanFrames() override
    {
        ShowFirstScanFieldFrame(false);
        ShowSecondScanFieldFrame(false);
    }
    void forgetPendingPlay() override
    {
        // An empty text silences the voice; the project's reading mode plays no part here.
        media::SpeakWithSapi(QString(), core::SpeechLanguage::Danish);
        // A half-chosen memory pair never reaches into the next page.
        media::ClearMemoryPair();
    }
    void closePopUpsOnPageChange() override { call(b.ClosePopUpsOnPageChange); }
    void stopAllTimelines() override { call(b.StopAllTimelines); }
    QList<QWidget *> highlightBars() const override
    {
        return {w.epHighlightTop(), w.epHighlightBottom(), w.epHighlightLeft(), w.epHighlightRight()};
    }
    // The recording buttons leave with their object; the speaker buttons of the page's
    // objects go, each object keeping its other helpers until the page is cleared.
    void resetRecordButtons() override { SetRecButtons(nullptr, false); }
    QWidget *answerPanel() const override { return w.pnlSletTekst(); }
    void freeObjectHandles() override { FreeSpeechButtons(); }
    void prepareTransition() override { call(b.PrepareTransition); }
    void quietPlayers() override
    {
        call(b.StopMainPlayer);
        FreeViewerJukebox();
    }
    void visitBeforeBuild() override { UpdateVisitList(); }
    void stopScanning() override { call(b.StopScanning); }

    void clearPage() override { ClearViewerPage(); }
    void setLastShownPage(int page) override { w.LastSidetal = page; }
    void paintBackground() override
    {
        LoadViewerAutoScanSetting();
        PaintViewerPageBackground();
    }
    void loadPageObjects() override
    {
        LoadViewerPageObjects();
        call(b.MarkLoggedChoices);
        // The objects have just been built and may cover the button, so a visible one is lifted to
        // the front again.
        if (w.btnStopTest()->isVisible())
            w.btnStopTest()->raise();
    }
    void setPageSoundFree() override { ViewerSoundFlags().PageSoundFree = true; }
    void shuffleBlendObjects() override { ShuffleBlendObjects(); }
    void restartObjectAnimation() override { RestartObjectAnimation(); }
    void showBlendButtons() override
    {
        const bool blend = doBlend();
        for (const TMyObject &node : viewerObjects()) {
            if (!node.AObject)
                continue;
            // An empty result leaves the object's visibility as it was.
            const std::optional<bool> visible =
                core::BlendButtonVisible(pageDisplayIni().readString(node.Navn, QStringLiteral("Function"), QString()), blend);
            if (visible)
                node.AObject->setVisible(*visible);
        }
    }

    void stopRecorder() override { call(b.StopRecorder); }
    void runTransition() override { call(b.RunTransition); }
    void transitionDone() override { call(b.DrawCopyBackgroundBubbles); }
    void startBackgroundSound() override { call(b.StartBackgroundSound); }
    void playPageSound() override
    {
        if (b.PlayPageSound)
            b.PlayPageSound(QStringLiteral("SideVis"), QString());
    }
    void buildScanList() override { SetupViewerPageScanning(); }
    void pageInWindows() override { ColourBackdropForPage(); }
    void showInPageList() override
    {
        TfmSideliste *pageList = viewerWindows().fmSideliste;
        if (pageList) {
            // The first row with the page's number wins. A page that is not in the list leaves the
            // index and the marked row where they were, which the test for the next page takes
            // into account.
            for (int i = 0; i < pageList->pageCount(); ++i) {
                if (pageList->pageNumberAt(i) == state.CurrentPage) {
                    state.PageListIndex = i;
                    pageList->olSideNavn()->setCurrentRow(i);
                    break;
                }
            }
        }
        UpdatePageArrows();
        // The next page of the list is made ready while this one is looked at.
        std::optional<int> next;
        // With the list 5, 8, 3 and page 8 shown, the index is 1 and page 3 is prepared. On page
        // 3, index 2 has no row after it. The second test guards against an index left over from
        // another page, whose neighbour would be the wrong one to prepare.
        if (pageList && state.PageListIndex + 1 < pageList->pageCount()
            && pageList->pageNumberAt(state.PageListIndex) == state.CurrentPage)
            next = pageList->pageNumberAt(state.PageListIndex + 1);
        if (next)
            PrepareViewerPagePictures(*next);
        // Called without a next page too, then with an empty value.
        PrepareViewerPageControls(next);
    }
    void showAndHidePageShownObjects(const QString &section) override
    {
        // Showing is asked for before hiding, so an object named under both keys meets the hiding
        // last.
        if (b.ShowListedObjects)
            b.ShowListedObjects(section, QStringLiteral("SideVisVisObjekt"));
        if (b.HideListedObjects)
            b.HideListedObjects(section, QStringLiteral("SideVisSkjulObjekt"));
    }
    void startPagePoints(const QStringList &pointEvents, int visits) override
    {
        // The counter is zeroed before the captions are filled from it, and the events already
        // executed are forgotten, so the page starts its points from nothing.
        w.PointCounter = 0;
        FillPointCaptions(w.PointCounter);
        w.ExecutedEventList.clear();
        w.PointEventList = pointEvents;
        FillVisitCaptions(visits);
    }
    int pageVisitCounter() const override { return w.PageVisitCounter; }
    void changePageOnEvent(const QString &trigger) override { ChangeViewerPageOnEvent(trigger); }
    void startTimeline(const QString &name) override
    {
        if (b.StartTimeline)
            b.StartTimeline(name);
    }
    void stopTimeline(const QString &name) override
    {
        if (b.StopTimeline)
            b.StopTimeline(name);
    }
    void runPageLink() override { call(b.RunPageLink); }
    void bindScanKeys() override { SetViewerScanKeys(); }
    void setupLineReader() override { call(b.PrepareLineReader); }
    void pageReady() override { w.timer(QStringLiteral("tiChangingPage"))->stop(); }
    void endRun() override { w.QuitViewer(false, false); }
    void pageDone() override
    {
        ClearViewerSelection();
        TfmSideliste *pageList = viewerWindows().fmSideliste;
        // Without a page list no page counts as the first.
        const bool firstPage = pageList && pageList->firstPageNumber() == state.CurrentPage;
        const QString user = b.ActualUser ? b.ActualUser() : QStringLiteral("Unassigned");
        // For project demo, user U1 and page 6 this writes U1LastPage=6 under [demo]. The first
        // page of the list is not written, so going back there keeps the number stored before.
        if (!firstPage && pageDisplayIni().readBool(QStringLiteral("Project"), QStringLiteral("shUser"), false)
            && user != QLatin1String("Unassigned"))
            core::SettingsIni().writeInteger(state.ProjectName, user + QStringLiteral("LastPage"), state.CurrentPage);
        call(b.DrawCopyBackgroundBubbles);
        // Gaze control switched off for this project by the user registers no targets.
        if (!ViewerGazeDisabled())
            call(b.RegisterGazeRegions);
        // Cleared only after the gaze regions are dealt with; a path that left pageDone earlier
        // would keep the Viewer in its page change.
        state.PageChanging = false;
        if (TSideDesign *userSettings = viewerWindows().SideDesign)
            userSettings->LoadSettingsFormValues();
        w.timer(QStringLiteral("tiSpeekTextboxes"))->start();
    }

private:
    // Blending is on where the project has no such key.
    bool doBlend() const { return pageDisplayIni().readBool(QStringLiteral("Project"), QStringLiteral("DoBlend"), true); }

    ViewerState &state;
    TMainform &w;
    PageBehaviours &b;
};

} // namespace

// Takes no page number: CurrentPage must already hold the page to show. While the program closes,
// or without the main window, nothing happens; without a page player the waiting writes are still
// retried, but no page is shown.
void Sideskift()
{
    ViewerState &state = viewerState();
    TMainform *w = viewerWindows().Mainform;
    if (state.Closing || !w)
        return;
    // What the drive would not take earlier (an answer, a point, a typed text) is written
    // again at each page: once there is room, nothing of it is lost.
    core::RetryPendingWrites();
    // The page's files are looked up from folder listings while it is built (page_files.h).
    const PageFileSnapshot files;
    // The host lives on the stack and, like the file snapshot, only until this function returns.
    ViewerShowPageHost host(state, *w);
    if (media::PagePlayer *player = ViewerPagePlayer())
        media::RunShowPage(host, *player);
}

} // namespace quorelle::viewer
