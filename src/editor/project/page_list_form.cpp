/*
 * Shows the project's pages as a column of names, with picture tiles beside it when asked for, and
 * lets the user change, move, delete and rebuild pages from there. The lines themselves live in
 * pageList().lists; the name list and the tiles are only views of it, matched to it by line and by
 * page number. Mouse input arrives through eventFilter, and a press, its moves and its release
 * share the m_dragged fields, m_selectedLine and m_pressed. The two long jobs, making tiles and
 * rebuilding pages, handle events while they run, so they share m_building, m_stopRequested and
 * m_jobGeneration to refuse a second start and to notice a stop or a project change.
 */
#include "editor/project/page_list_form.h"

#include "core/base/dialog_service.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/help/context_help.h"
#include "core/pictures/shell_thumbnail.h"
#include "core/project/page_list.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editing_routines.h"
#include "editor/common/editor_page_list.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/tool_window_routines.h"
#include "editor/objects/object_deletion.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_load.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/saved_pages_form.h"
#include "editor/project/start_form.h"
#include "editor/project/visited_pages.h"
#include "platform/process.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace quorelle::editor {

namespace {

// Becomes null by itself when the window is deleted, so fmSideliste() then makes a new one and the
// priming routine finds nothing to call.
QPointer<TfmSideliste> pageListFormInstance;

// A tile carries its page in its object name: the tile of page 12 is "Image12". tileOf,
// Image1MouseDown and LayoutPageTiles depend on this form, and a tile on its way to deletion has
// its name emptied so that none of them takes it for a page.
const QString kTilePrefix = QStringLiteral("Image");

QImage placeholderPicture()
{
    // The picture of a page that has no thumbnail file yet: a blank sheet.
    QImage picture(105, 105, QImage::Format_RGB32);
    picture.fill(QColor(0xf4, 0xf4, 0xf4));
    QPainter painter(&picture);
    painter.setPen(QColor(0x9a, 0x9a, 0x9a));
    // A one-pixel outline covers one pixel more than the width given, so 104 reaches the last
    // column and row of the 105-pixel picture.
    painter.drawRect(0, 0, 104, 104);
    painter.drawRect(24, 16, 56, 72);
    // Five text lines, at y = 30, 40, 50, 60 and 70, inside the sheet that spans 16 to 88.
    for (int y = 30; y < 80; y += 10)
        painter.drawLine(32, y, 72, y);
    return picture;
}

// A positive amount, the wheel turned away from the user, lowers the bar's value and so moves
// towards the top; the bar itself keeps the value within its range.
void scrollBy(QScrollArea *box, int pixels)
{
    QScrollBar *bar = box->verticalScrollBar();
    bar->setValue(bar->value() - pixels);
}

} // namespace

