// Moving and sizing on a page of the real main window in edit mode: drags, grips, rubber
// band and the hidden menu's commands, ending in the project file.

#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/object_selection.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/mainwindow/editing/move_size_commands.h"
#include "editor/mainwindow/editing/move_size_neighbours.h"
#include "editor/mainwindow/editing/outline_frame.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/open_project.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "support/status_check.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;
using editor::movesize::Frame;

namespace {

// Four objects well apart on an 800 by 600 page, so a drag in a test can meet just the object it
// aims at. %1 and %2 are filled by openWithLockKeys: the first belongs to the page, the second to
// B1S1 alone, so T1S1, K1S1 and Q1S1 carry no Locked key.
const char *kMoveSizePage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=B1S1 T1S1 K1S1 Q1S1
LockScanObjects=%1
[B1S1]
left=100
top=100
width=200
height=100
fileext=.png
Locked=%2
[T1S1]
left=400
top=100
width=200
height=100
[K1S1]
left=100
top=400
width=120
height=40
Caption=Knap
[Q1S1]
left=400
top=400
width=60
height=60
)";

// Plays the label editor and the picture window for the commands under test. What a command sets
// through SetLabelEditorFontAndWidth comes back from the getters, so a second command in the same
// test starts from the first one's result.
struct MoveSizeNeighbours : editor::MoveSizeNeighbourServices
{
    // Room kept free on each side when a picture is fitted to the page; CentreAndFitToThePage sets
    // it to 5.
    int margin = 0;
    // A label editor, once a test opens one: its font and its window's width.
    bool labelEditor = false;
    QFont font;
    int windowWidth = 0;
    bool LabelEditorAvailable() override { return labelEditor; }
    int LabelEditorWindowWidth() override { return windowWidth; }
    // This is the 30 between the two widths the label test expects: the window gets widest + 230
    // while the stored box gets widest + 200.
    int LabelEditorPanelWidth() override { return 30; }
    QFont LabelEditorFont() override { return font; }
    // The longer second line decides the measured width. The lines match the text file the label
    // test writes, so keep the two alike.
    QStringList LabelEditorLines() override { return {QStringLiteral("Hej"), QStringLiteral("Hej med dig")}; }
    void SetLabelEditorFontAndWidth(const QFont &f, int width) override
    {
        font = f;
        windowWidth = width;
    }
    QStringList buttonPictures;
    int PictureWindowMargin() override { return margin; }
    void AddButtonImageFromFile(QWidget *button, const QString &file) override
    {
        // Button and picture go into one string so that a test checks the pairing at once. The
        // folder is left out, as the expected value must not depend on where the test project
        // lies.
        buttonPictures << button->objectName() + QLatin1Char('=') + QFileInfo(file).fileName();
    }
};

