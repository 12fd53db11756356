// The memory set-up window on a real main window: the card grid built from the author's
// selection, pair values, removing the game, the settings menu, the rewards and the card
// backs, and a game set up through the window played in test mode on the test clock.

#include "editor/events/page_change_picks.h"
#include "editor/events/page_display_fixture.h"
#include "editor/events/pages/page_targets.h"
#include "editor/open_main_form.h"

#include "controls/objects/zel_button.h"
#include "core/play/play_arrow_areas.h"
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "editor/access/memory_form.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/action_writers.h"
#include "editor/events/pages/page_change_picker.h"
#include "editor/events/status_form.h"
#include "editor/mainwindow/testmode/memory_game.h"
#include "editor/project/random_page_form.h"
#include "editor/tools/tools_window.h"
#include "platform/timer.h"
#include "support/file_modes.h"
#include "support/play_screens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using Kind = quorelle::core::ScriptedDialogService::Kind;

namespace quorelle::test {
namespace {

// Page 1: one 80 x 80 button and a 400-wide one. Page 2: two buttons of different sizes.
// Page 3: empty. Page 5: cards 4A, a plain button and 2B, and a non-card. Page 6: settings
// of text. Page 7: a memory page whose back the tests change.
const char *kMemoryProject = R"([ScreenRes]
Height=700
Width=1000
[Siden]
MaxSidetal=7
[Side1]
Objstr=K1S1
[K1S1]
left=40
top=40
width=80
height=80
Caption=A
SkiftTil=3
[Side2]
Objstr=K1S2 K2S2
[K1S2]
left=10
top=10
width=80
height=80
Caption=1
[K2S2]
left=300
top=10
width=120
height=50
Caption=2
[Side3]
Objstr=
[Side4]
Objstr=K1S4
[K1S4]
left=10
top=10
width=400
height=80
[Side5]
Objstr=K1S5 K2S5 K3S5 K4S5
MemoryPage=1
[K1S5]
left=10
top=10
width=80
height=80
MemValue=4
MemAorB=A
[K2S5]
left=110
top=10
width=80
height=80
MemValue=0
[K3S5]
left=210
top=10
width=80
height=80
MemValue=2
MemAorB=B
[K4S5]
left=310
top=10
width=80
height=80
Caption=Bliver
[Side6]
Objstr=
ScRows=to
ScCols=0
ScMargen=x
MemoryDelay=-500
BlendMemoryCards=2
[Side7]
Objstr=K1S7
MemoryPage=1
[K1S7]
left=10
top=10
width=80
height=80
)";

// The fixture joins a real main form, the one shared set-up window, scripted message answers and a
// clock moved only by the tests. Two readers keep memory and disk apart: key() asks the document
// the form is working on, stored() asks the saved file, so a test can tell a change that was only
// made from one that was also written.
class MemoryWindow : public PageDisplay
{
protected:
    // The project and its text files must be on disk before the form is started on them. The clock
    // is put in place after that, and the window is fetched last, when there is a main form for it
    // to work on.
    void SetUp() override
    {
        PageDisplay::SetUp();
        // The real neighbours: page shows reach the window as in the program.
        editor::setShowPageNeighbours(nullptr);
        project = std::make_unique<TestProject>(QString::fromUtf8(kMemoryProject));
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"),
                               "Et\r\nTo\r\nTre\r\nFire\r\nFem\r\nSeks\r\nSyv\r\nSlut\r\n");
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n1000000\r\n");
        form = StartMainFormOn(project->projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        clock = std::make_unique<ManualClockScope>(1000000);
        waits = std::make_unique<WaitingClockDriver>(10);
        // The same size as [ScreenRes] in the project. The positions expected of the cards, such
        // as 370,265, are worked out from 1000 x 700 and would shift with another size.
        form->resize(1000, 700);
        window = editor::fmMemory();
    }

    // Puts back everything global that a test may have replaced. The sound neighbours are a local
    // object of one test and are already destroyed here, so the pointer is cleared before the
    // window and the base class are touched.
    void TearDown() override
    {
        editor::setModalRunner({});
        editor::setActionEditorNeighbours(nullptr);
        // The window is held weakly, so this skips the hiding when something has already destroyed
        // it. Panel5 is hidden on its own account, because a test may end with the sound panel
        // still open.
        if (window) {
            window->hide();
            window->Panel5->hide();
        }
        // Made on demand by a random page target. Deleting a null pointer does nothing, so tests
        // that never opened it pass through here too.
        delete editor::existingFmRandomPage();
        core::setUILanguage(core::Language::Danish);
        PageDisplay::TearDown();
    }

    core::IniDocument &ini() const { return form->ProjectIni(); }
    QString key(const QString &section, const char *name) const
    {
        return ini().readString(section, QLatin1String(name), QStringLiteral("<none>"));
    }
    /// The key as the project file on disk holds it.
    QString stored(const QString &section, const char *name) const
    {
        // A fresh document is loaded on each call, so nothing is remembered between two calls and
        // a change held only in memory does not show up.
        core::IniDocument disk;
        (void)disk.load(project->projectFile());
        return disk.readString(section, QLatin1String(name), QStringLiteral("<none>"));
    }
    // Searches the whole tree below the form by object name and gives null when there is no such
    // object, so a name has to be on the current page before the result is used.
    QWidget *control(const QString &name) const { return form->findChild<QWidget *>(name); }
    QStringList informed() const { return messages.texts(Kind::Information); }

    /// Clicks the objects on the page in this order, the later ones with Shift held.
    void selectInOrder(const QStringList &names)
    {
        // The order matters to the callers: the first object clicked becomes the template and card
        // 1A. The callback moves the test clock between the clicks.
        test::ShiftClickInOrder(*form, names, [this] { pass(1000); });
    }

    // Goes the way the author does, through the three number boxes and the button. The values are
    // entered after the window is shown, so whatever the page's stored settings put in the boxes
    // is replaced by them.
    void build(int rows, int cols, int space)
    {
        window->show();
        window->seRows->setValue(rows);
        window->seCols->setValue(cols);
        window->seSpace->setValue(space);
        QTest::mouseClick(window->btnAdjust, Qt::LeftButton);
    }

