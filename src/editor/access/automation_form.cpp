/*
 * Builds and runs the editor's window of task templates: a click in the list shows the template's
 * panel and its explanation. The constructor makes the panels hidden, applies the captions and
 * calls FormCreate for the stored sounds and the symbols; each show then runs FormShow, which
 * refills the list in the current language and clears the choice. Feedback for a page goes through
 * lbAddRightWrongTimelinesDblClick, which places the symbol pictures, copies the sounds and writes
 * the timelines. The window is a single instance, made on demand by fmAutomation.
 */
#include "editor/access/automation_form.h"
#include "controls/services/button_texts.h"
#include "editor/access/pairs_cut_templates.h"
#include "editor/access/spell_template.h"
#include "editor/access/task_template_panels.h"

#include "core/base/dialog_service.h"
#include "core/files/folders.h"
#include "core/files/program_folders.h"
#include "core/files/write_report.h"
#include "core/help/context_help.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/resampling.h"
#include "core/play/event_sound_files.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/window_help.h"
#include "editor/events/event_sound_commands.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/media/sound_board.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/picture_objects.h"
#include "editor/tools/tools_window.h"
#include "platform/wait.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quorelle::editor {

namespace pic = core::pictures;

namespace {

// The pointer turns null by itself when the window is deleted, which is how fmAutomation knows
// that it must make a new one.
QPointer<TfmAutomation> automationFormInstance;
// Stands in for the sound board while it is set; see edRightSoundDblClick.
std::function<std::optional<QString>()> automationSoundChooser;
// Stands in for the tools window's puzzle action while it is set; see btnPuzzleClick.
std::function<void()> automationPuzzleLauncher;

// Settings section of the two sound boxes; each path is stored there under the object name of its
// box.
const QString kAutomationSettingsSection = QStringLiteral("QTB");
// Height in pixels that a chosen symbol is scaled to, and both sides of the square that replaces a
// missing built-in one.
constexpr int kAutomationSymbolHeight = 43;
constexpr int kAutomationPanelWidth = 425;
constexpr int kAutomationMargin = 4;

/// A label, edit box or picture that answers clicks and double clicks, as the window's
/// sound boxes, symbols and command labels do.
template<class Base>
class AutomationClickable : public Base
{
public:
    using Base::Base;
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;

protected:
    // The base class handles the event first, so the callback meets the widget in its finished
    // state. The button is not looked at: releasing any mouse button counts as a click. Qt sends a
    // double click as press, release, double click, release, so onClick has already run once when
    // onDoubleClick is called.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        Base::mouseReleaseEvent(event);
        if (onClick)
            onClick();
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        Base::mouseDoubleClickEvent(event);
        if (onDoubleClick)
            onDoubleClick();
    }
};

/// The info box: read-only and without caret or selection, so it reads as a note, not a
/// field to type in.
class AutomationInfoBox : public QPlainTextEdit
{
public:
    explicit AutomationInfoBox(QWidget *parent)
        : QPlainTextEdit(parent)
    {
        setReadOnly(true);
        setTextInteractionFlags(Qt::NoTextInteraction);
        setFocusPolicy(Qt::NoFocus);
        QPalette colours = palette();
        // Background and text are set together, so the note stays black on pale yellow also where
        // the desktop uses light text on a dark ground.
        colours.setColor(QPalette::Base, QColor(255, 255, 185));
        colours.setColor(QPalette::Text, Qt::black);
        setPalette(colours);
    }
};

/// Restores the cursor however a long command ends.
struct AutomationBusyCursor
{
    AutomationBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~AutomationBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so each push needs exactly one pop; a copy of this
    // object would pop a second time.
    AutomationBusyCursor(const AutomationBusyCursor &) = delete;
    AutomationBusyCursor &operator=(const AutomationBusyCursor &) = delete;
};

/// One template of the list: its Danish name (the English one is its translation), its
/// panel by object name and its explanation in both languages.
struct AutomationTemplate
{
    // Serves as the template's key as well: ListBox1MouseUp and templateHelpPlace compare it
    // literally, so a changed spelling must be changed there too.
    const char16_t *name;
    // Must equal the object name given to makeTemplatePanel, because the panel is looked up by it.
    // Templates may share a panel, as "Krydsord" and "Puslespil" share pnlExecute.
    const char *panel;
    QList<const char16_t *> danish;
    QList<const char16_t *> english;
};

