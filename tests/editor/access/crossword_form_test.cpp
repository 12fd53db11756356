// The crossword builder on the real main window: the grid, typing into cells through the
// button window, programming, the style switch, reset and delete, and the programmed page
// played in test mode by the landed run-time on the test clock.

#include "core/project/page_list.h"
#include "editor/events/page_display_fixture.h"
#include "editor/project/page_lists.h"

#include "controls/objects/many_shape.h"
#include "controls/objects/zel_button.h"
#include "core/play/play_arrow_areas.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/access/automation_form.h"
#include "editor/access/crossword_form.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/status_form.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/picture_objects.h"
#include "editor/properties/button_form.h"
#include "support/play_screens.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace quorelle::test {
namespace {

// Drives the real crossword window against page 1 of an opened project and reads the results back
// from the project's keys, the page's controls and the recorded messages. A test runs build, then
// type, then program, since typing needs cells to click and programming works on the letters
// typed. Cells and targets are told apart by the keys they carry, so the lists are read afresh
// from the project after a step instead of being kept by the fixture. The crossword window is
// shared between tests, and TearDown puts its settings back.
class CrosswordBuilder : public PageDisplay
{
protected:
    // The order matters: a page must be on show before the crossword window looks at it, and the
    // page gets its size before anything is built on it.
    void SetUp() override
    {
        PageDisplay::SetUp();
        open();
        show(1);
        // The positions and counts in these tests follow from this size. With 60 pixel cells the
        // step is 62, so 700 / 62 gives 11 rows and (1024 - 289) / 62 gives 11 columns.
        form->resize(1024, 700);
        // Called for its effect alone: a typed letter reaches its cell through the button window,
        // whose edit box holds the text.
        editor::fmButton();
        window = editor::fmCrossword();
        window->show();
    }

    // The window is hidden, not deleted, so a cell size, style, tick or language changed by one
    // test would still be there in the next. The defaults go back while the project is open,
    // before the base class closes down.
    void TearDown() override
    {
        window->hide();
        window->SpinEdit1->setValue(60);
        window->rbDragDrop->setChecked(true);
        window->cbNext->setChecked(true);
        core::setUILanguage(core::Language::Danish);
        PageDisplay::TearDown();
    }

    core::IniDocument &ini() const { return form->ProjectIni(); }
    QString key(const QString &section, const char *name) const
    {
        return ini().readString(section, QLatin1String(name), QStringLiteral("<none>"));
    }
    QString pageKey(const char *name) const { return key(QStringLiteral("Side1"), name); }

    /// The page's objects with `marker` set, in page order.
    QStringList withKey(const char *marker) const
    {
        QStringList names;
        for (const QString &name : form->meObject())
            if (ini().valueExists(name, QLatin1String(marker)))
                names << name;
        return names;
    }
    QStringList cells() const { return withKey("CWO"); }
    QStringList targets() const { return withKey("CWV"); }
    // Looks the widget up by object name at the time of the call. Showing a page makes its
    // controls anew, so the pointer must not be kept across show(); the name can be.
    QWidget *control(const QString &name) const { return form->findChild<QWidget *>(name); }

    // The click does nothing while the create button is disabled, which is the case once the page
    // has a crossword. A second grid on the same page therefore needs the first one deleted.
    void build(int cellSize)
    {
        window->SpinEdit1->setValue(cellSize);
        QTest::mouseClick(window->btnAdjust, Qt::LeftButton);
    }

    /// Clicks a cell on the page and types into the crossword's typing box, as the author does.
    void type(const QString &cell, const QString &text)
    {
        QWidget *button = control(cell);
        ASSERT_TRUE(button) << cell.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        pass(1000);
        QTest::keyClicks(window->edText, text);
    }

    // Like build, this is a real click and has no effect while the button is disabled. Any answer
    // to a question it may raise has to be set before the call.
    void program() { QTest::mouseClick(window->btnSet, Qt::LeftButton); }

    // The window's state as one value, in the order create, program, reset, delete, match style.
    // The expected values are written by position: {false, true, false, true, false} is a grid
    // that is built but not yet programmed, with drag and drop chosen.
    struct ButtonStates
    {
        bool create, program, reset, remove, match;
        bool operator==(const ButtonStates &o) const
        {
            return create == o.create && program == o.program && reset == o.reset && remove == o.remove
                && match == o.match;
        }
    };
    ButtonStates states() const
    {
        return {window->btnAdjust->isEnabled(), window->btnSet->isEnabled(), window->btnReset->isEnabled(),
                window->btnDelete->isEnabled(), window->rbMatch->isChecked()};
    }

    editor::TfmCrossword *window = nullptr;
};

/// Notes, for every button of the main window that is shown, whether its crossword keys
/// were in the project when it first became visible.
class ShowWatcher : public QObject
{
public:
    // The filter sits on the application, so it also sees buttons that do not exist yet when the
    // watcher is made. The project's keys are held by reference and must outlive the watcher.
    ShowWatcher(QWidget *page, const core::IniDocument &ini) : m_page(page), m_ini(ini)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ShowWatcher() override { QCoreApplication::instance()->removeEventFilter(this); }
    int shownBeforeKeys = 0;
    int shown = 0;

protected:
    // Counts Show events and not distinct buttons, so a cell shown twice would raise the total
    // above the number of cells. The key is read inside the event, at the moment of showing,
    // because a look after the build could not tell which came first. Returning false lets the
    // event go on to the button.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *button = qobject_cast<controls::TZelbutton *>(watched);
        if (event->type() == QEvent::Show && button && button->parentWidget() == m_page) {
            ++shown;
            if (!m_ini.readBool(button->objectName(), QStringLiteral("CWO"), false))
                ++shownBeforeKeys;
        }
        return false;
    }

private:
    QWidget *m_page = nullptr;
    const core::IniDocument &m_ini;
};

