/*
 * Turns presses, drags and releases on the two page-turn arrows into page turns or a new place for
 * the arrows. ArrowMouseFilter hands the labels' pointer events to the TMainForm handlers, and a
 * press goes on to media::ArrowPressed with EditorPageTurns as the host that describes the window
 * and carries out the steps. In edit mode a press can start a drag instead: canMoveArrow, set on
 * the press, lets the moves go through DragArrows and makes the release store the place. The
 * commands for turning, starting again and going home use the same host without passing the
 * filter.
 */
#include "editor/mainwindow/testmode/page_arrows.h"

#include "core/base/dialog_service.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/editor_page_list.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_turn_arrows.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/pages/show_page.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_form_timers.h"
#include "editor/mainwindow/base/mouse_neighbours.h"
#include "editor/mainwindow/base/window_commands.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "editor/mainwindow/testmode/memory_game.h"
#include "editor/mainwindow/testmode/scan_switch.h"
#include "editor/project/side_design.h"
#include "media/page/page_player.h"
#include "media/page/page_player_host.h"
#include "media/page/page_turns.h"
#include "platform/timer.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace quorelle::editor {

namespace {

// Answers whenever nothing else is installed, so arrowNeighbours() has a valid object to return at
// any time.
ArrowNeighbours arrowStandIns;
ArrowNeighbours *installedArrowNeighbours = nullptr;

/// The screen cursor back to the default.
void restoreScreenCursor()
{
    // Override cursors form a stack, so one restore would only bring back the cursor set before;
    // the loop empties it.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// Looks at the override cursor only: a shape set on a single widget does not count, and without an
// override the answer is false.
bool screenCursorIs(Qt::CursorShape shape)
{
    const QCursor *cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == shape;
}

void paintArrow(TMainForm &form, bool forward, bool pressed)
{
    if (forward)
        DrawForwardArrow(qobject_cast<QLabel *>(form.Frem()), pressed);
    else
        DrawBackArrow(qobject_cast<QLabel *>(form.Tilbage()), pressed);
}

/// The main window as the arrows and the page turns see it: the project picture keeps its
/// proportions, nothing is scaled, batch updates freeze the arrows and older projects tick
/// the page design's box. It goes with the window it answers for.
class EditorPageTurns final : public media::PageTurnArrowsHost
{
public:
    explicit EditorPageTurns(MainWindowServices &window) : w(window) {}

    const core::IniDocument &projectIni() const override { return w.ProjectIni(); }
    QString dataFolder() const override { return w.DataFolder(); }
    int currentPage() const override { return w.CurrentPage(); }
    int pageListIndex() const override { return w.CurrentPageIndex(); }
    QWidget *form() const override { return w.Form(); }
    QWidget *forwardArrow() const override { return w.Frem(); }
    QWidget *backArrow() const override { return w.Tilbage(); }
    QWidget *endPanel() const override
    {
        QObject *panel = nullptr;
        return FindMainFormControl(QStringLiteral("pnlSlut"), &panel) ? qobject_cast<QWidget *>(panel) : nullptr;
    }
    bool keepPictureProportions() const override { return true; }
    bool arrowsFrozen() const override { return w.BatchUpdate(); }
    void olderArrowRulesApplied() override
    {
        // The page design's box mirrors the older rule: every arrow shown unless HideAll. It
        // writes no settings while it is changed from here.
        QWidget *design = toolWindow(QStringLiteral("TSideDesign"));
        auto *box = design ? design->findChild<QCheckBox *>(QStringLiteral("cbShowAll")) : nullptr;
        if (!box)
            return;
        // setChecked() emits its signals before it returns, so the property has to be up before
        // the call and down after it. With HideAll missing from the project the box ends up
        // ticked.
        design->setProperty("updatingET", true);
        box->setChecked(!projectIni().readBool(QStringLiteral("SideskiftPile"), QStringLiteral("HideAll"), false));
        design->setProperty("updatingET", false);
    }

    // A window that is no TMainForm counts as closing. playing() and the timer getters use
    // mainForm() unchecked and need the real main form.
    bool closing() const override { return !mainForm() || mainForm()->Closing(); }
    bool playing() const override { return !mainForm()->EditMode(); }
    platform::Timer *clickDelay() const override { return mainForm()->timers().tiClickDelay; }
    platform::Timer *holdDelay() const override { return mainForm()->timers().tiHoldMouseDelay; }
    // Handed out by reference: the page-turn code sets the form's own flag, not a copy.
    bool &holdDelayPassed() override { return mainForm()->HoldDelayPassed; }
    bool memoryCardsTurning() const override { return mouseNeighbours().MemoryTurnRunning(); }
    void stepForward() override { GoToNextPage(); }
    void stepBack() override { GoToPreviousPage(); }
    void setCurrentPage(int page) override { mainForm()->setCurrentPage(page); }
    void setPageListIndex(int index) override { mainForm()->setCurrentPageIndex(index); }
    std::optional<int> firstListedPage() const override { return pageList().lists.numberAt(0); }
    void showPage() override { editor::ShowPage(); }
    bool homeGoesToFirstPage() const override { return true; }
    bool homeRefused() const override { return IsMediaWindowOpen(); }
    void beforeTurn() override
    {
        ShowFirstScanFieldFrame(false);
        ShowSecondScanFieldFrame(false);
    }
    bool arrowPressTaken(bool forward, Qt::MouseButton button) override;
    // A turn made with the left button ends in the same handler as a released button, which paints
    // the arrow unpressed and stops the hold timer.
    void arrowTurned(bool forward, Qt::MouseButton button) override
    {
        if (button != Qt::LeftButton)
            return;
        if (forward)
            mainForm()->FremMouseUp(button);
        else
            mainForm()->TilbageMouseUp(button);
    }

    // The keys held at the latest press. arrowPressTaken() is given only the button, so
    // arrowMouseDown() leaves them here first.
    Qt::KeyboardModifiers modifiers;

private:
    /// The window as the main form it is: a stand-in window answers the arrows only.
    TMainForm *mainForm() const { return qobject_cast<TMainForm *>(w.Form()); }

    MainWindowServices &w;
};

// True means the press ends here: it started a drag, there is no arrow, or a mode of the editor
// claims or refuses it. The drag is tested first, so an arrow about to be moved is not painted as
// pressed.
bool EditorPageTurns::arrowPressTaken(bool forward, Qt::MouseButton button)
{
    TMainForm &form = *mainForm();
    QWidget *arrow = forward ? form.Frem() : form.Tilbage();
    if (!arrow)
        return true;
    if (form.EditMode() && ((modifiers & Qt::ControlModifier) || arrowNeighbours().MoveArrowsSwitch() == 1)) {
        form.canMoveArrow = true;
        // With the mouse grabbed, moves and the release still reach this arrow when the pointer
        // runs ahead of it. arrowMouseUp() gives the grab back.
        arrow->grabMouse();
        // Screen coordinates, because the arrow itself moves under the pointer; TilbageMouseMove()
        // measures each shift from here.
        form.oldArrowPos = QCursor::pos();
        return true;
    }
    // Painted before the refusals below, so a refused press shows as well; arrowMouseUp() paints
    // the arrow back.
    paintArrow(form, forward, true);
    if (screenCursorIs(Qt::SizeAllCursor))
        restoreScreenCursor();
    MouseNeighbourServices &road = mouseNeighbours();
    // Nothing more happens on the press: the release passes the arrow to EditFreeStyleScanList().
    if (road.ScanListEditing())
        return true;
    if (road.RecorderRecording()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Stop lydoptageren")));
        return true;
    }
    return form.ColorPickMode || road.TransmitPromptVisible() || road.TargetPickerVisible()
        || button == Qt::RightButton;
}

/// The page turns of the main window's page player; nothing while there is no main window.
media::PageTurnArrowsHost *pageTurns()
{
    media::PagePlayer *player = EditorPagePlayer();
    return player ? &player->host().pageTurns() : nullptr;
}

void arrowMouseDown(bool forward, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The editor's player always answers with its own turns, which read the press's keys.
    auto *turns = dynamic_cast<EditorPageTurns *>(pageTurns());
    if (!turns)
        return;
    // Must be set before ArrowPressed(), since arrowPressTaken() looks for Ctrl in them.
    turns->modifiers = modifiers;
    media::ArrowPressed(*turns, forward, button);
}

// Ends a drag or a plain press. It is reached from a real release and also from arrowTurned(), so
// it must not count on a mouse event.
void arrowMouseUp(TMainForm &form, bool forward, Qt::MouseButton button)
{
    QWidget *arrow = forward ? form.Frem() : form.Tilbage();
    if (!arrow)
        return;
    // The end of a drag returns before the painting and the scan and recorder checks, which belong
    // to a plain press.
    if (form.canMoveArrow) {
        restoreScreenCursor();
        form.Frem()->unsetCursor();
        form.Tilbage()->unsetCursor();
        // Back to 0, so the switch is good for one drag; otherwise the next press in edit mode
        // would move the arrows again.
        arrowNeighbours().setMoveArrowsSwitch(0);
        arrow->releaseMouse();
        form.canMoveArrow = false;
        core::IniDocument &project = form.ProjectIni();
        // Only the back arrow's place is stored: the forward arrow has the same top and is its
        // mirror image, so its left follows from the client width and the arrow width.
        project.writeInteger(QStringLiteral("Arrows"), QStringLiteral("Top"), form.Tilbage()->y());
        project.writeInteger(QStringLiteral("Arrows"), QStringLiteral("Left"), form.Tilbage()->x());
        // A failed write is left for the next save of the project file.
        core::ReportWrite(project.updateFile());
        return;
    }
    paintArrow(form, forward, false);
    MouseNeighbourServices &road = mouseNeighbours();
    if (road.ScanListEditing()) {
        road.EditFreeStyleScanList(arrow);
        return;
    }
    if (road.RecorderRecording())
        return;
    // The counterpart of the press: colour picking and the right button were refused there, so the
    // hold timer is left alone here too.
    if (!form.ColorPickMode && button != Qt::RightButton)
        form.timers().tiHoldMouseDelay->stop();
}

/// The arrows are labels: their pointer events come through here.
class ArrowMouseFilter : public QObject
{
public:
    // The form is the parent and deletes the filter. Frem() is read once here, so the arrows must
    // exist before the filter is made.
    explicit ArrowMouseFilter(TMainForm *form) : QObject(form), m_form(form), m_frem(form->Frem()) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the pointer events: the others also come while the window is taken down.
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        // Whatever is not the forward arrow counts as the back arrow, so the filter may be
        // installed on these two labels only.
        const bool forward = watched == m_frem;
        switch (type) {
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (forward)
                m_form->FremMouseDown(mouse->button(), mouse->modifiers());
            else
                m_form->TilbageMouseDown(mouse->button(), mouse->modifiers());
            return true;
        }
        case QEvent::MouseMove:
            // One move handler serves both arrows and tells them apart by the widget passed in.
            // Outside a drag it returns at once.
            m_form->TilbageMouseMove(static_cast<QWidget *>(watched));
            return true;
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (forward)
                m_form->FremMouseUp(mouse->button());
            else
                m_form->TilbageMouseUp(mouse->button());
            return true;
        }
        default:
            return false;
        }
    }

