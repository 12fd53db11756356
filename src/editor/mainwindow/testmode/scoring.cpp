#include "editor/mainwindow/testmode/scoring.h"

#include "controls/objects/zel_button.h"
#include "core/play/event_keys.h"
#include "core/play/point_scoring.h"
#include "core/project/ini_document.h"
#include "editor/common/main_window_services.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/sounds/event_sounds.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "platform/wait.h"

namespace quorelle::editor {

namespace {

/// Ends the test as the end actions do.
void endTest(MainWindowServices *w)
{
    if (platform::Timer *timer = MainFormTimer(QStringLiteral("tiDesignmode")))
        timer->start();
    if (!w->EditMode())
        w->designmode1Click();
}

/// The test mode's main window as the shared point counting sees it.
class EditorScoring : public core::PointScoringHost
{
public:
    explicit EditorScoring(MainWindowServices *w) : m_w(w) {}

    const core::IniDocument &projectIni() const override { return m_w->ProjectIni(); }
    int currentPage() const override { return m_w->CurrentPage(); }
    QStringList pointEventList() const override { return m_w->PointEventList(); }
    QStringList executedEventList() const override { return m_w->executedEventList(); }
    void setExecutedEventList(const QStringList &events) override { m_w->setExecutedEventList(events); }
    int pointCounter() const override { return m_w->pointCounter(); }
    void setPointCounter(int points) override { m_w->setPointCounter(points); }
    int pageVisitCounter() const override { return m_w->pageVisitCounter(); }
    void setPageVisitCounter(int visits) override { m_w->setPageVisitCounter(visits); }
    Qt::CaseSensitivity visitIdCase() const override { return Qt::CaseInsensitive; }
    void fillPointCaptions(int points) override { ShowPointCounterInButtons(points); }
    /// The players' end notices set the flags during the wait; a closing window ends the
    /// wait, and the test mode carries on with the rest.
    bool waitForSound(core::ScoringSound sound) override
    {
        bool media::SoundFreeFlags::*flag = &media::SoundFreeFlags::AnswerSoundFree;
        switch (sound) {
        case core::ScoringSound::Event: flag = &media::SoundFreeFlags::AnswerSoundFree; break;
        case core::ScoringSound::Object: flag = &media::SoundFreeFlags::MouseSoundFree; break;
        case core::ScoringSound::Score: flag = &media::SoundFreeFlags::ScoreSoundFree; break;
        case core::ScoringSound::Visit: flag = &media::SoundFreeFlags::VisitSoundFree; break;
        }
        while (!(SoundFree().*flag) && !m_w->Closing())
            platform::WaitWithMessages(10);
        return true;
    }
    void showListedObjects(const QString &section, const QString &key) override
    {
        clickNeighbours().ShowObjectsFromKey(section, key);
    }
    void hideListedObjects(const QString &section, const QString &key) override
    {
        clickNeighbours().HideObjectsFromKey(section, key);
    }
    void playPageEventSound(const QString &event) override { PlayEventSound(event, QString()); }
    void changePageOnEvent(const QString &trigger) override { clickNeighbours().ChangePageOnEvent(trigger); }
    void startTimeline(const QString &name) override { clickNeighbours().StartTimeline(name); }
    void stopTimeline(const QString &name) override { clickNeighbours().StopTimeline(name); }
    void startVideo(const QString &section, const QString &key) override { StartVideoFromTimeline(section, key); }
    void endOnScore() override { endTest(m_w); }
    /// The test ends on the page being left.
    void endOnVisits() override
    {
        m_w->setCurrentPage(m_w->lastSidetal());
        endTest(m_w);
    }

private:
    MainWindowServices *m_w;
};

void showCounterInButtons(const QString &displayKey, int count)
{
    MainWindowServices *w = mainWindow();
    if (!w || w->EditMode())
        return;
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        auto *button = qobject_cast<controls::TZelbutton *>(node->AObject);
        if (!button)
            continue;
        if (const std::optional<QString> caption = core::CounterCaption(w->ProjectIni(), node->Navn, displayKey, count))
            button->setCaption(*caption);
    }
}

} // namespace

bool ScorePointEvent(const QString &id)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    EditorScoring host(w);
    return core::ScorePointEvent(host, id);
}

bool CountPageVisit(const QString &id)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    EditorScoring host(w);
    return core::CountPageVisit(host, id);
}

void ShowPointCounterInButtons(int count)
{
    showCounterInButtons(QStringLiteral("PDisplay"), count);
}

void ShowVisitCounterInButtons(int count)
{
    showCounterInButtons(QStringLiteral("PgDisplay"), count);
}

} // namespace quorelle::editor
