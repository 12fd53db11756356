/*
 * Shows the timeline being edited as pictures on a time axis and turns clicks, drags, keys and
 * menu choices into changes of the shared event list and the project document. The usual path is
 * to change an event, save and sort it, then call DrawTimeRuler, which builds the pictures anew
 * and ends in redrawLabels for hints and marks. EditTimeline changes which timeline is shown, and
 * LoadPageTimelines fills the window for another page. A hidden list holds the page's timeline
 * names, and the selected event is remembered by name, because pictures and list places do not
 * last.
 */
#include "editor/events/timelines/timeline_form.h"
#include "editor/media/sound_board.h"

#include "controls/services/program_pictures.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/files/folders.h"
#include "core/files/picture_file_names.h"
#include "core/files/project_data_file.h"
#include "core/files/write_report.h"
#include "core/help/context_help.h"
#include "core/play/event_keys.h"
#include "core/play/event_sounds.h"
#include "core/project/ini_document.h"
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
#include "editor/common/windows/window_placement.h"
#include "editor/events/event_sound_commands.h"
#include "editor/events/pages/page_change_picker.h"
#include "editor/events/select_form.h"
#include "editor/events/timeline_picker.h"
#include "editor/events/timelines/timeline_event_list.h"
#include "editor/events/timelines/timeline_form_neighbours.h"
#include "editor/events/timelines/timelines.h"
#include "editor/project/project_load.h"
#include "editor/project/pstyle_form.h"
#include "editor/project/random_page_form.h"
#include "media/sound/event_sound_player.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace quorelle::editor {

namespace {

constexpr int kTimelineFormPerSecond = core::kTimelinePixelsPerSecond;

// Null until fmTimeline makes the window, and null again once it is destroyed; the free functions
// below test it because they can be called with no window there.
TfmTimeline *timelineFormInstance = nullptr;
TimelineFormNeighbours timelineFormStandIns;

/// The time axis: ticks every second, labels every five, minutes in bold.
class TimeRuler : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xE3, 0xE1, 0xDB));
        p.setPen(Qt::red);
        p.drawLine(0, 20, width(), 20);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(8);
        p.setFont(font);
        // One step is one second, so an axis 900 pixels wide has steps 0 to 30. Step 0 gets
        // neither tick nor label.
        for (int i = 0; i <= width() / kTimelineFormPerSecond; ++i) {
            const int x = kTimelineFormPerSecond * i;
            const bool minute = i > 0 && i % 60 == 0;
            p.setPen(QPen(Qt::red, minute ? 3 : 1));
            if (minute)
                p.drawLine(x, 25, x, 30);
            else if (i > 0)
                p.drawLine(x, 25, x, 15);
            // Second 65 is labelled "5", counted within its minute, while second 60 reads "1 min".
            if (i > 0 && i % 5 == 0) {
                p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
                p.drawLine(x, 35, x, height());
                p.setPen(QPen(Qt::red, 1));
                if (minute)
                    p.drawText(x - 12, 14, QStringLiteral("%1 min").arg(i / 60));
                else
                    p.drawText(x - 3, 14, QString::number(i % 60));
            }
        }
    }
};

/// An event's picture: its text after the icon's place, its frame (blue and thick when
/// selected) and the marks the event list worked out.
class EventImage : public QLabel
{
public:
    using QLabel::QLabel;
    QPixmap icon;
    bool selected = false;
    bool warning = false;
    bool cross = false;
    int cutFrom = -1;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // Painted before icon, text and frame so that these stay readable over the hatching. A
        // cutFrom of 90 hatches all from pixel 90 to the right edge.
        if (cutFrom >= 0)
            p.fillRect(QRect(cutFrom, 0, width() - cutFrom, height()), QBrush(Qt::black, Qt::DiagCrossPattern));
        if (!icon.isNull())
            p.drawPixmap(QRect(2, 2, 16, 16), icon);
        p.setPen(Qt::black);
        // The first 30 pixels are kept free for the icon, the red mark and the blue cross, which
        // are drawn there.
        p.drawText(30, 3 + fontMetrics().ascent(), text());
        if (warning) {
            p.setPen(QPen(Qt::red, 2));
            p.drawText(14, 2 + fontMetrics().ascent(), QStringLiteral("!"));
        }
        if (cross) {
            p.setPen(QPen(Qt::blue, 2));
            p.drawLine(3, 3, 15, 15);
            p.drawLine(3, 15, 15, 3);
        }
        if (selected) {
            p.setPen(QPen(Qt::blue, 3));
            // A pen 3 wide reaches a pixel to each side of its line, so the frame is drawn one
            // pixel further in to be seen whole.
            p.drawRect(rect().adjusted(1, 1, -2, -2));
        } else {
            p.setPen(QPen(Qt::black, 1));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
};

MainWindowServices *services()
{
    return mainWindow();
}

/// A picture of the timeline window: its tool buttons and its events share one set.
QIcon timelinePicture(const QString &name)
{
    return controls::ProgramPicture(QStringLiteral("data/timeline/") + name + QStringLiteral(".png"));
}

/// The picture of a kind of event, as its button shows it.
QString eventPictureName(const QString &eventType)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("etShow"), QStringLiteral("show")},
        {QStringLiteral("etHide"), QStringLiteral("hide")},
        {QStringLiteral("etSound"), QStringLiteral("sound")},
        {QStringLiteral("etPageChange"), QStringLiteral("pagechange")},
        {QStringLiteral("etLink"), QStringLiteral("link")},
        {QStringLiteral("etClose"), QStringLiteral("close")},
        {QStringLiteral("etTimeline"), QStringLiteral("timeline")},
        {QStringLiteral("etStopTimeline"), QStringLiteral("stoptimeline")},
        {QStringLiteral("etStartVideo"), QStringLiteral("video")},
        {QStringLiteral("etStartNewVideo"), QStringLiteral("video")},
    };
    return names.value(eventType);
}

// The last edited timeline is remembered for each page, such as "LastEditedTl_S3" for page 3, in
// the user's settings and not in the project.
QString lastEditedKey(int page)
{
    return QStringLiteral("LastEditedTl_S%1").arg(page);
}

// The hidden list is the source of the names, so it must be changed before this is called; the
// combo box follows it but is not read here.
void WriteTimelineList()
{
    MainWindowServices *w = services();
    if (!w || !timelineFormInstance)
        return;
    QStringList names;
    for (int i = 0; i < timelineFormInstance->lbTimelines->count(); ++i)
        names << timelineFormInstance->lbTimelines->item(i)->text();
    core::WritePageTimelineNames(w->ProjectIni(), w->CurrentPage(), names);
    core::ReportWrite(w->ProjectIni().updateFile());
}