// Opens the page above in a real main window and drives it with sent mouse events, direct drag
// calls or menu actions. Results are read from the live controls, from the undo store and from the
// file on disk. The neighbours, move step, outline frame and drag flags live outside the form,
// which is why set-up and tear-down handle them separately.
class MoveSize : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        // Removed before a form is opened, so that settings left on disk by an earlier test cannot
        // steer this one.
        QFile::remove(core::SettingsIni().filePath());
        core::setUILanguage(core::Language::Danish);
        editor::setMoveSizeNeighbours(&neighbours);
        editor::setMoveStep(1);
    }
    void TearDown() override
    {
        // The form goes first, while the neighbours it may call are still registered. They are a
        // member of this fixture, so the registered pointer must be cleared before the fixture
        // dies. The drag flags are reset too, because a test that stops at a failed ASSERT in
        // mid-drag would leave them set for the next.
        form.reset();
        waits.reset();
        clock.reset();
        editor::FreeStartForm();
        editor::setMoveSizeNeighbours(nullptr);
        editor::setMoveStep(1);
        editor::setObjectDragActive(false);
        editor::setGripDragActive(false);
    }

    void open(bool lockScan = true, bool locked = false, QSize pictureFile = {400, 200})
    {
        openWithLockKeys(lockScan ? "1" : "0", locked ? "1" : "0", pictureFile);
    }
    // Takes the lock keys as raw text, so that a test can also write values that are no number,
    // such as "ja".
    void openWithLockKeys(const char *lockScan, const char *locked, QSize pictureFile = {400, 200})
    {
        openEditPage(QString::fromUtf8(kMoveSizePage).arg(QLatin1String(lockScan), QLatin1String(locked)),
                     QStringLiteral("B1S1"), pictureFile);
        // A failed ASSERT in openEditPage only leaves that function; without this check the lookup
        // below would go on with a form that may not exist.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(control("B1S1"));
        // The frame is kept outside the form, and some tests open several forms in a row, so each
        // opening starts without a frame.
        editor::ClearOutlineFrame();
    }

    // Gives null when the page has no such object. The pointer is only good as long as the control
    // lives, so look it up again after a step that may rebuild the page.
    QWidget *control(const char *name) const { return form->findChild<QWidget *>(QLatin1String(name)); }
    /// Black dots of the frame on the window down the column x from y1 to y2.
    int blackDots(int x, int y1, int y2) const
    {
        // One grab serves the whole column. Both ends count, so 100 to 198 looks at 99 pixels, and
        // only pure black is taken: a dotted line gives roughly a part of the height, which is why
        // tests compare with 0 or "more than 20".
        const QImage shot = form->grab().toImage();
        int dots = 0;
        for (int y = y1; y <= y2; ++y)
            dots += shot.pixelColor(x, y) == QColor(Qt::black);
        return dots;
    }
    // Grips are found by object name among the form's children, just as page objects are.
    QWidget *grip(const char *name) const { return control(name); }
    void select(const char *name)
    {
        // A failed ASSERT here leaves only this helper: the test is marked as failed but runs on
        // with the old selection.
        ASSERT_TRUE(editor::SelectObjectByName(QLatin1String(name)));
    }
    /// The keys on disk, as the next session reads them.
    QRect stored(const char *name) const
    {
        // Loads a fresh document from disk instead of asking the form, so a change that was made
        // in memory but not written fails the test. A missing key reads as -1.
        core::IniDocument doc;
        EXPECT_TRUE(test::Succeeded(doc.load(project->projectFile())));
        const QString s = QLatin1String(name);
        return {doc.readInteger(s, QStringLiteral("left"), -1), doc.readInteger(s, QStringLiteral("top"), -1),
                doc.readInteger(s, QStringLiteral("width"), -1), doc.readInteger(s, QStringLiteral("height"), -1)};
    }
    // Compare the count before and after a step rather than with a fixed number, as opening the
    // page is not promised to leave the history empty.
    int undoEntries() const { return int(editor::undoStore().history().size()); }

    // Delivers the event at once, without an event queue, and does not move the real cursor; code
    // that asks for the cursor's position needs QCursor::setPos as well. For a release, buttons
    // must be NoButton, since it tells what is still held down.
    static void send(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    /// Presses a grip, moves the pointer to (x, y) inside it and releases there.
    void dragGrip(const char *name, QPoint to)
    {
        // The press lands at 1,1 and the target point is counted in the grip's own coordinates.
        // For a grip at 294,194 a target of 100,60 therefore means 394,254 on the page.
        QWidget *g = grip(name);
        send(g, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton);
        send(g, QEvent::MouseMove, to, Qt::LeftButton);
        send(g, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    /// The object drag as the object's press and release run it.
    void dragObject(const char *name, QPoint press, QPoint to)
    {
        // The order matters: selecting and placing the grips sets up the frame, PressPoint gives
        // the point the shift is counted from, and the cursor is put at the release point before
        // the drag is ended, because what lies under it can decide the outcome. Only
        // ApplyOutlineFrame at the end moves the control.
        QWidget *c = control(name);
        select(name);
        form->PlaceResizeGrips(c);
        form->PressPoint = press;
        editor::setObjectDragActive(true);
        editor::DragOutlineFrame(c, to.x(), to.y());
        QCursor::setPos(c->mapToGlobal(to));
        editor::EndOutlineDrag(to.x(), to.y(), c);
        editor::ApplyOutlineFrame(c);
    }

    MoveSizeNeighbours neighbours;
    core::ScopedScriptedDialogs messages;
};

} // namespace

TEST_F(MoveSize, ObjectDragFollowsTheGridAndTheLockRule)
{
    // Only the pair 1 and 1 holds the object in place; either key alone lets it move.
    const struct { const char *lockScan, *locked; bool moves; } cases[] = {
        {"1", "0", true}, {"1", "1", false}, {"0", "1", true},
        // Keys that cannot be read count as unlocked.
        {"ja", "1", true}, {"1", "ja", true}};
    for (const auto &c : cases) {
        openWithLockKeys(c.lockScan, c.locked);
        QWidget *picture = control("B1S1");
        select("B1S1");
        form->PlaceResizeGrips(picture);
        form->PressPoint = {10, 10};
        editor::setObjectDragActive(true);
        // From press 10,10 to 13,35 the shift is 3 and 25, so the plain corner would be 103,125.
        // The expected top is 120: that axis lands on the grid while the left edge stays at 103,
        // and the frame keeps its 200 by 100.
        editor::DragOutlineFrame(picture, 13, 35);
        const Frame expected = c.moves ? Frame{103, 120, 303, 220} : Frame{100, 100, 300, 200};
        EXPECT_EQ(editor::OutlineFrame(), expected) << c.lockScan << c.locked;
        if (c.moves) {
            // Column 100 held the old left edge and column 103 holds the new one, so the two
            // counts together show that the frame moved and was not drawn twice.
            EXPECT_EQ(blackDots(100, 100, 198), 0) << "the old frame went as the new one came";
            EXPECT_GT(blackDots(103, 121, 218), 20);
        } else {
            EXPECT_GT(blackDots(100, 100, 198), 20) << "the frame stays around the locked object";
        }
        EXPECT_EQ(picture->pos(), QPoint(100, 100)) << "the control waits for the release";
        editor::EndOutlineDrag(13, 35, picture);
        EXPECT_FALSE(editor::ObjectDragActive());
        // The next case needs a window of its own, opened with other lock keys.
        form.reset();
    }
}

TEST_F(MoveSize, FrameShowsOnThePageUntilToggledAgainAndSurvivesARepaint)
{
    open();
    QWidget *text = control("T1S1");
    select("T1S1");
    form->PlaceResizeGrips(text);
    // The dotted left edge runs down x = 400 from 100 to 198.
    form->repaint();
    EXPECT_GT(blackDots(400, 100, 198), 20) << "the frame is drawn and a repaint keeps it";
    // Column 400 is also the text field's own left edge. That it holds no black once the frame is
    // off proves that the dots counted above belonged to the frame.
    editor::ToggleOutlineFrame();
    EXPECT_EQ(blackDots(400, 100, 198), 0);
}

// The shift is 60 and 320, which brings the frame's corner to 160,420 and the cursor to 170,430.
// Both lie on K1S1, which covers 100 to 220 across and 400 to 440 down.
TEST_F(MoveSize, ReleasingAPictureOverAButtonGivesTheButtonThePicture)
{
    open();
    QWidget *picture = control("B1S1");
    // Dragged from 10,10 to the middle of K1S1 at 160,420.
    dragObject("B1S1", {10, 10}, {70, 330});
    EXPECT_EQ(neighbours.buttonPictures, QStringList{QStringLiteral("K1S1=B1S1.png")});
    EXPECT_EQ(picture->geometry(), QRect(100, 100, 200, 100)) << "the picture stays put";

    // Released over nothing, the same drag moves a text field.
    QWidget *text = control("T1S1");
    dragObject("T1S1", {10, 10}, {13, 35});
    EXPECT_EQ(text->geometry(), QRect(403, 120, 200, 100));
}

TEST_F(MoveSize, CornerGripKeepsAPicturesProportionsAndStoresTheNewSize)
{
    open();
    select("B1S1");
    // Height over width of the picture: the new width of 300 gives a height of 150, whatever the
    // pointer's own height was.
    form->fObjects = 0.5;
    form->PlaceResizeGrips(control("B1S1"));
    const int before = undoEntries();
    // shaD sits at 294,194; 100 + 294 + 7 snaps the right edge to 400: 300 wide.
    dragGrip("shaD", {100, 60});
    EXPECT_EQ(control("B1S1")->geometry(), QRect(100, 100, 300, 150));
    EXPECT_EQ(stored("B1S1"), QRect(100, 100, 300, 150));
    // A whole drag is one undo step, however many moves it took.
    EXPECT_EQ(undoEntries(), before + 1);
    EXPECT_FALSE(editor::GripDragActive());
    EXPECT_TRUE(grip("shaD")->isVisible());
    // The grip follows the new corner and sits 6 pixels inside it: 400 - 6 and 250 - 6.
    EXPECT_EQ(grip("shaD")->pos(), QPoint(394, 244));

    // The same drag on a text field follows the pointer on both axes.
    select("T1S1");
    form->PlaceResizeGrips(control("T1S1"));
    // Here the grip starts at 594,194. Across, 594 + 100 + 7 = 701 snaps to 700, giving a width of
    // 300; down, 194 + 60 + 7 = 261 snaps to 260, giving a height of 160.
    dragGrip("shaD", {100, 60});
    EXPECT_EQ(stored("T1S1"), QRect(400, 100, 300, 160));
}

TEST_F(MoveSize, GripDraggedPastTheOppositeEdgeShowsThePageAgainUnchanged)
{
    open();
    select("T1S1");
    form->PlaceResizeGrips(control("T1S1"));
    const QByteArray before = project->projectFileBytes();
    // shaA at 400,100 dragged to 700: past the right edge at 600.
    dragGrip("shaA", {300, 0});
    // Looked up after the drag and checked for null, as the page is shown again and an earlier
    // pointer might not be the control now on it.
    QWidget *text = control("T1S1");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->geometry(), QRect(400, 100, 200, 100));
    EXPECT_EQ(stored("T1S1"), QRect(400, 100, 200, 100));
    EXPECT_FALSE(editor::GripDragActive());
    EXPECT_EQ(blackDots(700, 101, 197), 0) << "the inverted frame is gone with the repaint";
}

