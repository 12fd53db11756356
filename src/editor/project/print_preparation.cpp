/*
 * Strips the main window down to the bare page for a print or screen copy, then puts it back.
 * Preparing stores the window colour and button visibility in one shared static record, and
 * restoring reads that record, so a restore must follow a prepare. When another page is shown in
 * between, the hiding step runs again without saving the colour a second time.
 */
#include "editor/project/print_preparation.h"

#include "core/project/object_names.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/my_object.h"
#include "editor/common/play/page_turn_arrows.h"
#include "editor/common/windows/tool_window_memory.h"
#include "platform/wait.h"

#include <QPalette>
#include <QWidget>

namespace quorelle::editor {

namespace {

struct PrintSavedLook
{
    QColor formColor;
    bool answerButtons = false;
    bool toolsButton = false;
};

PrintSavedLook &printSavedLook()
{
    static PrintSavedLook look;
    return look;
}

/// Everything of the main window that is not the page itself goes.
void printHidePageChrome(MainWindowServices &w, bool whiteBackground)
{
    QWidget *form = w.Form();
    if (QWidget *tools = w.btnTools())
        tools->hide();
    if (QWidget *answers = w.pnlSletTekst()) {
        // Saved at every hiding, not just the first, so a page shown while prepared replaces the
        // earlier page's value.
        printSavedLook().answerButtons = answers->isVisible();
        answers->hide();
    }
    if (whiteBackground) {
        if (QWidget *page = w.Siden())
            page->hide();
        QPalette palette = form->palette();
        palette.setColor(QPalette::Window, Qt::white);
        form->setPalette(palette);
    }
    ShowResizeGrips(false);
    for (QWidget *arrow : {w.Frem(), w.Tilbage()})
        if (arrow)
            arrow->hide();
    HideHotspots(true);
}

} // namespace

void HideHotspots(bool hide)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // Walks the linked object list to its null end; entries without a widget are skipped.
    for (PMyObject o = w->FirstObject(); o; o = o->PNext)
        if (o->AObject && core::IsHotspotName(o->Navn, w->ProjectIni()))
            o->AObject->setVisible(!hide);
}

void KeepPagePreparedForPrint(bool whiteBackground)
{
    // The colour and tool button state are left as first saved: by now the window may be white and
    // the button hidden.
    if (MainWindowServices *w = mainWindow())
        printHidePageChrome(*w, whiteBackground);
}

void PreparePageForPrint(bool prepare, bool whiteBackground)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    QWidget *form = w->Form();
    PrintSavedLook &look = printSavedLook();
    if (prepare) {
        HideOrRestoreToolWindows(true);
        // Pending events run before the look is read, so changes they make are included in what is
        // saved.
        platform::WaitWithMessages(100);
        look.formColor = form->palette().color(QPalette::Window);
        look.toolsButton = w->btnTools() && w->btnTools()->isVisible();
        printHidePageChrome(*w, whiteBackground);
        return;
    }
    // Needs no `whiteBackground`: showing a visible page or setting an unchanged colour does no
    // harm.
    if (QWidget *page = w->Siden())
        page->show();
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, look.formColor);
    form->setPalette(palette);
    UpdatePageArrows();
    // The Maxi/Mini panel comes back too: nothing else would show it again.
    if (QWidget *tools = w->btnTools())
        tools->setVisible(look.toolsButton);
    // The answer buttons come back as they were shown for the page's answer field.
    if (QWidget *answers = w->pnlSletTekst())
        answers->setVisible(look.answerButtons);
    HideOrRestoreToolWindows(false);
    HideHotspots(false);
}

} // namespace quorelle::editor
