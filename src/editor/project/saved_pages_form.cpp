/*
 * Runs the window of saved pages: it lists the pages in the depot folder, saves the current page
 * there, deletes saved pages, and brings them into the open project. The free functions do the
 * work on the project through the main window's services, while the window's slots find the
 * selected name, call them and then show the page or refill the list. A saved page always lands in
 * the current page, so inserting it as a page of its own needs a new page made first. Merging
 * skips that step and records the change for undo instead. One window is made on demand and shared
 * by all callers.
 */
#include "editor/project/saved_pages_form.h"
#include "controls/services/button_texts.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/undo/undo_store.h"

#include "core/base/dialog_service.h"
#include "core/files/folders.h"
#include "core/files/safe_names.h"
#include "core/files/save_file.h"
#include "core/files/shell_files.h"
#include "core/help/context_help.h"
#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "core/project/saved_pages.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editing_routines.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/tool_window_routines.h"
#include "editor/objects/object_writers.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/side_design.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

// A QPointer owns nothing and turns null when the window is destroyed, so fmSavedPages can then
// make a new one.
QPointer<TfmSavedPages> savedPagesFormInstance;

/// The hourglass while a page is saved or inserted.
class SavedPagesBusyCursor
{
public:
    SavedPagesBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~SavedPagesBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Override cursors form a stack; a copy would take one off twice.
    SavedPagesBusyCursor(const SavedPagesBusyCursor &) = delete;
    SavedPagesBusyCursor &operator=(const SavedPagesBusyCursor &) = delete;
};

} // namespace

QString SavedPagesDepotFolder()
{
    return core::SavedPagesDepot(core::GetDataFolder());
}

// Gives false both when no project is open and when the saving fails. The name is expected to be
// checked already, as SaveCurrentPageToDepot does.
bool SavePageToDepot(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen())
        return false;
    SavedPagesBusyCursor busy;
    // The gradient direction chosen in the page design window belongs to the saved page.
    if (TSideDesign *design = existingSideDesign())
        design->WritePageFillDirection();
    return core::SavePageToDepot(w->ProjectIni(), w->DataFolder(), w->ProjectName(), w->CurrentPage(),
                                 SavedPagesDepotFolder(), name);
}

// Puts the saved page into the current page, whichever that is. The caller must make the right
// page current first and show it again afterwards. The project file is written only when the
// insertion succeeded; otherwise the function returns without a message.
void InsertSavedPage(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen())
        return;
    SavedPagesBusyCursor busy;
    if (core::InsertSavedPage(w->ProjectIni(), w->DataFolder(), w->CurrentPage(), SavedPagesDepotFolder(), name,
                              core::objectNameCounters()))
        WriteProjectFile();
}

// Adds a saved page's content to the current page as one undo step. The sections, the page's own
// keys and its objects are noted before the insertion, and what is new is found by comparing with
// the state after it. These three readings must stay ahead of InsertSavedPage, or nothing would
// look new.
void MergeSavedPage(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen())
        return;
    core::IniDocument &ini = w->ProjectIni();
    const QString page = QStringLiteral("Side") + QString::number(w->CurrentPage());
    const QStringList sectionsBefore = ini.readSections();
    const UndoSection pageBefore = SnapshotProjectSection(page);
    const QStringList objectsBefore = w->meObject();
    InsertSavedPage(name);
    // One "Fortryd" takes the merged objects away, gives the page its own keys back and
    // removes what else the merge added (its timelines, say).
    QList<UndoSection> before{pageBefore};
    for (const QString &section : ini.readSections()) {
        // New objects are left out here because RecordNewObject takes them below. If Objstr grows
        // from "A" to "A B" and the sections B and T are new, only T is listed here, as one that
        // did not exist before.
        if (!sectionsBefore.contains(section) && !ini.readString(page, QStringLiteral("Objstr"), QString())
                                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                                      .contains(section))
            before.append({section, false, {}});
    }
    // The name must match the one in the constructor of TfmSavedPages, where the routine that
    // redraws the page's tile is registered.
    UndoStep step(QStringLiteral("FletSide"));
    undoStore().keepSections(before);
    // The page is shown again after the merge, which draws its picture anew.
    undoStore().keepDataFile(QStringLiteral("billeder/pgt"), QString::number(w->CurrentPage()) + QStringLiteral(".jpg"));
    const QStringList objectsAfter =
        ini.readString(page, QStringLiteral("Objstr"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &object : objectsAfter) {
        if (!objectsBefore.contains(object))
            RecordNewObject(object);
    }
}

