/*
 * Builds the window where an author attaches actions to the triggers of the selected page or
 * object, and carries out its clicks. Buttons are named prefix, family and row, as in "btnShowMK":
 * the constructor makes them from tables, connects them by name, and a handler reads the row back
 * from the end of the name. Row and selection lead to a section and key in the project ini; the
 * handler sets or removes the action there and the display is refreshed. Show, hide, page change
 * and sound also pass through the shared actionEditorState(), so its fields must be filled before
 * the routines that read them run.
 */
#include "editor/events/status_form.h"

#include "controls/services/button_texts.h"
#include "core/base/dialog_service.h"
#include "core/help/context_help.h"
#include "core/play/event_keys.h"
#include "core/play/object_effect_rules.h"
#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "core/project/settings_store.h"
#include "core/project/timeline_store.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/action_editor.h"
#include "editor/events/action_writers.h"
#include "editor/events/background_sound_options.h"
#include "editor/events/drag_drop_panel.h"
#include "editor/events/effect_list.h"
#include "editor/events/event_sound_commands.h"
#include "editor/events/link_panel.h"
#include "editor/events/select_form.h"
#include "editor/events/timeline_picker.h"
#include "editor/objects/object_writers.h"
#include "editor/project/project_load.h"
#include "editor/project/random_page_form.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quorelle::editor {

namespace k = core::keys;

namespace {

// Row codes that end a button's object name. The constructor makes grid buttons with makeRow for
// the first seven; the key routines and showOrHide also accept some of the other five, whose
// senders may sit in another window.
const char *const kRows[] = {"MK", "MI", "MU", "SV", "DD", "PO", "PV", "RT", "WT", "MD", "MR", "MW"};
// The index here is also the column: family c goes into grid column c + 1, under kColumnHeads[c].
// A new family needs an entry at the same place in both tables, and the literal 9 raised in the
// loops that make the heads, build a row and translate the heads.
const char *const kFamilies[] = {"Show", "Hide", "Sideskift", "Lyd", "Link", "Afslut", "StartTimeline", "StopTimeline", "StartVideo"};
// The last column starts a video; a second bare "Start" beside the timeline's read as the same.
const char *const kColumnHeads[] = {"Vis", "Skjul", "Sideskift", "Lyd", "Link", "Luk", "Start", "Stop", "Start video"};
// In the order of gridRows in the constructor (MK, MI, MU, SV), since lbRow0 to lbRow3 are matched
// by index. The leading blanks are part of the text handed to TranslateText, so trimming them
// would change what is looked up.
const char *const kRowHeads[] = {" Mus Klik", " Mus Ind", "Mus Ud", " Side Vis"};

// Decides which cells of a row exist. MK gets all nine families, MI eight (no link), SV eight (no
// video start) and PV three. A cell left out has no widget at all, so a later lookup by its name
// gives null.
bool hasButton(const QString &family, const QString &row)
{
    if (family == QLatin1String("Link"))
        return row == QLatin1String("MK") || row == QLatin1String("SV");
    if (family == QLatin1String("StartVideo") && row == QLatin1String("SV"))
        return false;
    if (row == QLatin1String("PV"))
        return family == QLatin1String("Sideskift") || family == QLatin1String("Lyd") || family == QLatin1String("Afslut");
    return true;
}

// Null is a possible answer, and the callers here test for it before they use the main window.
MainWindowServices *statusFormW()
{
    return mainWindow();
}

// Takes the untranslated source text as UTF-8. It is decoded before the translation because
// several of the messages hold letters such as "ø" and "å".
void statusFormMessage(const char *text)
{
    core::dialogs().information(core::TranslateText(QString::fromUtf8(text)));
}

bool objectOrPageSelected()
{
    return IsAnyObjectSelected() || IsPageSelected();
}

// Without a main window the section of page 0 is returned, so callers get a name and need no test
// of their own.
QString statusFormPageSection()
{
    return core::pageSection(statusFormW() ? statusFormW()->CurrentPage() : 0);
}

// Makes the page the selection. The old selection is cleared before the page control is set, so
// the page is what remains. The tag is emptied as well, because showOrHide uses it as the section
// name when a link is selected.
void selectPage()
{
    MainWindowServices *m = statusFormW();
    if (!m)
        return;
    ClearSelection();
    m->SelectObject().Ctrl = m->Siden();
    m->SelectObject().sTag.clear();
}

// Tells a click on a text link from a click on the object itself; the key routines below use it to
// choose between the "LinkKlik" and the "MusKlik" keys of row MK.
bool textLink()
{
    return statusFormW() && statusFormW()->LinkSelected();
}

// Called after a change to the project's actions, so that the counts and marks follow what is now
// stored. The show and hide handler also relies on this, since it asks the button itself whether
// an action is set.
void refresh()
{
    UpdateActionEditor(SelectedObjectName());
}

/// The stored key of a trigger row for a family whose keys name their trigger, and its
/// section; empty key for a row the family does not serve.
struct RowKey
{
    // An object's name, a page or video section, or "Project", depending on the trigger. It can be
    // empty when nothing is selected, which the callers test along with the key.
    QString section;
    QString key;
};

// The mouse and drop rows store under the selected object, SV and PO under the current page, and
// PV under the section "Project". The key for DD is made from the drop target as well as the
// family. For example, row "MU" gives the object's name with AfslutMusUd, while "RT" gives an
// empty pair and the click does nothing.
RowKey closeKey(const QString &row)
{
    const QString target = actionEditorState().DTDropTarget;
    if (row == QLatin1String("MK"))
        return {SelectedObjectName(), textLink() ? QString(k::AfslutLinkKlik) : QString(k::AfslutMusKlik)};
    if (row == QLatin1String("MI"))
        return {SelectedObjectName(), k::AfslutMusInd};
    if (row == QLatin1String("MU"))
        return {SelectedObjectName(), k::AfslutMusUd};
    if (row == QLatin1String("DD"))
        return {SelectedObjectName(), k::DD_Afslut(target)};
    if (row == QLatin1String("SV"))
        return {statusFormPageSection(), k::AfslutSideVis};
    if (row == QLatin1String("PO"))
        return {statusFormPageSection(), k::AfslutOnScore};
    if (row == QLatin1String("PV"))
        return {QStringLiteral("Project"), k::AfslutPageVisited};
    return {};
}

// Start and stop share the rows MK to PO, with a separate key each. Row MK has four outcomes:
// start or stop, each for a link or an object. Starting from MK with a link selected gives
// StartTimelineLinkKlik, and stopping gives StopTimelineLinkKlik.
RowKey timelineKey(const QString &row, bool start)
{
    const QString target = actionEditorState().DTDropTarget;
    const QString object = SelectedObjectName();
    const bool link = textLink();
    if (row == QLatin1String("MK"))
        return {object, start ? (link ? QString(k::StartTimelineLinkKlik) : QString(k::StartTimelineMusKlik))
                              : (link ? QString(k::StopTimelineLinkKlik) : QString(k::StopTimelineMusKlik))};
    if (row == QLatin1String("MI"))
        return {object, start ? k::StartTimelineMusInd : k::StopTimelineMusInd};
    if (row == QLatin1String("MU"))
        return {object, start ? k::StartTimelineMusUd : k::StopTimelineMusUd};
    if (row == QLatin1String("DD"))
        return {object, start ? k::DD_StartTimeline(target) : k::DD_StopTimeline(target)};
    if (row == QLatin1String("SV"))
        return {statusFormPageSection(), start ? k::StartTimelineSideVis : k::StopTimelineSideVis};
    if (row == QLatin1String("PO"))
        return {statusFormPageSection(), start ? k::StartTimelineOnScore : k::StopTimelineOnScore};
    // The rows below have a start key but no stop key. Returning the empty pair here makes
    // toggleTimeline leave without touching the project, where otherwise a stop would be stored as
    // a start.
    if (!start)
        return {};
    if (row == QLatin1String("RT"))
        return {object, k::StartTimelineSucces};
    if (row == QLatin1String("WT"))
        return {object, k::StartTimelineError};
    if (row == QLatin1String("MD"))
        return {statusFormPageSection(), k::StartTimelineMemory};
    if (row == QLatin1String("MR"))
        return {statusFormPageSection(), k::StartTimelineMemoryR};
    if (row == QLatin1String("MW"))
        return {statusFormPageSection(), k::StartTimelineMemoryW};
    return {};
}

// Row PO is stored in the page's video section, not in the page section that the close and
// timeline keys use. SV and PV have no entry, which agrees with hasButton giving them no video
// button.
RowKey videoKey(const QString &row)
{
    const QString object = SelectedObjectName();
    if (row == QLatin1String("MK"))
        return {object, textLink() ? QString(k::StartVideoLinkKlik) : QString(k::StartVideoMusKlik)};
    if (row == QLatin1String("MI"))
        return {object, k::StartVideoMusInd};
    if (row == QLatin1String("MU"))
        return {object, k::StartVideoMusUd};
    if (row == QLatin1String("DD"))
        return {object, k::DD_StartVideo(actionEditorState().DTDropTarget)};
    if (row == QLatin1String("PO"))
        return {core::videoSection(statusFormW() ? statusFormW()->CurrentPage() : 0), k::StartVideoOnScore};
    return {};
}

// An object's kind is worked out from its name together with the project ini. The search stops at
// the first video, and without a main window the answer is false.
bool pageHasVideoObject()
{
    MainWindowServices *m = statusFormW();
    if (!m)
        return false;
    for (const QString &name : m->meObject())
        if (core::ObjectKindFromName(name, m->ProjectIni()) == QLatin1String("video"))
            return true;
    return false;
}

} // namespace

