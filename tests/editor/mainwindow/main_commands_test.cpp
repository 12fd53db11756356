// The main window's hidden menu, its window commands, the key handling of every window that
// passes its keys on, and the window's small timers, on a page of the real main window.

#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/pages/page_transitions.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_form_timers.h"
#include "editor/mainwindow/base/window_commands.h"
#include "editor/mainwindow/main_commands.h"
#include "editor/open_main_form.h"
#include "editor/project/open_project.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "media/windows/backdrop_frame.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/test_environment.h"
#include "support/test_project.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// One page with two objects of equal size, B1S1 at (100,100) and T1S1 at (400,100), each 200 by
// 100. The tests below repeat these numbers in their expected rectangles and rely on the area
// under y=200 being bare page, so a change here has to be carried through to them.
const char *kMainCommandsPage = R"([ScreenRes]
Height=600
Width=800
[Projekt]
Autoskift=1
[Project]
CMouse=1
[Siden]
MaxSidetal=1
[Side1]
Objstr=B1S1 T1S1
[B1S1]
left=100
top=100
width=200
height=100
[T1S1]
left=400
top=100
width=200
height=100
)";

/// Records what the commands ask of the windows built elsewhere.
struct Neighbours : editor::MainCommandNeighbours
{
    // One ordered record for the whole test. Arrows writes into this same list, so a comparison
    // with an expected list checks the order across both kinds of calls, and also that nothing
    // else ran.
    QStringList calls;
    bool firstTab = false;
    bool labelFocused = false;
    bool singleChoice = false;
    int shiftAsks = 0;
    // The answer given to the window when it works out where the small tool window goes. The 50 in
    // the expected position of the Mini test is this value.
    int tools2Height = 50;
    // The position from the latest ShowTools2At call. It is kept apart from the call list so that
    // the list can be compared without knowing where the window stands.
    QPoint tools2At;

    void VisStatuspanel1Click() override { calls << QStringLiteral("status"); }
    void btnSideListeClick() override { calls << QStringLiteral("page list"); }
    void btnPagePropertiesClick() override { calls << QStringLiteral("page design"); }
    void GemSom1Click() override { calls << QStringLiteral("save as"); }
    void SletAlleTekster1Click() override { calls << QStringLiteral("delete texts"); }
    void benprojekt1Click() override { calls << QStringLiteral("open"); }
    void Ny1Click() override { calls << QStringLiteral("new"); }
    void btnKopierDiskClick() override { calls << QStringLiteral("pack"); }
    void btnBrowserClick() override { calls << QStringLiteral("browser"); }
    void btnPrintClick() override { calls << QStringLiteral("print"); }
    void Flytvrdi1Click() override { calls << QStringLiteral("move step"); }
    void btnUndoClick() override { calls << QStringLiteral("undo"); }
    void btnSletClick() override { calls << QStringLiteral("delete"); }
    void FotoChip1Click() override { calls << QStringLiteral("photo card"); }
    void ShowTools1() override { calls << QStringLiteral("show tools1"); }
    void CloseTools1() override { calls << QStringLiteral("close tools1"); }
    void ShowTools2At(const QPoint &at) override
    {
        calls << QStringLiteral("show tools2");
        tools2At = at;
    }
    void CloseTools2() override { calls << QStringLiteral("close tools2"); }
    int Tools2Height() override { return tools2Height; }
    bool TextWindowOnFirstTab() override { return firstTab; }
    bool LabelTextBoxFocused() override { return labelFocused; }
    void DeleteLabelTextSelection() override { calls << QStringLiteral("label delete"); }
    // The tab's name becomes part of the record, so a call for the tab "Baggrund" reads "design
    // Baggrund" and opening the wrong tab fails the comparison.
    void ShowPageDesignTab(const QString &tab) override { calls << QStringLiteral("design ") + tab; }
    void CentrePageDesignWindow() override { calls << QStringLiteral("centre design"); }
    void CloseOtherPropertyWindows() override { calls << QStringLiteral("close properties"); }
    bool TargetPickerSingleChoice() override
    {
        ++shiftAsks;
        return singleChoice;
    }
    void btnSLDBackClick() override { calls << QStringLiteral("line reader back"); }
};

/// The arrows' actions, recorded with the other calls.
struct Arrows : editor::WindowCommandNeighbours
{
    // Registers itself as the receiver of the arrow actions and keeps a reference to the caller's
    // list, not a copy. The list therefore has to live longer than this object.
    explicit Arrows(QStringList &calls) : m_calls(calls) { editor::setWindowCommandNeighbours(this); }
    // Takes the registration back, so that no pointer to a destroyed recorder stays behind for the
    // next test.
    ~Arrows() override { editor::setWindowCommandNeighbours(nullptr); }
    void acTilbageExecute() override { m_calls << QStringLiteral("back arrow"); }
    QStringList &m_calls;
};