// Asks for a name until one is usable or the user cancels, then saves the page. The window is
// shown first, so the saved pages already there can be seen while the name is chosen.
void SaveCurrentPageToDepot()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen())
        return;
    ShowSavedPagesWindow();
    const QString depot = SavedPagesDepotFolder();
    QDir().mkpath(depot);
    const QString pageName = callIfFilled(toolWindowRoutines().shownPageName);
    // Holds what was typed last, so that after a refusal the question opens with that text rather
    // than with the page's name.
    QString name = pageName;
    for (;;) {
        const std::optional<QString> typed = core::dialogs().input(core::TranslateText("Navngiv den gemte side"),
                                                                  core::TranslateText("Navn"), name);
        if (!typed)
            return;
        name = *typed;
        // The name becomes a folder of the depot: one path component, nothing else.
        if (!core::isSafePathComponent(name)) {
            core::dialogs().information(core::TranslateText("Ugyldigt navn!"));
            continue;
        }
        // The name is added without a separator, so the depot's path must end in one. The check
        // above has to come first, since from here on the name is used as part of a path.
        const QString folder = depot + name;
        if (QFileInfo::exists(folder)) {
            if (!core::dialogs().question(
                    core::TranslateText("Der er eksisterer en gemt side med dette navn.\nSkal den overskrives!!"),
                    core::TranslateText("Bekræft overskrivning!!")))
                continue;
        }
        // The page number is part of this test: "Quiz" saved from page 3 is refused when the depot
        // holds "Quiz_3", but the same name may pass from page 4.
        if (QFileInfo::exists(depot + name + QLatin1Char('_') + QString::number(w->CurrentPage()))) {
            core::dialogs().information(core::TranslateText("Der eksisterer en tidslinie med dette navn!"));
            continue;
        }
        break;
    }
    // The saved page of that name is replaced only by a whole new one; a failure says so.
    if (!SavePageToDepot(name))
        core::dialogs().warning(core::TranslateText("Siden kunne ikke gemmes!"));
    // Showing a window that is already open sends no show event, so the list is refilled here by
    // hand.
    fmSavedPages()->RefreshSavedPagesList();
}

