/*
 * Shows the project's pages as a check list and stores which of them take part in the random page
 * change. The project document holds the truth: a changed check is written to the page's section
 * and to the file, and the list is then filled again from the document. RebuildLists() is the one
 * place that fills it, run on showing, on a project load and on request. The window is a single
 * instance built on first use by fmRandomPage(), while existingFmRandomPage() and
 * RefreshRandomPageWindow() leave it unbuilt.
 */
#include "editor/project/random_page_form.h"

#include "core/play/page_targets.h"
#include "core/project/ini_document.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/objects/object_writers.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_load.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace quorelle::editor {

namespace {

// Becomes null by itself when the window is destroyed, so the next fmRandomPage() builds a new one
// instead of handing out a dead pointer.
QPointer<TfmRandomPage> randomPageFormInstance;

constexpr int kRandomPageFormWidth = 140;
const QString kInRandomList = QStringLiteral("InRandomList");

QString randomPageSection(int page)
{
    return QStringLiteral("Side") + QString::number(page);
}

// Read anew from the document on each call. RebuildLists() adds one row per choice in this order,
// so a row number is also an index into this list; filtering or sorting in one place only would
// mark the wrong page.
QList<core::RandomPageChoice> randomPageChoices()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return {};
    return core::RandomPageChoices(w->ProjectIni(), pageList().lists);
}

} // namespace

void RandomPageCheckList::mouseReleaseEvent(QMouseEvent *event)
{
    // The list handles the release first, so whoever receives mouseUp sees the selection and
    // checks already changed.
    QListWidget::mouseReleaseEvent(event);
    emit mouseUp(event->button(), event->position().toPoint());
}

TfmRandomPage::TfmRandomPage(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmRandomPage"));
    setWindowTitle(QStringLiteral("Tilfældig sideskift"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    layout->addWidget(Label1);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clbRandomPage = new RandomPageCheckList;
    clbRandomPage->setObjectName(QStringLiteral("clbRandomPage"));
    // The list is as tall as its lines; the scroll box around it does the scrolling.
    clbRandomPage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clbRandomPage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clbRandomPage->setUniformItemSizes(true);
    clbRandomPage->setFixedHeight(kMinimumListHeight);
    ScrollBox1->setWidget(clbRandomPage);
    layout->addWidget(ScrollBox1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Markeralle1 = PopupMenu1->addAction(QStringLiteral("Marker alle"));
    Markeralle1->setObjectName(QStringLiteral("Markeralle1"));
    clbRandomPage->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position of the request counts from the viewport of a scrolling list, not from its outer
    // frame, so it is mapped from there.
    connect(clbRandomPage, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { PopupMenu1->popup(clbRandomPage->viewport()->mapToGlobal(at)); });

    cbAutoshow = new QCheckBox(this);
    cbAutoshow->setObjectName(QStringLiteral("cbAutoshow"));
    cbAutoshow->setChecked(true);
    layout->addWidget(cbAutoshow);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    layout->addWidget(btnOK);

    // The check is stored on every change of it, so that Space on a line (a keyboard or switch
    // user) stores it as a click does.
    connect(clbRandomPage, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        // The signal also comes when RebuildLists() sets a check; without this test filling the
        // list would write to the project and queue further rebuilds.
        if (!m_rebuilding)
            clbRandomPageClickCheck(item);
    });
    connect(Markeralle1, &QAction::triggered, this, &TfmRandomPage::Markeralle1Click);
    connect(btnOK, &QPushButton::clicked, this, &TfmRandomPage::btnOkClick);
    resize(kRandomPageFormWidth, 420);
    TranslateRandomPageForm();
}

void TfmRandomPage::TranslateRandomPageForm()
{
    using P = CaptionProperty;
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Tilfældigt sideskift")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Vælg sider til \"tilfældigt\" sideskift (minimum 2)")},
            {QStringLiteral("cbAutoshow"), P::Caption, QStringLiteral("Vis automatisk")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Random page change")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Select at least 2 pages for random page change")},
            {QStringLiteral("cbAutoshow"), P::Caption, QStringLiteral("Show automatically")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

void TfmRandomPage::RebuildLists()
{
    // Set back to its former value on any way out of the method.
    const QScopedValueRollback<bool> rebuilding(m_rebuilding, true);
    clbRandomPage->clear();
    const qsizetype lines = pageList().lists.names.size();
    // The height follows the number of lines in the page list, with a lower limit so that a short
    // or empty list still has an area to click in.
    clbRandomPage->setFixedHeight(std::max(int(lines) * kItemHeight, kMinimumListHeight));
    for (const core::RandomPageChoice &choice : randomPageChoices()) {
        auto *item = new QListWidgetItem(choice.name, clbRandomPage);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(choice.taking ? Qt::Checked : Qt::Unchecked);
        // Must agree with the height per line used above, or the last rows would be cut off or
        // leave a gap.
        item->setSizeHint(QSize(item->sizeHint().width(), kItemHeight));
    }
}

// Counts what the list shows and not what the document holds, so the list has to be filled first,
// as OfferRandomPageWindow() does.
int TfmRandomPage::CheckedCount() const
{
    int checked = 0;
    for (int i = 0; i < clbRandomPage->count(); ++i)
        checked += clbRandomPage->item(i)->checkState() == Qt::Checked ? 1 : 0;
    return checked;
}

// Stores the check of one line. The page comes from the line's place in a fresh list of choices,
// not from its text, so two pages with the same name stay apart.
void TfmRandomPage::clbRandomPageClickCheck(QListWidgetItem *item)
{
    MainWindowServices *w = mainWindow();
    if (!w || !item)
        return;
    const int row = clbRandomPage->row(item);
    const QList<core::RandomPageChoice> choices = randomPageChoices();
    // A line the numbers file does not number has no page to mark.
    if (row >= choices.size() || !choices.at(row).page)
        return;
    w->ProjectIni().writeBool(randomPageSection(*choices.at(row).page), kInRandomList,
                              item->checkState() == Qt::Checked);
    WriteProjectFile();
    clbRandomPage->setCurrentRow(row);
    // Filled anew once the list has finished signalling the change of this very line.
    QMetaObject::invokeMethod(this, [this, row] {
        // Clearing the list deletes its items, including the one whose signal is still running, so
        // this waits for the event loop. With the window as context, the call is dropped if the
        // window is destroyed first.
        RebuildLists();
        // Filling the list loses the current line; setting it again lets a keyboard user go on
        // from the same place.
        clbRandomPage->setCurrentRow(row);
    }, Qt::QueuedConnection);
}

void TfmRandomPage::Markeralle1Click()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // Marks the numbered pages in the document first and writes the file once at the end, not once
    // per page. The checks on screen follow from the rebuild.
    for (const core::RandomPageChoice &choice : randomPageChoices()) {
        if (choice.page)
            w->ProjectIni().writeBool(randomPageSection(*choice.page), kInRandomList, true);
    }
    WriteProjectFile();
    // Can run at once, since this comes from the menu and not from a signal of a list item.
    RebuildLists();
}