// "btnStartTimelineMK" and "imgLydMK" both give "MK". The comparison is case-sensitive, so a name
// ending in "Mu" gives no row. A null sender or an unknown ending gives an empty string, which the
// handlers treat as no matching row.
QString ActionRowOf(const QObject *sender)
{
    const QString name = sender ? sender->objectName() : QString();
    for (const char *row : kRows)
        if (name.endsWith(QLatin1String(row)))
            return QLatin1String(row);
    return {};
}

// The object name is the button's identity: wire finds it by that name and ActionRowOf reads the
// row from it, so renaming a button cuts it off from its handler. The text starts as "0", which
// the legend explains as nothing programmed.
ActionButton::ActionButton(const QString &name, QWidget *parent)
    : QLabel(QStringLiteral("0"), parent)
{
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setMinimumSize(40, 20);
    setFrameShape(QFrame::NoFrame);
}

// A click counts when the left button is released inside the label, so dragging off it before
// letting go cancels, as on an ordinary push button. The signal is sent last, after the label has
// handled the event.
void ActionButton::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// The window is looked up afresh because the buttons sit in nested panels. In a window of another
// type the cast gives null and the hover does nothing more.
void ActionButton::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    if (auto *status = qobject_cast<TfmStatus *>(window()))
        status->btnShowMKMouseEnter(this);
}

