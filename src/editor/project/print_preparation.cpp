#include "editor/project/print_preparation.h"

#include "core/object_names.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/my_object.h"
#include "editor/common/page_turn_arrows.h"
#include "editor/common/tool_window_memory.h"
#include "platform/wait.h"

#include <QPalette>
#include <QWidget>

namespace quorelle::editor {

namespace {

struct PrintSavedLook
{
    QColor formColor;
    bool answerButtons = false;
};

PrintSavedLook &printSavedLook()
{
    static PrintSavedLook look;
    return look;
}

void printShowHotspots(MainWindowServices &w, bool show)
{
    for (PMyObject o = w.FirstObject(); o; o = o->PNext)
        if (o->AObject && core::IsHotspotName(o->Navn, w.ProjectIni()))
            o->AObject->setVisible(show);
}

} // namespace

void PreparePageForPrint(bool prepare, bool whiteBackground)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    QWidget *form = w->Form();
    PrintSavedLook &look = printSavedLook();
    if (prepare) {
        HideOrRestoreToolWindows(true);
        platform::WaitWithMessages(100);
        if (QWidget *tools = w->btnTools())
            tools->hide();
        if (QWidget *answers = w->pnlSletTekst()) {
            look.answerButtons = answers->isVisible();
            answers->hide();
        }
        look.formColor = form->palette().color(QPalette::Window);
        if (whiteBackground) {
            if (QWidget *page = w->Siden())
                page->hide();
            QPalette palette = form->palette();
            palette.setColor(QPalette::Window, Qt::white);
            form->setPalette(palette);
        }
        ShowResizeGrips(false);
        for (QWidget *arrow : {w->Frem(), w->Tilbage()})
            if (arrow)
                arrow->hide();
        printShowHotspots(*w, false);
        return;
    }
    if (QWidget *page = w->Siden())
        page->show();
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, look.formColor);
    form->setPalette(palette);
    UpdatePageArrows();
    // The answer buttons come back as they were shown for the page's answer field.
    if (QWidget *answers = w->pnlSletTekst())
        answers->setVisible(look.answerButtons);
    HideOrRestoreToolWindows(false);
    printShowHotspots(*w, true);
}

} // namespace quorelle::editor
