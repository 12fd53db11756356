/*
 * Shows the project's page names in a stay-on-top window and turns a press on one into a page
 * change. Names and numbers sit in two parallel lists, the numbers hidden, so a row index must
 * mean the same page in both. LoadPageList fills them and sets the starting page; a press then
 * writes CurrentPage and PageListIndex in viewerState() and calls showPage. FillRandomPageList
 * works from the rows present at that moment, so it has to follow LoadPageList to see the
 * project's pages.
 */
#include "viewer/base/page_list_form.h"

#include "controls/services/button_texts.h"
#include "core/play/page_targets.h"

#include "viewer/base/main_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>

namespace quorelle::viewer {

namespace {

// Row height in pixels; the list's height is reckoned from it too, so rows and list must share it.
constexpr int kItemHeight = 19;

QListWidget *hiddenList(QWidget *parent, const QString &name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->hide();
    return list;
}

} // namespace

TfmSideliste::TfmSideliste(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmSideliste"));
    setWindowTitle(QStringLiteral("Sideliste"));
    setFont(QFont(QStringLiteral("Tahoma")));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_names = new QListWidget(this);
    m_names->setObjectName(QStringLiteral("olSideNavn"));
    m_names->setFrameShape(QFrame::NoFrame);
    QFont big = m_names->font();
    big.setPointSize(16);
    m_names->setFont(big);
    m_names->setUniformItemSizes(true);
    m_names->setToolTip(QStringLiteral("Dobbeltklik på sidenavn for sideskift."));
    m_numbers = hiddenList(this, QStringLiteral("olSidetal"));
    m_lastPage = hiddenList(this, QStringLiteral("olLastPage"));
    m_random = hiddenList(this, QStringLiteral("clbRandomPage"));

    // Rows that stand until LoadPageList replaces them, and stay if it finds no project or page
    // files.
    m_names->addItems({QStringLiteral("Side1"), QStringLiteral("Slut")});
    m_numbers->addItems({QStringLiteral("1"), QStringLiteral("1000000")});
    for (int i = 0; i < m_names->count(); ++i)
        m_names->item(i)->setSizeHint(QSize(0, kItemHeight));

    // Any mouse button chooses, and a single press is enough.
    connect(m_names, &QListWidget::itemPressed, this,
            [this](QListWidgetItem *item) { olSideNavnMouseDown(m_names->row(item)); });

    // The resize comes before the move, because centring uses half the new size: 300 by 400 shifts
    // the corner by 149 and 199.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        resize(300, 400);
        move(screen->availableGeometry().center() - rect().center());
    }
    // A way out on the window's face and by Esc, for a desktop that draws no title bar.
    controls::AddWindowCloseButton(this);
}

void TfmSideliste::keyPressEvent(QKeyEvent *event)
{
    if (!controls::CloseOnEscape(this, event))
        QWidget::keyPressEvent(event);
}

void TfmSideliste::LoadPageList()
{
    ViewerState &state = viewerState();
    if (!state.hasProject())
        return;
    // Read before anything is cleared, so a failed read leaves the old rows and CurrentPage as
    // they were.
    const std::optional<core::PageListFiles> files = core::ReadPageListFiles(state.dataFolder());
    if (!files)
        return;
    m_names->clear();
    m_numbers->clear();
    m_names->addItems(files->names);
    m_numbers->addItems(files->numbers);
    // Clearing dropped the old items with their size hints, so the new ones need theirs set.
    for (int i = 0; i < m_names->count(); ++i)
        m_names->item(i)->setSizeHint(QSize(0, kItemHeight));
    // Without a usable first number CurrentPage keeps its value.
    if (const auto first = files->numberAt(0))
        state.CurrentPage = *first;
}

void TfmSideliste::FillRandomPageList()
{
    m_random->clear();
    for (const QString &name : core::RandomPageNames(viewerState().ProjectIni, pageLines())) {
        // Constructing the item with the list as parent also appends it, and the list owns it.
        auto *item = new QListWidgetItem(name, m_random);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

core::PageListFiles TfmSideliste::pageLines() const
{
    core::PageListFiles lines;
    for (int i = 0; i < m_names->count(); ++i)
        lines.names << m_names->item(i)->text();
    for (int i = 0; i < m_numbers->count(); ++i)
        lines.numbers << m_numbers->item(i)->text();
    return lines;
}

int TfmSideliste::pageCount() const
{
    return m_names->count();
}

QString TfmSideliste::pageNameAt(int index) const
{
    QListWidgetItem *item = m_names->item(index);
    return item ? item->text() : QString();
}

// Gives nothing for a row outside the list or text that is no whole number: " 12 " yields 12,
// "12a" nothing.
std::optional<int> TfmSideliste::pageNumberAt(int index) const
{
    QListWidgetItem *item = m_numbers->item(index);
    if (!item)
        return std::nullopt;
    bool ok = false;
    const int number = item->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

std::optional<int> TfmSideliste::firstPageNumber() const
{
    return pageNumberAt(0);
}

QStringList TfmSideliste::randomPageNames() const
{
    QStringList names;
    for (int i = 0; i < m_random->count(); ++i)
        names << m_random->item(i)->text();
    return names;
}

void TfmSideliste::olSideNavnMouseDown(int index)
{
    if (index < 0 || index >= m_names->count())
        return;
    const std::optional<int> number = pageNumberAt(index);
    if (!number)
        return;
    ViewerState &state = viewerState();
    // Kept to tell a real change from a press on the current page. With page 3 showing, a press on
    // row 4 holding 7 sets CurrentPage 7 and index 4, then calls showPage; a row holding 3 only
    // moves the index.
    const int oldPage = state.CurrentPage;
    state.CurrentPage = *number;
    state.PageListIndex = index;
    // CurrentPage is already set here, so the callback finds the new page.
    if (*number != oldPage && showPage)
        showPage();
    if (TMainform *main = viewerWindows().Mainform)
        main->setFocus();
}

void TfmSideliste::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    TranslatePageListForm(this);
    MakeFormTopmost(this);
    // Twelve pages give 12 * 19 = 228 pixels.
    const int height = m_names->count() * kItemHeight;
    m_names->resize(m_names->width(), height);
    m_numbers->resize(m_numbers->width(), height);
}

void TfmSideliste::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Ten pixels wider than the window, so the list's right edge lies outside it. The height is
    // the larger of window and rows: at 400 pixels, 10 rows (190) give 400 and 30 rows give 570.
    m_names->setGeometry(0, 0, width() + 10, qMax(height(), m_names->count() * kItemHeight));
}

void TfmSideliste::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (TMainform *main = viewerWindows().Mainform)
        MakeFormTopmost(main);
}

} // namespace quorelle::viewer