// Builds the whole window in code. The object names given here are the keys by which
// TranslateSavedPagesForm finds the menus and actions, so a renamed one would keep its Danish
// text.
TfmSavedPages::TfmSavedPages(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmSavedPages"));
    setWindowTitle(QStringLiteral("Indsæt side med dobbeltklik"));
    // The merge drew the page's tile in the page list with the merged objects on it; an
    // undone merge draws it again as the page is now (the picture file itself comes back
    // from the step).
    registerUndoStepFinish(QStringLiteral("FletSide"), [] { UpdatePageThumb(); });
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    layout->setMenuBar(MainMenu1);
    // Names an action and adds it to its menu or menu bar, which also becomes its parent and
    // deletes it.
    auto action = [this](QWidget *owner, const char *objectName, const QString &text) {
        auto *a = new QAction(text, owner);
        a->setObjectName(QLatin1String(objectName));
        owner->addAction(a);
        return a;
    };
    Gem1 = action(MainMenu1, "Gem1", QStringLiteral("Gem aktuel side   "));
    Slet1 = action(MainMenu1, "Slet1", QStringLiteral("Slet gemt side   "));
    Slet1->setShortcut(QKeySequence(Qt::Key_Delete));
    Slet1->setShortcutContext(Qt::WindowShortcut);
    // The action belongs to the window as well as to the menu bar, so Delete works wherever the
    // focus is in the window.
    addAction(Slet1);
    Files1 = MainMenu1->addMenu(QStringLiteral("Filer"));
    Files1->setObjectName(QStringLiteral("Files1"));
    Hentside1 = action(Files1, "Hentside1", QStringLiteral("Hent side fra fil   "));
    openDepot = action(Files1, "openDepot", QStringLiteral("Åben depotmappen til gemte sider"));
    Hjlp1 = action(MainMenu1, "Hjlp1", QStringLiteral("Hjælp"));
    Listfiles1 = action(MainMenu1, "Listfiles1", QStringLiteral("Listfiles"));
    Listfiles1->setVisible(false);
    Indstillinger1 = MainMenu1->addMenu(QStringLiteral("Indstillinger"));
    Indstillinger1->setObjectName(QStringLiteral("Indstillinger1"));
    Indstillinger1->menuAction()->setVisible(false);
    Indstikkesidekuniundhold1 = action(Indstillinger1, "Indstikkesidekuniundhold1",
                                       QStringLiteral("Indsæt ikke side - kun indhold"));
    Indstikkesidekuniundhold1->setCheckable(true);

    ListView1 = new QListWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setMovement(QListView::Static);
    ListView1->setIconSize(QSize(32, 32));
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(ListView1, 1);

    // Laid out before StatusBar1, so the line with the page's source stands above the line with
    // the sizes.
    StatusBar2 = new QStatusBar(this);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
    StatusBar2->setSizeGripEnabled(false);
    layout->addWidget(StatusBar2);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // A status bar has no click signal; eventFilter watches for the mouse release instead.
    StatusBar1->installEventFilter(this);
    layout->addWidget(StatusBar1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Indstmarkeretside1 = action(PopupMenu1, "Indstmarkeretside1", QStringLiteral("Indsæt markeret side"));

    // The position arrives in the viewport's coordinates, so the viewport has to map it to the
    // screen.
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { PopupMenu1->popup(ListView1->viewport()->mapToGlobal(at)); });
    connect(ListView1, &QListWidget::itemSelectionChanged, this, &TfmSavedPages::ListView1SelectItem);
    connect(ListView1, &QListWidget::itemDoubleClicked, this, &TfmSavedPages::ListView1DblClick);
    connect(Gem1, &QAction::triggered, this, &TfmSavedPages::Gem1Click);
    connect(Slet1, &QAction::triggered, this, &TfmSavedPages::Slet1Click);
    connect(Hentside1, &QAction::triggered, this, &TfmSavedPages::Hentside1Click);
    connect(openDepot, &QAction::triggered, this, &TfmSavedPages::openDepotClick);
    connect(Hjlp1, &QAction::triggered, this, &TfmSavedPages::Hjlp1Click);
    connect(Listfiles1, &QAction::triggered, this, &TfmSavedPages::Listfiles1Click);
    connect(Indstikkesidekuniundhold1, &QAction::triggered, this, &TfmSavedPages::Indstikkesidekuniundhold1Click);
    connect(Indstmarkeretside1, &QAction::triggered, this, &TfmSavedPages::Indstmarkeretside1Click);

    resize(344, 354);
    // Closed from its face too, not only from a title bar the desktop may not draw.
    controls::AddWindowCloseButton(this);
}

