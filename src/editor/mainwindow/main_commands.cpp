// The main window's own commands: the hidden menu's window commands, the page menu, the end
// panel, the tool-window switch, the answer panel, the notice label, the arrows' pointer
// jump and the window's small timers.

#include "editor/mainwindow/main_commands.h"
#include "editor/common/files/save_project_as.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/select_form.h"
#include "editor/events/timelines/timeline_form.h"
#include "editor/mainwindow/testmode/line_reader.h"
#include "editor/media/images_board.h"
#include "editor/objects/page_object_controls.h"
#include "editor/project/page_list_form.h"
#include "editor/properties/property_switching.h"
#include "editor/properties/tekst_form.h"
#include "editor/properties/tekst_label_form.h"
#include "editor/tools/tools2_window.h"
#include "editor/tools/tools_window.h"

#include "controls/objects/many_shape.h"
#include "controls/page/mouse_road.h"
#include "core/base/dialog_service.h"
#include "core/help/context_help.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime.h"
#include "editor/events/event_sound_commands.h"
#include "editor/events/pages/show_page.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/base/mouse_neighbours.h"
#include "editor/mainwindow/base/window_commands.h"
#include "editor/mainwindow/editing/outline_frame.h"
#include "editor/mainwindow/testmode/text_answers.h"
#include "editor/packaging/pak_form.h"
#include "editor/project/page_lists.h"
#include "editor/project/side_design.h"
#include "editor/project/start_form.h"
#include "platform/timer.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>

namespace quorelle::editor {

namespace {

MainCommandNeighbours mainCommandStandIns;
MainCommandNeighbours *installedMainCommandNeighbours = nullptr;

// Looks the services up again at each call instead of keeping a reference, so a later
// setMainCommandNeighbours takes effect at the next command.
MainCommandNeighbours &n()
{
    return mainCommandNeighbours();
}

/// The hidden-menu items whose commands this window builds, by name.
struct ItemCommand
{
    // The key createMainCommandComponents hands to MainMenuItem, so it has to match the menu
    // item's name letter for letter.
    const char *name;
    void (TMainForm::*handler)();
};

// Each row becomes one connection in createMainCommandComponents. The start window and edit mode
// are not checked there: a handler that depends on them tests them itself when it runs.
const ItemCommand kItemCommands[] = {
    {"VisStatus1", &TMainForm::VisStatus1Click},
    {"VisSideliste1", &TMainForm::VisSideliste1Click},
    {"VisSidedesign1", &TMainForm::VisSidedesign1Click},
    {"SaveAs1", &TMainForm::SaveAs1Click},
    {"VisTidslinier1", &TMainForm::VisTidslinier1Click},
    {"SletTekster1", &TMainForm::SletTekster1Click},
    {"benProjekt1", &TMainForm::benProjekt1Click},
    {"NytProjekt1", &TMainForm::NytProjekt1Click},
    {"PakProjekt1", &TMainForm::PakProjekt1Click},
    {"BilledBrowser1", &TMainForm::BilledBrowser1Click},
    {"Print1", &TMainForm::Print1Click},
    {"flytvardi1", &TMainForm::flytvardi1Click},
    {"fortryd1", &TMainForm::fortryd1Click},
    {"Fotochip1", &TMainForm::Fotochip1Click},
    {"afslut1", &TMainForm::afslut1Click},
    {"Hjlp1", &TMainForm::Hjlp1Click},
    {"VlgAlt1", &TMainForm::VlgAlt1Click},
    {"slet3", &TMainForm::slet3Click},
    {"AfspilSideLyd1", &TMainForm::AfspilSideLyd1Click},
    {"designmode1", &TMainForm::designmode1Click},
};

/// The page menu's items of this window: name, caption, command.
struct PageMenuCommand
{
    // Becomes the action's object name, by which findChild can reach it; the user sees only the
    // caption.
    const char *name;
    const char *caption;
    void (TMainForm::*handler)();
};

// The rows are appended in this order, after whatever the page menu already holds. The captions
// contain Danish letters, hence the fromUtf8 before TranslateText, and their trailing spaces are
// passed along as they stand.
const PageMenuCommand kPageMenuCommands[] = {
    {"Vlgalleobjekter1", "Vælg alle objekter", &TMainForm::VlgAlt1Click},
    {"EgenskaberForSide1", "SideDesign", &TMainForm::EgenskaberForSide1Click},
    {"SkjulVisPile1", "Skjul/Vis \"sideskiftspile\"", &TMainForm::SkjulVisPile1Click},
    {"SletSidelydpaktuelside1", "Slet Sidelyd ", &TMainForm::SletSidelydpaktuelside1Click},
    {"SletSiden", "Slet siden       ", &TMainForm::SletSidenClick},
};

/// The pointer events of the window's small controls that have no signal of their own.
class PanelMouseFilter : public QObject
{
public:
    // The form is also the parent, so the filter is destroyed together with it and m_form cannot
    // outlive its target.
    explicit PanelMouseFilter(TMainForm *form) : QObject(form), m_form(form) {}

protected:
    // Runs before the watched control handles the event itself. For the backspace button this
    // means that btnBackspaceMouseUp is called before the button has dealt with its own release.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QString name = watched->objectName();
        if (event->type() == QEvent::Enter && (watched == m_form->Frem() || watched == m_form->Tilbage()))
            m_form->FremMouseEnter(static_cast<QWidget *>(watched));
        else if (event->type() == QEvent::MouseMove && name == QLatin1String("lbSaveas"))
            m_form->lbSaveasMouseMove();
        else if (event->type() == QEvent::MouseButtonRelease && watched == m_form->btnBackspace())
            m_form->btnBackspaceMouseUp();
        // False lets the event travel on to the control; returning true would swallow it, and the
        // backspace button would for example stay pressed down.
        return false;
    }

private:
    TMainForm *m_form;
};

// Searches the whole tree of children, not just the direct ones, and gives nullptr when no widget
// has the name, so callers test the result.
QWidget *mainCommandsChild(const TMainForm &form, const char *name)
{
    return form.findChild<QWidget *>(QLatin1String(name));
}

} // namespace