    /// The page's cards as "value+half x,y", in reading order of their places.
    QStringList cardsInReadingOrder() const
    {
        // The form's object list follows creation, not position, so the cards are collected first
        // and sorted by place afterwards. An object with no pair value, or with the value 0, is
        // left out.
        QList<QWidget *> cards;
        for (const QString &name : form->meObject())
            if (ini().readInteger(name, QStringLiteral("MemValue"), 0) != 0)
                cards << control(name);
        // Rows are told apart by exact y, then columns by x: 550,265 comes before 370,355. Cards
        // of one row must therefore share the very same top.
        std::sort(cards.begin(), cards.end(), [](QWidget *a, QWidget *b) {
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
        QStringList out;
        for (QWidget *c : cards)
            out << QStringLiteral("%1%2 %3,%4")
                       .arg(key(c->objectName(), "MemValue"), key(c->objectName(), "MemAorB"))
                       .arg(c->x())
                       .arg(c->y());
        return out;
    }

    /// A click on a label button of the reward tab.
    static void clickLabel(QWidget *label) { QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, 3)); }

    // A weak pointer, since the window belongs to the editor and not to the fixture. It turns null
    // by itself if the window is destroyed.
    QPointer<editor::TfmMemory> window;
};

// ---- The grid ----

TEST_F(MemoryWindow, AnOddNumberOfCardsIsRefusedAndNothingIsMade)
{
    // 3 x 3 gives 9 cards, which leaves one without a partner. The refusal has to come before any
    // copying, so the object list and the page mark are checked as well as the message.
    show(1);
    selectInOrder({"K1S1"});
    build(3, 3, 10);
    EXPECT_EQ(informed(), QStringList({"Antallet af kolonner eller antallet af rækker skal være et lige tal"}));
    EXPECT_EQ(form->meObject(), QStringList({"K1S1"}));
    EXPECT_EQ(stored(QStringLiteral("Side1"), "MemoryPage"), QStringLiteral("<none>"));
    EXPECT_TRUE(window->btnAdjust->isEnabled());
}

TEST_F(MemoryWindow, OneButtonBecomesSixPairedCardsCentredInReadingOrder)
{
    show(1);
    selectInOrder({"K1S1"});
    build(2, 3, 10);

    EXPECT_TRUE(informed().isEmpty()) << informed().join(" | ").toStdString();
    ASSERT_EQ(form->meObject().size(), 6) << "five copies";
    // 3 x 80 + 2 x 10 = 260 wide and 2 x 80 + 10 = 170 high, centred on 1000 x 700.
    EXPECT_EQ(cardsInReadingOrder(), QStringList({"1A 370,265", "1B 460,265", "2A 550,265", "2B 370,355",
                                                  "3A 460,355", "3B 550,355"}));
    for (const QString &name : form->meObject()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(stored(name, "Locked"), QStringLiteral("1"));
        // The template on page 1 starts with SkiftTil=3. The key must be gone from the template
        // itself and must not have followed into its five copies, or a click on a card would turn
        // the page.
        EXPECT_EQ(stored(name, "SkiftTil"), QStringLiteral("<none>")) << "a card has no page change of its own";
        const QString label = QStringLiteral("(%1%2)").arg(key(name, "MemValue"), key(name, "MemAorB"));
        EXPECT_EQ(qobject_cast<controls::TZelbutton *>(control(name))->caption(), label);
        EXPECT_EQ(stored(name, "Caption").isEmpty() || stored(name, "Caption") == QLatin1String("A"), true)
            << "the label is shown, never stored";
        // mid(1) drops the opening bracket, so the label "(1A)" is looked for in the hint as
        // "(Memoryobjekt: 1A)".
        EXPECT_TRUE(control(name)->toolTip().contains(QStringLiteral("(Memoryobjekt: ") + label.mid(1)));
    }
    // What the page remembers of the grid: the top left corner of the first card, the cell size,
    // the gap and the number of rows and columns. They are read from disk, so the build must have
    // saved them.
    const std::pair<const char *, const char *> page[] = {{"MemoryPage", "1"}, {"ScMostTop", "265"},
                                                          {"ScMostLeft", "370"}, {"ScWidth", "80"},
                                                          {"ScHeight", "80"},   {"HFactor", "0"},
                                                          {"ScMargen", "10"},   {"ScRows", "2"},
                                                          {"ScCols", "3"}};
    for (const auto &[name, value] : page)
        EXPECT_EQ(stored(QStringLiteral("Side1"), name), QLatin1String(value)) << name;
    EXPECT_TRUE(window->btnAdjust->isEnabled());
    EXPECT_FALSE(form->PasteInProgress());

    // A second game on the same page is refused.
    messages.reset();
    // The button is clicked directly, without build(), so the six cards and the number boxes are
    // just as the first game left them.
    QTest::mouseClick(window->btnAdjust, Qt::LeftButton);
    EXPECT_EQ(informed(), QStringList({"Der er oprettet et memoryspil på denne side. Det skal fjernes, før du kan "
                                       "oprette et nyt."}));
    EXPECT_EQ(form->meObject().size(), 6);
}

// Two chosen buttons count towards the four cards, so only 4 - 2 = 2 copies are needed. The chosen
// ones make up the first pair and the copies of the first one make up the second.
TEST_F(MemoryWindow, TwoSelectedButtonsForTwoByTwoCopyTheFirstAndTheSecondStaysCardOneB)
{
    show(2);
    selectInOrder({"K1S2", "K2S2"});
    build(2, 2, 10);

    const QStringList names = form->meObject();
    ASSERT_EQ(names.size(), 4) << "two copies";
    EXPECT_EQ(key(QStringLiteral("K1S2"), "MemValue") + key(QStringLiteral("K1S2"), "MemAorB"), QStringLiteral("1A"));
    EXPECT_EQ(key(QStringLiteral("K2S2"), "MemValue") + key(QStringLiteral("K2S2"), "MemAorB"), QStringLiteral("1B"));
    EXPECT_EQ(control(QStringLiteral("K2S2"))->size(), QSize(120, 50)) << "the second keeps its size";
    // mid(2) relies on the page listing its two original buttons first and the copies after them.
    for (const QString &copy : names.mid(2)) {
        EXPECT_EQ(control(copy)->size(), QSize(80, 80)) << "a copy of the first";
        EXPECT_EQ(key(copy, "MemValue"), QStringLiteral("2"));
    }
    // Cells of the largest width and height: 120 x 80.
    EXPECT_EQ(stored(QStringLiteral("Side2"), "ScWidth"), QStringLiteral("120"));
    EXPECT_EQ(stored(QStringLiteral("Side2"), "ScHeight"), QStringLiteral("80"));
}

TEST_F(MemoryWindow, ACopyThatFailsHalfWayLeavesThePageAsItWas)
{
    // A picture card whose file goes before the grid is built: its copies cannot be made.
    ini().writeString(QStringLiteral("Side3"), QStringLiteral("Objstr"), QStringLiteral("B1S3"));
    // Builds a picture object straight in the document, with a page change to 2 that a finished
    // grid would have taken away. It serves below as proof that the template was put back too.
    for (const auto &[name, value] : {std::pair{"fileext", ".png"}, {"left", "40"}, {"top", "40"}, {"width", "80"},
                                      {"height", "80"}, {"SkiftTil", "2"}})
        ini().writeString(QStringLiteral("B1S3"), QLatin1String(name), QLatin1String(value));
    QImage picture(80, 80, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(project->dataFolder() + QStringLiteral("billeder/B1S3.png")));
    // Saved before the page is shown and before the bytes are noted, so the comparison at the end
    // starts from a file that already holds the picture object.
    ASSERT_TRUE(bool(ini().updateFile()));
    show(3);
    selectInOrder({"B1S3"});
    const QByteArray before = fileBytes(project->projectFile());
    // The order is what makes the copy fail: the page has already loaded the picture, so the
    // object can be shown and selected, but its file is gone when the grid wants to duplicate it.
    ASSERT_TRUE(QFile::remove(project->dataFolder() + QStringLiteral("billeder/B1S3.png")));
    build(2, 2, 10);
    // Looks for the message among those given and does not demand that it be the only one, since
    // the failed copy may have a message of its own.
    EXPECT_TRUE(informed().contains(QStringLiteral("Kopieringen af objektet mislykkedes. Memoryspillet blev ikke færdigt.")))
        << informed().join(" | ").toStdString();
    EXPECT_EQ(form->meObject(), QStringList({"B1S3"}));
    EXPECT_EQ(stored(QStringLiteral("Side3"), "MemoryPage"), QStringLiteral("<none>"));
    EXPECT_EQ(stored(QStringLiteral("B1S3"), "SkiftTil"), QStringLiteral("2"));
    // Comparing the whole file catches leftovers that the single keys above would miss, such as
    // the section of a half-made copy or a changed position of the template.
    EXPECT_EQ(fileBytes(project->projectFile()).toStdString(), before.toStdString());
    EXPECT_TRUE(window->btnAdjust->isEnabled());
}

// A build moves the template, adds five objects and writes page settings, yet it has to count as
// one step for the author. One click on undo must take back all of it.
TEST_F(MemoryWindow, OneFortrydTakesTheWholeGridAway)
{
    show(1);
    selectInOrder({"K1S1"});
    const QByteArray before = fileBytes(project->projectFile());
    build(2, 3, 10);
    ASSERT_EQ(form->meObject().size(), 6);
    auto *undo = editor::Tools1()->findChild<QToolButton *>(QStringLiteral("btnUndo"));
    ASSERT_TRUE(undo);
    // click() does nothing on a disabled button, so the expectations below also fail if the build
    // left no undo step behind.
    undo->click();
    EXPECT_EQ(form->meObject(), QStringList({"K1S1"}));
    EXPECT_EQ(control(QStringLiteral("K1S1"))->pos(), QPoint(40, 40));
    EXPECT_EQ(stored(QStringLiteral("Side1"), "MemoryPage"), QStringLiteral("<none>"));
    EXPECT_EQ(fileBytes(project->projectFile()).toStdString(), before.toStdString());
}

TEST_F(MemoryWindow, AGridTooWideIsRefusedWithoutMarkingThePage)
{
    // Three cards of 400 and two gaps of 10 need 1220, more than the page's 1000. Two such cards
    // need 810 and fit, which is why the second try with 2 x 2 succeeds.
    show(4);
    selectInOrder({"K1S4"});
    build(2, 3, 10);
    EXPECT_EQ(informed(), QStringList({"Det valgte er for \"bredt\" til skærmen.\nJuster \"mellemrummet\" og/eller "
                                       "bredden på objektet."}));
    // The mark is what makes a later build refuse as a second game. If the failed try left it
    // behind, the author could not correct the numbers and try again.
    EXPECT_EQ(stored(QStringLiteral("Side4"), "MemoryPage"), QStringLiteral("<none>"));
    EXPECT_EQ(form->meObject(), QStringList({"K1S4"}));
    EXPECT_TRUE(window->btnAdjust->isEnabled());

    // The author narrows the grid: it is built, not refused as a second game.
    messages.reset();
    selectInOrder({"K1S4"});
    build(2, 2, 10);
    EXPECT_TRUE(informed().isEmpty()) << informed().join(" | ").toStdString();
    EXPECT_EQ(form->meObject().size(), 4);
}

TEST_F(MemoryWindow, ASelectionNamingMissingObjectsBuildsFromThoseThere)
{
    show(2);
    selectInOrder({"K1S2", "K2S2"});
    // Replaces the selection made by clicking with a list holding a name that does not exist and
    // the same object twice. After sorting out, only K2S2 is left, so it becomes 1A and 4 - 1 = 3
    // copies are made. With the untouched K1S2 that gives five objects.
    form->setMeSelectList({QStringLiteral("Borte"), QStringLiteral("K2S2"), QStringLiteral("K2S2")});
    build(2, 2, 10);
    EXPECT_TRUE(informed().isEmpty()) << informed().join(" | ").toStdString();
    ASSERT_EQ(form->meObject().size(), 5) << "three copies of the first one there";
    EXPECT_EQ(key(QStringLiteral("K2S2"), "MemValue") + key(QStringLiteral("K2S2"), "MemAorB"), QStringLiteral("1A"));
    EXPECT_EQ(key(QStringLiteral("K1S2"), "MemValue"), QStringLiteral("<none>")) << "not chosen, not a card";
    // Writing a pair value to a name without checking it first would have created a section for an
    // object that does not exist.
    EXPECT_FALSE(ini().sectionExists(QStringLiteral("Borte")));
}

TEST_F(MemoryWindow, WithNothingSelectedATemplateIsMadeUnlessNoSideFits)
{
    show(3);
    editor::ClearSelection();
    build(2, 2, 600);
    // A spin box silently cuts a value down to its maximum. This makes sure that 600 really was
    // tried, and not some smaller gap that would have fitted.
    EXPECT_EQ(window->seSpace->value(), 600);
    EXPECT_EQ(informed().size(), 1u);
    EXPECT_TRUE(form->meObject().isEmpty()) << "a gap wider than the page makes nothing";
    EXPECT_EQ(stored(QStringLiteral("Side3"), "MemoryPage"), QStringLiteral("<none>"));

    messages.reset();
    build(2, 2, 10);
    EXPECT_TRUE(informed().isEmpty()) << informed().join(" | ").toStdString();
    const QStringList names = form->meObject();
    ASSERT_EQ(names.size(), 4);
    // The side chosen for the template depends on the space there is, so no fixed number is
    // expected: the cards only have to be square and equal to the first.
    const QSize side = control(names.first())->size();
    EXPECT_EQ(side.width(), side.height()) << "square cards";
    for (const QString &name : names)
        EXPECT_EQ(control(name)->size(), side);
}

// A 48-card game filled the page's bottom corners, where the page-turn arrows lie: a click
// on a corner card turned the page instead of the card. The grid keeps clear of the editor's
// arrows and of the larger ones the Viewer shows full screen on the screen the editor runs on
// (run again on 1280 x 1024 and 1920 x 1080 screens, tests/CMakeLists.txt).
TEST_F(MemoryWindow, FortyEightCardsLeaveTheArrowsFreeAndEachCardTakesItsClick)
{
    show(3);
    editor::ClearSelection();
    build(6, 8, 10);
    ASSERT_TRUE(informed().isEmpty()) << informed().join(" | ").toStdString();
    const QStringList names = form->meObject();
    ASSERT_EQ(names.size(), 48);
    // The arrows belong to play, so edit mode is left and the page shown again before they are
    // looked at. Both must be visible, or the overlap check would be comparing with arrows that
    // are not in use.
    form->setEditMode(false);
    editor::ClearVisitedPages();
    show(3);
    QWidget *arrows[] = {form->Tilbage(), form->Frem()};
    for (QWidget *arrow : arrows)
        ASSERT_TRUE(arrow && arrow->isVisible());
    for (const QString &name : names) {
        QWidget *card = control(name);
        ASSERT_TRUE(card && card->isVisible()) << name.toStdString();
        for (QWidget *arrow : arrows)
            EXPECT_FALSE(card->geometry().intersects(arrow->geometry()))
                << name.toStdString() << " lies under the " << arrow->objectName().toStdString() << " arrow";
        // childAt gives the topmost visible child at the point, so this fails if anything at all
        // covers the centre of the card, not only an arrow.
        EXPECT_EQ(form->childAt(card->geometry().center()), card) << name.toStdString() << " takes a click on it";
    }
    const QSize screen = form->screen()->size();
    // Here the areas are calculated and not read from widgets, since arrows outside the editor can
    // have another size and place. One area for each of the two arrows is expected on the current
    // screen.
    QList<QRect> played = core::PlayArrowAreas(ini(), form->size(), screen);
    ASSERT_EQ(played.size(), 2);
    // And on every other screen the learner may play on, in the Viewer or a browser.
    played << test::ArrowsOnScreensALearnerMeets(ini(), form->size());
    for (const QString &name : names)
        for (const QRect &arrow : played)
            EXPECT_FALSE(control(name)->geometry().intersects(arrow))
                << name.toStdString() << " lies under an arrow at " << arrow.x() << "," << arrow.y() << " " << arrow.width();
}

// ---- Pair values and removing ----

TEST_F(MemoryWindow, SameValueGoesFromTheFirstCardAndPassesNonCardsBy)
{
    show(5);
    window->show();
    // K1S5 is clicked first, so its value 4 is the one handed on. K2S5 has the value 0 and is
    // passed by, and K3S5 goes from 2B to 4B.
    selectInOrder({"K1S5", "K2S5", "K3S5"});
    window->Givsammevrdi1->trigger();
    EXPECT_EQ(stored(QStringLiteral("K3S5"), "MemValue"), QStringLiteral("4"));
    EXPECT_EQ(stored(QStringLiteral("K3S5"), "MemAorB"), QStringLiteral("B")) << "the half stays";
    EXPECT_EQ(stored(QStringLiteral("K2S5"), "MemValue"), QStringLiteral("0"));
    EXPECT_EQ(qobject_cast<controls::TZelbutton *>(control(QStringLiteral("K3S5")))->caption(), QStringLiteral("(4B)"));

    // A selection without cards, or naming objects that are gone, changes nothing.
    const QByteArray before = ini().toBytes();
    // K2S5 is there but has the value 0, and K9S5 does not exist. Neither can give a value, so
    // even the document in memory must stay the same byte for byte.
    form->setMeSelectList({QStringLiteral("K2S5"), QStringLiteral("K9S5")});
    window->acChangeMemoryIDExecute();
    EXPECT_EQ(ini().toBytes(), before);
}

// The same click is made twice with opposite answers, so the first round shows that No leaves the
// page alone and the second that Yes clears it.
TEST_F(MemoryWindow, RemovingAsksFirstThenDeletesEveryCardAndTheMark)
{
    show(5);
    window->show();
    messages.answerQuestion(false);
    QTest::mouseClick(window->btnRemoveMemory, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Question), QStringList({"Alle memorybrikker slettes!"}));
    EXPECT_EQ(form->meObject().size(), 4) << "No changes nothing";
    EXPECT_EQ(stored(QStringLiteral("Side5"), "MemoryPage"), QStringLiteral("1"));

