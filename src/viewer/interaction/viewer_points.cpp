#include "viewer/interaction/viewer_points.h"

#include "controls/objects/crossword_widgets.h"
#include "controls/objects/zel_button.h"
#include "core/play/point_scoring.h"
#include "platform/timer.h"
#include "platform/wait.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/objects/viewer_objects.h"

#include <QPointer>

namespace quorelle::viewer {

namespace {

/// How long the program stays on screen after the score events asked it to end.
constexpr int kQuitOnScoreDelayMs = 1000;

template <typename F, typename... Args>
void viewerPointsCall(const F &f, const Args &...args)
{
    if (f)
        f(args...);
}

/// The Viewer's main window as the shared point counting sees it.
class ViewerScoring : public core::PointScoringHost
{
public:
    explicit ViewerScoring(TMainform &w) : m_w(w) {}

    const core::IniDocument &projectIni() const override { return viewerState().ProjectIni; }
    int currentPage() const override { return viewerState().CurrentPage; }
    QStringList pointEventList() const override { return m_w.PointEventList; }
    QStringList executedEventList() const override { return m_w.ExecutedEventList; }
    void setExecutedEventList(const QStringList &events) override { m_w.ExecutedEventList = events; }
    int pointCounter() const override { return m_w.PointCounter; }
    void setPointCounter(int points) override { m_w.PointCounter = points; }
    int pageVisitCounter() const override { return m_w.PageVisitCounter; }
    void setPageVisitCounter(int visits) override { m_w.PageVisitCounter = visits; }
    Qt::CaseSensitivity visitIdCase() const override { return Qt::CaseSensitive; }
    void fillPointCaptions(int points) override { FillPointCaptions(points); }
    /// The sounds' end notices set the flags while the wait lets events flow; a closing
    /// program ends the wait and drops the rest.
    bool waitForSound(core::ScoringSound sound) override
    {
        ViewerState &state = viewerState();
        bool ViewerState::*flag = &ViewerState::EventSoundDone;
        switch (sound) {
        case core::ScoringSound::Event: flag = &ViewerState::EventSoundDone; break;
        case core::ScoringSound::Object: flag = &ViewerState::ObjectSoundDone; break;
        case core::ScoringSound::Score: flag = &ViewerState::ScoreSoundDone; break;
        case core::ScoringSound::Visit: flag = &ViewerState::VisitSoundDone; break;
        }
        while (!(state.*flag) && !state.Closing)
            platform::WaitWithMessages(10);
        return !state.Closing;
    }
    void showListedObjects(const QString &section, const QString &key) override
    {
        viewerPointsCall(pageBehaviours().ShowListedObjects, section, key);
    }
    void hideListedObjects(const QString &section, const QString &key) override
    {
        viewerPointsCall(pageBehaviours().HideListedObjects, section, key);
    }
    void playPageEventSound(const QString &event) override
    {
        viewerPointsCall(pageBehaviours().PlayPageSound, event, QString());
    }
    void changePageOnEvent(const QString &trigger) override { ChangeViewerPageOnEvent(trigger); }
    void startTimeline(const QString &name) override { viewerPointsCall(pageBehaviours().StartTimeline, name); }
    void stopTimeline(const QString &name) override { viewerPointsCall(pageBehaviours().StopTimeline, name); }
    void startVideo(const QString &section, const QString &key) override
    {
        viewerPointsCall(pageBehaviours().StartVideoFromTimeline, section, key);
    }
    /// The score is seen for a second before the program ends; the window keeps answering.
    void endOnScore() override
    {
        auto *timer = new platform::Timer(&m_w);
        timer->setSingleShot(true);
        timer->setInterval(kQuitOnScoreDelayMs);
        QPointer<TMainform> window(&m_w);
        QObject::connect(timer, &platform::Timer::timeout, timer, [timer, window] {
            timer->deleteLater();
            if (window && !viewerState().Closing)
                window->QuitViewer(false, false);
        });
        timer->start();
    }
    void endOnVisits() override { m_w.QuitViewer(false, false); }

private:
    TMainform &m_w;
};

void fillCounterCaptions(const QString &displayKey, int number)
{
    const core::IniDocument &ini = viewerState().ProjectIni;
    for (const TMyObject &node : viewerObjects()) {
        auto *button = qobject_cast<controls::TZelbutton *>(node.AObject.data());
        if (!button)
            continue;
        if (const std::optional<QString> caption = core::CounterCaption(ini, node.Navn, displayKey, number))
            button->setCaption(*caption);
    }
}

QList<QWidget *> pageControls()
{
    QList<QWidget *> controls;
    for (const TMyObject &node : viewerObjects()) {
        if (node.AObject)
            controls << node.AObject.data();
    }
    return controls;
}

/// The page's shapes and buttons for the click-to-place words; the chosen word and place
/// are kept in the Viewer's state.
class ViewerClickToPlace : public controls::WidgetCrossword
{
public:
    explicit ViewerClickToPlace(TMainform &w) : WidgetCrossword(viewerState().ProjectIni, &w) {}

    QObject *pickedCell() const override { return viewerState().PressedShape.data(); }
    void setPickedCell(QObject *cell) override { viewerState().PressedShape = qobject_cast<QWidget *>(cell); }
    QObject *pickedTile() const override { return viewerState().PressedButton.data(); }
    void setPickedTile(QObject *tile) override { viewerState().PressedButton = qobject_cast<QWidget *>(tile); }
    void scorePoint(const QString &identifier) override { ScoreViewerEvent(identifier); }
    bool whitensPlacedCell() const override { return true; }
};

} // namespace

bool ScoreViewerEvent(const QString &id)
{
    TMainform *w = viewerWindows().Mainform;
    if (!w || viewerState().Closing)
        return false;
    ViewerScoring host(*w);
    return core::ScorePointEvent(host, id);
}

bool CountPageVisit(const QString &id)
{
    TMainform *w = viewerWindows().Mainform;
    if (!w || viewerState().Closing)
        return false;
    ViewerScoring host(*w);
    return core::CountPageVisit(host, id);
}

void FillPointCaptions(int number)
{
    fillCounterCaptions(QStringLiteral("PDisplay"), number);
}

void FillVisitCaptions(int number)
{
    fillCounterCaptions(QStringLiteral("PgDisplay"), number);
}

void ClickToPlacePress(QWidget *control)
{
    TMainform *w = viewerWindows().Mainform;
    const ViewerState &state = viewerState();
    if (!w || !control || state.Closing
        || state.ProjectIni.readInteger(PageSection(state.CurrentPage), QStringLiteral("CWStyle"), 0) != 1)
        return;
    ViewerClickToPlace page(*w);
    controls::PressCrosswordObject(page, control, state.dataFolder(), pageControls());
}

void InstallViewerPoints()
{
    viewerMouseHooks().ScoreViewerEvent = [](const QString &id) { ScoreViewerEvent(id); };
}

} // namespace quorelle::viewer
