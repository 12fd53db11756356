// The page shortcuts and window services of the real main window: page keys, the first
// page, hotspots, paste and copy, Ctrl+M, the lock command, the video height fit and the
// tool window's automatic hiding, ending in the project file and the settings store.

#include "controls/objects/windows_media_player2.h"
#include "core/base/numbers.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/event_sound_commands.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/base/window_commands.h"
#include "editor/mainwindow/editing/object_mouse.h"
#include "editor/open_main_form.h"
#include "editor/project/open_project.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "editor/properties/picture_properties.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/status_check.h"
#include "support/test_project.h"
#include "support/tiny_video.h"
#include "support/waiting_clock_driver.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <QSpinBox>
#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// The three objects cover the three ways a lock can be stored: set, absent and cleared. They stand
// apart from each other on an 800 x 600 page, and open() fills the %1 with 0 or 1.
const char *kWindowCommandsProject = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=3
IgnoreHiddenArrows=%1
[Side1]
Objstr=B1S1 B2S1 B3S1
[Side3]
[B1S1]
left=100
top=100
width=100
height=100
Locked=1
[B2S1]
left=300
top=100
width=100
height=100
[B3S1]
left=500
top=100
width=100
height=100
Locked=0
)";

// Stands in for the services around the window commands. The action calls do no work but write a
// word in the order they come, so a test compares one list to see what ran, how often and in which
// order. autoHide plays the checked menu item of the tool window.
struct WindowCommandsNeighbours : editor::WindowCommandNeighbours
{
    void acFremExecute() override { calls << QStringLiteral("forward"); }
    void acTilbageExecute() override { calls << QStringLiteral("back"); }
    void ToolsPaste() override { calls << QStringLiteral("paste"); }
    void ToolsCopy() override { calls << QStringLiteral("copy"); }
    void ShowToolWindow() override { calls << QStringLiteral("tools shown"); }
    bool ToolWindowAutoHides() override { return autoHide; }
    QStringList calls;
    bool autoHide = true;
};

/// The memory game's turn, running for a number of looks.
struct MemoryTurn : editor::MouseNeighbourServices
{
    // The count goes up before it is compared. With runningLooks at 3, looks 1, 2 and 3 answer
    // true and the fourth answers false, leaving looks at 4. It is mutable because the question
    // itself is const.
    bool MemoryTurnRunning() const override { return ++looks <= runningLooks; }
    mutable int looks = 0;
    int runningLooks = 0;
};

