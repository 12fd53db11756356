#include "editor/project/project_load.h"

#include "core/base/windows_color.h"
#include "core/play/page_arrows.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/project/stored_sizes.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/files/save_project_as.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/common/play/page_turn_arrows.h"
#include "editor/common/windows/window_captions.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/page_loader.h"
#include "editor/objects/undo/clear_undo_folder.h"
#include "editor/project/open_project.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "platform/process.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMap>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace quorelle::editor {

namespace {

struct NamedPriming {
    QString name;
    std::function<void()> routine;
};

// Each place runs its routines in the order they were first registered: several windows
// take their settings at one place, and one must not push another out.
QMap<ProjectPriming, std::vector<NamedPriming>> &primings()
{
    static QMap<ProjectPriming, std::vector<NamedPriming>> registered;
    return registered;
}

void prime(ProjectPriming place)
{
    // A copy: a routine may register or remove another while the place runs.
    const std::vector<NamedPriming> routines = primings().value(place);
    for (const NamedPriming &p : routines)
        p.routine();
}

QObject *mainFormControl(const char *name)
{
    QObject *found = nullptr;
    return FindMainFormControl(QLatin1String(name), &found) ? found : nullptr;
}

/// The settings sections that hold what one load leaves for the next command only.
void eraseTemporarySettings(const char *section)
{
    if (!core::SettingsIni().eraseSection(QLatin1String(section)))
        qWarning("The temporary settings could not be erased");
}

void showPageNumber(int page)
{
    if (auto *label = qobject_cast<QLabel *>(mainFormControl("lbSidetal")))
        label->setText(QString::number(page));
}

void applyProjectFont(MainWindowServices *w)
{
    const core::IniDocument &ini = w->ProjectIni();
    QFont font = w->Form()->font();
    font.setFamily(ini.readString(QStringLiteral("Font"), QStringLiteral("Name"), QStringLiteral("Tahoma")));
    font.setPointSize(ini.readInteger(QStringLiteral("Font"), QStringLiteral("Size"), 10));
    w->Form()->setFont(font);
    const int color = ini.readInteger(QStringLiteral("Font"), QStringLiteral("Color"), core::clWindowText);
    QPalette palette = w->Form()->palette();
    palette.setColor(QPalette::WindowText, core::colorFromWindows(color, palette));
    w->Form()->setPalette(palette);
}

void centreByClientSize(QWidget *form)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize s = screen->size();
    form->move((s.width() - form->width()) / 2, (s.height() - form->height()) / 2);
}

/// "frem1" and "tilbage1" of the main window's hidden menu turn the pages with Page Down
/// and Page Up in edit mode.
void setPageKeys()
{
    if (auto *forward = qobject_cast<QAction *>(mainFormControl("frem1")))
        forward->setShortcut(QKeySequence(Qt::Key_PageDown));
    if (auto *back = qobject_cast<QAction *>(mainFormControl("tilbage1")))
        back->setShortcut(QKeySequence(Qt::Key_PageUp));
}

void updateRecentProjects(MainWindowServices *w)
{
    StartForm()->UpdateRecentList(w->ProjectFolder() + w->ProjectName() + w->ProjectExt());
}

/// Steps 1 and 2 of both loads: false when the load must stop.
bool projectCanLoad(MainWindowServices *w)
{
    // Nothing is deleted beside the program: it is never written there.
    if (w->Closing())
        return false;
    if (ProjectSaveFails()) {
        ReportWriteProtectedProject(w->ProjectFolder() + w->ProjectName() + w->ProjectExt());
        return false;
    }
    return true;
}

/// The first steps both loads take: the temporary settings of the last project erased, the
/// page list window, the sub-project menu and the main window's counters primed, captions.
void startLoad()
{
    eraseTemporarySettings("QTB/Dropped");
    prime(ProjectPriming::PageListWindow);
    prime(ProjectPriming::MainToolWindowLevel);
    prime(ProjectPriming::MainWindowCounters);
    eraseTemporarySettings("QTB\\temp");
    UpdateWindowCaptions();
}

/// The undo folder emptied, the project made writable, the page lists read and the page to
/// show set: `page`, or the first line's page for -1.
void readPageListsAt(MainWindowServices *w, int page)
{
    ClearUndoFolder();
    TStartForm::FjernSkrivebeskyttelse();
    LoadPageLists();
    setCurrentPageIndex(0);
    if (page != -1)
        w->setCurrentPage(page);
    else if (const std::optional<int> first = pageList().lists.numberAt(0))
        w->setCurrentPage(*first);
    showPageNumber(w->CurrentPage());
}

} // namespace

void registerProjectPriming(ProjectPriming place, const QString &name, std::function<void()> routine)
{
    std::vector<NamedPriming> &list = primings()[place];
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&](const NamedPriming &p) { return p.name == name; });
    if (!routine) {
        if (same != list.end())
            list.erase(same);
        return;
    }
    if (same != list.end())
        same->routine = std::move(routine);
    else
        list.push_back({name, std::move(routine)});
}

