/*
 * Joins the host of a page's answers to the scoring rules in core: points, counted visits, counter
 * captions and waits for sounds. Scoring and counting pass the host on to core and do nothing once
 * the program closes.
 */
#include "media/page/page_points.h"

#include "controls/objects/zel_button.h"
#include "media/page/page_answers.h"
#include "media/sound/event_sound_rule.h"
#include "platform/wait.h"

namespace quorelle::media {

void PageAnswersHost::fillPointCaptions(int points)
{
    FillCounterCaptions(*this, QStringLiteral("PDisplay"), points);
}

bool PageAnswersHost::waitForSound(core::ScoringSound sound)
{
    return WaitForPageSound(*this, sound);
}

void PageAnswersHost::playPageEventSound(const QString &event)
{
    playEventSound(event, QString());
}

bool ScorePagePoint(PageAnswersHost &host, const QString &id)
{
    if (host.closing())
        return false;
    return core::ScorePointEvent(host, id);
}

bool CountPageVisit(PageAnswersHost &host, const QString &id)
{
    if (host.closing())
        return false;
    return core::CountPageVisit(host, id);
}

void FillCounterCaptions(PageAnswersHost &host, const QString &displayKey, int number)
{
    if (!host.playing())
        return;
    const core::IniDocument &ini = host.projectIni();
    for (const PageAnswerObject &object : host.pageObjects()) {
        // Objects that are no buttons, or have no control, give null here and are passed over.
        auto *button = qobject_cast<controls::TZelbutton *>(object.control);
        if (!button)
            continue;
        // No value means the button does not show this counter, so its caption stays untouched.
        if (const std::optional<QString> caption = core::CounterCaption(ini, object.name, displayKey, number))
            button->setCaption(*caption);
    }
}

bool WaitForPageSound(PageAnswersHost &host, core::ScoringSound sound)
{
    // The players' end notices set the flags while events flow.
    while (!host.soundFlags().ended(sound) && !host.closing())
        platform::WaitWithMessages(10);
    // Closing outweighs the sound: false comes back even if it has ended, telling callers to stop.
    return !host.closing();
}

} // namespace quorelle::media