    messages.answerQuestion(true);
    QTest::mouseClick(window->btnRemoveMemory, Qt::LeftButton);
    // The messages are not reset between the rounds, so this counts one question from each click.
    // A question asked for every deleted object would make it more.
    EXPECT_EQ(messages.texts(Kind::Question).size(), 2) << "the delete itself asks nothing more";
    // The key's presence decides here, not its value: K2S5 goes although its value is 0 and other
    // commands do not treat it as a card. K4S5 has no such key and stays.
    EXPECT_EQ(form->meObject(), QStringList({"K4S5"})) << "every object with a pair value key goes";
    EXPECT_EQ(stored(QStringLiteral("Side5"), "MemoryPage"), QStringLiteral("<none>"));
    EXPECT_EQ(stored(QStringLiteral("Side5"), "Objstr").trimmed(), QStringLiteral("K4S5"));
}

TEST_F(MemoryWindow, UntickingTheLockFreesThePagesObjects)
{
    show(7);
    ini().writeBool(QStringLiteral("K1S7"), QStringLiteral("Locked"), true);
    window->show();
    // Page 7 stores no LockScanObjects, and the box still comes up ticked. Only unticking writes
    // the key, as 0.
    ASSERT_TRUE(window->cbLockObjects->isChecked());
    // A check box reacts to its mark and text, not to its full width, so the click is aimed near
    // the left edge and not at the centre.
    QTest::mouseClick(window->cbLockObjects, Qt::LeftButton, {}, QPoint(5, window->cbLockObjects->height() / 2));
    EXPECT_EQ(stored(QStringLiteral("Side7"), "LockScanObjects"), QStringLiteral("0"));
    // Unlocking deletes the object's key and does not write 0 to it.
    EXPECT_EQ(stored(QStringLiteral("K1S7"), "Locked"), QStringLiteral("<none>"));
    EXPECT_FALSE(window->cbLockObjects->isChecked());
}