// The band from 50 to 350 holds B1S1 whole, while T1S1 begins at 400 across and K1S1 at 400 down,
// so B1S1 alone is the right answer in both directions.
TEST_F(MoveSize, RubberBandOnThePagePicksTheSameObjectsEitherWay)
{
    open();
    for (const auto &band : {std::pair{QPoint(50, 50), QPoint(350, 350)}, std::pair{QPoint(350, 350), QPoint(50, 50)}}) {
        form->DeselectAllObjects();
        form->setMeSelectList({});
        // Sets up by hand what a press on the page leaves behind: the active flag, the press point
        // and a frame with no extent at that point.
        form->RubberBandActive = true;
        form->PressPoint = band.first;
        editor::setOutlineFrame({band.first.x(), band.first.y(), band.first.x(), band.first.y()});
        send(form->Siden(), QEvent::MouseMove, band.second, Qt::LeftButton);
        // The frame keeps the corners as dragged. In the second run it is 350,350 to 50,50, with
        // left greater than right, so code that picks objects from it has to put the corners in
        // order itself.
        EXPECT_EQ(editor::OutlineFrame(), (Frame{band.first.x(), band.first.y(), band.second.x(), band.second.y()}));
        // A key release ends the band at the cursor.
        QCursor::setPos(form->mapToGlobal(band.second));
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        form->FormKeyUp(&up);
        EXPECT_EQ(form->meSelectList(), QStringList{QStringLiteral("B1S1")});
        // The band's left edge, whichever corner it started from, is erased.
        const int left = std::min(band.first.x(), band.second.x() - 2);
        EXPECT_EQ(blackDots(left, 60, 340), 0);
        form->RubberBandActive = false;
    }
    // A band holding only K1S1's top-right corner (220,400) picks nothing.
    form->setMeSelectList({});
    form->PressPoint = {200, 380};
    editor::EndRubberBand(300, 420);
    EXPECT_TRUE(form->meSelectList().isEmpty());
}

