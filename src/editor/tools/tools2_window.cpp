/*
 * Builds the editor's small floating toolbar with its menus and passes most clicks on to the large
 * toolbar window, so both run the same commands. Page sounds, quitting, the switch to the large
 * toolbar and one way of showing the page list are handled here through other services. The
 * constructor gives every button, menu and entry an object name, and the caption tables find them
 * again by that name, so the two have to agree. `Tools2()` makes the window when needed and
 * registers its translation routine; `existingTools2()` only reports whether there is one.
 */
#include "editor/tools/tools2_window.h"

#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/window_captions.h"
#include "editor/events/event_sound_commands.h"
#include "editor/project/page_list_form.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "editor/tools/tools_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

// Turns null by itself when the window is destroyed, so `Tools2()` then makes a new one and
// `existingTools2()` returns none instead of a dangling pointer.
QPointer<TTools2> tools2Instance;

// Fetched anew for each command instead of being kept in a member. The result is dereferenced at
// once, so `Tools1()` must return a window whenever a command runs.
TTools1 &bigTools()
{
    return *Tools1();
}

// Also false while there is no main window, so the commands that ask do nothing then.
bool tools2EditMode()
{
    MainWindowServices *w = mainWindow();
    return w && w->EditMode();
}

} // namespace

TTools2::TTools2(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Tools2"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Keeps the menus inside this window on platforms that would otherwise move them to a menu bar
    // shared by the desktop.
    MainMenu1->setNativeMenuBar(false);
    // Set as the layout's menu bar, not added as a widget, so it sits along the top edge outside
    // the 2-pixel margins.
    outer->setMenuBar(MainMenu1);

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto *bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(1);
    outer->addWidget(ToolBar1);
    // Makes one button and appends it to the bar, so the order of the calls below is the order on
    // screen. The text is read as UTF-8 because of letters such as the one in "Åben"; the object
    // names are plain ASCII.
    const auto button = [this, bar](const char *name, const char *text, void (TTools2::*handler)()) {
        auto *made = new QToolButton(ToolBar1);
        made->setObjectName(QLatin1String(name));
        made->setText(QString::fromUtf8(text));
        connect(made, &QToolButton::clicked, this, handler);
        bar->addWidget(made);
        return made;
    };
    // The caption tables give these buttons hints but no captions, so the texts set here stay the
    // same in both languages.
    btnImage = button("btnImage", "Billede", &TTools2::btnImageClick);
    btnBrowser = button("btnBrowser", "Browser", &TTools2::btnBrowserClick);
    btnMemo = button("btnMemo", "Tekst", &TTools2::btnMemoClick);
    btnTekstLabel = button("btnTekstLabel", "Taleboble", &TTools2::btnTekstLabelClick);
    btnVideo = button("btnVideo", "Video", &TTools2::btnVideoClick);
    btnFlash = button("btnFlash", "Flash", &TTools2::btnFlashClick);
    btnOptagLyd = button("btnOptagLyd", "Optag", &TTools2::btnOptagLydClick);
    btnHentLyd = button("btnHentLyd", "Lyd", &TTools2::btnHentLydClick);
    btnSideDesign = button("btnSideDesign", "Side", &TTools2::btnSideDesignClick);
    btnSlet = button("btnSlet", "Slet", &TTools2::btnSletClick);
    btnUndo = button("btnUndo", "Fortryd", &TTools2::btnUndoClick);
    btnStop = button("btnStop", "Luk", &TTools2::btnStopClick);
    btnOpen = button("btnOpen", "Åben", &TTools2::btnOpenClick);
    btnKopierDisk = button("btnKopierDisk", "Pak", &TTools2::btnKopierDiskClick);
    btnHelp = button("btnHelp", "?", &TTools2::btnHelpClick);

    // Object names of the menus, not their titles. The caption tables use the same names for the
    // first four; "Skjult1" has no line there because its menu is never shown.
    const QString file = QStringLiteral("Filer1"), settings = QStringLiteral("Indstillinger1"),
                  view = QStringLiteral("Vis1"), help = QStringLiteral("Hjlp1"), hidden = QStringLiteral("Skjult1");
    Nyt1 = addEntry(file, QStringLiteral("Filer"), "Nyt1", "Nyt Projekt", &TTools2::Nyt1Click, QKeySequence(Qt::CTRL | Qt::Key_N));
    benprojekt1 = addEntry(file, QString(), "benprojekt1", "Åben projekt", &TTools2::benprojekt1Click,
                           QKeySequence(Qt::CTRL | Qt::Key_O));
    // F12 is given in edit mode only (SetDesignShortcuts).
    GemSom1 = addEntry(file, QString(), "GemSom1", "Gem projekt som", &TTools2::GemSom1Click, QKeySequence());
    Pak2 = addEntry(file, QString(), "Pak2", "Pak projekt-præsentation", &TTools2::Pak2Click,
                    QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P));
    // Shares the handler of the "Luk" button, so both ways out ask through `ConfirmQuit`.
    Afslut1 = addEntry(file, QString(), "Afslut1", "Afslut", &TTools2::btnStopClick, QKeySequence());
    RecVol = addEntry(settings, QStringLiteral("Indstil&linger"), "RecVol", "Optage Lydstyrke", &TTools2::RecVolClick,
                      QKeySequence());
    PlayVol = addEntry(settings, QString(), "PlayVol", "Afspille Lydstyrke", &TTools2::PlayVolClick, QKeySequence());
    VlgRedigeringsprogrammer1 = addEntry(settings, QString(), "VlgRedigeringsprogrammer1", "Vælg Redigeringsprogrammer",
                                         &TTools2::VlgRedigeringsprogrammer1Click, QKeySequence());
    Visstorvrktjslinje1 = addEntry(view, QStringLiteral("Vis"), "Visstorvrktjslinje1", "Vis stor værktøjslinje",
                                   &TTools2::Visstorvrktjslinje1Click, QKeySequence());
    // Another way to the page properties, with the handler of `btnSideDesign`.
    SideDesign1 = addEntry(view, QString(), "SideDesign1", "Baggrundsfarve", &TTools2::btnSideDesignClick, QKeySequence());
    Sideliste1 = addEntry(view, QString(), "Sideliste1", "Sideliste", &TTools2::Sideliste1Click, QKeySequence(Qt::Key_F9));
    Om1 = addEntry(help, QStringLiteral("Hjælp   "), "Om1", "Version", &TTools2::Om1Click, QKeySequence());
    Hjlp2 = addEntry(help, QString(), "Hjlp2", "Hjælp", &TTools2::Hjlp2Click, QKeySequence(Qt::Key_F1));
    Email1 = addEntry(help, QString(), "Email1", "Email", &TTools2::Email1Click, QKeySequence());
    QuorelleWeb = addEntry(help, QString(), "QuorelleWeb", "Besøg Quorelle på internettet", &TTools2::QuorelleWebClick,
                           QKeySequence());
    copy1 = addEntry(hidden, QStringLiteral("Skjult"), "copy1", "Kopier", &TTools2::copy1Click, QKeySequence(Qt::CTRL | Qt::Key_C));
    // F9 belongs to "Sideliste1", the first entry with it in menu order.
    VisSideliste1 = addEntry(hidden, QString(), "VisSideliste1", "Vis sideliste", &TTools2::VisSideliste1Click, QKeySequence());
    testmode1 = addEntry(hidden, QString(), "testmode1", "Test Projektet (F6)", &TTools2::testmode1Click,
                         QKeySequence(Qt::Key_F6));
    // F8 and F10 are given in edit mode only (SetDesignShortcuts).
    VisStatus1 = addEntry(hidden, QString(), "VisStatus1", "Vis Status", &TTools2::VisStatus1Click, QKeySequence());
    VisSideDesign1 = addEntry(hidden, QString(), "VisSideDesign1", "Vis SideDesign", &TTools2::VisSideDesign1Click, QKeySequence());
    // Only the menu's title disappears. Its entries keep their shortcuts, Ctrl+C and F6 among
    // them, because `addEntry` also adds each action to the window itself. The lookup relies on
    // `copy1` having created the menu above.
    MainMenu1->findChild<QMenu *>(hidden)->menuAction()->setVisible(false);

    // Has to come after all controls are made and named, since the tables look them up by name; a
    // control added below this call would keep its first text until the next translation.
    TranslateTools2Form();
}