MainCommandNeighbours::~MainCommandNeighbours() = default;

// True only if the text window exists, is visible and shows tab 0. The order of the tests matters,
// as the later ones dereference the pointer.
bool MainCommandNeighbours::TextWindowOnFirstTab()
{
    const TFmTekst *window = existingFmTekst();
    return window && window->isVisible() && window->PageControl1->currentIndex() == 0;
}

bool MainCommandNeighbours::LabelTextBoxFocused()
{
    const TfmTekstLabel *editor = existingFmTekstLabel();
    return editor && editor->meTekstLabel->hasFocus();
}

// Works like the Delete key: a selection is removed, otherwise the character after the caret. With
// "abc" and the caret after "a", "ac" remains.
void MainCommandNeighbours::DeleteLabelTextSelection()
{
    if (TfmTekstLabel *editor = existingFmTekstLabel()) {
        QTextCursor cursor = editor->meTekstLabel->textCursor();
        if (cursor.hasSelection())
            cursor.removeSelectedText();
        else
            cursor.deleteChar();
        // textCursor() returned a copy. The text is already changed through it, but the box's own
        // caret follows only when the copy is set back.
        editor->meTekstLabel->setTextCursor(cursor);
    }
}

// False as well when no window is registered under that name or it is of another type, since
// qobject_cast then gives nullptr.
bool MainCommandNeighbours::TargetPickerSingleChoice()
{
    const auto *picker = qobject_cast<TfmSelect *>(toolWindow(QStringLiteral("TfmSelect")));
    return picker && picker->SinglePickShown();
}

void MainCommandNeighbours::GemSom1Click()
{
    Tools1()->GemSom1Click();
}

void MainCommandNeighbours::benprojekt1Click()
{
    Tools1()->benprojekt1Click();
}

void MainCommandNeighbours::Ny1Click()
{
    Tools1()->Ny1Click();
}

void MainCommandNeighbours::Flytvrdi1Click()
{
    Tools1()->Flytvrdi1Click();
}

void MainCommandNeighbours::btnUndoClick()
{
    Tools1()->btnUndoClick();
}