// Starts a real main window on the page above for each test, in edit mode with page 1 shown, and
// puts recorders in place of the windows that its commands call. A test presses a key, clicks or
// triggers a menu item, then reads the recorded calls, the scripted dialogs or the objects
// themselves.
class MainCommands : public ::testing::Test
{
protected:
    // The order counts: the settings file goes first so that no stored setting reaches the new
    // window, and the language is set because some tests compare Danish dialog texts. The recorder
    // is registered before the window starts, so that a call made during the start already finds
    // it.
    void SetUp() override
    {
        QFile::remove(core::SettingsIni().filePath());
        core::setUILanguage(core::Language::Danish);
        editor::setMainCommandNeighbours(&neighbours);
        project = std::make_unique<test::TestProject>(QString::fromUtf8(kMainCommandsPage));
        form = test::StartMainFormOn(project->projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        form->setEditMode(true);
        editor::projectNeighbours().ShowPage(1);
        // Matches the 800 by 600 of the page's ScreenRes section.
        form->resize(800, 600);
        form->activateWindow();
        // Stops here if the page did not build its objects. The tests use the result of control()
        // without testing it again.
        ASSERT_TRUE(control("B1S1"));
        // Drops whatever starting the window and showing the page recorded, so each test begins
        // with an empty list.
        neighbours.calls.clear();
    }
    // The main window is destroyed while its neighbours are still registered, so a call it makes
    // on the way down still finds them. The start form and the tool windows follow, and the
    // recorder is unregistered last. Arrows takes itself out later, when the fixture's members are
    // destroyed.
    void TearDown() override
    {
        form.reset();
        editor::FreeStartForm();
        editor::clearToolWindows();
        editor::setMainCommandNeighbours(nullptr);
    }

    // Searches all descendants of the window by object name and gives null when there is none.
    QWidget *control(const char *name) const { return form->findChild<QWidget *>(QLatin1String(name)); }
    // Looks among the window's own actions and not deeper, so an action of the same name that
    // belongs to one of its menus is not found by mistake. Gives null for an unknown name.
    QAction *item(const char *name) const
    {
        return form->findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }
    // Delivers one event at once, with exactly these modifiers. QTest::keyClick would also press
    // and release the modifier keys themselves and try the shortcuts first, which would blur tests
    // that depend on a single press or release.
    void key(QWidget *target, QEvent::Type type, int code, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(type, code, modifiers);
        QApplication::sendEvent(target, &event);
    }

    Neighbours neighbours;
    // Has to stay below neighbours: members are built in this order and destroyed in reverse, so
    // the list that this one refers to exists for its whole life.
    Arrows arrows{neighbours.calls};
    // Stands in for the real dialogs, so a question is answered by the test and a message is
    // recorded instead of waiting for a user.
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<test::TestProject> project;
    // Declared after the project, so even without TearDown the window would be destroyed before
    // the project it has open.
    std::unique_ptr<editor::TMainForm> form;
};

// ---- What the hidden menu's keys do, pressed on the page -----------------------------------

/// A key of the hidden menu and the window command it runs.
struct KeyCall
{
    int key;
    Qt::KeyboardModifiers modifiers;
    const char *call;
};

// F10 and P each occur twice with different modifiers. Each case expects exactly one recorded
// call, so a key that also set off the other combination would fail.
TEST_F(MainCommands, EachWindowKeyRunsItsCommand)
{
    const KeyCall cases[] = {
        {Qt::Key_F8, Qt::NoModifier, "status"},
        {Qt::Key_F9, Qt::NoModifier, "page list"},
        {Qt::Key_F10, Qt::NoModifier, "page design"},
        {Qt::Key_F12, Qt::NoModifier, "save as"},
        {Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier, "delete texts"},
        {Qt::Key_O, Qt::ControlModifier, "open"},
        {Qt::Key_N, Qt::ControlModifier, "new"},
        {Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, "pack"},
        {Qt::Key_B, Qt::ControlModifier, "browser"},
        {Qt::Key_P, Qt::ControlModifier, "print"},
        {Qt::Key_F3, Qt::NoModifier, "move step"},
        {Qt::Key_Z, Qt::ControlModifier, "undo"},
        {Qt::Key_Delete, Qt::NoModifier, "delete"},
    };
    for (const KeyCall &c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        // Without this the list would carry the calls of the earlier cases and every case after
        // the first would fail.
        neighbours.calls.clear();
        QTest::keyClick(form->Siden(), Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(neighbours.calls, QStringList{QLatin1String(c.call)});
    }
}

// Ctrl with an arrow moves the object and Shift with an arrow changes its size. The size changes
// at the right or bottom edge, with the upper left corner fixed: Shift+Right turns a width of 200
// into 201 and Shift+Up a height of 100 into 99.
TEST_F(MainCommands, TheMoveAndSizeKeysChangeTheSelectedObject)
{
    // A text field steps by the move step (1 pixel at start); the centring keys place it on the page.
    QWidget *field = control("T1S1");
    const QRect start(400, 100, 200, 100);
    // Read from the page widget, so the centring cases follow its real size. For a page 800 by 600
    // the centred corner would be ((800-200)/2, (600-100)/2) = (300,250). Ctrl+Shift+H takes just
    // the x of it and Ctrl+Shift+V just the y.
    const QSize page = form->Siden()->size();
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QRect after;
    } cases[] = {
        {Qt::Key_Up, Qt::ControlModifier, start.translated(0, -1)},
        {Qt::Key_Down, Qt::ControlModifier, start.translated(0, 1)},
        {Qt::Key_Right, Qt::ControlModifier, start.translated(1, 0)},
        {Qt::Key_Left, Qt::ControlModifier, start.translated(-1, 0)},
        {Qt::Key_Right, Qt::ShiftModifier, start.adjusted(0, 0, 1, 0)},
        {Qt::Key_Left, Qt::ShiftModifier, start.adjusted(0, 0, -1, 0)},
        {Qt::Key_Down, Qt::ShiftModifier, start.adjusted(0, 0, 0, 1)},
        {Qt::Key_Up, Qt::ShiftModifier, start.adjusted(0, 0, 0, -1)},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier,
         QRect(QPoint((page.width() - 200) / 2, (page.height() - 100) / 2), start.size())},
        {Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier, QRect(QPoint((page.width() - 200) / 2, 100), start.size())},
        {Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, QRect(QPoint(400, (page.height() - 100) / 2), start.size())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        // Each case starts from the same rectangle, otherwise the steps would add up from case to
        // case.
        field->setGeometry(start);
        ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("T1S1")));
        // The window keeps the single selected object and the list of selected names separately,
        // so the test sets both to the same object.
        form->setMeSelectList({QStringLiteral("T1S1")});
        QTest::keyClick(form->Siden(), Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(field->geometry(), c.after);
        EXPECT_EQ(control("B1S1")->geometry(), QRect(100, 100, 200, 100)) << "an object not selected stays";
    }
}

