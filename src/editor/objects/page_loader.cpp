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
#include "media/page/page_loading.h"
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

/// The editor builds each kind through its own builders, and reads pop-up objects into their
/// windows only in test mode.
class EditorPageLoad : public media::PageLoadHost
{
public:
    explicit EditorPageLoad(MainWindowServices &w) : m_w(w) {}
    core::IniDocument &userTemp() override { return m_w.UserTempIni(); }
    bool closing() const override { return m_w.Closing(); }
    QString objectKind(const QString &name) const override { return core::ObjectKindFromName(name, m_w.ProjectIni()); }
    bool readIntoPopUp(const QString &name) override { return pageNeighbours().ShowObjectPopUp(name, QStringLiteral("read")); }
    void prefetchPictures(const QStringList &names) override { PrefetchImageObjectPictures(names); }
    void build(media::PageObjectKind kind, const QString &name) override
    {
        switch (kind) {
        case media::PageObjectKind::Picture:
            LoadImageObject(name);
            break;
        case media::PageObjectKind::Gif:
            LoadGifObject(name);
            break;
        case media::PageObjectKind::TextField:
            LoadTextFieldObject(name);
            break;
        case media::PageObjectKind::Video:
            LoadVideoObject(name);
            break;
        case media::PageObjectKind::Flash:
            LoadFlashObject(name);
            break;
        case media::PageObjectKind::Shape:
            LoadShapeObject(name);
            break;
        case media::PageObjectKind::Button:
            LoadButtonObject(name);
            break;
        }
    }

private:
    MainWindowServices &m_w;
};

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
    // Every page shown passes here: only a list that named an object twice is written back.
    // Writing the unchanged file at each page turn was refused on a full or pulled drive each
    // time, and told as work that could not be saved.
    if (unique.isEmpty() || unique.size() == names.size())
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
    EditorPageLoad load(*w);
    // Closing may also begin while an object is built, as the builders let events run.
    if (!media::BuildPageObjects(load, names))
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
        if (control->isVisibleTo(w->Form()) && (answerField || doc.valueExists(name, QStringLiteral("RightText"))))
            media::PlaceAnswerPanelUnder(control, {w->pnlSletTekst(), w->btnOkRightText(), w->btnSletTekst()}, doc,
                                         !w->EditMode());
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
    QList<QPair<QString, QWidget *>> objects;
    for (PMyObject node = w->FirstObject(); node; node = node->PNext)
        objects.append({node->Navn, node->AObject});
    // The author still picks a drop target up in edit mode.
    media::RaisePageHotspots(objects, w->ProjectIni(), {w->DataFolder(), w->CurrentPage(), w->PointEventList()},
                             !w->EditMode());
}

} // namespace quorelle::editor