TfmSideliste::TfmSideliste(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmSideliste"));
    // Esc stops the tiles being made before it closes the list (keyPressEvent).
    setProperty("ownEscape", true);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setNativeMenuBar(false);

    ScrollBox2 = new QScrollArea(this);
    ScrollBox2->setObjectName(QStringLiteral("ScrollBox2"));
    ScrollBox2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel keeps the size FitListHeights gives it, tall enough for all lines, so ScrollBox2
    // does the scrolling and the list inside it needs no bars of its own.
    ScrollBox2->setWidgetResizable(false);
    auto *names = new QWidget;
    names->setObjectName(QStringLiteral("ScrollBox2Panel"));
    olSideNavn = new QListWidget(names);
    olSideNavn->setObjectName(QStringLiteral("olSideNavn"));
    olSideNavn->setFrameShape(QFrame::NoFrame);
    olSideNavn->setUniformItemSizes(true);
    olSideNavn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    olSideNavn->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The right button is handled in eventFilter, which marks the line before it opens PopupMenu1;
    // a context menu event from the list would be a second route.
    olSideNavn->setContextMenuPolicy(Qt::PreventContextMenu);
    olSideNavn->setSelectionMode(QAbstractItemView::SingleSelection);
    // The mouse events of an item view go to its viewport, so a filter on the list itself would
    // not see them.
    olSideNavn->viewport()->installEventFilter(this);
    QFont small = olSideNavn->font();
    small.setPixelSize(11);
    olSideNavn->setFont(small);
    // The ghost of a dragged line: it shows the page's name at the line under the cursor, one line
    // high, and takes no mouse events, so it does not come between the cursor and the list.
    Edit1 = new QLineEdit(names);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setFrame(false);
    Edit1->setFont(small);
    Edit1->setFixedHeight(ItemHeight);
    Edit1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Edit1->setStyleSheet(QStringLiteral("background: #fff7c0; color: #404040;"));
    Edit1->hide();
    // The two-pixel bar drawn at the top of the target line while a page is dragged.
    Edit3 = new QFrame(names);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setFixedHeight(2);
    Edit3->setAutoFillBackground(true);
    Edit3->setStyleSheet(QStringLiteral("background: black;"));
    Edit3->setAttribute(Qt::WA_TransparentForMouseEvents);
    Edit3->hide();
    ScrollBox2->setWidget(names);
    ScrollBox2->viewport()->installEventFilter(this);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setFocusPolicy(Qt::StrongFocus);
    ScrollboxPanel = new QWidget;
    ScrollboxPanel->setObjectName(QStringLiteral("ScrollboxPanel"));
    ScrollboxPanel->installEventFilter(this);
    ScrollBox1->setWidget(ScrollboxPanel);
    ScrollBox1->viewport()->installEventFilter(this);
    ScrollBox1->hide();

    // Stays hidden; it only holds the blank sheet that drawTileOf falls back on.
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(QPixmap::fromImage(placeholderPicture()));
    Image2->setFixedSize(105, 105);
    Image2->hide();

    Timer1 = new platform::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The delay before the ghost appears: a left click released within 150 ms stops the timer
    // first, so a plain page change shows no ghost.
    Timer1->setInterval(150);
    connect(Timer1, &platform::Timer::timeout, this, &TfmSideliste::Timer1Timer);

    // Each action is also added to the window itself, not just to a menu, so that a shortcut such
    // as Insert works while the menu is closed.
    auto action = [this](const char *name, void (TfmSideliste::*handler)()) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        addAction(a);
        return a;
    };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Indstside2 = action("Indstside2", &TfmSideliste::Indstside2Click);
    Indstside2->setShortcut(QKeySequence(Qt::Key_Insert));
    Indstside2->setShortcutContext(Qt::WindowShortcut);
    Slet1 = action("Slet1", &TfmSideliste::slet1Click);
    Sletaktuelside1 = action("Sletaktuelside1", &TfmSideliste::Sletaktuelside1Click);
    GemSide1 = action("GemSide1", &TfmSideliste::GemSide1Click);
    Indstgemtside1 = action("Indstgemtside1", &TfmSideliste::Indstgemtside1Click);
    Navngivsiderinummerorden1 = action("Navngivsiderinummerorden1", &TfmSideliste::Navngivsiderinummerorden1Click);
    Opdateralle1 = action("Opdateralle1", &TfmSideliste::Opdateralle1Click);
    Hjlp1 = action("Hjlp1", &TfmSideliste::Hjlp1Click);
    Visthumbnails1 = action("Visthumbnails1", &TfmSideliste::Visthumbnails1Click);
    Visthumbnails1->setCheckable(true);
    // The check follows the thumbnails, not the click.
    Visthumbnails1->setChecked(false);
    Funktioner1 = new QMenu(PopupMenu1);
    Funktioner1->setObjectName(QStringLiteral("Funktioner1"));
    // The caption of the renumbering entry depends on the number of pages, so it is set each time
    // the submenu is about to open.
    connect(Funktioner1, &QMenu::aboutToShow, this, &TfmSideliste::Funktioner1Click);
    Funktioner1->addAction(Navngivsiderinummerorden1);
    Funktioner1->addAction(Opdateralle1);
    PopupMenu1->addAction(Indstside2);
    PopupMenu1->addAction(Slet1);
    PopupMenu1->addAction(Sletaktuelside1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(GemSide1);
    PopupMenu1->addAction(Indstgemtside1);
    PopupMenu1->addSeparator();
    PopupMenu1->addMenu(Funktioner1);
    PopupMenu1->addAction(Hjlp1);
    MainMenu1->addAction(Visthumbnails1);
    // The list is a tool window without a title bar of its own: its menu bar closes it.
    Luk1 = new QAction(this);
    Luk1->setObjectName(QStringLiteral("Luk1"));
    connect(Luk1, &QAction::triggered, this, &QWidget::close);
    MainMenu1->addAction(Luk1);

    // Registered before FormCreate, whose translation step can replace the page list and announce
    // the change.
    onPageListChanged(this, [this] { refreshNames(); });
    FormCreate();
}

TfmSideliste::~TfmSideliste() = default;

int TfmSideliste::scaled(int pixels) const
{
    return int(std::lround(pixels * logicalDpiX() / 96.0));
}

QStringList TfmSideliste::olLastPage() const
{
    return VisitedPageEntries();
}

// The texts come first, since TranslateSidelisteForm puts in the initial page list when no project
// is named; refreshNames then shows whichever list is in force.
void TfmSideliste::FormCreate()
{
    TranslateSidelisteForm();
    resize(scaled(163), qMax(height(), 400));
    refreshNames();
    FormResize();
}