// SetUp() prepares the settings, the language and the recorder; the test then calls open() itself,
// since some tests choose the project's options or open it several times.
class WindowCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(core::SettingsIni().filePath());
        // The tests compare messages word for word in Danish, so the language is fixed here.
        core::setUILanguage(core::Language::Danish);
        editor::setWindowCommandNeighbours(&neighbours);
    }
    void TearDown() override
    {
        // The form goes first, while the clock, the project and the recorder it may still call are
        // alive. The waiting driver goes before the clock it was made after.
        form.reset();
        waits.reset();
        clock.reset();
        editor::FreeStartForm();
        editor::setWindowCommandNeighbours(nullptr);
        // The fixture clears this pointer as well, so a test that ends early cannot leave it
        // pointing at one of its own local objects.
        editor::setMouseNeighbours(nullptr);
    }

    // Brings the window to the state the tests count on: project loaded, edit mode, page 1 on show
    // at 800 x 600, and time standing still until a test moves it. Release the form before calling
    // this again, because the old project is replaced on the first line.
    void open(bool ignoreHiddenArrows = false)
    {
        project = std::make_unique<test::TestProject>(
            QString::fromUtf8(kWindowCommandsProject).arg(QLatin1String(ignoreHiddenArrows ? "1" : "0")));
        // The page list starts with page 3, so the first page is not page 1.
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Tre\r\nEn\r\nSlut\r\n");
        // The two files match line by line: the title "Tre" belongs to page 3 and "En" to page 1.
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), "3\r\n1\r\n1000000\r\n");
        form = test::StartMainFormOn(project->projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        // The manual clock takes over after the project has loaded, so the load itself does not
        // run on it.
        clock = std::make_unique<test::ManualClockScope>(1000000);
        waits = std::make_unique<test::WaitingClockDriver>(10);
        form->setEditMode(true);
        form->setCurrentPage(1);
        editor::projectNeighbours().ShowPage(1);
        form->resize(800, 600);
        // Finding the first object shows that page 1 was really built, not just set as the current
        // number.
        ASSERT_TRUE(control("B1S1"));
    }

    // Looks the object up afresh by name and gives null when the form has none. Fetch it again
    // after a page is shown rather than keeping an old pointer.
    QWidget *control(const QString &name) const { return form->findChild<QWidget *>(name); }

    /// Page 1 holds only the video V1S1 at (50, 50), 320 x 100, playing `avi`; the video is
    /// selected and its picture size known (null when it never is).
    controls::TWindowsMediaPlayer2 *showSelectedVideo(const QByteArray &avi)
    {
        // The file and the keys must be in place before the page is shown again, since that is
        // when the player is made from them.
        project->writeDataFile(QStringLiteral("billeder/V1S1.avi"), avi);
        core::IniDocument &ini = form->ProjectIni();
        for (const char *key : {"left", "top"})
            ini.writeInteger(QStringLiteral("V1S1"), QLatin1String(key), 50);
        ini.writeInteger(QStringLiteral("V1S1"), QStringLiteral("width"), 320);
        ini.writeInteger(QStringLiteral("V1S1"), QStringLiteral("height"), 100);
        // Overwriting the object list is what takes the three template objects off the page; their
        // own sections stay in the project file.
        ini.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("V1S1"));
        EXPECT_TRUE(test::Succeeded(ini.updateFile()));
        editor::projectNeighbours().ShowPage(1);
        auto *video = qobject_cast<controls::TWindowsMediaPlayer2 *>(control(QStringLiteral("V1S1")));
        // The three conditions are tried in order and the first that fails gives null. The picture
        // size arrives some time after the player is made, hence the wait of up to ten seconds;
        // the fits need that size.
        if (!video || !editor::SelectObjectByName(QStringLiteral("V1S1"))
            || !QTest::qWaitFor([video] { return video->imageSourceWidth() > 0; }, 10000))
            return nullptr;
        return video;
    }
    QAction *item(const char *name) const { return editor::MainMenuItem(form.get(), name); }
    // Loads the project file from disk instead of asking the form's open document, so a lock that
    // was changed in memory but not saved is noticed. An absent key counts as unlocked.
    bool storedLock(const char *name) const
    {
        core::IniDocument doc;
        EXPECT_TRUE(test::Succeeded(doc.load(project->projectFile())));
        return doc.readBool(QLatin1String(name), QStringLiteral("Locked"), false);
    }

    // The recorder and the project are declared before the form, and TearDown() keeps the same
    // order by releasing the form first.
    WindowCommandsNeighbours neighbours;
    std::unique_ptr<test::TestProject> project;
    std::unique_ptr<editor::TMainForm> form;
    std::unique_ptr<test::ManualClockScope> clock;
    std::unique_ptr<test::WaitingClockDriver> waits;
};

} // namespace