// Adds an entry to the menu with the object name `menuName`, making that menu on first use. The
// title counts only then: "Nyt1" creates "Filer1" with the title "Filer", and "benprojekt1" finds
// it and passes an empty title. The first entry of a menu must therefore carry the title, and the
// order of first calls sets the order of the menus.
QAction *TTools2::addEntry(const QString &menuName, const QString &menuTitle, const char *name, const char *text,
                           void (TTools2::*handler)(), const QKeySequence &key)
{
    auto *menu = MainMenu1->findChild<QMenu *>(menuName);
    if (!menu) {
        menu = MainMenu1->addMenu(menuTitle);
        menu->setObjectName(menuName);
    }
    QAction *action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QLatin1String(name));
    // An empty key sequence leaves the entry without a shortcut.
    action->setShortcut(key);
    // The key works while this window is the active one, so other windows can use it for actions
    // of their own. Within the window a key may belong to one entry only: Qt treats a second as
    // ambiguous and triggers neither.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, handler);
    // Ties the shortcut to the window as well as to the menu; without this the entries of the
    // hidden menu would lose their keys.
    addAction(action);
    return action;
}

// Runs at every show, not just the first, so `UpdateWindowCaptions` is called repeatedly during
// the window's life.
void TTools2::showEvent(QShowEvent *event)
{
    UpdateWindowCaptions();
    QWidget::showEvent(event);
}