// Clearing the widget loses its current row, so the row is noted first and set again afterwards if
// it still exists. It is kept by line number, not by page: after a page above it has gone, the
// same row shows the next page.
void TfmSideliste::refreshNames()
{
    const QStringList &names = pageList().lists.names;
    const int selected = olSideNavn->currentRow();
    olSideNavn->clear();
    olSideNavn->addItems(names);
    // lineAt and the ghost reckon with lines of exactly ItemHeight, so the font must not decide
    // the height.
    for (int i = 0; i < olSideNavn->count(); ++i)
        olSideNavn->item(i)->setSizeHint(QSize(0, ItemHeight));
    if (selected >= 0 && selected < olSideNavn->count())
        olSideNavn->setCurrentRow(selected);
    FitListHeights();
}

// Sizes the list to all its lines plus two pixels, and the panel to match, so that ScrollBox2
// knows how far it can scroll. An empty list is two pixels high. To be called after a change in
// the number of lines or in the width of the viewport.
void TfmSideliste::FitListHeights()
{
    QWidget *panel = ScrollBox2->widget();
    const int width = qMax(40, ScrollBox2->viewport()->width());
    const int height = olSideNavn->count() * ItemHeight + 2;
    olSideNavn->setGeometry(0, 0, width, height);
    panel->resize(width, height);
    // The 16 pixels are the indent at which olSideNavnMouseMove places the ghost.
    Edit1->setFixedWidth(qMax(20, width - 16));
    Edit3->setFixedWidth(width);
}

void TfmSideliste::FormShow()
{
    // The menu bar holds the only Close of a window without a title bar: its items must all
    // show, not fold away behind the bar's end in a narrow list or a longer language.
    if (const int menuWidth = MainMenu1->sizeHint().width(); width() < menuWidth)
        resize(menuWidth, height());
    FitListHeights();
    // Done before the selection is cleared, since a refresh of the names would set the marked row
    // again.
    RemoveDuplicatePageLines();
    olSideNavn->clearSelection();
    // Clearing the selection leaves the current row in place, and refreshNames would bring that
    // row back; -1 removes it too.
    olSideNavn->setCurrentRow(-1);
}

// Divides the space below the menu bar. With thumbnails shown the names keep at most the narrow
// width and the tiles get the rest: at 96 dots per inch a window 520 wide gives 163 to the names
// and 357 to the tiles. Without them the names take the full width.
void TfmSideliste::FormResize()
{
    const int top = MainMenu1->sizeHint().height();
    const int height = qMax(0, this->height() - top);
    const int listWidth = qMin(width(), scaled(163));
    if (thumbnailsShown()) {
        ScrollBox2->setGeometry(0, top, listWidth, height);
        ScrollBox1->setGeometry(listWidth, top, qMax(0, width() - listWidth), height);
    } else {
        ScrollBox2->setGeometry(0, top, width(), height);
    }
    MainMenu1->setGeometry(0, 0, width(), top);
    FitListHeights();
    // The number of tiles in a row follows the viewport's width, which has just been set.
    ResetThumbPosition();
}

// Serves the wheel events that eventFilter has not already taken for one of the two viewports. A
// usual wheel notch of 120 moves 120 pixels here, against 30 in the two handlers below.
void TfmSideliste::FormMouseWheel(int delta)
{
    scrollBy(thumbnailsShown() ? ScrollBox1 : ScrollBox2, delta);
}

void TfmSideliste::ScrollBox1MouseWheel(int delta)
{
    scrollBy(ScrollBox1, delta / 4);
}

void TfmSideliste::ScrollBox2MouseWheel(int delta)
{
    scrollBy(ScrollBox2, delta / 4);
}

void TfmSideliste::ScrollboxPanelMouseEnter()
{
    if (ScrollBox1->isVisible())
        ScrollBox1->setFocus();
}

// The line at height y, held within the list: above the first line gives 0, below the last gives
// the last, so a drag that leaves the list stays at its nearest end. Only an empty list gives -1.
int TfmSideliste::lineAt(int y) const
{
    if (olSideNavn->count() == 0)
        return -1;
    return qBound(0, y / ItemHeight, olSideNavn->count() - 1);
}

