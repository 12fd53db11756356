#include "editor/project/page_lists.h"

#include "core/base/dialog_service.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/tool_window_routines.h"
#include "editor/objects/object_deletion.h"
#include "editor/project/project_neighbours.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace quorelle::editor {

namespace {

QString dataFolder()
{
    MainWindowServices *w = mainWindow();
    return w ? w->DataFolder() : QString();
}

bool projectNamed()
{
    MainWindowServices *w = mainWindow();
    return w && w->ProjectOpen();
}

/// Selects the current page's line again after the lists changed under it.
void findCurrentPage()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    EditorPageList &p = pageList();
    const qsizetype line = core::IndexOfPageNumber(p.lists, w->CurrentPage());
    if (line < 0)
        return;
    setCurrentPageIndex(int(line));
    SetPageNameBox(p.lists.names.value(line));
}

struct PageListListener
{
    QPointer<QObject> owner;
    std::function<void()> listener;
};

std::vector<PageListListener> &pageListListeners()
{
    static std::vector<PageListListener> listeners;
    return listeners;
}

} // namespace

void onPageListChanged(QObject *owner, std::function<void()> listener)
{
    pageListListeners().push_back({owner, std::move(listener)});
}

void NotifyPageListChanged()
{
    std::vector<PageListListener> &all = pageListListeners();
    all.erase(std::remove_if(all.begin(), all.end(), [](const PageListListener &l) { return l.owner.isNull(); }),
              all.end());
    // A listener may add another; walk a copy.
    const std::vector<PageListListener> now = all;
    for (const PageListListener &l : now) {
        if (l.owner)
            l.listener();
    }
}

int CurrentPageIndex()
{
    MainWindowServices *w = mainWindow();
    return w ? w->CurrentPageIndex() : 0;
}

void setCurrentPageIndex(int index)
{
    if (MainWindowServices *w = mainWindow())
        w->setCurrentPageIndex(index);
}

void SetPageNameBox(const QString &name)
{
    if (QWidget *tools = toolWindow(QStringLiteral("TTools1"))) {
        if (auto *box = tools->findChild<QLineEdit *>(QStringLiteral("edSideNavn")))
            box->setText(name);
    }
}

void RydOp()
{
    // The choice-board window closes with its mode; neither exists in the editor yet.
    if (MainWindowServices *w = mainWindow())
        w->DeselectAllObjects();
    ClearPageObjects();
    pageList().lists = core::InitialPageList();
    SetPageNameBox(QString());
    NotifyPageListChanged();
}

core::Status WritePageLists(core::Status *alsoFailed)
{
    NotifyPageListChanged();
    if (!projectNamed())
        return core::Status::success();
    return core::WritePageListFiles(dataFolder(), pageList().lists, alsoFailed);
}

bool SavePageLists()
{
    // Both lists stay pending when both fail: one written later without the other would not match.
    core::Status numbers;
    const bool written = core::ReportWrite(WritePageLists(&numbers));
    core::ReportWrite(numbers);
    return written;
}

void LoadPageLists()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    bool completed = false;
    std::optional<core::PageListFiles> read = core::ReadEditorPageLists(w->DataFolder(), &completed);
    if (!read)
        return;
    EditorPageList &p = pageList();
    p.lists = *read;
    if (completed)
        core::ReportWrite(core::WritePageNamesFile(w->DataFolder(), p.lists.names));
    NotifyPageListChanged();
    if (!p.lists.names.isEmpty())
        SetPageNameBox(p.lists.names.first());
    // A first line that is no number leaves the page as it was.
    if (const std::optional<int> first = p.lists.numberAt(0))
        w->setCurrentPage(*first);
}

void RenumberPageNames()
{
    if (!core::dialogs().question(core::TranslateText(QStringLiteral("Skal alle siderne omdøbes?")),
                                  core::TranslateText(QStringLiteral("Bekræft!"))))
        return;
    EditorPageList &p = pageList();
    core::RenumberPageNameLines(p.lists);
    if (projectNamed())
        core::ReportWrite(core::WritePageNamesFile(dataFolder(), p.lists.names));
    NotifyPageListChanged();
    SetPageNameBox(p.lists.names.value(CurrentPageIndex()));
}

void RemoveDuplicatePageLines()
{
    // Only lists that changed are written: opening the page list would otherwise write both
    // files each time, and fail on a full or pulled drive for nothing.
    if (core::RemoveDuplicatePageNumberLines(pageList().lists))
        SavePageLists();
}

void DeletePage(bool fromPageListMenu, int page)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    ProjectNeighbourServices &n = projectNeighbours();
    if (!fromPageListMenu && page == w->CurrentPage()) {
        if (CurrentPageIndex() > 0)
            n.GoToPreviousPage();
        else
            n.GoToNextPage();
    }
    n.CloseAllPageVideos();
    w->CloseMediaPlayer1();
    editorWindowNeighbours().StopSoundRecorder();

    // The page's objects are the ones being deleted until the page has gone.
    QStringList doomed;
    const QString objects =
        w->ProjectIni().readString(QStringLiteral("Side") + QString::number(page), QStringLiteral("Objstr"), QString());
    for (const QString &name : objects.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        doomed << name.trimmed();
    w->setMeSletList(doomed);

    core::DeletePageData(w->ProjectIni(), w->DataFolder(), page,
                         [](const QString &name) { DeleteObjectData(name); });

    core::DeletePageLine(pageList().lists, page);
    SavePageLists();
    // Copies of objects that have gone with their page cannot be made.
    if (callIfFilled(toolWindowRoutines().isCopyPage, page))
        w->setMeCopyList({});

    n.LayoutPageTiles();
    ShowResizeGrips(false);
    findCurrentPage();
    // No command may later act on a name whose object has gone with the page.
    w->setMeSletList({});
    w->setMeSelectList({});
    n.RefreshRandomPageWindow();
}

} // namespace quorelle::editor
