/*
 * Turns pages forward and back, appends new pages and records visits. BindPageTargetSteps gives
 * the core page-change rules access to the editor's page list, history, random draw and end panel
 * through callbacks, and those rules do the turning. Going forward in edit mode is the exception:
 * GoToNextPage does it itself, because it may have to add a page through AppendNewPage. The code
 * relies on the closing page being the last line of the page list.
 */
#include "editor/events/pages/page_targets.h"

#include "core/play/page_targets.h"
#include "controls/objects/many_shape.h"
#include "controls/services/center_control.h"
#include "core/files/write_report.h"
#include "core/play/event_keys.h"
#include "core/play/page_arrows.h"
#include "core/play/page_change.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/editor_page_player_slot.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/pages/show_page.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/project/page_lists.h"
#include "media/page/page_player.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"

#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace quorelle::editor {

namespace {

/// The entry of the previous random draw, for the program run.
int &previousRandomDraw()
{
    // A static, because BindPageTargetSteps stores its address in the steps; it has to outlive
    // each page change. The first value is 0.
    static int index = 0;
    return index;
}

const core::PageListFiles &lists()
{
    return pageList().lists;
}

QWidget *pageTargetsMainControl(const char *name)
{
    QObject *found = nullptr;
    if (!FindMainFormControl(QLatin1String(name), &found))
        return nullptr;
    return qobject_cast<QWidget *>(found);
}

void hideEndPanel()
{
    if (QWidget *panel = pageTargetsMainControl("pnlSlut"))
        panel->hide();
}

/// No page object may keep the keyboard while pages turn.
void takeFocusOffObjects()
{
    if (QWidget *sink = pageTargetsMainControl("edSetOutOfFocus"))
        sink->setFocus();
}

} // namespace

void BindPageTargetSteps(core::PageChangeSteps &steps)
{
    // The callbacks fetch the state when they are called and capture nothing, so they stay right
    // after the page list has changed or been reloaded.
    steps.pageLines = [] { return lists(); };
    steps.pageListIndex = [] { return CurrentPageIndex(); };
    steps.setPageListIndex = [](int index) { setCurrentPageIndex(index); };
    steps.visitedPages = [] { return visitedPageHistory(); };
    steps.randomPageNames = [] {
        MainWindowServices *w = mainWindow();
        // Without a main window there are no pages to draw from, and the list is empty.
        return w ? core::RandomPageNames(w->ProjectIni(), lists()) : QStringList();
    };
    steps.previousRandomDraw = &previousRandomDraw();
    steps.showEndPanel = [] { ShowEndPanel(); };
    steps.hideEndPanel = [] { hideEndPanel(); };
    steps.endPlay = [] {
        if (MainWindowServices *w = mainWindow())
            w->designmode1Click();
    };
    steps.leavingPage = [] { UpdatePageThumb(); };
}

void GoToNextPage()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // While a page is still being built, the turn is put off and this function is run again
    // afterwards, when it works out the next line afresh.
    if (w->EditMode() && ShowPageRunning()) {
        RunAfterPageBuilt(GoToNextPage);
        return;
    }
    takeFocusOffObjects();
    if (w->EditMode()) {
        // With three pages and the closing page the list has 4 lines and the last ordinary index
        // is 2. From there next is 3, which is past it; after the append there are 5 lines and
        // next becomes 5 - 2 = 3, the new page.
        int next = CurrentPageIndex() + 1;
        // Past the last ordinary page (or from the closing page itself) the author gets a new
        // page to edit, shown at once, never the closing page behind it.
        if (next > int(lists().numbers.size()) - 2) {
            AppendNewPage();
            // The lower limit of 0 keeps the index valid for a list with fewer than two lines.
            next = std::max(0, int(lists().numbers.size()) - 2);
        }
        // The thumbnail is of the page being left.
        UpdatePageThumb();
        setCurrentPageIndex(next);
        // A line without a number leaves the current page as it was, and that page is shown again.
        if (const std::optional<int> page = lists().numberAt(next))
            w->setCurrentPage(*page);
        w->ShowPage();
        return;
    }
    core::TurnToNextPage(PageChangeStepsOf(w));
}

void GoToPreviousPage()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    takeFocusOffObjects();
    // Going back never adds a page, so edit mode and test mode share the core rule.
    core::TurnToPreviousPage(PageChangeStepsOf(w));
}

void ShowEndPanel()
{
    if (media::PagePlayer *player = editorPagePlayer())
        player->showEndPanel();
}

void AppendNewPage()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    core::IniDocument &project = w->ProjectIni();
    EditorPageList &pages = pageList();
    // A project without the counter starts from 1.
    int highest = project.readInteger(QStringLiteral("Siden"), QStringLiteral("MaxSidetal"), 1);
    const int number = core::GiveOutPageNumber(project, highest);
    pages.MaxPageNumber = highest;
    const QString name = core::TranslateText(QStringLiteral("Side")) + QString::number(number);
    // Inserting at size - 1 puts the new line before the closing page, which stays last: with 4
    // lines the new one gets index 3.
    core::InsertPageLine(pages.lists, pages.lists.numbers.size() - 1, name, number);
    // Lists first, then the project file with the page counter.
    SavePageLists();
    // The counter must not fall behind the lists just saved.
    core::ReportWrite(project.updateFile());
}

void RecordVisitedPage()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The page is recorded together with the full path of its project, so equal page numbers in
    // different projects can be told apart.
    core::RecordVisitedPage(visitedPageHistory(), w->CurrentPage(), w->ProjectFolder() + w->ProjectName() + w->ProjectExt(),
                            core::SettingsIni());
}

} // namespace quorelle::editor