// Notes the pressed page for whatever follows: the release, a drag, or a command of the popup
// menu. It runs for the right button too, since slet1Click deletes the page noted here.
void TfmSideliste::olSideNavnMouseDown(Qt::MouseButton button, int y)
{
    MainWindowServices *w = mainWindow();
    const int line = lineAt(y);
    if (!w || line < 0)
        return;
    const core::PageListFiles &lists = pageList().lists;
    m_pressed = true;
    m_selectedLine = line;
    olSideNavn->setCurrentRow(line);
    if (w->EditMode())
        Edit1->setText(lists.names.value(line));
    // The page is kept by its number, because a move changes its line before the release handler
    // opens it.
    m_draggedNumber = lists.numbers.value(line).trimmed();
    // The closing page is neither dragged nor opened: the release handler returns early on this
    // flag, and the ghost's timer is not started.
    m_draggedClosing = lists.numberAt(line) == core::ClosingPageNumber;
    m_draggedLine = line;
    if (!m_draggedClosing && w->EditMode())
        Timer1->start();
    if (button == Qt::LeftButton && w->CurrentPage() == kPickedPicturesPage)
        projectNeighbours().ResetPictureChoiceMode();
}

// Without a pressed button only the tooltip is set. During a drag the marked row, the ghost and
// the bar follow the cursor; moves made before Timer1 fires place the two while they are still
// hidden.
void TfmSideliste::olSideNavnMouseMove(int y)
{
    MainWindowServices *w = mainWindow();
    olSideNavn->setToolTip(w && w->EditMode() ? core::TranslateText("Klik for sideskift.  Flyt side med musen") : QString());
    if (!m_pressed)
        return;
    const int line = lineAt(y);
    if (line < 0)
        return;
    m_selectedLine = line;
    olSideNavn->setCurrentRow(line);
    const int top = ItemHeight * line + olSideNavn->y();
    Edit1->move(16, top);
    Edit3->move(0, top);
}

void TfmSideliste::Timer1Timer()
{
    // The timer repeats unless stopped, and one tick per press is enough.
    Timer1->stop();
    Edit1->show();
    Edit1->raise();
    Edit3->show();
    Edit3->raise();
}

void TfmSideliste::hideGhost()
{
    Edit1->hide();
    Edit3->hide();
}

// Ends a press, with two possible results one after the other: in edit mode a page let go on
// another line is moved there, and then the pressed page is shown if it is not the current one.
void TfmSideliste::olSideNavnMouseUp(Qt::MouseButton button)
{
    const bool pressed = m_pressed;
    // Cleared before the button is looked at, so the release of any button ends the tracking of
    // moves.
    m_pressed = false;
    if (button != Qt::LeftButton)
        return;
    Timer1->stop();
    hideGhost();
    MainWindowServices *w = mainWindow();
    if (!w || !pressed || m_draggedClosing || m_draggedLine < 0)
        return;
    // Compared with the pressed page further down, so a click on the page already shown does not
    // load it again.
    const int pageAtPress = w->CurrentPage();
    EditorPageList &pages = pageList();
    if (w->EditMode() && m_selectedLine != m_draggedLine) {
        // Writes are atomic, so one save of both files is enough.
        if (core::MovePageLine(pages.lists, m_draggedLine, m_selectedLine)) {
            core::RemoveDuplicatePageNumberLines(pages.lists);
            SavePageLists();
        }
        // Puts the tiles in the new order of the lines; it returns at once while no thumbnails are
        // shown.
        ResetThumbPosition();
    }
    bool isNumber = false;
    const int page = m_draggedNumber.toInt(&isNumber);
    if (!isNumber)
        return;
    // Looked up afresh, since the move and the removal of duplicates may have put the page on
    // another line than the one pressed. -1 means that it is no longer listed.
    const qsizetype line = core::IndexOfPageNumber(pages.lists, page);
    if (line >= 0)
        w->setCurrentPageIndex(int(line));
    if (page != pageAtPress)
        projectNeighbours().ShowPage(page);
    else if (line >= 0)
        olSideNavn->setCurrentRow(int(line));
}

// Null when the page has no tile. Tiles discarded by RydForm may still be children of the panel
// for a while, but without a name they are not found.
QLabel *TfmSideliste::tileOf(int page) const
{
    return ScrollboxPanel->findChild<QLabel *>(kTilePrefix + QString::number(page), Qt::FindDirectChildrenOnly);
}

void TfmSideliste::Image1MouseDown(QLabel *tile)
{
    MainWindowServices *w = mainWindow();
    if (!w || !tile)
        return;
    // A click during a running page change is dropped, so that a second change does not start on
    // top of the first.
    if (platform::Timer *changing = w->tiChangingPage(); changing && changing->isActive())
        return;
    bool isNumber = false;
    // "Image12" less its five-letter prefix gives page 12; a discarded tile has no number left and
    // is ignored.
    const int page = tile->objectName().mid(kTilePrefix.size()).toInt(&isNumber);
    if (!isNumber)
        return;
    // Called while the page being left is still the current one; after ShowPage it would no longer
    // be.
    UpdatePageThumb();
    projectNeighbours().ShowPage(page);
}