// Makes and names the widgets first and connects them afterwards by name. A lookup finds only
// children that exist, so a makeRow call moved below the wiring loop would leave its buttons
// without handlers. The panel builders run after the group boxes they fill, and texts and sizes
// come last.
TfmStatus::TfmStatus(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmStatus"));
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    auto *overview = new QWidget;
    overview->setObjectName(QStringLiteral("tsOverview"));
    auto *other = new QWidget;
    other->setObjectName(QStringLiteral("tsOther"));
    auto *points = new QWidget;
    points->setObjectName(QStringLiteral("tsPoint"));
    PageControl1->addTab(overview, QString());
    PageControl1->addTab(other, QString());
    PageControl1->addTab(points, QString());

    auto *grid = new QGridLayout(overview);
    // Heads as wide as "Page change" ran into their neighbours' at the layout's few pixels.
    grid->setHorizontalSpacing(12);
    // Column 0 is left for the row heads, so the family heads start at column 1. They have no text
    // yet; TranslateStatusForm finds them by name and fills them in.
    for (int c = 0; c < 9; ++c) {
        auto *head = new QLabel(overview);
        head->setObjectName(QStringLiteral("lbHead%1").arg(c));
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, 0, c + 1);
    }
    for (int r = 0; r < 4; ++r) {
        auto *head = new QLabel(overview);
        head->setObjectName(QStringLiteral("lbRow%1").arg(r));
        grid->addWidget(head, r + 1, 0);
    }
    // Lays out one trigger's buttons in whatever panel it is given, so the overview, the drop
    // panel and the points tab share the same names and wiring. Row "MK" with family "Show" gives
    // "btnShowMK" in column 1, with the mark "imgEffectShowMK" in the same cell.
    auto makeRow = [this](QWidget *parent, QGridLayout *into, int gridRow, const QString &row) {
        for (int c = 0; c < 9; ++c) {
            const QString family = QLatin1String(kFamilies[c]);
            if (!hasButton(family, row))
                continue;
            auto *button = new ActionButton(QStringLiteral("btn") + family + row, parent);
            into->addWidget(button, gridRow, c + 1);
            // The prefix "St" takes in StartTimeline, StopTimeline and StartVideo, but not Show or
            // Sideskift. The mark shares the button's cell and covers part of it, so it is an
            // ActionButton too and is wired to the same handler.
            if (family == QLatin1String("Lyd") || family == QLatin1String("Afslut") || family.startsWith(QLatin1String("St"))) {
                auto *mark = new ActionButton(QStringLiteral("img") + family + row, parent);
                mark->setText(QString());
                mark->hide();
                into->addWidget(mark, gridRow, c + 1, Qt::AlignRight | Qt::AlignTop);
            }
            // A plain label, not an ActionButton: it is there to be seen, and the clickable effect
            // button is made separately further down.
            if (family == QLatin1String("Show") || family == QLatin1String("Hide")) {
                auto *mark = new QLabel(parent);
                mark->setObjectName(QStringLiteral("imgEffect") + family + row);
                mark->hide();
                into->addWidget(mark, gridRow, c + 1, Qt::AlignRight | Qt::AlignTop);
            }
            // The name has to begin with "btnRandomPages", because a loop below finds these marks
            // by that prefix and connects them to the window of random pages.
            if (family == QLatin1String("Sideskift")) {
                auto *mark = new ActionButton(QStringLiteral("btnRandomPages") + row, parent);
                mark->setText(QString());
                mark->hide();
                into->addWidget(mark, gridRow, c + 1, Qt::AlignRight | Qt::AlignTop);
            }
        }
    };
    // Same order as kRowHeads. Grid row 0 holds the family heads, so entry r lands in row r + 1,
    // next to its own head.
    const char *gridRows[] = {"MK", "MI", "MU", "SV"};
    for (int r = 0; r < 4; ++r)
        makeRow(overview, grid, r + 1, QLatin1String(gridRows[r]));
    auto *dropRow = new QPushButton(overview);
    dropRow->setObjectName(QStringLiteral("btnDragDrop"));
    grid->addWidget(dropRow, 5, 0, 1, 10);
    auto *legend = new QLabel(overview);
    legend->setObjectName(QStringLiteral("lbLegend"));
    grid->addWidget(legend, 6, 0, 1, 6);
    auto *effectPage = new QPushButton(overview);
    effectPage->setObjectName(QStringLiteral("btnEffectPage"));
    grid->addWidget(effectPage, 6, 6, 1, 3);
    auto *info = new QPushButton(QStringLiteral("?"), overview);
    info->setObjectName(QStringLiteral("imgInfo"));
    grid->addWidget(info, 6, 9);
    // A show target is stored as hidden at the page's start while the editor keeps
    // drawing it, so the author is told here.
    auto *startsHidden = new QLabel(overview);
    startsHidden->setObjectName(QStringLiteral("lbStartsHidden"));
    startsHidden->setWordWrap(true);
    startsHidden->hide();
    grid->addWidget(startsHidden, 7, 0, 1, 10);
    for (const char *name : {"cbMK", "cbMI", "cbMu", "cbRT", "cbSV", "cbAddImage"}) {
        auto *box = new QCheckBox(overview);
        box->setObjectName(QLatin1String(name));
        box->hide();
    }

    // Made empty and hidden here and filled by BuildLinkPanel further down. It is placed in no
    // cell of the grid, so it takes no room from the buttons.
    auto *link = new QGroupBox(overview);
    link->setObjectName(QStringLiteral("gbLink"));
    link->hide();

    // The drag-and-drop panel; its drop row sits in `pnlDragDrop`, the rest is laid out
    // by BuildDragDropPanel.
    auto *dragDrop = new QGroupBox(overview);
    dragDrop->setObjectName(QStringLiteral("gbDragDrop"));
    dragDrop->hide();
    auto *dropButtons = new QWidget(dragDrop);
    dropButtons->setObjectName(QStringLiteral("pnlDragDrop"));
    auto *dropGrid = new QGridLayout(dropButtons);
    // The drop row comes from the same makeRow, so its buttons end in "DD" and the wiring loop
    // finds them like those in the grid.
    makeRow(dropButtons, dropGrid, 0, QStringLiteral("DD"));


    // Belongs to the window and not to a tab: it is laid out below the tabs and so can be shown
    // whichever tab is in front.
    auto *showHide = new QGroupBox(this);
    showHide->setObjectName(QStringLiteral("pnlShowHide"));
    showHide->hide();
    auto *showHideLayout = new QHBoxLayout(showHide);
    clbVisible = new QListWidget(showHide);
    clbVisible->setObjectName(QStringLiteral("clbVisible"));
    clbEffect = new QListWidget(showHide);
    clbEffect->setObjectName(QStringLiteral("clbEffect"));
    showHideLayout->addWidget(clbVisible);
    showHideLayout->addWidget(clbEffect);
    layout->addWidget(showHide);

    auto *otherLayout = new QVBoxLayout(other);
    auto *combine = new QGroupBox(other);
    combine->setObjectName(QStringLiteral("gbKombiner"));
    auto *combineLayout = new QVBoxLayout(combine);
    auto *epKombiner = new QPushButton(combine);
    epKombiner->setObjectName(QStringLiteral("epKombiner"));
    auto *lock = new QCheckBox(combine);
    lock->setObjectName(QStringLiteral("cbLockObjects"));
    lock->setChecked(true);
    combineLayout->addWidget(epKombiner);
    combineLayout->addWidget(lock);
    otherLayout->addWidget(combine);
    auto *background = new QGroupBox(other);
    background->setObjectName(QStringLiteral("gbBaggrundslyd"));
    auto *soundEx = new QCheckBox(background);
    soundEx->setObjectName(QStringLiteral("cbSoundEx"));
    otherLayout->addWidget(background);

    auto *pointsLayout = new QVBoxLayout(points);
    auto *score = new QGroupBox(points);
    score->setObjectName(QStringLiteral("gbScore"));
    auto *scoreGrid = new QGridLayout(score);
    // The score buttons take row 0 of this grid, which is why the fields that follow start at row
    // 1.
    makeRow(score, scoreGrid, 0, QStringLiteral("PO"));
    auto *maxPoint = new QSpinBox(score);
    maxPoint->setObjectName(QStringLiteral("seMaxPoint"));
    maxPoint->setRange(0, 1000000);
    scoreGrid->addWidget(maxPoint, 1, 0);
    // The delay the transition chooser stores with a show or hide effect (`ShowDelay`,
    // `HideDelay`); nothing is written until an effect is chosen. The keys hold whole seconds,
    // as both programs and the packages made before read them: the field shows and takes
    // seconds, so what it stores is what it says.
    seDelay = new QSpinBox(score);
    seDelay->setObjectName(QStringLiteral("seDelay"));
    seDelay->setRange(0, core::kLongestObjectDelaySeconds);
    scoreGrid->addWidget(seDelay, 1, 2);
    auto *once = new QCheckBox(score);
    once->setObjectName(QStringLiteral("cbScoreOnlyOnce"));
    scoreGrid->addWidget(once, 1, 1);
    pointsLayout->addWidget(score);
    auto *visits = new QGroupBox(points);
    visits->setObjectName(QStringLiteral("gbVisits"));
    auto *visitGrid = new QGridLayout(visits);
    makeRow(visits, visitGrid, 0, QStringLiteral("PV"));
    auto *pageVisit = new QSpinBox(visits);
    pageVisit->setObjectName(QStringLiteral("sePageVisit"));
    pageVisit->setRange(0, 1000000);
    visitGrid->addWidget(pageVisit, 1, 0);
    pointsLayout->addWidget(visits);
    for (QWidget *mark : {findChild<QWidget *>(QStringLiteral("imgAfslutPO")), findChild<QWidget *>(QStringLiteral("imgStartTimelinePO")),
                          findChild<QWidget *>(QStringLiteral("imgLydPO")), findChild<QWidget *>(QStringLiteral("imgStopTimelinePO")),
                          findChild<QWidget *>(QStringLiteral("imgStartVideoPO"))})
        if (mark)
            mark->hide();

    // The sound panel: shown over the tab of the trigger it serves.
    pnlLyd = new QGroupBox(overview);
    pnlLyd->setObjectName(QStringLiteral("pnlLyd"));
    // The panel lies over the grid it serves: without its own background the grid's
    // captions and bottom buttons showed through between its own.
    pnlLyd->setAutoFillBackground(true);
    pnlLyd->hide();
    auto *soundLayout = new QVBoxLayout(pnlLyd);
    m_lbLydEvent = new QLabel(pnlLyd);
    m_lbLydEvent->setObjectName(QStringLiteral("lbLydEvent"));
    soundLayout->addWidget(m_lbLydEvent);
    // One row of commands keeps the panel as low as the tab it covers, also at large fonts.
    auto *soundButtons = new QHBoxLayout;
    for (const char *name : {"btnHentLyd", "btnOptagLyd", "btnSlet", "btnLukLyd"}) {
        auto *button = new QPushButton(pnlLyd);
        button->setObjectName(QLatin1String(name));
        soundButtons->addWidget(button);
    }
    soundLayout->addLayout(soundButtons);
    auto *aos = new QCheckBox(pnlLyd);
    aos->setObjectName(QStringLiteral("cbDisableClickOnPageSound"));
    // Offered for the sound of the page itself: btnLydMKClick shows and fills it for row SV, and
    // imgCloseClick hides it again.
    aos->hide();
    soundLayout->addWidget(aos);
    soundLayout->addStretch();

    // Runs one of the three sound commands for the event whose panel is open. SoundEvent is read
    // at the time of the click, as btnLydMKClick left it, not when the button is connected. If the
    // project is not being edited or nothing is selected, a message is shown and the panel stays
    // open for another try.
    auto soundCommand = [this](void (ActionEditorNeighbours::*command)(const QString &, const QString &)) {
        MainWindowServices *m = statusFormW();
        if (!m || !m->EditMode()) {
            statusFormMessage("Projektet er ikke i \"Redigeringstilstand\"");
            return;
        }
        if (!objectOrPageSelected()) {
            statusFormMessage("Klik først på det Siden eller det Objekt som lyden skal knyttes til");
            return;
        }
        (actionEditorNeighbours().*command)(actionEditorState().SoundEvent, SelectedObjectName());
        // Closes the panel after the command has run, which also refreshes the counts and brings
        // back the drag-and-drop panel if the sound belonged to a drop.
        imgCloseClick();
    };
    // The lookups for the four sound buttons are not tested for null, so these names must stay the
    // same as those in the loop that makes them.
    connect(findChild<QPushButton *>(QStringLiteral("btnHentLyd")), &QPushButton::clicked, this,
            [soundCommand] { soundCommand(&ActionEditorNeighbours::AttachEventSound); });
    connect(findChild<QPushButton *>(QStringLiteral("btnOptagLyd")), &QPushButton::clicked, this,
            [soundCommand] { soundCommand(&ActionEditorNeighbours::RecordEventSound); });
    connect(findChild<QPushButton *>(QStringLiteral("btnSlet")), &QPushButton::clicked, this,
            [soundCommand] { soundCommand(&ActionEditorNeighbours::DeleteEventSound); });
    connect(findChild<QPushButton *>(QStringLiteral("btnLukLyd")), &QPushButton::clicked, this, &TfmStatus::imgCloseClick);
    connect(effectPage, &QPushButton::clicked, this, [] { actionEditorNeighbours().ShowPageDesign(); });
    connect(epKombiner, &QPushButton::clicked, this, [] { actionEditorNeighbours().CreateRollOverClick(); });
    connect(info, &QPushButton::clicked, this, [] { core::ShowContextHelp(QStringLiteral("13")); });
    const struct
    {
        QWidget *panel;
        const char *name, *topic;
    } infos[] = {{dragDrop, "imgInfoDragDrop", "15"}, {link, "imgInfoLink", "16"}, {background, "imgInfoBackground", "12"},
                 {points, "imgInfo2", "17"}};
    for (const auto &i : infos) {
        auto *help = new QPushButton(QStringLiteral("?"), i.panel);
        help->setObjectName(QLatin1String(i.name));
        // Copied into the handler, which goes on living after this local table and its loop
        // variable are gone.
        const QString topic = QLatin1String(i.topic);
        connect(help, &QPushButton::clicked, this, [topic] { core::ShowContextHelp(topic); });
        // Of the four panels just the points tab has a layout by now. In the others the help
        // button becomes a plain child that can be placed later by its name.
        if (i.panel->layout())
            i.panel->layout()->addWidget(help);
    }
    // Dragging needs an object, so a selected page is not enough here, unlike for the other
    // commands that ask for "the page or an object".
    connect(dropRow, &QPushButton::clicked, this, [this] {
        if (!IsAnyObjectSelected()) {
            statusFormMessage("Klik først på et objekt");
            return;
        }
        btnDragDropClick();
    });
    // Connected after the tabs are added: the first tab becomes current as it is added, and the
    // signal would otherwise run the handler on a half-built window.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfmStatus::PageControl1Change);

    // Tries each row with both prefixes and eight families. Many of these names have no button,
    // such as "btnLydRT" or "imgShowMK", and wire passes over them. Link is missing from the list
    // because its buttons are connected separately below. Buttons that a builder makes after this
    // point are not reached and need their own connection.
    for (const char *row : kRows) {
        for (const char *prefix : {"btn", "img"}) {
            const QString suffix = QLatin1String(row);
            const QString p = QLatin1String(prefix);
            wire(p + QStringLiteral("Show") + suffix, &TfmStatus::btnShowMKClick);
            wire(p + QStringLiteral("Hide") + suffix, &TfmStatus::btnHideMKClick);
            wire(p + QStringLiteral("Sideskift") + suffix, &TfmStatus::btnSideskiftMKClick);
            wire(p + QStringLiteral("Lyd") + suffix, &TfmStatus::btnLydMKClick);
            wire(p + QStringLiteral("Afslut") + suffix, &TfmStatus::btnAfslutMKClick);
            wire(p + QStringLiteral("StartTimeline") + suffix, &TfmStatus::btnStartTimelineMKClick);
            wire(p + QStringLiteral("StopTimeline") + suffix, &TfmStatus::btnStopTimelineMKClick);
            wire(p + QStringLiteral("StartVideo") + suffix, &TfmStatus::btnStartVideoSVClick);
        }
    }

    // The picture beside a page change to a random page opens the pages it draws from.
    for (ActionButton *random : findChildren<ActionButton *>()) {
        if (random->objectName().startsWith(QLatin1String("btnRandomPages")))
            connect(random, &ActionButton::clicked, this, [] { ShowRandomPageWindow(); });
    }

    // Link panel and copying of actions.
    BuildLinkPanel(findChild<QWidget *>(QStringLiteral("gbLink")));
    // The null test is needed because makeRow creates no "imgLink" marks of its own. The button is
    // handed on so that the handler knows which trigger was clicked.
    for (const char *name : {"btnLinkMK", "btnLinkSV", "imgLinkMK", "imgLinkSV"})
        if (auto *linkButton = findChild<ActionButton *>(QLatin1String(name)))
            connect(linkButton, &ActionButton::clicked, this, [linkButton] { btnLinkMKClick(linkButton); });
    // The effect pictures sit in a corner of the show and hide buttons they serve.
    for (const char *row : {"MK", "MI", "MU", "SV"}) {
        for (const bool show : {true, false}) {
            ActionButton *owner = button((show ? QStringLiteral("btnShow") : QStringLiteral("btnHide")) + QLatin1String(row));
            if (!owner)
                continue;
            auto *effect = new QPushButton(owner);
            effect->setObjectName((show ? QStringLiteral("btnShowEffekt") : QStringLiteral("btnHideEffekt")) + QLatin1String(row));
            effect->setFixedSize(10, 10);
            controls::NameButton(effect, QStringLiteral("\"Effekt\""));
            connect(effect, &QPushButton::clicked, this,
                    [effect, show] { show ? btnShowEffektMKClick(effect) : btnHideEffektMKClick(effect); });
        }
    }
    // With this policy the right-click menu is made from the list's own actions, so adding the
    // action to clbEffect is all it takes to show it.
    clbEffect->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *sameEffect = new QAction(core::TranslateText(QStringLiteral("Denne \"effekt\" til alle")), clbEffect);
    sameEffect->setObjectName(QStringLiteral("SammeEffect1"));
    connect(sameEffect, &QAction::triggered, this, [] { SammeEffect1Click(); });
    clbEffect->addAction(sameEffect);
    connect(clbEffect, &QListWidget::itemDoubleClicked, this, [] { clbEffectDblClick(); });
    // ---- effect list: scroll box, check box, close button and mouse events ----
    BuildEffectListPanel(findChild<QWidget *>(QStringLiteral("pnlShowHide")), clbVisible, clbEffect);
    // ---- end of the effect list block ----
    // ---- drag-and-drop panel and points tab ----
    BuildDragDropPanel(this);
    // ---- end of the drag-and-drop panel block ----
    // ---- background sound group ----
    BuildBackgroundSoundGroup(*this);
    // ---- end of the background sound group block ----
    if (QWidget *second = PageControl1->widget(1)) {
        // The names are used again in TranslateStatusForm, which gives these buttons their
        // captions. A name changed in one place leaves a blank button.
        const struct
        {
            const char *name;
            void (*handler)();
        } copies[] = {{"btnCopyEvents", &btnCopyEventsClick},
                      {"btnCopyPagesound", &btnCopyPagesoundClick},
                      {"btnCombineSounds", &Kombinerobjektlyde1Click}};
        for (const auto &c : copies) {
            // Captioned with the window's other texts, in the language chosen since.
            auto *copy = new QPushButton(second);
            copy->setObjectName(QLatin1String(c.name));
            if (second->layout())
                second->layout()->addWidget(copy);
            connect(copy, &QPushButton::clicked, this, c.handler);
        }
    }

    // The shortcut acts while this window is the active one, and the action has to be added to the
    // window for that. Hiding is not closing, so closeEvent does not run.
    auto *hideAction = new QAction(this);
    hideAction->setObjectName(QStringLiteral("Skjulstatus1"));
    hideAction->setShortcut(Qt::Key_F8);
    hideAction->setShortcutContext(Qt::WindowShortcut);
    connect(hideAction, &QAction::triggered, this, &QWidget::hide);
    addAction(hideAction);

    // Beside the tabs, so every tab shows it; F8 alone was no visible way out.
    PageControl1->setCornerWidget(MakeWindowCloseButton(this), Qt::TopRightCorner);

    // Comes after the builders, because captions are set on widgets found by name, and before the
    // measuring, because the width of the captions decides the size of the window.
    TranslateStatusForm();
    MainWindowServices *m = statusFormW();
    // 96 is used when there is no main window yet or when it reports no usable resolution.
    const int dpi = m && m->PixelsPerInch() > 0 ? m->PixelsPerInch() : 96;
    fitTabsToContent();
    resize(sizeHint().width(), qRound(245.0 * dpi / 96));
    adjustSize();
    // The window opens centred on the desktop, not over the page's top left corner.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Connects a button if it exists and leaves quietly if not, which lets the constructor try names
