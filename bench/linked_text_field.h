#pragma once

// What the typing benchmarks of both programs share: a text of 100,000 characters with 1,000
// links, and one key typed at a time with only its key-up timed.

#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLinkedTextLength = 100000;
constexpr int kLinkCount = 1000;

/// Link i: every 100 characters a link of 5, from character 10 on.
QString linkEntry(int i)
{
    return QStringLiteral("%1_5").arg(100 * i + 10);
}

/// Every link entry, joined by blanks as `Linkstr` holds them.
QString allLinks()
{
    QStringList links;
    for (int i = 0; i < kLinkCount; ++i)
        links << linkEntry(i);
    return links.join(QLatin1Char(' '));
}

QString linkedText()
{
    QString text;
    text.reserve(kLinkedTextLength);
    while (text.size() < kLinkedTextLength)
        text += QStringLiteral("Ord og flere ord i en lang tekst. ");
    text.truncate(kLinkedTextLength);
    return text;
}

/// Types "a" at `at` (-1: at the end) on every round; the key-down and the typing are not
/// timed, the key-up is. `Field` has `field` (the text control), `keyDown()` and `keyUp()`.
template<typename Field>
void typeAndTimeKeyUp(benchmark::State &state, Field &f, int at)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTextCursor cursor(f.field.document());
        cursor.setPosition(at < 0 ? f.field.document()->characterCount() - 1 : at);
        f.field.setTextCursor(cursor);
        f.keyDown();
        f.field.textCursor().insertText(QStringLiteral("a"));
        state.ResumeTiming();
        f.keyUp();
    }
}

/// Registers the typing cases over `Field(bool linkSections)`, each link with a section of its
/// own or none: after the last link (no link moves), inside the last link (one grows), before
/// every link (all 1,000 move; with sections each is renamed and the project file written).
template<typename Field>
void registerTypingBenchmarks()
{
    struct Case
    {
        const char *name;
        bool sections;
        int at;
        int iterations;
    };
    const Case cases[] = {
        {"BM_KeyUpAfterTheLinks", false, -1, 0},
        {"BM_KeyUpInsideTheLastLink", true, 100 * (kLinkCount - 1) + 12, 0},
        {"BM_KeyUpBeforeEveryLink", false, 0, 0},
        {"BM_KeyUpBeforeEveryLinkWithSections", true, 0, 10},
    };
    for (const Case &c : cases) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(c.name, [c](benchmark::State &state) {
            Field f(c.sections);
            typeAndTimeKeyUp(state, f, c.at);
        });
        b->Unit(benchmark::kMillisecond);
        if (c.iterations > 0)
            b->Iterations(c.iterations);
    }
}

} // namespace
