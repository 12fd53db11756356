/*
 * Repeats one editing action over many pages in a row: pasting the copied selection onto the
 * following pages, or putting the pictures of a folder on pages one after the other. Both runs
 * step on through the main window's page-forward command and let waiting events in before each
 * further step, so a Stop click can set the flag they share. Events let in this way can also close
 * windows, so each loop checks this window and the main window before it goes on. The object run
 * also takes a snapshot of the project beforehand and stores the whole run as one undo step.
 */
#include "editor/project/multi_paste_form.h"
#include "controls/services/button_texts.h"

#include "core/base/dialog_service.h"
#include "core/project/page_list.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/tool_window_routines.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/picture_objects.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/page_lists.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace quorelle::editor {

namespace {

// Becomes null by itself when the window is deleted, which is how fmMultiPaste() knows that it
// must make a new one.
QPointer<TfmMultiPaste> multiPasteInstance;

// The captions stay in Danish here because this text is what TranslateText is given each time a
// run puts the title back.
const QString kMultiPasteObjectsCaption = QStringLiteral("Indsæt objekter på efterfølgende sider");
const QString kMultiPastePicturesCaption = QStringLiteral("Indsæt billeder på efterfølgende sider");

QString multiPasteText(const QString &danish)
{
    return core::TranslateText(danish);
}

/// `MultiPasteRunning` for the whole of a run, cleared on every way out of it.
class MultiPasteRun
{
public:
    MultiPasteRun()
    {
        if (MainWindowServices *w = mainWindow())
            w->setMultiPasteRunning(true);
    }
    // Looks the main window up again instead of keeping the constructor's pointer, because events
    // handled during the run may have closed it.
    ~MultiPasteRun()
    {
        if (MainWindowServices *w = mainWindow())
            w->setMultiPasteRunning(false);
    }
    // A copy would clear the flag when it was destroyed, while the run itself was still going.
    MultiPasteRun(const MultiPasteRun &) = delete;
    MultiPasteRun &operator=(const MultiPasteRun &) = delete;
};

// Compares the last suffix in lower case, so "cat.old.GIF" is taken as a GIF. Every other type
// goes to the image routine.
void multiPasteInsertPicture(const QString &file)
{
    if (QFileInfo(file).suffix().toLower() == QLatin1String("gif"))
        CreateGifObject(file);
    else
        CreateImageObject(file, false, false);
}

void multiPastePageForward()
{
    if (MainWindowServices *w = mainWindow())
        w->acFremExecute();
}

/// The project as a multi-paste run found it: its sections, the data folder's files, and
/// the bytes of the files a run rewrites (the page lists, the pages' pictures).
struct MultiPasteBefore
{
    QList<UndoSection> sections;
    // Tells the sections that the run adds from those that were there before it.
    QStringList sectionNames;
    // Every path that existed at the start; a path found later and not in this set was added by
    // the run.
    QSet<QString> files;
    // Holds bytes only for paths that multiPasteRewrites() accepts and that could be opened.
    QHash<QString, QByteArray> rewritten;
};

/// The data folder's files by their paths below it.
QStringList multiPasteDataFiles(const QString &dataFolder)
{
    QStringList files;
    const QDir root(dataFolder);
    QDirIterator it(dataFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Paths are kept relative to the data folder, so that two scans can be compared and the
    // prefixes in multiPasteRewrites() fit.
    while (it.hasNext())
        files << root.relativeFilePath(it.next());
    return files;
}

// Expects a path below the data folder with forward slashes: "billeder/pgt/12.png" matches,
// "billeder/12.png" does not. Other existing files are noted by name only, so a run that came to
// change more of them would need their paths added here for undo to restore them.
bool multiPasteRewrites(const QString &path)
{
    return path.startsWith(QLatin1String("billeder/pgt/")) || path == QLatin1String("tekster/sn.qtt")
           || path == QLatin1String("tekster/st.qtt");
}

// Must run before the first page step or paste, since recordMultiPasteStep() takes whatever
// differs from this state as the work of the run.
MultiPasteBefore takeMultiPasteBefore(MainWindowServices &w)
{
    MultiPasteBefore before;
    before.sectionNames = w.ProjectIni().readSections();
    for (const QString &section : std::as_const(before.sectionNames))
        before.sections.append(SnapshotProjectSection(section));
    for (const QString &path : multiPasteDataFiles(w.DataFolder())) {
        before.files.insert(path);
        if (!multiPasteRewrites(path))
            continue;
        // The folder and the path are joined without a separator, so DataFolder() has to end with
        // one. A file that cannot be opened stays in `files` but gets no bytes, and undo then
        // leaves its content alone.
        QFile file(w.DataFolder() + path);
        if (file.open(QIODevice::ReadOnly))
            before.rewritten.insert(path, file.readAll());
    }
    return before;
}

/// The run as one "Fortryd" on the page it started from: the project's sections and the
/// files the run added or rewrote go back as they were.
void recordMultiPasteStep(MainWindowServices &w, const MultiPasteBefore &before)
{
    // The name ties the step to the finish routine that the window's constructor registers; the
    // two strings must stay the same.
    UndoStep step(QStringLiteral("MultiPaste"));
    QList<UndoSection> kept = before.sections;
    // Sections that the run created have no snapshot, so they are added as absent ones with no
    // content.
    for (const QString &section : w.ProjectIni().readSections()) {
        if (!before.sectionNames.contains(section))
            kept.append({section, false, {}});
    }
    undoStore().keepSections(kept);
    // Splits at the last slash: "billeder/pgt/12.png" becomes the folder "billeder/pgt" and the
    // name "12.png". A file lying directly in the data folder has no slash and is skipped. Empty
    // `bytes` mean that the file did not exist before.
    const auto keep = [](const QString &path, const std::optional<QByteArray> &bytes) {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        if (slash > 0)
            undoStore().keepDataFileAsItWas(path.left(slash), path.mid(slash + 1), bytes);
    };
    for (const QString &path : multiPasteDataFiles(w.DataFolder())) {
        if (!before.files.contains(path))
            keep(path, std::nullopt);
    }
    // The earlier bytes are handed over without comparing them with the present ones, so a listed
    // file that the run removed is covered too.
    for (auto it = before.rewritten.cbegin(); it != before.rewritten.cend(); ++it)
        keep(it.key(), it.value());
}

} // namespace

// Takes only readable files of the folder itself, not of its subfolders. The order compares names
// character by character, so "10.jpg" comes before "2.jpg". When nothing matches the list is
// empty, and the folder run then ends at once.
QStringList FolderPictureFiles(const QString &folder)
{
    static const QStringList patterns = {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.bmp"),
                                         QStringLiteral("*.wmf"), QStringLiteral("*.png"),  QStringLiteral("*.tif"),
                                         QStringLiteral("*.gif")};
    QDir dir(folder);
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList files;
    for (const QFileInfo &file : dir.entryInfoList())
        files << file.absoluteFilePath();
    return files;
}

// Builds the panels of both modes in one window and connects both Stop buttons to the same slot.
// As a tool window that stays on top, it keeps Stop within reach while the pages change beneath
// it.
TfmMultiPaste::TfmMultiPaste(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmMultiPaste"));
    // An undone run has the page lists back as files: the editor reads them again and shows
    // the page it is on.
    registerUndoStepFinish(QStringLiteral("MultiPaste"), [] {
        // The routine captures nothing of the window, so it still works after a folder run has
        // deleted it.
        MainWindowServices *w = mainWindow();
        if (!w)
            return;
        // The number is read before the lists are loaded again, because the same page can stand at
        // another index afterwards. If the restored lists lack the page, the index is left as it
        // is.
        const int page = w->CurrentPage();
        LoadPageLists();
        const qsizetype line = core::IndexOfPageNumber(pageList().lists, page);
        if (line >= 0)
            setCurrentPageIndex(int(line));
        w->setCurrentPage(page);
        w->ShowPage();
    });
    setWindowTitle(kMultiPasteObjectsCaption);
    auto *outer = new QVBoxLayout(this);

    pnlMultipaste = new QWidget(this);
    pnlMultipaste->setObjectName(QStringLiteral("pnlMultipaste"));
    auto *objects = new QHBoxLayout(pnlMultipaste);
    Label1 = new QLabel(QStringLiteral("Antal sider"), pnlMultipaste);
    Label1->setObjectName(QStringLiteral("Label1"));
    seMultiPaste = new QSpinBox(pnlMultipaste);
    seMultiPaste->setObjectName(QStringLiteral("seMultiPaste"));
    seMultiPaste->setRange(0, 9999);
    seMultiPaste->setValue(1);
    btnMultiPaste = new QPushButton(QStringLiteral("Start"), pnlMultipaste);
    btnMultiPaste->setObjectName(QStringLiteral("btnMultiPaste"));
    btnStop = new QPushButton(QStringLiteral("Stop"), pnlMultipaste);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStop->setEnabled(false);
    objects->addWidget(Label1);
    objects->addWidget(seMultiPaste);
    objects->addWidget(btnMultiPaste);
    objects->addWidget(btnStop);

    pnlAllInDirectory = new QWidget(this);
    pnlAllInDirectory->setObjectName(QStringLiteral("pnlAllInDirectory"));
    auto *folder = new QHBoxLayout(pnlAllInDirectory);
    btnAllInDirectory = new QPushButton(QStringLiteral("Start"), pnlAllInDirectory);
    btnAllInDirectory->setObjectName(QStringLiteral("btnAllInDirectory"));
    btnStop2 = new QPushButton(QStringLiteral("Stop"), pnlAllInDirectory);
    btnStop2->setObjectName(QStringLiteral("btnStop2"));
    btnStop2->setEnabled(false);
    ProgressBar1 = new QProgressBar(pnlAllInDirectory);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    folder->addWidget(btnAllInDirectory);
    folder->addWidget(btnStop2);
    folder->addWidget(ProgressBar1, 1);

    // Both panels stand at the top; the command that opens the window shows one of them.
    outer->addWidget(pnlMultipaste);
    outer->addWidget(pnlAllInDirectory);
    outer->addStretch(1);
    pnlAllInDirectory->hide();

    connect(btnMultiPaste, &QPushButton::clicked, this, &TfmMultiPaste::btnMultiPasteClick);
    connect(btnStop, &QPushButton::clicked, this, &TfmMultiPaste::btnStopClick);
    connect(btnStop2, &QPushButton::clicked, this, &TfmMultiPaste::btnStopClick);
    connect(seMultiPaste, &QSpinBox::valueChanged, this, &TfmMultiPaste::seMultiPasteChange);
    // Closed from its face too, not only from a title bar the desktop may not draw.
    controls::AddWindowCloseButton(this);
}

// Translates first, since the new texts decide the size, and only then centres the window. With a
// free area of 1920 x 1040 from (0, 0) and a window of 400 x 100, the centres are (959, 519) and
// (199, 49), so it moves to (760, 470).
void TfmMultiPaste::showEvent(QShowEvent *event)
{
    TranslateMultiPasteForm();
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QWidget::showEvent(event);
}

void TfmMultiPaste::TranslateMultiPasteForm()
{
    using P = CaptionProperty;
    // The first block is Danish and the second English. An empty object name stands for the window
    // itself.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, kMultiPasteObjectsCaption},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Antal sider")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Paste objects to the following pages")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Number of pages")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

// Turns 0 into 1, so a run covers at least one page. setValue() calls this slot a second time,
// which finds 1 and does nothing.
void TfmMultiPaste::seMultiPasteChange()
{
    if (seMultiPaste->value() < 1)
        seMultiPaste->setValue(1);
}

// Only sets the flag. The run reads it after it has next handled events, so the page being worked
// on is finished first.
void TfmMultiPaste::btnStopClick()
{
    m_stopRequested = true;
}

// Needs a live main window, which is not checked here. The index and the page number must belong
// together and both be set before ShowPage() builds the page.
void TfmMultiPaste::returnToStartPage(int index, int page)
{
    MainWindowServices *w = mainWindow();
    setCurrentPageIndex(index);
    w->setCurrentPage(page);
    w->ShowPage();
}

// Copies the selection once, then steps forward and pastes once per page: with 3 in the spin box
// it makes three steps, and the starting page gets no copy.
void TfmMultiPaste::btnMultiPasteClick()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    if (w->meSelectList().isEmpty()) {
        core::dialogs().information(multiPasteText(QStringLiteral("Vælg først de objekter der skal kopieres!!")));
        return;
    }
    btnStop->setEnabled(true);
    // Has to happen before the first page step, while the selected objects are still on the page
    // shown.
    callIfFilled(toolWindowRoutines().copySelection);
    const int startIndex = CurrentPageIndex();
    const int startPage = w->CurrentPage();
    const int pages = seMultiPaste->value();
    QPointer<TfmMultiPaste> self(this);
    const MultiPasteBefore before = takeMultiPasteBefore(*w);
    {
        MultiPasteRun running;
        // The pages the run visits record nothing of their own: the run is one step on the
        // page it started from, recorded when it is back there.
        const bool idle = UndoIdle();
        undoStore().setUndoIdle(false);
        // Puts back the value found rather than plain true, and does so on the early return as
        // well.
        const auto recordAgain = qScopeGuard([idle] { undoStore().setUndoIdle(idle); });
        for (int i = 1; i <= pages; ++i) {
            QApplication::processEvents();
            // Handling events may have deleted this window or replaced the main window, so both
            // are checked before a member is touched. This way out neither returns to the start
            // page nor records a step.
            if (!self || w != mainWindow())
                return;
            setWindowTitle(QString::number(i) + multiPasteText(QStringLiteral("  -  Objekter indsættes - Vent!!")));
            if (m_stopRequested) {
                QApplication::processEvents();
                core::dialogs().information(
                    multiPasteText(QStringLiteral("Indsætning of objekter er standset\nDer skiftes til startsiden")));
                setWindowTitle(multiPasteText(kMultiPasteObjectsCaption));
                // Without this the next run would stop before its first page.
                m_stopRequested = false;
                btnStop->setEnabled(false);
                break;
            }
            multiPastePageForward();
            callIfFilled(toolWindowRoutines().pasteSelection);
        }
    }
    // The run ends where it began; the page is built again with what was pasted.
    returnToStartPage(startIndex, startPage);
    // A stopped run gets here too, so the pages it reached can be undone. If recording was off
    // when the run began, no step is stored.
    if (w == mainWindow() && UndoIdle())
        recordMultiPasteStep(*w, before);
    QApplication::processEvents();
    if (!self)
        return;
    setWindowTitle(multiPasteText(kMultiPasteObjectsCaption));
    btnStop->setEnabled(false);
}

// The first picture goes in before the loop, and each later one follows a page step: three files
// give insert, step, insert, step, insert. An empty folder returns before the cursor changes, and
// the window is then kept. Unlike the object run, this one takes no snapshot.
void TfmMultiPaste::InsertFolderImagesOnPages(const QString &folder, bool fromImageBrowser)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    ProgressBar1->setValue(0);
    const QStringList files = FolderPictureFiles(folder);
    if (files.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    btnStop2->setEnabled(true);
    QPointer<TfmMultiPaste> self(this);
    bool stopped = false;
    {
        MultiPasteRun running;
        if (fromImageBrowser) {
            const auto &numbers = pageList().lists.numbers;
            if (numbers.size() >= 2) {
                // Picks the last entry but one: with 5 entries that is index 3. With fewer than
                // two entries, or no number there, the run starts on the current page.
                if (const std::optional<int> page = pageList().lists.numberAt(numbers.size() - 2)) {
                    setCurrentPageIndex(int(numbers.size()) - 2);
                    w->setCurrentPage(*page);
                    w->ShowPage();
                }
            }
        }
        multiPasteInsertPicture(files.first());
        // Read after the possible jump above, so the run returns to the page that holds the first
        // picture.
        const int startIndex = CurrentPageIndex();
        const int startPage = w->CurrentPage();
        const qsizetype count = files.size();
        // No page-forward step follows the last picture: it would append an empty page.
        if (count > 1)
            multiPastePageForward();
        for (qsizetype a = 1; a < count; ++a) {
            // Counts the picture about to be placed as done: with 4 files, a = 1 gives 200 / 4 =
            // 50 and a = 3 gives 400 / 4 = 100.
            ProgressBar1->setValue(int(std::lround((a * 100.0 + 100.0) / double(count))));
            QApplication::processEvents();
            if (!self || w != mainWindow()) {
                // Override cursors stack, so this early way out must take its own off or the wait
                // cursor would remain.
                QApplication::restoreOverrideCursor();
                return;
            }
            setWindowTitle(QString::number(a) + multiPasteText(QStringLiteral("  -  Billeder indsættes - Vent!!")));
            if (m_stopRequested) {
                QApplication::processEvents();
                core::dialogs().information(
                    multiPasteText(QStringLiteral("Indsætning of billeder er standset\nDer skiftes til startsiden")));
                setWindowTitle(multiPasteText(kMultiPastePicturesCaption));
                stopped = true;
                break;
            }
            setWindowTitle(QFileInfo(files.at(a)).fileName());
            multiPasteInsertPicture(files.at(a));
            if (a + 1 < count)
                multiPastePageForward();
        }
        m_stopRequested = false;
        returnToStartPage(startIndex, startPage);
    }
    QApplication::processEvents();
    QApplication::restoreOverrideCursor();
    if (!self)
        return;
    setWindowTitle(multiPasteText(kMultiPastePicturesCaption));
    btnStop2->setEnabled(false);
    // After a Stop the picture browser stays open; only a completed run closes it.
    QWidget *browser = toolWindow(QStringLiteral("TImagesBoard"));
    if (browser && !stopped)
        browser->close();
    // Freed at the end of the run: the next use makes the window again.
    hide();
    // Deletion waits for the event loop because this method is still running on the object. Until
    // then fmMultiPaste() still returns this window.
    deleteLater();
}

// The window has no parent, so nothing else deletes it with itself. The caption routine is
// registered once for each window made, the tool window entry on every call.
TfmMultiPaste *fmMultiPaste()
{
    if (!multiPasteInstance) {
        multiPasteInstance = new TfmMultiPaste;
        TfmMultiPaste *window = multiPasteInstance;
        registerCaptionRoutine(QStringLiteral("TfmMultiPaste"), window, [window] { window->TranslateMultiPasteForm(); });
    }
    keepToolWindowRegistered(QStringLiteral("TfmMultiPaste"), multiPasteInstance);
    return multiPasteInstance;
}

} // namespace quorelle::editor
