#include "viewer/pages/page_display.h"

#include "controls/objects/many_shape.h"
#include "controls/page/page_surface.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "core/play/memory_rules.h"
#include "core/project/page_design.h"
#include "core/play/page_targets.h"
#include "core/files/picture_file_names.h"
#include "core/base/random_source.h"
#include "core/project/settings_store.h"
#include "core/base/windows_color.h"
#include "media/sound/text_to_speech.h"
#include "platform/timer.h"
#include "platform/wait.h"
#include "viewer/base/main_form.h"
#include "viewer/pages/page_arrows.h"
#include "viewer/media/viewer_jukebox.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/pages/page_change.h"
#include "viewer/objects/page_files.h"
#include "viewer/base/page_list_form.h"
#include "viewer/pages/page_loader.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/interaction/viewer_points.h"
#include "viewer/access/viewer_scanning.h"
#include "viewer/media/viewer_speech_buttons.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/media/viewer_videos.h"
#include "viewer/access/viewer_user_settings.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/pages/window_layout.h"
#include "media/play/memory_play.h"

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

void call(const std::function<void()> &f)
{
    if (f)
        f();
}

// The kept "StandardbackImage" while following pages use it.
struct StandardBack
{
    QString file;
    QImage image;
};

StandardBack &standardBack()
{
    static StandardBack back;
    return back;
}

} // namespace

PageDisplayWaits &PageDisplayTiming()
{
    static PageDisplayWaits waits;
    return waits;
}

void ShuffleBlendObjects()
{
    const QStringList names = pageDisplayIni().readString(PageSection(viewerState().CurrentPage), QStringLiteral("BLObjects"), QString())
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<QWidget *> controls;
    for (const QString &name : names) {
        if (TMyObject *node = FindViewerObject(name); node && node->AObject)
            controls << node->AObject.data();
    }
    QList<QPoint> places;
    for (QWidget *control : controls)
        places << control->pos();
    for (int i = int(places.size()) - 1; i > 0; --i)
        places.swapItemsAt(i, core::RandomSource::bounded(i + 1));
    for (int i = 0; i < controls.size(); ++i)
        controls[i]->move(places[i]);
}

bool PageHasVideo()
{
    for (const TMyObject &node : viewerObjects()) {
        if (qobject_cast<controls::TWindowsMediaPlayer2 *>(node.AObject.data()))
            return true;
    }
    return false;
}

void RemoveViewerObject(const QString &name)
{
    std::vector<TMyObject> &objects = viewerObjects();
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (it->Navn != name)
            continue;
        TMyObject node = *it;
        objects.erase(it);
        if (auto *player = qobject_cast<controls::TWindowsMediaPlayer2 *>(node.AObject.data()))
            player->stop();
        if (!viewerState().Closing) {
            delete node.AObject.data();
            delete node.MultiFunctionPanel.data();
            delete node.SPointTextToSpeech.data();
        }
        break;
    }
    if (TMainform *w = viewerWindows().Mainform) {
        w->meObject.clear();
        for (const TMyObject &node : objects)
            w->meObject << node.Navn;
    }
}

void ClearViewerPage()
{
    call(pageBehaviours().RemoveGazeRegions);
    // Paused and closed first, the page's films let go of the program at once.
    CloseAllVideoObjects();
    ClearViewerSelection();
    TMainform *w = viewerWindows().Mainform;
    ViewerState &state = viewerState();
    QStringList names;
    if (w)
        names = w->meObject;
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
    const bool closingPanel = w->pnlSlut()->isVisible();
    // An older project's page names its gradient direction by the old keys; the document
    // holds the new key from now on, and the file only once something writes it.
    SetViewerPageFillDirection(core::ConvertOldFillDirectionKeys(state.ProjectIni, state.CurrentPage));
    const core::PageDesign design =
        core::ReadPageDesign(pageDisplayIni(), state.CurrentPage, state.dataFolder(), kStandardColor, state.CursorMode);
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
                                   if (back.file != file || back.image.isNull()) {
                                       back.file = file;
                                       back.image = QImage(file);
                                   }
                                   return std::optional<QImage>(back.image);
                               });
}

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