void MainCommandNeighbours::btnBrowserClick()
{
    Tools1()->btnBrowserClick();
}

void MainCommandNeighbours::FotoChip1Click()
{
    ImagesBoard()->FotoChip1Click();
}

void MainCommandNeighbours::btnKopierDiskClick()
{
    Tools1()->btnKopierDiskClick();
}

void MainCommandNeighbours::btnPrintClick()
{
    Tools1()->btnPrintClick();
}

// lineReader() gives none without a main window, and the command then does nothing.
void MainCommandNeighbours::btnSLDBackClick()
{
    if (LineReader *reader = lineReader())
        reader->btnSLDBackClick();
}

void MainCommandNeighbours::ShowTools1()
{
    ShowMainToolWindow();
}

void MainCommandNeighbours::CloseTools1()
{
    if (TTools1 *tools = existingTools1())
        tools->close();
}

// The window is placed before it is shown, so it does not appear elsewhere and jump. The raise is
// for a window that is already open behind another.
void MainCommandNeighbours::ShowTools2At(const QPoint &topLeft)
{
    TTools2 *small = Tools2();
    small->move(topLeft);
    small->show();
    small->raise();
}

void MainCommandNeighbours::CloseTools2()
{
    if (TTools2 *small = existingTools2())
        small->close();
}

// Measures the frame, title bar included, because btnMiniClick needs the whole outer height to fit
// the window above the main one.
int MainCommandNeighbours::Tools2Height()
{
    return Tools2()->frameGeometry().height();
}

void MainCommandNeighbours::VisStatuspanel1Click()
{
    Tools1()->VisStatuspanel1Click();
}

void MainCommandNeighbours::SletAlleTekster1Click()
{
    Tools1()->SletAlleTekster1Click();
}

void MainCommandNeighbours::CloseOtherPropertyWindows()
{
    ClosePropertyForms(QStringLiteral("TSideDesign"));
}

void MainCommandNeighbours::btnSletClick()
{
    Tools1()->btnSletClick(true);
}

void MainCommandNeighbours::btnPagePropertiesClick()
{
    ShowPageDesignWindow();
}

// The namespace qualifier is required: without it the name would resolve to this member and the
// call would recurse without end.
void MainCommandNeighbours::ShowPageDesignTab(const QString &tab)
{
    editor::ShowPageDesignTab(tab);
}

void MainCommandNeighbours::CentrePageDesignWindow()
{
    MainWindowServices *w = mainWindow();
    CenterFormOver(SideDesign(), w ? w->Form() : nullptr);
}

void MainCommandNeighbours::btnSideListeClick()
{
    ShowOrHidePageList();
}

MainCommandNeighbours &mainCommandNeighbours()
{
    return installedMainCommandNeighbours ? *installedMainCommandNeighbours : mainCommandStandIns;
}

// Only the pointer is kept. The caller must pass nullptr before destroying its object, or the next
// command would use a dangling pointer.
void setMainCommandNeighbours(MainCommandNeighbours *services)
{
    installedMainCommandNeighbours = services;
}

// ---- Main window commands ----

