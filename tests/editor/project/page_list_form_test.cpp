// The page list window on the real main window: presses and drags on the names, the
// pop-up menu, the tiles and their pictures, and the routines of other windows that reach
// it (the page display, page deletion, the page thumbnail).

#include "core/base/scripted_dialog_service.h"
#include "core/project/page_list.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "core/write_faults.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/pages/show_page_neighbours.h"
#include "editor/mainwindow/base/main_form_timers.h"
#include "editor/mainwindow/editing/insert_page_form.h"
#include "editor/mainwindow/main_commands.h"
#include "editor/open_main_form.h"
#include "editor/project/page_list_form.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_load.h"
#include "editor/project/project_neighbours.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace quorelle;
using editor::pageList;
using editor::projectNeighbours;
using editor::TfmSideliste;

using Kind = core::ScriptedDialogService::Kind;

namespace {

// Gives the ini text for pages 1 to n. ForeColor differs from page to page: 40, 80, 120 and so on.
QString pageListProjectText(int pages)
{
    QString text = QStringLiteral("[ScreenRes]\nHeight=480\nWidth=640\n[Siden]\nMaxSidetal=%1\n").arg(pages);
    // Two loops, because the name lines all belong to [Siden] and must be written before the first
    // page section begins. arg() fills both markers, so page 2 gives "2=Side2".
    for (int n = 1; n <= pages; ++n)
        text += QStringLiteral("%1=Side%1\n").arg(n);
    for (int n = 1; n <= pages; ++n)
        text += QStringLiteral("[Side%1]\nForeColor=%2\n").arg(n).arg(n * 40);
    return text;
}

// The list file format ends the last line too: A and Slut become "A\r\nSlut\r\n". Names must fit
// in Latin-1.
QByteArray listBytes(const QStringList &items)
{
    return (items.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Splits at CR LF only, so a file with bare line feeds comes back as one line. A file that can't
// be opened gives an empty list, the same as an empty file.
QStringList pageFileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Lets expected lists be written as one string. Names holding a space can't be given this way.
QStringList pageWords(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A test calls open() or openLists() first, except the last one, which needs no project. The
// project, main form and clock objects belong to the fixture; window is a plain pointer obtained
// from fmSideliste().
class PageListWindow : public ::testing::Test
{
protected:
    /// A project of pages 1..n named A, B, C, ... in that order, on page 1 in edit mode,
    /// with the page list window shown.
    void open(int pages)
    {
        QStringList names, numbers;
        for (int n = 1; n <= pages; ++n) {
            // Page 1 is A and page 4 is D, so letters run out after 26 pages.
            names << QString(QChar('A' + n - 1));
            numbers << QString::number(n);
        }
        openLists(pages, names << QStringLiteral("Slut"), numbers << QStringLiteral("1000000"));
    }

    // The lists need not agree with the number of pages, which the test of long and broken lists
    // relies on.
    void openLists(int pages, const QStringList &names, const QStringList &numbers)
    {
        // Undone in the reverse order of their making below, so a second open() in the same test
        // starts its main form without the earlier clock.
        waits.reset();
        clock.reset();
        core::setUILanguage(core::Language::Danish);
        project = std::make_unique<test::TestProject>(pageListProjectText(pages));
        // The list files must be in place before StartMainFormOn, which opens the project.
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), listBytes(names));
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), listBytes(numbers));
        window = editor::fmSideliste();
        form = test::StartMainFormOn(project->projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        // Set up after the main form has started, so tests control time with pass() from here on.
        clock = std::make_unique<test::ManualClockScope>(1000000);
        waits = std::make_unique<test::WaitingClockDriver>(25);
        // Moving and deleting pages are refused outside edit mode; tests of that refusal switch it
        // off again.
        form->setEditMode(true);
        window->show();
        QCoreApplication::processEvents();
    }

    // The form is destroyed here by hand while the clock and the project folder still exist. Left
    // to the members' own order, the reverse of their declaration, waits and clock would go before
    // it. The window is primed first, while there is still a main form, and window is null if a
    // test never fetched it.
    ~PageListWindow() override
    {
        if (window)
            window->PrimeForProject();
        form.reset();
    }

    // Qt's item views take mouse events on the viewport, so presses are sent there and not to the
    // list widget.
    QWidget *names() const { return window->olSideNavn->viewport(); }
    // A point a few pixels inside the given line, counted from 0. A line past the end, such as 40,
    // gives a point below the last one, which is how a drop into empty space is made. The list
    // must not be scrolled.
    static QPoint at(int line) { return QPoint(8, line * TfmSideliste::ItemHeight + 6); }

    // Press, wait, move and release with the left button. With from and onto equal it is a slow
    // click on one line.
    void drag(int from, int onto)
    {
        QTest::mousePress(names(), Qt::LeftButton, {}, at(from));
        clock->pass(200); // the ghost shows after 150 ms
        QTest::mouseMove(names(), at(onto));
        QTest::mouseRelease(names(), Qt::LeftButton, {}, at(onto));
    }

    // The press picks the line and brings up the menu, which is hidden before the release so that
    // it doesn't stay open. The picked line still counts afterwards: tests trigger Slet1 once this
    // has returned.
    void rightPress(int line)
    {
        QTest::mousePress(names(), Qt::RightButton, {}, at(line));
        window->PopupMenu1->hide();
        QTest::mouseRelease(names(), Qt::RightButton, {}, at(line));
    }

    // Reads the rows of the widget and not the page list, so the two can be compared.
    QStringList shownNames() const
    {
        QStringList shown;
        for (int i = 0; i < window->olSideNavn->count(); ++i)
            shown << window->olSideNavn->item(i)->text();
        return shown;
    }

    // Tiles are found by page number, not by place, and the result is null when the page has no
    // tile. Removed tiles may linger until events are processed, so tests call processEvents
    // before looking for one that should be gone.
    QLabel *tile(int page) const
    {
        return window->ScrollboxPanel->findChild<QLabel *>(QStringLiteral("Image") + QString::number(page));
    }

    // JPEG changes colours slightly even at quality 95, so tests compare the drawn pixels with
    // limits and not with exact values.
    void writeThumb(int page, QSize size, QColor color)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(color);
        QDir().mkpath(project->dataFolder() + QStringLiteral("billeder/pgt"));
        ASSERT_TRUE(picture.save(project->dataFolder() + QStringLiteral("billeder/pgt/%1.jpg").arg(page), "JPG", 95));
    }