const QList<AutomationTemplate> &automationTemplates()
{
    // Built on first use and kept for the rest of the run, so a pointer to an entry stays valid
    // after the loop that found it.
    static const QList<AutomationTemplate> templates = {
        {u"Klik og stav",
         "pnlKlikStav",
         {u"Med \"Klik og stav\" kan man lave opgaver, hvor et ord eller en sætning skal staves.",
          u"For hver ord/sætning, der skrives under hinanden, indsættes en side",
          u"Vælg mellem at indsætte et QWERTY-tastatur, et alfabetisk tastatur eller kun bogstaverne i ordet",
          u"Når ordet skrives rigtigt, skiftes til næste side.",
          u"Hvis man klikker forkert på et bogstav 2 gange, markeres det rigtige.",
          u"Der indsættes et felt (knap), hvori man kan indsætte et billede.",
          u"Funktioner benyttet i skabelonen: Programmering, \"Rigtig tekst\", \"Point\""},
         {u"With \"Click and spell\" you can create tasks where a word or phrase must be spelled.",
          u"For each word or phrase that is written below each other, a page is inserted",
          u"Choose to insert a QWERTY keyboard, an alphabetic keyboard or only the letters in the word",
          u"When the word is written correctly, a page change to the next page is executed",
          u"If you click incorrectly on a letter 2 times, the correct letter will be marked",
          u"There is added an object (button), which you can insert a picture",
          u"Functions used in this template: Programming, Correct Text, Point"}},
        {u"Skjul/Vis ved klik",
         "pnlHideShow",
         {u"Med \"Skjul/Vis ved klik\" kan man lave opgaver, hvor objekter bliver vist eller skjult.",
          u"Det defineres, om det var det \"rigtige\" eller det \"forkerte\" valg.",
          u"Der vises et billede og afspilles en lydeffekt, der markerer, om det var rigtigt eller forkert.",
          u"Når der er klikket på alle \"rigtige\", skiftes til næste side i projektet.",
          u"Marker først et antal objekter. Klik derefter på en af linierne.",
          u"Funktioner benyttet i skabelonen: Programmering, Tidslinier, \"Rigtig tekst\", \"Point\""},
         {u"With the \"Hide / Show by clicking\" you can create tasks in which objects are displayed or hidden.",
          u"It defines whether it was the \"right\" or \"wrong\" choices.",
          u"It is marked with a picture and a sound effect, whether it was right or wrong.",
          u"When all the \"right\" has been clicked on, a page change to the next page is executed",
          u"First select a number of objects. Then click on one of the lines.",
          u"Functions used in this template: Programming, Correct Text, Point, Timelines"}},
        {u"Krydsord",
         "pnlExecute",
         {u"Opret krydsord.", u"Læs mere om krydsord i manualen eller i hjælpefunktionen.",
          u"Klik på knappen herunder for at begynde."},
         {u"Create crossword puzzles.", u"Read more about crosswords in the manual or the help function.",
          u"Click the button below to begin."}},
        {u"Lyde",
         "pnlTimelines",
         {u"1. Her kan man ændre lydeffekterne, der benyttes i autofunktionen.", u" ",
          u"2. Sæt flere objektlyde sammen til en sidelyd, eller gem den som en lydfil.",
          u"Benyt f.eks. lydoptageknapper til at optage replikker til et \"hørespil\", og sæt bagefter "
          u"replikkerne sammen."},
         {u"1. Here you can change the sound effects used in the function.", u" ",
          u"2. Join multiple objects sounds into a page sound or save it as an audio file.",
          u"An example: Use audio recording buttons to record lines for a \"radio play\" and join the lines "
          u"afterwards."}},
        {u"Memoryspil",
         "pnlMemory",
         {u"Opret Memoryspil og andre opgaver, hvor to brikker skal matches",
          u"Læs mere om memory i manualen eller i hjælpefunktionen.", u"Klik på knappen herunder for at begynde."},
         {u"Create Memory Games and other tasks where the two pieces must be matched",
          u"Read more about memory in the manual or the help function.", u"Click the button below to begin."}},
        {u"Puslespil",
         "pnlExecute",
         {u"Opret puslespil af et billede.", u"Indsæt først et billede og placer det på siden som ønsket.",
          u"Placer det lidt til højre, da brikkerne indsættes til venstre.",
          u"Klik derefter på knappen herunder for at begynde."},
         {u"Create jigsaw puzzle of a picture.", u"First insert an image and place it on the page as desired.",
          u"Place it slightly to the right, because the pieces are inserted to the left.",
          u"Then click the button below to begin."}},
        {u"Træk og slip objekter",
         "pnlDragDrop",
         {u"Med funktionen: \"Drop flere objekter på samme mål\", er det nemt at lave \"sorteringsopgaver\"",
          u"Marker de objekter, der skal trækkes, og objektet de skal slippes på.",
          u"Brug \"Shift + klik\" til at markere. Marker \"målfeltet som det sidste objekt.",
          u"Klik derefter på: \"Drop flere objekter på samme mål\"",
          u"Derefter kan man vælge andre objekter, der skal slippes på et andet mål."},
         {u"With \"Drop multiple objects at the same target\", it is easy to create a sorting task",
          u"Select the objects to be drawn, and the object they shall be droped on.",
          u"Use Shift + click to select. Select the target as the last object.",
          u"Then click on \"Drop multiple objects at the same target\"",
          u"Then you can select other objects to be dropped on another target."}},
        {u"Udskær dele af billede",
         "pnlCutField",
         {u"Med denne funktion kan flere dele af et billede udtrækkes og indsættes som enkeltbilleder.",
          u"Indsæt først et billede og placer det på siden som ønsket.", u"Indsæt et eller flere udskæringsfelter",
          u"Klik derefter på Udfør."},
         {u"This function allows multiple parts of an image to be extracted and inserted as separate images.",
          u"First insert an image and place it on the page as desired.", u"Insert one or more cutfields",
          u"Then click Execute."}},
    };
    return templates;
}

