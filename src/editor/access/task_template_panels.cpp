/*
 * Builds the two task-template panels of the automation window, hide-and-show and drag-and-drop,
 * and runs their commands. A command turns the checked selection and stored rectangles into input
 * for a planner in core, and applyPlan then places the new objects, writes the plan's keys and
 * copies the right-answer sound. Generated shapes must exist before the plan is made, because
 * their names are part of its input. Feedback timelines come after the project file is written,
 * except for the button series, whose feedback runs before its objects are made. The sample button
 * on the drag-and-drop panel holds the look and size a new series takes, and its look is also kept
 * in the settings.
 */
#include "editor/access/task_template_panels.h"

#include "controls/objects/zel_button.h"
#include "core/base/dialog_service.h"
#include "core/files/safe_names.h"
#include "core/help/context_help.h"
#include "core/play/event_keys.h"
#include "core/play/event_sound_files.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/font_substitution.h"
#include "core/text/translate.h"
#include "editor/access/automation_form.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/play_arrow_marks.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/tools/tools_window.h"
#include "platform/wait.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSet>
#include <QSpinBox>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace quorelle::editor {

namespace {

// When set, this takes the place of the tools window in Label10Click; an empty function means the
// default applies.
std::function<void()> taskShuffleSetCommand;

/// The most names a warning about the selection lists before it only counts the rest.
constexpr int kTemplateNamesShown = 10;

/// Restores the cursor however a command ends.
struct TemplateBusyCursor
{
    // Qt stacks override cursors, so this push must be matched by one restore; nested scopes then
    // unwind in order.
    TemplateBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    // Also runs on the early returns inside a command, for instance when too few shapes could be
    // made.
    ~TemplateBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore twice for a single push and take away a cursor that another scope had
    // set.
    TemplateBusyCursor(const TemplateBusyCursor &) = delete;
    TemplateBusyCursor &operator=(const TemplateBusyCursor &) = delete;
};

// The topic is captured by value because the click comes long after the caller's string is gone.
// The button is also the connection's context, so the connection ends with it.
QToolButton *templateHelpButton(QWidget *parent, const char *name, const QString &topic)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("?"));
    QObject::connect(button, &QToolButton::clicked, button, [topic] { core::ShowContextHelp(topic); });
    return button;
}

QLabel *templateTextLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    // The object name is the key under which the caption tables below list this label; no text is
    // set here.
    label->setObjectName(QLatin1String(name));
    return label;
}

QGroupBox *templateGroup(QWidget *parent, const char *name)
{
    auto *group = new QGroupBox(parent);
    group->setObjectName(QLatin1String(name));
    return group;
}

QSpinBox *templateSpin(QWidget *parent, const char *name, int low, int high, int value)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    // The range has to come before the value: a fresh QSpinBox runs from 0 to 99 and clamps, so
    // the default top of 200 would end up as 99 if it were set first.
    spin->setRange(low, high);
    spin->setValue(value);
    // The style's spin box asks less height than it needs to draw its arrows and text whole.
    spin->setFixedHeight(std::max(spin->sizeHint().height(), spin->minimumSizeHint().height()));
    return spin;
}

/// Sizes a panel to what its layout holds; the window grows with the panel it shows.
void fitTemplatePanel(QFrame *panel)
{
    // Takes the larger of the present height and the layout's wish, so a panel can grow here but
    // not shrink: 150 with a wish of 180 becomes 180, while 200 stays 200. The panel must already
    // have its layout.
    panel->setFixedHeight(std::max(panel->height(), panel->layout()->sizeHint().height()));
}

/// The sample's caption until the author reads in a button of her own.
const QString kSampleCaption = QStringLiteral("Knap");

/// The look the sample button has before the author reads one in.
core::TemplateButtonLook designTimeSampleLook()
{
    // Serves as the fallback handed to ReadTemplateButtonLook when the panel is created.
    core::TemplateButtonLook look;
    look.fontColor = 0;
    look.fontSize = 14;
    look.fontName = QStringLiteral("Arial");
    look.fontCharset = 1;
    look.fontStyle = 1; // bold
    look.caption = core::TranslateText(kSampleCaption);
    // Colours here carry blue in the high byte and red in the low one: 0xF0E6D2 is blue 240, green
    // 230, red 210.
    look.color = 0xF0E6D2;          // light blue face
    look.showBorder = true;
    look.mouseOverColor = 0xB4E6FF; // light orange under the mouse
    return look;
}

// Declared ahead because the panel constructors use them, while the caption tables stand after the
// commands.
void appendHideShowCaptions(CaptionTexts &t);
void appendDragDropCaptions(CaptionTexts &t);
void captionAndFitTemplatePanel(QFrame *panel, void (*append)(CaptionTexts &));

} // namespace

TemplateCommandLabel::TemplateCommandLabel(QWidget *parent, const char *name)
    : QLabel(parent)
{
    setObjectName(QLatin1String(name));
    setCursor(Qt::PointingHandCursor);
    // Works on a copy of the label's palette and changes just the text colour, so the other roles
    // keep what they had.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 160));
    setPalette(colours);
}

void TemplateCommandLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Acts on release, not on press, and the pointer must still be over the label, so dragging off
    // before letting go cancels the command. A label without a handler does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
        onClick();
}

// The form is both the QObject parent, which deletes the panel object, and the source of the
// shared controls; it is used without a null check, so it must be given.
TemplatePanelBase::TemplatePanelBase(TfmAutomation *form)
    : QObject(form)
    , m_form(form)
{
}

// Returns the selected names that are objects on the page, in selection order and without repeats.
// With A and B on the page, a selection of A, B, A, X gives A, B and one warning that names X. The
// order must survive, since the plans pair names with rectangles and shapes by position. Without a
// main window the result is empty.
QStringList TemplatePanelBase::checkedSelection() const
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return {};
    const QStringList onPage = w->meObject();
    const QSet<QString> objects(onPage.cbegin(), onPage.cend());
    QSet<QString> taken;
    QStringList chosen;
    QStringList passedBy;
    for (const QString &name : w->meSelectList()) {
        if (taken.contains(name))
            continue;
        // Marked before the name is judged, so that a rejected name occurring twice is reported
        // once.
        taken.insert(name);
        // An object's name becomes part of a sound file's name in applyPlan, so a name that could
        // not stand as a single path component is passed by even when the page lists it.
        if (core::isSafePathComponent(name) && objects.contains(name))
            chosen << name;
        else
            passedBy << name;
    }
    if (!passedBy.isEmpty()) {
        // With 13 rejected names the warning lists the first 10 and adds "(+3)", which keeps the
        // message box to a readable size.
        QString names = passedBy.mid(0, kTemplateNamesShown).join(QStringLiteral(", "));
        if (passedBy.size() > kTemplateNamesShown)
            names += QStringLiteral(" (+%1)").arg(passedBy.size() - kTemplateNamesShown);
        core::dialogs().warning(
            core::TranslateText(QStringLiteral("Disse navne i markeringen er ikke objekter på siden og springes over: ")) +
            names);
    }
    return chosen;
}

// Creates up to count shapes, frames or hotspots, and stops at the first that fails. The result
// can therefore be shorter than asked for, and callers compare its size before they plan. The
// controls are appended to made in the same order as the returned names.
QStringList TemplatePanelBase::makeShapes(int count, bool frames, QList<QWidget *> &made)
{
    QStringList names;
    for (int k = 0; k < count; ++k) {
        QWidget *shape = CreateShapeObject(frames);
        if (!shape)
            break;
        made << shape;
        names << shape->objectName();
    }
    return names;
}

// Carries out a plan in a fixed order: geometry and object keys of the new controls, then the
// plan's own keys, then the sound copies. The caller writes the project file afterwards.
void TemplatePanelBase::applyPlan(const core::TaskPlan &plan, const QList<QWidget *> &made)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // Placements refer to objects by name; just the controls made for this command can be found
    // here, so a placement for another object is skipped.
    QHash<QString, QWidget *> byName;
    for (QWidget *control : made)
        byName.insert(control->objectName(), control);
    for (const core::TaskPlacement &place : plan.placements) {
        QWidget *control = byName.value(place.name);
        if (!control)
            continue;
        // The geometry goes on first because the key writers below are handed nothing but the
        // control.
        control->setGeometry(place.rect.left, place.rect.top, place.rect.width, place.rect.height);
        // Buttons and shapes have separate writers; whatever is not a TZelbutton is treated as a
        // shape.
        if (auto *button = qobject_cast<controls::TZelbutton *>(control))
            WriteButtonObjectKeys(button);
        else
            WriteShapeObjectKeys(control);
        if (place.toBack)
            SendObjectToBack(place.name);
    }
    // Comes after the object writers, so that the plan has the last word on a key that both of
    // them touch.
    core::ApplyTaskKeys(w->ProjectIni(), plan.keys);

    if (plan.rightSoundObjects.isEmpty())
        return;
    const QString sound = m_form->edRightSound->text();
    // The lowercased suffix gives the name to look for: "Ding.WAV" and an object B1 lead to
    // "B1.wav" in the lyd folder.
    const QString extension = QLatin1Char('.') + QFileInfo(sound).suffix().toLower();
    const QString lyd = w->DataFolder() + QStringLiteral("lyd/");
    // Creates missing parent folders too and does no harm when the folder is already there.
    QDir().mkpath(lyd);
    QStringList failed;
    for (const QString &name : plan.rightSoundObjects) {
        // An object that already has a sound of this type keeps it; the chosen effect does not
        // overwrite it.
        if (QFile::exists(lyd + name + extension))
            continue;
        // A missing or empty sound path fails for each object still lacking a sound, yet gives one
        // warning after the loop, naming the sound and not the objects.
        if (!QFileInfo(sound).isFile() || !core::CopySoundToEvent(sound, lyd + name))
            failed << name;
    }
    if (!failed.isEmpty())
        core::dialogs().warning(core::TranslateText(QStringLiteral("Lydeffekten kunne ikke kopieres: ")) + sound);
}