// Page Down reaches the forward arrow's action through the shortcut the project load set;
// a hidden arrow stops it only in test mode, and only without IgnoreHiddenArrows.
TEST_F(WindowCommands, PageKeysTurnThePageUnlessTheArrowIsHiddenInTestMode)
{
    const struct {
        const char *what;
        bool ignoreHidden;
        bool editMode;
        bool arrowShown;
        bool turns;
    } cases[] = {
        {"test mode, arrow shown", false, false, true, true},
        {"test mode, arrow hidden", false, false, false, false},
        {"test mode, arrow hidden, IgnoreHiddenArrows", true, false, false, true},
        {"edit mode, arrow hidden", false, true, false, true},
    };
    // Every case opens a project of its own, because IgnoreHiddenArrows is filled in when the file
    // is written.
    for (const auto &c : cases) {
        open(c.ignoreHidden);
        form->setEditMode(c.editMode);
        form->Frem()->setVisible(c.arrowShown);
        form->Tilbage()->setVisible(c.arrowShown);
        // Cleared after the setup, so that just the two key presses below are counted.
        neighbours.calls.clear();
        form->activateWindow();
        // A shortcut is served in the active window; without this wait a missing page turn could
        // be the window system's doing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_PageDown);
        QTest::keyClick(form.get(), Qt::Key_PageUp);
        EXPECT_EQ(neighbours.calls, c.turns ? (QStringList{QStringLiteral("forward"), QStringLiteral("back")})
                                            : QStringList())
            << c.what;
        // The form must be gone before the next round's open() replaces the project beneath it.
        form.reset();
    }
}

TEST_F(WindowCommands, PageKeysWaitForTheMemoryTurnAndStopForMediaWindowsClickDelayAndThePickingPage)
{
    core::ScopedScriptedDialogs messages;
    open();
    form->Frem()->show();

    MemoryTurn memory;
    memory.runningLooks = 3;
    editor::setMouseNeighbours(&memory);
    item("frem1")->trigger();
    // The command has returned although the turn still runs, so nothing may be recorded yet.
    EXPECT_TRUE(neighbours.calls.isEmpty()) << "the key's handler does not wait for the turn";
    clock->pass(100);
    // Three looks find the turn running and the fourth finds it over, which is when the page
    // turns.
    EXPECT_EQ(memory.looks, 4) << "the page turns only after the turn has run out";
    EXPECT_EQ(neighbours.calls, QStringList{QStringLiteral("forward")});
    editor::setMouseNeighbours(nullptr);

    neighbours.calls.clear();
    {
        QWidget thumbs;
        editor::registerToolWindow(QStringLiteral("TfmThumbViewer"), &thumbs);
        thumbs.show();
        // With the viewer shown the forward command is stopped; once it is hidden the back command
        // gets through. The list below therefore holds "back" alone.
        item("frem1")->trigger();
        thumbs.hide(); // a media window made but not shown leaves the keys alone
        item("tilbage1")->trigger();
    }
    EXPECT_EQ(neighbours.calls, QStringList{QStringLiteral("back")});

    neighbours.calls.clear();
    form->timers().tiClickDelay->start();
    item("frem1")->trigger();
    // The first timer is stopped before the second starts, so each of them has to stop the command
    // by itself. The list stays empty through both.
    form->timers().tiClickDelay->stop();
    form->timers().tiChangingPage->start();
    item("frem1")->trigger();
    form->timers().tiChangingPage->stop();
    EXPECT_TRUE(neighbours.calls.isEmpty());

    form->setCurrentPage(10000);
    item("frem1")->trigger();
    EXPECT_TRUE(neighbours.calls.isEmpty());
    // On page 10000 the command answers with a message instead of a page turn. The count of one
    // also shows that the refusals before it were silent.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().front().text,
              QStringLiteral("Klik på \"Retur\" for at komme tilbage til projektsiderne"));
}

TEST_F(WindowCommands, FirstPageShowsTheFirstPageOfTheListAndHidesTheEndPanelAndBackArrow)
{
    open();
    auto *endPanel = form->findChild<QWidget *>(QStringLiteral("pnlSlut"));
    // The panel and the arrow are shown first, so that finding them hidden afterwards is the
    // command's work.
    endPanel->show();
    form->Tilbage()->show();
    item("side11")->trigger();
    // Page 3 is the first line of st.qtt; a command that went to the lowest page number would give
    // 1.
    EXPECT_EQ(form->CurrentPage(), 3);
    // isHidden() tells whether the widget itself was hidden, while isVisible() would also be false
    // because of a hidden parent.
    EXPECT_TRUE(endPanel->isHidden());
    EXPECT_TRUE(form->Tilbage()->isHidden());
}