QString automationText(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// The names in the table's order, as the list shows them. ListBox1MouseUp finds the template again
// by comparing the shown text with TranslateText of the Danish name, so both places must arrive at
// the same string.
QStringList automationTemplateNames(bool english)
{
    QStringList names;
    for (const AutomationTemplate &t : automationTemplates())
        names << (english ? core::TranslateText(automationText(t.name)) : automationText(t.name));
    return names;
}

// The captions of the whole window in both languages, gathered once. Since both sets are kept, a
// change of language needs no more than another ApplyCaptionTexts. The three Append routines add
// the captions of the panels that have their own classes.
const CaptionTexts &automationCaptionTexts()
{
    static const CaptionTexts texts = [] {
        CaptionTexts t;
        // Adds a control to both lists in one call, so a caption given here cannot be present in
        // one language and lacking in the other.
        auto both = [&t](const char *control, const char16_t *danish, const char16_t *english) {
            t.danish.append({QLatin1String(control), CaptionProperty::Caption, automationText(danish)});
            t.english.append({QLatin1String(control), CaptionProperty::Caption, automationText(english)});
        };
        // The window's own title has no control to name, so the name is left empty.
        t.danish.append({QString(), CaptionProperty::WindowCaption, QStringLiteral("Auto-funktioner")});
        t.english.append({QString(), CaptionProperty::WindowCaption, QStringLiteral("Auto functions")});
        both("GroupBox7", u"Lydeffekt til autofunktionen", u"Sound effects");
        both("Label23", u"Skift alle \"rigtigt\"- lydeffekter i projektet",
             u"Change all \"right\" - sound effects in the project");
        both("Label24", u"Skift alle \"forkert\"- lydeeffekter i projektet",
             u"Change all \"wrong\" - sound effects in the project");
        both("GroupBox1", u"Sammensæt lyde (NB! Kun wav)", u"Join sounds (NB Only wav)");
        both("Label15", u"Sammensæt objektlyde og indsæt som sidelyd", u"Join object sounds and insert as a page sound");
        both("Label16", u"Sammensæt objektlyde og gem som fil", u"Join object sounds and save as a file");
        both("btnCrossword", u"Åben vinduet: \"Krydsord\"", u"Open the Crossword dialog box");
        both("btnPuzzle", u"Åben vinduet: \"Puslespil\"", u"Open the Puzzles dialog box");
        AppendTaskTemplatePanelCaptions(t);
        AppendSpellPanelCaptions(t);
        AppendPairsCutPanelCaptions(t);
        return t;
    }();
    return texts;
}

/// The built-in symbol of the program's data, or a plain coloured square when the program
/// data is missing, so the timelines always have a picture to show.
pic::PngPicture automationBuiltInSymbol(const QString &file, const QColor &fallback)
{
    pic::PngPicture png;
    if (pic::LoadPictureAsPng(core::InstalledDataFolder() + QStringLiteral("symboler/") + file, png).ok() &&
        !png.isEmpty())
        return png;
    // Reached when the file cannot be read and also when it loads as an empty picture, so the
    // caller gets a symbol with a real width and height in either case.
    QImage square(kAutomationSymbolHeight, kAutomationSymbolHeight, QImage::Format_RGB32);
    square.fill(fallback);
    return pic::PngPicture::fromBitmap(square);
}

/// The symbol on white: the picture object is stored as a JPEG, which has no transparency.
QImage automationSymbolOnWhite(const pic::PngPicture &symbol)
{
    QImage flat(symbol.width(), symbol.height(), QImage::Format_RGB32);
    // A new QImage has undefined pixels; without the fill they would show through wherever the
    // symbol is transparent.
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, symbol.toImage());
    return flat;
}

void automationShowSymbol(QLabel *label, const pic::PngPicture &symbol)
{
    label->setPixmap(QPixmap::fromImage(symbol.toImage()));
    // The size is fixed to the picture's own, so a replaced symbol of other proportions gets a
    // label of matching width.
    label->setFixedSize(symbol.width(), symbol.height());
}

/// The help of a template, by its Danish name in the list: the manual's section about it.
WindowHelpPlace templateHelpPlace(const QString &name)
{
    // Two names may lead to the same section, and a name that is not listed, such as "Lyde", falls
    // through to the general section returned at the end.
    static const struct {
        const char *name;
        const char *topic;
        const char *section;
    } places[] = {
        {"Memoryspil", "25", "templates#memory"},
        {"Krydsord", "27", "templates#crossword"},
        {"Klik og stav", "40", "templates#spell"},
        {"Puslespil", "39", "templates#pairs"},
        {"Udskær dele af billede", "39", "templates#pairs"},
        {"Træk og slip objekter", "41", "templates#drag-drop"},
        {"Skjul/Vis ved klik", "36", "templates#hide-show"},
    };
    // The names are plain char literals holding Danish letters, so they must be read as UTF-8 to
    // equal the template's name.
    for (const auto &place : places)
        if (name == QString::fromUtf8(place.name))
            return {QLatin1String(place.topic), QLatin1String(place.section)};
    return {QStringLiteral("28"), QStringLiteral("templates#automation")};
}

} // namespace