// ---- Settings ----

TEST_F(MemoryWindow, SettingsMenuWritesAndTicks)
{
    show(7);
    window->show();
    // Item n of the array stands for n + 1 seconds, so index 2 stores 3000. The loop then checks
    // that it is the only one of the ten with a tick.
    window->DelayItems[2]->trigger();
    EXPECT_EQ(stored(QStringLiteral("Side7"), "MemoryDelay"), QStringLiteral("3000"));
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(window->DelayItems[n]->isChecked(), n == 2) << n + 1;

    // The order of the cases matters: the last one must delete a key that the two before it have
    // filled. The setting is kept under Project and not under the page, so it is shared by all
    // pages.
    struct PopupCase
    {
        QAction *item;
        const char *stored;
    } popups[] = {{window->Visaltid1, "3"}, {window->Visvedforkert1, "2"}, {window->Visaldrig1, "<none>"}};
    for (const PopupCase &c : popups) {
        c.item->trigger();
        EXPECT_EQ(stored(QStringLiteral("Project"), "MemPopup"), QLatin1String(c.stored));
        EXPECT_TRUE(c.item->isChecked());
    }

    window->BlandB1->trigger();
    EXPECT_EQ(stored(QStringLiteral("Side7"), "BlendMemoryCards"), QStringLiteral("4"));
    EXPECT_TRUE(window->BlandB1->isChecked());
    EXPECT_FALSE(window->BlandAlle1->isChecked());

    // The item switches over on each trigger. Turning it off writes 0, unlike the pop-up choice
    // above, where the key is removed.
    for (const char *expected : {"1", "0"}) {
        window->bnekort1->trigger();
        EXPECT_EQ(stored(QStringLiteral("Side7"), "MemoryOpenCards"), QLatin1String(expected));
        EXPECT_EQ(window->bnekort1->isChecked(), QLatin1String(expected) == QLatin1String("1"));
    }
    window->Afventlydpknap1->trigger();
    EXPECT_EQ(stored(QStringLiteral("Side7"), "MemWFSound"), QStringLiteral("1"));
}