// Both objects have the same size, so comparing their upper left corners is enough: (100,100) and
// (400,100) change places.
TEST_F(MainCommands, CtrlTabSwapsTheTwoSelectedObjects)
{
    const QPoint picture = control("B1S1")->pos();
    const QPoint field = control("T1S1")->pos();
    // The swap works on the list of selected names, and this list holds exactly the two it needs.
    form->setMeSelectList({QStringLiteral("B1S1"), QStringLiteral("T1S1")});
    QTest::keyClick(form->Siden(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(control("B1S1")->pos(), field);
    EXPECT_EQ(control("T1S1")->pos(), picture);
}

TEST_F(MainCommands, TheKeysOfItemsWithoutACommandChangeNothing)
{
    // An object is selected on purpose: a key that wrongly ran a move, size or delete command
    // would have something to change, and the checks in the loop would see it.
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("T1S1")));
    form->setMeSelectList({QStringLiteral("T1S1")});
    // Compared byte for byte after every key, so even a write that leaves the page looking the
    // same is noticed.
    const QByteArray projectBefore = project->projectFileBytes();
    const int childrenBefore = form->Siden()->children().size();
    // "VisSkjul" (Ctrl+Alt+V), Alt+B, Alt+T and Alt+S hold their keys without a command.
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_V, Qt::ControlModifier | Qt::AltModifier},
                                         std::pair{Qt::Key_B, Qt::KeyboardModifiers(Qt::AltModifier)},
                                         std::pair{Qt::Key_T, Qt::KeyboardModifiers(Qt::AltModifier)},
                                         std::pair{Qt::Key_S, Qt::KeyboardModifiers(Qt::AltModifier)}}) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        QTest::keyClick(form->Siden(), key, modifiers);
        EXPECT_TRUE(neighbours.calls.isEmpty());
        EXPECT_TRUE(dialogs.shown().isEmpty());
        EXPECT_EQ(form->Siden()->children().size(), childrenBefore) << "no object was inserted";
        EXPECT_EQ(control("T1S1")->geometry(), QRect(400, 100, 200, 100));
        EXPECT_EQ(project->projectFileBytes(), projectBefore);
    }
}

/// A command of the hidden menu, what it asks for, and whether it waits for edit mode.
struct Command
{
    // The object name of the menu's action. It has to match exactly, since item() gives null for
    // any other name and the loop triggers the result directly.
    const char *item;
    const char *call;
    // True when the command does nothing in test mode.
    bool editModeOnly;
    // True when the command does nothing while the start dialog is shown, whatever the mode.
    bool refusedUnderStartDialog;
};

