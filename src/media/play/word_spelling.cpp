/*
 * Spells a word as a chain of timed steps, alternating a letter with an empty caption and ending
 * with the whole word. The single-shot timer calls the same step again until the word is done or
 * the host stops it.
 */
#include "media/play/word_spelling.h"

#include "core/play/answer_rules.h"
#include "platform/timer.h"

namespace quorelle::media {

QString SpellingLetters(const QString &word)
{
    // The answer's word characters less the underscore, which has no sound of its own.
    return core::KeepWordChars(word).remove(QLatin1Char('_'));
}

WordSpeller *WordSpeller::start(const QString &word, SpellingHost host, QObject *parent)
{
    auto *speller = new WordSpeller(SpellingLetters(word), std::move(host), parent);
    speller->step();
    // The first step may already have finished, but deletion is deferred, so the pointer stays
    // valid until control returns to the event loop.
    return speller;
}

WordSpeller::WordSpeller(const QString &word, SpellingHost host, QObject *parent)
    : QObject(parent)
    , m_word(word)
    , m_host(std::move(host))
    , m_pause(new platform::Timer(this))
{
    m_pause->setSingleShot(true);
    connect(m_pause, &platform::Timer::timeout, this, &WordSpeller::step);
    // The letter steps call `setCaption` unchecked and rely on this.
    if (!m_host.setCaption)
        m_host.showLetters = false;
}

void WordSpeller::after(int ms)
{
    m_pause->start(ms);
}

void WordSpeller::step()
{
    if (m_host.stopped && m_host.stopped()) {
        finish();
        return;
    }
    if (m_letterShown) {
        m_letterShown = false;
        m_host.setCaption(QString());
        after(kGapMs);
        return;
    }
    if (m_host.showLetters && m_letter < m_word.size()) {
        const QString letter(m_word.at(m_letter++));
        m_host.setCaption(letter);
        if (m_host.speak)
            m_host.speak(letter);
        m_letterShown = true;
        // The index has already advanced: for "ab" it is 1 after "a", giving 1000 ms, and 2 after
        // "b", giving 500.
        after(m_letter < m_word.size() ? kLetterMs : kLastLetterMs);
        return;
    }
    if (m_host.setCaption)
        m_host.setCaption(m_word);
    if (m_host.speak)
        m_host.speak(m_word);
    finish();
}

void WordSpeller::finish()
{
    m_pause->stop();
    if (m_host.done)
        m_host.done();
    deleteLater();
}

} // namespace quorelle::media
