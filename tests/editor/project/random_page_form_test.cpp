// The random-page window on the three-page project of the page display: what it lists and
// stores, the random page change that reads it, and the three commands that show it.

#include "editor/events/page_display_fixture.h"

#include "core/play/event_keys.h"
#include "core/play/page_targets.h"
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/action_editor.h"
#include "editor/events/action_writers.h"
#include "editor/events/page_change_picks.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/pages/page_change_picker.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/status_form.h"
#include "editor/events/timelines/timeline_event_list.h"
#include "editor/events/timelines/timeline_form.h"
#include "editor/events/timelines/timelines.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_load.h"
#include "editor/project/random_page_form.h"
#include "support/page_run_timer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>

using namespace quorelle;
using namespace quorelle::editor;

namespace quorelle::test {
namespace {

// Fixture for the cases below, built on the page display's fixture. The random-page window, the
// timeline window, the modal runner and the interface language all outlive the form, so each has
// to be put back by hand after a case or it would colour the next one.
class RandomPageWindow : public PageDisplay
{
protected:
    void TearDown() override
    {
        // An empty runner takes out any answer a case had prepared for a dialog, so that it cannot
        // answer a dialog in a later case.
        setModalRunner({});
        FreeTimelineTimers();
        ClearTimelineEvents();
        // A case that never opened the timeline window has nothing to delete here; deleting a null
        // pointer does nothing.
        delete fmTimelineIfMade();
        setCurrentTimeline(QString());
        delete existingFmRandomPage();
        // The captions are expected in Danish at the start of a case, and one case switches to
        // English.
        core::setUILanguage(core::Language::Danish);
        // The base class goes last, once the windows that read its project are gone.
        PageDisplay::TearDown();
    }

    /// The project opened and the window shown, as the author finds it.
    TfmRandomPage *openWindow(const QString &extraIni = QString())
    {
        // The project is opened before the window is asked for, so that there are pages to list.
        // The events run afterwards let the shown window settle before a case measures it or
        // clicks in it.
        open(extraIni);
        TfmRandomPage *f = fmRandomPage();
        ShowRandomPageWindow();
        QCoreApplication::processEvents();
        return f;
    }