// that hasButton left out. The button is passed to the handler as its sender, since one handler
// serves a whole family and tells the rows apart by that name.
void TfmStatus::wire(const QString &name, void (TfmStatus::*handler)(QObject *))
{
    if (auto *button = findChild<ActionButton *>(name))
        connect(button, &ActionButton::clicked, this, [this, button, handler] { (this->*handler)(button); });
}

// Gives null for a cell that was not made, so a caller that puts the name together from a row has
// to test the result.
ActionButton *TfmStatus::button(const QString &name) const
{
    return findChild<ActionButton *>(name);
}

// Can be run again after a change of language: the texts are set from the Danish source text each
// time, not from what is on screen, which might already be translated. Most widgets are found by
// name and skipped when absent.
void TfmStatus::TranslateStatusForm()
{
    setWindowTitle(core::TranslateText(QStringLiteral("Vælg \"Siden\" eller et \"Objekt\"")));
    PageControl1->setTabText(0, core::TranslateText(QStringLiteral("Oversigt")));
    PageControl1->setTabText(1, core::TranslateText(QStringLiteral("Andre funktioner")));
    PageControl1->setTabText(2, core::TranslateText(QStringLiteral("Point")));
    // The blank before the unit belongs to the text; it keeps the number and the unit apart in the
    // field.
    seDelay->setSuffix(core::TranslateText(QStringLiteral(" sek.")));
    // ---- drag-and-drop panel and points tab ----
    TranslateDragDropPanel(this);
    // ---- end of the drag-and-drop panel block ----
    for (int c = 0; c < 9; ++c)
        if (auto *head = findChild<QLabel *>(QStringLiteral("lbHead%1").arg(c)))
            head->setText(core::TranslateText(QString::fromUtf8(kColumnHeads[c])));
    for (int r = 0; r < 4; ++r)
        if (auto *head = findChild<QLabel *>(QStringLiteral("lbRow%1").arg(r)))
            head->setText(core::TranslateText(QString::fromUtf8(kRowHeads[r])));
    if (auto *drop = findChild<QPushButton *>(QStringLiteral("btnDragDrop")))
        drop->setText(core::TranslateText(QStringLiteral("Programmer \"Træk\" og \"Slip\" her:")));
    if (auto *legend = findChild<QLabel *>(QStringLiteral("lbLegend")))
        legend->setText(core::TranslateText(QStringLiteral("0 = Ingen \"programmering\"")));
    if (auto *effect = findChild<QPushButton *>(QStringLiteral("btnEffectPage")))
        effect->setText(core::TranslateText(QStringLiteral("Sideskifteffekter")));
    const struct
    {
        const char *name, *text;
    } buttons[] = {{"btnHentLyd", "Hent"}, {"btnOptagLyd", "Optag"}, {"btnSlet", "Slet"}, {"btnLukLyd", "&Luk"}};
    for (const auto &b : buttons)
        if (auto *button = findChild<QPushButton *>(QLatin1String(b.name)))
            button->setText(core::TranslateText(QString::fromUtf8(b.text)));
    const struct
    {
        const char *name, *caption;
    } otherCommands[] = {{"epKombiner", "Kombiner 2 objekter til et \"musefølsomt\" objekt"},
                         {"cbLockObjects", "'Lås' objekter til hinanden"},
                         {"btnCopyEvents", "Kopier \"handlinger\" fra objekt til objekt"},
                         {"btnCopyPagesound", "Kopier \"sidelyd\" til objekt"},
                         {"btnCombineSounds", "Sæt flere objektlyde sammen til sidelyd.  NB! Kun lydoptagelser (wav-filer)"}};
    // Searches for the common button type because the table holds both check boxes and push
    // buttons.
    for (const auto &c : otherCommands)
        if (auto *command = findChild<QAbstractButton *>(QLatin1String(c.name)))
            command->setText(core::TranslateText(QString::fromUtf8(c.caption)));
    if (auto *aos = findChild<QCheckBox *>(QStringLiteral("cbDisableClickOnPageSound")))
        aos->setText(core::TranslateText(QStringLiteral("Bloker for \"klik\" på objekter mens sidelyden afspilles")));
    // ---- background sound group ----
    TranslateBackgroundSoundGroup(*this);
    // ---- end of the background sound group block ----
    TranslateRemainingTexts(this);
}

