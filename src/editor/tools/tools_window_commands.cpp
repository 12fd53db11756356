// The main tool window's layout (small and full), its keys, the help pointer, the page-name
// box, and the commands that open the windows of other parts of the editor.

#include "editor/common/windows/log_host.h"
#include "editor/tools/tools_window.h"

#include "core/base/dialog_service.h"
#include "core/help/context_help.h"
#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editing_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/pictures/fm_resize.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/action_editor.h"
#include "editor/events/pages/show_page.h"
#include "editor/events/picture_choice.h"
#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/events/status_form.h"
#include "editor/events/timeline_picker.h"
#include "editor/events/timelines/timeline_form.h"
#include "editor/objects/fm_objects.h"
#include "editor/objects/fm_template_object.h"
#include "editor/project/page_list_form.h"
#include "editor/project/page_lists.h"
#include "editor/project/random_page_form.h"
#include "editor/project/side_design.h"
#include "editor/project/start_form.h"
#include "editor/project/test_project_form.h"
#include "editor/properties/button_form.h"
#include "editor/properties/gif_form.h"
#include "editor/properties/picture_properties.h"
#include "editor/properties/property_switching.h"
#include "editor/properties/shape_form.h"
#include "editor/properties/tekst_form.h"
#include "editor/properties/tekst_label_form.h"
#include "media/logs/test_log.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

namespace quorelle::editor {

namespace {

// Builds the command buttons and menu entries of the main tool window and carries out what they
// ask, mostly by bringing up another window of the editor. makeWindowCommands creates the controls
// and ties each to a click method; such a method checks edit mode or the start form where it needs
// to, sets the selection, closes competing property windows, and then centres and shows its target
// through the small helpers at the top. Two application-wide event filters add the "+" and "-"
// keys and the help pointer. The page-name box has its own path: a key release cleans the text,
// renames the page's line and saves the lists. translateWindowCommands runs over the same controls
// by object name, so the names given while building must match its tables.
bool windowCommandEditMode()
{
    MainWindowServices *w = mainWindow();
    // A missing main window counts as not being in edit mode. Callers rely on this: after a true
    // result they use mainWindow() without testing it again.
    if (w && w->EditMode())
        return true;
    SayNotInEditMode();
    return false;
}

// Places the window so that its middle lies on the middle of the main window's frame. With the
// frame's centre at (800, 500) and a window of 400 by 300, rect().center() is (199, 149) and the
// window moves to (601, 351). The size used is the one the window has at the call, so this comes
// before showing it. Without a main window it stays where it is.
void toolsCentreOverMain(QWidget *window)
{
    MainWindowServices *w = mainWindow();
    if (!window)
        return;
    if (QWidget *main = w ? w->Form() : nullptr)
        window->move(main->frameGeometry().center() - window->rect().center());
}

// Works like toolsCentreOverMain but against the screen's usable area, which leaves out task bars.
// The window is used without a null test, so the caller must pass an existing one.
void toolsCentreOnScreen(QWidget *window)
{
    if (const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

// Null is accepted and ignored, which lets callers pass the result of toolsAccessWindow straight
// on even when that window has not been built.
void toolsShowInFront(QWidget *window)
{
    if (!window)
        return;
    // show() does not lift a window that is already visible but covered by others, so raise()
    // follows it.
    window->show();
    window->raise();
    // The window opened takes the keyboard, so its keys (Esc among them) go to it and not
    // to the tool window the click came from.
    window->activateWindow();
}

/// A window of the task-template subsystem, found by its registered name; none until built.
QWidget *toolsAccessWindow(const char *name)
{
    return toolWindow(QLatin1String(name));
}

// A setting that is absent reads as false, so the developer entries stay hidden unless the
// settings turn them on. makeWindowCommands asks once while it builds the menus; a later change of
// the setting does not alter menus already built.
bool toolsDeveloperMachine()
{
    return core::SettingsIni().readBool(QStringLiteral("QTB"), QStringLiteral("DeveloperMachine"), false);
}

/// The keys the tool windows preview: "+" and "-" show and hide the main tool window's
/// empty bar. The key goes on to the control that has the focus.
class ToolWindowKeyPreview : public QObject
{
public:
    using QObject::QObject;

protected:
    // Installed on the application, so it sees the events of all objects and must narrow them down
    // itself: first to key presses, then to widgets, then to the two tool windows. It returns
    // false on every path, because the key must still reach the control that has the focus.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A release ends the press that was remembered. Qt may build the next key event at the
        // same address, and without this reset it could be mistaken for the old one when the
        // timestamps agree.
        if (event->type() == QEvent::KeyRelease)
            m_last = nullptr;
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        QWidget *window = widget->window();
        if (window != toolWindow(QStringLiteral("TTools1")) && window != toolWindow(QStringLiteral("TTools2")))
            return false;
        // A press offered again to each parent is previewed once.
        auto *key = static_cast<QKeyEvent *>(event);
        // Qt offers an unaccepted key to the parent widgets with the same event object. The
        // address alone could be reused by a later press and the time alone could be shared by
        // two, so both must match before the press is skipped.
        if (key == m_last && key->timestamp() == m_lastTime)
            return false;
        m_last = key;
        m_lastTime = key->timestamp();
        // The "+" and "-" keys act on the main tool window even when the press came from TTools2.
        // existingTools1 may give null, in which case the key is simply passed on.
        if (TTools1 *tools = existingTools1())
            tools->FormKeyPress(key->text());
        return false;
    }

private:
    // Kept for comparing addresses and not to be dereferenced: the event it points to is gone once
    // its delivery has ended.
    const QKeyEvent *m_last = nullptr;
    quint64 m_lastTime = 0;
};

/// While the help pointer shows, the next press on a button of a tool window opens the
/// button's help page instead of running it.
class ToolWindowHelpClick : public QObject
{
public:
    using QObject::QObject;

protected:
    // The override cursor itself is the state: there is no separate flag for help mode. A press on
    // something other than a button of the two tool windows passes through normally and leaves the
    // help pointer on, so the user can still pick a button afterwards.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const QCursor *cursor = QApplication::overrideCursor();
        if (!cursor || cursor->shape() != Qt::WhatsThisCursor)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button)
            return false;
        QWidget *window = button->window();
        if (window != toolWindow(QStringLiteral("TTools1")) && window != toolWindow(QStringLiteral("TTools2")))
            return false;
        // Takes off the one cursor that btnHelpClick pushed. Override cursors form a stack in Qt,
        // so each push needs exactly one restore, and doing it before the help opens keeps the
        // pointer from lingering over the help page.
        QApplication::restoreOverrideCursor();
        const QVariant topic = button->property("helpTopic");
        // A button without a "helpTopic" property falls back to topic "0" instead of doing
        // nothing.
        core::ShowContextHelp(topic.isValid() ? topic.toString() : QStringLiteral("0"));
        // Swallowing the press keeps the button from going down, so the release that follows does
        // not count as a click and the button's command does not run.
        return true;
    }
};

} // namespace