TfmAutomation::TfmAutomation(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmAutomation"));
    setWindowTitle(QStringLiteral("Auto-funktioner"));

    MainWindowServices *w = mainWindow();
    const int ppi = w && w->PixelsPerInch() > 0 ? w->PixelsPerInch() : 96;
    // Lengths are written for 96 pixels per inch: at 144, a length of 168 becomes 168 * 144 / 96 =
    // 252.
    const auto scaled = [ppi](int pixels) { return int(std::lround(pixels * ppi / 96.0)); };

    ListBox1 = new AutomationClickable<QListWidget>(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMinimumWidth(scaled(168));
    // The cast holds because the object was made as this very type just above; the callback
    // belongs to the template class and is not reachable through QListWidget.
    static_cast<AutomationClickable<QListWidget> *>(ListBox1)->onClick = [this] { ListBox1MouseUp(); };

    meInfo = new AutomationInfoBox(this);
    meInfo->setObjectName(QStringLiteral("meInfo"));
    meInfo->setFixedHeight(scaled(118));
    meInfo->setMinimumWidth(scaled(kAutomationPanelWidth));

    SpeedButton15 = new QToolButton(this);
    SpeedButton15->setObjectName(QStringLiteral("SpeedButton15"));
    SpeedButton15->setText(QStringLiteral("?"));
    connect(SpeedButton15, &QToolButton::clicked, this, [this] { SpeedButton15Click(); });

    // The template orders fill their own panels; until then they are frames of their size.
    pnlKlikStav = makeTemplatePanel("pnlKlikStav", 150);
    meClickWrite = new QPlainTextEdit(pnlKlikStav);
    meClickWrite->setObjectName(QStringLiteral("meClickWrite"));
    pnlHideShow = makeTemplatePanel("pnlHideShow", 150);
    pnlExecute = makeTemplatePanel("pnlExecute", 44);
    // Only one of the two launchers is shown at a time, in the same place.
    auto *launchers = new QVBoxLayout(pnlExecute);
    btnCrossword = new QPushButton(pnlExecute);
    btnCrossword->setObjectName(QStringLiteral("btnCrossword"));
    launchers->addWidget(btnCrossword, 0, Qt::AlignLeft);
    connect(btnCrossword, &QPushButton::clicked, this, [this] { btnCrosswordClick(); });
    btnPuzzle = new QPushButton(pnlExecute);
    btnPuzzle->setObjectName(QStringLiteral("btnPuzzle"));
    launchers->addWidget(btnPuzzle, 0, Qt::AlignLeft);
    connect(btnPuzzle, &QPushButton::clicked, this, [this] { btnPuzzleClick(); });
    for (QPushButton *launcher : {btnCrossword, btnPuzzle})
        launcher->setMinimumWidth(scaled(260));
    pnlTimelines = makeTemplatePanel("pnlTimelines", 224);
    makeSoundPanel();
    pnlMemory = makeTemplatePanel("pnlMemory", 150);
    pnlDragDrop = makeTemplatePanel("pnlDragDrop", 150);
    pnlCutField = makeTemplatePanel("pnlCutField", 150);
    HideShow = new THideShowPanel(this);
    DragDrop = new TDragDropPanel(this);
    ClickSpell = new TSpellPanel(this);
    MemoryPairs = new TMemoryPairsPanel(this);
    CutField = new TCutFieldPanel(this);

    // Set by each template before it asks for its timelines; the author never sees them.
    for (auto [box, name] : {std::pair{&cbRightTimeline, "cbRightTimeline"}, std::pair{&cbWrongTimeline, "cbWrongTimeline"},
                             std::pair{&cbPointTimeline, "cbPointTimeline"}}) {
        *box = new QCheckBox(this);
        (*box)->setObjectName(QLatin1String(name));
        (*box)->setChecked(true);
        (*box)->hide();
    }

    // The list beside the info box and the chosen template's panel under it, the Close below
    // both: the window is as large as its captions in either language need and no larger, so
    // it keeps to a small screen and nothing lies over its Close.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(kAutomationMargin, kAutomationMargin, kAutomationMargin, kAutomationMargin);
    grid->addWidget(ListBox1, 0, 0);
    auto *column = new QVBoxLayout;
    column->setSpacing(5);
    column->addWidget(meInfo);
    column->addWidget(SpeedButton15, 0, Qt::AlignRight);
    // A hidden widget takes no room in a layout, so all panels can share one column, which is then
    // only as tall as the panel shown.
    for (QFrame *panel : {pnlKlikStav, pnlHideShow, pnlExecute, pnlTimelines, pnlMemory, pnlDragDrop, pnlCutField}) {
        // A panel is as large as its layout needs in the language shown (a least size of its
        // own would stand in for that), at least as wide as the info box above it.
        panel->setMinimumSize(0, 0);
        // QWIDGETSIZE_MAX is Qt's value for "no upper bound", so the column may stretch the panel
        // to its full width.
        panel->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        column->addWidget(panel);
    }
    grid->addLayout(column, 0, 1);

    // Comes after the controls are made, since captions are matched to controls by object name,
    // and before FormCreate, which sizes the window from a layout that depends on the captions'
    // length.
    ApplyCaptionTexts(this, automationCaptionTexts());
    FormCreate();
    // Closed from its face too, not only from a title bar the desktop may not draw.
    controls::AddWindowCloseButton(this);
}

TfmAutomation::~TfmAutomation() = default;

// Makes one frame of the window's right side. The name is more than a label: ListBox1MouseUp finds
// the frame by it.
QFrame *TfmAutomation::makeTemplatePanel(const char *name, int height)
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::StyledPanel);
    // Lasts only until the constructor puts the panel into the column, where the least size is set
    // back to 0.
    panel->setMinimumHeight(height);
    // Hidden explicitly, because a child that was not hidden would appear together with the
    // window; ShowTemplatePanel brings it up.
    panel->hide();
    return panel;
}

// Fills the panel of the "Lyde" template: a row each for the right and the wrong sound, the two
// replace commands under them, and a second group for joining sounds. The group and command texts
// come from automationCaptionTexts by object name, so those names must stay the same in both
// places.
void TfmAutomation::makeSoundPanel()
{
    auto *column = new QVBoxLayout(pnlTimelines);
    column->setContentsMargins(4, 4, 4, 4);
    GroupBox7 = new QGroupBox(pnlTimelines);
    GroupBox7->setObjectName(QStringLiteral("GroupBox7"));
    auto *sounds = new QGridLayout(GroupBox7);
    sounds->setContentsMargins(6, 4, 6, 4);
    // Makes the sound box, the choose button and the symbol of one side and stores them in that
    // side's members. The callbacks capture `right` by value, so they still know their side after
    // this function has returned.
    auto makeRow = [this, sounds](int row, bool right) {
        auto *box = new AutomationClickable<QLineEdit>(GroupBox7);
        box->setObjectName(right ? QStringLiteral("edRightSound") : QStringLiteral("edWrongSound"));
        // The path is not typed: it comes from the settings or from the chooser, which also stores
        // it.
        box->setReadOnly(true);
        box->onClick = [this, right] { edMemRightSoundClick(right); };
        box->onDoubleClick = [this, right] { edRightSoundDblClick(right); };
        auto *button = new QToolButton(GroupBox7);
        button->setObjectName(right ? QStringLiteral("btnRightSound") : QStringLiteral("btnWrongSound"));
        button->setText(QStringLiteral("..."));
        // Opens the same chooser as a double click on the box.
        connect(button, &QToolButton::clicked, this, [this, right] { edRightSoundDblClick(right); });
        auto *symbol = new AutomationClickable<QLabel>(GroupBox7);
        symbol->setObjectName(right ? QStringLiteral("imgRight") : QStringLiteral("imgWrong"));
        symbol->onDoubleClick = [this, right] { imgRightDblClick(right); };
        sounds->addWidget(box, row, 0);
        sounds->addWidget(button, row, 1);
        sounds->addWidget(symbol, row, 2);
        (right ? edRightSound : edWrongSound) = box;
        (right ? btnRightSound : btnWrongSound) = button;
        (right ? imgRight : imgWrong) = symbol;
    };
    makeRow(0, true);
    makeRow(1, false);
    // The symbols are 43 pixels high; each has its own row.
    sounds->setRowMinimumHeight(0, 46);
    sounds->setRowMinimumHeight(1, 46);
    // Makes a label that works as a command, marked as clickable by its blue text and the hand
    // cursor. `group` becomes its parent only; the caller still has to put the label into the
    // group's layout.
    auto makeCommand = [this](QGroupBox *group, const char *name, std::function<void()> click) {
        auto *label = new AutomationClickable<QLabel>(group);
        label->setObjectName(QLatin1String(name));
        label->setCursor(Qt::PointingHandCursor);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, QColor(0, 0, 160));
        label->setPalette(colours);
        label->onClick = std::move(click);
        return label;
    };
    Label23 = makeCommand(GroupBox7, "Label23", [this] { Label23Click(); });
    Label24 = makeCommand(GroupBox7, "Label24", [this] { Label24Click(); });
    // One row high and three columns wide, so the command runs under the box, the button and the
    // symbol.
    sounds->addWidget(Label23, 2, 0, 1, 3);
    sounds->addWidget(Label24, 3, 0, 1, 3);
    column->addWidget(GroupBox7);

    GroupBox1 = new QGroupBox(pnlTimelines);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *join = new QVBoxLayout(GroupBox1);
    join->setContentsMargins(6, 4, 6, 4);
    Label15 = makeCommand(GroupBox1, "Label15", [this] { Label15Click(); });
    Label16 = makeCommand(GroupBox1, "Label16", [this] { Label16Click(); });
    join->addWidget(Label15);
    join->addWidget(Label16);
    column->addWidget(GroupBox1);
}

