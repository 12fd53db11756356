#include "editor/objects/page_loader.h"
#include "editor/common/windows/log_host.h"

#include "controls/pictures/picture_prefetch.h"
#include "core/files/safe_names.h"
#include "core/files/write_report.h"
#include "core/play/event_keys.h"
#include "core/play/object_click_action.h"
#include "core/project/ini_document.h"
#include "core/project/media_listing.h"
#include "core/project/object_names.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/play_arrow_marks.h"
#include "editor/common/windows/window_placement.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/page_build_guard.h"
#include "editor/objects/page_neighbour_services.h"
#include "editor/objects/page_object_controls.h"
#include "platform/timer.h"

#include <QCoreApplication>
#include <QSet>
#include <QWidget>

namespace quorelle::editor {

namespace {

QString pageLoaderPageSection(const MainWindowServices *w)
{
    return core::pageSection(w->CurrentPage());
}

PMyObject findNode(const MainWindowServices *w, const QString &name)
{
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        if (node->Navn == name)
            return node;
    }
    return nullptr;
}

void buildObject(MainWindowServices *w, const QString &name)
{
    const core::IniDocument &doc = w->ProjectIni();
    const QString kind = core::ObjectKindFromName(name, doc);
    const bool mayPopUp = kind == QLatin1String("billede") || kind == QLatin1String("gif")
        || kind == QLatin1String("tekst");
    if (mayPopUp && pageNeighbours().ShowObjectPopUp(name, QStringLiteral("read")))
        return;
    if (kind == QLatin1String("billede"))
        LoadImageObject(name);
    else if (kind == QLatin1String("gif"))
        LoadGifObject(name);
    else if (kind == QLatin1String("tekst"))
        LoadTextFieldObject(name);
    else if (kind == QLatin1String("video"))
        LoadVideoObject(name);
    else if (kind == QLatin1String("flash"))
        LoadFlashObject(name);
    else if (kind == QLatin1String("hotspot") || kind == QLatin1String("shape"))
        LoadShapeObject(name);
    else if (kind == QLatin1String("knap"))
        LoadButtonObject(name);
}

} // namespace

void DedupObjectNames()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // Keeping each name's first place is what removing the later one of every equal pair
    // comes to, in one pass instead of a walk per pair.
    const QStringList names = w->meObject();
    QStringList unique;
    QSet<QString> seen;
    for (const QString &name : names) {
        if (!seen.contains(name)) {
            seen.insert(name);
            unique.append(name);
        }
    }
    w->setMeObject(unique);
    if (unique.isEmpty())
        return;
    core::IniDocument &doc = w->ProjectIni();
    doc.writeString(pageLoaderPageSection(w), QStringLiteral("Objstr"), QLatin1Char(' ') + unique.join(QLatin1Char(' ')));
    core::ReportWrite(doc.updateFile());
}

void LoadPageObjects()
{
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing())
        return;
    // A page shown is a command too: writes that failed before are made again first.
    core::RetryPendingWrites();
    PageBuildScope building;
    core::IniDocument &doc = w->ProjectIni();
    const QString page = pageLoaderPageSection(w);

    w->setMeObject(doc.readString(page, QStringLiteral("Objstr"), QString())
                       .split(QLatin1Char(' '), Qt::SkipEmptyParts));
    DedupObjectNames();
    pageNeighbours().LoadScanSettings();
    pageNeighbours().LoadPageGridSettings();

    const QStringList names = w->meObject();
    core::IniDocument &temp = w->UserTempIni();
    PrefetchImageObjectPictures(names);
    struct Forget
    {
        ~Forget() { controls::ForgetPrefetchedPictures(); }
    } forget;
    for (const QString &name : names) {
        if (w->Closing())
            return;
        // The name becomes a file name below the data folder; one that is not a single path
        // component comes from a damaged or hostile file and is left out.
        if (!core::safePathComponent(name))
            continue;
        buildObject(w, name);
        temp.deleteKey(name, QStringLiteral("Increasing"));
        temp.deleteKey(name, QStringLiteral("left"));
        temp.deleteKey(name, QStringLiteral("top"));
    }
    // Closing may also begin while the last object is built, as the builders let events run.
    if (w->Closing())
        return;

    for (const QString &name : names)
        PostLoadObject(name);
    // The chosen answers of the log show on the page as it comes up.
    MarkEditorLoggedChoices();
    if (platform::Timer *timer = w->tiSpeekTextboxes())
        timer->start();
    if (QWidget *transition = w->epTransition(); transition && transition->isVisible())
        transition->raise();
    if (!w->EditMode()) {
        const int blend = doc.readInteger(page, QStringLiteral("BlendMemoryCards"), 1);
        for (int mode = 1; mode <= 4; ++mode) {
            if (blend == mode)
                pageNeighbours().ShuffleMemoryCards(mode);
        }
    }
    BringHotspotsToFront();
    w->Form()->update();
    if (!w->EditMode()) {
        if (platform::Timer *timer = w->tiAnimateGif())
            timer->start();
    }
    pageNeighbours().RefreshObjectList();
    QCoreApplication::processEvents();
    w->setSpellButton(FindSpellButton());
}

