#include "media/page/page_points.h"

#include "controls/objects/zel_button.h"
#include "media/page/page_answers.h"
#include "media/sound/event_sound_rule.h"
#include "platform/wait.h"

namespace quorelle::media {

namespace {

/// The shared point counting over the program's page.
class PageAnswersScoring : public core::PointScoringHost
{
public:
    explicit PageAnswersScoring(PageAnswersHost &host) : m_host(host) {}

    const core::IniDocument &projectIni() const override { return m_host.projectIni(); }
    int currentPage() const override { return m_host.currentPage(); }
    QStringList pointEventList() const override { return m_host.pointEventList(); }
    QStringList executedEventList() const override { return m_host.executedEventList(); }
    void setExecutedEventList(const QStringList &events) override { m_host.setExecutedEventList(events); }
    int pointCounter() const override { return m_host.pointCounter(); }
    void setPointCounter(int points) override { m_host.setPointCounter(points); }
    int pageVisitCounter() const override { return m_host.pageVisitCounter(); }
    void setPageVisitCounter(int visits) override { m_host.setPageVisitCounter(visits); }
    Qt::CaseSensitivity visitIdCase() const override { return m_host.visitIdCase(); }
    void fillPointCaptions(int points) override { FillCounterCaptions(m_host, QStringLiteral("PDisplay"), points); }
    bool waitForSound(core::ScoringSound sound) override { return WaitForPageSound(m_host, sound); }
    void showListedObjects(const QString &section, const QString &key) override
    {
        m_host.showListedObjects(section, key);
    }
    void hideListedObjects(const QString &section, const QString &key) override
    {
        m_host.hideListedObjects(section, key);
    }
    void playPageEventSound(const QString &event) override { m_host.playEventSound(event, QString()); }
    void changePageOnEvent(const QString &trigger) override { m_host.changePageOnEvent(trigger); }
    void startTimeline(const QString &name) override { m_host.startTimeline(name); }
    void stopTimeline(const QString &name) override { m_host.stopTimeline(name); }
    void startVideo(const QString &section, const QString &key) override { m_host.startVideo(section, key); }
    void endOnScore() override { m_host.endOnScore(); }
    void endOnVisits() override { m_host.endOnVisits(); }

private:
    PageAnswersHost &m_host;
};

} // namespace

bool ScorePagePoint(PageAnswersHost &host, const QString &id)
{
    if (host.closing())
        return false;
    PageAnswersScoring scoring(host);
    return core::ScorePointEvent(scoring, id);
}

bool CountPageVisit(PageAnswersHost &host, const QString &id)
{
    if (host.closing())
        return false;
    PageAnswersScoring scoring(host);
    return core::CountPageVisit(scoring, id);
}

void FillCounterCaptions(PageAnswersHost &host, const QString &displayKey, int number)
{
    if (!host.playing())
        return;
    const core::IniDocument &ini = host.projectIni();
    for (const PageAnswerObject &object : host.pageObjects()) {
        auto *button = qobject_cast<controls::TZelbutton *>(object.control);
        if (!button)
            continue;
        if (const std::optional<QString> caption = core::CounterCaption(ini, object.name, displayKey, number))
            button->setCaption(*caption);
    }
}

bool WaitForPageSound(PageAnswersHost &host, core::ScoringSound sound)
{
    // The players' end notices set the flags while events flow.
    while (!host.soundFlags().ended(sound) && !host.closing())
        platform::WaitWithMessages(10);
    return !host.closing();
}

} // namespace quorelle::media