private:
    TMainForm *m_form;
    QObject *m_frem;
};

} // namespace

ArrowNeighbours::~ArrowNeighbours() = default;

// Without a page design window the switch reads as off, and only Ctrl starts a drag.
int ArrowNeighbours::MoveArrowsSwitch()
{
    const TSideDesign *design = existingSideDesign();
    return design ? design->MoveArrowsTag() : 0;
}

void ArrowNeighbours::setMoveArrowsSwitch(int value)
{
    if (TSideDesign *design = existingSideDesign())
        design->setMoveArrowsTag(value);
}

void btnStop2Click(TMainForm &form)
{
    if (!form.EditMode())
        form.designmode1Click();
    form.tilbage1Click();
    // Only a direct child of the form is looked for; a widget of that name deeper in the window
    // stays as it is.
    if (auto *endPanel = form.findChild<QWidget *>(QStringLiteral("pnlSlut"), Qt::FindDirectChildrenOnly))
        endPanel->hide();
}

void ArrowNeighbours::btnStop2Click()
{
    // The qualification is needed: inside the class the plain name finds this member, which takes
    // no form.
    if (TMainForm *form = MainForm())
        editor::btnStop2Click(*form);
}

std::unique_ptr<media::PageTurnArrowsHost> MakeEditorPageTurns(MainWindowServices &window)
{
    return std::make_unique<EditorPageTurns>(window);
}