// Hands the plan's choices to the automation window as if the author had ticked the boxes and
// double-clicked the list. A plan without feedback leaves those boxes untouched.
void TemplatePanelBase::runFeedback(const core::TaskPlan &plan)
{
    if (!plan.feedback)
        return;
    // The boxes are set before the handler is called, since the call itself passes on just the
    // variant. They keep these values afterwards.
    m_form->cbRightTimeline->setChecked(plan.feedback->right);
    m_form->cbWrongTimeline->setChecked(plan.feedback->wrong);
    m_form->cbPointTimeline->setChecked(plan.feedback->point);
    m_form->lbAddRightWrongTimelinesDblClick(plan.feedback->variant);
}

// Gives null both without a main window, silently, and outside edit mode, after telling the
// author. Callers need only return on null.
MainWindowServices *TemplatePanelBase::editingWindow() const
{
    MainWindowServices *w = mainWindow();
    if (w && !w->EditMode()) {
        SayNotInEditMode();
        return nullptr;
    }
    return w;
}

void TemplatePanelBase::waitWithMessages() const
{
    // A negative wait is raised to 0 first, because -1 turned into quint32 would become 4294967295
    // milliseconds, about 49 days.
    platform::WaitWithMessages(quint32(std::max(0, TemplateWaitMs)));
}

// The hide-and-show panel.

THideShowPanel::THideShowPanel(TfmAutomation *form)
    : TemplatePanelBase(form)
{
    QFrame *panel = form->pnlHideShow;
    // Passing the panel installs the layout on it, which the fitting at the end of this
    // constructor relies on.
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    using C = core::HideShowCommand;
    // Makes a clickable label, binds its command and adds it at the end of the given layout, so
    // the order of the calls below is the order on the screen.
    auto command = [this](QWidget *parent, QLayout *into, const char *name, std::function<void()> run) {
        auto *label = new TemplateCommandLabel(parent, name);
        label->onClick = std::move(run);
        into->addWidget(label);
        return label;
    };

    GroupBox6 = templateGroup(panel, "GroupBox6");
    auto *show = new QVBoxLayout(GroupBox6);
    show->setContentsMargins(6, 2, 6, 2);
    // The second argument chooses the click areas to be generated: false for hotspots, true for
    // frames.
    lbClickShowRightHotspot = command(GroupBox6, show, "lbClickShowRightHotspot",
                                      [this] { RunHideShowCommand(C::ShowOnRightClick, false); });
    lbClickShowRightShape = command(GroupBox6, show, "lbClickShowRightShape",
                                    [this] { RunHideShowCommand(C::ShowOnRightClick, true); });
    lbClickShowWrongHotspot = command(GroupBox6, show, "lbClickShowWrongHotspot",
                                      [this] { RunHideShowCommand(C::ShowOnWrongClick, false); });
    lbClickShowWrongShape = command(GroupBox6, show, "lbClickShowWrongShape",
                                    [this] { RunHideShowCommand(C::ShowOnWrongClick, true); });
    lbToggle = command(GroupBox6, show, "lbToggle", [this] { RunHideShowCommand(C::Toggle); });
    column->addWidget(GroupBox6);

    GroupBox8 = templateGroup(panel, "GroupBox8");
    auto *hide = new QVBoxLayout(GroupBox8);
    hide->setContentsMargins(6, 2, 6, 2);
    lbClickHideSelfRight =
        command(GroupBox8, hide, "lbClickHideSelfRight", [this] { RunHideShowCommand(C::HideOnClickRight); });
    lbClickHideSelfWrong =
        command(GroupBox8, hide, "lbClickHideSelfWrong", [this] { RunHideShowCommand(C::HideOnClickWrong); });
    column->addWidget(GroupBox8);

    GroupBox2 = templateGroup(panel, "GroupBox2");
    auto *series = new QVBoxLayout(GroupBox2);
    series->setContentsMargins(6, 2, 6, 2);
    lbVisSerieHide =
        command(GroupBox2, series, "lbVisSerieHide", [this] { RunHideShowCommand(C::SeriesHidePrevious); });
    lbVisSerieKeep =
        command(GroupBox2, series, "lbVisSerieKeep", [this] { RunHideShowCommand(C::SeriesKeepPrevious); });
    column->addWidget(GroupBox2);

    cbResponse = new QCheckBox(panel);
    cbResponse->setObjectName(QStringLiteral("cbResponse"));
    // On from the start, in line with the caption, which calls this the default;
    // RunHideShowCommand reads the box at each run.
    cbResponse->setChecked(true);
    column->addWidget(cbResponse);

    auto *bottom = new QHBoxLayout;
    Label9 = command(panel, bottom, "Label9", [this] { Label9Click(); });
    bottom->addStretch(1);
    SpeedButton13 = templateHelpButton(panel, "SpeedButton13", QStringLiteral("36"));
    SpeedButton4 = templateHelpButton(panel, "SpeedButton4", QStringLiteral("42"));
    bottom->addWidget(SpeedButton13);
    bottom->addWidget(SpeedButton4);
    column->addLayout(bottom);
    // Has to stay last: the height is taken from the layout once all its controls are in and have
    // their texts.
    captionAndFitTemplatePanel(panel, appendHideShowCaptions);
}

