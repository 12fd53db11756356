/*
 * Shows the author where the page-turn arrows will lie in play, and moves new objects clear of
 * them. ShowPlayArrowMarks draws the areas on one overlay widget that is reused from call to call.
 * PageTurnArrowAreas collects a wider set of areas, and KeepTargetsClearOfArrows passes these to
 * the core placement routine and reports an incomplete result. Areas are worked out afresh at each
 * call from the page's size and the project.
 */
#include "editor/common/play/play_arrow_marks.h"

#include "core/base/dialog_service.h"
#include "core/play/play_arrow_areas.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"

#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace quorelle::editor {

namespace {

/// The dashed outlines of the play-size arrows, over the whole page.
class PlayArrowMarks : public QWidget
{
public:
    explicit PlayArrowMarks(QWidget *page)
        : QWidget(page)
    {
        setObjectName(QStringLiteral("PlayArrowMarks"));
        // Presses pass through to the objects beneath; without this the overlay, which covers the
        // page, would take them all.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    void setAreas(const QList<QRect> &areas)
    {
        m_areas = areas;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setBrush(QColor(255, 0, 0, 40));
        painter.setPen(QPen(QColor(200, 0, 0), 1, Qt::DashLine));
        // A one-pixel outline is drawn one pixel beyond the rectangle's width and height. An area
        // 50 wide from x 10 ends at pixel 59, but its outline would reach 60; taking one off keeps
        // it inside.
        for (const QRect &area : m_areas)
            painter.drawRect(area.adjusted(0, 0, -1, -1));
    }

private:
    QList<QRect> m_areas;
};

// The page owns the overlay as its child and may delete it. QPointer then turns null, and the next
// call that has areas to show makes a new one.
QPointer<PlayArrowMarks> &marks()
{
    static QPointer<PlayArrowMarks> shown;
    return shown;
}

} // namespace

void ShowPlayArrowMarks()
{
    MainWindowServices *w = mainWindow();
    QWidget *page = w ? w->Form() : nullptr;
    if (!page)
        return;
    QList<QRect> areas;
    const QScreen *screen = page->screen();
    // Outside edit mode the list stays empty, which leads to the hiding branch below, so marks
    // from editing do not remain in test mode.
    if (w->EditMode() && screen) {
        const QList<QRect> played = core::PlayArrowAreas(w->ProjectIni(), page->size(), screen->size());
        // Paired with the played areas by index, so both must hold the back arrow first and the
        // forward arrow second. The loop also accepts fewer than two areas.
        const QWidget *arrows[] = {w->Tilbage(), w->Frem()};
        for (int i = 0; i < played.size() && i < 2; ++i) {
            // An arrow the page hides is hidden in play too; one the Viewer shows no larger than
            // the editor's own arrow needs no mark beside it.
            if (arrows[i] && arrows[i]->isVisibleTo(page) && played.at(i).width() > arrows[i]->width())
                areas << played.at(i);
        }
    }
    if (areas.isEmpty()) {
        if (marks())
            marks()->hide();
        return;
    }
    if (!marks() || marks()->parentWidget() != page)
        marks() = new PlayArrowMarks(page);
    // Set at each showing because the page may have changed size, and raised again because objects
    // added since would otherwise cover the marks.
    marks()->setGeometry(page->rect());
    marks()->setAreas(areas);
    marks()->show();
    marks()->raise();
}

QList<QRect> PageTurnArrowAreas()
{
    MainWindowServices *w = mainWindow();
    QWidget *page = w ? w->Form() : nullptr;
    if (!page)
        return {};
    QList<QRect> areas;
    for (const QWidget *arrow : {w->Tilbage(), w->Frem()})
        if (arrow)
            areas << arrow->geometry();
    // The learner may play on another screen than the author's, and in a browser: the arrows
    // of every screen the project meets.
    const QSize design = page->size();
    // The areas for this screen are added afterwards only where the same rectangle is not already
    // listed; rectangles that merely overlap are all kept.
    areas << core::PlayArrowAreasOnEveryScreen(w->ProjectIni(), design);
    if (const QScreen *screen = page->screen())
        for (const QRect &area : core::PlayArrowAreas(w->ProjectIni(), design, screen->size()))
            if (!areas.contains(area))
                areas << area;
    return areas;
}

void SayTargetsUnderArrows(bool middles)
{
    core::dialogs().information(core::TranslateText(
        middles ? QStringLiteral("Nogle af de nye objekter ligger delvis under sideskiftpilene, som de vises på store skærme. "
                                 "Et klik midt på dem rammer dem stadig.")
                : QStringLiteral("Siden har ikke plads til at holde de nye objekter fri af sideskiftpilene. "
                                 "Et klik på dem kan skifte side: flyt dem, gør dem mindre eller skjul pilene på siden.")));
}

QList<QRect> KeepTargetsClearOfArrows(const QList<QRect> &targets, const QRect &room, double smallest)
{
    const core::ClearedGroup kept = core::KeepClearOfArrows(targets, PageTurnArrowAreas(), room, smallest);
    // The targets are returned even when they could not be kept clear: the message informs the
    // author but does not stop the caller. Middles selects the milder text, and any other
    // incomplete result the warning that a click may turn the page.
    if (kept.clearance != core::ArrowClearance::Whole)
        SayTargetsUnderArrows(kept.clearance == core::ArrowClearance::Middles);
    return kept.targets;
}

} // namespace quorelle::editor