ArrowNeighbours &arrowNeighbours()
{
    return installedArrowNeighbours ? *installedArrowNeighbours : arrowStandIns;
}

// The pointer is kept, not owned: the object must live until another one or nullptr is set.
void setArrowNeighbours(ArrowNeighbours *services)
{
    installedArrowNeighbours = services;
}

// The dragged arrow is held on its half first, then the other is mirrored. With a client width of
// 800 and arrows 50 wide, the forward arrow at 700 dragged by -400 would land at 300; it stops at
// the middle, 400, and the back arrow goes to 800 - 400 - 50 = 350, so the two just touch.
ArrowPlaces DragArrows(bool draggingForward, int draggedLeft, int draggedTop, int dx, int dy, int arrowWidth,
                       int arrowHeight, int clientWidth, int clientHeight)
{
    ArrowPlaces places;
    const int middle = clientWidth / 2;
    int left = draggedLeft + dx;
    if (draggingForward) {
        left = std::min(std::max(left, middle), clientWidth - arrowWidth);
        places.forwardLeft = left;
        places.backLeft = clientWidth - left - arrowWidth;
    } else {
        // The outer limit wins when the two conflict. In a client area 60 wide with arrows 50
        // wide, middle - arrowWidth is -20, yet the back arrow stays at 0.
        left = std::max(std::min(left, middle - arrowWidth), 0);
        places.backLeft = left;
        places.forwardLeft = clientWidth - left - arrowWidth;
    }
    // A client height of 600 and an arrow height of 50 give tops from 0 to 550.
    places.top = std::min(std::max(draggedTop + dy, 0), clientHeight - arrowHeight);
    return places;
}