TEST_F(WindowCommands, HotspotIsMadeInEditModeOnlyAndPasteWaitsForARunningPaste)
{
    core::ScopedScriptedDialogs messages;
    open();
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("B1S1")));
    const QStringList before = form->meObject();
    item("Hotspot1")->trigger();
    // The new object is added at the end of the page's list, which is why its name is read from
    // there.
    ASSERT_EQ(form->meObject().size(), before.size() + 1);
    const QString hotspot = form->meObject().last();
    EXPECT_TRUE(hotspot.startsWith(QLatin1Char('Q'))) << hotspot.toStdString();
    // The selection has left the object that was chosen before the command.
    EXPECT_NE(form->SelectObject().Ctrl, control(QStringLiteral("B1S1")));

    form->setEditMode(false);
    item("Hotspot1")->trigger();
    // In test mode the list keeps the size it got from the first hotspot, and the user is told
    // why.
    EXPECT_EQ(form->meObject().size(), before.size() + 1);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("Projektet er ikke i \"Redigeringstilstand\""));

    // A paste still running is told by its flag; the hourglass of other work stops nothing.
    form->setPasteInProgress(true);
    // Of the three paste commands the first is dropped because of the flag, the second passes in
    // spite of the hourglass and the third passes with neither. That makes two pastes before the
    // copy. The form is still in test mode, which stops none of them.
    item("Paste")->trigger();
    form->setPasteInProgress(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    item("Paste")->trigger();
    QApplication::restoreOverrideCursor();
    item("Paste")->trigger();
    item("Copy1")->trigger();
    EXPECT_EQ(neighbours.calls, (QStringList{QStringLiteral("paste"), QStringLiteral("paste"), QStringLiteral("copy")}));
}

TEST_F(WindowCommands, CtrlMMinimisesAndThenMaximisesShowingTheToolWindowEachTime)
{
    open();
    // Starting from a maximised window makes the first command minimise; the second then has to
    // bring the maximised state back.
    form->showMaximized();
    item("maximini1")->trigger();
    EXPECT_TRUE(form->isMinimized());
    item("maximini1")->trigger();
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(neighbours.calls, (QStringList{QStringLiteral("tools shown"), QStringLiteral("tools shown")}));
}

// The menu was opened for the first object, which is locked, so its lock item is ticked:
// the command unlocks all three, and their lock signs are drawn again.
TEST_F(WindowCommands, LockItemFollowsTheObjectTheMenuWasOpenedForAndSetsEverySelectedObject)
{
    open();
    const QStringList names{QStringLiteral("B1S1"), QStringLiteral("B2S1"), QStringLiteral("B3S1")};
    for (const QString &name : names)
        form->CreateSelectionPoints(control(name));
    form->setMeSelectList(names);
    // An object's lock sign is the label named "L" plus the object's name, such as LB1S1. A
    // missing label gives an empty image, which differs from a drawn sign.
    const auto lockSign = [this](const QString &name) {
        auto *sign = form->findChild<QLabel *>(QStringLiteral("L") + name);
        return sign ? sign->pixmap().toImage() : QImage();
    };
    // Both signs are taken before any command runs: B2S1 has no Locked key and shows the open one,
    // B1S1 has Locked=1 and shows the closed one. If the two were alike, the comparisons below
    // would prove nothing.
    const QImage openSign = lockSign(QStringLiteral("B2S1"));
    const QImage closedSign = lockSign(QStringLiteral("B1S1"));
    ASSERT_NE(openSign, closedSign);

    // The tick is set from the object the menu belongs to, and the command reads its direction
    // from it, so this call has to come before each trigger.
    form->UpdateObjectMenuChecks(QStringLiteral("B1S1"));
    item("lockToPage5")->trigger();
    for (const QString &name : names) {
        EXPECT_FALSE(storedLock(name.toUtf8().constData())) << name.toStdString();
        EXPECT_EQ(lockSign(name), openSign) << name.toStdString();
    }

    // All three are unlocked now, so for B2S1 the item is not ticked and the same command locks
    // them all, B1S1 and B3S1 included.
    form->UpdateObjectMenuChecks(QStringLiteral("B2S1"));
    item("lockToPage5")->trigger();
    for (const QString &name : names) {
        EXPECT_TRUE(storedLock(name.toUtf8().constData())) << name.toStdString();
        EXPECT_EQ(lockSign(name), closedSign) << name.toStdString();
    }

    // A name without an object on the page is written and passed over.
    form->setMeSelectList({QStringLiteral("B9S1"), QStringLiteral("B2S1")});
    form->UpdateObjectMenuChecks(QStringLiteral("B2S1"));
    item("lockToPage5")->trigger();
    // B2S1 was locked by the step before and stands after the missing name in the list, so its
    // unlocking shows that the loop went on.
    EXPECT_FALSE(storedLock("B2S1"));
}