    // The lines as the author reads them, the check box first: a marked page 2 gives "[x] Midte".
    // One comparison then covers order, names and marks together.
    static QStringList items(const TfmRandomPage *f)
    {
        QStringList lines;
        for (int i = 0; i < f->clbRandomPage->count(); ++i) {
            const QListWidgetItem *item = f->clbRandomPage->item(i);
            lines << (item->checkState() == Qt::Checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + item->text();
        }
        return lines;
    }

    /// A left click on the check box of a line, where the author clicks to check it.
    static void clickCheckBox(TfmRandomPage *f, int row)
    {
        // The style is asked where it draws the check box, since a click beside it would only
        // select the line. It lays out an indicator only if the option says the item has one. The
        // scroll comes before the rectangle is read, because the rectangle is in viewport
        // coordinates and moves with the scroll. The assertion on the item leaves only this
        // helper, not the calling case.
        QListWidget *list = f->clbRandomPage;
        QListWidgetItem *item = list->item(row);
        ASSERT_TRUE(item);
        list->scrollToItem(item);
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = list->visualItemRect(item);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = item->text();
        const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    }

    // Reads the project file afresh from the disk, so that it proves the mark was written and not
    // just kept in memory. "-" means the key is absent, which is different from "0": a page that
    // was marked and then cleared gives "0", a page never touched gives "-".
    QString inRandomList(int page) const
    {
        return core::IniDocument(project->projectFile())
            .readString(QStringLiteral("Side%1").arg(page), QStringLiteral("InRandomList"), QStringLiteral("-"));
    }
    // The pages a random change can choose from, asked of the same routine in core with the form's
    // own project settings and the editor's page list.
    QStringList drawn() const { return core::RandomPageNames(form->ProjectIni(), pageList().lists); }
};

TEST_F(RandomPageWindow, ListsEveryPageButTheClosingPageWithItsMark)
{
    // Only page 2 counts as marked: the value "ja" on page 3 is not read as a yes. The closing
    // page has no line at all.
    TfmRandomPage *f = openWindow(QStringLiteral("[Side2]\nInRandomList=1\n[Side3]\nInRandomList=ja\n"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(items(f), (QStringList{"[ ] Forside", "[x] Midte", "[ ] Sidst"}));
    EXPECT_EQ(f->width(), 140);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tilfældigt sideskift"));
    EXPECT_EQ(f->Label1->text(), QStringLiteral("Vælg sider til \"tilfældigt\" sideskift (minimum 2)"));
    EXPECT_EQ(f->cbAutoshow->text(), QStringLiteral("Vis automatisk"));
    EXPECT_TRUE(f->cbAutoshow->isChecked());
    EXPECT_EQ(toolWindow(QStringLiteral("TfmRandomPage")), f);

    // Changing the language alone is not what the window is tested on: its caption routine, found
    // by the window's class name, is run again while the window is open.
    core::setUILanguage(core::Language::English);
    ASSERT_TRUE(RunCaptionRoutine(QStringLiteral("TfmRandomPage")));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Random page change"));
    EXPECT_EQ(f->Label1->text(), QStringLiteral("Select at least 2 pages for random page change"));
    EXPECT_EQ(f->cbAutoshow->text(), QStringLiteral("Show automatically"));

    QTest::mouseClick(f->btnOK, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
}

// One page besides the closing page: one line, and "Marker alle" from the list's pop-up
// menu marks that page only.
TEST_F(RandomPageWindow, MarkAllMarksTheOnlyPageAndNotTheClosingPage)
{
    open();
    // Names and numbers are parallel lists, so both are replaced together; 1000000 is the closing
    // page's number. The project file still holds three pages, which lets the end of the case
    // check that pages outside the list are not marked.
    pageList().lists.names = QStringList{"Forside", "Slut"};
    pageList().lists.numbers = QStringList{"1", "1000000"};
    TfmRandomPage *f = fmRandomPage();
    ShowRandomPageWindow();
    ASSERT_EQ(items(f), QStringList{"[ ] Forside"});

    // The event carries the same point twice, in the viewport's coordinates and in the screen's.
    QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(10, 5),
                                f->clbRandomPage->viewport()->mapToGlobal(QPoint(10, 5)));
    QApplication::sendEvent(f->clbRandomPage->viewport(), &menuAsked);
    ASSERT_TRUE(f->PopupMenu1->isVisible());
    QTest::mouseClick(f->PopupMenu1, Qt::LeftButton, Qt::NoModifier,
                      f->PopupMenu1->actionGeometry(f->Markeralle1).center());

    EXPECT_EQ(items(f), QStringList{"[x] Forside"});
    EXPECT_EQ(inRandomList(1), QStringLiteral("1"));
    // "-" rather than "0" is expected here: the closing page must get no key at all, not merely an
    // unset one.
    EXPECT_EQ(inRandomList(1000000), QStringLiteral("-"));
    for (int page : {2, 3})
        EXPECT_EQ(inRandomList(page), QStringLiteral("-"));
}

// What the author checks is what a random page change draws, at once.
TEST_F(RandomPageWindow, CheckedPagesAreTheOnesARandomChangeDraws)
{
    TfmRandomPage *f = openWindow(QStringLiteral("[Side2]\nInRandomList=1\n"));
    show(1);

    // Rows count from 0, so row 2 is "Sidst", page 3.
    clickCheckBox(f, 2);
    EXPECT_EQ(items(f), (QStringList{"[ ] Forside", "[x] Midte", "[x] Sidst"}));
    EXPECT_EQ(inRandomList(3), QStringLiteral("1"));
    EXPECT_EQ(drawn(), (QStringList{"Midte", "Sidst"}));
    EXPECT_EQ(f->clbRandomPage->currentRow(), 2) << "the clicked line stays selected";

    // Clearing a mark writes "0" and leaves the key in place. Page 2 was marked in the project as
    // opened, so only page 3 is left to draw.
    clickCheckBox(f, 1);
    EXPECT_EQ(inRandomList(2), QStringLiteral("0"));
    EXPECT_EQ(drawn(), QStringList{"Sidst"});
    // With one page left the draw has no choice: a random target of page 1 leads there.
    form->ProjectIni().writeInteger(QStringLiteral("Side1"), QStringLiteral("GoToMemoryPage"), core::kPageRandom);
    // The page change is tried outside edit mode; the mode is put back below, before the list is
    // clicked again.
    form->setEditMode(false);
    for (int turn = 0; turn < 3; ++turn) {
        form->setCurrentPage(1);
        ChangePageOnEvent(QStringLiteral("GoToMemoryPage"));
        EXPECT_EQ(form->CurrentPage(), 3);
        EXPECT_TRUE(timerActive("tiSoundUndSideskift"));
        // The timer the change started is stopped, so that finding it active in the next turn
        // proves that turn's change started it anew.
        pageRunTimer(EditorPagePlayer(), "tiSoundUndSideskift")->stop();
    }
    form->setCurrentPage(1);
    form->setEditMode(true);

    // A right click changes nothing.
    QTest::mouseClick(f->clbRandomPage->viewport(), Qt::RightButton, Qt::NoModifier,
                      f->clbRandomPage->visualItemRect(f->clbRandomPage->item(0)).center());
    // Page 1 was never clicked with the left button, so a missing key shows that the right click
    // wrote nothing, not even "0".
    EXPECT_EQ(inRandomList(1), QStringLiteral("-"));
}

TEST_F(RandomPageWindow, TheListIsAsTallAsThePageLinesAndAtLeast300)
{
    TfmRandomPage *f = openWindow();
    struct Case
    {
        int lines;
        int height;
    };
    // Each page line counts 14 pixels, the closing page included though it is not listed. 5 lines
    // make 70 and 21 make 294, both raised to 300; 30 make 420, while the list itself holds 29
    // items.
    for (const Case c : {Case{5, 300}, Case{21, 300}, Case{30, 420}}) {
        SCOPED_TRACE(c.lines);
        EditorPageList &pages = pageList();
        pages.lists = {};
        // Makes one page fewer than the case's lines, since the closing page added after the loop
        // is the last of them.
        for (int i = 1; i < c.lines; ++i) {
            pages.lists.names << QStringLiteral("Side %1").arg(i);
            pages.lists.numbers << QString::number(i);
        }
        pages.lists.names << QStringLiteral("Slut");
        pages.lists.numbers << QStringLiteral("1000000");
        f->RebuildLists();
        QCoreApplication::processEvents();
        EXPECT_EQ(f->clbRandomPage->count(), c.lines - 1);
        EXPECT_EQ(f->clbRandomPage->height(), c.height);
    }
    // The wheel anywhere on the window scrolls the box of the long list.
    QScrollBar *bar = f->ScrollBox1->verticalScrollBar();
    bar->setValue(0);
    // One notch downwards, sent to the window itself and not to the list or its box. The box is
    // expected to move 120 pixels, or to its end if that is nearer.
    QWheelEvent wheel(QPointF(5, 5), f->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f, &wheel);
    EXPECT_EQ(bar->value(), std::min(120, bar->maximum()));
}

TEST_F(RandomPageWindow, DeletingAPageAndLoadingAProjectRefreshTheList)
{
    TfmRandomPage *f = openWindow(QStringLiteral("[Side3]\nInRandomList=1\n"));
    show(1);
    // The test does not rebuild the list itself: the deletion has to do it. The mark must follow
    // page 3, which now stands on the second line.
    DeletePage(true, 2);
    EXPECT_EQ(items(f), (QStringList{"[ ] Forside", "[x] Sidst"}));

    // Another project loaded: the window that exists shows its pages without being asked.
    f->hide();
    // The old form goes before the next project is opened, while the random-page window stays
    // alive, so the same pointer is read on both sides of the load.
    form.reset();
    open(QStringLiteral("[Side1]\nInRandomList=1\n"));
    EXPECT_EQ(items(f), (QStringList{"[x] Forside", "[ ] Midte", "[ ] Sidst"}));
    // Refreshing a hidden window must not bring it up.
    EXPECT_FALSE(f->isVisible());
}

/// How many pages are marked, whether "Vis automatisk" is checked, and whether choosing a
/// random target shows the window.
struct OfferCase
{
    // Ini text added to the project when it is opened; empty for no marks.
    const char *marks;
    bool autoshow;
    bool shown;
};
// The window is offered while fewer than two pages are marked, since a draw needs two to be a
// choice. None or one marked shows it, two do not, and the same two show it once "Vis automatisk"
// is checked.
const OfferCase kOfferCases[] = {
    {"", false, true},
    {"[Side1]\nInRandomList=1\n", false, true},
    {"[Side1]\nInRandomList=1\n[Side3]\nInRandomList=1\n", false, false},
    {"[Side1]\nInRandomList=1\n[Side3]\nInRandomList=1\n", true, true},
};

/// The page-change picker answered with the random target.
void pickRandomTarget()
{
    // The cast holds only as long as the page-change picker is the dialog that runs. The runner
    // stays in place until it is replaced, so the cases take it out after each round.
    setModalRunner([](QDialog *dialog) {
        return PickPageChangeLine(static_cast<TfmSideskift *>(dialog), QStringLiteral("#Tilfældig"));
    });
}

TEST_F(RandomPageWindow, TheActionEditorsRandomTargetShowsTheWindowWhenNeeded)
{
    for (const OfferCase &c : kOfferCases) {
        SCOPED_TRACE(std::string(c.marks) + (c.autoshow ? " autoshow" : ""));
        open(QLatin1String(c.marks));
        show(1);
        TfmRandomPage *f = fmRandomPage();
        // Hidden first, so that the window can be visible later only because the choice of target
        // showed it.
        f->hide();
        f->cbAutoshow->setChecked(c.autoshow);
        selectObject("K1S1");
        TfmStatus *status = fmStatus();
        status->PageControl1->setCurrentIndex(0);
        UpdateActionEditor(QStringLiteral("K1S1"));
        // The answer must be ready before the click, because the click is what opens the picker.
        pickRandomTarget();
        QTest::mouseClick(status->button(QStringLiteral("btnSideskiftMK")), Qt::LeftButton);
        // The random target is stored in every row of the table, whether or not the window is
        // offered.
        EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("K1S1"), QStringLiteral("SkiftTil"), 0),
                  core::kPageRandom);
        EXPECT_EQ(f->isVisible(), c.shown);

        // The random picture beside the target opens the window at any time.
        f->hide();
        ActionButton *picture = status->button(QStringLiteral("btnRandomPagesMK"));
        ASSERT_TRUE(picture);
        EXPECT_FALSE(picture->isHidden());
        QTest::mouseClick(picture, Qt::LeftButton);
        EXPECT_TRUE(f->isVisible());
        f->hide();
        setModalRunner({});
        form.reset();
    }
}

TEST_F(RandomPageWindow, TheTimelinesRandomTargetShowsTheWindowWhenNeeded)
{
    for (const OfferCase &c : kOfferCases) {
        SCOPED_TRACE(std::string(c.marks) + (c.autoshow ? " autoshow" : ""));
        // Gives page 1 a timeline without events. Rows that mark page 1 add a second [Side1]
        // heading, and the keys under both are needed: the timeline from the first, the mark from
        // the second.
        open(QStringLiteral("[Side1]\nTimelineStr=Go_1\n[Go_1]\nEventstr=\n") + QLatin1String(c.marks));
        TfmRandomPage *f = fmRandomPage();
        f->hide();
        f->cbAutoshow->setChecked(c.autoshow);
        TfmTimeline *timeline = fmTimeline();
        timeline->show();
        LoadPageTimelines();
        timeline->ChooseTimeline(0);
        pickRandomTarget();
        QTest::mouseClick(timeline->tbPacechange, Qt::LeftButton);
        ASSERT_EQ(TimelineEvents().size(), 1);
        EXPECT_EQ(f->isVisible(), c.shown);
        // The same clearing as in TearDown, needed here as well because the next round runs inside
        // the same case and must start without this round's event, timers or window.
        setModalRunner({});
        FreeTimelineTimers();
        ClearTimelineEvents();
        delete fmTimelineIfMade();
        setCurrentTimeline(QString());
        form.reset();
    }
}

// A page list of 2,000 pages is listed in one pass (the time is for the closing note).
TEST_F(RandomPageWindow, TwoThousandPagesAreListedInOnePass)
{
    TfmRandomPage *f = openWindow();
    EditorPageList &pages = pageList();
    pages.lists = {};
    for (int i = 1; i <= 2000; ++i) {
        pages.lists.names << QStringLiteral("Side %1").arg(i);
        pages.lists.numbers << QString::number(i);
        // Marks the odd pages, 1000 of the 2000, before the rebuild reads them.
        if (i % 2)
            form->ProjectIni().writeBool(QStringLiteral("Side%1").arg(i), QStringLiteral("InRandomList"), true);
    }
    pages.lists.names << QStringLiteral("Slut");
    pages.lists.numbers << QStringLiteral("1000000");
    f->RebuildLists();
    EXPECT_EQ(f->clbRandomPage->count(), 2000);
    EXPECT_EQ(f->CheckedCount(), 1000);
    // 2000 listed pages and the closing page's line, at 14 pixels each: 28014.
    EXPECT_EQ(f->clbRandomPage->height(), 2001 * 14);
}

// A page checked from the keyboard (a switch that sends keys, too) is stored as a click stores it.
TEST_F(RandomPageWindow, SpaceOnALineStoresItsCheck)
{
    TfmRandomPage *f = openWindow();
    f->activateWindow();
    f->clbRandomPage->setFocus();
    // From row 0 the Down key goes to row 1, which is page 2, and Space acts on that line.
    f->clbRandomPage->setCurrentRow(0);
    QTest::keyClick(f->clbRandomPage, Qt::Key_Down);
    QTest::keyClick(f->clbRandomPage, Qt::Key_Space);
    EXPECT_EQ(items(f), (QStringList{"[ ] Forside", "[x] Midte", "[ ] Sidst"}));
    EXPECT_EQ(inRandomList(2), QStringLiteral("1"));
    // The second press reaches page 2 only if the line stayed current after the first one was
    // stored.
    QTest::keyClick(f->clbRandomPage, Qt::Key_Space);
    EXPECT_EQ(inRandomList(2), QStringLiteral("0"));
    // Lets anything still waiting in the event queue run before the current line is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(f->clbRandomPage->currentRow(), 1) << "the line stays current after the list is filled anew";
}

} // namespace
} // namespace quorelle::test