void TMainForm::createMainCommandComponents()
{
    for (const ItemCommand &item : kItemCommands)
        connect(MainMenuItem(this, item.name), &QAction::triggered, this, item.handler);

    // The page menu: made here unless the page's other commands made it first.
    auto *pageMenu = findChild<QMenu *>(QStringLiteral("PopUpSide"));
    // The object name is the link between the two makers of this menu: whoever comes second finds
    // it and only adds items. Creating it unconditionally would give two menus with one name.
    if (!pageMenu) {
        pageMenu = new QMenu(this);
        pageMenu->setObjectName(QStringLiteral("PopUpSide"));
    }
    for (const PageMenuCommand &item : kPageMenuCommands) {
        auto *action = pageMenu->addAction(core::TranslateText(QString::fromUtf8(item.caption)));
        action->setObjectName(QLatin1String(item.name));
        connect(action, &QAction::triggered, this, item.handler);
    }
    if (auto *page = qobject_cast<controls::TManyShape *>(m_siden))
        connect(page, &controls::TManyShape::dblClick, this, &TMainForm::SidenDblClick);
    // The page has its menu however the project was opened; the start window only takes it
    // away while it is shown.
    if (m_siden)
        setObjectPopupMenu(m_siden, pageMenu);

    // The page-turn arrows' menu, opened on an arrow in edit mode.
    auto *arrowMenu = new QMenu(this);
    arrowMenu->setObjectName(QStringLiteral("PopupMenuPile"));
    auto *autoTurn = arrowMenu->addAction(core::TranslateText(QStringLiteral("Automatisk Sideskift")));
    autoTurn->setObjectName(QStringLiteral("AutomatiskSideskift1"));
    autoTurn->setCheckable(true);
    connect(arrowMenu, &QMenu::aboutToShow, this, &TMainForm::PopupMenuPilePopup);
    // Both arrows must exist by now, as they are used without a test. Edit mode is checked when
    // the menu is requested, so switching modes needs no reconnecting. The position arrives in the
    // arrow's own coordinates and popup wants screen coordinates.
    for (QWidget *arrow : {m_frem, m_tilbage}) {
        arrow->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(arrow, &QWidget::customContextMenuRequested, this, [this, arrow, arrowMenu](const QPoint &at) {
            if (m_editMode)
                arrowMenu->popup(arrow->mapToGlobal(at));
        });
    }

    // The end panel's buttons, the tool-window switch and the answer panel.
    // The page change runs its transition's waits: from the event loop, once the release that
    // clicked is handled, not inside it (as in the Viewer).
    if (auto *again = qobject_cast<QPushButton *>(mainCommandsChild(*this, "btnForfra")))
        connect(again, &QPushButton::clicked, this, &TMainForm::btnForfraClick, Qt::QueuedConnection);
    if (auto *back = qobject_cast<QPushButton *>(mainCommandsChild(*this, "btnBack")))
        connect(back, &QPushButton::clicked, this, &TMainForm::btnBackClick);
    auto *maxi = new QPushButton(QStringLiteral("Maxi"), m_btnTools);
    maxi->setObjectName(QStringLiteral("btnMaxi"));
    // Without focus, a click on the button leaves the keyboard with the control that had it.
    maxi->setFocusPolicy(Qt::NoFocus);
    connect(maxi, &QPushButton::clicked, this, &TMainForm::btnMaxiClick);
    auto *mini = new QPushButton(QStringLiteral("Mini"), m_btnTools);
    mini->setObjectName(QStringLiteral("btnMini"));
    mini->setFocusPolicy(Qt::NoFocus);
    // Sits directly below the first button, which stays at the panel's top: with a size hint 24
    // high, this one starts at y = 24.
    mini->move(0, maxi->sizeHint().height());
    connect(mini, &QPushButton::clicked, this, &TMainForm::btnMiniClick);
    if (auto *erase = qobject_cast<QPushButton *>(m_btnSletTekst))
        connect(erase, &QPushButton::clicked, this, &TMainForm::btnSletTekstClick);
    auto *back = new QAction(this);
    back->setObjectName(QStringLiteral("acBack"));
    connect(back, &QAction::triggered, this, &TMainForm::acBackExecute);

    // One filter serves all four controls and tells them apart by pointer or object name.
    auto *filter = new PanelMouseFilter(this);
    for (QWidget *watched : {m_frem, m_tilbage, mainCommandsChild(*this, "lbSaveas"), m_btnBackspace}) {
        if (watched) {
            watched->installEventFilter(filter);
            // Without tracking, Qt sends move events only while a mouse button is held, and
            // lbSaveas would not react to plain hovering.
            watched->setMouseTracking(true);
        }
    }

    connect(m_timers.tiSpeekTextboxes, &platform::Timer::timeout, this, [this] {
        // Stopping first makes each start of the timer count once, and a restart made during the
        // speaking would not be cancelled afterwards.
        m_timers.tiSpeekTextboxes->stop();
        SpeakTextFields(true);
    });
    InstallMainKeyFilter(*this);
}

void TMainForm::VisStatus1Click() { n().VisStatuspanel1Click(); }