void TfmSavedPages::TranslateSavedPagesForm()
{
    using P = CaptionProperty;
    // The Danish texts come first and the English ones second. An entry with an empty name is the
    // window's own caption. A new caption needs a line in both blocks to follow the language.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Indsæt side med dobbeltklik")},
            {QStringLiteral("Files1"), P::Caption, QStringLiteral("Filer")},
            {QStringLiteral("openDepot"), P::Caption, QStringLiteral("Åben depotmappen til gemte sider")},
            {QStringLiteral("Hentside1"), P::Caption, QStringLiteral("Hent side fra fil   ")},
            {QStringLiteral("Hjlp1"), P::Caption, QStringLiteral("Hjælp")},
            {QStringLiteral("Gem1"), P::Caption, QStringLiteral("Gem aktuel side   ")},
            {QStringLiteral("Slet1"), P::Caption, QStringLiteral("Slet gemt side   ")},
            {QStringLiteral("Indstmarkeretside1"), P::Caption, QStringLiteral("Indsæt markeret side")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Double-click to insert page")},
            {QStringLiteral("Files1"), P::Caption, QStringLiteral("Files")},
            {QStringLiteral("openDepot"), P::Caption, QStringLiteral("Open saved page directory")},
            {QStringLiteral("Hentside1"), P::Caption, QStringLiteral("Get page from file")},
            {QStringLiteral("Hjlp1"), P::Caption, QStringLiteral("Help")},
            {QStringLiteral("Gem1"), P::Caption, QStringLiteral("Save current page")},
            {QStringLiteral("Slet1"), P::Caption, QStringLiteral("Delete saved page")},
            {QStringLiteral("Indstmarkeretside1"), P::Caption, QStringLiteral("Insert selected page")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

// Builds the list anew from the folder's content, which drops the selection. The folder is made
// first, so a depot that was never used shows as an empty list.
void TfmSavedPages::RefreshSavedPagesList()
{
    const QString depot = SavedPagesDepotFolder();
    QDir().mkpath(depot);
    ListView1->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QString &name : core::SavedPageNames(depot))
        new QListWidgetItem(icon, name, ListView1);
    // Emptied last, because clearing a list with a selected line can run ListView1SelectItem,
    // which writes into both bars.
    StatusBar1->clearMessage();
    StatusBar2->clearMessage();
}

void TfmSavedPages::FormShow()
{
    RefreshSavedPagesList();
    TranslateSavedPagesForm();
}

// An empty text means that nothing is selected; insertSelected and Slet1Click stop on it.
QString TfmSavedPages::selectedName() const
{
    const QList<QListWidgetItem *> selected = ListView1->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// Sets the saved page's size beside the project's, as in "Siden er: 1024x768. Dette projekt er:
// 1280x800", so a mismatch shows before the page is inserted. With no current item an empty name
// is looked up, and without a main window the project's size stays blank.
void TfmSavedPages::ListView1SelectItem()
{
    QListWidgetItem *item = ListView1->currentItem();
    const core::SavedPageInfo info =
        core::ReadSavedPageInfo(SavedPagesDepotFolder(), item ? item->text() : QString());
    StatusBar2->showMessage(core::TranslateText("Siden er gemt fra: \"") + info.source + QLatin1Char('"'));
    QString project;
    if (MainWindowServices *w = mainWindow())
        project = QString::number(w->Form()->width()) + QLatin1Char('x') + QString::number(w->Form()->height());
    StatusBar1->showMessage(core::TranslateText("Siden er: ") + QString::number(info.width) + QLatin1Char('x')
                            + QString::number(info.height) + core::TranslateText(". Dette projekt er: ") + project);
}

// The common path of the double click and the popup menu. It works only in edit mode and with a
// line selected.
void TfmSavedPages::insertSelected()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->EditMode())
        return;
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    // With the mark set, the content goes onto the page already shown and no new page is made.
    if (Indstikkesidekuniundhold1->isChecked()) {
        MergeSavedPage(name);
    } else {
        // "Annuller" in the new-page question inserts nothing at all.
        if (!callIfFilled(editingRoutines().insertNewPage, PageInsertCaller::SavedPages, name, true, false))
            return;
        // Must follow insertNewPage: InsertSavedPage fills the current page, and before that call
        // this would still be the old one.
        InsertSavedPage(name);
    }
    // The page number is read only now, since inserting a page can change which one is current.
    callIfFilled(projectRoutines().showPage, w->CurrentPage());
}

void TfmSavedPages::ListView1DblClick()
{
    insertSelected();
}

void TfmSavedPages::Indstmarkeretside1Click()
{
    insertSelected();
}

void TfmSavedPages::Gem1Click()
{
    SaveCurrentPageToDepot();
    // Covers the cancelled question as well, where SaveCurrentPageToDepot returns before its own
    // refresh.
    RefreshSavedPagesList();
}

void TfmSavedPages::Slet1Click()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    const QString depot = SavedPagesDepotFolder();
    // Nothing is deleted when no folder is found for the name. The last character is cut off the
    // path, so SavedPageFolder has to return it with a closing separator.
    if (const std::optional<QString> folder = core::SavedPageFolder(depot, name))
        core::ShellDeleteFiles(folder->chopped(1), depot);
    // The list is read from the disk again, so a page whose folder is still there stays in it.
    RefreshSavedPagesList();
}