// ---- background sound group ----
void TfmStatus::fitTabsToContent()
{
    MainWindowServices *m = statusFormW();
    const int dpi = m && m->PixelsPerInch() > 0 ? m->PixelsPerInch() : 96;
    // Laid out at 96 dots per inch; the window then takes the size of its content.
    // A fixed least height would let the window squeeze a taller tab (the points tab with
    // its captions at large fonts) below what its controls need: the tallest tab counts too.
    PageControl1->setMinimumHeight(0);
    // The larger of two heights wins: 273 scaled to the screen, or what the tallest tab needs. At
    // 144 dots per inch the first is 273 * 1.5 = 409.5, rounded to 410, and a tab that needs 450
    // raises it to 450.
    PageControl1->setMinimumHeight(std::max(qRound(273.0 * dpi / 96), PageControl1->minimumSizeHint().height()));
}

void TfmStatus::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A larger font needs taller tabs, whenever it comes.
    if (event->type() == QEvent::FontChange && PageControl1) {
        fitTabsToContent();
        // The window just grows here. A height that is already large enough is kept, and the width
        // is left alone.
        if (height() < minimumSizeHint().height())
            resize(width(), minimumSizeHint().height());
    }
}

// Runs at each showing and not only when the window is made, so FormShow must bear being repeated.
void TfmStatus::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow(*this);
}
// ---- end of the background sound group block ----