// ---- Pure rules ----------------------------------------------------------------------------

QString CleanPageName(const QString &typed)
{
    // The signs and Danish letters allowed besides digits, A to Z and a to z. Characters found in
    // neither group are dropped, other accented letters included.
    static const QString kept = QStringLiteral("&+-_ÅÆØåæø");
    QString cleaned;
    cleaned.reserve(typed.size());
    // Scanned from the end as the box is cleaned: a blank stays unless it is first or
    // follows another blank.
    for (qsizetype i = typed.size() - 1; i >= 0; --i) {
        const QChar c = typed.at(i);
        bool keep = false;
        // The blank is compared with its left neighbour in the typed text. "a  b" becomes "a b":
        // the blank at index 2 follows another blank and goes, the one at index 1 follows "a" and
        // stays. A single blank at the end survives, which matters because the box is cleaned
        // while the user types: otherwise a second word could not be started.
        if (c == QLatin1Char(' '))
            keep = i > 0 && typed.at(i - 1) != QLatin1Char(' ');
        else
            keep = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || kept.contains(c);
        // The scan runs backwards, so putting each kept character in front restores the original
        // order.
        if (keep)
            cleaned.prepend(c);
    }
    return cleaned;
}

// Decides without opening anything. The result holds either a message or a list of window names,
// and a kind not named here gives both empty, so the caller then does nothing. The messages are
// returned in Danish and are translated by the caller. labelPicture has an effect for the kind
// "billede" alone.
ObjectPropertiesChoice ObjectPropertiesFor(const QString &kind, bool labelPicture)
{
    if (kind == QLatin1String("video"))
        return {QStringLiteral("Klik på ikonet i afspilningspanelet"), {}};
    if (kind == QLatin1String("flash"))
        return {QStringLiteral("Der er ingen indstillinger til et Flash-objekt"), {}};
    if (kind == QLatin1String("hotspot"))
        return {QStringLiteral("Der er ingen indstillinger til et hotspot"), {}};
    ObjectPropertiesChoice choice;
    if (kind == QLatin1String("billede")) {
        choice.windows << QStringLiteral("TfmEgenskBillede");
        // A speech bubble is a picture too: both windows open.
        if (labelPicture)
            choice.windows << QStringLiteral("TfmTekstLabel");
    } else if (kind == QLatin1String("knap")) {
        choice.windows << QStringLiteral("TfmButton");
    } else if (kind == QLatin1String("shape")) {
        choice.windows << QStringLiteral("TfmShape");
    } else if (kind == QLatin1String("gif")) {
        choice.windows << QStringLiteral("TfmEgenskGif");
    } else if (kind == QLatin1String("tekst")) {
        choice.windows << QStringLiteral("TFmTekst");
    }
    return choice;
}

// ---- Layout and keys -----------------------------------------------------------------------

void TTools1::SetToolsLayout(bool small)
{
    // The pixel sizes below are meant for 96 dots per inch and are scaled to the main window's
    // density. At 120, the small row of 87 becomes 108.75, rounded to 109, and the full row of 125
    // becomes 156.25, rounded to 156. A missing main window or a density of zero falls back to 96,
    // which leaves the sizes as written.
    MainWindowServices *w = mainWindow();
    const int ppi = w && w->PixelsPerInch() > 0 ? w->PixelsPerInch() : 96;
    const auto scaled = [ppi](int pixels) { return qRound(pixels * ppi / 96.0); };
    m_groupRowHeight = scaled(small ? 87 : 125);
    Panel1->setFixedHeight(m_groupRowHeight);
    // Groups are 5 pixels lower than the row at 96 dots per inch, in both layouts: 82 in 87 and
    // 120 in 125. Change the two pairs together, or the groups no longer fit in the panel.
    const int groupHeight = scaled(small ? 82 : 120);
    // Direct children only, so a group box nested inside another group keeps its own height.
    for (QGroupBox *group : Panel1->findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly)) {
        group->setFixedHeight(groupHeight);
        if (auto *grid = qobject_cast<QGridLayout *>(group->layout())) {
            // Three rows of buttons under the title fill the small layout's group to the pixel.
            grid->setContentsMargins(4, 0, 4, 0);
            grid->setVerticalSpacing(0);
        }
    }
    // The buttons are dealt out again with 3 per column in the small layout and 4 in the full one,
    // matching the heights set above.
    reflowCommandButtons(small ? 3 : 4);

    // Stored before the bar is fitted, so that anything asking SmallLayout() from then on gets the
    // new layout and not the one being left.
    m_smallLayout = small;
    fitBarToScreen();
}

bool TTools1::SmallLayout() const
{
    return m_smallLayout;
}

// Switches between the two layouts, for both the "+/-" button and the menu entry. The entry's
// caption names what the next click will do, not the present state: after shrinking it offers to
// open the bar fully, after opening it offers to make it smaller.
void TTools1::btnOpenToolsClick()
{
    if (!SmallLayout()) {
        SetToolsLayout(true);
        SetDanishCaption(benvrktjslinjenhelt1, QStringLiteral("Åben værktøjslinjen helt"));
    } else {
        SetToolsLayout(false);
        SetDanishCaption(benvrktjslinjenhelt1, QStringLiteral("Gør værktøjslinjen mindre"));
    }
}