QLabel *imageOf(const QString &event)
{
    // Each picture carries its event's name as object name, which links the two. Only direct
    // children of the axis are searched.
    return timelineFormInstance ? timelineFormInstance->axis->findChild<QLabel *>(event, Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

TimelineFormNeighbours::~TimelineFormNeighbours() = default;

std::optional<QString> TimelineFormNeighbours::ChooseSoundFile()
{
    return ChooseSoundInBrowser();
}

void TimelineFormNeighbours::ShowRandomPageWindow()
{
    OfferRandomPageWindow();
}

std::optional<QString> TimelineFormNeighbours::PickObjects(const QString &mode, const QString &)
{
    // The picker's own single-pick prompts: 1 for show and hide events, 4 for a video.
    TfmSelect *picker = fmSelect();
    // Cancelling and picking nothing come out the same, as no value, and the callers then add no
    // event.
    if (!picker->ExecuteSelectbox(true, mode == QLatin1String("video") ? 4 : 1) || picker->SelectString.isEmpty())
        return std::nullopt;
    return picker->SelectString;
}

// The recorder always records the timeline's sound into the per-user "recorded.wav".
void TimelineFormNeighbours::RecordEventSound(const QString &) { editor::RecordEventSound(QStringLiteral("Timeline"), QString()); }

std::optional<TimelineFormNeighbours::Effect> TimelineFormNeighbours::ChooseEffect(const QString &section)
{
    const ChosenTransition chosen = ChooseTransition({QStringLiteral("TimelineVis"), section});
    return Effect{chosen.effect, chosen.duration};
}

std::optional<TimelineFormNeighbours::PageTarget> TimelineFormNeighbours::PickPageTarget()
{
    TfmSideskift *picker = fmSideskift();
    if (!picker->Pick())
        return std::nullopt;
    return PageTarget{picker->PageChangeTargetCode(), picker->RemoteProject()};
}

std::optional<QString> TimelineFormNeighbours::PickTimeline(const QStringList &names)
{
    TfmChooseTimeline picker(names);
    if (ShowModal(&picker) != QDialog::Accepted || picker.chosen().isEmpty())
        return std::nullopt;
    return picker.chosen();
}

TimelineFormNeighbours &timelineFormNeighbours()
{
    return timelineFormStandIns;
}

// All widgets are made before ShowEventList, which draws the axis and so needs the scroll area,
// both lists, the play line and the notice. The signals are connected last, so setting up triggers
// no editing.
TfmTimeline::TfmTimeline(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmTimeline"));
    auto *top = new QHBoxLayout;
    // Takes the member pointer by reference to fill it in. The Danish hint is kept as a property,
    // since TranslateTimelineForm makes the tooltip from it each time; a button without it is
    // passed over there.
    auto button = [this, top](QToolButton *&b, const char *name, const char *picture, const char *hint) {
        b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setProperty("danishHint", QString::fromUtf8(hint));
        b->setIcon(timelinePicture(QLatin1String(picture)));
        b->setIconSize(QSize(24, 24));
        top->addWidget(b);
    };
    button(tbVis, "tbVis", "show", "Indsæt:  \"Vis objekt\"  på tidslinien");
    button(tbSkjul, "tbSkjul", "hide", "Indsæt:  \"Skjul objekt\"  på tidslinien");
    button(tbPacechange, "tbPacechange", "pagechange", "Indsæt \"sideskift\"  på tidslinien");
    button(btnVideo, "btnVideo", "video", "Indsæt:  \"Start video\"  på tidslinien");
    button(tbRecord, "tbRecord", "record", "Indsæt lyd   (optag)   på tidslinien");
    button(tbGetSoundfile, "tbGetSoundfile", "sound", "Indsæt lyd   (hent fra fil)   på tidslinien");
    button(tbClose, "tbClose", "close", "Indsæt:  \"Luk programmet\"  på tidslinien");
    button(tbTimeline, "tbTimeline", "timeline", "Indsæt : \"Start tidslinie\"  på tidslinien");
    button(tbStopTimeline, "tbStopTimeline", "stoptimeline", "Stop tidslinie");
    button(tbDeleteEvent, "tbDeleteEvent", "delete", "Fjern \"hændelse\" fra tidslinien");
    button(btnEffect, "btnEffect", "effect", "Effekt ved \"vis\" eller \"skjul\" objekt");
    button(cbExecute, "cbExecute", "menu", "Menu");
    cbExecute->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(cbExecute);
    // Each item keeps its Danish caption; the caption routine shows it in the chosen language.
    const auto item = [](QMenu *in, QAction *&action, const char *name, const char *danish) {
        action = in->addAction(QString::fromUtf8(danish));
        action->setObjectName(QLatin1String(name));
        action->setProperty("danishCaption", QString::fromUtf8(danish));
    };
    item(menu, Opretnytidslinie1, "Opretnytidslinie1", "Opret ny tidslinie     ");
    item(menu, Slettidslinie1, "Slettidslinie1", "Slet tidslinie     ");
    QMenu *settings = menu->addMenu(QStringLiteral("Indstillinger    "));
    settings->setObjectName(QStringLiteral("Indstillinger1"));
    settings->menuAction()->setProperty("danishCaption", QStringLiteral("Indstillinger    "));
    item(settings, Spilvklik1, "Spilvklik1", "Afspil lyd \"ved cursor\".");
    Spilvklik1->setCheckable(true);
    item(settings, Viseventliste1, "Viseventliste1", "Vis eventliste");
    item(settings, miStartAutomatisk, "miStartAutomatisk", "Start tidsline automatisk");
    miStartAutomatisk->setCheckable(true);
    item(menu, Test1, "Test1", "Test     ");
    item(menu, Hjlp1, "Hjlp1", "Hjælp");
    cbExecute->setMenu(menu);

    cbTimelines = new QComboBox(this);
    cbTimelines->setObjectName(QStringLiteral("cbTimelines"));
    top->addWidget(cbTimelines);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // The range goes below zero so that stepping down from a small value still reaches
    // secondsChanged, which puts it back to 0.
    SpinEdit1->setRange(-1000000, 1000000);
    top->addWidget(SpinEdit1);
    Panel2 = new QLabel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    top->addWidget(Panel2, 1);
    // A tool window without a title bar of its own still closes from its face.
    btnClose = MakeWindowCloseButton(this);
    top->addWidget(btnClose);

    // Not shown: it keeps the page's timeline names for the pickers, the label checks and
    // WriteTimelineList.
    lbTimelines = new QListWidget(this);
    lbTimelines->setObjectName(QStringLiteral("lbTimelines"));
    lbTimelines->hide();
    lwEvents = new QListWidget(this);
    lwEvents->setObjectName(QStringLiteral("lwEvents"));
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent, as the scroll area takes ownership in setWidget. The event pictures
    // and the play line are its children and scroll with it.
    axis = new TimeRuler;
    axis->setObjectName(QStringLiteral("axis"));
    ScrollBox1->setWidget(axis);
    // Wheel turns and size changes arrive at the viewport, not at the scroll area around it, so
    // the filter sits there.
    ScrollBox1->viewport()->installEventFilter(this);
    lwEvents->viewport()->installEventFilter(this);
    shMoveLine = new QWidget(axis);
    shMoveLine->setObjectName(QStringLiteral("shMoveLine"));
    shMoveLine->setAutoFillBackground(true);
    shMoveLine->setStyleSheet(QStringLiteral("background: red"));
    // An x of -1 parks the play line out of sight; releaseImage takes 0 or more to mean that the
    // line is in use.
    shMoveLine->setGeometry(-1, 0, 1, 100);
    imgNB = new QLabel(this);
    imgNB->setObjectName(QStringLiteral("imgNB"));
    imgNB->hide();
    tiMoveLine = new platform::Timer(this);
    tiMoveLine->setObjectName(QStringLiteral("tiMoveLine"));
    tiMoveLine->setInterval(10);

    auto *body = new QHBoxLayout;
    body->addWidget(lwEvents);
    body->addWidget(ScrollBox1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    layout->addWidget(imgNB);
    resize(800, int(std::lround(160 * logicalDpiY() / 96.0)));
    ShowEventList(false);

    connect(Opretnytidslinie1, &QAction::triggered, this, &TfmTimeline::CreateTimeline);
    connect(Slettidslinie1, &QAction::triggered, this, &TfmTimeline::DeleteCurrentTimeline);
    connect(miStartAutomatisk, &QAction::triggered, this, [this] { ToggleAutomaticStart(); });
    // isVisibleTo asks whether the list would show along with the window. Plain isVisible would be
    // false for as long as the window itself is hidden.
    connect(Viseventliste1, &QAction::triggered, this, [this] { ShowEventList(!lwEvents->isVisibleTo(this)); });
    connect(Test1, &QAction::triggered, this, &TfmTimeline::TestTimeline);
    // This signal comes from the user's choice alone, so filling the box or setting its index in
    // code does not open or start a timeline.
    connect(cbTimelines, &QComboBox::activated, this, &TfmTimeline::ChooseTimeline);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TfmTimeline::secondsChanged);
    connect(tiMoveLine, &platform::Timer::timeout, this, &TfmTimeline::moveLineTick);
    connect(lwEvents, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { selectEvent(item->text()); });
    connect(tbDeleteEvent, &QToolButton::clicked, this, [this] {
        if (m_selected.isEmpty()) {
            core::dialogs().information(core::TranslateText("Vælg først en \"hændelse\" i tidslinien!"));
            return;
        }
        DeleteSelectedEvent();
    });
    connect(tbClose, &QToolButton::clicked, this, [this] { AddEvent(QStringLiteral("etClose"), QStringLiteral("close")); });
    // The slots below copy this lambda, as the constructor's local is gone by the time a button is
    // clicked.
    const auto pickTimeline = [this](const QString &type) {
        if (!editModeOrSay() || !timelineOrSay())
            return;
        QStringList names;
        for (int i = 0; i < lbTimelines->count(); ++i)
            names << lbTimelines->item(i)->text();
        if (const std::optional<QString> chosen = timelineFormNeighbours().PickTimeline(names))
            AddEvent(type, *chosen);
    };
    connect(tbTimeline, &QToolButton::clicked, this, [pickTimeline] { pickTimeline(QStringLiteral("etTimeline")); });
    connect(tbStopTimeline, &QToolButton::clicked, this,
            [pickTimeline] { pickTimeline(QStringLiteral("etStopTimeline")); });
    const auto pickObjects = [this](const QString &type) {
        if (!editModeOrSay() || !timelineOrSay())
            return;
        if (const std::optional<QString> picked = timelineFormNeighbours().PickObjects(
                QStringLiteral("show/hide"), core::TranslateText("Klik NU på det Objekt der skal skjules eller vises.")))
            AddEvent(type, *picked);
    };
    connect(tbVis, &QToolButton::clicked, this, [pickObjects] { pickObjects(QStringLiteral("etShow")); });
    connect(tbSkjul, &QToolButton::clicked, this, [pickObjects] { pickObjects(QStringLiteral("etHide")); });
    connect(tbPacechange, &QToolButton::clicked, this, [this] {
        if (!editModeOrSay() || !timelineOrSay())
            return;
        if (const auto target = timelineFormNeighbours().PickPageTarget())
            AddEvent(QStringLiteral("etPageChange"), target->code, target->otherProject);
    });
    connect(btnVideo, &QToolButton::clicked, this, [this] {
        MainWindowServices *w = services();
        if (!editModeOrSay() || !timelineOrSay() || !w)
            return;
        const QStringList objects = w->meObject();
        // Asked before the picker opens, so the user is not told to pick a video on a page that
        // has none.
        if (std::none_of(objects.begin(), objects.end(), IsVideoName)) {
            core::dialogs().information(core::TranslateText("Indsæt først en video på siden!!"));
            return;
        }
        if (const std::optional<QString> picked = timelineFormNeighbours().PickObjects(QStringLiteral("video"), core::TranslateText("Vælg en video")))
            AddEvent(QStringLiteral("etStartNewVideo"), *picked);
    });
    connect(tbRecord, &QToolButton::clicked, this, [this] {
        if (!editModeOrSay() || !timelineOrSay())
            return;
        const QString file = core::GetAppDataFolder() + QStringLiteral("recorded.wav");
        // The window steps aside for the recorder. Showing it again runs showEvent, which loads
        // the page's last edited timeline anew, so the sound is added after that.
        hide();
        timelineFormNeighbours().RecordEventSound(file);
        show();
        // The file's presence is the sign that something was recorded. It is removed once AddEvent
        // has copied it, or the next cancelled recording would add the same sound again.
        if (QFile::exists(file)) {
            AddEvent(QStringLiteral("etSound"), file);
            QFile::remove(file);
        }
    });
    connect(Hjlp1, &QAction::triggered, this, [] { core::ShowContextHelp(QStringLiteral("18")); });
    connect(tbGetSoundfile, &QToolButton::clicked, this, [this] {
        if (!editModeOrSay() || !timelineOrSay())
            return;
        if (const std::optional<QString> file = timelineFormNeighbours().ChooseSoundFile())
            AddEvent(QStringLiteral("etSound"), *file);
    });
    connect(btnEffect, &QToolButton::clicked, this, [this] {
        if (m_selected.isEmpty()) {
            core::dialogs().information(core::TranslateText("Vælg først en \"hændelse\" i tidslinien!"));
            return;
        }
        if (!IsShowHideEvent(m_selected)) {
            core::dialogs().information(core::TranslateText("Indsæt eller vælg først en \"Vis\" eller \"Skjul\" hændelse\" i tidslinien!"));
            return;
        }
        MainWindowServices *w = services();
        const QString timeline = CurrentTimeline();
        const QString section = core::TimelineEventSection(timeline, m_selected);
        const std::optional<TimelineFormNeighbours::Effect> chosen = timelineFormNeighbours().ChooseEffect(section);
        if (w && chosen) {
            // Effect 0 is the plain switch and has no duration, so a time left from an earlier
            // choice is removed.
            w->ProjectIni().writeInteger(section, QStringLiteral("Effect"), chosen->effect);
            if (chosen->effect != 0)
                w->ProjectIni().writeInteger(section, QStringLiteral("EffectTime"), chosen->time);
            else
                w->ProjectIni().deleteKey(section, QStringLiteral("EffectTime"));
        }
        // The picture's width and length are worked out from the effect while loading, so the
        // timeline is loaded again; loading also writes the project file.
        EditTimeline(timeline);
    });
}

// The common guard of the editing commands. With no main window it also tells the user and
// refuses, so callers need no message of their own.
bool TfmTimeline::editModeOrSay() const
{
    MainWindowServices *w = services();
    if (w && w->EditMode())
        return true;
    core::dialogs().information(core::TranslateText("Projektet er ikke i \"Redigeringstilstand\""));
    return false;
}

bool TfmTimeline::timelineOrSay() const
{
    if (!CurrentTimeline().isEmpty())
        return true;
    core::dialogs().information(core::TranslateText("Opret eller vælg først en tidslinie"));
    return false;
}

void TfmTimeline::CreateTimeline()
{
    MainWindowServices *w = services();
    if (!editModeOrSay() || !w)
        return;
    // Asks again after an unusable or taken name; cancelling leaves everything as it was.
    for (;;) {
        const std::optional<QString> typed = core::dialogs().input(
            core::TranslateText("Navngiv tidslinien"), core::TranslateText("Brug kun tal: 0...9 og bogstaverne: a...z , A...Z"), QStringLiteral("Timeline"));
        if (!typed)
            return;
        const QString clean = core::CleanTimelineName(*typed);
        if (clean.isEmpty()) {
            core::dialogs().information(core::TranslateText("Ugyldigt navn!"));
            continue;
        }
        // The page number becomes part of the name: "Intro" on page 3 is stored as "Intro_3", so
        // the same word can be used on another page.
        const QString name = clean + QLatin1Char('_') + QString::number(w->CurrentPage());
        if (!lbTimelines->findItems(name, Qt::MatchExactly).isEmpty()) {
            core::dialogs().information(core::TranslateText("Der eksisterer en tidslinie med dette navn!"));
            continue;
        }
        lbTimelines->addItem(name);
        lbTimelines->setSortingEnabled(true);
        lbTimelines->sortItems();
        cbTimelines->addItem(name);
        cbTimelines->setCurrentText(name);
        // The name is made current before EditTimeline, because the title and the pictures' texts
        // are read through CurrentTimeline. The list item has to exist before WriteTimelineList,
        // which stores what the list holds.
        setCurrentTimeline(name);
        WriteTimelineList();
        core::SettingsIni().writeString(QStringLiteral("QTB\\temp"), lastEditedKey(w->CurrentPage()), name);
        EditTimeline(name);
        return;
    }
}

// In edit mode the choice just opens the timeline; while the project plays it also starts it.
// EditTimeline comes first since it parks the play line and sizes the axis, and the line's timer
// starts last.
void TfmTimeline::ChooseTimeline(int index)
{
    MainWindowServices *w = services();
    if (!w || index < 0)
        return;
    const QString name = cbTimelines->itemText(index);
    setCurrentTimeline(name);
    core::SettingsIni().writeString(QStringLiteral("QTB\\temp"), lastEditedKey(w->CurrentPage()), name);
    EditTimeline(name);
    if (!w->EditMode()) {
        StartTimeline(name);
        // Zero makes the next tick move the line without waiting, and without a sound start the
        // line is measured from the start of the timeline.
        m_lastShown = 0;
        m_soundStart.reset();
        tiMoveLine->start();
    }
}

void TfmTimeline::DeleteCurrentTimeline()
{
    MainWindowServices *w = services();
    if (!editModeOrSay() || !w)
        return;
    const QString name = CurrentTimeline();
    if (name.isEmpty()) {
        core::dialogs().information(core::TranslateText("Vælg tidslinien der skal slettes i listen"));
        return;
    }
    if (!core::dialogs().question(core::TranslateText("Vil du slette tidslinien:") + name + core::TranslateText("?   Det kan ikke fortrydes!"),
                                  core::TranslateText("Bekræft sletning!!")))
        return;
    ClearTimelineEvents(true, name);
    w->ProjectIni().eraseSection(name);
    // Deleting a list item also takes it out of its list widget, so no separate removal is needed.
    qDeleteAll(lbTimelines->findItems(name, Qt::MatchExactly));
    cbTimelines->removeItem(cbTimelines->findText(name));
    // With no index the box shows its placeholder text instead of another timeline's name.
    cbTimelines->setCurrentIndex(-1);
    WriteTimelineList();
    setCurrentTimeline(QString());
    // The selected event is gone with its timeline; forgetting it makes the delete key and the
    // seconds box ask for a new selection.
    m_selected.clear();
    TranslateTimelineForm();
    DrawTimeRuler();
}

void TfmTimeline::ToggleAutomaticStart()
{
    MainWindowServices *w = services();
    // The action ticked itself; the mark follows the document below.
    const bool wasTicked = !miStartAutomatisk->isChecked();
    // Taken back before the checks, so each early return leaves the mark as it stood; it is set
    // for good once the change is accepted.
    miStartAutomatisk->setChecked(wasTicked);
    if (!editModeOrSay() || !timelineOrSay() || !w)
        return;
    const QString section = core::pageSection(w->CurrentPage());
    const QString name = CurrentTimeline();
    const QString other = w->ProjectIni().readString(section, QStringLiteral("StartTimelineSideVis"), QString());
    // A page has one key for this and so one timeline that starts by itself. If it holds "Intro_3"
    // while "Outro_3" is open, the user is asked before it is replaced.
    if (!other.isEmpty() && other != name
        && !core::dialogs().question(core::TranslateText("En anden tidslinie: \"") + other
                                         + core::TranslateText("\" startes ved \"side vis\".\nDet annulleres hvis du i stedet vælger at "
                                              "starte tidslinien: \"")
                                         + name + QLatin1Char('"'),
                                     core::TranslateText("Bekræft ændring!!"), core::QuestionKeys::YesByDefault))
        return;
    miStartAutomatisk->setChecked(!wasTicked);
    if (!wasTicked)
        w->ProjectIni().writeString(section, QStringLiteral("StartTimelineSideVis"), name);
    else
        w->ProjectIni().deleteKey(section, QStringLiteral("StartTimelineSideVis"));
}

void TfmTimeline::TestTimeline()
{
    MainWindowServices *w = services();
    if (!timelineOrSay() || !w)
        return;
    // While this is set, PageShown and EditTimeline return at once, so leaving edit mode below
    // cannot empty or reload the list through them.
    TimelineTestRunning = true;
    const QString name = CurrentTimeline();
    if (w->EditMode())
        w->designmode1Click();
    // Events still waiting from an earlier test are cancelled, so they do not mix with this run.
    StopTimeline(name);
    StartTimeline(name);
    m_lastShown = 0;
    m_soundStart.reset();
    tiMoveLine->start();
    TimelineTestRunning = false;
}

void TfmTimeline::AddEvent(const QString &eventType, const QString &info, const QString &otherProject)
{
    if (!editModeOrSay() || !timelineOrSay())
        return;
    // AddTimelineEvent tells success but not the name it chose, and sorting may put the event
    // anywhere. The new one is found as the name that was not there before, and becomes the
    // selection.
    QStringList before;
    for (const TMyEvent &e : TimelineEvents())
        before << e.Name;
    if (!AddTimelineEvent(eventType, info, CurrentTimeline(), otherProject))
        return;
    for (const TMyEvent &e : TimelineEvents())
        if (!before.contains(e.Name))
            m_selected = e.Name;
    if (eventType == QLatin1String("etPageChange") && info == QLatin1String("999994"))
        timelineFormNeighbours().ShowRandomPageWindow();
    DrawTimeRuler();
}

void TfmTimeline::DeleteSelectedEvent()
{
    if (m_selected.isEmpty())
        return;
    const QString timeline = CurrentTimeline();
    RemoveTimelineEvent(m_selected, true, timeline);
    // RemoveTimelineEvent does not touch the stored name list; without this line the deleted event
    // would come back, empty, at the next load.
    WriteTimelineEventList(timeline);
    m_selected.clear();
    DrawTimeRuler();
}

void TfmTimeline::selectEvent(const QString &event)
{
    const QList<TMyEvent> &events = TimelineEvents();
    const auto found = std::find_if(events.begin(), events.end(), [&](const TMyEvent &e) { return e.Name == event; });
    if (found == events.end())
        return;
    m_selected = event;
    MainWindowServices *w = services();
    // The place comes from the document, with the list as the source only when there is no main
    // window.
    const int left = w ? w->ProjectIni().readInteger(core::TimelineEventSection(CurrentTimeline(), event),
                                                     QStringLiteral("Left"), 30)
                       : found->Left;
    // Setting the box would otherwise run secondsChanged and move the event: one at pixel 100
    // shows as 3 seconds and would jump to 91.
    m_programChange = true;
    SpinEdit1->setValue(left / kTimelineFormPerSecond);
    m_programChange = false;
    Panel2->setText(ShowEventTime(int(std::lround(left / double(kTimelineFormPerSecond)))));
    // Puts the event 300 pixels from the view's left edge: for 931 the bar goes to 630. A negative
    // value is held at the bar's minimum.
    ScrollBox1->horizontalScrollBar()->setValue(left / kTimelineFormPerSecond * kTimelineFormPerSecond - 300);
    redrawLabels();
}

// Works as if the user had typed the value: secondsChanged then moves the selected event.
void TfmTimeline::setSeconds(int value)
{
    SpinEdit1->setValue(value);
}

void TfmTimeline::secondsChanged(int value)
{
    // Setting 0 sends the signal again, and that inner call does the move, so this one has nothing
    // left to do.
    if (value < 0) {
        SpinEdit1->setValue(0);
        return;
    }
    if (m_programChange || m_loading)
        return;
    if (m_selected.isEmpty()) {
        Panel2->clear();
        core::dialogs().information(core::TranslateText("Vælg først en \"hændelse\" i tidslinien!"));
        return;
    }
    const QString timeline = CurrentTimeline();
    // Second 4 becomes pixel 121. The extra pixel matches the least place a drag allows, and
    // dividing by 30 still gives 4.
    MoveTimelineEvent(m_selected, value * kTimelineFormPerSecond + 1);
    Panel2->setText(ShowEventTime(value));
    // The order matters: the place is saved from the list, so the move comes before it, and
    // drawing comes last because it follows the sorted list. The list is searched by name each
    // time, so the sort may move the event freely.
    SaveTimelineEventPlace(m_selected, timeline);
    SortTimelineEvent(m_selected, timeline);
    DrawTimeRuler();
    ScrollBox1->horizontalScrollBar()->setValue(value * kTimelineFormPerSecond - 300);
}

void TfmTimeline::pressImage(QLabel *image, const QPoint &at)
{
    ScrollBox1->setFocus();
    m_dragging = true;
    // Kept in the picture's own coordinates; dragImage subtracts it, so the picture does not jump
    // to the pointer.
    m_press = at;
    m_selected = image->objectName();
    image->raise();
    // Updates the pictures in place. DrawTimeRuler would delete the very picture that is about to
    // be dragged.
    redrawLabels();
    // The author sees which object a show or hide event acts on.
    MainWindowServices *w = services();
    if (!w || !w->EditMode() || !IsShowHideEvent(m_selected))
        return;
    ClearSelection();
    const QString target = w->ProjectIni()
                               .readString(core::TimelineEventSection(CurrentTimeline(), m_selected),
                                           QStringLiteral("TimelineInfo"), QString())
                               .trimmed();
    QObject *found = nullptr;
    if (FindMainFormControl(target, &found)) {
        if (auto *control = qobject_cast<QWidget *>(found)) {
            w->PlaceResizeGrips(control);
            ShowResizeGrips(true);
        }
    }
}

void TfmTimeline::dragImage(QLabel *image, const QPoint &at)
{
    if (!m_dragging)
        return;
    // Snaps to steps of 3 pixels, a tenth of a second. A picture at 100, pressed at 50 and now
    // held at 60, comes to 110 and lands on 109.
    int left = ((image->x() + at.x() - m_press.x()) / 3) * 3 + 1;
    int top = ((image->y() + at.y() - m_press.y()) / 4) * 4;
    // Time before the start of the timeline does not exist.
    left = std::max(left, 1);
    // The ruler's red line runs at 20, so a picture stays below it.
    if (top <= 20)
        top = 21;
    // A picture is 20 high, so this keeps it whole within the view. In a very low window the limit
    // could fall above the ruler's line, and 21 wins then.
    const int bottom = ScrollBox1->viewport()->height() - 20;
    if (top > bottom)
        top = std::max(bottom, 21);
    image->move(left, top);
}

void TfmTimeline::releaseImage(QLabel *image, const QPoint &at)
{
    if (m_selected.isEmpty())
        return;
    const int scroll = ScrollBox1->horizontalScrollBar()->value();
    m_dragging = false;
    const QString timeline = CurrentTimeline();
    // During the drag just the picture moved; here its place enters the list, from where it is
    // saved and sorted.
    MoveTimelineEvent(m_selected, image->x(), image->y());
    // The play line running, an event other than a sound drops where the line stands.
    if (tiMoveLine->isActive() && shMoveLine->x() >= 0) {
        const auto &events = TimelineEvents();
        const auto it = std::find_if(events.begin(), events.end(), [&](const TMyEvent &e) { return e.Name == m_selected; });
        if (it != events.end() && it->EventType != QLatin1String("etSound"))
            MoveTimelineEvent(m_selected, shMoveLine->x());
    }
    SaveTimelineEventPlace(m_selected, timeline);
    SortTimelineEvent(m_selected, timeline);
    // The sort may have changed the event's place in the list, so it is searched for again.
    const auto &events = TimelineEvents();
    const auto it = std::find_if(events.begin(), events.end(), [&](const TMyEvent &e) { return e.Name == m_selected; });
    const int left = it != events.end() ? it->Left : image->x();
    m_programChange = true;
    SpinEdit1->setValue(left / kTimelineFormPerSecond);
    m_programChange = false;
    Panel2->setText(ShowEventTime(int(std::lround(left / double(kTimelineFormPerSecond)))));
    // The picture's width is needed to find the point in the sound, so this comes before
    // DrawTimeRuler, which deletes the old pictures.
    if (Spilvklik1->isChecked() && it != events.end() && it->EventType == QLatin1String("etSound"))
        playSoundFrom(*it, at.x(), image->width());
    DrawTimeRuler();
    ScrollBox1->horizontalScrollBar()->setValue(scroll);
}

// Plays a sound from the clicked point and sets the start time back, so that the play line stands
// under the mouse: for an event at 31 clicked at 90, the start lies 4033 ms in the past, which is
// pixel 121. Without a player, a file extension or usable names it does nothing.
void TfmTimeline::playSoundFrom(const TMyEvent &event, int x, int imageWidth)
{
    MainWindowServices *w = services();
    media::EventSoundPlayer *player = w ? w->MediaPlayer1() : nullptr;
    if (!player)
        return;
    const QString timeline = CurrentTimeline();
    const QString info =
        w->ProjectIni().readString(core::TimelineEventSection(timeline, event.Name), QStringLiteral("TimelineInfo"), QString());
    // The stored text is "<file> - <n> sec.": the copy in lyd keeps the extension of <file>.
    const QString suffix = QFileInfo(info.section(QStringLiteral(" - "), 0, 0)).suffix();
    if (suffix.isEmpty() || !core::IsStorableTimelineName(timeline) || !core::IsStorableTimelineName(event.Name))
        return;
    const QString file = core::pictures::GetShortPath(w->DataFolder() + QStringLiteral("lyd/")
                                                      + core::TimelineEventSection(timeline, event.Name) + QLatin1Char('.') + suffix);
    // The path is built from names stored in the project, so it is checked against the data folder
    // before the player gets it.
    if (!core::IsProjectDataFile(w->DataFolder(), file))
        return;
    player->stop();
    if (player->fileName() != file)
        setWindowTitle(info);
    // The point of the sound under the mouse: the picture stands for the whole sound.
    const qint64 length = core::GetSoundFileLength(file).milliseconds;
    // The share of the picture left of the mouse is the share of the sound skipped: 90 of 360
    // pixels in a sound of 12000 ms starts at 3000 ms. A width of 0 starts at the beginning.
    const qint64 from = imageWidth > 0 ? std::llround(double(length) * x / imageWidth) : 0;
    // The image lies on the axis, so its left edge is already the stored place in pixels.
    m_soundStart = platform::currentClock().milliseconds()
                   - quint64(std::max(0L, std::lround((x + event.Left) * 1000.0 / kTimelineFormPerSecond)));
    m_lastShown = 0;
    tiMoveLine->start();
    shMoveLine->raise();
    player->playFrom(file, from);
}

// Needs pictures that already exist under the events' names; an event without one is passed over.
// The page's object and timeline names are read afresh, so a target deleted meanwhile is marked.
void TfmTimeline::redrawLabels()
{
    MainWindowServices *w = services();
    if (!w)
        return;
    QStringList timelines;
    for (int i = 0; i < lbTimelines->count(); ++i)
        timelines << lbTimelines->item(i)->text();
    DrawEventLabels(CurrentTimeline(), w->meObject(), timelines);
    for (const TMyEvent &e : TimelineEvents()) {
        // EventImage has no Q_OBJECT of its own, so qobject_cast could not tell it from a plain
        // label.
        if (auto *image = dynamic_cast<EventImage *>(imageOf(e.Name))) {
            image->setToolTip(e.Hint);
            image->selected = e.Name == m_selected;
            image->warning = e.WarningMark;
            image->cross = e.BlueCross;
            image->cutFrom = e.CutFrom;
            image->update();
        }
    }
}

void TfmTimeline::DrawTimeRuler()
{
    // The ruler's width is worked out first because the axis takes its size from it. The view's
    // width is the least, so the axis fills the window even with few events.
    SizeTimelineRuler(ScrollBox1->viewport()->width());
    axis->resize(TimelineRulerWidth(), ScrollBox1->viewport()->height());
    // Clears the old pictures alone: the play line is a plain widget and the notice belongs to the
    // window, so neither is found by this search.
    for (QLabel *old : axis->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        delete old;
    lwEvents->clear();
    MainWindowServices *w = services();
    for (const TMyEvent &e : TimelineEvents()) {
        auto *image = new EventImage(axis);
        image->setObjectName(e.Name);
        image->icon = timelinePicture(eventPictureName(e.EventType)).pixmap(16, 16);
        image->setGeometry(e.Left, e.Top, e.Width, 20);
        if (w)
            image->setText(w->ProjectIni().readString(core::TimelineEventSection(CurrentTimeline(), e.Name),
                                                      QStringLiteral("TimelineInfo"), QString()));
        image->installEventFilter(this);
        // A child made while its parent is already visible stays hidden until it is shown.
        image->show();
        lwEvents->addItem(e.Name);
    }
    shMoveLine->resize(1, std::max(axis->height() - 16, 1));
    // New pictures lie on top of what was there, so the line is raised above them again.
    shMoveLine->raise();
    imgNB->setVisible(EventsBelowView());
    imgNB->setText(EventsBelowView() ? core::TranslateText("NB!! Events længere nede") : QString());
    redrawLabels();
}

void TfmTimeline::ShowEventList(bool visible)
{
    lwEvents->setVisible(visible);
    DrawTimeRuler();
}

// A picture in the lowest row starts at 84; in a view 100 high the limit is 80, so it counts as
// below the view.
bool TfmTimeline::EventsBelowView() const
{
    const int limit = ScrollBox1->viewport()->height() - 20;
    for (const TMyEvent &e : TimelineEvents())
        if (e.Top > limit)
            return true;
    return false;
}

void TfmTimeline::moveLineTick()
{
    MainWindowServices *w = services();
    const quint64 now = platform::currentClock().milliseconds();
    shMoveLine->raise();
    // Compares unsigned times, so an m_lastShown of 0 always passes and the first tick moves the
    // line at once.
    if (now - m_lastShown > 10) {
        m_lastShown = now;
        // A sound played on its own has a start of its own; otherwise the timeline's start counts.
        // After 2000 ms the line stands at pixel 60.
        const quint64 elapsed = now - m_soundStart.value_or(TimelinePlayStart());
        // The line lies on the axis, which scrolls with it: its place is the time itself.
        shMoveLine->move(int(std::lround(elapsed * double(kTimelineFormPerSecond) / 1000.0)), 0);
    }
    // The line ends past the last event's right edge, in edit mode, or without a main window, and
    // goes back to its parked place.
    if (shMoveLine->x() > TimelineEnd() || !w || w->EditMode()) {
        tiMoveLine->stop();
        shMoveLine->move(-1, 0);
    }
}

bool TfmTimeline::eventFilter(QObject *watched, QEvent *event)
{
    // The axis spans at least the width the layout gives it, known only once it is laid out.
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Resize)
        DrawTimeRuler();
    // The vertical bar is switched off, so a wheel turn moves along time instead: one usual notch
    // of 120 moves the axis 120 pixels, or four seconds. Returning true keeps the scroll area from
    // handling it too.
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Wheel) {
        QScrollBar *bar = ScrollBox1->horizontalScrollBar();
        bar->setValue(bar->value() - static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    }
    if (watched == lwEvents->viewport() && event->type() == QEvent::Wheel) {
        QScrollBar *bar = lwEvents->verticalScrollBar();
        bar->setValue(bar->value() - static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    }
    auto *image = qobject_cast<QLabel *>(watched);
    // The parent check limits this to pictures on the axis. Taking the mouse events here lets one
    // set of methods serve pictures that are made anew at each drawing.
    if (image && image->parent() == axis) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pressImage(image, static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        case QEvent::MouseMove:
            dragImage(image, static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            releaseImage(image, static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfmTimeline::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A place is sought at the first showing only; after that the window stays where the user put
    // it, while the timeline is loaded at each showing.
    if (!m_placed) {
        m_placed = true;
        PlaceOffThePage();
    }
    ShowCurrentPageTimeline();
}

void TfmTimeline::PlaceOffThePage()
{
    // The window asks about the page's objects and works beside the tool windows: it opens
    // whole on the screen where it covers least of them.
    QList<QRect> keepClear;
    MainWindowServices *w = services();
    QWidget *page = w ? w->Form() : nullptr;
    if (page) {
        // Objects that are hidden at present take up no room and are not counted.
        for (const QString &name : w->meObject())
            if (const QWidget *object = page->findChild<QWidget *>(name); object && object->isVisible())
                keepClear << GlobalRect(object);
    }
    for (QWidget *other : QApplication::topLevelWidgets())
        if (other != this && other != page && other->isVisible() && other->windowType() == Qt::Tool)
            keepClear << other->frameGeometry();
    // The layout's own least size counts before the place is chosen.
    if (layout())
        layout()->activate();
    resize(size().expandedTo(minimumSizeHint()));
    MoveCoveringLeast(this, keepClear);
}

// The captions are set once before the main window is asked for, and again at the end:
// EditTimeline returns at once for an empty name, and the title would then still show the timeline
// that was current before.
void TfmTimeline::ShowCurrentPageTimeline()
{
    TranslateTimelineForm();
    if (MainWindowServices *w = services()) {
        const QString last =
            core::SettingsIni().readString(QStringLiteral("QTB\\temp"), lastEditedKey(w->CurrentPage()), QString());
        setCurrentTimeline(last);
        EditTimeline(last);
        TranslateTimelineForm();
    }
}

void TfmTimeline::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int scroll = ScrollBox1->horizontalScrollBar()->value();
    // This resize brings a new resize event, and that one does the drawing.
    if (height() < kMinimumHeight) {
        resize(width(), kMinimumHeight);
        return;
    }
    DrawTimeRuler();
    ScrollBox1->horizontalScrollBar()->setValue(scroll);
}

void TfmTimeline::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *bar = ScrollBox1->horizontalScrollBar();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Delete:
        DeleteSelectedEvent();
        return;
    case Qt::Key_Right:
    case Qt::Key_Left:
        // With Ctrl the selected event moves by five seconds through the seconds box, just as if
        // typed; without it the view alone moves, by 100 pixels.
        if (ctrl) {
            const int scroll = bar->value();
            setSeconds(SpinEdit1->value() + (event->key() == Qt::Key_Right ? 5 : -5));
            DrawTimeRuler();
            bar->setValue(scroll + 300);
        } else {
            bar->setValue(bar->value() + (event->key() == Qt::Key_Right ? 100 : -100));
        }
        return;
    case Qt::Key_Home:
        bar->setValue(0);
        return;
    default:
        break;
    }
    // Keys the window does not use go to the main window, so its shortcuts work while this window
    // has the focus.
    if (MainWindowServices *w = services())
        w->FormKeyDown(event);
}

void TfmTimeline::keyReleaseEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = services())
        w->FormKeyUp(event);
}

// Makes the window at the first call, without a parent, and registers it together with
// LoadPageTimelines as the work to be done for a project.
TfmTimeline *fmTimeline()
{
    if (!timelineFormInstance) {
        timelineFormInstance = new TfmTimeline;
        QObject::connect(timelineFormInstance, &QObject::destroyed, [] { timelineFormInstance = nullptr; });
        registerToolWindow(QStringLiteral("TfmTimeline"), timelineFormInstance);
        registerProjectPriming(ProjectPriming::Timelines, QStringLiteral("TfmTimeline"), [] { LoadPageTimelines(); });
    }
    return timelineFormInstance;
}

// For callers that must not bring the window into being just by asking.
TfmTimeline *fmTimelineIfMade()
{
    return timelineFormInstance;
}

void LoadPageTimelines()
{
    MainWindowServices *w = services();
    if (!w || !timelineFormInstance)
        return;
    // The current name is cleared before the lists are filled, as it belongs to the page shown
    // before.
    setCurrentTimeline(QString());
    timelineFormInstance->lbTimelines->clear();
    timelineFormInstance->cbTimelines->clear();
    const QStringList names = core::PageTimelineNames(w->ProjectIni(), w->CurrentPage());
    timelineFormInstance->lbTimelines->addItems(names);
    timelineFormInstance->cbTimelines->addItems(names);
    // Adding items to an empty box selects the first one, which would look as if that timeline
    // were open.
    timelineFormInstance->cbTimelines->setCurrentIndex(-1);
    timelineFormInstance->cbTimelines->setPlaceholderText(core::TranslateText("Rediger tidslinie"));
    // Comes last: it redraws the labels, which look up timeline targets in the list filled above.
    timelineFormInstance->PageShown();
}

void TfmTimeline::PageShown()
{
    // A test run keeps its timeline across the pages it changes to.
    if (TimelineTestRunning)
        return;
    // The events on the axis belong to the page left; the new page's own take their place.
    ClearTimelineEvents(false);
    m_selected.clear();
    if (isVisible())
        ShowCurrentPageTimeline();
    DrawTimeRuler();
}

// Loading appends, so the list is cleared first. Without a window, with an empty name or during
// the start of a test it leaves everything as it is.
void EditTimeline(const QString &name)
{
    MainWindowServices *w = services();
    TfmTimeline *f = timelineFormInstance;
    if (!w || !f || f->TimelineTestRunning || name.isEmpty())
        return;
    f->ScrollBox1->horizontalScrollBar()->setValue(0);
    ClearTimelineEvents(false, name);
    LoadTimelineEvents(name);
    f->Panel2->clear();
    {
        // Without the blocker, going back to 0 would run secondsChanged and move the selected
        // event to the start of the timeline.
        const QSignalBlocker quiet(f->SpinEdit1);
        f->SpinEdit1->setValue(0);
    }
    f->shMoveLine->move(-1, 0);
    // Ticked when this page starts this very timeline by itself. Setting it in code does not send
    // the triggered signal, so ToggleAutomaticStart is not run.
    f->miStartAutomatisk->setChecked(
        w->ProjectIni().readString(core::pageSection(w->CurrentPage()), QStringLiteral("StartTimelineSideVis"), QString())
        == name);
    TranslateTimelineForm();
    f->DrawTimeRuler();
}

void TranslateTimelineForm()
{
    TfmTimeline *f = timelineFormInstance;
    if (!f)
        return;
    const QString current = CurrentTimeline();
    f->setWindowTitle(current.isEmpty() ? core::TranslateText("Opret eller rediger tidslinie")
                                        : core::TranslateText("Aktuel tidslinie:   ") + current);
    // Goes by the stored Danish text, so it can be repeated after each change of language; a
    // button without such text keeps its own tooltip.
    for (QToolButton *b : f->findChildren<QToolButton *>()) {
        if (!b->property("danishHint").isValid())
            continue;
        b->setToolTip(core::TranslateText(b->property("danishHint").toString()));
        // A button with a picture only is named to a screen reader by its hint.
        b->setAccessibleName(b->toolTip());
    }
    for (QAction *a : f->findChildren<QAction *>())
        if (a->property("danishCaption").isValid())
            a->setText(core::TranslateText(a->property("danishCaption").toString()));
    f->SpinEdit1->setToolTip(core::TranslateText("Flyt \"hændelse\"  (klik eller skriv)"));
    f->Panel2->setToolTip(core::TranslateText("Tidspunkt for start"));
    f->cbTimelines->setToolTip(core::TranslateText("Vælg den tidslinie der skal redigeres"));
    f->cbTimelines->setPlaceholderText(core::TranslateText("Rediger tidslinie"));
}

// Splits whole seconds: 75 becomes "1 min 15 sec".
QString ShowEventTime(int seconds)
{
    return QStringLiteral("%1 min %2 sec").arg(seconds / 60).arg(seconds % 60);
}

// Asks the loaded list, so a name from another timeline, or an empty one, gives false.
bool IsShowHideEvent(const QString &event)
{
    for (const TMyEvent &e : TimelineEvents())
        if (e.Name == event)
            return e.EventType == QLatin1String("etShow") || e.EventType == QLatin1String("etHide");
    return false;
}

} // namespace quorelle::editor