void TfmStatus::keyPressEvent(QKeyEvent *event)
{
    // Hands the key to the main window, so its keys work while this window has the focus. The base
    // class is not called, and without a main window the key is dropped.
    if (MainWindowServices *m = statusFormW())
        m->FormKeyDown(event);
}

// The counterpart of keyPressEvent: a handler that reacts to a key going down also gets to see it
// come up.
void TfmStatus::keyReleaseEvent(QKeyEvent *event)
{
    if (MainWindowServices *m = statusFormW())
        m->FormKeyUp(event);
}

// Puts the sound and link panels away so that the window opens on the bare grid next time. It does
// not use imgCloseClick, which would also refresh the actions.
void TfmStatus::closeEvent(QCloseEvent *event)
{
    hideSoundPanel();
    if (QWidget *link = findChild<QWidget *>(QStringLiteral("gbLink")))
        link->hide();
    QWidget::closeEvent(event);
}

// The panel goes back to the overview tab because btnLydMKClick may have moved it to the points
// tab. It can be called when the panel is already hidden.
void TfmStatus::hideSoundPanel()
{
    pnlLyd->hide();
    pnlLyd->setParent(PageControl1->widget(0));
}

// Closes whichever of the sound and link panels is open and returns to the view below. It serves
// the sound panel's close button and also ends each sound command.
void TfmStatus::imgCloseClick()
{
    // Has to be worked out before hideSoundPanel, which hides the panel this asks about. isHidden
    // looks at the panel's own state, so the answer does not depend on whether its tab or window
    // is visible at the moment.
    const bool fromDropRow = !pnlLyd->isHidden() && actionEditorState().SoundEvent == QLatin1String("DragDrop");
    hideSoundPanel();
    if (auto *aos = findChild<QWidget *>(QStringLiteral("cbDisableClickOnPageSound")))
        aos->hide();
    if (QWidget *link = findChild<QWidget *>(QStringLiteral("gbLink")))
        link->hide();
    // The drop row's sound panel is opened from the drag-and-drop panel, which comes back
    // when the sound panel closes.
    if (QWidget *dragDrop = findChild<QWidget *>(QStringLiteral("gbDragDrop")))
        dragDrop->setVisible(fromDropRow);
    refresh();
}

void TfmStatus::PageControl1Change()
{
    if (PageControl1->currentIndex() == 2)
        setWindowTitle(core::TranslateText(QStringLiteral("Point")));
    else
        setWindowTitle(core::TranslateText(QStringLiteral("Vælg siden eller et objekt med musen")));
    // Coming back to the overview shows the grid itself, so the drag-and-drop panel that may lie
    // over it is put away.
    if (PageControl1->currentIndex() == 0)
        if (QWidget *dragDrop = findChild<QWidget *>(QStringLiteral("gbDragDrop")))
            dragDrop->hide();
    // Without a selected control there are no actions to count, so the display is left as it is.
    if (statusFormW() && statusFormW()->SelectObject().Ctrl)
        refresh();
}

// Builds the link buttons' tips when the mouse enters, so they show the target stored at that
// moment. The click button reads the object's section and needs an object selected; the page
// button reads the page's section and needs the page selected. Other buttons keep the tip they
// have.
void TfmStatus::btnShowMKMouseEnter(QObject *sender)
{
    MainWindowServices *m = statusFormW();
    if (!m || !sender)
        return;
    if (sender->objectName() == QLatin1String("btnLinkMK") && IsAnyObjectSelected())
        button(QStringLiteral("btnLinkMK"))
            ->setToolTip(core::TranslateText(QStringLiteral("Link til: ")) +
                         m->ProjectIni().readString(SelectedObjectName(), k::ExeFile, QString()));
    else if (sender->objectName() == QLatin1String("btnLinkSV") && IsPageSelected())
        button(QStringLiteral("btnLinkSV"))
            ->setToolTip(core::TranslateText(QStringLiteral("Link til: ")) +
                         m->ProjectIni().readString(statusFormPageSection(), k::ExeFile, QString()));
}

// Lets the author choose what to show or hide and stores the choice under state.ActionKey, which
// showOrHide must have set along with EditedSection. If the choice is cancelled no targets are
// written and the selection is not touched. `form` is the window to bring back afterwards.
void TfmStatus::PickShowHideTargets(QWidget *form)
{
    // Noted before the choice opens, and so also kept when the choice is cancelled.
    core::SettingsIni().writeBool(QStringLiteral("QTB"), QStringLiteral("WasOpenStatus"), isVisible());
    ActionEditorState &state = actionEditorState();
    if (!fmSelect()->ExecuteSelectbox(false, 0))
        return;
    WriteShowHideTargets(state.ActionKey);
    // These two keys are what showOrHide makes for row SV, "SideVis" followed by "Vis" or "Skjul".
    // They belong to the page, so the page is made the selection.
    if (state.ActionKey == QLatin1String("SideVisVis") || state.ActionKey == QLatin1String("SideVisSkjul"))
        selectPage();
    // Returns by name to what showOrHide had noted as being edited before the choice was made.
    SelectObjectByName(state.EditedSection);
    actionEditorNeighbours().LoadTextFieldPanel();
    actionEditorNeighbours().LoadMemorySettings();
    clbVisible->scrollToTop();
    clbEffect->scrollToTop();
    // Null when the sender was not a widget; then there is no window to bring back.
    if (form)
        form->show();
    refresh();
}