// The two flags are independent. "VisStatus1" has neither and runs in all four combinations of
// mode and dialog, while "PakProjekt1" has both and runs in one: edit mode without the start
// dialog. Delete is not listed, because its result also depends on the focus, and DelDeletesByMode
// covers it.
const Command kCommands[] = {
    {"VisStatus1", "status", false, false},
    {"VisSideliste1", "page list", false, true},
    {"VisSidedesign1", "page design", true, true},
    {"SaveAs1", "save as", false, true},
    {"SletTekster1", "delete texts", false, false},
    {"benProjekt1", "open", true, false},
    {"NytProjekt1", "new", true, false},
    {"PakProjekt1", "pack", true, true},
    {"BilledBrowser1", "browser", false, true},
    {"Print1", "print", false, true},
    {"flytvardi1", "move step", false, true},
    {"fortryd1", "undo", false, false},
    {"Fotochip1", "photo card", false, true},
};

// Runs the 13 commands in each of the four combinations of mode and start dialog, 52 triggers in
// all, and expects either exactly one call or none.
TEST_F(MainCommands, EachCommandRunsUnderItsConditions)
{
    for (const Command &command : kCommands) {
        SCOPED_TRACE(command.item);
        for (bool editMode : {true, false}) {
            for (bool startDialog : {false, true}) {
                form->setEditMode(editMode);
                if (startDialog)
                    editor::StartForm()->show();
                else
                    editor::StartForm()->hide();
                neighbours.calls.clear();
                // Triggers the action directly instead of pressing a key, so the visible start
                // dialog cannot affect which window gets the key, and an item that is not in the
                // key table above is covered as well.
                item(command.item)->trigger();
                // Each flag matters just in its own unfavourable state. For "PakProjekt1" in edit
                // mode with the start dialog shown, the first half is true and the second is
                // false, so no call is expected.
                const bool runs = (editMode || !command.editModeOnly) && (!startDialog || !command.refusedUnderStartDialog);
                EXPECT_EQ(neighbours.calls, runs ? QStringList{QLatin1String(command.call)} : QStringList())
                    << "edit mode " << editMode << ", start dialog " << startDialog;
            }
        }
    }
}