// These forwarders make no test of the edit mode here, unlike the two sound commands below;
// whatever conditions apply are up to the large toolbar's handlers.
void TTools2::btnImageClick() { bigTools().btnImageClick(); }
void TTools2::btnBrowserClick() { bigTools().btnBrowserClick(); }
void TTools2::btnMemoClick() { bigTools().btnMemoClick(); }
void TTools2::btnTekstLabelClick() { bigTools().btnTekstLabelClick(); }
void TTools2::btnVideoClick() { bigTools().btnVideoClick(); }
void TTools2::btnFlashClick() { bigTools().btnFlashClick(); }

// Records the page's own sound, in edit mode only. The event and object names are the same as in
// `btnHentLydClick`, so recording and fetching from a file serve the same event.
void TTools2::btnOptagLydClick()
{
    if (tools2EditMode())
        RecordEventSound(QStringLiteral("SideVis"), QStringLiteral("Siden"));
}

void TTools2::btnHentLydClick()
{
    if (tools2EditMode())
        AttachEventSound(QStringLiteral("SideVis"), QStringLiteral("Siden"));
}

void TTools2::btnSideDesignClick() { bigTools().btnPagePropertiesClick(); }
void TTools2::btnSletClick() { bigTools().btnSletClick(true); }
void TTools2::btnUndoClick() { bigTools().btnUndoClick(); }

// Does not close anything itself: the neighbour service asks and decides. Used by the button and
// by the menu entry "Afslut1".
void TTools2::btnStopClick()
{
    projectNeighbours().ConfirmQuit(true);
}

void TTools2::btnOpenClick() { bigTools().btnOpenClick(); }
void TTools2::btnKopierDiskClick() { bigTools().btnKopierDiskClick(); }
// Same command as `btnKopierDiskClick`, reached from the menu or with Shift+Ctrl+P.
void TTools2::Pak2Click() { bigTools().btnKopierDiskClick(); }
void TTools2::btnHelpClick() { bigTools().btnHelpClick(); }
void TTools2::Nyt1Click() { bigTools().Ny1Click(); }
void TTools2::benprojekt1Click() { bigTools().benprojekt1Click(); }
void TTools2::GemSom1Click() { bigTools().GemSom1Click(); }
void TTools2::RecVolClick() { bigTools().RecVolClick(); }
void TTools2::PlayVolClick() { bigTools().PlayVolClick(); }
void TTools2::VlgRedigeringsprogrammer1Click() { bigTools().VlgRedigeringsprogrammer1Click(); }

// Goes to the main window instead of the large toolbar, and does nothing when there is no main
// window.
void TTools2::Visstorvrktjslinje1Click()
{
    if (MainWindowServices *w = mainWindow())
        w->btnMaxiClick();
}

// Leaves the page list to the large toolbar's button handler, whereas `VisSideliste1Click` shows
// the list directly.
void TTools2::Sideliste1Click() { bigTools().btnSideListeClick(); }
void TTools2::Om1Click() { bigTools().Om1Click(); }
void TTools2::Hjlp2Click() { bigTools().Hjlp2Click(); }
void TTools2::Email1Click() { bigTools().Email1Click(); }
void TTools2::QuorelleWebClick() { bigTools().Quorellepinternettet1Click(); }
void TTools2::copy1Click() { bigTools().btnCopyClick(); }

// Does nothing while the start form is visible. `raise()` is needed besides `show()`, because
// showing a list that is already visible would not bring it in front of the windows covering it.
void TTools2::VisSideliste1Click()
{
    if (StartFormVisible())
        return;
    QWidget *list = fmSideliste();
    list->show();
    list->raise();
}