// Compares the window that the registry finds by class name with the one fmCrossword() returns, so
// a second instance would be noticed. The defaults checked here are the ones TearDown puts back.
TEST_F(CrosswordBuilder, IsMadeAtStartUpAndOpenedFromTheTaskTemplates)
{
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmCrossword")), window);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Krydsord"));
    EXPECT_EQ(window->SpinEdit1->minimum(), 50);
    EXPECT_EQ(window->SpinEdit1->maximum(), 200);
    EXPECT_EQ(window->SpinEdit1->value(), 60);
    EXPECT_TRUE(window->rbDragDrop->isChecked());
    EXPECT_TRUE(window->cbNext->isChecked());
    EXPECT_EQ(window->edText->x(), -300) << "the typing box lies out of sight";
    EXPECT_EQ(window->btnAdjust->text(), QStringLiteral("Udfør"));
    EXPECT_EQ(window->rbDragDrop->text(), QStringLiteral("Træk og slip"));

    // Hidden first, so that its being visible afterwards can only come from the button in the
    // templates window.
    window->hide();
    editor::TfmAutomation *templates = editor::fmAutomation();
    templates->show();
    templates->btnCrossword->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(templates->isVisible());
    // The templates window was brought up by this test alone and is removed again, so that it does
    // not stay behind for later tests.
    delete editor::existingFmAutomation();

    core::setUILanguage(core::Language::English);
    // The window is shown afresh after the change of language, and the new texts are checked on
    // that showing.
    window->hide();
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Crossword"));
    EXPECT_EQ(window->btnAdjust->text(), QStringLiteral("Create"));
    EXPECT_EQ(window->Label2->text(), QStringLiteral("Add switch"));
    EXPECT_EQ(window->EffectsGroupBox1->title(), QStringLiteral("Actions when solved"));
}

// The grid reaches into the page's top right corner, where the "Maxi"/"Mini" switch stood over
// two of its cells: their letters could be neither seen nor clicked.
TEST_F(CrosswordBuilder, TheToolWindowSwitchCoversNoCellOfTheGrid)
{
    QWidget *toolSwitch = form->btnTools();
    ASSERT_NE(toolSwitch, nullptr);
    ASSERT_TRUE(toolSwitch->isVisible());
    build(60);
    // The rectangles are compared in the page's own coordinates, which works because both the
    // cells and the switch are placed on the page. An assertion that fails in here leaves the
    // lambda, not the test.
    const auto expectNoCellCovered = [&](const char *when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(toolSwitch->isVisible());
        EXPECT_TRUE(QRect(form->rect()).contains(toolSwitch->geometry())) << "the switch stays on the page";
        for (const QString &cell : cells())
            EXPECT_FALSE(control(cell)->geometry().intersects(toolSwitch->geometry())) << cell.toStdString();
        // It lies above the cells, where a click reaches it.
        const QPoint middle = toolSwitch->geometry().center();
        // childAt gives the deepest child at the point, which may be a part inside the switch, so
        // a descendant is accepted as well as the switch itself. A cell lying on top would be
        // neither.
        QWidget *top = form->childAt(middle);
        EXPECT_TRUE(top == toolSwitch || toolSwitch->isAncestorOf(top));
    };
    // Eleven by eleven, less the thirteen cells under the page-turn arrows of every screen.
    ASSERT_EQ(cells().size(), 108);
    expectNoCellCovered("the grid just built");
}

TEST_F(CrosswordBuilder, TheGridFillsThePageRightOfThePaletteWithHiddenCellsUntilTheirKeysAreWritten)
{
    // Set up before the build and after the page was shown, so the buttons already standing on the
    // page add nothing to its counts.
    ShowWatcher watcher(form.get(), ini());
    build(60);
    const QStringList made = cells();
    // Eleven by eleven, less the thirteen cells under the page-turn arrows of every screen.
    ASSERT_EQ(made.size(), 108);
    EXPECT_EQ(watcher.shown, 108);
    EXPECT_EQ(watcher.shownBeforeKeys, 0) << "a cell is shown only once its keys are written";
    // The page-wide marker and the window's own flag both have to be down again after the build,
    // or later objects would still be made as if a grid were under way.
    EXPECT_FALSE(editor::factoryNeighbours().CrosswordCreating());
    EXPECT_FALSE(window->IsCreating);

    // The eleven columns take 11 * 62 = 682 pixels, less the 2 after the last cell. Ending 20
    // pixels from the right edge, they start at 1024 - 20 - 682 + 2 = 324. The rows are centred:
    // (700 - 682 + 2) / 2 = 10.
    EXPECT_EQ(control(made.first())->geometry(), QRect(324, 10, 60, 60));
    EXPECT_EQ(control(made.at(11))->geometry(), QRect(324, 72, 60, 60)) << "row by row";
    EXPECT_EQ(control(made.last())->geometry(), QRect(324 + 7 * 62, 10 + 10 * 62, 60, 60))
        << "the last cell beside the forward arrow";
    for (const QString &cell : {made.first(), made.last()}) {
        SCOPED_TRACE(cell.toStdString());
        EXPECT_TRUE(control(cell)->isVisible());
        EXPECT_EQ(key(cell, "SHBorder").toLower(), QStringLiteral("0"));
        EXPECT_EQ(key(cell, "Caption"), QString());
        EXPECT_EQ(key(cell, "Locked"), QStringLiteral("1"));
        EXPECT_EQ(key(cell, "Color"), QStringLiteral("16777215"));
        EXPECT_EQ(key(cell, "MouseOverColor"), QStringLiteral("16777215"));
        EXPECT_EQ(key(cell, "FontName"), QStringLiteral("Arial"));
        // The font follows the cell at seven tenths of its size: 60 gives 42 here, and the tests
        // below meet 49 for a 70 pixel letter and 140 for a 200 pixel cell.
        EXPECT_EQ(key(cell, "FontSize"), QStringLiteral("42"));
        EXPECT_EQ(key(cell, "left"), QString::number(control(cell)->x()));
    }
    EXPECT_EQ(pageKey("CrossW"), QStringLiteral("1"));
    // Opened anew from the project file, so these two checks see what was saved and not what is
    // merely held in memory.
    core::IniDocument onDisk(project->projectFile());
    EXPECT_EQ(onDisk.readString(QStringLiteral("Side1"), QStringLiteral("CrossW"), QString()), QStringLiteral("1"));
    EXPECT_TRUE(onDisk.readBool(made.last(), QStringLiteral("CWO"), false)) << "the file holds the whole grid";
    EXPECT_TRUE((states() == ButtonStates{false, true, false, true, false}));
}