// Called by ToolWindowKeyPreview with the text of the key, not its code, so "+" works from the
// main keyboard and the number pad alike. Keys that give other text, or none, change nothing.
void TTools1::FormKeyPress(const QString &typed)
{
    if (typed == QLatin1String("+"))
        ToolBar2->show();
    else if (typed == QLatin1String("-"))
        ToolBar2->hide();
}

// Only changes the pointer. The rest happens in ToolWindowHelpClick, which looks for this cursor
// at the next mouse press and removes it again.
void TTools1::btnHelpClick()
{
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

// ---- The frame of the window ---------------------------------------------------------------

void TTools1::makeWindowCommands()
{
    // The filters belong to the application, not to this window. The static flag keeps a second
    // tool window object from installing them again, which would handle each key and help click
    // twice. Without an application object the flag stays false, so a later call can still install
    // them.
    static bool filtersInstalled = false;
    if (!filtersInstalled && qApp) {
        filtersInstalled = true;
        qApp->installEventFilter(new ToolWindowKeyPreview(qApp));
        qApp->installEventFilter(new ToolWindowHelpClick(qApp));
    }

    btnOpenTools = new QToolButton(this);
    btnOpenTools->setObjectName(QStringLiteral("btnOpenTools"));
    btnOpenTools->setText(QStringLiteral("+/-"));
    connect(btnOpenTools, &QToolButton::clicked, this, &TTools1::btnOpenToolsClick);
    // The window must already have its layout when this method runs, since the button is added to
    // it here.
    layout()->addWidget(btnOpenTools);
    btnHelp = new QToolButton(this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->hide();
    connect(btnHelp, &QToolButton::clicked, this, &TTools1::btnHelpClick);

    QGroupBox *pages = addGroup(QStringLiteral("GroupBox5"), QStringLiteral("Sider"));
    btnInsertPage = addCommandButton(pages, QStringLiteral("btnInsertPage"), QStringLiteral("Ny side"), [this] { btnInsertPageClick(); });
    btnPageProperties = addCommandButton(pages, QStringLiteral("btnPageProperties"), QStringLiteral("Side"),
                                         [this] { btnPagePropertiesClick(); });
    btnPageChangeArrows = addCommandButton(pages, QStringLiteral("btnPageChangeArrows"), QStringLiteral("Pile"),
                                           [this] { btnPageChangeArrowsClick(); });
    btnSavedObjects = addCommandButton(pages, QStringLiteral("btnSavedObjects"), QStringLiteral("Gemte objekter"),
                                       [this] { btnSavedObjectsClick(); });

    // These three join GroupBox2, which is not created here, so the group has to exist before this
    // method is called.
    btnObjectProperties = addCommandButton(GroupBox2, QStringLiteral("btnObjectProperties"), QStringLiteral("Rediger"),
                                           [this] { btnObjectPropertiesClick(); });
    // Button and menu entry share one method where they do the same thing, as here with
    // Objektliste1. A condition belongs in the shared method, so that both routes obey it.
    btnObjects = addCommandButton(GroupBox2, QStringLiteral("btnObjects"), QStringLiteral("Objekter"), [this] { Objektliste1Click(); });
    btnAlign = addCommandButton(GroupBox2, QStringLiteral("btnAlign"), QStringLiteral("Juster"), [this] { btnAlignClick(); });

    QGroupBox *functions = addGroup(QStringLiteral("GroupBox7"), QStringLiteral("Funktioner"));
    btnEvents = addCommandButton(functions, QStringLiteral("btnEvents"), QStringLiteral("Handlinger"), [this] { VisStatuspanel1Click(); });
    btnTimeline = addCommandButton(functions, QStringLiteral("btnTimeline"), QStringLiteral("Tidslinier"), [this] { btnTimelineClick(); });
    btnTalkMc = addCommandButton(functions, QStringLiteral("btnTalkMc"), QStringLiteral("Valgflade"), [this] { btnTalkMcClick(); });
    btnSkanner = addCommandButton(functions, QStringLiteral("btnSkanner"), QStringLiteral("Skanner"), [this] { btnSkannerClick(); });
    btnMemory = addCommandButton(functions, QStringLiteral("btnMemory"), QStringLiteral("Memory"), [this] { btnMemoryClick(); });

    QGroupBox *settings = addGroup(QStringLiteral("GroupBox3"), QStringLiteral("Indstil"));
    btnResize = addCommandButton(settings, QStringLiteral("btnResize"), QStringLiteral("Resize"), [this] { btnResizeClick(); });

    // Adds an entry under "Vis1". The texts arrive as UTF-8 because of the Danish letters, while
    // object names are plain Latin. Leaving out the key gives an empty sequence, meaning no
    // shortcut.
    const auto view = [this](const char *name, const char *text, std::function<void()> handler,
                             const QKeySequence &key = QKeySequence()) {
        return addMenuCommand(QStringLiteral("Vis1"), QString(), QLatin1String(name), QString::fromUtf8(text),
                              std::move(handler), key);
    };
    // Ctrl+F10 belongs to this entry; the hidden "SletAlleTekster1" comes later in the menus.
    Egenskaber1 = view("Egenskaber1", "Egenskaber", [this] { Egenskaber1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_F10));
    Gemteobjekter1 = view("Gemteobjekter1", "Gemte objekter", [this] { Gemteobjekter1Click(); });
    Objektliste1 = view("Objektliste1", "Objektliste", [this] { Objektliste1Click(); },
                        QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_O));
    Justerobjekter1 = view("Justerobjekter1", "Juster objekter", [this] { btnAlignClick(); }, QKeySequence(Qt::CTRL | Qt::Key_J));
    Internlydoptager1 = view("Internlydoptager1", "Intern lydoptager", [this] { Internlydoptager1Click(); });
    Tidslinier = view("Tidslinier", "Opret / Rediger tidslinier", [this] { btnTimelineClick(); }, QKeySequence(Qt::CTRL | Qt::Key_T));
    BilledValg1 = view("BilledValg1", "BilledValg", [this] { BilledValg1Click(); }, QKeySequence(Qt::ALT | Qt::Key_F2));
    // F8 is given in edit mode only (SetDesignShortcuts).
    VisStatuspanel1 = view("VisStatuspanel1", "Programmer ", [this] { VisStatuspanel1Click(); });

    const auto special = [this](const char *name, const char *text, std::function<void()> handler) {
        return addMenuCommand(QStringLiteral("Specialfunktioner1"), QString(), QLatin1String(name), QString::fromUtf8(text),
                              std::move(handler));
    };
    Talemask1 = special("Talemask1", "Opsætning af \"valgflade\" med skannefunktion", [this] { Talemask1Click(); });
    FriskanningIndstskannepunkter1 = special("FriskanningIndstskannepunkter1",
                                             "\"Friskanning\"  -  Indsæt \"skannepunkter\"", [this] { btnSkannerClick(); });
    OpretHuskespil1 = special("OpretHuskespil1", "Opret \"Huskespil\"", [this] { OpretHuskespil1Click(); });
    Crossword1 = special("Crossword1", "Krydsord", [this] { Crossword1Click(); });
    VisTestform1 = special("VisTestform1", "Vis Testform", [this] { VisTestform1Click(); });
    // The submenu is looked up and filled by object name, so the order matters:
    // "Specialfunktioner1" must exist before this line, and the submenu needs its own name before
    // the two entries below ask for "Eksperimenter1".
    auto *experiments = MainMenu1->findChild<QMenu *>(QStringLiteral("Specialfunktioner1"))->addMenu(QStringLiteral("Eksperimenter"));
    experiments->setObjectName(QStringLiteral("Eksperimenter1"));
    Log1 = addMenuCommand(QStringLiteral("Eksperimenter1"), QString(), QStringLiteral("Log1"), QStringLiteral("Log"),
                          [this] { Log1Click(); });
    imeEvents1 = addMenuCommand(QStringLiteral("Eksperimenter1"), QString(), QStringLiteral("imeEvents1"),
                                QStringLiteral("TimeEvents"), [this] { imeEvents1Click(); });
    // The developer entries are created on every machine and then hidden where the setting is off,
    // so their pointers are valid either way. Hiding the submenu's action takes Log1 and
    // imeEvents1 out of sight with it.
    const bool developer = toolsDeveloperMachine();
    VisTestform1->setVisible(developer);
    experiments->menuAction()->setVisible(developer);

    const auto hidden = [this](const char *name, const char *text, std::function<void()> handler, const QKeySequence &key) {
        return addMenuCommand(QStringLiteral("Skjult1"), QString(), QLatin1String(name), QString::fromUtf8(text),
                              std::move(handler), key);
    };
    // F10 is given in edit mode only (SetDesignShortcuts); the page-list F9 and Ctrl+F10 go
    // to the first entry in menu order, so these two carry none.
    miPageProperties = hidden("miPageProperties", "Egenskaber for siden", [this] { Egenskaber1Click(); }, QKeySequence());
    VisSideliste1 = hidden("VisSideliste1", "Vis sideliste", [this] { VisSideliste1Click(); }, QKeySequence());
    // The main window is looked up when the key is pressed, not captured while the menu is built,
    // so these two entries work whether or not it exists yet, and do nothing without one.
    Tilbage1 = hidden("Tilbage1", "Tilbage", [] { if (MainWindowServices *w = mainWindow()) w->tilbage1Click(); },
                      QKeySequence(Qt::Key_PageUp));
    Frem = hidden("Frem", "Frem", [] { if (MainWindowServices *w = mainWindow()) w->frem1Click(); }, QKeySequence(Qt::Key_PageDown));
    SletAlleTekster1 = hidden("SletAlleTekster1", "Slet alle tekster", [this] { SletAlleTekster1Click(); }, QKeySequence());

    // Sits directly on MainMenu1, not in one of its menus. The first caption offers to open the
    // bar fully and so fits the small layout; after the first switch btnOpenToolsClick keeps it in
    // step.
    benvrktjslinjenhelt1 = MainMenu1->addAction(QStringLiteral("Åben værktøjslinjen helt"));
    benvrktjslinjenhelt1->setObjectName(QStringLiteral("benvrktjslinjenhelt1"));
    connect(benvrktjslinjenhelt1, &QAction::triggered, this, &TTools1::btnOpenToolsClick);

    edSideNavn->setReadOnly(false);
    // This window filters the box's events itself, which is how eventFilter below learns of key
    // releases there.
    edSideNavn->installEventFilter(this);
}

// Reacts to the release, not the press, because by then the box already holds the typed character.
// The event is handed on afterwards and not consumed, so the box behaves as usual.
bool TTools1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edSideNavn && event->type() == QEvent::KeyRelease)
        edSideNavnKeyUp();
    return QWidget::eventFilter(watched, event);
}