// T1S1 was selected already, so it keeps its first place and is not listed again; the rest follow
// in the page's Objstr order.
TEST_F(MoveSize, SelectAllListsEveryObjectOnce)
{
    open();
    form->setMeSelectList({QStringLiteral("T1S1")});
    editor::SelectAllObjects();
    EXPECT_EQ(form->meSelectList(), (QStringList{"T1S1", "B1S1", "K1S1", "Q1S1"}));
    EXPECT_FALSE(form->SelectObject().Ctrl);
}

TEST_F(MoveSize, ArrowKeysMoveEverySelectedObjectWithAnUndoStepEach)
{
    open();
    editor::setMoveStep(10);
    // The gone name stands in the middle on purpose: Q1S1 after it must still move, so the command
    // has to skip the name and not stop there.
    form->setMeSelectList({QStringLiteral("B1S1"), QStringLiteral("T1S1"), QStringLiteral("Gone"), QStringLiteral("Q1S1")});
    const int before = undoEntries();
    auto *right = form->findChild<QAction *>(QStringLiteral("hjre1"));
    ASSERT_TRUE(right);
    EXPECT_EQ(right->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Right));
    right->trigger();
    EXPECT_EQ(undoEntries(), before + 3) << "the name of a gone object is passed by";
    EXPECT_EQ(stored("B1S1").topLeft(), QPoint(110, 100));
    EXPECT_EQ(stored("T1S1").topLeft(), QPoint(410, 100));
    EXPECT_EQ(stored("Q1S1").topLeft(), QPoint(410, 400));
    // K1S1 was not selected and must keep its place.
    EXPECT_EQ(stored("K1S1").topLeft(), QPoint(100, 400));
}

