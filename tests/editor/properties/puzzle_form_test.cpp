// The puzzle window on a picture of the real main window in edit mode, driven through its
// modal run: cut lines clicked on the picture, "OK" pressed, and the pieces, targets, board
// and point events that the page gets in split and in puzzle mode.

#include "core/base/random_source.h"
#include "core/base/scripted_dialog_service.h"
#include "core/play/play_arrow_areas.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "editor/properties/picture_properties.h"
#include "editor/properties/puzzle_form.h"
#include "editor/tools/tools2_window.h"
#include "editor/tools/tools_window.h"
#include "support/play_screens.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

const char *kPuzzlePicturePage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=B1S1 K1S1
[B1S1]
left=200
top=100
width=100
height=60
fileext=.png
[K1S1]
left=600
top=400
width=80
height=40
)";

class PuzzleWindow : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        openDanishEditPage(QString::fromUtf8(kPuzzlePicturePage), QStringLiteral("B1S1"), {100, 60});
        if (HasFatalFailure())
            return;
        core::RandomSource::setGenerator([](int) { return 0; });
        messages.reset();
    }
    void TearDown() override
    {
        core::RandomSource::setGenerator({});
        closeEditPage();
    }

    core::IniDocument &ini() { return form->ProjectIni(); }
    QString key(const QString &section, const char *name)
    {
        return ini().readString(section, QLatin1String(name), QStringLiteral("<none>"));
    }
    /// Runs the window with `drive` acting on it, then presses "OK".
    void runWith(const std::function<void(editor::TfmPuzzle *)> &drive)
    {
        ran = false;
        editor::setModalRunner([this, drive](QDialog *dialog) {
            auto *window = qobject_cast<editor::TfmPuzzle *>(dialog);
            ran = window != nullptr;
            if (!window)
                return 0;
            window->show();
            drive(window);
            QTest::mouseClick(window->btnOK, Qt::LeftButton);
            return window->result();
        });
    }
    QStringList added(const QStringList &before, QChar kind)
    {
        QStringList names;
        for (const QString &name : form->meObject())
            if (!before.contains(name) && name.startsWith(kind))
                names << name;
        return names;
    }
    QRect stored(const QString &name)
    {
        return QRect(ini().readInteger(name, QStringLiteral("left"), -1), ini().readInteger(name, QStringLiteral("top"), -1),
                     ini().readInteger(name, QStringLiteral("width"), -1), ini().readInteger(name, QStringLiteral("height"), -1));
    }

    /// The picture B1S1 cut at x 60 and y 25 into four pieces from the tool window's "Puzzle".
    void makeFourPiecePuzzle()
    {
        ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("B1S1")));
        runWith([](editor::TfmPuzzle *window) {
            QTest::mouseClick(window->Image1, Qt::LeftButton, {}, QPoint(60, 10));
            window->rbHorizontal->setChecked(true);
            QTest::mouseClick(window->Image1, Qt::LeftButton, {}, QPoint(10, 25));
        });
        editor::Tools1()->Puzzle1->trigger();
        ASSERT_TRUE(ran);
    }

    bool ran = false;
    core::ScopedScriptedDialogs messages;
};

} // namespace

TEST_F(PuzzleWindow, SplitWithoutCutsGivesOnePieceThePictureAtItsPlace)
{
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("B1S1")));
    const QStringList before = form->meObject();
    runWith([](editor::TfmPuzzle *window) {
        EXPECT_TRUE(window->imgSplit->isVisible());
        EXPECT_FALSE(window->imgPuzzle->isVisible());
        EXPECT_FALSE(window->cbShowTargets->isVisible());
        EXPECT_EQ(window->PuzzlePicture.size(), QSize(100, 60));
    });
    // The picture window's "Opdel" opens it.
    editor::fmEgenskBillede()->btnSplitClick();
    ASSERT_TRUE(ran);
    const QStringList pieces = added(before, QLatin1Char('B'));
    ASSERT_EQ(pieces.size(), 1);
    EXPECT_EQ(stored(pieces[0]), QRect(200, 100, 100, 60));
    EXPECT_EQ(key(pieces[0], "pzbrick"), QStringLiteral("1"));
    EXPECT_FALSE(form->meObject().contains(QStringLiteral("B1S1")));
    EXPECT_TRUE(messages.texts(Kind::Question).isEmpty());
    EXPECT_EQ(form->meSelectList(), QStringList{pieces[0]});
}

