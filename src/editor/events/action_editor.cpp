/*
 * Refills the status window that shows which actions the selected object, text link or page has
 * for each trigger. UpdateActionEditor resets the grid, reads the project through one table of
 * trigger rows, writes texts and marks into the cells, and last settles by tab and selection which
 * grid cells are seen. Widgets are found by names put together from a family and a row, such as
 * "btnLyd" and "MK", so the form's names and these must agree. The window's Updating flag is true
 * for the whole refill.
 */
#include "editor/events/action_editor.h"
#include "core/play/object_effect_rules.h"

#include "core/play/event_keys.h"
#include "core/play/event_sounds.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/action_writers.h"
#include "editor/events/drag_drop_panel.h"
#include "editor/events/status_form.h"
#include "editor/project/page_lists.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>

namespace quorelle::editor {

namespace k = core::keys;

namespace {

/// Where one trigger row reads its keys; an empty key means the row has no such button.
struct RowKeys
{
    // Ends the names of the row's widgets: "MK" leads to btnLydMK, btnShowMK and imgAfslutMK.
    const char *row;
    // The section of the two object lists, then the keys of the objects to show and to hide.
    QString listSection, show, hide;
    // The page change: remoteKey is read only when pageKey holds a target, and its project name
    // then replaces the page's caption.
    QString pageSection, pageKey, remoteKey;
    // File name of the row's sound in the sound folder, without extension.
    QString soundStem;
    // Where the close and timeline keys are read. With a link selected this is the text field's
    // section, while the lists stay with the link's.
    QString ownSection, close, startTimeline, stopTimeline;
    QString videoSection, video;
};


// Searches the whole tree below the window, not just its direct children. The result is null when
// the name is missing or belongs to another type, so callers test it.
template <typename T>
T *child(QWidget *status, const char *name)
{
    return status->findChild<T *>(QLatin1String(name));
}

// A changed tick sends the box's signals just as a click does; during a refill Updating is true
// while they arrive.
void setCheck(QWidget *status, const char *name, bool on)
{
    if (auto *box = child<QCheckBox>(status, name))
        box->setChecked(on);
}

void showChild(QWidget *status, const QString &name, bool show)
{
    if (QWidget *w = status->findChild<QWidget *>(name))
        w->setVisible(show);
}

/// The grey state of a check box over the selected objects: ticked when all agree on
/// true, clear when all agree on false, grey otherwise.
void setCheckOver(QWidget *status, const char *name, const core::IniDocument &ini, const QStringList &objects,
                  const QString &key, bool whenMissing)
{
    auto *box = child<QCheckBox>(status, name);
    if (!box)
        return;
    // Counts the objects whose key is on. Of three objects, none gives clear, three give ticked,
    // and one or two give grey.
    int on = 0;
    for (const QString &object : objects)
        on += ini.readBool(object, key, whenMissing) ? 1 : 0;
    box->setTristate(true);
    // Zero is tested first, so an empty selection reads as clear and not as ticked.
    box->setCheckState(on == 0 ? Qt::Unchecked : on == objects.size() ? Qt::Checked : Qt::PartiallyChecked);
}

/// The name of the sound file stored under `base` (folder and stem), as the players pick it.
QString storedSoundName(const QString &base)
{
    // The order decides when several files share a stem: with both a .mp3 and a .wav there, the
    // .mp3 is named.
    for (const char *ext : {".mp3", ".wav", ".wma"})
        if (QFileInfo::exists(base + QLatin1String(ext)))
            return QFileInfo(base + QLatin1String(ext)).fileName();
    return QStringLiteral(""); // not null, so an earlier object's hint does not stay
}

} // namespace

QString PageTargetCaption(int code)
{
    // These codes stand for moves rather than for a certain page, so they have fixed captions;
    // other codes go on to GetPageCaption. The texts are translated at each call, not when the
    // table is made, so the table itself holds no language.
    static const struct
    {
        int code;
        const char *text;
    } specials[] = {{core::kPageBack, "#Sidst besøgte"},        {core::kPageNextInList, "#Frem"},
                    {core::kPagePreviousInList, "#Tilbage"},     {core::kPageClosing, "Til slutning"},
                    {core::kPageAfterLastVisit, "#Sidste + 1"}, {core::kPageRandom, "#Tilfældig"}};
    for (const auto &special : specials)
        if (special.code == code)
            return core::TranslateText(QString::fromUtf8(special.text));
    return GetPageCaption(code);
}

ObjectEffectFields ReadObjectEffectFields(const core::IniDocument &project, const QString &name)
{
    ObjectEffectFields fields;
    fields.effect = project.readInteger(name, QStringLiteral("OEEffect"), 0);
    // The default speed depends on the effect, so the effect is read first: effect 1 without a
    // stored speed gets 60, any other value 200.
    fields.speed = project.readInteger(name, QStringLiteral("OESpeed"), fields.effect == 1 ? 60 : 200);
    fields.duration = project.readInteger(name, QStringLiteral("OEDuration"), -1);
    // Asked by the object's name alone; the project passed in is not handed on.
    fields.highlightEnabled = HasClickAction(name, QStringLiteral("All"));
    // One stored number carries the three tick boxes, and a missing one is decoded as -1.
    const core::HighlightBoxes boxes =
        core::HighlightBoxesFromCode(project.readInteger(name, QStringLiteral("HighlightStyle"), -1));
    fields.animate = boxes.animate;
    fields.frame = boxes.frame;
    fields.shadow = boxes.shadow;
    return fields;
}

void UpdateActionEditor(const QString &section)
{
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing())
        return;
    // Without an open status window there is nothing to refill, and the return comes before any
    // key is purged.
    auto *status = qobject_cast<TfmStatus *>(toolWindow(QStringLiteral("TfmStatus")));
    if (!status)
        return;
    // Setting ticks, texts and values sends the same signals as the user's own changes; the flag
    // marks the time in which they come from here. No return may be added between this line and
    // the reset at the end, or the flag would stay true.
    status->Updating = true;
    // Comes before the first key is read, so the cells show the section as the purge leaves it.
    PurgeObjectKeys(section);
    const core::IniDocument &ini = w->ProjectIni();
    const int page = w->CurrentPage();
    const QString pageSec = core::pageSection(page);
    const QString number = QString::number(page);
    const QString soundFolder = w->DataFolder() + QStringLiteral("lyd/");
    // Tab 0 carries the rows MK, MI, MU and SV, tab 2 the points rows PO and PV; the tests below
    // depend on these numbers.
    const int tab = status->PageControl1->currentIndex();
    const bool link = w->LinkSelected();
    const bool pageSelected = IsPageSelected();
    const bool objectSelected = IsAnyObjectSelected();
    // With a text link selected the link's own lists and page change come from its section,
    // the rest from the text field holding it.
    const QString fieldSection = link && w->SelectObject().Ctrl ? w->SelectObject().Ctrl->objectName() : section;