/// The show or hide family, for `show` true or false.
void TfmStatus::showOrHide(QObject *sender, bool show)
{
    TfmStatus *status = this;
    MainWindowServices *m = statusFormW();
    if (!m)
        return;
    const QString row = ActionRowOf(sender);
    // Showing something at a score is let through with nothing selected; hiding at a score still
    // needs a selection.
    if (!objectOrPageSelected() && !(show && row == QLatin1String("PO"))) {
        statusFormMessage("Select the page or an object");
        return;
    }
    // These two rows are actions of a text field, so another kind of object is refused with the
    // same message.
    if ((row == QLatin1String("RT") || row == QLatin1String("WT")) && !IsTextFieldSelected()) {
        statusFormMessage("Select the page or an object");
        return;
    }
    ActionEditorState &state = actionEditorState();
    // A text link keeps its actions under its tag, not under the name of the object that contains
    // it.
    state.EditedSection = m->LinkSelected() ? m->SelectObject().sTag : SelectedObjectName();
    hideSoundPanel();
    // The key is the trigger followed by this ending: hiding on row MI gives "MusIndSkjul" and
    // showing on row SV gives "SideVisVis". Rows without such a key, such as PV, leave through the
    // last branch below.
    const QString vis = show ? QStringLiteral("Vis") : QStringLiteral("Skjul");
    QString key;
    if (row == QLatin1String("MK"))
        key = (m->LinkSelected() ? QStringLiteral("LinkKlik") : QStringLiteral("MusKlik")) + vis;
    else if (row == QLatin1String("MI"))
        key = QStringLiteral("MusInd") + vis;
    else if (row == QLatin1String("MU"))
        key = QStringLiteral("MusUd") + vis;
    else if (row == QLatin1String("SV"))
        key = QStringLiteral("SideVis") + vis;
    else if (row == QLatin1String("PO"))
        key = QStringLiteral("OnScore") + vis;
    else if (row == QLatin1String("DD"))
        key = QStringLiteral("DragDrop") + vis;
    else if (row == QLatin1String("RT"))
        key = QStringLiteral("Succes") + vis;
    else if (row == QLatin1String("WT"))
        key = QStringLiteral("Error") + vis;
    else if (row == QLatin1String("MD"))
        key = QStringLiteral("Memory") + vis;
    else
        return;
    // A drop action belongs to a pair of objects, so the one to drop on must have been picked
    // first.
    if (row == QLatin1String("DD") && state.DTDropTarget.isEmpty()) {
        statusFormMessage("Vælg først et objekt ved at klikke på \"slip på - ikonet\"");
        return;
    }
    // The flag is read from the current page, with false as the default, so a page that does not
    // have it set is refused.
    if (row == QLatin1String("MD") &&
        !m->ProjectIni().readBool(core::pageSection(m->CurrentPage()), QStringLiteral("MemoryPage"), false)) {
        statusFormMessage("Der er ikke oprettet et \"Huskespil\"");
        return;
    }
    // Set after the refusals above, so a refused click leaves the earlier key in place, and before
    // the choice opens, since PickShowHideTargets reads it.
    state.ActionKey = key;
    bool set = false;
    QWidget *form = status;
    // For the rows RT, WT and MD the ini tells whether an action is set, and the sender's own
    // window is the one to show again. RT and WT are looked up in the edited section, MD in the
    // page's.
    if (row == QLatin1String("RT") || row == QLatin1String("WT")) {
        set = !m->ProjectIni().readString(state.EditedSection, key, QString()).isEmpty();
        form = qobject_cast<QWidget *>(sender) ? static_cast<QWidget *>(sender)->window() : nullptr;
    } else if (row == QLatin1String("MD")) {
        set = !m->ProjectIni().readString(core::pageSection(m->CurrentPage()), key, QString()).isEmpty();
        form = qobject_cast<QWidget *>(sender) ? static_cast<QWidget *>(sender)->window() : nullptr;
    } else {
        // For the other rows the button itself tells whether an action is set, so the answer is as
        // fresh as the last refresh. A missing button counts as not set and leads to the choice.
        ActionButton *own = status->button((show ? QStringLiteral("btnShow") : QStringLiteral("btnHide")) + row);
        set = own && own->isSet();
    }
    // One click sets, the next removes: a set action is taken away without opening the choice.
    if (set)
        RemoveShowHideAction(key);
    else
        PickShowHideTargets(form);
}

void TfmStatus::btnShowMKClick(QObject *sender)
{
    showOrHide(sender, true);
}

void TfmStatus::btnHideMKClick(QObject *sender)
{
    showOrHide(sender, false);
}

// Turns the row into an event name, lets PageChangeKeysOf find where that event is stored, and
// then writes or removes the page change. An unknown row leaves before the project is touched.
void TfmStatus::btnSideskiftMKClick(QObject *sender)
{
    MainWindowServices *m = statusFormW();
    if (!m)
        return;
    if (!objectOrPageSelected()) {
        statusFormMessage("Select the page or an object");
        return;
    }
    hideSoundPanel();
    const QString row = ActionRowOf(sender);
    ActionEditorState &state = actionEditorState();
    if (row == QLatin1String("MK"))
        state.SoundEvent = m->LinkSelected() ? QStringLiteral("LinkKlik") : QStringLiteral("MusKlik");
    else if (row == QLatin1String("MI"))
        state.SoundEvent = QStringLiteral("MusInd");
    else if (row == QLatin1String("MU"))
        state.SoundEvent = QStringLiteral("MusUd");
    else if (row == QLatin1String("SV")) {
        // The event belongs to the page, so the page is selected before the stored value is looked
        // up and changed.
        state.SoundEvent = QStringLiteral("SideVis");
        selectPage();
    } else if (row == QLatin1String("PO"))
        state.SoundEvent = QStringLiteral("OnScore");
    else if (row == QLatin1String("PV"))
        state.SoundEvent = QStringLiteral("PageVisited");
    else if (row == QLatin1String("DD"))
        state.SoundEvent = QStringLiteral("DragDrop");
    else
        return;
    const PageChangeKeys keys = PageChangeKeysOf(state.SoundEvent);
    // No section means there is nowhere to store the page change, so the click ends here.
    if (keys.section.isEmpty())
        return;
    // The same value is the default and the sign for "no page change": a missing key and a stored
    // kClosingListPage both lead to writing a new action, and any other page number leads to
    // removal.
    const int target = m->ProjectIni().readInteger(keys.section, keys.pageKey, core::kClosingListPage);
    if (target == core::kClosingListPage)
        WritePageChangeAction(state.SoundEvent);
    else
        RemovePageChangeAction(state.SoundEvent);
}

// Unlike the other families this changes nothing in the project itself. It notes the event in
// SoundEvent and opens the sound panel, whose commands then work on that event.
void TfmStatus::btnLydMKClick(QObject *sender)
{
    MainWindowServices *m = statusFormW();
    if (!m)
        return;
    if (!objectOrPageSelected()) {
        statusFormMessage("Select the page or an object");
        return;
    }
    auto *aos = findChild<QCheckBox *>(QStringLiteral("cbDisableClickOnPageSound"));
    // Hidden first, so the box left from an earlier page sound does not appear for another
    // trigger.
    aos->hide();
    const QString row = ActionRowOf(sender);
    ActionEditorState &state = actionEditorState();
    if (row == QLatin1String("MK"))
        state.SoundEvent = QStringLiteral("MusKlik");
    else if (row == QLatin1String("MI"))
        state.SoundEvent = QStringLiteral("MusInd");
    else if (row == QLatin1String("MU"))
        state.SoundEvent = QStringLiteral("MusUd");
    else if (row == QLatin1String("DD"))
        state.SoundEvent = QStringLiteral("DragDrop");
    else if (row == QLatin1String("SV")) {
        state.SoundEvent = QStringLiteral("SideVis");
        selectPage();
        // Read after the page has been selected. A page without the key leaves the box unticked.
        aos->setChecked(m->ProjectIni().readBool(statusFormPageSection(), k::AOS, false));
        aos->show();
    } else if (row == QLatin1String("PO"))
        state.SoundEvent = QStringLiteral("OnScore");
    else if (row == QLatin1String("PV"))
        state.SoundEvent = QStringLiteral("PageVisited");
    else
        return;
    m_lbLydEvent->setText(core::TranslateText(state.SoundEvent));
    const bool pointsTab = state.SoundEvent == QLatin1String("OnScore") || state.SoundEvent == QLatin1String("PageVisited");
    // The panel is shared by two tabs: score and page visit sounds open it on tab 2, the others on
    // tab 0. With score chosen, `pointsTab` is true and the panel moves to the points tab.
    pnlLyd->setParent(PageControl1->widget(pointsTab ? 2 : 0));
    pnlLyd->move(0, 0);
    // Follows the move to the new parent, whose size it takes so as to cover the tab. Changing
    // parents leaves a widget hidden, so the showing and raising have to come after it as well.
    pnlLyd->resize(pnlLyd->parentWidget()->size());
    pnlLyd->show();
    pnlLyd->raise();
}