// Takes a page from a chosen ini file into the depot and inserts it under the name it got there.
// From then on it goes the way of insertSelected: first the new page, then its content, then the
// page is shown.
void TfmSavedPages::Hentside1Click()
{
    const QString depot = SavedPagesDepotFolder();
    const std::optional<QString> file =
        core::dialogs().chooseOpenFile(QString(), depot, QStringLiteral("Inifiles (*.ini)"));
    if (!file)
        return;
    const std::optional<QString> name = core::TakeSavedPageFile(*file, depot);
    // No name means that the file could not be taken over; the project has not been touched at
    // this point.
    if (!name) {
        core::dialogs().information(core::TranslateText("Ugyldigt navn!"));
        return;
    }
    if (callIfFilled(editingRoutines().insertNewPage, PageInsertCaller::General, *name, true, false)) {
        InsertSavedPage(*name);
        if (MainWindowServices *w = mainWindow())
            callIfFilled(projectRoutines().showPage, w->CurrentPage());
    }
    // Runs even when the new page was cancelled, because the file has been taken into the depot by
    // then.
    RefreshSavedPagesList();
}

void TfmSavedPages::openDepotClick()
{
    const QString depot = SavedPagesDepotFolder();
    // Makes the folder first, so the file manager has something to open before a page has ever
    // been saved.
    QDir().mkpath(depot);
    QDesktopServices::openUrl(QUrl::fromLocalFile(depot));
}

void TfmSavedPages::Hjlp1Click()
{
    core::ShowContextHelp(QStringLiteral("11"));
}

void TfmSavedPages::StatusBar1Click()
{
    // A list view paints its items on the viewport, so that is the widget to repaint.
    ListView1->viewport()->update();
}

void TfmSavedPages::Indstikkesidekuniundhold1Click()
{
    // The action's own check mark has already turned; nothing else is kept.
}

// Writes the names of the project's files to Pagefile.txt on the desktop, one per line in UTF-8
// with CR LF. The inventory is made for the pages in the page list.
void TfmSavedPages::Listfiles1Click()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen())
        return;
    QList<int> pages;
    const core::PageListFiles &lists = pageList().lists;
    for (qsizetype i = 0; i < lists.numbers.size(); ++i) {
        // A line of the page list may have no page number; it is passed over rather than counted
        // as page 0.
        if (const std::optional<int> page = lists.numberAt(i))
            pages << *page;
    }
    const QStringList files = core::ProjectFileInventory(w->ProjectIni(), w->DataFolder(), pages);
    core::SaveFile out(core::GetSpecialFolder(QStringLiteral("DESKTOP")) + QStringLiteral("Pagefile.txt"));
    QByteArray bytes;
    for (const QString &name : files)
        bytes += name.toUtf8() + "\r\n";
    out.write(bytes);
    // The result is looked at only here, after commit, and a failure goes to the log without a
    // message to the user.
    const core::Status written = out.commit();
    if (!written)
        qWarning("Pagefile.txt not written: %s", qPrintable(written.details()));
}

void TfmSavedPages::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each showing refills the list and sets the captions again, so changes made in the depot
    // while the window was hidden appear.
    FormShow();
}

// Keys that reach the window itself go on to the main window, so its key commands work while this
// window has the focus. The base class is not called.
void TfmSavedPages::keyPressEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyDown(event);
}

void TfmSavedPages::keyReleaseEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyUp(event);
}

bool TfmSavedPages::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StatusBar1 && event->type() == QEvent::MouseButtonRelease)
        StatusBar1Click();
    // The base class does not hold the event back, so the status bar still gets the release.
    return QWidget::eventFilter(watched, event);
}

// The window has no parent and is reached through the pointer above. The caption routine is
// registered once, when the window is made, while the registration as a tool window is renewed at
// each call.
TfmSavedPages *fmSavedPages()
{
    if (!savedPagesFormInstance) {
        savedPagesFormInstance = new TfmSavedPages;
        TfmSavedPages *form = savedPagesFormInstance;
        registerCaptionRoutine(QStringLiteral("TfmSavedPages"), form, [form] { form->TranslateSavedPagesForm(); });
    }
    keepToolWindowRegistered(QStringLiteral("TfmSavedPages"), savedPagesFormInstance);
    return savedPagesFormInstance;
}

TfmSavedPages *existingFmSavedPages()
{
    return savedPagesFormInstance;
}

void ShowSavedPagesWindow()
{
    TfmSavedPages *form = fmSavedPages();
    // Centred only when it comes up from hidden; an open window stays where the user has put it.
    if (!form->isVisible())
        CenterFormOver(form, nullptr);
    form->show();
    form->raise();
    form->activateWindow();
}

} // namespace quorelle::editor