    // Visthumbnails1Click switches between showing and hiding, so this works only while the
    // thumbnails are off; the ASSERT catches a call at the wrong time.
    void showThumbnails()
    {
        window->Visthumbnails1Click();
        ASSERT_TRUE(window->thumbnailsShown());
    }

    // Both read the disk on each call and therefore show what was written, which can differ from
    // the lists in memory.
    QStringList namesFile() const { return pageFileLines(project->dataFolder() + QStringLiteral("tekster/sn.qtt")); }
    QStringList numbersFile() const { return pageFileLines(project->dataFolder() + QStringLiteral("tekster/st.qtt")); }

    // Declared first and so destroyed last: the scripted dialogs are still in place while the
    // other members are taken down.
    core::ScopedScriptedDialogs messages;
    std::unique_ptr<test::TestProject> project;
    std::unique_ptr<editor::TMainForm> form;
    std::unique_ptr<test::ManualClockScope> clock;
    std::unique_ptr<test::WaitingClockDriver> waits;
    TfmSideliste *window = nullptr;
};

TEST_F(PageListWindow, IsMadeAtStartUpAsAViewOfThePageList)
{
    open(3);
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmSideliste")), window);
    EXPECT_EQ(shownNames(), pageWords("A B C Slut"));
    // Three pages and the closing one make four lines, with two pixels over.
    EXPECT_EQ(window->olSideNavn->height(), 4 * TfmSideliste::ItemHeight + 2);
    // F9 of the main window shows and hides it.
    window->hide();
    editor::mainCommandNeighbours().btnSideListeClick();
    EXPECT_TRUE(window->isVisible());
    editor::mainCommandNeighbours().btnSideListeClick();
    EXPECT_FALSE(window->isVisible());
}