void THideShowPanel::Label9Click()
{
    // A click and the mouse-up after it both choose the entry; the second finds the sound
    // panel shown and leaves the info box empty.
    for (int pass = 0; pass < 2; ++pass) {
        // The entry is found by its translated text, so the list must have been filled with the
        // same translation; without a match nothing happens. The search is repeated in each pass,
        // so no item pointer is carried across the mouse-up handler.
        const QList<QListWidgetItem *> items =
            m_form->ListBox1->findItems(core::TranslateText(QStringLiteral("Lyde")), Qt::MatchExactly);
        if (items.isEmpty())
            return;
        m_form->ListBox1->setCurrentItem(items.first());
        items.first()->setSelected(true);
        m_form->ListBox1MouseUp();
    }
}

// Runs one hide-and-show command: reads the selection, makes the shapes the command needs, plans,
// applies and writes, then waits if the plan asks for it and adds the feedback timelines.
void THideShowPanel::RunHideShowCommand(core::HideShowCommand command, bool frames)
{
    MainWindowServices *w = editingWindow();
    if (!w)
        return;
    core::TaskPlan plan;
    {
        // The inner block ends the file batch and then the busy cursor, in that order, before the
        // wait and the feedback. The plan is declared outside because both still need it.
        TemplateBusyCursor busy;
        ClearSelection();
        const QStringList selection = checkedSelection();
        core::HideShowInput input;
        input.page = w->CurrentPage();
        input.selection = selection;
        input.frames = frames;
        input.response = cbResponse->isChecked();
        for (const QString &name : selection)
            input.rects << core::StoredTaskRect(w->ProjectIni(), name);
        // Opened before the first shape is created, so that the object writes, the plan's keys and
        // the final write fall into one batch.
        ProjectFileWriteBatch oneWrite;
        QList<QWidget *> made;
        input.generated = makeShapes(core::HideShowGeneratedCount(command, selection.size()), frames, made);
        // The plan needs a name for each shape the command counts on, so a shortfall ends the
        // command before planning. A command that needs no shapes compares 0 with 0 and goes on.
        if (input.generated.size() < core::HideShowGeneratedCount(command, selection.size()))
            return;
        plan = core::HideShowPlan(command, input);
        applyPlan(plan, made);
        WriteProjectFile();
    }
    if (plan.wait)
        waitWithMessages();
    runFeedback(plan);
}

// The drag-and-drop panel.