TEST_F(MemoryWindow, StoredSettingsOfTextOrOutOfRangeLoadAsTheirDefaults)
{
    // Page 6 holds "to" for rows, 0 for columns and "x" for the gap. Text and an impossible number
    // are treated alike and give 2, 3 and 10, so a damaged project still opens with usable
    // numbers.
    show(6);
    window->show();
    EXPECT_EQ(window->seRows->value(), 2);
    EXPECT_EQ(window->seCols->value(), 3);
    EXPECT_EQ(window->seSpace->value(), 10);
    for (int n = 0; n < 10; ++n)
        EXPECT_FALSE(window->DelayItems[n]->isChecked()) << "a negative delay ticks no item";
    EXPECT_TRUE(window->BlandAogB1->isChecked());
    EXPECT_EQ(window->PageControl1->currentIndex(), 0) << "opens on \"Opret\"";
}

TEST_F(MemoryWindow, CaptionsFollowTheLanguage)
{
    window->show();
    EXPECT_EQ(window->PageControl1->tabText(0), QStringLiteral("Opret"));
    EXPECT_EQ(window->PageControl1->tabText(1), QStringLiteral("Belønning"));
    EXPECT_EQ(window->PageControl1->tabText(2), QStringLiteral("Bagside"));
    core::setUILanguage(core::Language::English);
    // Changing the language does not by itself redraw a window that is already open. The routine
    // registered under the window's name fills in the texts again, and the assertion also shows
    // that there is one under that name.
    ASSERT_TRUE(editor::RunCaptionRoutine(QStringLiteral("TfmMemory")));
    EXPECT_EQ(window->PageControl1->tabText(0), QStringLiteral("Create"));
    EXPECT_EQ(window->PageControl1->tabText(1), QStringLiteral("Reward"));
    EXPECT_EQ(window->PageControl1->tabText(2), QStringLiteral("Back of cards"));
    EXPECT_EQ(window->Indstillinger1->title(), QStringLiteral("Settings"));
    EXPECT_EQ(window->Vendbrikkerefter1->title(), QStringLiteral("Flip or remove cards after:"));
    EXPECT_EQ(window->bnekort1->text(), QStringLiteral("Open cards"));
    EXPECT_EQ(window->Givsammevrdi1->text(), QStringLiteral("Assign same match-value"));
    EXPECT_EQ(window->btnRemoveMemory->text(), QStringLiteral("Remove memory"));

    // Page 5 is already marked as a memory page, so the build is refused at once with no selection
    // needed. It shows that messages follow the language as the captions do.
    show(5);
    messages.reset();
    build(2, 2, 10);
    EXPECT_EQ(informed(), QStringList({"A memory game has been created on this page. It must be removed before you "
                                       "can create a new one."}));
}

// ---- Rewards ----