// A cell under a page-turn arrow could take no letter in play: a press on it turned the page.
// The editor's arrows and the larger ones the Viewer shows full screen on this screen keep
// their corners free; every other cell of the grid is made at its place. Run on the tests'
// screen and again on 1280 x 1024 and 1920 x 1080 screens (tests/CMakeLists.txt).
TEST_F(CrosswordBuilder, NoCellLiesUnderAnArrowAndEveryOtherCellIsMade)
{
    // Three sources are put together: the arrows standing in the editor, those of play on the
    // current screen, and those on a set of other screens. A cell has to keep clear of the whole
    // list.
    QList<QRect> arrows{form->Tilbage()->geometry(), form->Frem()->geometry()};
    arrows << core::PlayArrowAreas(ini(), form->size(), form->screen()->size());
    arrows << test::ArrowsOnScreensALearnerMeets(ini(), form->size());
    // The small size gives many cells around the arrows and the largest allowed size gives few, so
    // the rule is tried with a fine and a coarse grid.
    for (const int size : {60, 200}) {
        SCOPED_TRACE(size);
        build(size);
        const QStringList made = cells();
        QList<QRect> places;
        for (const QString &cell : made) {
            places << control(cell)->geometry();
            for (const QRect &arrow : arrows)
                EXPECT_FALSE(places.last().intersects(arrow)) << cell.toStdString() << " lies under an arrow";
        }
        // The grid fills the page right of the palette's strip, ending 20 pixels from the right.
        const int step = size + 2, rows = 700 / step, columns = (1024 - 289) / step;
        // The step includes a 2 pixel gap that the last cell does not need, hence the + 2. For
        // size 200 the grid starts at 1024 - 20 - 606 + 2 = 398 + 2 = 400, and its top is (700 -
        // 606 + 2) / 2 = 48.
        const int left0 = 1024 - 20 - columns * step + 2, top0 = (700 - rows * step + 2) / 2;
        int free = 0, covered = 0;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const QRect place(left0 + column * step, top0 + row * step, size, size);
                const bool under = std::any_of(arrows.cbegin(), arrows.cend(), [&](const QRect &a) { return a.intersects(place); });
                (under ? covered : free) += 1;
                // Works in both directions: a free place without a cell fails, and so does a cell
                // standing on a covered place.
                EXPECT_EQ(places.contains(place), !under) << place.x() << "," << place.y();
            }
        // Without a covered place the arrow checks above would hold for a grid that never came
        // near the arrows, and would prove nothing.
        EXPECT_GT(covered, 0) << "the grid reaches the arrows' corner";
        // Catches what the loop over the places cannot see, such as two cells on one place or a
        // cell standing off the grid.
        EXPECT_EQ(made.size(), free);
        ASSERT_EQ(window->btnDelete->isEnabled(), true);
        // The answer has to be ready before the click, because deleting asks first. The grid must
        // go so that the next size can be built on the same page.
        messages.answerQuestion(true);
        QTest::mouseClick(window->btnDelete, Qt::LeftButton);
        ASSERT_TRUE(cells().isEmpty());
    }
}

TEST_F(CrosswordBuilder, APageWithoutRoomForACellSaysSoAndWritesNothing)
{
    // The three sizes fail in different ways. A width of 300 leaves 11 pixels beside the palette,
    // 289 + 61 is one pixel short of the 62 that a column takes, and a height of 40 has no room
    // for a row although the width is ample.
    for (const QSize page : {QSize(300, 700), QSize(289 + 61, 700), QSize(1024, 40)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(page.width()).arg(page.height()).toStdString());
        // Clears the message of the round before, so that exactly one is expected in each round.
        messages.reset();
        form->resize(page);
        build(60);
        EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Vinduet er for smalt til krydsordet")});
        EXPECT_TRUE(cells().isEmpty());
        EXPECT_EQ(pageKey("CrossW"), QStringLiteral("<none>"));
        EXPECT_TRUE(window->btnAdjust->isEnabled()) << "Udfør comes back";
        EXPECT_FALSE(window->IsCreating);
    }
    core::IniDocument onDisk(project->projectFile());
    EXPECT_FALSE(onDisk.valueExists(QStringLiteral("Side1"), QStringLiteral("CrossW")));
}

TEST_F(CrosswordBuilder, ACellSizeTypedOutOfRangeIsHeldToTheRange)
{
    QLineEdit *box = window->SpinEdit1->findChild<QLineEdit *>();
    ASSERT_TRUE(box);
    for (const char *typed : {"20", "5000", "x"}) {
        SCOPED_TRACE(typed);
        // Selecting the old number makes the typed characters replace it instead of being added to
        // it. Enter then completes the entry. Just the range is checked, not which value inside it
        // the box settles on.
        box->selectAll();
        QTest::keyClicks(window->SpinEdit1, QLatin1String(typed));
        QTest::keyClick(window->SpinEdit1, Qt::Key_Enter);
        EXPECT_GE(window->SpinEdit1->value(), 50);
        EXPECT_LE(window->SpinEdit1->value(), 200);
    }
}