// ---- Page commands -------------------------------------------------------------------------

void TTools1::VisSideliste1Click()
{
    if (StartFormVisible())
        return;
    toolsShowInFront(fmSideliste());
}

void TTools1::btnInsertPageClick()
{
    callIfFilled(editingRoutines().insertPageAsked);
}

// Makes the page itself the selected thing and shows its design window on the "Baggrund" tab.
// Whatever objects were selected are deselected first, so that later commands see the page as the
// target and not a leftover object.
void TTools1::btnPagePropertiesClick()
{
    if (!windowCommandEditMode())
        return;
    MainWindowServices *w = mainWindow();
    w->DeselectAllObjects();
    ClearSelection();
    // Must follow ClearSelection, which would otherwise wipe the page just set. The tag is emptied
    // because it belongs to an object, and the page has none.
    w->SelectObject().Ctrl = w->Siden();
    w->SelectObject().sTag.clear();
    TSideDesign *design = SideDesign();
    if (auto *tabs = design->findChild<QTabWidget *>()) {
        // The tab is found by its translated text, with the "&" that marks a shortcut letter taken
        // out, so the comparison holds in either language and in whatever order the tabs stand.
        // With no match the current tab stays.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).remove(QLatin1Char('&')) == core::TranslateText(QStringLiteral("Baggrund")))
                tabs->setCurrentIndex(i);
    }
    // When the window is already up, the other property windows are left alone; it is just centred
    // again and brought forward. They are closed only when it is about to open.
    if (design->isVisible()) {
        toolsCentreOverMain(design);
        toolsShowInFront(design);
        return;
    }
    ClosePropertyForms(QStringLiteral("TSideDesign"));
    toolsCentreOverMain(design);
    toolsShowInFront(design);
}