TDragDropPanel::TDragDropPanel(TfmAutomation *form)
    : TemplatePanelBase(form)
{
    QFrame *panel = form->pnlDragDrop;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    // Unlike the helper of the hide-and-show panel, this one leaves the label unplaced, since the
    // grids below need a row and column for each control.
    auto command = [](QWidget *parent, const char *name, std::function<void()> run) {
        auto *label = new TemplateCommandLabel(parent, name);
        label->onClick = std::move(run);
        return label;
    };

    GroupBox3 = templateGroup(panel, "GroupBox3");
    auto *same = new QGridLayout(GroupBox3);
    same->setContentsMargins(6, 2, 6, 2);
    Label4 = templateTextLabel(GroupBox3, "Label4");
    Label14 = command(GroupBox3, "Label14", [this] { Label14Click(); });
    Label10 = command(GroupBox3, "Label10", [this] { Label10Click(); });
    Label11 = templateTextLabel(GroupBox3, "Label11");
    Label12 = command(GroupBox3, "Label12", [this] { Label12Click(); });
    SpeedButton8 = templateHelpButton(GroupBox3, "SpeedButton8", QStringLiteral("41"));
    same->addWidget(Label4, 0, 0);
    same->addWidget(Label14, 0, 1);
    same->addWidget(Label10, 1, 0);
    same->addWidget(Label11, 1, 1);
    same->addWidget(Label12, 2, 0);
    same->addWidget(SpeedButton8, 2, 1, Qt::AlignRight);
    column->addWidget(GroupBox3);

    GroupBox4 = templateGroup(panel, "GroupBox4");
    auto *own = new QGridLayout(GroupBox4);
    own->setContentsMargins(6, 2, 6, 2);
    Label32 = templateTextLabel(GroupBox4, "Label32");
    Label29 = templateTextLabel(GroupBox4, "Label29");
    lbDropOnCertainObject = command(GroupBox4, "lbDropOnCertainObject", [this] { lbDropOnCertainObjectClick(); });
    Label31 = templateTextLabel(GroupBox4, "Label31");
    lbDropOnArbitrary = command(GroupBox4, "lbDropOnArbitrary", [this] { lbDropOnArbitraryClick(); });
    SpeedButton14 = templateHelpButton(GroupBox4, "SpeedButton14", QStringLiteral("38"));
    own->addWidget(Label32, 0, 0, 1, 2);
    own->addWidget(SpeedButton14, 0, 2, Qt::AlignRight);
    own->addWidget(Label29, 1, 0);
    own->addWidget(lbDropOnCertainObject, 1, 1);
    own->addWidget(Label31, 2, 0);
    own->addWidget(lbDropOnArbitrary, 2, 1);
    column->addWidget(GroupBox4);

    Panel1 = templateGroup(panel, "Panel1");
    auto *seriesRow = new QGridLayout(Panel1);
    seriesRow->setContentsMargins(6, 2, 6, 2);
    lbCount = templateTextLabel(Panel1, "lbCount");
    lbWidth = templateTextLabel(Panel1, "lbWidth");
    lbHeight = templateTextLabel(Panel1, "lbHeight");
    lbTop = templateTextLabel(Panel1, "lbTop");
    // The lower bounds of 1 for count, width and height keep a series from being empty or having
    // buttons without area.
    seCount = templateSpin(Panel1, "seCount", 1, 1000, 4);
    seWidth = templateSpin(Panel1, "seWidth", 1, 4000, 100);
    seHeight = templateSpin(Panel1, "seHeight", 1, 4000, 100);
    seTop = templateSpin(Panel1, "seTop", 0, 10000, 200);
    // Puts each caption above its spin box in columns 0 to 3, which leaves column 4 for the sample
    // and column 5 for the insert button.
    int column0 = 0;
    for (auto [label, spin] : {std::pair{lbCount, seCount}, std::pair{lbWidth, seWidth},
                               std::pair{lbHeight, seHeight}, std::pair{lbTop, seTop}}) {
        seriesRow->addWidget(label, 0, column0);
        seriesRow->addWidget(spin, 1, column0);
        ++column0;
    }
    ZelButton1 = new controls::TZelbutton(Panel1);
    ZelButton1->setObjectName(QStringLiteral("ZelButton1"));
    ZelButton1->setFixedSize(90, 40);
    connect(ZelButton1, &controls::TZelbutton::click, this, [this] { ZelButton1Click(); });
    // Shares its handler with the sample itself, so a click on either reads in the selected
    // button.
    Label28 = command(Panel1, "Label28", [this] { ZelButton1Click(); });
    SpeedButton3 = new QToolButton(Panel1);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    // The read command sits under the sample it reads: beside it, the longer English caption
    // left the row no room and was cut.
    seriesRow->addWidget(ZelButton1, 0, 4, 2, 1);
    seriesRow->addWidget(Label28, 2, 4, Qt::AlignHCenter);
    seriesRow->addWidget(SpeedButton3, 0, 5, 2, 1, Qt::AlignVCenter);
    column->addWidget(Panel1);
    captionAndFitTemplatePanel(panel, appendDragDropCaptions);

    // Needs ZelButton1 to exist, so it follows the building of the controls.
    FormCreate();
}

void TDragDropPanel::FormCreate()
{
    // Shows the look kept in the settings, with the design-time look as the fallback.
    showSampleLook(core::ReadTemplateButtonLook(core::SettingsIni(), designTimeSampleLook()));
}

void TDragDropPanel::TranslateSample()
{
    // Only the sample's own caption follows the language; one read in from a button stays.
    const QString caption = ZelButton1->caption();
    // Compares with both the Danish and the English default, because the caption may have been set
    // under either language before the switch.
    if (caption == kSampleCaption || caption == core::EnglishText(kSampleCaption))
        ZelButton1->setCaption(core::TranslateText(kSampleCaption));
}

// Puts a look on the sample button, and is the counterpart of sampleLook, which reads it back.
void TDragDropPanel::showSampleLook(const core::TemplateButtonLook &look)
{
    MainWindowServices *w = mainWindow();
    // Without a main window the font is scaled for 96 pixels per inch.
    const int ppi = w ? w->PixelsPerInch() : 96;
    ZelButton1->setFont(core::fontFromStoredSize(look.fontName, look.fontSize, look.fontStyle, ppi));
    // The stored name, size and charset are kept beside the font, since the QFont is built for the
    // screen and need not give back the same values.
    ZelButton1->setProperty("storedFontName", look.fontName);
    ZelButton1->setProperty("storedFontSize", look.fontSize);
    ZelButton1->setProperty("storedFontCharset", look.fontCharset);
    ZelButton1->setFontColor(look.fontColor);
    ZelButton1->setCaption(look.caption);
    ZelButton1->setColor(look.color);
    ZelButton1->setColorOver(look.mouseOverColor);
    // The pressed colour follows the face colour here; ZelButton1Click sets another one
    // afterwards.
    ZelButton1->setColorDown(look.color);
    ZelButton1->setShowBorder(look.showBorder);
}

// Gathers the look from the sample button, taking name, size and charset from the properties
// showSampleLook left and the rest from the button itself.
core::TemplateButtonLook TDragDropPanel::sampleLook() const
{
    core::TemplateButtonLook look;
    look.fontColor = ZelButton1->fontColor();
    look.fontSize = ZelButton1->property("storedFontSize").toInt();
    look.fontName = ZelButton1->property("storedFontName").toString();
    look.fontCharset = ZelButton1->property("storedFontCharset").toInt();
    look.fontStyle = core::fontStyleBits(ZelButton1->font());
    look.caption = ZelButton1->caption();
    look.color = ZelButton1->color();
    look.showBorder = ZelButton1->showBorder();
    look.mouseOverColor = ZelButton1->colorOver();
    return look;
}