// Puts a plain widget in the tool window's place under its registered name, so its position can be
// read directly. The widget is a member and outlives the form, which TearDown() releases.
class ToolWindowHiding : public WindowCommands
{
protected:
    void SetUp() override
    {
        WindowCommands::SetUp();
        open();
        form->move(0, 40);
        // The top of 30 is the number the first test below expects to find stored and then
        // restored.
        tools.move(10, 30);
        tools.show();
        editor::registerToolWindow(QStringLiteral("TTools1"), &tools);
    }
    // Sends the page a move with no button held, at a height counted from the page's own top. The
    // event is delivered before the call returns, so a test may check the result on the next line.
    void movePointer(int y)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(300, y), form->Siden()->mapToGlobal(QPointF(300, y)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form->Siden(), &move);
    }
    // Gives 0 when no top has been stored.
    int toolTop() const { return core::SettingsIni().readInteger(QStringLiteral("QTB"), QStringLiteral("ToolTop"), 0); }

    QWidget tools;
};

TEST_F(ToolWindowHiding, BelowTheTopEdgeTheToolWindowHidesAndAtTheEdgeItComesBack)
{
    movePointer(100);
    // Hiding here means moving the window to a fixed top out of sight, not calling hide(). Its
    // former top goes into the settings, from where the way back reads it.
    EXPECT_EQ(tools.y(), editor::kHiddenToolTop);
    EXPECT_EQ(toolTop(), 30);
    movePointer(150); // already hidden: the stored top stays
    // Had the second move stored the current top again, the hidden position would have replaced 30
    // and the window could not come back to its place.
    EXPECT_EQ(toolTop(), 30);
    movePointer(5);
    EXPECT_EQ(tools.y(), 30);

    neighbours.autoHide = false;
    movePointer(100);
    EXPECT_EQ(tools.y(), 30) << "the item is not checked";
    // Switched on again so that test mode is the one thing left that can keep the window in place.
    neighbours.autoHide = true;
    form->setEditMode(false);
    movePointer(100);
    EXPECT_EQ(tools.y(), 30) << "test mode";
}

// A stored top from another screen or a damaged store never puts the window out of reach.
TEST_F(ToolWindowHiding, StoredTopsComeBackOnTheScreen)
{
    const struct {
        int stored;
        int shownAt;
    } cases[] = {{-1000000000, 0}, {1000000000, 40}, {-1, 0}, {25, 25}};
    for (const auto &c : cases) {
        // The order matters: hiding stores the window's real top, so the case's value has to be
        // written after it and before the pointer reaches the edge.
        movePointer(100);
        ASSERT_EQ(tools.y(), editor::kHiddenToolTop);
        core::SettingsIni().writeInteger(QStringLiteral("QTB"), QStringLiteral("ToolTop"), c.stored);
        movePointer(0);
        // Tops above the screen come back at 0 and one far below at 40, while a usable top such as
        // 25 is kept as it is.
        EXPECT_EQ(tools.y(), c.shownAt) << c.stored;
    }
}