void TTools2::testmode1Click() { bigTools().testmode1Click(); }
void TTools2::VisStatus1Click() { bigTools().VisStatuspanel1Click(); }
// The hidden menu's way to the page properties, the same command as `btnSideDesignClick`.
void TTools2::VisSideDesign1Click() { bigTools().btnPagePropertiesClick(); }

// Sets the window's captions and hints from two lists, Danish first and English second. Both name
// the same controls in the same order, so a control that is added or renamed needs its line
// changed in both. The entries of the hidden menu have no lines and keep the Danish text from the
// constructor. Can be called again at any time after construction.
void TTools2::TranslateTools2Form()
{
    using P = CaptionProperty;
    // Built once, on the first call, and shared by later ones. An empty name stands for the window
    // itself, the others for object names given in the constructor. In "Indstil&linger" the
    // ampersand makes the letter after it the menu's Alt key; the English title has none.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("\"Lille\" Værktøjslinie")},
            {QStringLiteral("btnImage"), P::Hint, QStringLiteral("Indsæt Billede")},
            {QStringLiteral("btnBrowser"), P::Hint, QStringLiteral("Vis Billed -.browser")},
            {QStringLiteral("btnMemo"), P::Hint, QStringLiteral("Indsæt Tekstfelt")},
            {QStringLiteral("btnTekstLabel"), P::Hint, QStringLiteral("Indsæt tekstfelt/taleboble")},
            {QStringLiteral("btnVideo"), P::Hint, QStringLiteral("Indsæt video")},
            {QStringLiteral("btnFlash"), P::Hint, QStringLiteral("Indsæt flash")},
            {QStringLiteral("btnOptagLyd"), P::Hint, QStringLiteral("Optag sidelyd")},
            {QStringLiteral("btnHentLyd"), P::Hint, QStringLiteral("Hent sidelyd fra fil")},
            {QStringLiteral("btnSideDesign"), P::Hint, QStringLiteral("Side Indstillinger og Design")},
            {QStringLiteral("btnSlet"), P::Hint, QStringLiteral("Slet! - Vælg siden eller objekter")},
            {QStringLiteral("btnUndo"), P::Hint, QStringLiteral("Fortryd")},
            {QStringLiteral("btnStop"), P::Hint, QStringLiteral("Luk Programmet")},
            {QStringLiteral("btnOpen"), P::Hint, QStringLiteral("Åben eller nyt projekt")},
            {QStringLiteral("btnKopierDisk"), P::Hint, QStringLiteral("Pak Programmet")},
            {QStringLiteral("btnHelp"), P::Hint, QStringLiteral("Klik her og derefter på den knap der skal hjælp til")},
            {QStringLiteral("Filer1"), P::Caption, QStringLiteral("Filer")},
            {QStringLiteral("Indstillinger1"), P::Caption, QStringLiteral("Indstil&linger")},
            {QStringLiteral("Vis1"), P::Caption, QStringLiteral("Vis")},
            {QStringLiteral("Hjlp1"), P::Caption, QStringLiteral("Hjælp   ")},
            {QStringLiteral("Nyt1"), P::Caption, QStringLiteral("Nyt Projekt")},
            {QStringLiteral("benprojekt1"), P::Caption, QStringLiteral("Åben projekt")},
            {QStringLiteral("GemSom1"), P::Caption, QStringLiteral("Gem projekt som")},
            {QStringLiteral("Pak2"), P::Caption, QStringLiteral("Pak projekt-præsentation")},
            {QStringLiteral("Afslut1"), P::Caption, QStringLiteral("Afslut")},
            {QStringLiteral("RecVol"), P::Caption, QStringLiteral("Optage Lydstyrke")},
            {QStringLiteral("PlayVol"), P::Caption, QStringLiteral("Afspille Lydstyrke")},
            {QStringLiteral("VlgRedigeringsprogrammer1"), P::Caption, QStringLiteral("Vælg Redigeringsprogrammer")},
            {QStringLiteral("Visstorvrktjslinje1"), P::Caption, QStringLiteral("Vis stor værktøjslinje")},
            {QStringLiteral("SideDesign1"), P::Caption, QStringLiteral("Baggrundsfarve")},
            {QStringLiteral("Sideliste1"), P::Caption, QStringLiteral("Sideliste")},
            {QStringLiteral("Om1"), P::Caption, QStringLiteral("Version")},
            {QStringLiteral("Hjlp2"), P::Caption, QStringLiteral("Hjælp")},
            {QStringLiteral("Email1"), P::Caption, QStringLiteral("Email")},
            {QStringLiteral("QuorelleWeb"), P::Caption, QStringLiteral("Besøg Quorelle på internettet")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("\"Small\" toolbar")},
            {QStringLiteral("btnImage"), P::Hint, QStringLiteral("Insert picture")},
            {QStringLiteral("btnBrowser"), P::Hint, QStringLiteral("Show picture browser")},
            {QStringLiteral("btnMemo"), P::Hint, QStringLiteral("Insert text field")},
            {QStringLiteral("btnTekstLabel"), P::Hint, QStringLiteral("Insert text field/speech bubble")},
            {QStringLiteral("btnVideo"), P::Hint, QStringLiteral("Insert video")},
            {QStringLiteral("btnFlash"), P::Hint, QStringLiteral("Insert flash")},
            {QStringLiteral("btnOptagLyd"), P::Hint, QStringLiteral("Record page sound")},
            {QStringLiteral("btnHentLyd"), P::Hint, QStringLiteral("Get page sound from file")},
            {QStringLiteral("btnSideDesign"), P::Hint, QStringLiteral("Page settings and design")},
            {QStringLiteral("btnSlet"), P::Hint, QStringLiteral("Delete! - Select the page or objects")},
            {QStringLiteral("btnUndo"), P::Hint, QStringLiteral("Undo")},
            {QStringLiteral("btnStop"), P::Hint, QStringLiteral("Close the program")},
            {QStringLiteral("btnOpen"), P::Hint, QStringLiteral("Open or new project")},
            {QStringLiteral("btnKopierDisk"), P::Hint, QStringLiteral("Pack the program")},
            {QStringLiteral("btnHelp"), P::Hint, QStringLiteral("Click here and then on the button you want help with")},
            {QStringLiteral("Filer1"), P::Caption, QStringLiteral("File")},
            {QStringLiteral("Indstillinger1"), P::Caption, QStringLiteral("Settings")},
            {QStringLiteral("Vis1"), P::Caption, QStringLiteral("View")},
            {QStringLiteral("Hjlp1"), P::Caption, QStringLiteral("Help   ")},
            {QStringLiteral("Nyt1"), P::Caption, QStringLiteral("New project")},
            {QStringLiteral("benprojekt1"), P::Caption, QStringLiteral("Open project")},
            {QStringLiteral("GemSom1"), P::Caption, QStringLiteral("Save project as")},
            {QStringLiteral("Pak2"), P::Caption, QStringLiteral("Pack project presentation")},
            {QStringLiteral("Afslut1"), P::Caption, QStringLiteral("Exit")},
            {QStringLiteral("RecVol"), P::Caption, QStringLiteral("Recording volume")},
            {QStringLiteral("PlayVol"), P::Caption, QStringLiteral("Playback volume")},
            {QStringLiteral("VlgRedigeringsprogrammer1"), P::Caption, QStringLiteral("Choose editing programs")},
            {QStringLiteral("Visstorvrktjslinje1"), P::Caption, QStringLiteral("Show large toolbar")},
            {QStringLiteral("SideDesign1"), P::Caption, QStringLiteral("Background colour")},
            {QStringLiteral("Sideliste1"), P::Caption, QStringLiteral("Page list")},
            {QStringLiteral("Om1"), P::Caption, QStringLiteral("Version")},
            {QStringLiteral("Hjlp2"), P::Caption, QStringLiteral("Help")},
            {QStringLiteral("Email1"), P::Caption, QStringLiteral("Email")},
            {QStringLiteral("QuorelleWeb"), P::Caption, QStringLiteral("Visit Quorelle on the internet")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

// Makes the window on the first call, or again after it was destroyed, and otherwise returns the
// one there is. Calling this just to ask whether the window exists would create it;
// `existingTools2()` is for that.
TTools2 *Tools2()
{
    if (!tools2Instance) {
        tools2Instance = new TTools2;
        TTools2 *tools = tools2Instance;
        // Inside the branch, so the routine is registered once for each window made and not at
        // every call. The lambda holds the plain pointer of that window, not `tools2Instance`,
        // which may later point to another.
        registerCaptionRoutine(QStringLiteral("TTools2"), tools, [tools] { tools->TranslateTools2Form(); });
    }
    // Outside the branch on purpose: it is repeated at every call, for a window that already
    // exists too.
    keepToolWindowRegistered(QStringLiteral("TTools2"), tools2Instance);
    return tools2Instance;
}

// None before the first `Tools2()` and after the window's destruction, so callers must check the
// result.
TTools2 *existingTools2()
{
    return tools2Instance;
}

} // namespace quorelle::editor