// Reads the selected button into the sample, takes over its size and top for the next series and
// stores the look in the settings. It does nothing unless a button is selected.
void TDragDropPanel::ZelButton1Click()
{
    MainWindowServices *w = mainWindow();
    if (!w || !IsButtonSelected())
        return;
    auto *button = qobject_cast<controls::TZelbutton *>(w->SelectObject().Ctrl);
    if (!button)
        return;
    const core::IniDocument &doc = w->ProjectIni();
    const QString name = button->objectName();
    core::TemplateButtonLook look;
    look.fontColor = button->fontColor();
    // Name and size are worked out from the live font together with the project's own entry; the
    // charset comes from the project alone and counts as 1 when the key is missing.
    look.fontSize = core::storedSizeOfFont(button->font(), w->PixelsPerInch(),
                                           doc.readInteger(name, QStringLiteral("FontSize"), 14));
    look.fontName = core::storedFontName(doc.readString(name, QStringLiteral("FontName"), QStringLiteral("Ariel")),
                                         button->font().family());
    look.fontCharset = doc.readInteger(name, QStringLiteral("FontCharset"), 1);
    look.fontStyle = core::fontStyleBits(button->font());
    look.caption = button->caption();
    look.color = button->color();
    look.showBorder = button->showBorder();
    look.mouseOverColor = button->colorOver();
    showSampleLook(look);
    // Must follow showSampleLook, which has just set the pressed colour to the face colour.
    ZelButton1->setColorDown(button->colorDown());
    // The spin boxes clamp what they are given: a button 5000 wide is entered as 4000, and one
    // placed above the page gets a top of 0.
    seWidth->setValue(button->width());
    seHeight->setValue(button->height());
    seTop->setValue(button->y());
    // A failed write is just logged; the sample keeps the new look for this session.
    if (!core::WriteTemplateButtonLook(core::SettingsIni(), look))
        qWarning("The look of the sample button could not be stored in the settings");
}

void TDragDropPanel::Label10Click()
{
    if (taskShuffleSetCommand) {
        taskShuffleSetCommand();
        return;
    }
    Tools1()->Vlgobjekter1Click();
}

void TDragDropPanel::Label12Click()
{
    const QString address = DragDropExampleAddress();
    if (address.isEmpty()) {
        // Without the maker's site the example is the one the shipped manual walks through.
        core::ShowContextHelp(QStringLiteral("drag-drop-example"));
        return;
    }
    QDesktopServices::openUrl(QUrl(address));
}

// Makes one of the selected objects the shared target of the others. The selection order matters,
// as the panel's caption asks for the target to be chosen last.
void TDragDropPanel::Label14Click()
{
    MainWindowServices *w = editingWindow();
    if (!w)
        return;
    core::TaskPlan plan;
    {
        TemplateBusyCursor busy;
        const int page = w->CurrentPage();
        // The page's score is read before the plan is applied, so the planner starts from the
        // values as they were.
        const core::TaskPageScore before = core::StoredPageScore(w->ProjectIni(), page);
        plan = core::SameTargetPlan(page, checkedSelection(), before);
        ProjectFileWriteBatch oneWrite;
        // No controls were made, so placements have nothing to act on and the plan works through
        // its keys and sounds.
        applyPlan(plan, {});
        // An empty set of keys leaves the project file unwritten; the wait and any feedback still
        // follow.
        if (!plan.keys.isEmpty())
            WriteProjectFile();
    }
    waitWithMessages();
    runFeedback(plan);
}

void TDragDropPanel::lbDropOnCertainObjectClick()
{
    runTargetCommand(true);
}

void TDragDropPanel::lbDropOnArbitraryClick()
{
    runTargetCommand(false);
}

// Makes one hotspot for each selected object and plans them as drop targets. With ownTarget an
// object is accepted just by its own hotspot, otherwise by any of them.
void TDragDropPanel::runTargetCommand(bool ownTarget)
{
    MainWindowServices *w = editingWindow();
    if (!w)
        return;
    core::TaskPlan plan;
    {
        TemplateBusyCursor busy;
        ClearSelection();
        const int page = w->CurrentPage();
        const QStringList selection = checkedSelection();
        QList<core::TaskRect> rects;
        // Kept in step with the selection: with three objects, rects[1] and hotspots[1] belong to
        // selection[1].
        for (const QString &name : selection)
            rects << core::StoredTaskRect(w->ProjectIni(), name);
        const core::TaskPageScore before = core::StoredPageScore(w->ProjectIni(), page);
        ProjectFileWriteBatch oneWrite;
        QList<QWidget *> made;
        const QStringList hotspots = makeShapes(int(selection.size()), false, made);
        // Fewer hotspots than objects would break the pairing by position, so the command stops
        // before planning. An empty selection passes this test and is planned with empty lists.
        if (hotspots.size() < selection.size())
            return;
        // The earlier page score goes to the any-target plan alone; the own-target plan does
        // without it.
        plan = ownTarget ? core::OwnTargetPlan(page, selection, rects, hotspots)
                         : core::AnyTargetPlan(page, selection, rects, hotspots, before);
        applyPlan(plan, made);
        WriteProjectFile();
    }
    waitWithMessages();
    runFeedback(plan);
}