// Opening the page list changes no list, so it writes neither file: lists as an older editor
// wrote them (line feeds only) keep their bytes, and a full drive has nothing to refuse. A
// list with a page twice is mended and written as it opens.
TEST_F(PageListWindow, OpeningItWritesOnlyAListThatChanged)
{
    // The same entries as in memory but with bare line feeds, so a write would show up as CR LF
    // even though no name changed.
    const QByteArray names = "A\nB\nC\nSlut\n";
    const QByteArray numbers = "1\n2\n3\n1000000\n";
    openLists(3, pageWords("A B C Slut"), pageWords("1 2 3 1000000"));
    // btnSideListeClick switches between showing and hiding, so the window must be hidden for the
    // command to open it.
    window->hide();
    const QString namesPath = project->dataFolder() + QStringLiteral("tekster/sn.qtt");
    const QString numbersPath = project->dataFolder() + QStringLiteral("tekster/st.qtt");
    project->writeDataFile(QStringLiteral("tekster/sn.qtt"), names);
    project->writeDataFile(QStringLiteral("tekster/st.qtt"), numbers);
    // Raw bytes are needed here, as namesFile() would hide the line ends this test is about.
    const auto bytes = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (int opened = 0; opened < 2; ++opened) {
        editor::mainCommandNeighbours().btnSideListeClick();
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(bytes(namesPath), names);
        EXPECT_EQ(bytes(numbersPath), numbers);
        window->hide();
    }

    pageList().lists.names = pageWords("A B C B Slut");
    pageList().lists.numbers = pageWords("1 2 3 2 1000000");
    editor::mainCommandNeighbours().btnSideListeClick();
    EXPECT_EQ(namesFile(), pageWords("A C B Slut"));
    EXPECT_EQ(numbersFile(), pageWords("1 3 2 1000000"));
}

TEST_F(PageListWindow, DraggingMovesThePageAndBothFilesFollowAtOnce)
{
    struct Case
    {
        int from, onto;
        const char *names, *numbers;
        int newLine;
    };
    const Case cases[] = {
        {2, 0, "C A B D Slut", "3 1 2 4 1000000", 0}, // the third page onto the first
        {0, 4, "B C D A Slut", "2 3 4 1 1000000", 3}, // the first onto the closing page
        {1, 40, "A C D B Slut", "1 3 4 2 1000000", 3}, // dropped far below the last line
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.names);
        // A new project for each case, so that no case builds on the order left by the one before.
        open(4);
        drag(c.from, c.onto);
        EXPECT_EQ(shownNames(), pageWords(c.names));
        EXPECT_EQ(namesFile(), pageWords(c.names));
        EXPECT_EQ(numbersFile(), pageWords(c.numbers));
        // The pressed page is shown, on its new line.
        EXPECT_EQ(form->CurrentPage(), c.from + 1);
        EXPECT_EQ(form->CurrentPageIndex(), c.newLine);
        EXPECT_FALSE(window->Edit1->isVisible());
        EXPECT_FALSE(window->Edit3->isVisible());
        // The same order as in the destructor: the window is primed before the main form goes.
        window->PrimeForProject();
        form.reset();
    }
}