TEST_F(MemoryWindow, PageChangeCaptionsShowTheStoredTargets)
{
    struct CaptionCase
    {
        const char *stored;
        const char *other;
        const char *caption;
        bool random;
    } cases[] = {
        {"999999", "", "#SidstBesøgte", false}, {"999998", "", "Til: #Frem", false},
        {"999997", "", "#Tilbage", false},      {"999996", "", "Til slutning", false},
        {"999995", "", "#Sidste + 1", false},   {"999994", "", "#Tilfældig", true},
        {"3", "", "Tre", false},                {"4", "..\\Andet\\Andet.qtp", "Andet.qtp", false},
        {"tre", "", "0", false},
    };
    show(7);
    window->show();
    for (const CaptionCase &c : cases) {
        SCOPED_TRACE(c.stored);
        ini().writeString(QStringLiteral("Side7"), QStringLiteral("GoToMemoryPageMR"), QLatin1String(c.stored));
        // The path is deleted when a row has none. Otherwise the one from the row with "4" would
        // still be there for the next row, and its button would show Andet.qtp.
        if (*c.other)
            ini().writeString(QStringLiteral("Side7"), QStringLiteral("GoToMemoryPageMR_2P"), QLatin1String(c.other));
        else
            ini().deleteKey(QStringLiteral("Side7"), QStringLiteral("GoToMemoryPageMR_2P"));
        window->LoadMemorySettings();
        EXPECT_EQ(window->btnSideskiftMR->text(), QString::fromUtf8(c.caption));
        // isHidden asks for the button's own state. isVisible would be false for every row here,
        // because the reward tab is not the one in front.
        EXPECT_EQ(!window->btnRandomPagesMR->isHidden(), c.random);
        // The MD row has no target, so it must keep showing 0 whatever is stored for the MR row.
        EXPECT_EQ(window->btnSideskiftMD->text(), QStringLiteral("0"));
    }
}

TEST_F(MemoryWindow, APickedPageChangeIsWrittenAndARandomTargetOffersThePagesWindow)
{
    show(7);
    window->show();
    window->PageControl1->setCurrentIndex(1);
    // The picker is modal and would wait for a person. The runner takes its place, chooses the
    // line by its text and hands back the result as if the dialog had been closed by hand.
    editor::setModalRunner([](QDialog *dialog) {
        return PickPageChangeLine(static_cast<editor::TfmSideskift *>(dialog), QStringLiteral("#Tilfældig"));
    });
    clickLabel(window->btnSideskiftMW);
    EXPECT_EQ(stored(QStringLiteral("Side7"), "GoToMemoryPageMW"), QStringLiteral("999994"));
    EXPECT_EQ(window->btnSideskiftMW->text(), QStringLiteral("#Tilfældig"));
    ASSERT_TRUE(editor::existingFmRandomPage());
    EXPECT_TRUE(editor::existingFmRandomPage()->isVisible()) << "fewer than two random pages";

    // A set target is offered for removal first; then the new one is picked.
    messages.answerQuestion(true);
    editor::setModalRunner([](QDialog *dialog) {
        return PickPageChangeLine(static_cast<editor::TfmSideskift *>(dialog), QStringLiteral("Tre"));
    });
    clickLabel(window->btnSideskiftMW);
    // The question comes because the row already holds the random target. After Yes the picker
    // still opens, so one click both removes the old target and sets the new one.
    EXPECT_EQ(messages.texts(Kind::Question), QStringList({"Vil du fjerne eksisterende \"Sideskift\""}));
    EXPECT_EQ(stored(QStringLiteral("Side7"), "GoToMemoryPageMW"), QStringLiteral("3"));
    EXPECT_EQ(stored(QStringLiteral("Side7"), "GoToMemoryPageMW_2P"), QStringLiteral("<none>"));
    EXPECT_EQ(window->btnSideskiftMW->text(), QStringLiteral("Tre"));
}