TEST_F(PuzzleWindow, SplitAtFortyGivesPiecesFortyAndSixtyWide)
{
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("B1S1")));
    const QStringList before = form->meObject();
    runWith([](editor::TfmPuzzle *window) {
        // Clicked twice, once on the edge and once beside the picture: one cut.
        for (int x : {40, 40, 0, 99})
            QTest::mouseClick(window->Image1, Qt::LeftButton, {}, QPoint(x, 30));
        EXPECT_EQ(window->PuzzleCutsX(), (QList<int>{0, 40, 99}));
    });
    editor::ShowPuzzleWindow(editor::PuzzleMode::Split);
    ASSERT_TRUE(ran);
    const QStringList pieces = added(before, QLatin1Char('B'));
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(stored(pieces[0]), QRect(200, 100, 40, 60));
    EXPECT_EQ(stored(pieces[1]), QRect(240, 100, 60, 60));
}

TEST_F(PuzzleWindow, PuzzleOfFourPiecesHasTargetsBoardAndPointEvents)
{
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("B1S1")));
    const QStringList before = form->meObject();
    runWith([](editor::TfmPuzzle *window) {
        EXPECT_TRUE(window->imgPuzzle->isVisible());
        EXPECT_TRUE(window->cbShowTargets->isVisible());
        QTest::mouseClick(window->Image1, Qt::LeftButton, {}, QPoint(50, 10));
        QTest::mouseClick(window->rbHorizontal, Qt::LeftButton, {}, QPoint(4, window->rbHorizontal->height() / 2));
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 30), window->Image1->mapToGlobal(QPointF(20, 30)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window->Image1, &move);
        EXPECT_EQ(window->StatusBar1->text(), QStringLiteral("Position   Y: 30"));
        QTest::mouseClick(window->Image1, Qt::LeftButton, {}, QPoint(20, 30));
        window->cbShowTargets->setChecked(true);
    });
    // The main tool window's "Puzzle" opens it.
    editor::Tools1()->Puzzle1->trigger();
    ASSERT_TRUE(ran);
    const QStringList pieces = added(before, QLatin1Char('B'));
    const QStringList targets = added(before, QLatin1Char('Q'));
    ASSERT_EQ(pieces.size(), 5) << "four pieces and the board";
    ASSERT_EQ(targets.size(), 4);
    QStringList events;
    QString board;
    for (const QString &piece : pieces) {
        const QString target = key(piece, "DDTargets");
        if (target == QStringLiteral("<none>")) {
            board = piece;
            continue;
        }
        EXPECT_TRUE(targets.contains(target));
        EXPECT_EQ(key(piece, "Dragable"), QStringLiteral("1"));
        EXPECT_EQ(key(piece, "pzbrick"), QStringLiteral("1"));
        EXPECT_EQ(key(target, "Locked"), QStringLiteral("1"));
        EXPECT_EQ(stored(target).size(), stored(piece).size());
        EXPECT_EQ(stored(piece).topLeft(), QPoint(50, 100)) << "scattered at the left";
        events << piece + QLatin1Char('_') + target;
    }
    ASSERT_FALSE(board.isEmpty());
    EXPECT_EQ(stored(board), QRect(200, 100, 100, 60));
    EXPECT_EQ(key(board, "Locked"), QStringLiteral("1"));
    // The targets lie together at the source's place and tile it.
    int area = 0;
    for (const QString &target : targets)
        area += stored(target).width() * stored(target).height();
    EXPECT_EQ(area, 100 * 60);
    EXPECT_EQ(key(QStringLiteral("Side1"), "PEvents"), events.join(QLatin1Char(' ')));
    EXPECT_EQ(key(QStringLiteral("Side1"), "MaxPoint"), QStringLiteral("4"));
    EXPECT_EQ(form->PointEventList(), events);
    EXPECT_EQ(key(QStringLiteral("Project"), "LockOnDrop"), QStringLiteral("1"));
    EXPECT_EQ(key(QStringLiteral("Project"), "DDCenter"), QStringLiteral("1"));
    EXPECT_FALSE(form->meObject().contains(QStringLiteral("B1S1")));
    // The board at the back of the page's list; on the page the hotspots lie behind it.
    EXPECT_EQ(form->meObject().value(0), board);
    const auto stacking = [this](const QString &name) {
        QWidget *control = editor::MainFormWidget(name);
        return control ? form->children().indexOf(control) : -1;
    };
    for (const QString &target : targets)
        EXPECT_LT(stacking(target), stacking(board));
    EXPECT_LT(stacking(board), stacking(QStringLiteral("K1S1")));
    EXPECT_EQ(messages.texts(Kind::Information).size(), 1);
    EXPECT_TRUE(messages.texts(Kind::Information).value(0).startsWith(QStringLiteral("Puslespillet er klar.")));
    EXPECT_EQ(core::IniDocument(project->projectFile()).readInteger(QStringLiteral("Side1"), QStringLiteral("MaxPoint"), 0), 4);
}