// "Ny side" refused, as the page list could not be saved (here no file of more than a few
// bytes can be written, as on a full drive), left its line in the window, one row out of step
// with the lists: a click on the refused line opened the page below it, and a drag of a page
// moved the one above. After the refusal the window shows the lists as they are, a drag moves
// the page dragged, and the move is written once the drive takes it again.
TEST_F(PageListWindow, ARefusedNewPageLeavesTheRowsInStepAndADragMovesThePageDragged)
{
    open(3);
    QStringList asked;
    // Takes the place of running the dialog: it notes the suggested name, chooses "after" and
    // presses OK. Other dialogs are turned down. Both returns are int, as a lambda without a
    // stated return type needs them to agree.
    editor::setModalRunner([&asked](QDialog *shown) {
        auto *dialog = qobject_cast<editor::TfmInsertPage *>(shown);
        if (!dialog)
            return int(QDialog::Rejected);
        asked << dialog->edPagename->text();
        dialog->show();
        QTest::mouseClick(dialog->rbAfter, Qt::LeftButton);
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
        return dialog->result();
    });
    {
        // The names file needs 15 bytes ("A", "B", "C" and "Slut" with their line ends), more than
        // the 8 allowed. The limit ends with this block.
        test::FileSizeLimit full(8);
        ASSERT_TRUE(full.active());
        window->activateWindow();
        QTest::keyClick(window, Qt::Key_Insert);
        QCoreApplication::processEvents();
        ASSERT_EQ(asked, QStringList{QStringLiteral("Ny side")});
        EXPECT_TRUE(messages.texts(Kind::Warning).join(QLatin1Char('|')).contains(QStringLiteral("Siden blev ikke indsat")));
        EXPECT_EQ(pageList().lists.names, pageWords("A B C Slut"));
        EXPECT_EQ(shownNames(), pageList().lists.names);

        // The line is looked up in the rows shown, the way a user would aim. A leftover row would
        // make the drag move a different page and fail the checks below.
        drag(int(shownNames().indexOf(QStringLiteral("C"))), 0);
        // The move takes effect in memory even though it couldn't be saved; the file still has the
        // old order.
        EXPECT_EQ(pageList().lists.names, pageWords("C A B Slut"));
        EXPECT_EQ(pageList().lists.numbers, pageWords("3 1 2 1000000"));
        EXPECT_EQ(shownNames(), pageList().lists.names);
        EXPECT_EQ(namesFile(), pageWords("A B C Slut")) << "the drive took nothing";
    }
    // The runner holds a reference to the local asked, so it must be removed before the test ends.
    editor::setModalRunner({});
    // The next page shown is a command: what waited is written then.
    QTest::mouseClick(names(), Qt::LeftButton, {}, at(1));
    EXPECT_EQ(form->CurrentPage(), 1);
    EXPECT_EQ(namesFile(), pageWords("C A B Slut"));
    EXPECT_EQ(numbersFile(), pageWords("3 1 2 1000000"));
}

TEST_F(PageListWindow, TheGhostShowsWhileDraggingInEditModeOnly)
{
    open(3);
    QTest::mousePress(names(), Qt::LeftButton, {}, at(1));
    // The press alone shows nothing; the ghost waits for its delay, so a quick click doesn't make
    // it flash.
    EXPECT_FALSE(window->Edit1->isVisible());
    clock->pass(200);
    EXPECT_TRUE(window->Edit1->isVisible());
    EXPECT_EQ(window->Edit1->text(), QStringLiteral("B"));
    QTest::mouseMove(names(), at(2));
    // Edit3 follows the pointer line by line and stands at the top of the line under it.
    EXPECT_EQ(window->Edit3->y(), 2 * TfmSideliste::ItemHeight);
    QTest::mouseRelease(names(), Qt::LeftButton, {}, at(2));
    EXPECT_FALSE(window->Edit1->isVisible());

    // The same press and wait outside edit mode brings neither ghost nor tool tip.
    form->setEditMode(false);
    QTest::mousePress(names(), Qt::LeftButton, {}, at(0));
    clock->pass(200);
    EXPECT_FALSE(window->Edit1->isVisible());
    QTest::mouseMove(names(), at(0));
    EXPECT_TRUE(window->olSideNavn->toolTip().isEmpty());
    QTest::mouseRelease(names(), Qt::LeftButton, {}, at(0));
}

TEST_F(PageListWindow, APressAndReleaseOnOnePageKeepsTheOrderAndShowsIt)
{
    open(3);
    const QStringList before = namesFile();
    drag(2, 2);
    EXPECT_EQ(shownNames(), pageWords("A B C Slut"));
    EXPECT_EQ(namesFile(), before);
    EXPECT_EQ(form->CurrentPage(), 3);
    EXPECT_EQ(form->CurrentPageIndex(), 2);
    EXPECT_EQ(window->olSideNavn->currentRow(), 2);
}

TEST_F(PageListWindow, InTestModeAPressOnlyShowsThePressedPage)
{
    open(3);
    // The same movement as the first case of the dragging test, so edit mode alone makes the
    // difference.
    form->setEditMode(false);
    drag(2, 0);
    EXPECT_EQ(shownNames(), pageWords("A B C Slut"));
    EXPECT_EQ(numbersFile(), pageWords("1 2 3 1000000"));
    EXPECT_EQ(form->CurrentPage(), 3);
}