    // Points and page options.
    setCheck(status, "cbSV", IsPointEvent(number + QStringLiteral("_SV")));
    // A page without this key counts as on.
    setCheck(status, "cbScoreOnlyOnce", ini.readBool(pageSec, k::ScoreOnlyOnce, true));
    // For page 7 this asks for "7BG.wav" in the sound folder.
    setCheck(status, "cbSoundEx", core::EventSoundExists(soundFolder + number + QStringLiteral("BG.wav")));

    // Reset the grid.
    for (ActionButton *button : status->findChildren<ActionButton *>()) {
        // Cells return to "0" without a frame, so an action removed since the last refill leaves
        // no trace. The random-page buttons and the action buttons not named "btn" are marks: they
        // are hidden here and shown again only by the row that needs them.
        if (button->objectName().startsWith(QLatin1String("btn")) &&
            !button->objectName().startsWith(QLatin1String("btnRandomPages"))) {
            button->setText(QStringLiteral("0"));
            button->setFrameShape(QFrame::NoFrame);
        } else {
            button->hide();
        }
    }
    for (QLabel *mark : status->findChildren<QLabel *>())
        if (mark->objectName().startsWith(QLatin1String("imgEffect")))
            mark->hide();

    if (tab != 2) {
        // The first test that holds gives the title, and the link comes before the text field that
        // holds it. If none holds, the window keeps its title, as it does on tab 2.
        QString title;
        if (pageSelected)
            title = core::TranslateText(QStringLiteral("Programmering af \"Siden\""));
        else if (link)
            title = core::TranslateText(QStringLiteral("Programmering af link: \"")) + w->SelectedLinkText() +
                    QLatin1Char('"');
        else if (IsImageSelected())
            title = core::TranslateText(QStringLiteral("Programmering af \"Billede\""));
        else if (IsTextFieldSelected())
            title = core::TranslateText(QStringLiteral("Programmering af \"Tekstfelt\""));
        else if (IsButtonSelected())
            title = core::TranslateText(QStringLiteral("Programmering af \"Knap\""));
        else if (IsHotspotSelected())
            title = core::TranslateText(QStringLiteral("Programmering af \"Hotspot\""));
        else if (IsShapeSelected())
            title = core::TranslateText(QStringLiteral("Programmering af \"Figur\""));
        else if (IsVideoSelected())
            title = core::TranslateText(QStringLiteral("Programmering af \"Video\""));
        else if (IsGifSelected())
            title = core::TranslateText(QStringLiteral("Programmering af \"Gif-billede/Animation\""));
        if (!title.isEmpty())
            status->setWindowTitle(title);
    }