void Sideskift()
{
    ViewerState &state = viewerState();
    TMainform *w = viewerWindows().Mainform;
    if (state.Closing || !w)
        return;
    // The page's files are looked up from folder listings while it is built (page_files.h).
    const PageFileSnapshot files;
    PageBehaviours &b = pageBehaviours();
    core::SettingsStore &settings = core::SettingsIni();

    // 1. The visit check of the page being left may end the program.
    if (CountPageVisit(QString::number(w->LastSidetal) + QStringLiteral("_SV")))
        return;
    // The recorder is asked first: a refused change leaves the page on screen untouched.
    if (b.RecorderRecording && b.RecorderRecording()) {
        ShowViewerMessage(TranslateViewerText(QStringLiteral("Stop lydoptageren")));
        return;
    }
    // 2.
    state.PageChanging = true;
    AddTestLogLine(QStringLiteral("Side") + QString::number(state.CurrentPage));
    ShowFirstScanFieldFrame(false);
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    w->timer(QStringLiteral("tiChangingPage"))->start();
    // An empty text silences the voice; the project's reading mode plays no part here.
    media::SpeakWithSapi(QString(), core::SpeechLanguage::Danish);
    w->timer(QStringLiteral("tiAutoskift"))->stop();
    settings.eraseSection(QStringLiteral("QTB/Dropped"));
    settings.deleteKey(QStringLiteral("QTB/Temp"), QStringLiteral("countWrong"));
    ShowSecondScanFieldFrame(false);
    // A half-chosen memory pair never reaches into the next page.
    media::ClearMemoryPair();
    call(b.ClosePopUpsOnPageChange);
    call(b.StopAllTimelines);
    // 4.
    for (QWidget *bar : {w->epHighlightTop(), w->epHighlightBottom(), w->epHighlightLeft(), w->epHighlightRight()})
        bar->hide();
    w->pnlSletTekst()->hide();
    // The recording buttons leave with their object; the speaker buttons of the page's
    // objects go, each object keeping its other helpers until the page is cleared.
    SetRecButtons(nullptr, false);
    FreeSpeechButtons();
    // 5, 6.
    call(b.PrepareTransition);
    call(b.StopMainPlayer);
    FreeViewerJukebox();
    // 7.
    w->Frem()->setEnabled(false);
    w->Tilbage()->setEnabled(false);
    w->timer(QStringLiteral("tiArrows"))->start();
    UpdateVisitList();
    // 8.
    w->unsetCursor();
    for (const QString &name : w->meObject)
        settings.deleteKey(QStringLiteral("QTB/Temp"), name);
    // 9.
    call(b.StopScanning);
    // 10.
    ClearViewerPage();
    w->LastSidetal = state.CurrentPage;
    LoadViewerAutoScanSetting();
    PaintViewerPageBackground();
    LoadViewerPageObjects();
    call(b.MarkLoggedChoices);
    if (w->btnStopTest()->isVisible())
        w->btnStopTest()->raise();
    // 11.
    state.PageSoundDone = true;
    const QString page = PageSection(state.CurrentPage);
    const bool doBlend = pageDisplayIni().readBool(QStringLiteral("Project"), QStringLiteral("DoBlend"), true);
    if (doBlend)
        ShuffleBlendObjects();
    RestartObjectAnimation();
    for (const TMyObject &node : viewerObjects()) {
        if (!node.AObject)
            continue;
        const std::optional<bool> visible = core::BlendButtonVisible(
            pageDisplayIni().readString(node.Navn, QStringLiteral("Function"), QString()), doBlend);
        if (visible)
            node.AObject->setVisible(*visible);
    }
    // 12.
    call(b.StopRecorder);
    w->Frem()->raise();
    w->Tilbage()->raise();
    call(b.RunTransition);
    // 13.
    call(b.DrawCopyBackgroundBubbles);
    call(b.StartBackgroundSound);
    // 14.
    if (pageDisplayIni().readBool(QStringLiteral("Siden"), QStringLiteral("KanSideKlarLyd"), true) && b.PlayPageSound)
        b.PlayPageSound(QStringLiteral("SideVis"), QString());
    if (!state.Closing)
        platform::WaitWithMessages(PageDisplayTiming().soundWaitMs);
    if (state.Closing)
        return;
    SetupViewerPageScanning();
    ColourBackdropForPage();
    // 15.
    if (TfmSideliste *pageList = viewerWindows().fmSideliste) {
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
    if (TfmSideliste *pageList = viewerWindows().fmSideliste) {
        if (state.PageListIndex + 1 < pageList->pageCount() && pageList->pageNumberAt(state.PageListIndex) == state.CurrentPage)
            next = pageList->pageNumberAt(state.PageListIndex + 1);
    }
    if (next)
        PrepareViewerPagePictures(*next);
    PrepareViewerPageControls(next);
    // 16.
    if (b.ShowListedObjects)
        b.ShowListedObjects(page, QStringLiteral("SideVisVisObjekt"));
    if (b.HideListedObjects)
        b.HideListedObjects(page, QStringLiteral("SideVisSkjulObjekt"));
    // 17.
    w->PointCounter = 0;
    FillPointCaptions(w->PointCounter);
    w->ExecutedEventList.clear();
    w->PointEventList = pageDisplayIni().readString(page, QStringLiteral("PEvents"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The visit of this page is counted when it is left; the captions count it already.
    FillVisitCaptions(w->PointEventList.contains(QString::number(state.CurrentPage) + QStringLiteral("_SV"))
                          ? w->PageVisitCounter + 1
                          : w->PageVisitCounter);
    // 18.
    ChangeViewerPageOnEvent(QStringLiteral("SideVisSkiftTil"));
    if (state.Closing)
        return;
    const QString startTimeline = pageDisplayIni().readString(page, QStringLiteral("StartTimelineSideVis"), QStringLiteral("0"));
    const QString stopTimeline = pageDisplayIni().readString(page, QStringLiteral("StopTimelineSideVis"), QStringLiteral("0"));
    if (startTimeline != QLatin1String("0") && b.StartTimeline)
        b.StartTimeline(startTimeline);
    if (stopTimeline != QLatin1String("0") && b.StopTimeline)
        b.StopTimeline(stopTimeline);
    // 19. A scanning page takes the keyboard, so the switches reach it.
    if (viewerScanSwitch().state.phase != core::ScanNone)
        w->setFocus();
    // Asked of the page itself: a page outside the list leaves the position where it was.
    if (TfmSideliste *pageList = viewerWindows().fmSideliste) {
        const int count = pageList->pageCount();
        bool amongLastTwo = false;
        for (int i = qMax(0, count - 2); i < count; ++i)
            amongLastTwo = amongLastTwo || pageList->pageNumberAt(i) == state.CurrentPage;
        if (!amongLastTwo)
            w->pnlSlut()->hide();
    }
    // 20.
    call(b.RunPageLink);
    // 21. The switch keys are the scanner's only on a page that scans.
    SetViewerScanKeys();
    // 22.
    platform::Timer *autoskift = w->timer(QStringLiteral("tiAutoskift"));
    autoskift->setInterval(pageDisplayIni().readInteger(QStringLiteral("Lyd"), QStringLiteral("Delay"), 1000));
    if (!w->pnlSlut()->isVisible() && pageDisplayIni().readBool(QStringLiteral("Projekt"), QStringLiteral("Autoskift"), false))
        autoskift->start();
    // 23.
    call(b.PrepareLineReader);
    w->timer(QStringLiteral("tiChangingPage"))->stop();
    // 24.
    if (pageDisplayIni().readBool(page, QStringLiteral("AfslutSideVis"), false)) {
        platform::WaitWithMessages(PageDisplayTiming().closeWaitMs);
        w->QuitViewer(false, false);
        return;
    }
    // 25.
    ClearViewerSelection();
    TfmSideliste *pageList = viewerWindows().fmSideliste;
    const bool firstPage = pageList && pageList->firstPageNumber() == state.CurrentPage;
    const QString user = b.ActualUser ? b.ActualUser() : QStringLiteral("Unassigned");
    if (!firstPage && pageDisplayIni().readBool(QStringLiteral("Project"), QStringLiteral("shUser"), false)
        && user != QLatin1String("Unassigned"))
        settings.writeInteger(state.ProjectName, user + QStringLiteral("LastPage"), state.CurrentPage);
    // 26.
    call(b.DrawCopyBackgroundBubbles);
    // Gaze control switched off for this project by the user registers no targets.
    if (!ViewerGazeDisabled())
        call(b.RegisterGazeRegions);
    state.PageChanging = false;
    if (TSideDesign *userSettings = viewerWindows().SideDesign)
        userSettings->LoadSettingsFormValues();
    w->timer(QStringLiteral("tiSpeekTextboxes"))->start();
}

} // namespace quorelle::viewer