TEST_F(MainCommands, KeysPressedInTheWindowReachTheirCommands)
{
    QWidget *page = form->Siden();
    QTest::keyClick(page, Qt::Key_F8);
    QTest::keyClick(page, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(page, Qt::Key_Delete);
    QTest::keyClick(page, Qt::Key_F3);
    EXPECT_EQ(neighbours.calls, (QStringList{QStringLiteral("status"), QStringLiteral("undo"),
                                             QStringLiteral("delete"), QStringLiteral("move step")}));
    // Items whose commands are built elsewhere are reached by their keys from the one table.
    QSignalSpy centre(item("CentrerHorisontalt1"), &QAction::triggered);
    // The spies count how often the action was triggered, which is enough to show that the key
    // found its item without judging what the command does.
    QSignalSpy help(item("Hjlp1"), &QAction::triggered);
    QTest::keyClick(page, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(page, Qt::Key_F1);
    EXPECT_EQ(centre.count(), 1);
    EXPECT_EQ(help.count(), 1);
    // Ctrl+Tab swaps two objects, once, before any control can take it for the focus chain.
    QSignalSpy swaps(item("bytplacering1"), &QAction::triggered);
    QTest::keyClick(page, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(swaps.count(), 1);
    auto *field = control("T1S1");
    // With the focus in a text field Ctrl+Tab is most at risk, since the field or the focus chain
    // could use it. The count has to rise by exactly one and the focus has to stay where it is.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(swaps.count(), 2);
    EXPECT_EQ(QApplication::focusWidget(), field);
}

// The table watches FollowLinkMode, which is set by Ctrl+Alt in edit mode. A third modifier held
// with them, or test mode, leaves it off. What Shift alone does is seen through MultiSelectHeld in
// the next test.
TEST_F(MainCommands, ExactlyShiftOrExactlyCtrlAltCountInEditMode)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool editMode;
        bool followLink;
    };
    const Case cases[] = {
        {Qt::Key_Shift, Qt::ShiftModifier, true, false},
        {Qt::Key_Shift, Qt::NoModifier, true, false},
        {Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier, true, false},
        {Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier, true, true},
        {Qt::Key_A, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, true, false},
        {Qt::Key_Control, Qt::ControlModifier, true, false},
        {Qt::Key_Shift, Qt::ShiftModifier, false, false},
        {Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        SCOPED_TRACE(int(c.modifiers));
        form->setEditMode(c.editMode);
        // The flag outlives a case, so it is cleared by hand to keep one case from passing or
        // failing on the state the last one left.
        form->FollowLinkMode = false;
        key(form->Siden(), QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(form->FollowLinkMode, c.followLink);
        // The key released ends both.
        key(form->Siden(), QEvent::KeyRelease, c.key, c.modifiers);
        if (c.editMode) {
            EXPECT_FALSE(form->FollowLinkMode);
        }
    }
}

// The picker is asked again at every call of MultiSelectHeld, so its answer takes effect while
// Shift stays down, without a new key press.
TEST_F(MainCommands, ShiftWithTheTargetPickersSingleChoiceShownSelectsNoMore)
{
    form->setEditMode(true);
    QTest::keyPress(form->Siden(), Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(form->MultiSelectHeld());
    neighbours.singleChoice = true;
    EXPECT_FALSE(form->MultiSelectHeld());
    // Put back before the release, so that the last check can be false just because Shift went up
    // and not because of the picker.
    neighbours.singleChoice = false;
    QTest::keyRelease(form->Siden(), Qt::Key_Shift);
    EXPECT_FALSE(form->MultiSelectHeld());
}

TEST_F(MainCommands, TheLinkCursorShowsWithCtrlAlt)
{
    // Taken before the key press, since the cursor is worked out anew from the window's state. The
    // hand is a standard shape, while Qt::BitmapCursor means a cursor made from a picture.
    const Qt::CursorShape before = form->ObjectCursor().shape();
    key(form->Siden(), QEvent::KeyPress, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(before, Qt::PointingHandCursor);
    EXPECT_EQ(form->ObjectCursor().shape(), Qt::BitmapCursor);
}

/// A tool window that passes its keys on itself, as the landed windows do.
class ForwardingWindow : public QWidget
{
protected:
    // Passes on presses but not releases, so a test that uses this window cannot count on a
    // release to end FollowLinkMode. The main window is looked up at each key and may be absent,
    // in which case the key is dropped.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (editor::MainWindowServices *w = editor::mainWindow())
            w->FormKeyDown(event);
    }
};

// Three windows are compared: a registered one that forwards, an unregistered one that forwards,
// and a plain widget. The first two set the mode and the third does not, so what decides is the
// window's own forwarding and not its place in the registry.
TEST_F(MainCommands, AKeyInAForwardingToolWindowReachesTheMainWindow)
{
    ForwardingWindow tools;
    editor::registerToolWindow(QStringLiteral("TTools1"), &tools);
    tools.show();
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    key(&tools, QEvent::KeyPress, Qt::Key_Alt, ctrlAlt);
    EXPECT_TRUE(form->FollowLinkMode);
    key(&tools, QEvent::KeyRelease, Qt::Key_Alt, ctrlAlt);

    // A window that does not pass its keys on is left alone; its own forwarding still counts.
    ForwardingWindow other;
    other.show();
    // Cleared by hand, because the forwarding window does not pass the release on and the next
    // check must not see the old state.
    form->FollowLinkMode = false;
    key(&other, QEvent::KeyPress, Qt::Key_Alt, ctrlAlt);
    EXPECT_TRUE(form->FollowLinkMode);
    // A plain QWidget with no key handling of its own. This check would fail if the main window
    // listened to the keys of all windows, for instance through an event filter on the
    // application.
    QWidget quiet;
    quiet.show();
    form->FollowLinkMode = false;
    key(&quiet, QEvent::KeyPress, Qt::Key_Alt, ctrlAlt);
    EXPECT_FALSE(form->FollowLinkMode);
}

// Unlike the small forwarding window above, the frame passes the release on too, which is why the
// mode is expected to end here without being cleared by hand.
TEST_F(MainCommands, AKeyInTheBackdropFrameReachesTheMainWindow)
{
    media::TfmFrame *frame = editor::fmFrame();
    ASSERT_TRUE(frame);
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    key(frame, QEvent::KeyPress, Qt::Key_Alt, ctrlAlt);
    EXPECT_TRUE(form->FollowLinkMode);
    key(frame, QEvent::KeyRelease, Qt::Key_Alt, ctrlAlt);
    EXPECT_FALSE(form->FollowLinkMode);
}

TEST_F(MainCommands, AltF4AsksToQuitOnlyWithoutTheStartDialog)
{
    editor::StartForm()->show();
    QTest::keyClick(form->Siden(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(dialogs.texts(core::ScriptedDialogService::Kind::Question).isEmpty());
    editor::StartForm()->hide();
    // The answer has to be ready before the key is pressed, since the question is asked and
    // answered inside the key click. "No" leaves the window open, so the test can still look at
    // it.
    dialogs.answerQuestion(false);
    QTest::keyClick(form->Siden(), Qt::Key_F4, Qt::AltModifier);
    ASSERT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Question).size(), 1);
    EXPECT_TRUE(dialogs.texts(core::ScriptedDialogService::Kind::Question).first().startsWith(
        QStringLiteral("Vil du lukke programmet? ")));
    EXPECT_FALSE(form->Closing());
}

// The same command has two meanings: with the text window on its first tab it selects the text
// inside the field and leaves the list of objects alone, otherwise it selects the page's objects
// and leaves the text alone.
TEST_F(MainCommands, CtrlASelectsTheFieldsTextWithTheTextWindowOnItsFirstTab)
{
    auto *field = qobject_cast<QTextEdit *>(control("T1S1"));
    ASSERT_TRUE(field);
    field->setPlainText(QStringLiteral("Hej med dig"));
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("T1S1")));
    form->setMeSelectList({QStringLiteral("T1S1")});
    neighbours.firstTab = true;
    item("VlgAlt1")->trigger();
    EXPECT_EQ(field->textCursor().selectedText(), QStringLiteral("Hej med dig"));
    EXPECT_EQ(form->meSelectList(), QStringList{QStringLiteral("T1S1")});

    // On another tab every object of the page is selected.
    field->moveCursor(QTextCursor::End);
    neighbours.firstTab = false;
    QTest::keyClick(form->Siden(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(field->textCursor().selectedText().isEmpty());
    QStringList selected = form->meSelectList();
    // The list may hold empty names besides the real ones. They are removed and the rest is
    // sorted, so the test depends neither on them nor on the order of selection.
    selected.removeAll(QString());
    selected.sort();
    EXPECT_EQ(selected, (QStringList{QStringLiteral("B1S1"), QStringLiteral("T1S1")}));
}

TEST_F(MainCommands, MiniPlacesTheSmallToolWindowAboveTheWindowOrAtTheScreensTop)
{
    auto *mini = form->findChild<QPushButton *>(QStringLiteral("btnMini"));
    auto *maxi = form->findChild<QPushButton *>(QStringLiteral("btnMaxi"));
    ASSERT_TRUE(mini && maxi);
    // The top of the screen need not be 0 when several screens are joined, so the positions are
    // counted from the screen's own top.
    const int screenTop = form->screen()->geometry().top();
    // Leaves 300 pixels above the window, enough for the tool window's height of 50 and the gap of
    // 5. With the frame's top at 300 below the screen's top, the tool window stands at 245.
    form->move(100, screenTop + 300);
    QTest::mouseClick(mini, Qt::LeftButton);
    EXPECT_EQ(neighbours.calls, (QStringList{QStringLiteral("show tools2"), QStringLiteral("close tools1")}));
    EXPECT_EQ(neighbours.tools2At, QPoint(form->frameGeometry().left(), form->frameGeometry().top() - 50 - 5));

    // Now the same sum would give 55 pixels above the screen, so the position is held at the
    // screen's top instead. The left edge still follows the window's frame.
    form->move(100, screenTop);
    QTest::mouseClick(mini, Qt::LeftButton);
    EXPECT_EQ(neighbours.tools2At, QPoint(form->frameGeometry().left(), screenTop));

    neighbours.calls.clear();
    QTest::mouseClick(maxi, Qt::LeftButton);
    EXPECT_EQ(neighbours.calls, (QStringList{QStringLiteral("show tools1"), QStringLiteral("close tools2")}));
    // While the start dialog is shown neither button may show or close a tool window, so one check
    // after both clicks is enough.
    editor::StartForm()->show();
    neighbours.calls.clear();
    QTest::mouseClick(mini, Qt::LeftButton);
    QTest::mouseClick(maxi, Qt::LeftButton);
    EXPECT_TRUE(neighbours.calls.isEmpty());
}

// One command with several targets, tried in turn: a focused label text box takes the deletion
// from everything else, edit mode hands it to the tool window, and test mode removes the selected
// text of the page's field.
TEST_F(MainCommands, DelDeletesByMode)
{
    // Edit mode: the tool window's delete.
    QTest::keyClick(form->Siden(), Qt::Key_Delete);
    EXPECT_EQ(neighbours.calls, QStringList{QStringLiteral("delete")});

    // The label window's text box first, in either mode.
    neighbours.calls.clear();
    neighbours.labelFocused = true;
    item("slet3")->trigger();
    EXPECT_EQ(neighbours.calls, QStringList{QStringLiteral("label delete")});
    // Has to be reset, or the label's text box would go on taking the deletion in the test mode
    // part.
    neighbours.labelFocused = false;

    // Test mode: the selected text of the focused, writable text field.
    neighbours.calls.clear();
    form->setEditMode(false);
    auto *field = qobject_cast<QTextEdit *>(control("T1S1"));
    ASSERT_TRUE(field);
    field->setReadOnly(false);
    field->setPlainText(QStringLiteral("abcdef"));
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("T1S1")));
    // An anchor at 1 and the position at 3 select "bc", so "abcdef" becomes "adef". The new cursor
    // has to be set on the field, because textCursor() gives a copy.
    QTextCursor cursor = field->textCursor();
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    field->setTextCursor(cursor);
    field->setFocus();
    item("slet3")->trigger();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("adef"));
    EXPECT_TRUE(neighbours.calls.isEmpty());
    // A read-only field keeps its text.
    field->setReadOnly(true);
    // All of the text is selected, so if the read-only state were not respected the field would
    // end up empty and the difference would be plain.
    field->selectAll();
    item("slet3")->trigger();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("adef"));
}

