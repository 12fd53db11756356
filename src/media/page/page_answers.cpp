/*
 * Connects the shared text answer check to the program that plays the page. CheckPageTextAnswer
 * fills an AnswerCheckHost with callbacks that forward to the host, adds a looser comparison when
 * the host asks for it, and hands everything to CheckTextAnswer. The callbacks hold the host by
 * reference, so the host must live as long as any of them can be called.
 */
#include "media/page/page_answers.h"

#include "core/play/answer_rules.h"
#include "media/play/text_answers.h"
#include "media/sound/event_sound_rule.h"

#include <QWidget>

namespace quorelle::media {

PageAnswersHost::~PageAnswersHost() = default;

namespace {

// Both sides of a comparison pass through here, so case and dropped characters do not count: "It's
// 5" and "ITS5" both become "its5".
QString answerCharsOf(const QString &text)
{
    return core::KeepAnswerChars(text.toLower());
}

} // namespace

void CheckPageTextAnswer(PageAnswersHost &host, controls::TRichEditWithLinks *field, const QString &origin)
{
    AnswerCheckHost check;
    check.ini = &host.projectIni();
    check.startDblClickBlocked = [&host] { host.startAnswerTimer(AnswerTimer::DblClickBlocked); };
    check.startRightText = [&host] { host.startAnswerTimer(AnswerTimer::RightText); };
    check.rememberJudged = [&host](const QString &name) { host.rememberJudged(name); };
    // Taken before any wait and captured by value, so the wait callback can compare it with the
    // page shown later.
    const int page = host.currentPage();
    check.wait = [&host, page](int ms) {
        host.waitWithMessages(ms);
        // Events run during the wait, so the learner may have turned the page or play may have
        // ended. False tells the check that its remaining steps no longer belong to the page on
        // screen.
        return host.currentPage() == page && host.playing();
    };
    check.playEventSound = [&host](const QString &event, const QString &name) { host.playEventSound(event, name); };
    // The flags are fetched anew at each call; a copy taken while setting up would never show the
    // sound ending.
    check.answerSoundDone = [&host] { return host.soundFlags().ended(core::ScoringSound::Event); };
    check.showObjects = [&host](const QString &section, const QString &key) { host.showListedObjects(section, key); };
    check.hideObjects = [&host](const QString &section, const QString &key) { host.hideListedObjects(section, key); };
    check.changePage = [&host](const QString &trigger) { host.changePageOnEvent(trigger); };
    check.startTimeline = [&host](const QString &name) { host.startTimeline(name); };
    check.stopTimeline = [&host](const QString &name) { host.stopTimeline(name); };
    check.score = [&host](const QString &event) { host.scorePoint(event); };
    check.send = [&host](QWidget *from, const QString &text) { host.sendText(from, text); };
    check.okButton = [&host] { return host.answerOkButton(); };
    // For AgainstRightText both callbacks stay as AnswerCheckHost sets them up, which leaves the
    // comparison to CheckTextAnswer.
    if (host.answerMatch() == AnswerMatch::AnswerCharsOnly) {
        check.isRight = [](const QString &typed, const QString &right) { return answerCharsOf(typed) == answerCharsOf(right); };
        check.captionName = answerCharsOf;
    }
    // Looked up when the check asks, so it names the object selected at that moment; with no
    // selection the section name is empty.
    check.alternativeSection = [&host] {
        const QWidget *selected = host.selectedObject();
        return selected ? selected->objectName() : QString();
    };
    CheckTextAnswer(check, field, origin);
}

} // namespace quorelle::media