// Inserts a row of buttons with a row of hotspots above it. The size is checked against the page
// before anything is created, so a refused series changes nothing.
void TDragDropPanel::SpeedButton3Click()
{
    MainWindowServices *w = editingWindow();
    if (!w)
        return;
    core::DragSeriesSize size;
    size.count = seCount->value();
    size.width = seWidth->value();
    size.height = seHeight->value();
    size.top = seTop->value();
    const int pageWidth = w->Form()->width();
    const int pageHeight = w->Form()->height();
    switch (core::CheckDragSeries(size, pageWidth, pageHeight)) {
    case core::DragSeriesProblem::TooWide:
        core::dialogs().warning(
            core::TranslateText(QStringLiteral("Serien er for bred til siden. Vælg færre eller smallere knapper.")));
        return;
    case core::DragSeriesProblem::OffThePage:
        core::dialogs().warning(core::TranslateText(
            QStringLiteral("Serien kan ikke være på siden med den top. Målfelterne ligger over knapperne.")));
        return;
    case core::DragSeriesProblem::None:
        break;
    }
    // A press on a button or target under a page-turn arrow turns the page: the series rises,
    // as it stands, until the arrows of every screen are clear of it.
    {
        QList<QRect> series;
        const QList<int> lefts = core::DragSeriesLefts(size, pageWidth);
        // Targets lie 20 pixels above the buttons: with height 100 and top 200 they run from 80 to
        // 180, and the buttons start at 200.
        for (const int left : lefts)
            series << QRect(left, size.top - size.height - 20, size.width, size.height);
        // The button row is added after the targets on purpose, because the last rectangle is read
        // below as the top of the buttons.
        for (const int left : lefts)
            series << QRect(left, size.top, size.width, size.height);
        const QList<QRect> kept = KeepTargetsClearOfArrows(series, QRect(0, 0, pageWidth, pageHeight), 1.0);
        // Only the top is taken over, and the rows are placed from it again. If the rectangles
        // rise by 30, a top of 200 becomes 170. An empty or differently sized answer leaves the
        // top as entered.
        if (kept.size() == series.size() && !kept.isEmpty())
            size.top = kept.last().top();
    }

    TemplateBusyCursor busy;
    core::DragSeriesInput input;
    input.page = w->CurrentPage();
    input.size = size;
    input.pageWidth = pageWidth;
    input.look = sampleLook();
    // The series' own feedback first: its timelines show the page again, and the buttons
    // are made on the page as it then stands.
    core::TaskPlan feedbackOnly;
    // Starts from the default choices and turns the wrong-answer timeline off.
    feedbackOnly.feedback = core::FeedbackChoice();
    feedbackOnly.feedback->wrong = false;
    runFeedback(feedbackOnly);
    ClearSelection();

    core::TaskPlan plan;
    {
        ProjectFileWriteBatch oneWrite;
        QList<QWidget *> made;
        // Hotspots are made before the buttons, so they come first in made as well.
        input.hotspots = makeShapes(size.count, false, made);
        // The second condition keeps buttons from being made when a hotspot is lacking; the size
        // test after the loop then ends the command.
        for (int k = 0; k < size.count && input.hotspots.size() == size.count; ++k) {
            // The height comes before the width in this call.
            auto *button = qobject_cast<controls::TZelbutton *>(CreateButtonObject(size.height, size.width, true));
            if (!button)
                break;
            const core::TemplateButtonLook &look = input.look;
            // Copies the sample's finished font instead of building it again from the look; name
            // and size in the look are for storage.
            button->setFont(ZelButton1->font());
            button->setFontColor(look.fontColor);
            button->setColor(look.color);
            button->setColorOver(look.mouseOverColor);
            button->setColorDown(look.color);
            button->setShowBorder(look.showBorder);
            button->setCaption(look.caption);
            // The look is complete by now, which matters because applyPlan passes this control to
            // WriteButtonObjectKeys.
            made << button;
            input.buttons << button->objectName();
        }
        if (input.buttons.size() < size.count)
            return;
        // The planner is told whether the page already has its section: for page 3 that is "B0S3".
        input.firstPictureExists = w->ProjectIni().sectionExists(QStringLiteral("B0S") + QString::number(input.page));
        plan = core::DragSeriesPlan(input);
        applyPlan(plan, made);
        WriteProjectFile();
    }
    // No feedback follows here, unlike in the other commands, since it was run before the objects
    // were made.
    waitWithMessages();
}