void ConnectArrowsAndScanSwitch(TMainForm &form)
{
    auto *filter = new ArrowMouseFilter(&form);
    form.Frem()->installEventFilter(filter);
    form.Tilbage()->installEventFilter(filter);

    if (auto *menu = form.findChild<QMenu *>(QStringLiteral("PopupMenuPile"))) {
        // A doubled ampersand shows as a single one in a menu; one alone would mark a shortcut
        // letter. The captions go through fromUtf8() because they hold letters outside ASCII.
        const struct
        {
            const char *name;
            const char *caption;
            void (TMainForm::*handler)();
        } items[] = {
            {"Egenskaber", "Farve && størrelse", &TMainForm::EgenskaberClick},
            {"SkjulVispile2", "Skjul/Vis pile", &TMainForm::SkjulVispile2Click},
        };
        for (const auto &item : items) {
            QAction *action = menu->addAction(core::TranslateText(QString::fromUtf8(item.caption)));
            action->setObjectName(QLatin1String(item.name));
            QObject::connect(action, &QAction::triggered, &form, item.handler);
        }
    }
    ConnectScanSwitch(form);
}

// ---- TMainForm: the arrows ----

void TMainForm::acFremExecute()
{
    // Without a page player there is no host, and the command does nothing. The same holds for the
    // three commands after it.
    if (media::PageTurnArrowsHost *turns = pageTurns())
        media::TurnPage(*turns, true);
}

void TMainForm::acTilbageExecute()
{
    if (media::PageTurnArrowsHost *turns = pageTurns())
        media::TurnPage(*turns, false);
}

void TMainForm::btnForfraClick()
{
    if (media::PageTurnArrowsHost *turns = pageTurns())
        media::StartAgain(*turns);
}

void TMainForm::side11Click()
{
    if (media::PageTurnArrowsHost *turns = pageTurns())
        media::GoHome(*turns);
}

void TMainForm::FremMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    arrowMouseDown(true, button, modifiers);
}

void TMainForm::TilbageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    arrowMouseDown(false, button, modifiers);
}

void TMainForm::FremMouseUp(Qt::MouseButton button) { arrowMouseUp(*this, true, button); }
void TMainForm::TilbageMouseUp(Qt::MouseButton button) { arrowMouseUp(*this, false, button); }

void TMainForm::TilbageMouseMove(QWidget *arrow)
{
    if (!canMoveArrow || !arrow)
        return;
    // The pointer is only read, never moved: it stays where the author's hand has it.
    const QPoint at = QCursor::pos();
    // setOverrideCursor() pushes a new entry on each call, so it runs only when the drag cursor is
    // not yet up; otherwise the stack would grow with each move.
    if (!screenCursorIs(Qt::SizeAllCursor)) {
        restoreScreenCursor();
        QApplication::setOverrideCursor(Qt::SizeAllCursor);
    }
    // The shift since the last move, not since the press: oldArrowPos follows the pointer below. A
    // pointer going from 100 to 110 to 115 moves the arrow by 10, then by 5.
    const QPoint shift = at - oldArrowPos;
    const ArrowPlaces places = DragArrows(arrow == m_frem, arrow->x(), arrow->y(), shift.x(), shift.y(),
                                          m_frem->width(), arrow->height(), width(), height());
    m_tilbage->move(places.backLeft, places.top);
    m_frem->move(places.forwardLeft, places.top);
    oldArrowPos = at;
}

// Both items of the arrows' menu lead to the same command.
void TMainForm::EgenskaberClick() { SkjulVisPile1Click(); }
void TMainForm::SkjulVispile2Click() { SkjulVisPile1Click(); }

} // namespace quorelle::editor