// Checks both sides of the limit without real waiting. For tiDblKlik the clock goes 399 ms forward
// and the timer is still active, then 1 ms more and it has run and stopped, which shows that it
// does not repeat.
TEST_F(MainCommands, TheWindowsTimersRunOnceForTheirIntervals)
{
    test::ManualClockScope clock(1000000);
    const editor::MainFormTimers &timers = form->timers();
    struct Case
    {
        platform::Timer *timer;
        int intervalMs;
    };
    for (const Case &c : {Case{timers.tiSpeekTextboxes, 1000}, Case{timers.tiDblKlik, 400},
                          Case{timers.tiDblClickBlocked, 500}}) {
        SCOPED_TRACE(c.timer->objectName().toStdString());
        // The page loader starts the reading timer as the page is shown; here it starts on the test clock.
        c.timer->stop();
        // Started again after the manual clock has taken over, so that its interval is counted
        // from a time the test controls.
        c.timer->start();
        clock.clock.advance(c.intervalMs - 1);
        platform::fireDueTimers();
        EXPECT_TRUE(c.timer->isActive());
        clock.clock.advance(1);
        platform::fireDueTimers();
        EXPECT_FALSE(c.timer->isActive());
    }
}

TEST_F(MainCommands, TheReadingTimerReadsTheMarkedTextFieldsOnce)
{
    test::ManualClockScope clock(1000000);
    // Emptied first, so that any text found later was put there by the reading and is not left
    // from another test or program.
    QApplication::clipboard()->clear();
    // An outside reader takes the text from the clipboard: no voice is needed to see it read.
    form->ProjectIni().writeString(QStringLiteral("Project"), QStringLiteral("AutoSpeak"), QStringLiteral("External"));
    // Marks this one field for reading; the text it is to read is set on the next line.
    form->ProjectIni().writeBool(QStringLiteral("T1S1"), QStringLiteral("SpeechSV"), true);
    qobject_cast<QTextEdit *>(control("T1S1"))->setPlainText(QStringLiteral("Godmorgen"));
    form->setEditMode(false);
    platform::Timer *reading = form->timers().tiSpeekTextboxes;
    reading->stop();
    reading->start();
    clock.clock.advance(999);
    platform::fireDueTimers();
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    clock.clock.advance(1);
    platform::fireDueTimers();
    // Looks for the word inside the clipboard text instead of comparing the whole, so other text
    // around it does not matter.
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Godmorgen")));
    EXPECT_FALSE(reading->isActive());
}