// Other tests trigger these actions by object name, which would still work if a shortcut had
// slipped to another action. This table ties names to keys.
TEST_F(MoveSize, HiddenMenuCarriesEveryCommandWithItsShortcut)
{
    open();
    const struct { const char *name; QKeyCombination keys; } items[] = {
        {"op1", Qt::CTRL | Qt::Key_Up},          {"ned1", Qt::CTRL | Qt::Key_Down},
        {"hjre1", Qt::CTRL | Qt::Key_Right},     {"venstre1", Qt::CTRL | Qt::Key_Left},
        {"strre1", Qt::SHIFT | Qt::Key_Right},   {"mindre1", Qt::SHIFT | Qt::Key_Left},
        {"memoShapeOP1", Qt::SHIFT | Qt::Key_Down}, {"MempShapeNed1", Qt::SHIFT | Qt::Key_Up},
        {"centrer2", Qt::CTRL | Qt::SHIFT | Qt::Key_C}, {"CentrerVertikalt1", Qt::CTRL | Qt::SHIFT | Qt::Key_V},
        {"CentrerHorisontalt1", Qt::CTRL | Qt::SHIFT | Qt::Key_H},
    };
    for (const auto &item : items) {
        auto *action = form->findChild<QAction *>(QLatin1String(item.name));
        ASSERT_TRUE(action) << item.name;
        EXPECT_EQ(action->shortcut(), QKeySequence(item.keys)) << item.name;
    }
}

TEST_F(MoveSize, SizeStepsStopAtOnePixelForFieldsAndScalePictures)
{
    open();
    // Only the live control is made 1 wide; the file still says 200. The stored 1 afterwards shows
    // that the command starts from the control and does not shrink it to 0.
    control("T1S1")->resize(1, 100);
    form->setMeSelectList({QStringLiteral("T1S1"), QStringLiteral("B1S1")});
    form->findChild<QAction *>(QStringLiteral("mindre1"))->trigger();
    EXPECT_EQ(stored("T1S1").size(), QSize(1, 100));
    // 200 / 1.05 = 190.48, 100 / 1.05 = 95.24.
    EXPECT_EQ(stored("B1S1").size(), QSize(190, 95));
}

// With both keys at 1 the command must leave no trace: neither a changed place on disk nor an undo
// step that would undo nothing.
TEST_F(MoveSize, LockedObjectIgnoresTheCommands)
{
    open(true, true);
    form->setMeSelectList({QStringLiteral("B1S1")});
    const int before = undoEntries();
    form->findChild<QAction *>(QStringLiteral("ned1"))->trigger();
    EXPECT_EQ(stored("B1S1"), QRect(100, 100, 200, 100));
    EXPECT_EQ(undoEntries(), before);
}

TEST_F(MoveSize, CentreAndFitToThePage)
{
    // With a margin of 5 there is room for 790 by 590. A 400 by 300 file would be 592.5 high at
    // full width, so the height rules: 590 high and 787 wide. A 400 by 200 file fits at full width
    // with 395. The empty size stands for a picture whose file is gone and expects no change.
    const struct { QSize file; QRect fitted; } cases[] = {
        {{400, 300}, QRect((800 - 787) / 2, (600 - 590) / 2, 787, 590)},
        {{400, 200}, QRect((800 - 790) / 2, (600 - 395) / 2, 790, 395)},
        {{0, 0}, QRect(100, 100, 200, 100)},
    };
    for (const auto &c : cases) {
        open(true, false, c.file.isEmpty() ? QSize(1, 1) : c.file);
        if (c.file.isEmpty())
            QFile::remove(project->dataFolder() + QStringLiteral("billeder/B1S1.png"));
        // The fitted places are worked out from 800 by 600, so a window of another size would make
        // the comparisons below meaningless.
        ASSERT_EQ(form->size(), QSize(800, 600));
        neighbours.margin = 5;
        select("B1S1");
        editor::MoveSizeSelectedObject(QStringLiteral("tilpas"), control("B1S1"));
        EXPECT_EQ(stored("B1S1"), c.fitted) << c.file.width() << "x" << c.file.height();
        form.reset();
    }
    open();
    select("T1S1");
    // Wider than the page, and odd: (800 - 1001) / 2 is -100 in integer division, which cuts
    // towards zero, where rounding down would give -101.
    control("T1S1")->resize(1001, 100);
    editor::MoveSizeSelectedObject(QStringLiteral("centrer"), control("T1S1"));
    EXPECT_EQ(stored("T1S1"), QRect(-100, 250, 1001, 100));
}