// Shared by Egenskaber1 and miPageProperties: the selection decides whether the page's or the
// object's properties open.
void TTools1::Egenskaber1Click()
{
    if (IsPageSelected())
        btnPagePropertiesClick();
    else
        btnObjectPropertiesClick();
}

// Opens the property windows that fit the selected object. If nothing is selected but several
// objects are marked, they must all be of one kind, and the first of them is then selected to
// stand for the group.
void TTools1::btnObjectPropertiesClick()
{
    if (!windowCommandEditMode())
        return;
    MainWindowServices *w = mainWindow();
    const core::IniDocument &ini = w->ProjectIni();
    if (!IsAnyObjectSelected()) {
        // Collects the distinct kinds among the marked objects. Two of kind "billede" give one
        // entry and go on; one "billede" and one "tekst" give two and end in the message. An empty
        // list gives none and gets the same message, so names.first() below has something to
        // return.
        QStringList kinds;
        const QStringList names = w->meSelectList();
        for (const QString &name : names) {
            const QString kind = core::ObjectKindFromName(name, ini);
            if (!kinds.contains(kind))
                kinds << kind;
        }
        if (kinds.size() != 1) {
            core::dialogs().information(core::TranslateText("Vælg et eller flere objekter af samme type"));
            return;
        }
        // If the first object cannot be found or selected, the command ends without a message and
        // no window opens.
        QObject *first = nullptr;
        if (!FindMainFormControl(names.first(), &first) || !SelectObjectByName(names.first(), qobject_cast<QWidget *>(first)))
            return;
    }
    const QString name = SelectedObjectName();
    const ObjectPropertiesChoice choice = ObjectPropertiesFor(core::ObjectKindFromName(name, ini), IsLabelImageSelected());
    if (!choice.message.isEmpty()) {
        core::dialogs().information(core::TranslateText(choice.message));
        return;
    }
    // The names come from ObjectPropertiesFor and are turned into windows here. The last branch
    // takes whatever is left over, so a new name added there needs its own branch here or it opens
    // the text window. For a speech bubble the list has two names, and the later one,
    // TfmTekstLabel, ends up in front.
    for (const QString &window : choice.windows) {
        QWidget *shown = window == QLatin1String("TfmEgenskBillede") ? fmEgenskBillede()
            : window == QLatin1String("TfmTekstLabel")                 ? static_cast<QWidget *>(fmTekstLabel())
            : window == QLatin1String("TfmButton")                     ? static_cast<QWidget *>(fmButton())
            : window == QLatin1String("TfmShape")                      ? static_cast<QWidget *>(fmShape())
            : window == QLatin1String("TfmEgenskGif")                  ? static_cast<QWidget *>(fmEgenskGif())
                                                                        : static_cast<QWidget *>(FmTekst());
        toolsCentreOverMain(shown);
        toolsShowInFront(shown);
    }
}

void TTools1::btnPageChangeArrowsClick()
{
    if (MainWindowServices *w = mainWindow())
        w->EgenskaberClick();
}

// Runs at each key release in the page-name box: cleans the text, renames the current page's line
// and, if that succeeds, saves and tells the other windows. Outside edit mode the text is left as
// typed and nothing is stored.
void TTools1::edSideNavnKeyUp()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->EditMode())
        return;
    const QString cleaned = CleanPageName(edSideNavn->text());
    if (cleaned != edSideNavn->text()) {
        // Worked out before setText, which sends the cursor to the end. If "ab!c" has the cursor
        // at 3, one character is removed and the cursor goes to 2, just after the "b". The count
        // takes in removals to the right of the cursor too, so it can go below zero; qMax stops it
        // at the start of the box.
        const int at = edSideNavn->cursorPosition() - (edSideNavn->text().size() - cleaned.size());
        edSideNavn->setText(cleaned);
        edSideNavn->setCursorPosition(qMax(0, at));
    }
    // A reference to the live lists, so a rename here changes what the rest of the editor reads,
    // not a copy.
    core::PageListFiles &lists = pageList().lists;
    // When the rename is refused nothing is saved or announced. On the closing page the box is
    // also put back to the stored caption, so the typed text does not stay there looking accepted.
    if (!core::RenamePageLine(lists, w->CurrentPage(), cleaned)) {
        if (w->CurrentPage() == core::ClosingPageNumber)
            edSideNavn->setText(core::GetPageCaption(lists, w->CurrentPage()));
        return;
    }
    // Saved first and announced after, so that a listener that goes to the saved lists finds the
    // new name there.
    SavePageLists();
    NotifyPageListChanged();
    RefreshRandomPageWindow();
}


// ---- Object windows ------------------------------------------------------------------------

void TTools1::btnSavedObjectsClick()
{
    // Opens the same window as Objektliste1Click but then switches it to the saved objects. The
    // menu entry Gemteobjekter1 has a similar caption yet opens another window, fmTemplateObject,
    // so the two are not interchangeable.
    TfmObjects *objects = fmObjects();
    toolsShowInFront(objects);
    objects->Visgemteobjekter1Click();
}

void TTools1::Gemteobjekter1Click()
{
    toolsShowInFront(fmTemplateObject());
}

void TTools1::Objektliste1Click()
{
    toolsShowInFront(fmObjects());
}

void TTools1::btnAlignClick()
{
    callIfFilled(editingRoutines().showAlignWindow);
}