TEST_F(MainCommands, TheEndPanelStartsAgainOrGoesBack)
{
    QWidget *panel = control("pnlSlut");
    panel->show();
    form->Tilbage()->show();
    // Page and index are set away from the first page, so the 1 and 0 expected below have to come
    // from the button and cannot be left from the start.
    form->setCurrentPage(1000000);
    form->setCurrentPageIndex(1);
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnForfra")), Qt::LeftButton);
    // The page change waits for its transition: it runs once the release is handled, never
    // inside it, where the waits would let the next press run in the middle of the change.
    EXPECT_FALSE(panel->isHidden()) << "the page changed inside the release that clicked";
    // Runs the event loop until the panel hides, which lets the postponed page change happen. The
    // limit makes a change that never comes a failure instead of a hang.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isHidden(); }, test::untilHangMs()));
    EXPECT_EQ(form->CurrentPage(), 1);
    EXPECT_EQ(form->CurrentPageIndex(), 0);

    panel->show();
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnBack")), Qt::LeftButton);
    // Going back hides the panel within the click, so unlike starting again it needs no wait. The
    // call arrives through Arrows, in the same list as the others.
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(neighbours.calls, QStringList{QStringLiteral("back arrow")});
}

TEST_F(MainCommands, ThePageMenuAndTheArrowsMenu)
{
    auto *pageMenu = form->findChild<QMenu *>(QStringLiteral("PopUpSide"));
    ASSERT_TRUE(pageMenu);
    form->findChild<QAction *>(QStringLiteral("EgenskaberForSide1"))->trigger();
    form->findChild<QAction *>(QStringLiteral("SkjulVisPile1"))->trigger();
    EXPECT_EQ(neighbours.calls, (QStringList{QStringLiteral("design Baggrund"), QStringLiteral("design Sideskiftpile")}));
    // In test mode both items answer with a message instead of acting. Exactly two messages are
    // expected in total, so the items triggered in edit mode just before must have shown none.
    form->setEditMode(false);
    form->findChild<QAction *>(QStringLiteral("SkjulVisPile1"))->trigger();
    form->findChild<QAction *>(QStringLiteral("SletSidelydpaktuelside1"))->trigger();
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList(2, QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")));

    // Deleting the page selects the page, then the tool window deletes.
    form->setEditMode(true);
    neighbours.calls.clear();
    // Selects another object first, so the page can be the selected one afterwards just because
    // the menu item selected it.
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("B1S1")));
    form->findChild<QAction *>(QStringLiteral("SletSiden"))->trigger();
    EXPECT_EQ(form->SelectObject().Ctrl, form->Siden());
    EXPECT_EQ(neighbours.calls, QStringList{QStringLiteral("delete")});

    auto *arrowMenu = form->findChild<QMenu *>(QStringLiteral("PopupMenuPile"));
    ASSERT_TRUE(arrowMenu);
    auto *autoTurn = form->findChild<QAction *>(QStringLiteral("AutomatiskSideskift1"));
    // Put in the wrong state before the menu's signal is sent by hand, so the check shows that
    // opening the menu sets the mark afresh.
    autoTurn->setChecked(false);
    emit arrowMenu->aboutToShow();
    EXPECT_TRUE(autoTurn->isChecked());
}