void TMainForm::VisSideliste1Click()
{
    if (!StartFormVisible())
        n().btnSideListeClick();
}

void TMainForm::VisSidedesign1Click()
{
    if (!StartFormVisible() && m_editMode)
        n().btnPagePropertiesClick();
}

void TMainForm::SaveAs1Click()
{
    if (!StartFormVisible())
        n().GemSom1Click();
}

// The window may already be open behind others, so showing it is not enough: it is also raised and
// given the keyboard.
void TMainForm::VisTidslinier1Click()
{
    if (StartFormVisible() || !m_editMode)
        return;
    TfmTimeline *timelines = fmTimeline();
    timelines->show();
    timelines->raise();
    timelines->activateWindow();
}

void TMainForm::SletTekster1Click() { n().SletAlleTekster1Click(); }

void TMainForm::benProjekt1Click()
{
    if (m_editMode)
        n().benprojekt1Click();
}

void TMainForm::NytProjekt1Click()
{
    if (m_editMode)
        n().Ny1Click();
}

void TMainForm::PakProjekt1Click()
{
    if (!StartFormVisible() && m_editMode)
        n().btnKopierDiskClick();
}

void TMainForm::BilledBrowser1Click()
{
    if (!StartFormVisible())
        n().btnBrowserClick();
}

void TMainForm::Print1Click()
{
    if (!StartFormVisible())
        n().btnPrintClick();
}

void TMainForm::flytvardi1Click()
{
    if (!StartFormVisible())
        n().Flytvrdi1Click();
}

void TMainForm::fortryd1Click() { n().btnUndoClick(); }

void TMainForm::Fotochip1Click()
{
    if (!StartFormVisible())
        n().FotoChip1Click();
}

void TMainForm::afslut1Click()
{
    if (!StartFormVisible())
        ConfirmQuit(true);
}

void TMainForm::Hjlp1Click() { core::ShowContextHelp(QStringLiteral("0")); }

// With the text window on its first tab and a text field selected, the command means the field's
// text; in other cases it means the page's objects. If the selected control is not a QTextEdit, it
// also falls through to the objects.
void TMainForm::VlgAlt1Click()
{
    if (StartFormVisible() || !m_editMode)
        return;
    if (n().TextWindowOnFirstTab() && IsTextFieldSelected()) {
        if (auto *field = qobject_cast<QTextEdit *>(m_selectObject.Ctrl)) {
            field->selectAll();
            return;
        }
    }
    SelectAllObjects();
}

// The order of the tests decides what is deleted. A focused label text box comes first, otherwise
// deleting a letter there would delete an object in edit mode. Outside edit mode only marked text
// goes, and only from a selected field that has focus and is writable.
void TMainForm::slet3Click()
{
    if (n().LabelTextBoxFocused()) {
        n().DeleteLabelTextSelection();
        return;
    }
    if (m_editMode) {
        n().btnSletClick();
        return;
    }
    if (!IsTextFieldSelected())
        return;
    auto *field = qobject_cast<QTextEdit *>(m_selectObject.Ctrl);
    if (field && field->hasFocus() && !field->isReadOnly())
        field->textCursor().removeSelectedText();
}

// Plays the same event and object pair that SletSidelydpaktuelside1Click deletes, so the two
// strings must stay alike in both.
void TMainForm::AfspilSideLyd1Click()
{
    if (!m_editMode)
        PlayEventSound(QStringLiteral("SideVis"), QStringLiteral("Siden"));
}

void TMainForm::EgenskaberForSide1Click()
{
    if (m_editMode && !StartFormVisible())
        n().ShowPageDesignTab(QStringLiteral("Baggrund"));
    else
        SayNotInEditMode();
}

void TMainForm::SkjulVisPile1Click()
{
    if (m_editMode)
        n().ShowPageDesignTab(QStringLiteral("Sideskiftpile"));
    else
        SayNotInEditMode();
}

void TMainForm::SletSidelydpaktuelside1Click()
{
    if (m_editMode)
        DeleteEventSound(QStringLiteral("SideVis"), QStringLiteral("Siden"));
    else
        SayNotInEditMode();
}