// Pieces are scattered down the left of the page, where the back arrow lies at the bottom: a
// piece drawn under it is lifted to lie just above it, the editor's arrow and the larger one
// the Viewer shows full screen on this screen. Run on the tests' screen and again on
// 1280 x 1024 and 1920 x 1080 screens (tests/CMakeLists.txt).
TEST_F(PuzzleWindow, ScatteredPiecesLieClearOfThePageTurnArrows)
{
    // The lowest place for every piece, at the left edge of the strip: under the back arrow.
    core::RandomSource::setGenerator([](int bound) { return bound == 50 ? 0 : bound - 1; });
    const QStringList before = form->meObject();
    makeFourPiecePuzzle();
    QList<QRect> arrows{form->Tilbage()->geometry(), form->Frem()->geometry()};
    arrows << core::PlayArrowAreas(ini(), form->size(), form->screen()->size());
    arrows << test::ArrowsOnScreensALearnerMeets(ini(), form->size());
    const QStringList pieces = added(before, QLatin1Char('B'));
    int lifted = 0;
    for (const QString &piece : pieces) {
        if (key(piece, "DDTargets") == QStringLiteral("<none>"))
            continue;
        const QRect place = stored(piece);
        EXPECT_EQ(place, editor::MainFormWidget(piece)->geometry());
        EXPECT_EQ(place.left(), 50);
        for (const QRect &arrow : arrows)
            EXPECT_FALSE(place.intersects(arrow)) << piece.toStdString() << " lies under an arrow";
        if (place.top() < 100 + form->height() - 201)
            ++lifted;
    }
    EXPECT_EQ(lifted, 4) << "each piece was drawn under the back arrow";
}

// A puzzle is one step back for the author: the pieces, targets and board go with one
// "Fortryd", the source picture comes back with the step before.
TEST_F(PuzzleWindow, OneUndoTakesThePuzzlesObjectsAwayTogether)
{
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("B1S1")));
    const QStringList before = form->meObject();
    const int historyBefore = int(editor::undoStore().history().size());
    runWith([](editor::TfmPuzzle *window) {
        QTest::mouseClick(window->Image1, Qt::LeftButton, {}, QPoint(50, 10));
        QTest::mouseClick(window->rbHorizontal, Qt::LeftButton, {}, QPoint(4, window->rbHorizontal->height() / 2));
        QTest::mouseClick(window->Image1, Qt::LeftButton, {}, QPoint(20, 30));
    });
    editor::Tools1()->Puzzle1->trigger();
    ASSERT_TRUE(ran);
    ASSERT_EQ(added(before, QLatin1Char('B')).size() + added(before, QLatin1Char('Q')).size(), 9);
    const QStringList history = editor::undoStore().history().mid(historyBefore);
    ASSERT_EQ(history.size(), 2) << history.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(history[0].contains(QStringLiteral("-NytObjekt-"))) << history[0].toStdString();
    EXPECT_TRUE(history[1].contains(QStringLiteral("-SletObjekt-"))) << history[1].toStdString();
    // The history file on disk lists the same two steps.
    QFile file(editor::UndoStore::historyFilePath(1));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(historyBefore), history);

    // The small toolbar's "Fortryd", pressed twice: the source first, then the whole puzzle.
    const QStringList made = added(before, QLatin1Char('B')) + added(before, QLatin1Char('Q'));
    editor::TTools2 *small = editor::Tools2();
    small->show();
    QTest::mouseClick(small->btnUndo, Qt::LeftButton);
    // The source picture is back under its own name.
    const QStringList back{QStringLiteral("B1S1")};
    ASSERT_TRUE(form->meObject().contains(back[0])) << form->meObject().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(added(before + made, QLatin1Char('B')).isEmpty());
    EXPECT_EQ(stored(back[0]), QRect(200, 100, 100, 60));
    QTest::mouseClick(small->btnUndo, Qt::LeftButton);
    for (const QString &name : made)
        EXPECT_FALSE(form->meObject().contains(name)) << name.toStdString();
    EXPECT_EQ(form->meObject().size(), 2) << form->meObject().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(form->meObject().contains(QStringLiteral("K1S1")));
    EXPECT_TRUE(form->meObject().contains(back[0]));
    EXPECT_EQ(int(editor::undoStore().history().size()), historyBefore);
    EXPECT_EQ(messages.texts(Kind::Information).size(), 1) << "only the puzzle's own message";
    // After the step, new objects are steps of their own again.
    ASSERT_TRUE(editor::SelectObjectByName(back[0]));
    runWith([](editor::TfmPuzzle *window) { QTest::mouseClick(window->Image1, Qt::LeftButton, {}, QPoint(50, 10)); });
    editor::ShowPuzzleWindow(editor::PuzzleMode::Split);
    ASSERT_TRUE(ran);
    const QStringList split = editor::undoStore().history().mid(historyBefore);
    ASSERT_EQ(split.size(), 2) << split.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(editor::UndoIni().readString(split[0], QStringLiteral("Names"), QString()).split(QLatin1Char(' ')).size(), 1);
    editor::undoStore().beginNewObjectStep();
    editor::undoStore().endNewObjectStep();
    editor::AddUndoEntry(QStringLiteral("NytObjekt"), QStringLiteral("K1S1"));
    EXPECT_EQ(editor::undoStore().history().size(), historyBefore + 3);
}