// Called once, at the end of the constructor while the window is still hidden. What has to be
// fresh at each opening belongs in FormShow instead.
void TfmAutomation::FormCreate()
{
    MainWindowServices *w = mainWindow();
    // Sized first, because the centring below needs the width and height the window will have.
    fitToContent();
    if (QWidget *main = w ? w->Form() : nullptr)
        move(main->x() + (main->width() - width()) / 2, main->y() + (main->height() - height()) / 2);

    const core::SettingsStore &settings = core::SettingsIni();
    const QString program = core::InstalledDataFolder();
    // A stored path wins over the sound that comes with the program. It is not checked here;
    // soundProblem does that at the time the sound is used.
    edRightSound->setText(settings.readString(kAutomationSettingsSection, QStringLiteral("edRightSound"),
                                              program + QStringLiteral("sounds/plop.wav")));
    edWrongSound->setText(settings.readString(kAutomationSettingsSection, QStringLiteral("edWrongSound"),
                                              program + QStringLiteral("sounds/piano.wav")));

    // The fallback colours follow the meaning: green for right, red for wrong.
    m_rightSymbol = automationBuiltInSymbol(QStringLiteral("succes.png"), QColor(40, 150, 70));
    m_wrongSymbol = automationBuiltInSymbol(QStringLiteral("failed.png"), QColor(200, 45, 40));
    automationShowSymbol(imgRight, m_rightSymbol);
    automationShowSymbol(imgWrong, m_wrongSymbol);
}

// Brings the window back to its start at each show: the list without a choice, no panel visible,
// and the introduction in the info box. The translation comes first because it refills the list,
// and the choice has to be cleared on the new items.
void TfmAutomation::FormShow()
{
    TranslateAutomationForm();
    // The current row and the selection are separate in Qt, so both are cleared; ListBox1MouseUp
    // then ignores a click that hits no item.
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
    meInfo->clear();
    ShowTemplatePanel(nullptr);
    const bool english = core::UILanguage() == core::Language::English;
    const QStringList lines =
        english ? QStringList{QStringLiteral("These automatic functions are templates, which will run partly automatically."),
                              QStringLiteral("They build on the features that Quorelle contains."),
                              QStringLiteral("It makes it easy to build some interactive tasks."),
                              QStringLiteral("There is not always given so many options, but everything can be changed "
                                             "manually afterwards."),
                              QStringLiteral("Choose from the list on the left.")}
                : QStringList{QStringLiteral("De automatiske funktioner er skabeloner, der udføres delvist automatisk."),
                              QStringLiteral("De bygger på de muligheder, som Quorelle indeholder."),
                              QStringLiteral("Det gør det hurtigt at opbygge visse opgavetyper på en ganske bestemt måde."),
                              QStringLiteral("Der gives ikke altid så mange valgmuligheder, men alt kan ændres manuelt "
                                             "bagefter."),
                              QStringLiteral("Vælg i listen til venstre.")};
    meInfo->setPlainText(lines.join(QLatin1Char('\n')));
}

// Shows `panel` alone, or no panel for nullptr, and fits the window to the result. The others are
// hidden before it is shown, so the column does not grow for two panels at once.
void TfmAutomation::ShowTemplatePanel(QFrame *panel)
{
    for (QFrame *p : {pnlKlikStav, pnlHideShow, pnlExecute, pnlTimelines, pnlMemory, pnlDragDrop, pnlCutField})
        if (p != panel)
            p->hide();
    if (panel)
        panel->show();
    fitToContent();
}

// The least height of the window, whatever panel is shown: 200 pixels at 96 per inch, so 300 at
// 144.
int TfmAutomation::creationClientHeight() const
{
    MainWindowServices *w = mainWindow();
    const int ppi = w ? w->PixelsPerInch() : 96;
    return int(std::lround(ppi * 200.0 / 96.0));
}