// Deletes the page pressed last in the list, which need not be the one shown. The tests go from
// edit mode to a valid number to the closing page, and the current page is handed to
// Sletaktuelside1Click, which has its own way of deleting.
void TfmSideliste::slet1Click()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    if (!w->EditMode()) {
        SayNotInEditMode();
        return;
    }
    bool isNumber = false;
    const int page = m_draggedNumber.toInt(&isNumber);
    if (!isNumber)
        return;
    if (m_draggedClosing || page == core::ClosingPageNumber) {
        core::dialogs().information(core::TranslateText("Siden \"Slut\" kan ikke slettes!"));
        return;
    }
    if (page == w->CurrentPage()) {
        Sletaktuelside1Click();
        return;
    }
    const QString text = core::TranslateText("Slet siden: ") + GetPageCaption(page) + core::TranslateText(" ??  Det kan ikke fortrydes");
    if (!core::dialogs().question(text, core::TranslateText("Bekræft sletning!!")))
        return;
    DeletePage(true, page);
    // In edit mode the press that opened the popup menu also started Timer1, so the ghost may be
    // showing.
    hideGhost();
}

void TfmSideliste::Funktioner1Click()
{
    Navngivsiderinummerorden1->setText(RenumberPagesCaption(int(pageList().lists.names.size())));
}

void TfmSideliste::Indstside2Click()
{
    callIfFilled(editingRoutines().insertPageAsked);
}

// Deletes the shown page by way of the ordinary deletion of objects: the page itself is made the
// one selected object, and the selection is then deleted.
void TfmSideliste::Sletaktuelside1Click()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    if (!w->EditMode()) {
        SayNotInEditMode();
        return;
    }
    ClearSelection();
    w->SelectObject().Ctrl = w->Siden();
    w->SelectObject().sTag.clear();
    // The list of several selected objects is emptied as well, so the deletion meets only the
    // page.
    w->setMeSelectList({});
    callIfFilled(toolWindowRoutines().deleteSelection, true);
    hideGhost();
}

void TfmSideliste::Navngivsiderinummerorden1Click()
{
    RenumberPageNames();
}

// Asked by the long jobs before each page, since the events handled in between can close the
// program, ask for a stop, load another project (which raises m_jobGeneration) or, where it
// matters, hide the thumbnails.
bool TfmSideliste::jobGoesOn(int generation, bool needsThumbnails) const
{
    MainWindowServices *w = mainWindow();
    return w && !w->Closing() && !m_stopRequested && generation == m_jobGeneration
           && (!needsThumbnails || thumbnailsShown());
}

// Runs the rebuild routine for each numbered page but the last line, showing the progress in the
// title, and then returns to the page that was shown.
void TfmSideliste::Opdateralle1Click()
{
    MainWindowServices *w = mainWindow();
    if (!w || m_building)
        return;
    m_building = true;
    m_stopRequested = false;
    const int generation = m_jobGeneration;
    const int remembered = w->CurrentPage();
    const QString caption = windowTitle();
    // A copy, so that a change to the page list during the handled events does not shift the lines
    // under the loop.
    const core::PageListFiles lists = pageList().lists;
    // The last line is left out: ten lines give nine steps, titled "1 / 9" to "9 / 9". An empty
    // list gives -1, and the loop does not run.
    const qsizetype count = lists.numbers.size() - 1;
    for (qsizetype i = 0; i < count && jobGoesOn(generation, false); ++i) {
        const std::optional<int> page = lists.numberAt(i);
        if (!page)
            continue;
        setWindowTitle(QStringLiteral("%1 / %2").arg(i + 1).arg(count));
        SetPageNameBox(lists.names.value(i));
        callIfFilled(projectRoutines().rebuildPage, *page);
        // Lets Esc and other input in between two pages; the loop condition then sees what they
        // changed.
        QCoreApplication::processEvents();
    }
    setWindowTitle(caption);
    m_building = false;
    // Also after a stop the author is back on the page that was shown, unless a project
    // load has replaced it.
    if (generation == m_jobGeneration && !w->Closing())
        projectNeighbours().ShowPage(remembered);
}

void TfmSideliste::GemSide1Click()
{
    SaveCurrentPageToDepot();
}

void TfmSideliste::Indstgemtside1Click()
{
    callIfFilled(toolWindowRoutines().showSavedPages);
}

void TfmSideliste::Hjlp1Click()
{
    core::ShowContextHelp(QStringLiteral("11"));
}

// The check on the menu item is the one record of the state, so code that shows or hides the tiles
// must set it before calling FormResize, CreatePageThumbs or ResetThumbPosition.
bool TfmSideliste::thumbnailsShown() const
{
    return Visthumbnails1->isChecked();
}

