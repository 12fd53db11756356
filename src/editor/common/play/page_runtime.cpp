/*
 * Answers questions about the current page and prepares it for play, taking the project and object
 * list from the main window at the time of the call. Video state and spoken text come from the
 * media code through a short-lived EditorPageBuildHost. BuildScanList turns the page's scanning
 * keys into a list and a mode for ScanningServices.
 */
#include "editor/common/play/page_runtime.h"

#include "core/play/event_keys.h"
#include "core/play/object_click_action.h"
#include "core/project/ini_document.h"
#include "core/project/media_listing.h"
#include "core/project/object_names.h"
#include "editor/common/editor_page_build_host.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/text_to_speech.h"
#include "editor/common/scanning_services.h"
#include "media/page/page_objects.h"
#include "platform/timer.h"

#include <QWidget>

namespace quorelle::editor {

bool HasClickAction(const QString &name, const QString &mode)
{
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing())
        return false;
    const core::ClickActionPlace place{w->DataFolder(), w->CurrentPage(), w->PointEventList()};
    return core::ObjectHasClickAction(w->ProjectIni(), place, name, mode, core::mediaListing());
}

void SendHotspotsToBack()
{
    MainWindowServices *w = mainWindow();
    if (!w || w->MultiPasteRunning())
        return;
    // Lowering puts a widget beneath its siblings, so of two hotspots the later in the list ends
    // up lower. The page has to be lowered last, or the hotspots would end up behind it.
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        if (node->AObject && core::IsHotspotName(node->Navn, w->ProjectIni()))
            node->AObject->lower();
    }
    if (QWidget *page = w->Siden())
        page->lower();
}

bool IsNoVideoPlaying()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return true;
    EditorPageBuildHost host(*w);
    return media::IsNoVideoPlaying(host);
}

void SpeakTextFields(bool onlyMarked)
{
    MainWindowServices *w = mainWindow();
    if (!w || w->EditMode())
        return;
    EditorPageBuildHost host(*w);
    if (const QString text = media::PageTextToSpeak(host, onlyMarked); !text.isEmpty())
        SpeakText(text);
}

void BuildScanList()
{
    MainWindowServices *w = mainWindow();
    ScanningServices *s = scanning();
    if (!w || !s)
        return;
    // Mode 0 is set before the returns below, so that disabled scanning or edit mode does not
    // leave the previous page's mode in force.
    s->setScanMode(0);
    if (s->disableScanning())
        return;
    const QString page = QStringLiteral("Side") + QString::number(w->CurrentPage());
    const core::IniDocument &ini = w->ProjectIni();
    s->setLbScanObject(ini.readString(page, QStringLiteral("SkanObjstr"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    s->LoadScanFrameSettings();

    if (w->EditMode()) {
        for (platform::Timer *timer : {s->tiSkanTilObjekt(), s->tiStartSkanning(), s->tiBlink()})
            if (timer)
                timer->stop();
        s->ShowScanFrame(false);
        return;
    }

    const QString scanType = ini.readString(page, QStringLiteral("ScanType"), QStringLiteral("NoScan"));
    if (scanType == QLatin1String("LikeReading"))
        s->BuildScanOrder(2, 0);
    else if (scanType == QLatin1String("InCircle"))
        s->BuildScanOrder(5, 0);

    // The list is read back because BuildScanOrder orders the one the service holds. A list with
    // names gives mode 1 whatever the scan type: "a b" with ScanRows scans two objects, and only
    // an empty list with ScanRows gives mode 3.
    QStringList list = s->lbScanObject();
    int mode = list.isEmpty() ? (scanType == QLatin1String("ScanRows") ? 3 : 0) : 1;
    for (QString &name : list)
        name = s->GetShuffledCardName(name);
    QWidget *closingPanel = MainFormWidget(QStringLiteral("pnlSlut"));
    // The flag is read before it is set further down, so it tells whether scanning was active
    // before this page was prepared. The two buttons are enough for mode 1, so a page without
    // scanning of its own still offers them.
    if (s->ScanActiveInProject() && closingPanel && !closingPanel->isHidden()) {
        list << QStringLiteral("btnForfra") << QStringLiteral("btnStop2");
        mode = 1;
    }
    s->setLbScanObject(list);
    s->setScanMode(mode);
    for (const char *edge : {"shScanFeltTop", "shScanFeltBottom", "shScanFeltLeft", "shScanFeltRight"})
        if (QWidget *shape = MainFormWidget(QLatin1String(edge)))
            shape->raise();

    if (mode != 0) {
        s->setScanActiveInProject(true);
        s->setScanKey();
        // Automatic scanning is left to the start timer; without it, scanning is marked as started
        // and restarted at once.
        if (s->AutoScanOn()) {
            if (platform::Timer *start = s->tiStartSkanning())
                start->start();
        } else {
            s->setScanStarted(true);
            s->RestartScanning(true);
        }
    }
}

} // namespace quorelle::editor