void PostLoadObject(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w || w->MultiPasteRunning())
        return;
    const PMyObject node = findNode(w, name);
    QWidget *control = node ? node->AObject : nullptr;
    if (control) {
        const core::IniDocument &doc = w->ProjectIni();
        QWidget *transition = w->epTransition();
        control->raise();
        if (transition && transition->isVisible())
            transition->raise();
        const bool visible = doc.readBool(name, QStringLiteral("VisObjekt"), true);
        SetGifAnimation(control, visible && !w->EditMode());
        control->setVisible(visible || w->EditMode());

        const bool answerField = doc.readString(pageLoaderPageSection(w), QStringLiteral("TextTarget"), QStringLiteral("xyzv")) == name;
        if (control->isVisibleTo(w->Form()) && (answerField || doc.valueExists(name, QStringLiteral("RightText")))) {
            control->setFocus();
            const bool ok = doc.readBool(name, QStringLiteral("ShowOkButton"), true);
            const bool erase = doc.readBool(name, QStringLiteral("ShowDeleteTextButton"), true);
            const bool backspace = doc.readBool(name, QStringLiteral("ShowBackSpace"), true);
            if (QWidget *panel = w->pnlSletTekst()) {
                panel->move(control->x(), control->y() + control->height());
                if (!w->EditMode())
                    panel->setVisible(ok || backspace || erase);
            }
            if (QWidget *okButton = w->btnOkRightText())
                okButton->setVisible(ok);
            if (QWidget *eraseButton = w->btnSletTekst())
                eraseButton->setVisible(erase);
        }
        if (!w->EditMode() && control->isVisibleTo(w->Form()) && name.startsWith(QLatin1Char('K'))
            && doc.readBool(name, QStringLiteral("SHVideo"), false)) {
            QCoreApplication::processEvents();
            pageNeighbours().ShowButtonAnimation(control);
        }
    }
    for (QWidget *front : {w->Tilbage(), w->Frem(), w->btnTools()}) {
        if (front)
            front->raise();
    }
    KeepToolSwitchOffObjects();
    ShowPlayArrowMarks();
}

void BringHotspotsToFront()
{
    MainWindowServices *w = mainWindow();
    if (!w || w->MultiPasteRunning())
        return;
    const core::IniDocument &doc = w->ProjectIni();
    const core::ClickActionPlace place{w->DataFolder(), w->CurrentPage(), w->PointEventList()};
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        if (node->AObject && node->Navn.startsWith(QLatin1Char('Q'))
            && !doc.readBool(node->Navn, QStringLiteral("AShape"), false)) {
            node->AObject->raise();
            // In test mode a drop target lets the learner's press reach the object below it; the
            // author still picks it up in edit mode.
            node->AObject->setAttribute(
                Qt::WA_TransparentForMouseEvents,
                !w->EditMode() && core::HotspotOnlyTakesDrops(doc, place, node->Navn, core::mediaListing()));
        }
    }
}

} // namespace quorelle::editor