// Back to the names alone. With the check cleared, a running CreatePageThumbs ends before its next
// tile.
void TfmSideliste::setNarrow()
{
    Visthumbnails1->setChecked(false);
    Visthumbnails1->setText(core::TranslateText("Vis thumbnails"));
    ScrollBox1->hide();
    resize(scaled(163), height());
    // Called directly because a resize to the size the window already has sends no resize event,
    // while the division of the space has changed.
    FormResize();
}

void TfmSideliste::Visthumbnails1Click()
{
    // The action's own check toggled on the click; the state is the panel's.
    if (ScrollBox1->isVisibleTo(this)) {
        setNarrow();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Visthumbnails1->setText(core::TranslateText("Skjul thumbnails"));
    // Set explicitly, since the click has already toggled it, and before the resize, whose handler
    // reads it.
    Visthumbnails1->setChecked(true);
    ScrollBox1->show();
    resize(scaled(520), height());
    FormResize();
    // Restored before the tiles are made, as that takes a while and leaves the window open to
    // input.
    QApplication::restoreOverrideCursor();
    CreatePageThumbs();
    ScrollBox1->setFocus();
}

// Discards every tile. They are deleted later, not at once, so one whose mouse event is still
// being handled outlives that event.
void TfmSideliste::RydForm()
{
    for (QLabel *tile : ScrollboxPanel->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        tile->hide();
        tile->deleteLater();
        // Deletion waits for the event loop; without this, tileOf would hand out the old tile as
        // that of a new page.
        tile->setObjectName(QString());
    }
}

// Draws the page's thumbnail file, billeder/pgt/ and the page number with .jpg, into the tile
// along with its caption. Without a main window, a usable file or a readable picture the blank
// sheet of Image2 is drawn instead.
void TfmSideliste::drawTileOf(QLabel *tile, int page)
{
    MainWindowServices *w = mainWindow();
    QImage picture;
    if (w) {
        const QString file = core::resolvePath(
            w->DataFolder(), QStringLiteral("billeder/pgt/") + QString::number(page) + QStringLiteral(".jpg"));
        // A thumbnail linked out of the project shows the plain tile, as a missing one does.
        if (core::IsProjectDataFile(w->DataFolder(), file)) {
            // The size from the file's header places the picture; the decode is reduced to it.
            const QRect place = core::PageThumbPictureRect(QImageReader(file).size());
            core::pictures::Bitmap bitmap;
            if (!place.isEmpty() && core::pictures::ExtractShellThumbnail(bitmap, file, place.width(), place.height()))
                picture = bitmap.image.scaled(place.size());
        }
    }
    if (picture.isNull())
        picture = Image2->pixmap().toImage();
    DrawPageTile(tile, picture, GetPageCaption(page));
}

// Makes the tiles anew in the order of the lines, one for each numbered page. Does nothing while
// thumbnails are hidden or another long job runs. It handles events before each tile, so Esc,
// hiding the thumbnails or a project load can end it half-way, and the tiles made so far then
// remain unless those actions remove them.
void TfmSideliste::CreatePageThumbs()
{
    MainWindowServices *w = mainWindow();
    if (!w || !thumbnailsShown() || m_building)
        return;
    m_building = true;
    m_stopRequested = false;
    // Compared later with the live value, which PrimeForProject raises: a difference means the
    // tiles belong to a project that has been left.
    const int generation = m_jobGeneration;
    ScrollBox1->verticalScrollBar()->setValue(0);
    platform::WaitWithMessages(500);
    const QString making = core::TranslateText("Genererer miniaturebilleder.");
    setWindowTitle(making);
    RydForm();
    const QString folder = core::resolvePath(w->DataFolder(), QStringLiteral("billeder/pgt"));
    if (!QDir().mkpath(folder))
        qWarning("Thumbnail folder not made: %s", qPrintable(folder));
    ScrollboxPanel->setEnabled(false);

    // A copy, as the places in the layout are counted by line and must fit the same list to the
    // end.
    const core::PageListFiles lists = pageList().lists;
    const core::PageTileLayout layout = core::LayoutPageTiles(lists.numbers.size(), ScrollBox1->viewport()->width());
    const qsizetype count = lists.numbers.size();
    for (qsizetype i = 0; i < count; ++i) {
        // Handled before the test, so that a stop asked for during these events takes effect
        // before another tile is made.
        QCoreApplication::processEvents();
        if (!jobGoesOn(generation, true))
            break;
        const std::optional<int> page = lists.numberAt(i);
        if (!page)
            continue;
        setWindowTitle(making + QStringLiteral(" %1 / %2").arg(i + 1).arg(count));
        // A page number standing on two lines gets a single tile, which ends at the later place.
        QLabel *tile = tileOf(*page);
        if (!tile) {
            tile = new QLabel(ScrollboxPanel);
            tile->setObjectName(kTilePrefix + QString::number(*page));
            tile->installEventFilter(this);
        }
        tile->hide();
        tile->setToolTip(QString());
        // The panel grows to the bottom edge of the tile just placed, so the scrolling range
        // follows the progress.
        ScrollboxPanel->resize(ScrollboxPanel->width(), layout.places.at(i).y() + core::PageTileSize);
        tile->setGeometry(QRect(layout.places.at(i), QSize(core::PageTileSize, core::PageTileSize)));
        drawTileOf(tile, *page);
        // The closing page gets a tile like the others but a hidden one: ResetThumbPosition ends
        // at the first line without a tile, so none may be lacking there.
        tile->setVisible(*page != core::ClosingPageNumber);
    }
    if (generation == m_jobGeneration) {
        ScrollboxPanel->setEnabled(true);
        setWindowTitle(QStringLiteral("Sideliste"));
    }
    m_building = false;
    platform::TrimWorkingSet();
}

// Moves the tiles already made to the places of their lines for the present width, without drawing
// them again. It ends at the first line without a tile, which is the normal case while
// CreatePageThumbs is still working down the list.
void TfmSideliste::ResetThumbPosition()
{
    if (!thumbnailsShown())
        return;
    const int width = ScrollBox1->viewport()->width();
    ScrollboxPanel->resize(width, ScrollboxPanel->height());
    const core::PageListFiles &lists = pageList().lists;
    const core::PageTileLayout layout = core::LayoutPageTiles(lists.numbers.size(), width);
    for (qsizetype i = 0; i < lists.numbers.size(); ++i) {
        const std::optional<int> page = lists.numberAt(i);
        QLabel *tile = page ? tileOf(*page) : nullptr;
        if (!tile)
            break;
        tile->move(layout.places.at(i));
        ScrollboxPanel->resize(width, layout.places.at(i).y() + core::PageTileSize);
    }
}

// Discards the tiles of pages no longer in the list and closes the gaps. The function in core with
// the same name only works out places; within this class the unqualified name means this method.
void TfmSideliste::LayoutPageTiles()
{
    const core::PageListFiles &lists = pageList().lists;
    for (QLabel *tile : ScrollboxPanel->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        bool isNumber = false;
        const int page = tile->objectName().mid(kTilePrefix.size()).toInt(&isNumber);
        if (isNumber && core::IndexOfPageNumber(lists, page) < 0) {
            tile->hide();
            tile->setObjectName(QString());
            tile->deleteLater();
        }
    }
    ResetThumbPosition();
    FitListHeights();
}

// Marks a line without showing its page; a line outside the list is ignored.
void TfmSideliste::SelectLine(int line)
{
    if (line >= 0 && line < olSideNavn->count())
        olSideNavn->setCurrentRow(line);
}

// Readies the window for another project: hidden, without tiles and at its narrow width.
void TfmSideliste::PrimeForProject()
{
    // Raised first, so a long job that is handling events at this moment sees the change at its
    // next test and stops.
    ++m_jobGeneration;
    hide();
    RydForm();
    setNarrow();
}

void TfmSideliste::TranslateSidelisteForm()
{
    MainWindowServices *w = mainWindow();
    if (!w || w->ProjectName().isEmpty()) {
        // Without a named project there are no pages to list, so the initial list takes the place
        // of whatever was there.
        pageList().lists = core::InitialPageList();
        NotifyPageListChanged();
    }
    using P = CaptionProperty;
    // Danish texts first, then the English ones in the same order. The names are the object names
    // given in the constructor, so the two must be changed together.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Sideliste")},
            {QStringLiteral("Indstside2"), P::Caption, QStringLiteral("Indsæt side")},
            {QStringLiteral("Slet1"), P::Caption, QStringLiteral("Slet markeret side")},
            {QStringLiteral("Funktioner1"), P::Caption, QStringLiteral("Funktioner")},
            {QStringLiteral("GemSide1"), P::Caption, QStringLiteral("Gem aktuel side")},
            {QStringLiteral("Sletaktuelside1"), P::Caption, QStringLiteral("Slet aktuel side")},
            {QStringLiteral("Hjlp1"), P::Caption, QStringLiteral("Hjælp")},
            {QStringLiteral("Indstgemtside1"), P::Caption, QStringLiteral("Indsæt gemt side")},
            {QStringLiteral("Navngivsiderinummerorden1"), P::Caption, QStringLiteral("Navngiv siderne i nummerorden")},
            {QStringLiteral("Opdateralle1"), P::Caption, QStringLiteral("Opdater alle")},
            {QStringLiteral("Luk1"), P::Caption, QStringLiteral("Luk")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Page list")},
            {QStringLiteral("Indstside2"), P::Caption, QStringLiteral("Insert page")},
            {QStringLiteral("Slet1"), P::Caption, QStringLiteral("Delete marked page")},
            {QStringLiteral("Funktioner1"), P::Caption, QStringLiteral("Functions")},
            {QStringLiteral("GemSide1"), P::Caption, QStringLiteral("Save current page")},
            {QStringLiteral("Sletaktuelside1"), P::Caption, QStringLiteral("Delete current page")},
            {QStringLiteral("Hjlp1"), P::Caption, QStringLiteral("Help")},
            {QStringLiteral("Indstgemtside1"), P::Caption, QStringLiteral("Insert saved page")},
            {QStringLiteral("Navngivsiderinummerorden1"), P::Caption, QStringLiteral("Name the pages in number order")},
            {QStringLiteral("Opdateralle1"), P::Caption, QStringLiteral("Update all")},
            {QStringLiteral("Luk1"), P::Caption, QStringLiteral("Close")},
        },
    };
    ApplyCaptionTexts(this, texts);
    // Kept out of the table, as its text depends on whether the tiles are shown.
    Visthumbnails1->setText(core::TranslateText(thumbnailsShown() ? "Skjul thumbnails" : "Vis thumbnails"));
    ScrollBox1->setToolTip(core::TranslateText("Klik for at skifte side"));
}