// Called after each change of panel. Activating the layout makes it take in the panels just shown
// or hidden; otherwise the size hints read below could still describe the earlier state.
void TfmAutomation::fitToContent()
{
    // As large as what it shows (the window grows and shrinks with the panel), kept whole on
    // its screen where it stands.
    layout()->activate();
    MainWindowServices *w = mainWindow();
    const int ppi = w && w->PixelsPerInch() > 0 ? w->PixelsPerInch() : 96;
    const QSize least = minimumSizeHint();
    // The width is at least 609 pixels at 96 per inch, which makes 914 at 144, and grows when the
    // layout needs more. The height takes the largest of the layout's two hints and the least
    // height.
    resize(std::max(least.width(), int(std::lround(ppi * 609.0 / 96.0))),
           std::max({least.height(), sizeHint().height(), creationClientHeight()}));
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // A window that is not yet visible only gets its size; keeping it on the screen is left to a
    // call made while it is shown.
    if (!screen || !isVisible())
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1: on a screen from 0 to 1919 a frame 700
    // wide may begin at 1220 at the most. The inner max keeps the upper bound from falling below
    // the lower one, which std::clamp requires; a frame wider than the screen so begins at the
    // left edge, and one that is too tall at the top.
    const int left = std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int top = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    // Shifted by the difference between the wanted and the present frame, so the outcome is right
    // however pos() and the frame relate.
    if (left != frame.left() || top != frame.top())
        move(pos() + QPoint(left - frame.left(), top - frame.top()));
}

// Turns a click in the list into a shown template: the item's text is matched to the table, the
// panel is found by its object name, the window's help is pointed at the template's section, and
// the explanation is written in the current language.
void TfmAutomation::ListBox1MouseUp()
{
    // An item can stay current without being selected, so both are asked before the click counts
    // as a choice.
    QListWidgetItem *item = ListBox1->currentItem();
    if (!item || !item->isSelected())
        return;
    meInfo->clear();

    const QString chosen = item->text();
    const AutomationTemplate *found = nullptr;
    for (const AutomationTemplate &t : automationTemplates())
        if (chosen == core::TranslateText(automationText(t.name)))
            found = &t;
    if (!found)
        return;
    const QString name = automationText(found->name);
    auto *panel = findChild<QFrame *>(QLatin1String(found->panel));
    const bool keepsItsState = name == QLatin1String("Klik og stav") || name == QLatin1String("Lyde") ||
                               name == QStringLiteral("Skjul/Vis ved klik");
    if (keepsItsState && panel->isVisible())
        return;
    // The word list starts empty when this panel is opened from another template.
    if (name == QLatin1String("Klik og stav"))
        meClickWrite->clear();
    // Two templates share this panel, so the button is picked by name. This must come before
    // ShowTemplatePanel, which measures the panel with the buttons it then has.
    if (panel == pnlExecute) {
        const bool crossword = name == QLatin1String("Krydsord");
        btnCrossword->setVisible(crossword);
        btnPuzzle->setVisible(!crossword);
    }
    ShowTemplatePanel(panel);
    // The "?" and F1 open the manual's section about the template shown, which its panel's
    // "Read more" points to.
    const WindowHelpPlace help = templateHelpPlace(name);
    // Kept as properties of the window, because the "?" button hands just the window to
    // ShowWindowHelp.
    setProperty(kWindowHelpTopic, help.topic);
    setProperty(kWindowHelpSection, help.manualSection);

    const bool english = core::UILanguage() == core::Language::English;
    QStringList lines;
    for (const char16_t *line : english ? found->english : found->danish)
        lines << automationText(line);
    meInfo->setPlainText(lines.join(QLatin1Char('\n')));
    // Makes sure that an explanation longer than the box shows its beginning.
    meInfo->moveCursor(QTextCursor::Start);
    meInfo->ensureCursorVisible();
}

void TfmAutomation::btnCrosswordClick()
{
    // The crossword builder is its own window; it is shown when the program has it.
    QWidget *crossword = toolWindow(QStringLiteral("TfmCrossword"));
    if (!crossword)
        return;
    crossword->show();
    crossword->raise();
    // This window stays on top of others by its flags, so it closes to leave the view to the one
    // it has opened.
    close();
}

void TfmAutomation::btnPuzzleClick()
{
    // The puzzle is cut from the selected picture. Without one the author is told to click a
    // picture first, and this window stays open for the next try.
    if (!IsImageSelected()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Klik først på et billede")));
        return;
    }
    // A launcher that has been set goes first. Otherwise the Puzzle1 action is triggered, provided
    // the tools window exists and has it; the window closes in either case.
    if (automationPuzzleLauncher) {
        automationPuzzleLauncher();
    } else if (TTools1 *tools = existingTools1()) {
        if (auto *puzzle = tools->findChild<QAction *>(QStringLiteral("Puzzle1")))
            puzzle->trigger();
    }
    close();
}

// Replaces the symbol of one side: the picture is loaded, scaled, saved as a PNG in the data
// folder, and only then taken into the member and the label. A cancelled choice or a failure on
// the way leaves the symbol in use as it was.
void TfmAutomation::imgRightDblClick(bool right)
{
    const std::optional<QString> file = core::dialogs().chooseOpenFile(
        core::TranslateText(QStringLiteral("Vælg billede")), QString(),
        QStringLiteral("Billeder (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.ico)"));
    if (!file)
        return;
    pic::PngPicture png;
    if (!pic::LoadPictureAsPng(*file, png).ok() || png.isEmpty()) {
        core::dialogs().warning(core::TranslateText(QStringLiteral("Billedet kunne ikke indlæses: ")) + *file);
        return;
    }
    // The width follows the picture's proportions: 200 by 100 becomes 86 by 43. It is at least 1,
    // so a very tall and narrow picture does not end with no width. The division is possible
    // because an empty picture was turned away above.
    const int width = std::max(1, int(std::lround(double(png.width()) / png.height() * kAutomationSymbolHeight)));
    pic::ResizePng(png, width, kAutomationSymbolHeight);
    const QString folder = core::GetDataFolder() + QStringLiteral("symboler/");
    const QString target = folder + (right ? QStringLiteral("succes.png") : QStringLiteral("failed.png"));
    // The result is not asked for, since a folder that cannot be made shows up as a failed save in
    // the next step, where the author is told.
    QDir().mkpath(folder);
    if (const core::Status saved = pic::SavePngByExtension(png, target); !saved.ok()) {
        core::dialogs().warning(core::WithWriteFailureReason(
            core::TranslateText(QStringLiteral("Billedet kunne ikke gemmes: ")) + target, target, saved));
        return;
    }
    (right ? m_rightSymbol : m_wrongSymbol) = png;
    automationShowSymbol(right ? imgRight : imgWrong, png);
}