TEST_F(CrosswordBuilder, TypingIntoAClickedCellStoresItsCaptionThroughTheButtonWindow)
{
    build(200);
    const QStringList grid = cells();
    ASSERT_EQ(grid.size(), 7) << "three by three, less the two cells under the arrows";
    type(grid.at(0), QStringLiteral("a"));
    // In the project a line of text is closed by "~", so the single letter is stored as "a~",
    // while the button window's edit box holds the bare letter.
    EXPECT_EQ(key(grid.at(0), "Caption"), QStringLiteral("a~"));
    EXPECT_EQ(static_cast<controls::TZelbutton *>(control(grid.at(0)))->caption(), QStringLiteral("a~"));
    EXPECT_EQ(editor::fmButton()->edText->toPlainText(), QStringLiteral("a"));

    // A click on the filled cell shows its letter in the typing box; the next key replaces it.
    type(grid.at(1), QStringLiteral("q"));
    // With no text this is a plain click. Another cell was used in between, so the box has to
    // fetch this cell's letter again, and it arrives selected so that the next key replaces it.
    type(grid.at(0), QString());
    EXPECT_EQ(window->edText->text(), QStringLiteral("a"));
    EXPECT_EQ(window->edText->selectedText(), QStringLiteral("a"));
    QTest::keyClicks(window->edText, QStringLiteral("b"));
    EXPECT_EQ(key(grid.at(0), "Caption"), QStringLiteral("b~"));
    EXPECT_EQ(key(grid.at(1), "Caption"), QStringLiteral("q~")) << "the earlier cell keeps its letter";

    // Ten kilobytes of many lines arrive whole and are replaced by one key.
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
        lines << QStringLiteral("abcdefghi");
    // Nine letters and a "~" on each of 1000 lines make 10,000 characters. The key and the button
    // are both set by hand, so that the project and the page agree before the cell is clicked.
    ini().writeString(grid.at(2), QStringLiteral("Caption"), lines.join(QLatin1Char('~')) + QLatin1Char('~'));
    static_cast<controls::TZelbutton *>(control(grid.at(2)))->setCaption(lines.join(QLatin1Char('~')));
    type(grid.at(2), QStringLiteral("z"));
    // A single "z~" shows that the long text was selected as a whole; a part left out of the
    // selection would still be in the caption.
    EXPECT_EQ(key(grid.at(2), "Caption"), QStringLiteral("z~"));
    EXPECT_EQ(key(grid.at(1), "Caption"), QStringLiteral("q~"));
}