void TTools1::btnResizeClick()
{
    if (!windowCommandEditMode())
        return;
    TfmResize *resize = fmResize();
    // Centred on the screen and not over the main window, unlike the property windows.
    toolsCentreOnScreen(resize);
    toolsShowInFront(resize);
}

void TTools1::Internlydoptager1Click()
{
    toolsShowInFront(fmSoundRec());
}

// Opens the action editor for the selected object, or for the page when no object is selected.
void TTools1::VisStatuspanel1Click()
{
    if (!windowCommandEditMode())
        return;
    TfmStatus *editor = fmStatus();
    // An editor that is already open is left entirely as it is: its tab, its panels and the object
    // it shows do not change, even if the selection has.
    if (StartFormVisible() || editor->isVisible())
        return;
    MainWindowServices *w = mainWindow();
    // With no object selected the page becomes the target, as in btnPagePropertiesClick. This has
    // to happen before the last line of the method, which asks IsPageSelected to choose the name.
    if (!IsAnyObjectSelected()) {
        ClearSelection();
        w->SelectObject().Ctrl = w->Siden();
        w->SelectObject().sTag.clear();
    }
    ClosePropertyForms(QStringLiteral("TfmStatus"));
    for (int i = 0; i < editor->PageControl1->count(); ++i)
        if (editor->PageControl1->tabText(i).remove(QLatin1Char('&')) == core::TranslateText(QStringLiteral("Oversigt")))
            editor->PageControl1->setCurrentIndex(i);
    // Hides panels that may still be open from earlier use, so the editor starts from its
    // overview. Each is tested first, so one that does not exist is passed over.
    for (const char *panel : {"gbLink", "gbDragDrop"})
        if (QWidget *hide = editor->findChild<QWidget *>(QLatin1String(panel)))
            hide->hide();
    if (editor->pnlLyd)
        editor->pnlLyd->hide();
    toolsShowInFront(editor);
    UpdateActionEditor(IsPageSelected() ? QStringLiteral("Siden") : SelectedObjectName());
}

void TTools1::btnTimelineClick()
{
    // The start form is tested first, so while it shows the command ends quietly, without the
    // edit-mode notice that windowCommandEditMode would give.
    if (StartFormVisible() || !windowCommandEditMode())
        return;
    toolsShowInFront(fmTimeline());
}

void TTools1::btnTalkMcClick()
{
    if (!windowCommandEditMode())
        return;
    // The button checks edit mode and closes the other property windows before it shares
    // Talemask1Click with the menu entry. The entry calls that method directly and so goes through
    // neither step.
    ClosePropertyForms(QStringLiteral("TfmTalk"));
    Talemask1Click();
}

void TTools1::Talemask1Click()
{
    toolsShowInFront(toolsAccessWindow("TfmTalk"));
}

void TTools1::btnSkannerClick()
{
    if (!windowCommandEditMode())
        return;
    MainWindowServices *w = mainWindow();
    // The scan type is read from the section of the current page, for example "Side3" for page 3.
    // A page without the key reads as "NoScan" and so gives no warning.
    const QString scanType = w->ProjectIni().readString(QStringLiteral("Side") + QString::number(w->CurrentPage()),
                                                       QStringLiteral("ScanType"), QStringLiteral("NoScan"));
    // Only informs: the window opens afterwards whatever the user thinks of it, and no existing
    // scan setup is removed in this method.
    if (scanType != QLatin1String("FreeStyle") && scanType != QLatin1String("NoScan"))
        core::dialogs().information(core::TranslateText(
            "Hvis der indsættes skannepunkter på denne side, fjernes den eksisterende skanneopsætning"));
    ClosePropertyForms(QStringLiteral("TfmScanForm"));
    QWidget *scanner = toolsAccessWindow("TfmScanForm");
    toolsCentreOverMain(scanner);
    toolsShowInFront(scanner);
}

void TTools1::btnMemoryClick()
{
    // Opens the same window as OpretHuskespil1Click, but centres it over the main window first.
    // Both helpers accept null, so nothing happens while the window is not built.
    QWidget *memory = toolsAccessWindow("TfmMemory");
    toolsCentreOverMain(memory);
    toolsShowInFront(memory);
}

void TTools1::OpretHuskespil1Click()
{
    toolsShowInFront(toolsAccessWindow("TfmMemory"));
}

void TTools1::Crossword1Click()
{
    toolsShowInFront(toolsAccessWindow("TfmCrossword"));
}

void TTools1::BilledValg1Click()
{
    if (StartFormVisible())
        return;
    // The namespace in front is needed: without it the name would mean this very method, which
    // would then call itself without end.
    editor::BilledValg1Click();
}

void TTools1::SletAlleTekster1Click()
{
    DeleteClearOnCloseTexts();
}

void TTools1::VisTestform1Click()
{
    toolsShowInFront(fmTestLog());
}

void TTools1::Log1Click()
{
    OpenLogWindowFromTools();
}

// Returns a reference to one flag shared by the whole program, so other code can set it by
// assigning to the call. It starts as false.
bool &TaskTemplateWindowBlocked()
{
    static bool blocked = false;
    return blocked;
}

void TTools1::ToolButton2Click()
{
    // The flag is tested for this button alone; btnAutomationClick can still be reached by other
    // callers, who must test it themselves if they need the block.
    if (!TaskTemplateWindowBlocked())
        btnAutomationClick();
}

void TTools1::imeEvents1Click()
{
    toolsShowInFront(fmTimeEvents());
}

} // namespace quorelle::editor