void TfmRandomPage::btnOkClick()
{
    close();
}

void TfmRandomPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Pages may have been added, renamed or marked elsewhere while the window was hidden.
    RebuildLists();
    // Goes back to the fixed width on each showing but keeps the height the author gave the
    // window.
    resize(kRandomPageFormWidth, height());
    TranslateRandomPageForm();
}

void TfmRandomPage::wheelEvent(QWheelEvent *event)
{
    QScrollBar *bar = ScrollBox1->verticalScrollBar();
    // Moves by the full angle: a usual notch of 120 scrolls 120 pixels.
    bar->setValue(bar->value() - event->angleDelta().y());
    event->accept();
}

// Keys that reach the window itself are handed to the main window, so its shortcuts go on working
// while this tool window has the focus. Without a main window they are dropped.
void TfmRandomPage::keyPressEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyDown(event);
}

void TfmRandomPage::keyReleaseEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyUp(event);
}

// Returns the window, building it when there is none. Use this only where the window is wanted;
// code that just keeps it up to date should go through existingFmRandomPage().
TfmRandomPage *fmRandomPage()
{
    if (!randomPageFormInstance) {
        randomPageFormInstance = new TfmRandomPage;
        TfmRandomPage *form = randomPageFormInstance;
        registerCaptionRoutine(QStringLiteral("TfmRandomPage"), form, [form] { form->TranslateRandomPageForm(); });
        // The routine looks the window up again when it runs and does not hold the pointer.
        // Registering under the same name replaces the earlier routine, so building the window a
        // second time does not add another.
        registerProjectPriming(ProjectPriming::RandomPageWindow, QStringLiteral("TfmRandomPage"),
                               [] { RefreshRandomPageWindow(); });
    }
    // Done on each call and not only after building.
    keepToolWindowRegistered(QStringLiteral("TfmRandomPage"), randomPageFormInstance);
    return randomPageFormInstance;
}

TfmRandomPage *existingFmRandomPage()
{
    return randomPageFormInstance;
}

void RefreshRandomPageWindow()
{
    if (TfmRandomPage *form = existingFmRandomPage())
        form->RebuildLists();
}

void ShowRandomPageWindow()
{
    TfmRandomPage *form = fmRandomPage();
    // Shown before it is placed, because showEvent() fills the list and sets the width.
    form->show();
    CenterFormOver(form, nullptr);
    form->raise();
    form->activateWindow();
}

// Opens the window when it is needed or wanted. With one page checked it opens whatever the box
// says, since a random change takes at least two; with three checked it opens only if cbAutoshow
// is set.
void OfferRandomPageWindow()
{
    TfmRandomPage *form = fmRandomPage();
    // Needed before counting: the list may be unfilled or out of date while the window is hidden.
    form->RebuildLists();
    if (form->CheckedCount() < 2 || form->cbAutoshow->isChecked())
        ShowRandomPageWindow();
}

} // namespace quorelle::editor