void TfmSideliste::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TfmSideliste::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TfmSideliste::wheelEvent(QWheelEvent *event)
{
    FormMouseWheel(event->angleDelta().y());
    event->accept();
}

void TfmSideliste::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Esc first stops a long job (the tiles being made); with none running it closes.
        if (m_building)
            stopLongJob();
        else
            close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Takes over the mouse in the name list entirely: returning true keeps the list's own selecting
// and dragging from running beside the handlers here. Events not handled go on to the base class.
bool TfmSideliste::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == olSideNavn->viewport()) {
        // The second press of a quick pair arrives as a double click; if it were left out, the
        // release after it would find no press.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            olSideNavnMouseDown(mouse->button(), mouse->position().toPoint().y());
            if (mouse->button() == Qt::RightButton)
                PopupMenu1->popup(mouse->globalPosition().toPoint());
            return true;
        }
        if (type == QEvent::MouseMove) {
            olSideNavnMouseMove(static_cast<QMouseEvent *>(event)->position().toPoint().y());
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            olSideNavnMouseUp(static_cast<QMouseEvent *>(event)->button());
            return true;
        }
    }
    // Taken here so that the scroll areas do not also scroll by their own step.
    if (type == QEvent::Wheel && (watched == ScrollBox1->viewport() || watched == ScrollBox2->viewport())) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (watched == ScrollBox1->viewport())
            ScrollBox1MouseWheel(delta);
        else
            ScrollBox2MouseWheel(delta);
        return true;
    }
    if (watched == ScrollboxPanel && type == QEvent::Enter)
        ScrollboxPanelMouseEnter();
    // The tiles are direct children of the panel, each with this filter installed, so the parent
    // tells a tile from the other watched widgets.
    if (type == QEvent::MouseButtonPress && watched->parent() == ScrollboxPanel) {
        if (auto *tile = qobject_cast<QLabel *>(watched)) {
            Image1MouseDown(tile);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Gives the one page list window, made at the first call together with its caption and project
// routines, and made again if it has been deleted.
TfmSideliste *fmSideliste()
{
    if (!pageListFormInstance) {
        pageListFormInstance = new TfmSideliste;
        TfmSideliste *form = pageListFormInstance;
        registerCaptionRoutine(QStringLiteral("TfmSideliste"), form, [form] { form->TranslateSidelisteForm(); });
        // Captures no window: the routine looks at the shared pointer when it is called, by which
        // time the window may be gone.
        registerProjectPriming(ProjectPriming::PageListWindow, QStringLiteral("TfmSideliste"), [] {
            if (pageListFormInstance)
                pageListFormInstance->PrimeForProject();
        });
    }
    keepToolWindowRegistered(QStringLiteral("TfmSideliste"), pageListFormInstance);
    return pageListFormInstance;
}

// Null until fmSideliste() has made the window; for callers that must not create it just by
// asking.
TfmSideliste *existingFmSideliste()
{
    return pageListFormInstance;
}

// Does nothing while the start window shows. Showing goes through showEvent, so the list opens
// with its duplicates removed and no line marked.
void ShowOrHidePageList()
{
    if (StartFormVisible())
        return;
    TfmSideliste *form = fmSideliste();
    if (form->isVisible()) {
        form->hide();
        return;
    }
    form->show();
    form->raise();
}

} // namespace quorelle::editor