    // The DD row's keys are made from the target's name, so each drop target has its own pair of
    // lists.
    const QString target = actionEditorState().DTDropTarget;
    // The values follow the order of the fields in RowKeys. With a link selected the MK row
    // switches to the link's keys: lists and page change from the link's section, sound, close,
    // timelines and video from the text field's. An empty key turns that part of a row off: DD has
    // only its two lists, PV neither lists, timelines nor video, and SV no video. An object K0S1
    // has the sound stem "K0S1MI" in row MI, while page 7 has plain "7" in row SV.
    const RowKeys rows[] = {
        {"MK", section, link ? k::LinkKlikVis : k::MusKlikVis, link ? k::LinkKlikSkjul : k::MusKlikSkjul, section,
         link ? k::LinkKlikSkiftTil : k::SkiftTil, link ? k::LinkKlik_2P : k::MK_2P, fieldSection, fieldSection,
         link ? k::AfslutLinkKlik : k::AfslutMusKlik, link ? k::StartTimelineLinkKlik : k::StartTimelineMusKlik,
         link ? k::StopTimelineLinkKlik : k::StopTimelineMusKlik, fieldSection,
         link ? k::StartVideoLinkKlik : k::StartVideoMusKlik},
        {"MI", section, k::MusIndVis, k::MusIndSkjul, section, k::MusIndSkiftTil, k::MusInd_2P,
         section + QStringLiteral("MI"), section, k::AfslutMusInd, k::StartTimelineMusInd, k::StopTimelineMusInd,
         section, k::StartVideoMusInd},
        {"MU", section, k::MusUdVis, k::MusUdSkjul, section, k::MusUdSkiftTil, k::MusUd_2P,
         section + QStringLiteral("MU"), section, k::AfslutMusUd, k::StartTimelineMusUd, k::StopTimelineMusUd,
         section, k::StartVideoMusUd},
        {"SV", pageSec, k::SideVisVisObjekt, k::SideVisSkjulObjekt, pageSec, k::SideVisSkiftTil, k::SideVis_2P,
         number, pageSec, k::AfslutSideVis, k::StartTimelineSideVis, k::StopTimelineSideVis, {}, {}},
        {"DD", section, k::DD_Vis(target), k::DD_Skjul(target), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}},
        {"PO", pageSec, k::OnScoreVis, k::OnScoreSkjul, pageSec, k::OnScorePage, k::OnScore_2P,
         number + QStringLiteral("PO"), pageSec, k::AfslutOnScore, k::StartTimelineOnScore, k::StopTimelineOnScore,
         core::videoSection(page), k::StartVideoOnScore},
        {"PV", {}, {}, {}, QStringLiteral("Project"), k::PageVisitedPage, k::PageVisited_2P, QStringLiteral("PV"),
         QStringLiteral("Project"), k::AfslutPageVisited, {}, {}, {}, {}},
    };

    auto set = [status](const QString &name, const QString &text, const QString &hint = QString()) {
        if (ActionButton *button = status->button(name)) {
            button->setText(text);
            // A null hint leaves the tool tip alone, an empty one that is not null clears it. A
            // button that does not exist is passed over, so a row may lack a cell.
            if (!hint.isNull())
                button->setToolTip(hint);
        }
    };
    auto mark = [status](const QString &name, bool show) { showChild(status, name, show); };

    // Gathered over all rows: objects that some trigger shows and that are hidden when the page
    // starts, each named once.
    QStringList startHidden;
    for (const RowKeys &r : rows) {
        const QString row = QLatin1String(r.row);
        // The rows of the grid on tab 0. In the other rows a page change leaves the tool tip alone
        // and shows no random-page button.
        const bool hintRow = row == QLatin1String("MK") || row == QLatin1String("MI") || row == QLatin1String("MU") ||
                             row == QLatin1String("SV");
        // Sounds.
        if (!r.soundStem.isEmpty()) {
            const bool exists = core::EventSoundExists(soundFolder + r.soundStem + QStringLiteral(".wav"));
            // A bare frame told the author nothing: the cell shows a note, its hint the file
            // the players will play.
            if (exists)
                set(QStringLiteral("btnLyd") + row, QStringLiteral("♪"), storedSoundName(soundFolder + r.soundStem));
            const bool pointsRow = row == QLatin1String("PO") || row == QLatin1String("PV");
            // The cell's text is set on every tab, but its mark only on the tab the row belongs
            // to.
            mark(QStringLiteral("imgLyd") + row, exists && (pointsRow ? tab == 2 : tab == 0));
        }
        // Show and hide.
        if (!r.show.isEmpty()) {
            for (const auto &[family, key] : {std::pair{QStringLiteral("Show"), r.show}, std::pair{QStringLiteral("Hide"), r.hide}}) {
                const QString list = ini.readString(r.listSection, key, QString());
                // An empty text and "0" both mean no objects; the cell keeps the "0" of the reset.
                if (list.isEmpty() || list == QLatin1String("0"))
                    continue;
                // Names alone left the author guessing which button "K0S1" was.
                const QString shown = ObjectLabels(list);
                set(QStringLiteral("btn") + family + row, shown,
                    core::TranslateText(QStringLiteral("Valgte objekter ")) + shown);
                mark(QStringLiteral("imgEffect") + family + row, tab == 0);
                // Only show lists count here. With "K0S1 K1S1" stored and VisObjekt false for
                // K1S1, only K1S1 is added; a missing VisObjekt counts as visible.
                if (family == QLatin1String("Show"))
                    for (const QString &name : list.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        if (!ini.readBool(name, k::VisObjekt, true) && !startHidden.contains(name))
                            startHidden << name;
            }
        }
        // Page change.
        if (!r.pageKey.isEmpty()) {
            const int code = core::readPageTarget(ini, r.pageSection, r.pageKey, core::kNoTarget);
            // Both codes leave the cell as it was reset, as if no page change were stored.
            if (code != core::kNoTarget && code != core::kClosingListPage) {
                const QString remote = core::readOtherProject(ini, r.pageSection, r.remoteKey, QString());
                // Backslashes are turned first, because QFileInfo takes them as separators only on
                // Windows: "..\quiz\main.ini" is shown as "main.ini".
                const QString text = !remote.isEmpty()
                                         ? QFileInfo(QString(remote).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName()
                                         : PageTargetCaption(code);
                set(QStringLiteral("btnSideskift") + row, text, hintRow ? text : QString());
                mark(QStringLiteral("btnRandomPages") + row, code == core::kPageRandom && hintRow && tab == 0);
            }
        }
        // Link.
        if (row == QLatin1String("MK") || row == QLatin1String("SV")) {
            // For the MK row the file to open is read from the text field even when a link in it
            // is selected.
            const QString linkSection = row == QLatin1String("MK") ? fieldSection : pageSec;
            // Only whether something is stored counts. The empty text replaces the "0" of the
            // reset.
            if (!ini.readString(linkSection, k::ExeFile, QString()).isEmpty())
                set(QStringLiteral("btnLink") + row, QString());
        }
        // Video.
        // An emptied caption left a bare frame: the cell names the video the way the show
        // and hide cells name their targets.
        if (!r.video.isEmpty()) {
            const QString video = core::readVideoName(ini, r.videoSection, r.video);
            if (!video.isEmpty()) {
                const QString shown = ObjectLabels(video);
                set(QStringLiteral("btnStartVideo") + row, shown, core::TranslateText(QStringLiteral("Valgte objekter ")) + shown);
                // Shown whatever the tab, like the timeline and close marks below. The visibility
                // loop near the end hides these marks again for grid cells that are not offered.
                mark(QStringLiteral("imgStartVideo") + row, true);
            }
        }
        // Timelines.
        for (const auto &[family, key] :
             {std::pair{QStringLiteral("StartTimeline"), r.startTimeline}, std::pair{QStringLiteral("StopTimeline"), r.stopTimeline}}) {
            // DD and PV have no timeline keys.
            if (key.isEmpty())
                continue;
            const QString name = core::readTimelineName(ini, r.ownSection, key);
            if (name.isEmpty())
                continue;
            set(QStringLiteral("btn") + family + row, name, core::TranslateText(QStringLiteral("Valgte tidslinier ")) + name);
            mark(QStringLiteral("img") + family + row, true);
        }
        // Close.
        if (!r.close.isEmpty() && ini.readBool(r.ownSection, r.close, false)) {
            set(QStringLiteral("btnAfslut") + row, QString());
            mark(QStringLiteral("imgAfslut") + row, true);
        }
    }
    if (auto *hidden = status->findChild<QLabel *>(QStringLiteral("lbStartsHidden"))) {
        hidden->setText(core::TranslateText(QStringLiteral("Starter skjult på siden: ")) +
                        startHidden.join(QStringLiteral(", ")));
        // The text is set in any case, but the line is seen only on tab 0 and with at least one
        // name in it.
        hidden->setVisible(!startHidden.isEmpty() && tab == 0);
    }
    // Must follow the rows, since isSet is asked about the texts they have written. Cells not set
    // keep the bare look of the reset.
    for (ActionButton *button : status->findChildren<ActionButton *>())
        if (button->objectName().startsWith(QLatin1String("btn")) && button->isSet() &&
            !button->objectName().startsWith(QLatin1String("btnRandomPages")))
            button->setFrameShape(QFrame::Box);

    if (auto *addImage = child<QCheckBox>(status, "cbAddImage"))
        addImage->setEnabled(IsButtonSelected());
    showChild(status, QStringLiteral("pnlShowHide"), false);

    // Drag and drop.
    w->FreeAllDragDropHandles();
    const QStringList targets = core::readObjectList(ini, section, k::DDTargets);
    if (auto *list = child<QListWidget>(status, "ListBox1")) {
        FillDropTargetList(list, targets);
        // The chosen targets are seen, one as well as several.
        list->setVisible(!targets.isEmpty());
        if (!targets.isEmpty()) {
            // The last row is taken to be the last target, so the list has to be filled in the
            // order of the targets.
            list->setCurrentRow(int(targets.size()) - 1);
            actionEditorState().DTDropTarget = targets.last();
        }
    }
    for (const char *name : {"lbDrop2a", "lbDrop2b", "imgDrop"})
        showChild(status, QLatin1String(name), targets.size() > 1);
    // The old handles were freed before the targets were read, so these replace them. Without a
    // selected object the page is left without handles.
    if (objectSelected)
        actionEditorNeighbours().PlaceDragDropHandles(section, targets, actionEditorState().DTDropTarget,
                                                      ini.readBool(section, k::Dragable, false));
    setCheck(status, "cbLockOnDrop", ini.readBool(QStringLiteral("Project"), k::LockOnDrop, false));
    setCheck(status, "cbCentrer", ini.readBool(QStringLiteral("Project"), k::DDCenter, false));
    const QStringList selected = w->meSelectList();
    // Up to one selected object shows its own state; two or more share a box that may turn grey.
    if (selected.size() < 2) {
        // An earlier selection of several objects may have left the boxes with a third state,
        // which a single object must not offer.
        for (const char *name : {"cbJumpBack", "cbDragable"})
            if (auto *box = child<QCheckBox>(status, name))
                box->setTristate(false);
        // A missing key counts as on when the object has a drop target and as off when it has
        // none.
        setCheck(status, "cbJumpBack", ini.readBool(section, k::JumpBack, !targets.isEmpty()));
        setCheck(status, "cbDragable", ini.readBool(section, k::Dragable, false));
    } else {
        setCheckOver(status, "cbJumpBack", ini, selected, k::JumpBack, false);
        // Of two objects with only one dragable, the box turns grey.
        setCheckOver(status, "cbDragable", ini, selected, k::Dragable, false);
    }

    setCheck(status, "cbDisableClickOnPageSound", ini.readBool(pageSec, k::AOS, false));
    // The point events are named after the object, "K0S1_MK" for example, so without an object
    // there is nothing to ask and the boxes keep their ticks.
    if (objectSelected) {
        setCheck(status, "cbMK", IsPointEvent(section + QStringLiteral("_MK")));
        setCheck(status, "cbMI", IsPointEvent(section + QStringLiteral("_MI")));
        setCheck(status, "cbMu", IsPointEvent(section + QStringLiteral("_MU")));
        setCheck(status, "cbRT", IsPointEvent(section + QStringLiteral("_RT")));
    }
    if (auto *maxPoint = child<QSpinBox>(status, "seMaxPoint"))
        maxPoint->setValue(ini.readInteger(pageSec, k::MaxPoint, 0));
    if (auto *visits = child<QSpinBox>(status, "sePageVisit"))
        visits->setValue(ini.readInteger(QStringLiteral("Project"), k::PageVisitMax, 0));

    // Which trigger rows the selection offers.
    const char *gridRows[] = {"MK", "MI", "MU", "SV"};
    for (ActionButton *button : status->findChildren<ActionButton *>()) {
        const QString name = button->objectName();
        if (!name.startsWith(QLatin1String("btn")) || name.startsWith(QLatin1String("btnRandomPages")))
            continue;
        const QString row = ActionRowOf(button);
        bool gridRow = false;
        for (const char *r : gridRows)
            gridRow = gridRow || row == QLatin1String(r);
        // Buttons of the rows DD, PO and PV keep the visibility they have.
        if (!gridRow)
            continue;
        // The page offers only SV, an object MK, MI and MU, and a text link only MK, since a link
        // has no keys for the mouse entering or leaving. On a tab other than 0 no grid row is
        // offered.
        bool show = false;
        if (tab == 0) {
            if (row == QLatin1String("SV"))
                show = pageSelected;
            else if (objectSelected)
                show = row == QLatin1String("MK") || !link;
        }
        button->setVisible(show);
        // This step only hides. A hidden btnShowMU takes imgEffectShowMU with it; both prefixes
        // are tried, and a name that does not exist is passed over.
        if (!show)
            for (const QString &prefix : {QStringLiteral("img"), QStringLiteral("imgEffect")})
                for (const char *family : {"Lyd", "Afslut", "StartTimeline", "StopTimeline", "StartVideo", "Show", "Hide"})
                    if (name == QStringLiteral("btn") + QLatin1String(family) + row)
                        showChild(status, prefix + QLatin1String(family) + row, false);
    }
    // Usable only once the object has a RightText key, whatever its value.
    if (auto *rightText = child<QCheckBox>(status, "cbRT"))
        rightText->setEnabled(objectSelected && ini.valueExists(section, k::RightText));
    // A link has no MI or MU row, so its points for them cannot be ticked.
    for (const char *name : {"cbMI", "cbMu"})
        if (auto *box = child<QCheckBox>(status, name))
            box->setEnabled(!link);

    // Called while Updating is still true, because it belongs to the refill. It is told whether an
    // object is selected, as the section can also be that of the page.
    callIfFilled(actionEditorRoutines().showObjectEffect, ini, section, objectSelected);

    status->Updating = false;
}

} // namespace quorelle::editor