TEST_F(ToolWindowHiding, AShowRequestIsServedOnceInEditMode)
{
    core::SettingsStore &settings = core::SettingsIni();
    settings.writeInteger(QStringLiteral("QTB"), QStringLiteral("ToolTop"), 1000000000);
    settings.writeBool(QStringLiteral("QTB"), QStringLiteral("ShowToolsAT"), true);
    // With automatic hiding off and the pointer at 300, far from the edge, the stored request is
    // what brings the window back. The huge stored top is held to 40 on this path too.
    neighbours.autoHide = false;
    tools.move(10, editor::kHiddenToolTop);
    movePointer(300);
    EXPECT_EQ(tools.y(), 40);
    // The key is removed once it has been served, so the next pointer move does not show the
    // window again.
    EXPECT_FALSE(settings.valueExists(QStringLiteral("QTB"), QStringLiteral("ShowToolsAT")));
}

// A video's height after "Tilpas højde": its width times the picture's proportions, plus
// the control bar when the player shows it; nothing while the picture is not known.
TEST_F(WindowCommands, FitHeightGivesAVideoThePictureProportionsAndRoomForTheFullControlBar)
{
    open();
    auto *video = showSelectedVideo(test::MjpegAviBytes(640, 360, 2));
    ASSERT_TRUE(video);

    const struct {
        const char *mode;
        int height;
    } cases[] = {{"full", 244}, {"none", 180}, {"mini", 180}};
    // The picture is 640 x 360, so a width of 320 gives 320 * 360 / 640 = 180. The full control
    // bar adds 64, making 244; the other two modes add nothing.
    for (const auto &c : cases) {
        video->setUiMode(QLatin1String(c.mode));
        // The height is set back to 100 in each round. Otherwise "mini" would begin with the 180
        // left by "none" and pass even if the command did nothing.
        video->resize(320, 100);
        form->Tilpashjde1Click();
        EXPECT_EQ(video->height(), c.height) << c.mode;
        core::IniDocument stored;
        // The file is loaded anew in each round to show that the height was saved, not just given
        // to the control.
        ASSERT_TRUE(test::Succeeded(stored.load(project->projectFile())));
        EXPECT_EQ(stored.readInteger(QStringLiteral("V1S1"), QStringLiteral("height"), -1), c.height) << c.mode;
    }

    // Without media there are no proportions: the video keeps its size and its keys.
    video->setURL(QString());
    // The player lets go of the picture size some time after its address is emptied, so the test
    // waits for 0 before it asks for the fit.
    ASSERT_TRUE(QTest::qWaitFor([video] { return video->imageSourceWidth() == 0; }, 5000));
    video->resize(320, 100);
    // Comparing the whole file byte by byte catches a write to any key, not just to the height.
    const QByteArray before = project->projectFileBytes();
    form->Tilpashjde1Click();
    EXPECT_EQ(video->height(), 100);
    EXPECT_EQ(project->projectFileBytes(), before);
}

// The picture window's size commands on a selected video: its natural size is its picture's,
// and the fit to the page keeps the picture's proportions inside the margin and adds the
// control bar only when the player shows it in full.
TEST_F(WindowCommands, PictureWindowSizeCommandsGiveAVideoItsPictureSizeAndFitItToThePage)
{
    open();
    auto *video = showSelectedVideo(test::MjpegAviBytes(640, 360, 2));
    ASSERT_TRUE(video);
    editor::TfmEgenskBillede *window = editor::fmEgenskBillede();

    // The window's commands work on the list of selected names, so the video is entered there as
    // well as being selected.
    form->setMeSelectList({QStringLiteral("V1S1")});
    QTest::mouseClick(window->btnNatSize, Qt::LeftButton);
    EXPECT_EQ(video->size(), QSize(640, 360));

    const QSize client = form->size();
    const int margin = window->seMargen->value();
    // The page must be taller in proportion than the picture, here 600 / 800 = 0.75 against
    // 0.5625. Then the width is the limit, and the sums below hold.
    ASSERT_LT(360.0 / 640, double(client.height()) / client.width()) << "the fixture fits by width";
    const struct {
        const char *mode;
        int bar;
    } cases[] = {{"full", 64}, {"none", 0}};
    for (const auto &c : cases) {
        video->setUiMode(QLatin1String(c.mode));
        QTest::mouseClick(window->btnTilpasTilSide, Qt::LeftButton);
        const int width = client.width() - 2 * margin;
        EXPECT_EQ(video->width(), width) << c.mode;
        // With a margin of 20, for example, the width is 800 - 40 = 760 and the height 760 * 360 /
        // 640 = 427.5, rounded to 428. The full bar brings it to 492.
        EXPECT_EQ(video->height(), core::roundHalfEven(width * 360 / 640.0) + c.bar) << c.mode;
    }
}