TEST_F(PageListWindow, APressOnTheClosingPageMovesAndShowsNothing)
{
    open(3);
    // Page 2 is shown first, so a press that wrongly opened the first or last page would be
    // noticed.
    projectNeighbours().ShowPage(2);
    drag(3, 0);
    EXPECT_EQ(shownNames(), pageWords("A B C Slut"));
    EXPECT_EQ(numbersFile(), pageWords("1 2 3 1000000"));
    EXPECT_EQ(form->CurrentPage(), 2);
}

TEST_F(PageListWindow, ThePopUpDeleteRefusesTheClosingPageAndTestMode)
{
    open(3);
    rightPress(3);
    window->Slet1->trigger();
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Siden \"Slut\" kan ikke slettes!")});

    messages.reset();
    form->setEditMode(false);
    rightPress(1);
    window->Slet1->trigger();
    EXPECT_EQ(messages.texts(Kind::Information),
              QStringList{QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")});
    EXPECT_EQ(numbersFile(), pageWords("1 2 3 1000000"));
}

TEST_F(PageListWindow, ThePopUpDeleteOfAnotherPageAsksAndTheOtherTilesCloseTheGap)
{
    open(3);
    showThumbnails();
    // Noted before the deletion, because the tile of page 3 should end up exactly here.
    const QPoint secondPlace = tile(2)->pos();
    rightPress(1);
    messages.answerQuestion(false);
    window->Slet1->trigger();
    EXPECT_EQ(messages.texts(Kind::Question), QStringList{QStringLiteral("Slet siden: B ??  Det kan ikke fortrydes")});
    EXPECT_EQ(numbersFile(), pageWords("1 2 3 1000000"));

    messages.answerQuestion(true);
    // Triggered again without a new right press: a "no" leaves the menu's line as it was.
    window->Slet1->trigger();
    EXPECT_EQ(shownNames(), pageWords("A C Slut"));
    EXPECT_EQ(numbersFile(), pageWords("1 3 1000000"));
    // Page 1 was on display and stays there, as the deleted page was not the current one.
    EXPECT_EQ(form->CurrentPage(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(tile(2), nullptr);
    ASSERT_NE(tile(3), nullptr);
    EXPECT_EQ(tile(3)->pos(), secondPlace);
}

TEST_F(PageListWindow, DeletingTheCurrentPageFromThePopUpAsksAndDeletesIt)
{
    open(3);
    projectNeighbours().ShowPage(2);
    rightPress(1);
    messages.answerQuestion(true);
    window->Slet1->trigger();
    EXPECT_EQ(messages.texts(Kind::Question), QStringList{QStringLiteral("Slet siden: B ??  Det kan ikke fortrydes")});
    EXPECT_EQ(numbersFile(), pageWords("1 3 1000000"));
    // Which page is shown instead is left open; it just can't be the deleted one.
    EXPECT_NE(form->CurrentPage(), 2);
}

TEST_F(PageListWindow, TilesShowTheThumbnailFileOrThePlaceholderWithTheName)
{
    open(3);
    // One picture smaller than the tile and one larger, to see that the first keeps its size and
    // the second is scaled down.
    writeThumb(1, {100, 50}, Qt::red);
    writeThumb(2, {600, 300}, Qt::blue);
    project->writeDataFile(QStringLiteral("billeder/pgt/3.jpg"), "no picture at all");
    showThumbnails();
    ASSERT_NE(tile(1), nullptr);
    ASSERT_NE(tile(1000000), nullptr);
    // The closing page has a tile too, but it is kept hidden.
    EXPECT_FALSE(tile(1000000)->isVisible());
    EXPECT_TRUE(tile(1)->isVisible());

    const QImage one = tile(1)->pixmap().toImage();
    // Columns 27 to 126 and rows 52 to 101 are the 100 by 50 pixels, so the two checks hit
    // opposite corners, and column 26 below lies just outside.
    EXPECT_GT(qRed(one.pixel(27, 52)), 200); // 100 × 50 at (27, 52)
    EXPECT_GT(qRed(one.pixel(126, 101)), 200);
    EXPECT_NE(one.pixel(26, 70), one.pixel(60, 70));
    const QImage two = tile(2)->pixmap().toImage();
    // A quarter of 600 by 300 is 150 by 75, which fills columns 3 to 152 and rows 40 to 114.
    EXPECT_GT(qBlue(two.pixel(3, 40)), 200); // 600 × 300 drawn 150 × 75 at (3, 40)
    EXPECT_GT(qBlue(two.pixel(152, 114)), 200);
    EXPECT_GT(qRed(two.pixel(60, 38)), 200); // the button face above it
    EXPECT_LT(qRed(two.pixel(60, 40)), 60);
    // A file that is no picture gets the placeholder, 105 × 105 centred.
    const QImage three = tile(3)->pixmap().toImage();
    const QImage placeholder = window->Image2->pixmap().toImage();
    // The tile is 155 pixels wide, and (155 - 105) / 2 = 25, so pixel (10, 5) of the placeholder
    // lands at (35, 30).
    EXPECT_EQ(three.pixel(25 + 10, 25 + 5), placeholder.pixel(10, 5));
    // The name at the foot, on white.
    EXPECT_EQ(three.pixel(10, 155 - 15), QColor(Qt::white).rgb());
    // Two tiles a row in the wide window.
    EXPECT_EQ(tile(1)->pos(), QPoint(8, 3));
    // Tiles lie 155 pixels apart: 8 + 155 = 163 across, and 3 + 155 = 158 down for the third,
    // which starts a new row.
    EXPECT_EQ(tile(2)->pos(), QPoint(163, 3));
    EXPECT_EQ(tile(3)->pos(), QPoint(8, 158));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sideliste"));
}

TEST_F(PageListWindow, APressOnATileShowsItsPageUnlessAPageChangeIsUnderWay)
{
    open(3);
    showThumbnails();
    // A running tiChangingPage means a page change is under way. The press is ignored meanwhile,
    // and the same press works once the timer has stopped.
    form->timers().tiChangingPage->start(1000);
    QTest::mousePress(tile(3), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(form->CurrentPage(), 1);
    form->timers().tiChangingPage->stop();
    QTest::mousePress(tile(3), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(form->CurrentPage(), 3);
    // The page left got its thumbnail.
    EXPECT_TRUE(QFile::exists(project->dataFolder() + QStringLiteral("billeder/pgt/1.jpg")));
}

TEST_F(PageListWindow, HidingTheThumbnailsMakesTheWindowNarrowAgain)
{
    open(2);
    const int narrow = window->width();
    showThumbnails();
    EXPECT_GT(window->width(), 2 * narrow);
    EXPECT_EQ(window->Visthumbnails1->text(), QStringLiteral("Skjul thumbnails"));
    window->Visthumbnails1Click();
    EXPECT_FALSE(window->thumbnailsShown());
    // The exact width from before must return, not just a narrower one.
    EXPECT_EQ(window->width(), narrow);
    EXPECT_EQ(window->Visthumbnails1->text(), QStringLiteral("Vis thumbnails"));
}

TEST_F(PageListWindow, EscapeStopsMakingTheTiles)
{
    open(6);
    window->Visthumbnails1Click();
    window->RydForm();
    // Queued before the tiles are made, so the key arrives only if CreatePageThumbs processes
    // events while it works. How many tiles exist by then isn't fixed, so only the last one is
    // checked.
    QTimer::singleShot(0, window, [this] { QTest::keyClick(window, Qt::Key_Escape); });
    window->CreatePageThumbs();
    QCoreApplication::processEvents();
    EXPECT_EQ(tile(6), nullptr);
}

TEST_F(PageListWindow, ThePageThumbnailMakesTheTilesWhenThePageHasNone)
{
    open(2);
    showThumbnails();
    // Removes the tiles but leaves the thumbnails switched on, which is the state UpdatePageThumb
    // has to repair. Page 1 is current, yet page 2 must get its tile as well.
    window->RydForm();
    QCoreApplication::processEvents();
    ASSERT_EQ(tile(1), nullptr);
    editor::UpdatePageThumb();
    EXPECT_NE(tile(1), nullptr);
    EXPECT_NE(tile(2), nullptr);
}

TEST_F(PageListWindow, UpdateAllRebuildsEveryPageAndReturnsToTheFirst)
{
    open(3);
    window->Opdateralle1Click();
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(QFile::exists(project->dataFolder() + QStringLiteral("billeder/pgt/%1.jpg").arg(page))) << page;
    // Every page gets its picture, and the display ends on the first one.
    EXPECT_EQ(form->CurrentPage(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sideliste"));
}

TEST_F(PageListWindow, RenamingCaptionNamesTheFirstAndLastPage)
{
    open(4);
    window->Funktioner1Click();
    // The closing page isn't counted: four pages give Side4 as the last name.
    EXPECT_EQ(window->Navngivsiderinummerorden1->text(), QStringLiteral("Navngiv siderne som: 'Side1...Side4'"));
}

TEST_F(PageListWindow, PageNamesComeFromTheListWithAndWithoutTheWindow)
{
    open(2);
    EXPECT_EQ(editor::GetPageName(2), QStringLiteral("B"));
    // Takes the window out of the registry, so the name has to come from the page list itself.
    editor::registerToolWindow(QStringLiteral("TfmSideliste"), nullptr);
    EXPECT_EQ(editor::GetPageName(2), QStringLiteral("B"));
    editor::fmSideliste();
    // Page 9 isn't in the list, so the name is made from the translated word for page and the
    // number.
    EXPECT_EQ(editor::GetPageName(9), core::TranslateText(QStringLiteral("Side")) + QStringLiteral("9"));
}

TEST_F(PageListWindow, ShowingAPageSelectsItsLine)
{
    open(3);
    // Goes through the page display and not the window, which must follow a change it didn't
    // start.
    projectNeighbours().ShowPage(3);
    EXPECT_EQ(window->olSideNavn->currentRow(), 2);
}

TEST_F(PageListWindow, AProjectLoadClosesTheWindowAndTurnsTheThumbnailsOff)
{
    open(2);
    showThumbnails();
    editor::LoadProjectAtPage(-1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->thumbnailsShown());
    QCoreApplication::processEvents();
    EXPECT_EQ(tile(1), nullptr);
}

TEST_F(PageListWindow, LongAndBrokenListFilesAreShownAndCleaned)
{
    // 10,000 numbers, fewer names, duplicate numbers and names holding tabs.
    QStringList names, numbers;
    // i % 5000 + 1 runs through 1 to 5000 twice: i = 0 and i = 5000 both give 1. The names stop at
    // 9000, a thousand short of the numbers, and there is no closing name.
    for (int i = 0; i < 10000; ++i) {
        numbers << QString::number(i % 5000 + 1);
        if (i < 9000)
            names << QStringLiteral("Side\t%1").arg(i);
    }
    numbers << QStringLiteral("1000000");
    openLists(3, names, numbers);
    // Showing the window removes the duplicate lines (the later of two stays).
    window->hide();
    window->show();
    // 5000 different pages and the closing number remain.
    EXPECT_EQ(pageList().lists.numbers.size(), 5001);
    // Compared with the list and not with a fixed number, since the names ran out before the
    // numbers did.
    EXPECT_EQ(window->olSideNavn->count(), pageList().lists.names.size());
    EXPECT_EQ(numbersFile().size(), 5001);
}

TEST_F(PageListWindow, WithNoProjectTheCaptionRoutineResetsTheNamesInTheLanguage)
{
    // No open() here: without a project the routine is free to replace the names by one page and
    // the closing one, and the destructor copes with the unset form.
    window = editor::fmSideliste();
    core::setUILanguage(core::Language::English);
    window->TranslateSidelisteForm();
    EXPECT_EQ(shownNames(), pageWords("Page1 End"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Page list"));
    // Changing back shows that the names are made anew each time, and leaves the language as
    // Danish.
    core::setUILanguage(core::Language::Danish);
    window->TranslateSidelisteForm();
    EXPECT_EQ(shownNames(), pageWords("Side1 Slut"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sideliste"));
}

} // namespace