void TfmStatus::btnAfslutMKClick(QObject *sender)
{
    MainWindowServices *m = statusFormW();
    if (!m || !m->SelectObject().Ctrl)
        return;
    const QString row = ActionRowOf(sender);
    const RowKey key = closeKey(row);
    // An empty key means the row has no close action, an empty section that there is nothing to
    // store it under; both end the click without a write.
    if (key.key.isEmpty() || key.section.isEmpty())
        return;
    core::IniDocument &ini = m->ProjectIni();
    // A missing key reads as false, so the first click stores true, the second false and the third
    // true again. The key stays in the file when the action is off.
    const bool now = !ini.readBool(key.section, key.key, false);
    ini.writeBool(key.section, key.key, now);
    // A drop can happen only if the object can be dragged, so switching the action on also makes
    // it draggable. Switching it off leaves that setting alone.
    if (row == QLatin1String("DD") && now)
        ini.writeBool(key.section, k::Dragable, true);
    WriteProjectFile();
    refresh();
}

// Removes the stored timeline if there is one, otherwise lets the author pick one from the current
// page. Row PO is let through without a selection because its key is kept in the page's section.
void TfmStatus::toggleTimeline(QObject *sender, bool start)
{
    MainWindowServices *m = statusFormW();
    if (!m)
        return;
    const QString row = ActionRowOf(sender);
    if (!objectOrPageSelected() && row != QLatin1String("PO")) {
        statusFormMessage("Select the page or an object");
        return;
    }
    const RowKey key = timelineKey(row, start);
    if (key.key.isEmpty() || key.section.isEmpty())
        return;
    core::IniDocument &ini = m->ProjectIni();
    // Any text counts as set, whatever timeline it names, so an action whose timeline is gone can
    // still be removed with a click.
    if (!ini.readString(key.section, key.key, QString()).isEmpty()) {
        ini.deleteKey(key.section, key.key);
        WriteProjectFile();
        refresh();
        actionEditorNeighbours().LoadMemorySettings();
        actionEditorNeighbours().LoadTextFieldPanel();
        return;
    }
    TfmChooseTimeline picker(core::PageTimelineNames(ini, m->CurrentPage()));
    const bool accepted = ShowModal(&picker) == QDialog::Accepted;
    // An empty name is not stored, since the test above would read it back as no action at all.
    if (!accepted || picker.chosen().isEmpty())
        return;
    ini.writeString(key.section, key.key, picker.chosen());
    if (row == QLatin1String("DD"))
        ini.writeBool(key.section, k::Dragable, true);
    // The start at a score belongs to the page, so the page is selected before the refresh and the
    // counts shown are the page's.
    if (start && row == QLatin1String("PO"))
        selectPage();
    WriteProjectFile();
    refresh();
    actionEditorNeighbours().LoadMemorySettings();
    actionEditorNeighbours().LoadTextFieldPanel();
}

void TfmStatus::btnStartTimelineMKClick(QObject *sender)
{
    toggleTimeline(sender, true);
}

void TfmStatus::btnStopTimelineMKClick(QObject *sender)
{
    toggleTimeline(sender, false);
}

void TfmStatus::btnStartVideoSVClick(QObject *sender)
{
    MainWindowServices *m = statusFormW();
    if (!m)
        return;
    const QString row = ActionRowOf(sender);
    // The main buttons of the score and drop rows work without a selection. Their small marks,
    // whose names start with "img", do not pass this way and still need one.
    const bool passes = (row == QLatin1String("PO") || row == QLatin1String("DD")) &&
                        sender->objectName().startsWith(QLatin1String("btn"));
    if (!objectOrPageSelected() && !passes) {
        statusFormMessage("Select the page or an object");
        return;
    }
    core::IniDocument &ini = m->ProjectIni();
    // Without a video on the page there is nothing to start. The author is told, and the start
    // settings listed below are deleted from the page's video section and from the selected
    // object, so none of them outlives the video it was made for.
    if (!pageHasVideoObject()) {
        statusFormMessage("Der er ikke indsat en video på siden endnu");
        const QString video = core::videoSection(m->CurrentPage());
        ini.deleteKey(video, QStringLiteral("Autostart"));
        ini.deleteKey(video, k::StartVideoOnScore);
        const QString object = SelectedObjectName();
        for (QLatin1String key : {k::StartVideoLinkKlik, k::StartVideoMusKlik, k::StartVideoMusUd, k::StartVideoMusInd})
            ini.deleteKey(object, key);
        WriteProjectFile();
        refresh();
        return;
    }
    const RowKey key = videoKey(row);
    if (key.key.isEmpty() || key.section.isEmpty())
        return;
    // A missing key and a stored "0" both count as no action. Any other text is an action, which
    // this click deletes without opening the choice.
    if (ini.readString(key.section, key.key, QStringLiteral("0")) != QLatin1String("0")) {
        ini.deleteKey(key.section, key.key);
    } else if (fmSelect()->ExecuteSelectbox(true, 4)) {
        // The name picked in the choice just accepted. A cancelled choice does not get here, so no
        // value is stored.
        ini.writeString(key.section, key.key, fmSelect()->SelectString);
    }
    WriteProjectFile();
    refresh();
}

// Makes the window at the first call and returns the same one afterwards. Its caption routine and
// its refresh after a project has loaded are registered at the same time, so they are not repeated
// with each call.
TfmStatus *fmStatus()
{
    // Becomes null by itself if the window is destroyed, so the next call makes a new window and
    // does not return a dangling pointer.
    static QPointer<TfmStatus> form;
    if (!form) {
        form = new TfmStatus;
        registerCaptionRoutine(QStringLiteral("TfmStatus"), form, [f = form.data()] { f->TranslateStatusForm(); });
        // A loaded project shows its actions for whatever is selected.
        registerProjectPriming(ProjectPriming::ActionEditor, QStringLiteral("action editor"), [] {
            // A project can be loaded before anything is selected, so both the main window and the
            // selected control are tested. A link is refreshed under its tag, matching the section
            // that showOrHide edits.
            MainWindowServices *m = statusFormW();
            if (m && m->SelectObject().Ctrl)
                UpdateActionEditor(m->LinkSelected() ? m->SelectObject().sTag : SelectedObjectName());
        });
    }
    // Stands outside the test above and so runs at each call, also when the window already exists.
    keepToolWindowRegistered(QStringLiteral("TfmStatus"), form);
    return form;
}

} // namespace quorelle::editor