void ApplyProjectWindowSize()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const core::IniDocument &ini = w->ProjectIni();
    QWidget *form = w->Form();
    SetMainWindowBorder(true);
    // The start window's whole-screen backdrop must not hold the project's window at the
    // screen's size: a window manager keeps a maximised or full-screen window as it is.
    form->setWindowState(form->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    if (ini.valueExists(QStringLiteral("Projekt"), QStringLiteral("MainformHeight"))) {
        form->resize(core::ReadStoredWindowSize(ini, true));
        KeepMainWindowOnScreen();
        return;
    }
    form->resize(core::ReadStoredWindowSize(ini, false));
    centreByClientSize(form);
    KeepMainWindowOnScreen();
}

void KeepMainWindowOnScreen()
{
    MainWindowServices *w = mainWindow();
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!w || !screen)
        return;
    QWidget *form = w->Form();
    const QRect area = screen->availableGeometry();
    // The client area is what must fit: a project made for this screen's size keeps it.
    const QSize fitting = form->size().boundedTo(area.size());
    if (fitting != form->size())
        form->resize(fitting);
    QRect placed = form->geometry();
    placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() + 1 - placed.width())));
    placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - placed.height())));
    if (placed.topLeft() != form->geometry().topLeft())
        form->move(form->pos() + placed.topLeft() - form->geometry().topLeft());
}

void SizePageArrows()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->Frem() || !w->Tilbage())
        return;
    const int size = core::FitArrowSize(core::ReadABSize(w->ProjectIni(), w->Form()->width()), w->Form()->size());
    w->Frem()->resize(size, w->Frem()->height());
    w->Tilbage()->resize(size, size);
    DrawBackArrow(qobject_cast<QLabel *>(w->Tilbage()), false);
    DrawForwardArrow(qobject_cast<QLabel *>(w->Frem()), false);
}

void LoadProjectIntoEditor()
{
    MainWindowServices *w = mainWindow();
    if (!w || !projectCanLoad(w))
        return;
    ProjectNeighbourServices &n = projectNeighbours();
    core::IniDocument &ini = w->ProjectIni();

    startLoad();
    FollowLinksWhileEditing() = false;
    w->Form()->unsetCursor();
    prime(ProjectPriming::ScanAndGrid);
    prime(ProjectPriming::VisitedProjects);
    prime(ProjectPriming::ClickDelays);
    ApplyProjectWindowSize();
    readPageListsAt(w, -1);
    EditorPageList &pages = pageList();

    CloseStartForm();
    w->setEditMode(true);
    ShowResizeGrips(false);
    pages.MaxPageNumber = ini.readInteger(QStringLiteral("Siden"), QStringLiteral("MaxSidetal"), 1);

    editorWindowNeighbours().LoadPageDesignSettings();
    editorWindowNeighbours().ApplyPageDesign();
    prime(ProjectPriming::PageDesign);
    LayoutTextAnswerButtons();
    SizePageArrows();
    setPageKeys();
    UpdatePageArrows();
    applyProjectFont(w);

    prime(ProjectPriming::PageRunTime);
    ClearPageObjects();
    LoadPageObjects();
    ShuffleBlendObjects();
    n.ShowBlendButtons();
    n.ReopenProjectIni();
    prime(ProjectPriming::SoundDelay);

    updateRecentProjects(w);
    for (QWidget *arrow : {w->Tilbage(), w->Frem()}) {
        if (arrow)
            arrow->raise();
    }
    SetPageNameBox(pages.lists.names.value(0));
    prime(ProjectPriming::RandomPageWindow);
    prime(ProjectPriming::PictureProperties);
    centreByClientSize(w->Form());
    KeepMainWindowOnScreen();
    prime(ProjectPriming::Backdrop);
    w->Form()->raise();
    prime(ProjectPriming::PictureChoice);
    prime(ProjectPriming::Timelines);
    platform::TrimWorkingSet();
    prime(ProjectPriming::MemoryWindow);

    TSelectObject &selection = w->SelectObject();
    selection.Ctrl = w->Siden();
    selection.sTag.clear();
    prime(ProjectPriming::SoundRecorder);
    prime(ProjectPriming::ActionEditor);
    prime(ProjectPriming::MainWindowSetup);
    UpdateWindowCaptions();
    ComputeProjectScale();
    prime(ProjectPriming::ToolWindows);
}

void LoadProjectAtPage(int page)
{
    MainWindowServices *w = mainWindow();
    if (!w || !projectCanLoad(w))
        return;
    ProjectNeighbourServices &n = projectNeighbours();

    startLoad();
    ApplyProjectWindowSize();
    readPageListsAt(w, page);
    EditorPageList &pages = pageList();

    pages.MaxPageNumber = w->ProjectIni().readInteger(QStringLiteral("Siden"), QStringLiteral("MaxSidetal"), 1);
    LayoutTextAnswerButtons();
    applyProjectFont(w);
    updateRecentProjects(w);
    prime(ProjectPriming::RandomPageWindow);
    if (!w->EditMode()) {
        centreByClientSize(w->Form());
        KeepMainWindowOnScreen();
    }
    prime(ProjectPriming::Backdrop);
    w->Form()->raise();
    prime(ProjectPriming::PictureChoice);

    n.ShowPage(w->CurrentPage());
    SizePageArrows();
    ComputeProjectScale();
}

} // namespace quorelle::editor