// Makes the page itself the selected object and then uses the ordinary delete command. The old
// selection is cleared first so that nothing else is still selected when the command runs.
void TMainForm::SletSidenClick()
{
    ClearSelection();
    m_selectObject.Ctrl = m_siden;
    m_selectObject.sTag.clear();
    n().btnSletClick();
}

void TMainForm::SidenDblClick()
{
    if (!m_editMode || !ProjectOpen() || StartFormVisible())
        return;
    // A double click is ignored while a recording runs or while the target picker or the transmit
    // prompt is up.
    if (fmSoundRec()->IsRecording() || mouseNeighbours().TargetPickerVisible()
        || mouseNeighbours().TransmitPromptVisible())
        return;
    n().CloseOtherPropertyWindows();
    // Centred before it is shown, so the window opens in place.
    n().CentrePageDesignWindow();
    n().btnPagePropertiesClick();
}

// The tick is read from the project at each opening, so it follows changes made elsewhere; a
// missing key counts as off.
void TMainForm::PopupMenuPilePopup()
{
    if (auto *item = findChild<QAction *>(QStringLiteral("AutomatiskSideskift1")))
        item->setChecked(m_projectIni.readBool(QStringLiteral("Projekt"), QStringLiteral("Autoskift"), false));
}

void TMainForm::btnBackClick()
{
    if (QWidget *panel = mainCommandsChild(*this, "pnlSlut"))
        panel->hide();
    windowCommandNeighbours().acTilbageExecute();
}

void TMainForm::acBackExecute() { n().btnSLDBackClick(); }

void TMainForm::btnMaxiClick()
{
    if (StartFormVisible())
        return;
    n().ShowTools1();
    n().CloseTools2();
}

// Puts the small tool window 5 pixels above the main window, left edges aligned. With the main
// window at y = 200 and a height of 60, the top is 200 - 60 - 5 = 135.
void TMainForm::btnMiniClick()
{
    if (StartFormVisible())
        return;
    const int height = n().Tools2Height();
    const QRect frame = frameGeometry();
    int top = frame.top() - height - 5;
    // Up to a difference of 4 the result would be negative: 64 - 60 - 5 = -1. The window then goes
    // to the top of the screen instead, overlapping the main window if need be.
    if (frame.top() - height <= 4) {
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        top = screen ? screen->geometry().top() : 0;
    }
    n().ShowTools2At(QPoint(frame.left(), top));
    n().CloseTools1();
}

// Acts outside edit mode only, and only if the project turns `CMouse` on. On an arrow 90 wide and
// 40 high the pointer lands at (30, 20) for m_frem and at (60, 20) for the other, halfway down in
// both cases.
void TMainForm::FremMouseEnter(QWidget *arrow)
{
    if (m_editMode || !arrow || !m_projectIni.readBool(QStringLiteral("Project"), QStringLiteral("CMouse"), false))
        return;
    const int across = arrow == m_frem ? arrow->width() / 3 : arrow->width() * 2 / 3;
    controls::MovePointerTo(arrow, QPoint(across, arrow->height() / 2));
}

void TMainForm::lbSaveasMouseMove()
{
    if (QWidget *notice = mainCommandsChild(*this, "lbSaveas"))
        notice->hide();
}

// The answer field may be a multi-line or a single-line editor, hence the two casts. With no
// answer field both give nullptr and nothing happens.
void TMainForm::btnSletTekstClick()
{
    if (m_editMode)
        return;
    if (auto *field = qobject_cast<QTextEdit *>(m_answerField))
        field->clear();
    else if (auto *line = qobject_cast<QLineEdit *>(m_answerField))
        line->clear();
}

// The word buttons are restored even when there is no answer field. The field gets the focus back
// before the key is posted; the event queue owns the posted event and deletes it, so it has to be
// created with new.
void TMainForm::btnBackspaceMouseUp()
{
    RestoreWordButtons();
    if (!m_answerField)
        return;
    m_answerField->setFocus(Qt::OtherFocusReason);
    // Our own field only: the key goes to it as a posted event, never to another program.
    QCoreApplication::postEvent(m_answerField, new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier));
}

// ---- end of the main window commands ----

} // namespace quorelle::editor