TEST_F(MainCommands, DoubleClickOnThePageOpensThePageDesignOnlyInEditMode)
{
    // The point (50,500) is left of and below both objects, so the double click lands on the page
    // itself. The order of the calls is part of the check: the other property windows close before
    // the page design is centred and opened.
    QTest::mouseDClick(form->Siden(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 500));
    EXPECT_EQ(neighbours.calls, (QStringList{QStringLiteral("close properties"), QStringLiteral("centre design"),
                                             QStringLiteral("page design")}));
    neighbours.calls.clear();
    form->setEditMode(false);
    // Calls the handler directly, which also works with the start dialog in front. The two calls
    // cover the two refusals, test mode and then edit mode with the dialog shown, and the one
    // check at the end covers both.
    form->SidenDblClick();
    form->setEditMode(true);
    editor::StartForm()->show();
    form->SidenDblClick();
    EXPECT_TRUE(neighbours.calls.isEmpty());
}

TEST_F(MainCommands, TheAnswerPanelEmptiesOrTakesOneCharacterBack)
{
    // Lives on the stack with the window as parent. It is destroyed at the end of the test, before
    // the window, which takes it out of the window's children so that it is not deleted twice.
    QTextEdit field(form.get());
    field.setPlainText(QStringLiteral("hund"));
    // The character before the cursor is the one taken back, so with the cursor at the end "hund"
    // becomes "hun".
    field.moveCursor(QTextCursor::End);
    form->setAnswerField(&field);
    form->setEditMode(false);
    QTest::mouseClick(form->btnBackspace(), Qt::LeftButton);
    // Lets events that the click has posted be handled before the text is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(field.toPlainText(), QStringLiteral("hun"));
    QTest::mouseClick(form->btnSletTekst(), Qt::LeftButton);
    EXPECT_TRUE(field.toPlainText().isEmpty());
    // The window has to let go of the field before it is destroyed at the end of this function.
    form->setAnswerField(nullptr);
}

TEST_F(MainCommands, TheSaveNoticeHidesUnderThePointer)
{
    QWidget *notice = control("lbSaveas");
    notice->show();
    QTest::mouseMove(notice, QPoint(2, 2));
    // Built and sent by hand, because a widget without mouse tracking gets no moves from Qt while
    // no button is pressed, and moving the real pointer depends on the platform.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(notice->mapToGlobal(QPoint(3, 3))), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(notice, &move);
    EXPECT_TRUE(notice->isHidden());
}

TEST_F(MainCommands, SelectionListsNamingMissingObjectsArePassedBy)
{
    // The unknown name and the empty one stand before the real one, so the move has to step over
    // both and go on. Stopping at the first missing object would leave B1S1 at y=100 instead of
    // 99.
    form->setMeSelectList({QStringLiteral("X9S9"), QString(), QStringLiteral("B1S1")});
    const QPoint before = control("B1S1")->pos();
    QTest::keyClick(form->Siden(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(control("B1S1")->pos(), before - QPoint(0, 1));
}

} // namespace