TEST_F(PuzzleWindow, WithoutAPictureTheWindowDoesNotOpen)
{
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("K1S1")));
    runWith([](editor::TfmPuzzle *) {});
    editor::Tools1()->Puzzle1->trigger();
    EXPECT_FALSE(ran);
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Klik først på et billede")});
}

// A piece the author lays on the board lies under the targets, which test mode raises above
// every object: the learner's press, sent where Qt sends it (whatever is on top at that point),
// must still reach the piece, or the puzzle cannot be finished.
TEST_F(PuzzleWindow, APieceLaidOnTheBoardCanStillBeDraggedInTestMode)
{
    const QStringList before = form->meObject();
    ASSERT_NO_FATAL_FAILURE(makeFourPiecePuzzle());
    QString piece;
    for (const QString &name : added(before, QLatin1Char('B')))
        if (key(name, "DDTargets") != QStringLiteral("<none>"))
            piece = name;
    ASSERT_FALSE(piece.isEmpty());
    // Laid on the board, away from its own target's place.
    const QString target = key(piece, "DDTargets");
    ini().writeInteger(piece, QStringLiteral("left"), stored(target).left() == 200 ? 240 : 200);
    ini().writeInteger(piece, QStringLiteral("top"), 100);
    form->setEditMode(false);
    editor::projectNeighbours().ShowPage(1);
    form->setPointCounter(0);

    QWidget *control = editor::MainFormWidget(piece);
    ASSERT_TRUE(control);
    QWidget *page = control->parentWidget();
    const QPoint onPage = control->mapToParent(QPoint(5, 5));
    QWidget *pressed = page->childAt(onPage);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->objectName(), piece) << "the press reaches the piece, not a target above it";
    const QPoint shift = stored(target).topLeft() - control->pos();
    const QPoint start = pressed->mapFrom(page, onPage);
    QTest::mousePress(pressed, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(start + shift), pressed->mapToGlobal(QPointF(start + shift)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pressed, &move);
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, start);
    EXPECT_EQ(form->pointCounter(), 1);
}

TEST_F(PuzzleWindow, PiecesDroppedOnTheirTargetsInTestModeReachTheMaximum)
{
    const QStringList before = form->meObject();
    ASSERT_NO_FATAL_FAILURE(makeFourPiecePuzzle());
    form->setEditMode(false);
    form->setPointCounter(0);
    int dropped = 0;
    for (const QString &piece : added(before, QLatin1Char('B'))) {
        const QString target = key(piece, "DDTargets");
        if (target == QStringLiteral("<none>"))
            continue;
        QWidget *control = editor::MainFormWidget(piece);
        ASSERT_TRUE(control);
        const QPoint shift = stored(target).topLeft() - control->pos();
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(5, 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(QPoint(5, 5) + shift), control->mapToGlobal(QPointF(QPoint(5, 5) + shift)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(control, &move);
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(5, 5));
        // The next press is a new one, not the second of a double click.
        clock->pass(1000);
        ++dropped;
        EXPECT_EQ(form->pointCounter(), dropped) << piece.toStdString();
    }
    EXPECT_EQ(dropped, 4);
    EXPECT_EQ(form->pointCounter(), ini().readInteger(QStringLiteral("Side1"), QStringLiteral("MaxPoint"), -1));
}