TEST_F(MoveSize, UnknownCommandStillRecordsAndWrites)
{
    open();
    select("T1S1");
    form->PlaceResizeGrips(control("T1S1"));
    // Moves the control behind the editor's back. The unknown command moves nothing itself, so
    // finding 123,45 on disk shows that it writes the control's present place.
    control("T1S1")->move(123, 45);
    const int before = undoEntries();
    editor::MoveSizeSelectedObject(QStringLiteral("Højre"), control("T1S1"));
    EXPECT_EQ(undoEntries(), before + 1);
    EXPECT_EQ(stored("T1S1").topLeft(), QPoint(123, 45));
    EXPECT_FALSE(grip("shaA")->isVisible());
    editor::PMyObject node = nullptr;
    // The form keeps its objects as a linked list without lookup by name, so the node is found by
    // walking PNext until null.
    for (editor::PMyObject n = form->FirstObject(); n; n = n->PNext)
        if (n->Navn == QLatin1String("T1S1"))
            node = n;
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->SPointsCreated);
}

TEST_F(MoveSize, SizeKeysGiveALabelPictureALargerFontInsteadOfAScale)
{
    open();
    // The label's drawing is the label window's: here only the stored font and box count.
    struct NoLabelDrawing : editor::FactoryNeighbourServices
    {
        void SaveTextLabel(QWidget *) override {}
    } noDrawing;
    editor::setFactoryNeighbours(&noDrawing);
    struct Restore
    {
        // Runs also when an ASSERT leaves the test early. It is declared after noDrawing and so
        // destroyed before it, which clears the registered pointer while the object it names still
        // exists.
        ~Restore() { editor::setFactoryNeighbours(nullptr); }
    } restore;
    // With this text file B1S1 is treated as a label; without it, as in the size-step test above,
    // the same picture is scaled.
    project->writeDataFile(QStringLiteral("tekster/B1S1.txt"), "Hej\r\nHej med dig\r\n");
    form->setMeSelectList({QStringLiteral("B1S1")});
    // Without a label editor there is nothing to measure: the stored box is left alone.
    form->findChild<QAction *>(QStringLiteral("strre1"))->trigger();
    EXPECT_EQ(stored("B1S1"), QRect(100, 100, 200, 100));
    EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("B1S1"), QStringLiteral("LabelFontSize"), -1), -1);

    neighbours.labelEditor = true;
    neighbours.font = QFont(QStringLiteral("Arial"), 10);
    form->findChild<QAction *>(QStringLiteral("strre1"))->trigger();
    EXPECT_EQ(stored("B1S1"), QRect(100, 100, 200, 100)) << "the picture is not scaled";
    EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("B1S1"), QStringLiteral("LabelFontSize"), -1), 12);
    // Measured after the command, when neighbours.font already holds the enlarged font; measured
    // earlier it would give the width at 10 points.
    const int widest = QFontMetrics(neighbours.font).horizontalAdvance(QStringLiteral("Hej med dig"));
    EXPECT_EQ(neighbours.windowWidth, widest + 230);
    EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("B1S1"), QStringLiteral("BoxSizeWidth"), -1), widest + 200);

    neighbours.font.setPointSize(3);
    form->findChild<QAction *>(QStringLiteral("mindre1"))->trigger();
    EXPECT_EQ(neighbours.font.pointSize(), 2) << "never below 2 points";

    // A corner grip scales the font with the width: 200 to 300 wide takes 10 points to 15.
    neighbours.font.setPointSize(10);
    select("B1S1");
    form->fObjects = 0.5;
    form->PlaceResizeGrips(control("B1S1"));
    dragGrip("shaD", {100, 60});
    EXPECT_EQ(stored("B1S1"), QRect(100, 100, 300, 150));
    EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("B1S1"), QStringLiteral("LabelFontSize"), -1), 15);
}