namespace {

// Each entry gives an object name, the Danish text and the English text. The name must match the
// one set in the constructor, or the control goes without its caption.
void appendHideShowCaptions(CaptionTexts &t)
{
    t.add("GroupBox6", u"Vis objekter ved:    ", u"Show objects by:    ");
    t.add("lbClickShowRightHotspot", u"Klik på hotspot = \"Rigtigt\" - Tildel point",
          u"Click on the hotspot = \"True\" - Assign points");
    t.add("lbClickShowRightShape", u"Klik på rammer  = \"Rigtigt\" - Tildel point",
          u"Click in frames = \"True\" - Assign points");
    t.add("lbClickShowWrongHotspot", u"Klik på hotspots = \"Forkert\"", u"Click on hotspots = \"Wrong\"");
    t.add("lbClickShowWrongShape", u"Klik på rammer = \"Forkert\"", u"Click in frames = \"Wrong\"");
    t.add("lbToggle", u"Toggle", u"Toggle");
    t.add("GroupBox8", u"Skjul objekt ved klik på sig selv:", u"Hide object by clicking on itself:");
    t.add("lbClickHideSelfRight", u"Definer: \"= Rigtigt\" - Tildel point", u"Define: \"= True\" - Assign points");
    t.add("lbClickHideSelfWrong", u" Definer: \"= Forkert\"", u" Define: \"= Wrong\"");
    t.add("GroupBox2", u"Klik og vis i serie - Marker objekterne i rækkefølge",
          u"Click and view series - Select the objects in sequence");
    t.add("lbVisSerieHide", u"Vis i rækkefølge - Skjul forrige", u"View in sequence - Hide previous");
    t.add("lbVisSerieKeep", u"Vis i rækkefølge - Behold forrige", u"View in sequence - Keep previous");
    t.add("cbResponse", u"Aktiver response, point og sideskift til næste side (standard)",
          u"Activate response, points and page change to the next page (default)");
    t.add("Label9", u"Vis lydeffekter", u"Show sound effects");
}

void appendDragDropCaptions(CaptionTexts &t)
{
    t.add("GroupBox3", u"Træk objekter og slip på samme \"målfelt\"   - Tildel point",
          u"Drag and drop objects on the same target - Assign points");
    t.add("Label4", u"Vælg objekter - målfeltet til sidst. Klik så på:",
          u"Select objects - the target at last. Then click on:");
    t.add("Label14", u"Udfør", u"Execute");
    t.add("Label10", u"Bland valgte objekter", u"Shuffle the selected objects");
    t.add("Label11", u"Bland ikke objekter", u"Do not shuffle objects");
    t.add("Label12", u"Læs eksempel på internettet.", u"Read an example online.");
    t.add("GroupBox4", u"Indsæt hotspots som \"målfelt\"  -  Tildel point:",
          u"Insert hotspots as target - Assign points:");
    t.add("Label32", u"Vælg først objekter.", u"First select the objects.");
    t.add("Label29", u"Accepter kun eget \"målfelt\":", u"Accept only own target");
    t.add("lbDropOnCertainObject", u"Udfør", u"Execute");
    t.add("Label31", u"Alle \"målfelter\"accepteres:", u"All targets are accepted:");
    t.add("lbDropOnArbitrary", u"Udfør", u"Execute");
    // A group box title reads a single ampersand as a shortcut mark, so the doubled one is needed
    // to show one.
    t.add("Panel1", u"Indsæt træk/slip-serie med knapper og hotspots",
          u"Add Drag&&Drop series of buttons and hotspots");
    t.add("lbCount", u"Antal", u"Count");
    t.add("lbWidth", u"Bredde", u"Width");
    t.add("lbHeight", u"Højde", u"Height");
    t.add("lbTop", u"Top", u"Top");
    t.add("Label28", u"Indlæs knap", u"Read button");
    t.add("SpeedButton3", u"Indsæt", u"Add");
}

/// Sets a panel's own captions before the panel takes the height they need.
void captionAndFitTemplatePanel(QFrame *panel, void (*append)(CaptionTexts &))
{
    // The texts go on before the fitting, since a longer caption can raise the height the layout
    // asks for.
    CaptionTexts texts;
    append(texts);
    ApplyCaptionTexts(panel, texts);
    fitTemplatePanel(panel);
}

} // namespace

// Adds both panels' texts to a table the caller owns, from the same functions the constructors
// use, so a caption has to be changed in one place only.
void AppendTaskTemplatePanelCaptions(CaptionTexts &t)
{
    appendHideShowCaptions(t);
    appendDragDropCaptions(t);
}

// Replaces a command set earlier; passing an empty function brings back the tools window as the
// fallback.
void setAutomationShuffleSetCommand(std::function<void()> command)
{
    taskShuffleSetCommand = std::move(command);
}

// An empty result tells Label12Click to open the built-in help instead, so an empty site must not
// yield a bare relative path.
QString DragDropExampleAddress()
{
    const QString site = core::makerWebAddress();
    if (site.isEmpty())
        return QString();
    // The path is joined on without a separator, so the site's address has to end with a slash.
    return site + QStringLiteral("manual/2019/examples/traek-og-slip.html");
}

} // namespace quorelle::editor
