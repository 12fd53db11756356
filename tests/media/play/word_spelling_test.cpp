/*
 * Checks which characters of a word are spelled, and when each is shown and spoken. The log
 * supplies the speller's callbacks and stamps every call with a manual clock, so a test starts a
 * word, steps the time and compares the whole event list.
 */
#include "media/play/word_spelling.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"

#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>

using namespace quorelle;

namespace {

/// Records what the spell button shows and what is said, each with the test clock's time.
struct SpellingLog
{
    test::ManualClockScope clock{0};
    QStringList events;
    bool stop = false;
    int done = 0;
    QObject owner;

    // The callbacks capture this, so the log must stay in place while a speller can still call
    // them. Without a button, setCaption is left unset.
    media::SpellingHost host(bool withButton, bool buttonShown)
    {
        media::SpellingHost h;
        if (withButton)
            h.setCaption = [this](const QString &t) { events << QStringLiteral("%1 show '%2'").arg(now()).arg(t); };
        h.showLetters = buttonShown;
        h.speak = [this](const QString &t) { events << QStringLiteral("%1 say %2").arg(now()).arg(t); };
        h.stopped = [this] { return stop; };
        h.done = [this] { ++done; };
        return h;
    }
    qint64 now() const { return qint64(clock.clock.milliseconds()); }
    void runFor(int ms)
    {
        // Steps of 10 ms let each timer fire at its due time; one big jump would stamp late
        // events. A remainder below 10 ms is dropped.
        for (int i = 0; i < ms / 10; ++i) {
            clock.clock.advance(10);
            platform::fireDueTimers();
        }
    }
};

} // namespace

TEST(WordSpelling, KeepsLettersAndDigitsOnly)
{
    EXPECT_EQ(media::SpellingLetters(QStringLiteral("kat,")), QStringLiteral("kat"));
    EXPECT_EQ(media::SpellingLetters(QStringLiteral("Æble_2-ø!")), QStringLiteral("Æble2ø"));
}

TEST(WordSpelling, EachLetterIsShownAndSaidThenTheWholeWord)
{
    SpellingLog log;
    media::WordSpeller::start(QStringLiteral("kat,"), log.host(true, true), &log.owner);
    log.runFor(4000);
    // Letters stay for 1000 ms with a 200 ms gap, but the last is cleared after 500, at 2900, and
    // the word follows at 3100.
    const QStringList expected = {
        QStringLiteral("0 show 'k'"),    QStringLiteral("0 say k"),       QStringLiteral("1000 show ''"),
        QStringLiteral("1200 show 'a'"), QStringLiteral("1200 say a"),    QStringLiteral("2200 show ''"),
        QStringLiteral("2400 show 't'"), QStringLiteral("2400 say t"),    QStringLiteral("2900 show ''"),
        QStringLiteral("3100 show 'kat'"), QStringLiteral("3100 say kat"),
    };
    EXPECT_EQ(log.events, expected);
    EXPECT_EQ(log.done, 1);
}

TEST(WordSpelling, WithoutAShownButtonOnlyTheWordIsSaid)
{
    SpellingLog hidden;
    media::WordSpeller::start(QStringLiteral("kat,"), hidden.host(true, false), &hidden.owner);
    // No time is run, so the word must come from within start() itself.
    EXPECT_EQ(hidden.events, QStringList({QStringLiteral("0 show 'kat'"), QStringLiteral("0 say kat")}))
        << "a hidden button still shows the word afterwards";
    EXPECT_EQ(hidden.done, 1);

    SpellingLog none;
    media::WordSpeller::start(QStringLiteral("kat,"), none.host(false, true), &none.owner);
    EXPECT_EQ(none.events, QStringList({QStringLiteral("0 say kat")}));
}

TEST(WordSpelling, StopsAtOnceWhenTheHostSaysSo)
{
    SpellingLog log;
    media::WordSpeller::start(QStringLiteral("kat"), log.host(true, true), &log.owner);
    log.runFor(1100);
    // At 1100 the first letter is cleared and the next is due at 1200. Neither it nor the whole
    // word may follow, yet done is still called once.
    log.stop = true; // the author switched to edit mode during the gap
    log.runFor(3000);
    EXPECT_EQ(log.events, QStringList({QStringLiteral("0 show 'k'"), QStringLiteral("0 say k"), QStringLiteral("1000 show ''")}));
    EXPECT_EQ(log.done, 1);
}
