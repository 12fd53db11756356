#include "editor/mainwindow/testmode/scoring.h"

#include "editor/common/main_window_services.h"
#include "editor/mainwindow/testmode/editor_page_answers.h"
#include "media/page/page_points.h"

namespace quorelle::editor {

bool ScorePointEvent(const QString &id)
{
    return mainWindow() && media::ScorePagePoint(editorPageAnswers(), id);
}

bool CountPageVisit(const QString &id)
{
    return mainWindow() && media::CountPageVisit(editorPageAnswers(), id);
}

void ShowPointCounterInButtons(int count)
{
    if (mainWindow())
        media::FillCounterCaptions(editorPageAnswers(), QStringLiteral("PDisplay"), count);
}

void ShowVisitCounterInButtons(int count)
{
    if (mainWindow())
        media::FillCounterCaptions(editorPageAnswers(), QStringLiteral("PgDisplay"), count);
}

} // namespace quorelle::editor