// A capital sends its Shift press and release to the typing box; the next cell clicked on the
// page is still a plain click, not a pick of several.
TEST_F(CrosswordBuilder, ACapitalTypedIntoACellLeavesTheNextCellsClickAPlainOne)
{
    build(200);
    const QStringList grid = cells();
    ASSERT_GE(grid.size(), 3);
    const QString word = QStringLiteral("Xyz");
    for (int i = 0; i < word.size(); ++i) {
        QWidget *cell = control(grid.at(i));
        ASSERT_TRUE(cell);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(5, 5));
        pass(1000);
        const QChar letter = word.at(i);
        // With the Shift modifier QTest sends a press and a release of the Shift key around the
        // letter, which is the sequence this test is about.
        QTest::keyClick(window->edText, letter.toLatin1(), letter.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
    for (int i = 0; i < word.size(); ++i)
        EXPECT_EQ(key(grid.at(i), "Caption"), QString(word.at(i)) + QLatin1Char('~')) << grid.at(i).toStdString();
    // A Shift taken as still held would make the later clicks add to the selection, which would
    // then hold more than the last cell clicked.
    EXPECT_EQ(form->meSelectList(), QStringList{grid.at(2)});
}

// Two equal letters and a different one are typed out of page order, into cells 0, 4 and 2, to
// show that targets, points and palette go by page order: a, a, b. Of the seven cells, 1, 3 and 5
// are deleted.
TEST_F(CrosswordBuilder, ProgrammingMakesTargetsPointsAndThePaletteAndDeletesOnlyEmptyCellsWithoutAPicture)
{
    build(200);
    const QStringList grid = cells();
    ASSERT_EQ(grid.size(), 7) << "three by three, less the two cells under the arrows";
    type(grid.at(0), QStringLiteral("a"));
    type(grid.at(4), QStringLiteral("b"));
    type(grid.at(2), QStringLiteral("a"));
    // A line break alone is an empty cell; an empty cell with a picture stays.
    ini().writeString(grid.at(5), QStringLiteral("Caption"), QStringLiteral(" ~"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QDir().mkpath(project->dataFolder() + QStringLiteral("billeder"));
    // A cell's picture is recognised by a file carrying the cell's name in the project's picture
    // folder, so saving one is enough to give cell 6 a picture.
    ASSERT_TRUE(picture.save(project->dataFolder() + QStringLiteral("billeder/") + grid.at(6) + QStringLiteral(".png")));
    // Noted before programming, because that moves the letters to the palette and shrinks them;
    // afterwards their old places can be read from the targets alone.
    QMap<QString, QRect> cellPlace;
    for (const QString &cell : grid)
        cellPlace[cell] = control(cell)->geometry();

    program();

    EXPECT_TRUE(messages.texts(Kind::Question).isEmpty()) << "the empty cells go without a question";
    EXPECT_EQ(cells(), (QStringList{grid.at(0), grid.at(2), grid.at(4), grid.at(6)}));
    const QStringList made = targets();
    ASSERT_EQ(made.size(), 3);
    EXPECT_EQ(key(made.at(0), "CWV"), QStringLiteral("a~"));
    EXPECT_EQ(key(made.at(1), "CWV"), QStringLiteral("a~"));
    EXPECT_EQ(key(made.at(2), "CWV"), QStringLiteral("b~"));
    const QStringList letters{grid.at(0), grid.at(2), grid.at(4)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(control(made.at(i))->geometry(), cellPlace.value(letters.at(i))) << "the target lies on its cell";
        EXPECT_EQ(key(made.at(i), "Locked"), QStringLiteral("1"));
        EXPECT_EQ(key(made.at(i), "PColor"), QStringLiteral("16777215"));
        // The lock passes from the letter to its target: the letter loses the key so that it can
        // be moved, and the target stays fixed where the cell was.
        EXPECT_EQ(key(letters.at(i), "Locked"), QStringLiteral("<none>"));
        EXPECT_EQ(key(letters.at(i), "Dragable"), QStringLiteral("1"));
        EXPECT_EQ(control(letters.at(i))->size(), QSize(70, 70));
        EXPECT_EQ(key(letters.at(i), "FontSize"), QStringLiteral("49"));
    }
    // One point for each letter, with repeated letters counted separately, and one entry per
    // letter in the page's list of point events.
    EXPECT_EQ(pageKey("MaxPoint"), QStringLiteral("3"));
    EXPECT_EQ(pageKey("PEvents"), QStringLiteral(" %1CWO %2CWO %3CWO").arg(grid.at(0), grid.at(2), grid.at(4)));
    EXPECT_EQ(form->PointEventList(),
              (QStringList{grid.at(0) + QStringLiteral("CWO"), grid.at(2) + QStringLiteral("CWO"),
                           grid.at(4) + QStringLiteral("CWO")}));
    // Two letters: one palette row, centred on the 700 pixels of the page.
    EXPECT_EQ(control(grid.at(0))->pos(), QPoint(40, 315));
    EXPECT_EQ(control(grid.at(2))->pos(), QPoint(40, 315)) << "equal letters share their place";
    EXPECT_EQ(control(grid.at(4))->pos(), QPoint(113, 315));
    EXPECT_EQ(control(grid.at(6))->geometry(), cellPlace.value(grid.at(6))) << "the picture cell stays";
    EXPECT_EQ(pageKey("CWSet"), QStringLiteral("1"));
    EXPECT_EQ(pageKey("CWStyle"), QStringLiteral("<none>"));
    EXPECT_EQ(pageKey("OnScorePage"), QStringLiteral("999998"));
    EXPECT_EQ(key(QStringLiteral("Project"), "LockOnDrop"), QStringLiteral("1"));
    EXPECT_NE(control(QStringLiteral("K1S1")), nullptr) << "the page's own button stays";
    EXPECT_TRUE((states() == ButtonStates{false, false, true, true, false}));
}

// "Programmer" on a grid with no letter took the whole grid away without a word, and
// nothing in the window said that the letters are typed into the cells.
TEST_F(CrosswordBuilder, AGridWithoutLettersIsDeletedOnlyWhenTheAuthorSaysSo)
{
    for (const auto &[language, line] :
         {std::pair{core::Language::Danish, QStringLiteral("Klik på et felt og skriv bogstavet")},
          std::pair{core::Language::English, QStringLiteral("Click a cell and type its letter")}}) {
        core::setUILanguage(language);
        window->hide();
        window->show();
        EXPECT_EQ(window->lblTypeLetters->text(), line);
        EXPECT_TRUE(window->lblTypeLetters->isVisible());
    }
    core::setUILanguage(core::Language::Danish);
    // The window is already on show at this point, so its texts are renewed directly instead of by
    // hiding and showing it.
    window->TranslateCrosswordForm();

    build(200);
    const QStringList grid = cells();
    ASSERT_EQ(grid.size(), 7) << "three by three, less the two cells under the arrows";
    // The answer No is what makes this round leave the grid alone; the round with Yes is a test of
    // its own.
    messages.answerQuestion(false);
    program();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().first().text,
              QStringLiteral("Der er ingen bogstaver i krydsordet, så alle felterne slettes.\nVil du fortsætte?"));
    EXPECT_EQ(messages.shown().first().title, QStringLiteral("Bekræft sletning!!"));
    EXPECT_EQ(cells(), grid) << "No keeps the grid";
    // The question comes before anything is written, so after No the page bears no trace of the
    // attempt and can still be programmed.
    for (const char *k : {"CWSet", "MaxPoint"})
        EXPECT_EQ(pageKey(k), QStringLiteral("<none>")) << k;
    EXPECT_TRUE((states() == ButtonStates{false, true, false, true, false})) << "the author can type and program";

    // With one letter there is no question; the empty cells go as before.
    type(grid.at(4), QStringLiteral("q"));
    // Forgets the question of the first attempt, so that an empty list means the second one did
    // not ask.
    messages.reset();
    program();
    EXPECT_TRUE(messages.texts(Kind::Question).isEmpty());
    EXPECT_EQ(cells(), QStringList{grid.at(4)});
}

TEST_F(CrosswordBuilder, YesToTheQuestionDeletesTheWholeLetterlessGridInEnglishToo)
{
    core::setUILanguage(core::Language::English);
    build(200);
    messages.answerQuestion(true);
    program();
    EXPECT_EQ(messages.texts(Kind::Question),
              QStringList{QStringLiteral("There are no letters in the crossword, so every cell will be deleted.\n"
                                         "Do you want to go on?")});
    EXPECT_EQ(messages.shown().first().title, QStringLiteral("Confirm!!"));
    EXPECT_TRUE(cells().isEmpty());
    // After Yes the programming runs to its end with nothing to score: the page counts as
    // programmed with a maximum of 0 points.
    EXPECT_EQ(pageKey("MaxPoint"), QStringLiteral("0"));
    EXPECT_EQ(pageKey("CWSet"), QStringLiteral("1"));
}

TEST_F(CrosswordBuilder, WithoutNaesteSideNoPageChangeIsWrittenAndMatchStyleMakesNothingDraggable)
{
    build(200);
    const QString cell = cells().first();
    type(cell, QStringLiteral("x"));
    // Both choices are made before programming, which reads them: no tick means no OnScorePage
    // key, and match style means CWStyle is written while the letters get no Dragable key.
    window->cbNext->setChecked(false);
    QTest::mouseClick(window->rbMatch, Qt::LeftButton);
    program();
    EXPECT_EQ(pageKey("OnScorePage"), QStringLiteral("<none>"));
    EXPECT_EQ(pageKey("CWStyle"), QStringLiteral("1"));
    EXPECT_EQ(key(cell, "Dragable"), QStringLiteral("<none>"));
    EXPECT_EQ(pageKey("MaxPoint"), QStringLiteral("1"));
}

TEST_F(CrosswordBuilder, ProgrammingOutsideEditModeStopsBeforeAnyTargetOrPoint)
{
    build(200);
    const QStringList grid = cells();
    type(grid.at(0), QStringLiteral("a"));
    form->setEditMode(false);
    program();
    // Edit mode is restored straight after the click, so that the checks and the tear-down run
    // with the project as the other tests leave it.
    form->setEditMode(true);
    EXPECT_EQ(messages.texts(Kind::Information),
              QStringList{QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")});
    EXPECT_EQ(cells(), grid) << "nothing was deleted";
    EXPECT_TRUE(targets().isEmpty());
    EXPECT_EQ(pageKey("PEvents"), QStringLiteral("<none>"));
    EXPECT_EQ(pageKey("CWSet"), QStringLiteral("<none>"));
    // The letter cell keeps its lock, which programming would have taken away, so the stop came
    // before the letters were touched as well.
    EXPECT_EQ(key(grid.at(0), "Locked"), QStringLiteral("1"));
    EXPECT_TRUE(window->btnSet->isEnabled()) << "the author can program again";
}

TEST_F(CrosswordBuilder, ShowingAPageShowsItsCrosswordState)
{
    const struct
    {
        const char *keys;
        ButtonStates expected;
    } cases[] = {
        {"", {true, false, false, false, false}},
        {"CrossW=1\n", {false, true, false, true, false}},
        {"CrossW=1\nCWSet=1\n", {false, false, true, true, false}},
        {"CrossW=1\nCWSet=1\nCWStyle=1\n", {false, false, true, true, true}},
        {"CrossW=1\nCWStyle=x\n", {false, true, false, true, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        // The keys of the case before are still on page 2, so they are removed first; otherwise
        // CWSet from one case would decide the next.
        for (const char *k : {"CrossW", "CWSet", "CWStyle"})
            ini().deleteKey(QStringLiteral("Side2"), QLatin1String(k));
        // The part before the first "=" is the key and the rest its value. The empty case yields
        // no line at all, and page 2 is shown without crossword keys.
        for (const QString &line : QString::fromLatin1(c.keys).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            ini().writeString(QStringLiteral("Side2"), line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
        // The keys are written before the page is shown because the window reads its state on
        // showing. Going back to page 1, which has no crossword, proves that nothing of page 2
        // sticks to the buttons.
        show(2);
        EXPECT_TRUE((states() == c.expected));
        show(1);
        EXPECT_TRUE((states() == ButtonStates{true, false, false, false, false}));
    }
}

TEST_F(CrosswordBuilder, TheStyleRadiosAndTheSwitchButtonCaptionEachOther)
{
    build(200);
    const QStringList grid = cells();
    type(grid.at(0), QStringLiteral("a"));
    type(grid.at(1), QStringLiteral("b"));
    program();
    // The new button's name is not known beforehand, so it is found as the one object that was not
    // on the page before the click.
    const QStringList before = form->meObject();
    QTest::mouseClick(window->imgSwap, Qt::LeftButton);
    QString swap;
    for (const QString &name : form->meObject())
        if (!before.contains(name))
            swap = name;
    ASSERT_FALSE(swap.isEmpty());
    auto *button = static_cast<controls::TZelbutton *>(control(swap));
    EXPECT_EQ(button->size(), QSize(40, 50));
    EXPECT_EQ(key(swap, "CRWButton"), QStringLiteral("crw:swap"));
    EXPECT_EQ(key(swap, "TAlignV"), QStringLiteral("0"));
    EXPECT_EQ(key(swap, "FontSize"), QStringLiteral("8"));
    EXPECT_EQ(button->caption(), QStringLiteral("Træk"));
    EXPECT_TRUE(QFile::exists(project->dataFolder() + QStringLiteral("billeder/") + swap + QStringLiteral(".png")));
    EXPECT_FALSE(button->buttonPng().isNull()) << "the picture is shown on the button";

    // A change of style after programming has to reach the letters already on the page as well as
    // the page's own key, and the caption of the switch button with them.
    QTest::mouseClick(window->rbMatch, Qt::LeftButton);
    EXPECT_EQ(pageKey("CWStyle"), QStringLiteral("1"));
    EXPECT_EQ(key(grid.at(0), "Dragable"), QStringLiteral("<none>"));
    EXPECT_EQ(key(grid.at(1), "Dragable"), QStringLiteral("<none>"));
    EXPECT_EQ(button->caption(), QStringLiteral("Match"));
    core::IniDocument onDisk(project->projectFile());
    EXPECT_EQ(onDisk.readInteger(QStringLiteral("Side1"), QStringLiteral("CWStyle"), 0), 1);

    core::setUILanguage(core::Language::English);
    // The window is not shown again after the language change, so "Drag" shows that the caption is
    // taken from the language in force at the click.
    QTest::mouseClick(window->rbDragDrop, Qt::LeftButton);
    EXPECT_EQ(pageKey("CWStyle"), QStringLiteral("<none>"));
    EXPECT_EQ(key(grid.at(0), "Dragable"), QStringLiteral("1"));
    EXPECT_EQ(button->caption(), QStringLiteral("Drag"));
}

TEST_F(CrosswordBuilder, ThePointTabOfTheActionEditorShowsThePage)
{
    QTest::mouseClick(window->SpeedButton1, Qt::LeftButton);
    editor::TfmStatus *editor = editor::fmStatus();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->PageControl1->currentWidget()->objectName(), QStringLiteral("tsPoint"));
    // The action editor works on the selected object, so the page itself has to be selected for
    // its points to appear.
    EXPECT_EQ(form->SelectObject().Ctrl, form->Siden());
    editor->hide();
}

TEST_F(CrosswordBuilder, DeleteAsksAndThenRemovesOnlyTheCrossword)
{
    QImage drawing(20, 20, QImage::Format_RGB32);
    drawing.fill(Qt::blue);
    ASSERT_TRUE(editor::CreateImageObjectFromBitmap(drawing, QStringLiteral(".png")));
    // A new object comes last in the page order, so last() gives the name of the one just made.
    // The picture and the text field stand for the author's own work that deletion must spare.
    const QString picture = form->meObject().last();
    ASSERT_TRUE(editor::CreateTextFieldObject());
    const QString field = form->meObject().last();
    build(200);
    type(cells().at(0), QStringLiteral("a"));
    program();
    // The switch button is added so that deletion also has to remove a crossword part that is
    // neither a cell nor a target.
    QTest::mouseClick(window->imgSwap, Qt::LeftButton);
    const QStringList all = form->meObject();

    messages.answerQuestion(false);
    QTest::mouseClick(window->btnDelete, Qt::LeftButton);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().first().text, QStringLiteral("Vil du fjerne krydsordet?\nDet kan ikke fortrydes."));
    EXPECT_EQ(messages.shown().first().title, QStringLiteral("Bekræft sletning!!"));
    // Compared as a whole list, so that both a lost object and a changed order would show.
    EXPECT_EQ(form->meObject(), all) << "No changes nothing";
    EXPECT_EQ(pageKey("CrossW"), QStringLiteral("1"));

    messages.reset();
    messages.answerQuestion(true);
    QTest::mouseClick(window->btnDelete, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Question).size(), 1) << "one question only";
    EXPECT_EQ(form->meObject(), (QStringList{QStringLiteral("K1S1"), picture, field}));
    EXPECT_TRUE(control(picture) && control(field));
    for (const char *k : {"CrossW", "CWSet", "OnScorePage"})
        EXPECT_EQ(pageKey(k), QStringLiteral("<none>")) << k;
    EXPECT_TRUE((states() == ButtonStates{true, false, false, false, false}));
    core::IniDocument onDisk(project->projectFile());
    EXPECT_FALSE(onDisk.valueExists(QStringLiteral("Side1"), QStringLiteral("CrossW")));
}

/// A programmed crossword of three letters ("A", "a", "b") played in test mode.
class CrosswordPlay : public CrosswordBuilder
{
protected:
    void SetUp() override
    {
        CrosswordBuilder::SetUp();
        build(200);
        grid = cells();
        type(grid.at(0), QStringLiteral("A"));
        type(grid.at(1), QStringLiteral("b"));
        type(grid.at(3), QStringLiteral("b"));
        // Taken before programming, which moves and shrinks the letters. Cells without a letter
        // are noted too, although programming then deletes them.
        for (const QString &cell : grid)
            places[cell] = control(cell)->geometry();
        program();
        made = targets();
        // A fatal failure in SetUp keeps the test body from running, which protects the tests that
        // index the three targets. They belong to "A", "b" and "b", in page order.
        ASSERT_EQ(made.size(), 3);
        // The first target was made for "A"; an older page stores its letter in lower case.
        ini().writeString(made.at(0), QStringLiteral("CWV"), QStringLiteral("a~"));
    }

    // Edit mode goes off before the page is shown, so that the page is built for play. Its
    // controls are made anew by this, so widgets must be looked up after the call.
    void startTestMode()
    {
        form->setEditMode(false);
        editor::ClearVisitedPages();
        show(1);
    }

    void drag(const QString &tile, const QPoint &centre)
    {
        QWidget *dragged = control(tile);
        const QPoint grip(10, 10);
        QTest::mousePress(dragged, Qt::LeftButton, {}, grip);
        // Brings the tile's centre onto the given point, expressed in the tile's own coordinates.
        // For a 70 pixel tile at (40, 315) and a centre of (499, 147) this is (499 - 35 - 40 + 10,
        // 147 - 35 - 315 + 10) = (434, -193).
        const QPoint to = centre - QPoint(dragged->width() / 2, dragged->height() / 2) - dragged->pos() + grip;
        // Built by hand so that the move carries the held left button; QTest::mouseMove takes no
        // button.
        QMouseEvent move(QEvent::MouseMove, to, dragged->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dragged, &move);
        // The tile has followed the pointer by now, so the point under the mouse is the grip again
        // in the tile's own coordinates.
        QTest::mouseRelease(dragged, Qt::LeftButton, {}, grip);
        pass(1000);
    }

    void click(const QString &name)
    {
        QTest::mouseClick(control(name), Qt::LeftButton, {}, QPoint(5, 5));
        pass(1000);
    }

    QStringList grid;
    QStringList made;
    QMap<QString, QRect> places;
};

TEST_F(CrosswordPlay, DraggedLettersScoreLockAndTheLastOneTurnsThePage)
{
    startTestMode();
    const QPoint home = control(grid.at(1))->pos();
    // The tile holds "b" and the target wants "a". Both "b" tiles share one place in the palette,
    // but the events go straight to the named tile, so it does not matter which lies on top.
    drag(grid.at(1), control(made.at(0))->geometry().center());
    EXPECT_EQ(control(grid.at(1))->pos(), home) << "a wrong letter jumps back";
    EXPECT_EQ(form->pointCounter(), 0);

    // Read before the drop, so that the tile is compared with the place the target had while it
    // was still showing.
    const QRect target = control(made.at(0))->geometry();
    drag(grid.at(0), target.center());
    EXPECT_EQ(control(grid.at(0))->geometry(), target) << "\"A\" fits the target of \"a\", centred and sized";
    EXPECT_TRUE(control(made.at(0))->isHidden());
    EXPECT_EQ(form->pointCounter(), 1);
    EXPECT_TRUE(core::SettingsIni().readBool(QStringLiteral("QTB/Dropped"), grid.at(0), false)) << "locked";

    drag(grid.at(1), control(made.at(1))->geometry().center());
    EXPECT_EQ(form->pointCounter(), 2);
    EXPECT_EQ(form->CurrentPage(), 1);
    // The third point reaches the page's maximum of 3, and since the tick for the next page was
    // left on, the page turns after a delay that the extra two seconds cover.
    drag(grid.at(3), control(made.at(2))->geometry().center());
    pass(2000);
    EXPECT_EQ(form->CurrentPage(), 2) << "the solved page turns";
}

// Solved on the last page, the crossword was built again unsolved over the end panel.
TEST_F(CrosswordPlay, SolvedAsTheLastPageTheEndPanelStandsUsableOverAnEmptyPage)
{
    core::PageListFiles &lists = editor::pageList().lists;
    lists.names = QStringList{QStringLiteral("Forside"), QStringLiteral("Slut")};
    // Page 1 is followed directly by the closing page, so the turn after the last point leads to
    // the end panel. The lists have to be in place before play starts.
    lists.numbers = QStringList{QStringLiteral("1"), QString::number(core::ClosingPageNumber)};
    startTestMode();
    drag(grid.at(0), control(made.at(0))->geometry().center());
    drag(grid.at(1), control(made.at(1))->geometry().center());
    drag(grid.at(3), control(made.at(2))->geometry().center());
    pass(2000);
    expectEndPanelOverEmptyPage(grid + made, 1);
}

TEST_F(CrosswordPlay, MatchingFlashesAWrongTargetAndPlacesTheRightOne)
{
    QTest::mouseClick(window->rbMatch, Qt::LeftButton);
    startTestMode();
    auto *wrong = static_cast<controls::TManyShape *>(control(made.at(0)));
    click(grid.at(1));
    // Clicked directly, because click() lets a whole second pass and the flash would be over
    // before its colour could be read.
    QTest::mouseClick(wrong, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(wrong->backColor(), core::clRed);
    // The flash is caught from both sides of its end: still red at 140 ms, and white again at 160
    // ms.
    pass(140);
    EXPECT_EQ(wrong->backColor(), core::clRed);
    pass(20);
    EXPECT_EQ(wrong->backColor(), core::clWhite) << "the flash lasts 150 ms";
    pass(1000);
    EXPECT_FALSE(wrong->isHidden());
    EXPECT_EQ(form->pointCounter(), 0);

    // The letter is picked again before the right target is clicked, so this attempt does not lean
    // on the pick used for the wrong one.
    click(grid.at(1));
    click(made.at(1));
    EXPECT_EQ(control(grid.at(1))->geometry(), control(made.at(1))->geometry());
    EXPECT_TRUE(control(made.at(1))->isHidden());
    EXPECT_EQ(form->pointCounter(), 1);
    click(grid.at(0));
    click(made.at(0));
    EXPECT_EQ(form->pointCounter(), 2) << "\"A\" matches \"a\"";
}

TEST_F(CrosswordPlay, TheSwitchButtonTogglesTheStyleInTestMode)
{
    QTest::mouseClick(window->imgSwap, Qt::LeftButton);
    // value(0) gives an empty name when no such button exists, and the assertion then ends the
    // test before the name is used.
    const QString swap = withKey("CRWButton").value(0);
    ASSERT_FALSE(swap.isEmpty());
    startTestMode();
    auto *button = static_cast<controls::TZelbutton *>(control(swap));
    EXPECT_EQ(button->caption(), QStringLiteral("Træk"));
    // In play the button writes the style to the project as the radio buttons do in the editor,
    // and the letters gain or lose their Dragable key with it.
    click(swap);
    EXPECT_EQ(pageKey("CWStyle"), QStringLiteral("1"));
    EXPECT_EQ(button->caption(), QStringLiteral("Match"));
    EXPECT_EQ(key(grid.at(0), "Dragable"), QStringLiteral("<none>"));
    click(swap);
    EXPECT_EQ(pageKey("CWStyle"), QStringLiteral("<none>"));
    EXPECT_EQ(button->caption(), QStringLiteral("Træk"));
}

TEST_F(CrosswordPlay, ResetReturnsTheLettersOntoTargetsOfTheirLettersAndDeletesTheTargets)
{
    // An unrelated shape whose CWV is some text, and a locked picture of the author's.
    auto *other = editor::CreateShapeObject(true);
    ASSERT_TRUE(other);
    // Showing the page again makes its controls anew: only the name outlives that.
    const QString otherName = other->objectName();
    ini().writeString(otherName, QStringLiteral("CWV"), QStringLiteral("hello"));
    // Puts back the capital that SetUp replaced, so that the target and its letter agree exactly
    // here.
    ini().writeString(made.at(0), QStringLiteral("CWV"), QStringLiteral("A~"));
    startTestMode();
    // Two of the three letters are placed and one "b" stays in the palette, so the reset has to
    // deal with placed and unplaced letters together.
    drag(grid.at(0), control(made.at(0))->geometry().center());
    drag(grid.at(1), control(made.at(1))->geometry().center());
    ASSERT_EQ(form->pointCounter(), 2);
    // Reset is a command of the editor, so the page goes back to edit mode and is shown again
    // after the play.
    form->setEditMode(true);
    show(1);

    QTest::mouseClick(window->btnReset, Qt::LeftButton);
    EXPECT_TRUE(messages.texts(Kind::Question).isEmpty());
    EXPECT_EQ(control(grid.at(0))->geometry(), places.value(grid.at(0)));
    EXPECT_EQ(key(grid.at(0), "left"), QString::number(places.value(grid.at(0)).x()));
    // Back at the full cell size of 200 the font is 140 again, where the palette tile had 49.
    EXPECT_EQ(key(grid.at(0), "FontSize"), QStringLiteral("140"));
    // The two "b" letters take the two places of "b", in page order.
    EXPECT_EQ(control(grid.at(1))->geometry(), places.value(grid.at(1)));
    EXPECT_EQ(control(grid.at(3))->geometry(), places.value(grid.at(3)));
    // The other shape carries the same key, but its text "hello" is no letter of the crossword, so
    // the key alone does not make an object a target.
    EXPECT_EQ(targets(), QStringList{otherName}) << "the used targets are gone, the other shape stays";
    EXPECT_EQ(pageKey("CWSet"), QStringLiteral("<none>"));
    EXPECT_TRUE((states() == ButtonStates{false, true, false, true, false}));

    program();
    // Three new targets and the unrelated shape, which targets() counts as well because it carries
    // the key.
    EXPECT_EQ(targets().size(), 4) << "the crossword can be programmed again";
}

} // namespace
} // namespace quorelle::test