void TfmAutomation::edMemRightSoundClick(bool right)
{
    PlayEventSound(QStringLiteral("AutomationSounds"), (right ? edRightSound : edWrongSound)->text());
}

// Takes the sound from the chooser that was set, or else from the sound board; a cancelled or
// empty choice changes nothing. The path is stored under the box's object name, which is the key
// FormCreate reads at the next start.
void TfmAutomation::edRightSoundDblClick(bool right)
{
    std::optional<QString> chosen;
    if (automationSoundChooser) {
        chosen = automationSoundChooser();
    } else if (fmSoundboard()->Execute()) {
        chosen = TfmSoundboard::ChosenSoundFile();
    }
    if (!chosen || chosen->isEmpty())
        return;
    QLineEdit *box = right ? edRightSound : edWrongSound;
    box->setText(*chosen);
    core::SettingsIni().writeString(kAutomationSettingsSection, box->objectName(), *chosen);
}

// Gives the message to show, or an empty text when the file can be used. An empty path, a path
// with ".." as a whole component and anything that is not an existing file are refused:
// "lyd/../plop.wav" is refused, while "lyd/a..b.wav" passes the component test, as the parts are
// compared whole.
QString TfmAutomation::soundProblem(const QString &path) const
{
    const QFileInfo info(path);
    const bool climbs = QDir::fromNativeSeparators(path).split(QLatin1Char('/')).contains(QStringLiteral(".."));
    if (path.isEmpty() || climbs || !info.isFile())
        return core::TranslateText(QStringLiteral("Lydeffekten findes ikke: ")) + path;
    return QString();
}

// Overwrites the feedback sounds already in the project's sound folder with the sound of one box.
// The file names decide, not the current page, so sounds of all pages are replaced. The sound is
// checked before the first file is touched; with a bad one the project stays as it was.
void TfmAutomation::ReplaceProjectFeedbackSounds(bool right)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const QString sound = (right ? edRightSound : edWrongSound)->text();
    if (const QString problem = soundProblem(sound); !problem.isEmpty()) {
        core::dialogs().warning(problem);
        return;
    }
    AutomationBusyCursor busy;
    // Lets waiting events through once, so the screen is up to date before the copying starts.
    QCoreApplication::processEvents();
    // The point timeline plays the right sound too, so the "right" command replaces both kinds.
    // lbAddRightWrongTimelinesDblClick pairs sounds and timelines in the same way.
    const QList<core::FeedbackTimeline> kinds = right
                                                    ? QList<core::FeedbackTimeline>{core::FeedbackTimeline::Right,
                                                                                    core::FeedbackTimeline::Point}
                                                    : QList<core::FeedbackTimeline>{core::FeedbackTimeline::Wrong};
    const QDir lyd(w->DataFolder() + QStringLiteral("lyd"));
    QStringList done;
    QStringList failed;
    // The list of names is complete before the first copy, so files that the copying adds or
    // removes do not disturb the loop.
    for (const QString &file : lyd.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!core::IsFeedbackSoundFile(file, kinds))
            continue;
        const QString stem = QFileInfo(file).completeBaseName();
        // Right_5_E2.wav and Right_5_E2.mp3 are one sound: replaced once.
        if (done.contains(stem, Qt::CaseInsensitive))
            continue;
        done << stem;
        // The target is given without an extension. A failure is only noted and the loop goes on,
        // so one file that cannot be written does not keep the others from being replaced; the
        // author gets all failed names in one message.
        if (!core::CopySoundToEvent(sound, lyd.filePath(stem)))
            failed << stem;
    }
    if (!failed.isEmpty())
        core::dialogs().warning(core::TranslateText(QStringLiteral("Disse lydfiler kunne ikke erstattes: ")) +
                                failed.join(QStringLiteral(", ")));
}

void TfmAutomation::Label23Click()
{
    ReplaceProjectFeedbackSounds(true);
}

void TfmAutomation::Label24Click()
{
    ReplaceProjectFeedbackSounds(false);
}

void TfmAutomation::Label15Click()
{
    Kombinerobjektlyde1Click();
}

void TfmAutomation::Label16Click()
{
    KombinerobjektlydeDesktop1Click();
}

void TfmAutomation::SpeedButton15Click()
{
    ShowWindowHelp(this);
}

// Gives the name of the symbol picture for one side: the one already marked with `key`, which
// keeps its own image, or a new one made from the symbol. Position and flags are written in both
// cases. The name is empty when no picture could be made. The caller must have made sure that
// there is a main window, since it is used here without a test.
QString TfmAutomation::placeSymbolPicture(bool right)
{
    MainWindowServices *w = mainWindow();
    const QString key = right ? QStringLiteral("imgRight") : QStringLiteral("imgWrong");
    const pic::PngPicture &symbol = right ? m_rightSymbol : m_wrongSymbol;
    QString name = FindSymbolPicture(key);
    // A marked picture that cannot be selected counts as missing, and a new one is made.
    if (name.isEmpty() || !SelectObjectByName(name)) {
        if (!CreateImageObjectFromBitmap(automationSymbolOnWhite(symbol), QStringLiteral(".jpg")))
            return QString();
        // Relies on the picture just made being the selected object.
        name = SelectedObjectName();
    }
    if (name.isEmpty())
        return QString();
    // Centred on the width of the main window: 1000 pixels and a symbol of 44 give 478.
    const int left = (w->Form()->width() - symbol.width()) / 2;
    const int top = 30;
    core::IniDocument &ini = w->ProjectIni();
    ini.writeInteger(name, QStringLiteral("left"), left);
    ini.writeInteger(name, QStringLiteral("top"), top);
    ini.writeBool(name, QStringLiteral("Locked"), true);
    ini.writeBool(name, QStringLiteral("VisObjekt"), false);
    // The mark that FindSymbolPicture looks for; with it the next call takes this picture again
    // instead of adding another.
    ini.writeBool(name, key, true);
    return name;
}