TEST_F(MemoryWindow, ATargetInAnotherProjectStoresItsPathAndShowsItsFileName)
{
    // Sets up a small second project: an empty project file beside a folder of the same name,
    // whose tekster files give the page "Quiz" the number 7. The directory deletes itself at the
    // end of the test.
    QTemporaryDir root;
    const QString other = root.path() + QStringLiteral("/Other/Other.qtp");
    ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/Other/Other/tekster")));
    QFile(other).open(QIODevice::WriteOnly);
    for (const auto &[file, bytes] : {std::pair{"sn.qtt", "Start\r\nQuiz\r\n"}, std::pair{"st.qtt", "1\r\n7\r\n"}}) {
        QFile f(root.path() + QStringLiteral("/Other/Other/tekster/") + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    show(7);
    window->show();
    // Walks through the picker as an author would: switch to the other project's list, open that
    // project, choose the page and confirm. The path is captured by value, so the runner does not
    // depend on the local variable.
    editor::setModalRunner([other](QDialog *dialog) {
        auto *picker = static_cast<editor::TfmSideskift *>(dialog);
        picker->ComboBox1->setCurrentIndex(1);
        picker->ComboBox1Change();
        // The slot is called by its name through Qt's meta-object system, with the project path
        // given directly in place of a file dialog.
        QMetaObject::invokeMethod(picker, "Findprojekt1Click", Q_ARG(QString, other));
        const QList<QListWidgetItem *> found = picker->olSideskiftRemote->findItems(QStringLiteral("Quiz"), Qt::MatchExactly);
        // Selecting an item from code does not send itemClicked, so the signal is emitted by hand.
        // If "Quiz" was not found, OK is pressed without a choice and the expectations after it
        // fail.
        if (!found.isEmpty())
            emit picker->olSideskiftRemote->itemClicked(found.first());
        picker->btnOK->click();
        return dialog->result();
    });
    clickLabel(window->btnSideskiftMW);
    EXPECT_EQ(stored(QStringLiteral("Side7"), "GoToMemoryPageMW"), QStringLiteral("7"));
    EXPECT_TRUE(stored(QStringLiteral("Side7"), "GoToMemoryPageMW_2P").endsWith(QStringLiteral("Other.qtp")));
    EXPECT_EQ(window->btnSideskiftMW->text(), QStringLiteral("Other.qtp"));
    // The same picker serves later picks as well. A path left in it would make the next page
    // chosen in this project look like one from the other.
    EXPECT_EQ(editor::fmSideskift()->RemoteProject(), QString()) << "emptied after the pick";
}

/// Notes the sound commands the window gives.
struct MemorySoundCommands : editor::ActionEditorNeighbours
{
    // Keeps the order as well as the names, so one comparison shows which command was given, for
    // which event, and that nothing else was called.
    QStringList calls;
    void AttachEventSound(const QString &event, const QString &) override { calls << QStringLiteral("attach ") + event; }
    void RecordEventSound(const QString &event, const QString &) override { calls << QStringLiteral("record ") + event; }
    void DeleteEventSound(const QString &event, const QString &) override { calls << QStringLiteral("delete ") + event; }
    // Passes on to the normal behaviour, so the window still reloads its settings while the sound
    // commands are only noted down.
    void LoadMemorySettings() override { editor::ActionEditorNeighbours::LoadMemorySettings(); }
};

TEST_F(MemoryWindow, SoundsNeedAGameAndGoToTheRowsEvent)
{
    MemorySoundCommands sounds;
    editor::setActionEditorNeighbours(&sounds);
    show(1);
    window->show();
    // The row button only opens the panel; the command is given in the panel afterwards. On page 1
    // there is no game, so the panel may open but its commands must stop at the message.
    QTest::mouseClick(window->btnLydMD, Qt::LeftButton);
    ASSERT_TRUE(window->Panel5->isVisible());
    EXPECT_EQ(window->Panel7->text(), QStringLiteral("Lyd ved \"Spil løst\""));
    EXPECT_EQ(window->Panel5->pos(), QPoint(0, 0));
    QTest::mouseClick(window->btnHentLyd, Qt::LeftButton);
    EXPECT_EQ(informed(), QStringList({"Der er ikke oprettet et \"Huskespil\""}));
    QTest::mouseClick(window->btnOptagLyd, Qt::LeftButton);
    EXPECT_TRUE(sounds.calls.isEmpty());

    show(7);
    // The file name joins the page number and the row's letters. The tick depends on the file
    // being there, so four bytes that could never be played are enough, and the settings are
    // loaded again to notice it.
    project->writeDataFile(QStringLiteral("lyd/7MR.wav"), "RIFF");
    window->LoadMemorySettings();
    EXPECT_FALSE(window->cbMemoryDoneLydEx->isChecked());
    EXPECT_TRUE(window->cbMemoryRightLydEx->isChecked());
    EXPECT_FALSE(window->cbMemoryWrongLydEx->isChecked());
    // Each row is paired with a different command. If the panel kept the event of the row opened
    // before it, or a button gave the wrong command, the list of calls would differ.
    const std::pair<QToolButton *, QPushButton *> steps[] = {{window->btnLydMR, window->btnHentLyd},
                                                             {window->btnLydMW, window->btnOptagLyd},
                                                             {window->btnLydMD, window->btnSletLyd}};
    for (const auto &[row, command] : steps) {
        QTest::mouseClick(row, Qt::LeftButton);
        QTest::mouseClick(command, Qt::LeftButton);
        EXPECT_FALSE(window->Panel5->isVisible());
    }
    EXPECT_EQ(sounds.calls, QStringList({"attach MemoryRight", "record MemoryWrong", "delete MemoryDone"}));
    QTest::mouseClick(window->btnLydMW, Qt::LeftButton);
    EXPECT_TRUE(window->cbMemoryWrongLydEx->isVisible());
    EXPECT_FALSE(window->cbMemoryRightLydEx->isVisible()) << "only the row's own box";
    EXPECT_EQ(window->Panel7->text(), QStringLiteral("Lyd ved \"Forkert par\""));
}

TEST_F(MemoryWindow, TheShowButtonPicksThroughTheActionEditor)
{
    form->show();
    show(7);
    window->show();
    editor::SelectObjectByName(QStringLiteral("K1S7"));
    QWidget *picked = control(QStringLiteral("K1S7"));
    // Clicking the show button waits for the author to pick an object and does not return until
    // then. The pick is therefore queued beforehand, and the timer delivers it inside that wait.
    QTimer::singleShot(0, [picked] { QTest::mouseClick(picked, Qt::LeftButton); });
    clickLabel(window->btnVisMD);
    EXPECT_EQ(stored(QStringLiteral("Side7"), "MemoryVis"), QStringLiteral("K1S7"));
    EXPECT_EQ(window->btnVisMD->text(), QStringLiteral("K1S7"));
    EXPECT_EQ(window->btnVisMD->toolTip(), QStringLiteral("Valgte objekter K1S7"));
    // The new target can have an effect for showing, so that button is offered, while the row for
    // hiding has no target and keeps its button hidden. isHidden is used since the reward tab may
    // not be in front.
    EXPECT_FALSE(window->btnShowEffektMD->isHidden());
    EXPECT_TRUE(window->btnHideEffektMD->isHidden());

    // Without a game the page refuses.
    show(1);
    editor::SelectObjectByName(QStringLiteral("K1S1"));
    clickLabel(window->btnVisMD);
    EXPECT_EQ(informed(), QStringList({"Der er ikke oprettet et \"Huskespil\""}));
}

// ---- Card backs ----

class MemoryBacks : public MemoryWindow
{
protected:
    QString file(const char *name) const { return form->DataFolder() + QStringLiteral("billeder/") + QLatin1String(name); }
    // Overwrites any file of that name with a small picture of one colour, and creates the folder
    // if need be. It returns nothing because ASSERT_TRUE can only be used in a function without a
    // result.
    void writeBmp(const char *name, const QColor &colour)
    {
        QDir().mkpath(form->DataFolder() + QStringLiteral("billeder"));
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(file(name), "BMP"));
    }
    // Reads from disk and not from the window's preview, so it shows what was really saved. It is
    // tied to page 7, the page these tests show.
    QColor backPixel() const
    {
        return QImage(file("MemoryBack7.png")).pixelColor(10, 10);
    }
};

TEST_F(MemoryBacks, AChosenPictureReplacesTheBackAndTheOldBitmapGoes)
{
    // New files get their permissions from the process's umask. Setting a known one keeps the
    // check of file modes further down from depending on the account that runs the tests.
    const DefaultUmaskScope umask;
    show(7);
    window->show();
    writeBmp("MemoryBack7.bmp", Qt::red);
    // The old bitmap is made read-only, so the replacement has to manage to remove a file that it
    // may not write to.
    QFile::setPermissions(file("MemoryBack7.bmp"), QFileDevice::ReadOwner);
    QTemporaryDir source;
    QImage jpeg(40, 40, QImage::Format_RGB32);
    jpeg.fill(Qt::blue);
    ASSERT_TRUE(jpeg.save(source.path() + QStringLiteral("/blaa.jpg"), "JPG"));
    messages.answerOpenFile(source.path() + QStringLiteral("/blaa.jpg"));
    QTest::mouseClick(window->btnChooseBack, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(file("MemoryBack7.png")));
    EXPECT_FALSE(QFile::exists(file("MemoryBack7.bmp"))) << "the bitmap would hide the new back";
    // JPEG does not keep colours exactly, so blue is recognised by limits. Red is the colour of
    // the old back, and a high value would mean that it was still in use.
    EXPECT_LT(backPixel().red(), 60);
    EXPECT_GT(backPixel().blue(), 200);
    EXPECT_FALSE(window->epBack->pixmap().isNull());
    EXPECT_EQ(QDir(form->DataFolder() + QStringLiteral("billeder")).entryList(QDir::Files),
              QStringList({"MemoryBack7.png"}))
        << "no scratch file is left";
    EXPECT_EQ(filesBelowMode0644(form->DataFolder()), QStringList()) << "other accounts play the project too";

    // No picture: a message and nothing changes.
    QFile text(source.path() + QStringLiteral("/ikke.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    // The file is read in a function of its own, so it is closed again before the window gets the
    // chance to replace it.
    const QByteArray before = [&] {
        QFile f(file("MemoryBack7.png"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The name ends in .png but the content is text. The refusal therefore has to come from trying
    // to read the picture, and before the existing back is touched.
    messages.answerOpenFile(text.fileName());
    QTest::mouseClick(window->btnChooseBack, Qt::LeftButton);
    EXPECT_EQ(informed(), QStringList({"Billedet kunne ikke indlæses"}));
    QFile after(file("MemoryBack7.png"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(MemoryBacks, ABuiltInBackReplacesTheChosenOneAndDeleteRemovesBoth)
{
    show(7);
    window->show();
    window->PageControl1->setCurrentIndex(2);
    writeBmp("MemoryBack7.bmp", Qt::red);
    // Choosing a built-in back must do the same tidying as choosing a file: the red bitmap goes
    // and a new PNG of 96 x 96 takes over.
    QTest::mouseClick(window->BackButtons[2], Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(file("MemoryBack7.bmp")));
    ASSERT_TRUE(QFile::exists(file("MemoryBack7.png")));
    EXPECT_EQ(QImage(file("MemoryBack7.png")).size(), QSize(96, 96));
    // The sunken frame marks the back in use, and the others stay raised.
    EXPECT_EQ(window->BackFrames[2]->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(window->BackFrames[0]->frameShadow(), QFrame::Raised);

    // The bitmap is put back beside the PNG so that both forms exist for page 7 when the delete
    // button is clicked. The one for page 3 is there to show that the page number is respected.
    writeBmp("MemoryBack7.bmp", Qt::red);
    writeBmp("MemoryBack3.bmp", Qt::red);
    QTest::mouseClick(window->btnDeleteBack, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(file("MemoryBack7.bmp")));
    EXPECT_FALSE(QFile::exists(file("MemoryBack7.png")));
    EXPECT_TRUE(QFile::exists(file("MemoryBack3.bmp"))) << "another page's back stays";
    EXPECT_TRUE(window->epBack->pixmap().isNull());
}

// ---- Wiring ----

TEST_F(MemoryWindow, TheWindowIsFoundByNameAndOwnsThePlaysTimer)
{
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmMemory")), window.data());
    // The game in test mode gets its timer from this window and does not make one. It must
    // therefore lie still until a game starts it, with an interval of 1000.
    platform::Timer *timer = editor::memoryGameNeighbours().tiMemory();
    EXPECT_EQ(timer, window->tiMemory);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    // Advancing the clock by 1100 passes the interval of 1000 once. Outside a game the timer must
    // then come to rest and not keep firing.
    timer->start();
    pass(1100);
    EXPECT_FALSE(timer->isActive()) << "its handler only stops it";

    show(7);
    editor::Tools1()->btnMemoryClick();
    EXPECT_TRUE(window->isVisible());
    // A page shown while the window is open fills it.
    ini().writeInteger(QStringLiteral("Side5"), QStringLiteral("MemoryDelay"), 4000);
    show(5);
    EXPECT_TRUE(window->DelayItems[3]->isChecked());
}

// ---- The whole road ----

TEST_F(MemoryBacks, AGameSetUpInTheWindowPlaysInTestModeWithItsSettings)
{
    form->show();
    show(3);
    // With nothing selected the window makes its own template, so page 3 goes from empty to 2 x 4
    // = 8 cards, which is four pairs.
    editor::ClearSelection();
    build(2, 4, 10);
    ASSERT_EQ(form->meObject().size(), 8);
    window->DelayItems[0]->trigger();
    window->Visaldrig1->trigger();
    // The later of the two choices is the one that counts. The loop further down takes neighbours
    // in the object list for a pair, and that only holds when the cards are not mixed.
    window->BlandAlle1->trigger();
    window->Blandikke1->trigger();
    editor::setModalRunner([](QDialog *dialog) {
        return PickPageChangeLine(static_cast<editor::TfmSideskift *>(dialog), QStringLiteral("Fem"));
    });
    clickLabel(window->btnSideskiftMD);
    // The key for the finished game has no letters at the end, unlike GoToMemoryPageMR and
    // GoToMemoryPageMW for the other two rows.
    ASSERT_EQ(stored(QStringLiteral("Side3"), "GoToMemoryPage"), QStringLiteral("5"));
    QTest::mouseClick(window->BackButtons[1], Qt::LeftButton);
    // The colour is taken near the middle of the saved back, to be compared with the middle of a
    // card in play.
    const QColor back = QImage(form->DataFolder() + QStringLiteral("billeder/MemoryBack3.png")).pixelColor(50, 50);

    form->designmode1Click();
    ASSERT_FALSE(form->EditMode());
    // The list is read again after the switch to test mode, so the names belong to the page as it
    // is played.
    QStringList cards = form->meObject();
    ASSERT_EQ(cards.size(), 8);
    auto *first = qobject_cast<controls::TZelbutton *>(control(cards.at(0)));
    ASSERT_TRUE(first);
    // In the editor each card shows its label, such as "(1A)". In play that would give the answer
    // away, so the caption must be empty.
    EXPECT_TRUE(first->caption().isEmpty());
    const QImage face = first->grab().toImage();
    EXPECT_EQ(face.pixelColor(face.width() / 2, face.height() / 2), back) << "the cards show the new back";

    // Every pair in order; the last one finishes the game with its page change.
    for (int k = 0; k < 8; k += 2) {
        QTest::mouseClick(control(cards.at(k)), Qt::LeftButton, {}, QPoint(10, 10));
        pass(100);
        QTest::mouseClick(control(cards.at(k + 1)), Qt::LeftButton, {}, QPoint(10, 10));
        pass(1500);
    }
    EXPECT_EQ(form->CurrentPage(), 5) << "the finished game's page change";
    // Switches back to edit mode, so that the clean-up meets the form in the state it was started
    // in.
    form->designmode1Click();
}

} // namespace
} // namespace quorelle::test