namespace quorelle::editor {

// Gives the window's controls their captions and hints in the two languages. Controls are named by
// object name, so renaming one where it is built means renaming it in both lists here. Some texts
// differ from those given at building: Objektliste1 is made as "Objektliste" but listed as
// "Objekter på siden".
void TTools1::translateWindowCommands()
{
    using P = CaptionProperty;
    // Makes an entry that sets the visible text; the lambda after it makes one that sets the hint.
    // A control that needs both would need one entry of each sort.
    const auto c = [](const char *control, const char *text) {
        return CaptionAssignment{QLatin1String(control), P::Caption, QString::fromUtf8(text)};
    };
    const auto h = [](const char *control, const char *text) {
        return CaptionAssignment{QLatin1String(control), P::Hint, QString::fromUtf8(text)};
    };
    // Built at the first call and kept, since the texts do not depend on the window. The first
    // list is Danish and the second English, with the same controls in the same order, which makes
    // a gap easy to spot; add new entries to both. Keys named in the texts, such as "Ctrl+F10",
    // are plain words and do not follow when a shortcut is changed in makeWindowCommands.
    static const CaptionTexts texts{
        {
            c("GroupBox5", "Sider"), c("GroupBox7", "Funktioner"), c("GroupBox3", "Indstil"), c("GroupBox4", "Interaktivt"),
            c("Diverse1", "Diverse"), c("Specialfunktioner1", "Specialfunktioner"), c("Automatisering1", "Automatisering"),
            c("Funktioner1", "Funktioner"), c("Blandobjekter1", "Bland objekter"),
            c("DefinerknapBland1", "Definer knap som: Bland"), c("DefinerknapBlandikke1", "Definer knap som: Bland ikke"),
            c("Indstprogrammermlfelt1", "Vis objekt ved klik på felt"), c("Quorellepinternettet1", "Quorelle på internettet"),
            c("Objektliste1", "Objekter på siden"), c("Opdaterpakning1", "Opdater projektpakning"),
            c("Opretmlrammervedbilleder1", "Opret \"målfelter\" ved objekter"),
            c("Oprethotspotvedbilleder1", "Opret hotspot ved objekter"),
            c("Rigthtextshowobject1", "Vis objekt ved \"Rigtig tekst\""),
            c("SendfejllogtilTessarin1", "Send fejl-rapport til Tessarin"), c("Sideliste1", "Sideliste - F9"),
            c("Sidstredigerede1", "Sidst redigerede"), c("SthotspotsBagerst1", "Sæt alle hotspots bagest"),
            c("TekstTilTale1", "Tekst-Til-Tale indstillinger"), c("VisStatuspanel1", "Programmér"),
            c("Visobjektvedhotspot1", "Vis objekt ved klik på hotspot"), c("benBrisvane1", "Åben \"Brisvane\""),
            c("Vlgobjekter1", "Vælg objekter"), c("Fravlgalleobjekter1", "Fravælg alle objekter"),
            c("ConvertVideoes1", "Konverter videoer i projektet til MP4"),
            c("KonvertervideoerivalgtmappetilMP4", "Konverter videoer i valgt mappe til MP4"),
            c("Konvertervideotilmp31", "Udtræk lyd fra videoklip"),
            c("Kombinerobjektlyde1", "Sæt flere objektlyde sammen til sidelyd.  NB! Kun wav-filer"),
            c("KombinerobjektlydeDesktop1", "Sæt flere objektlyde sammen. Gem fil på skrivebord.   NB! Kun wav-filer"),
            c("Egenskaber1", "Egenskaber"), c("Gemteobjekter1", "Gemte objekter"), c("Justerobjekter1", "Juster objekter"),
            c("Internlydoptager1", "Intern lydoptager"), c("Tidslinier", "Opret / Rediger tidslinier"),
            c("BilledValg1", "BilledValg"), c("Talemask1", "Opsætning af \"valgflade\" med skannefunktion"),
            c("FriskanningIndstskannepunkter1", "\"Friskanning\"  -  Indsæt \"skannepunkter\""),
            c("OpretHuskespil1", "Opret \"Huskespil\""), c("Crossword1", "Krydsord"), c("cbTestInViewer", "Test i zereduvir"),
            c("miExternSpeech", "Brug et externt Tekst Til Tale program"), c("miInternSpeech", "Brug Windows Tekst-Til-Tale."),
            c("Label1", "optag     fra fil      slet"), c("lbObjectSoundEvent", "ved klik"),
            c("lbPageSoundEvent", "når siden vises"),
            h("btnBrowser", "Vis Billedbrowser - Ctrl+B"), h("btnDeleteObjectSound", " Slet objektlyd"),
            h("btnDeletePageSound", " Slet sidelyd"), h("btnEvents", "Tilføj handlinger - F8"),
            h("btnGetObjectSound", "Indsæt lydfil på objekt"), h("btnGetPageSound", " Hent sidelyd fra fil"),
            h("btnInsertPage", "Indsæt ny side - Ins"), h("btnKeyboard", "Indstil for keyboard"),
            h("btnKopierDisk", "Pak Programmet"), h("btnMemo", "Redigerbart tekstfelt"),
            h("btnObjectProperties", "Objekt egenskaber - Ctrl+F10"), h("btnOptagLyd", " Optag sidelyd"),
            h("btnPageChangeArrows", "Egenskaber for sideskiftpile"), h("btnPageProperties", "Side egenskaber"),
            h("btnPrint", "Udskriv projektet"), h("btnRecObjectSound", "Optag lyd til objekt"),
            h("btnRecPageSound", "Optag sidelyd"), h("btnShape", "Indsæt figur"), h("btnSideListe", "Vis Sideliste - F9"),
            h("btnSkanner", "Specialfunktion - friskanner"), h("btnTekstLabel", "Indsæt tekstfelt/taleboble"),
            h("btnTimeline", "Rediger tidslinier"), h("btnVideoLink", "Indsæt link til video"),
            h("btnYouTubeLink", "Indsæt link til Youtube video"), h("btnAddNewPage", "Indsæt og link til side"),
            h("btnFollowLink", "Følg link til side"), h("btnGoToSubProject", "Følg link til underprojekt"),
            h("btnGoBack", "Gå til forrige side"), h("btnAddSubProject", "Opret og link til underprojekt"),
            h("btnDeleteLink", "Slet link"), h("btnImagefolder", "Link til mappe med videoklip og billeder"),
            h("btnMusicFolder", "Link til mappe med lydfiler"),
            h("btnConvertVideo", "Konverter videoer til MP4 (god til web)"), h("btnObjects", "Vis objektliste"),
            h("btnAlign", "Juster objekter"), h("btnSavedObjects", "Vis gemte objekter"), h("btnGrid", "Udfyld med felter"),
            h("btnResize", "Billederne \"Resizes\" så de passer til projektet"),
            h("btnTalkMc", "Specialfunktion - Opsætning af \"valgflade\"  med \"skanning\""), h("btnMemory", "Memory"),
            h("btnAutomation", "Auto-funktioner"), h("edSideNavn", "Omdøb sidenavnet her"), h("ToolButton2", "Auto-funktioner"),
        },
        {
            c("GroupBox5", "Pages"), c("GroupBox7", "Functions"), c("GroupBox3", "Settings"), c("GroupBox4", "Interactive"),
            c("Diverse1", "Miscellaneous"), c("Specialfunktioner1", "Special functions"), c("Automatisering1", "Automation"),
            c("Funktioner1", "Functions"), c("Blandobjekter1", "Shuffle objects"),
            c("DefinerknapBland1", "Define button as: Shuffle"), c("DefinerknapBlandikke1", "Define button as: Don't shuffle"),
            c("Indstprogrammermlfelt1", "Show object on click on field"), c("Quorellepinternettet1", "Quorelle on the internet"),
            c("Objektliste1", "Objects on the page"), c("Opdaterpakning1", "Update project package"),
            c("Opretmlrammervedbilleder1", "Create \"target fields\" at objects"),
            c("Oprethotspotvedbilleder1", "Create hotspot at objects"),
            c("Rigthtextshowobject1", "Show object on \"Right text\""),
            c("SendfejllogtilTessarin1", "Send error report to Tessarin"), c("Sideliste1", "Page list - F9"),
            c("Sidstredigerede1", "Last edited"), c("SthotspotsBagerst1", "Send all hotspots to the back"),
            c("TekstTilTale1", "Text-To-Speech settings"), c("VisStatuspanel1", "Program"),
            c("Visobjektvedhotspot1", "Show object on click on hotspot"), c("benBrisvane1", "Open \"Brisvane\""),
            c("Vlgobjekter1", "Select objects"), c("Fravlgalleobjekter1", "Deselect all objects"),
            c("ConvertVideoes1", "Convert videos of the project to MP4"),
            c("KonvertervideoerivalgtmappetilMP4", "Convert videos of a chosen folder to MP4"),
            c("Konvertervideotilmp31", "Extract sound from video clip"),
            c("Kombinerobjektlyde1", "Join several object sounds into the page sound.  NB! Only wav files"),
            c("KombinerobjektlydeDesktop1", "Join several object sounds. Save the file on the desktop.   NB! Only wav files"),
            c("Egenskaber1", "Properties"), c("Gemteobjekter1", "Saved objects"), c("Justerobjekter1", "Align objects"),
            c("Internlydoptager1", "Internal sound recorder"), c("Tidslinier", "Create / Edit timelines"),
            c("BilledValg1", "Picture choice"), c("Talemask1", "Set up a \"choice board\" with scanning"),
            c("FriskanningIndstskannepunkter1", "\"Free scanning\"  -  Insert \"scan points\""),
            c("OpretHuskespil1", "Create \"Memory game\""), c("Crossword1", "Crossword"), c("cbTestInViewer", "Test in the Viewer"),
            c("miExternSpeech", "Use an external Text To Speech program"), c("miInternSpeech", "Use the built-in Text-To-Speech."),
            c("Label1", "record    from file    delete"), c("lbObjectSoundEvent", "on a click"),
            c("lbPageSoundEvent", "when the page shows"),
            h("btnBrowser", "Show picture browser - Ctrl+B"), h("btnDeleteObjectSound", " Delete object sound"),
            h("btnDeletePageSound", " Delete page sound"), h("btnEvents", "Add actions - F8"),
            h("btnGetObjectSound", "Insert sound file on object"), h("btnGetPageSound", " Get page sound from file"),
            h("btnInsertPage", "Insert new page - Ins"), h("btnKeyboard", "Settings for keyboard"),
            h("btnKopierDisk", "Pack the program"), h("btnMemo", "Editable text field"),
            h("btnObjectProperties", "Object properties - Ctrl+F10"), h("btnOptagLyd", " Record page sound"),
            h("btnPageChangeArrows", "Properties of the page-turn arrows"), h("btnPageProperties", "Page properties"),
            h("btnPrint", "Print the project"), h("btnRecObjectSound", "Record sound for object"),
            h("btnRecPageSound", "Record page sound"), h("btnShape", "Insert shape"), h("btnSideListe", "Show page list - F9"),
            h("btnSkanner", "Special function - free scanner"), h("btnTekstLabel", "Insert text field/speech bubble"),
            h("btnTimeline", "Edit timelines"), h("btnVideoLink", "Insert link to video"),
            h("btnYouTubeLink", "Insert link to YouTube video"), h("btnAddNewPage", "Insert and link to page"),
            h("btnFollowLink", "Follow link to page"), h("btnGoToSubProject", "Follow link to sub-project"),
            h("btnGoBack", "Go to the previous page"), h("btnAddSubProject", "Create and link to sub-project"),
            h("btnDeleteLink", "Delete link"), h("btnImagefolder", "Link to a folder of video clips and pictures"),
            h("btnMusicFolder", "Link to a folder of sound files"),
            h("btnConvertVideo", "Convert videos to MP4 (good for the web)"), h("btnObjects", "Show object list"),
            h("btnAlign", "Align objects"), h("btnSavedObjects", "Show saved objects"), h("btnGrid", "Fill with fields"),
            h("btnResize", "The pictures are \"resized\" to fit the project"),
            h("btnTalkMc", "Special function - Set up a \"choice board\" with \"scanning\""), h("btnMemory", "Memory"),
            h("btnAutomation", "Auto functions"), h("edSideNavn", "Rename the page here"), h("ToolButton2", "Auto functions"),
        },
    };
    // The entry benvrktjslinjenhelt1 is left out of the tables because its caption depends on the
    // layout as well as the language; btnOpenToolsClick sets it through SetDanishCaption.
    ApplyCaptionTexts(this, texts);
}

} // namespace quorelle::editor