// Deleting the click sound of a playing video stops the video before its files change.
TEST_F(WindowCommands, DeletingAPlayingVideosSoundStopsTheVideo)
{
    open();
    // The sound has to exist as a file, since its removal is checked below; its content is just
    // four letters.
    project->writeDataFile(QStringLiteral("lyd/V1S1.wav"), QByteArray("RIFF"));
    auto *video = showSelectedVideo(test::MjpegAviBytes(64, 48, 40));
    ASSERT_TRUE(video);
    video->play();
    // State 3 must be reached first. A video that never began to play would meet the last check
    // without having been stopped.
    ASSERT_TRUE(QTest::qWaitFor([video] { return video->playState() == 3; }, 10000));

    core::ScopedScriptedDialogs dialogs;
    // The answer is laid ready before the command asks its question, so no real dialog waits for a
    // user.
    dialogs.answerQuestion(true);
    EXPECT_TRUE(editor::DeleteEventSound(QStringLiteral("MusKlik"), QStringLiteral("V1S1")));
    EXPECT_FALSE(QFileInfo::exists(project->dataFolder() + QStringLiteral("lyd/V1S1.wav")));
    EXPECT_NE(video->playState(), 3);
}

// The grip resize of a video ends in the same fit: the height follows the new width.
TEST_F(WindowCommands, GripResizeOfAVideoFitsItsHeight)
{
    open();
    project->writeDataFile(QStringLiteral("billeder/V1S1.avi"), test::MjpegAviBytes(640, 360, 2));
    core::IniDocument &ini = form->ProjectIni();
    const QStringList keys{QStringLiteral("left=50"), QStringLiteral("top=50"), QStringLiteral("width=320"),
                           QStringLiteral("height=100")};
    // Each entry is split at its equals sign: "width=320" becomes the key width and the value 320.
    for (const QString &key : keys)
        ini.writeString(QStringLiteral("V1S1"), key.section(QLatin1Char('='), 0, 0), key.section(QLatin1Char('='), 1));
    ini.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("V1S1"));
    ASSERT_TRUE(test::Succeeded(ini.updateFile()));
    editor::projectNeighbours().ShowPage(1);
    auto *video = qobject_cast<controls::TWindowsMediaPlayer2 *>(control(QStringLiteral("V1S1")));
    ASSERT_TRUE(video);
    ASSERT_TRUE(QTest::qWaitFor([video] { return video->imageSourceWidth() > 0; }, 10000));
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("V1S1")));
    // The grips are placed around the video first, so that the grip fetched next is at hand for
    // this object.
    form->PlaceResizeGrips(video);

    QWidget *grip = control(QStringLiteral("shaD"));
    // Builds a mouse event for the grip from a point in its own coordinates. The screen position
    // is worked out at the moment of sending, so it follows a grip that has moved since the last
    // event. The last argument lists the buttons still held, which is why the release passes none.
    const auto send = [grip](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), grip->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(grip, &event);
    };
    send(QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton);
    send(QEvent::MouseMove, {80, 10}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {80, 10}, Qt::NoButton);
    // The drag must have changed the width, or the height check would say nothing about following
    // it. The exact width is left open: at 400, for instance, the height would be 225 + 64 = 289,
    // the control bar being counted in because no other mode was set.
    ASSERT_NE(video->width(), 320);
    EXPECT_EQ(video->height(), core::roundHalfEven(video->width() * 360 / 640.0) + 64);
}