// Gives the current page its feedback for the kinds ticked in the three hidden boxes: the symbol
// pictures, the sound files and the timelines, after which the page is shown anew. A sound that is
// missing or cannot be copied does not stop the rest; the problems are gathered and shown together
// at the end.
void TfmAutomation::lbAddRightWrongTimelinesDblClick(core::FeedbackVariant variant)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    AutomationBusyCursor busy;
    const int page = w->CurrentPage();
    core::FeedbackChoice choice;
    choice.right = cbRightTimeline->isChecked();
    choice.wrong = cbWrongTimeline->isChecked();
    choice.point = cbPointTimeline->isChecked();
    choice.variant = variant;

    QStringList problems;
    {
        // Lives until the closing brace, so the pictures, the timelines and WriteProjectFile all
        // fall within one batch, which has ended before the warning appears and the page is shown.
        ProjectFileWriteBatch oneWrite;
        core::FeedbackMaterial material;
        if (choice.right)
            material.rightSymbol = placeSymbolPicture(true);
        if (choice.wrong)
            material.wrongSymbol = placeSymbolPicture(false);
        // The timelines get only the file name, "plop.wav" for "sounds/plop.wav"; the sound itself
        // is copied below under the stem for this page and timeline.
        material.rightSound = QFileInfo(edRightSound->text()).fileName();
        material.wrongSound = QFileInfo(edWrongSound->text()).fileName();

        const QString lyd = w->DataFolder() + QStringLiteral("lyd/");
        QDir().mkpath(lyd);
        for (core::FeedbackTimeline timeline :
             {core::FeedbackTimeline::Right, core::FeedbackTimeline::Wrong, core::FeedbackTimeline::Point}) {
            if (!choice.enabled(timeline))
                continue;
            const QString stem = lyd + core::FeedbackSoundStem(timeline, page);
            // The memory variant has no sound files of its own: those left under this stem from an
            // earlier choice are deleted and nothing is copied in their place.
            if (variant == core::FeedbackVariant::Memory) {
                core::DeleteEventSoundFiles(stem);
                continue;
            }
            const QString sound = (timeline == core::FeedbackTimeline::Wrong ? edWrongSound : edRightSound)->text();
            if (const QString problem = soundProblem(sound); !problem.isEmpty()) {
                // Right and point use the same sound, so without this test a missing file would be
                // reported twice.
                if (!problems.contains(problem))
                    problems << problem;
            } else if (!core::CopySoundToEvent(sound, stem)) {
                problems << core::TranslateText(QStringLiteral("Lydeffekten kunne ikke kopieres: ")) + sound;
            }
        }
        // Comes after the pictures are placed, because the material must already hold their names.
        core::WriteFeedbackTimelines(w->ProjectIni(), page, choice, material);
        WriteProjectFile();
    }
    if (!problems.isEmpty())
        core::dialogs().warning(problems.join(QLatin1Char('\n')));
    // Shown after the batch has closed, so the page is built from the pictures and timelines just
    // written.
    w->ShowPage();
    // Negative values are raised to 0 before the cast: as a quint32, -1 would turn into a wait of
    // 4294967295 ms.
    platform::WaitWithMessages(quint32(std::max(0, FeedbackSettleMs)));
}

// Runs at each show and from the caption routine that fmAutomation registers, so it has to work
// both with the window hidden and with it open. Refilling the list drops the author's choice in
// it.
void TfmAutomation::TranslateAutomationForm()
{
    ApplyCaptionTexts(this, automationCaptionTexts());
    ListBox1->clear();
    ListBox1->addItems(automationTemplateNames(core::UILanguage() == core::Language::English));
    if (DragDrop)
        DragDrop->TranslateSample();
}

// Resetting here means that it happens however the window is opened, without the caller having to
// ask for it.
void TfmAutomation::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

// Keys that reach this window go on to the main window, as their releases do below, so the editor
// can answer them while this window has the focus.
void TfmAutomation::keyPressEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyDown(event);
}

void TfmAutomation::keyReleaseEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyUp(event);
}

// Searches the object names of meObject for an image whose section has `key` set to true. When
// more than one is marked the last in the list wins; with none, or without a main window, the name
// is empty.
QString FindSymbolPicture(const QString &key)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return QString();
    QString found;
    for (const QString &name : w->meObject())
        if (IsImageName(name) && w->ProjectIni().readBool(name, key, false))
            found = name;
    return found;
}

// Gives the one window, making it on first use and again after it has been deleted. It gets no
// parent, so it is not deleted along with another window.
TfmAutomation *fmAutomation()
{
    if (!automationFormInstance) {
        automationFormInstance = new TfmAutomation;
        TfmAutomation *form = automationFormInstance;
        registerCaptionRoutine(QStringLiteral("TfmAutomation"), form, [form] { form->TranslateAutomationForm(); });
    }
    // Done at each call, also for a window that exists already, not only when it is made.
    keepToolWindowRegistered(QStringLiteral("TfmAutomation"), automationFormInstance);
    return automationFormInstance;
}

// Makes nothing, unlike fmAutomation: null before the window is first made and after it has been
// deleted, so callers must test it.
TfmAutomation *existingFmAutomation()
{
    return automationFormInstance;
}

// The window is placed before it is shown, so it does not jump into position. It may be open
// already, behind others; raising and activating it brings it forward in that case.
void ShowAutomationWindow()
{
    TfmAutomation *form = fmAutomation();
    MainWindowServices *w = mainWindow();
    CenterFormOver(form, w ? w->Form() : nullptr);
    form->show();
    form->raise();
    form->activateWindow();
}

// An empty function brings the sound board back into use.
void setAutomationSoundChooser(std::function<std::optional<QString>()> chooser)
{
    automationSoundChooser = std::move(chooser);
}

// An empty function brings the tools window's puzzle action back into use.
void setAutomationPuzzleLauncher(std::function<void()> launcher)
{
    automationPuzzleLauncher = std::move(launcher);
}

} // namespace quorelle::editor
