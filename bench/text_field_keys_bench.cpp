// The key-up of a text field that keeps its link ranges on their words: a field of 100,000
// characters with 1,000 links, one key at a time. The key-up also saves the field's text.
#include "controls/rich_edit_with_links.h"
#include "core/ini_document.h"
#include "editor/fake_main_window.h"
#include "editor/mainwindow/text_field_keys.h"
#include "page_bench_main.h"

#include <QDir>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

using namespace quorelle;

constexpr int TextLength = 100000;
constexpr int LinkCount = 1000;

/// Every 100 characters a link of 5, from character 10 on.
struct LinkedField
{
    explicit LinkedField(bool sections)
    {
        QString links;
        for (int i = 0; i < LinkCount; ++i) {
            const QString entry = QStringLiteral("%1_5").arg(100 * i + 10);
            links += entry + QLatin1Char(' ');
            if (sections)
                main.ProjectIni().writeString(QStringLiteral("LT1S1_") + entry, QStringLiteral("SkiftTil"),
                                              QStringLiteral("3"));
        }
        main.ProjectIni().writeString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), links.trimmed());
        main.ProjectIni().updateFile();
        QDir().mkpath(main.DataFolder() + QStringLiteral("tekster"));
        QDir().mkpath(main.DataFolder() + QStringLiteral("lyd"));
        field.setObjectName(QStringLiteral("T1S1"));
        QString text;
        text.reserve(TextLength);
        while (text.size() < TextLength)
            text += QStringLiteral("Ord og flere ord i en lang tekst. ");
        text.truncate(TextLength);
        field.setPlainText(text);
        main.SelectObject().Ctrl = &field;
    }

    /// One key typed at `at`; only the key-up is timed.
    void type(benchmark::State &state, int at)
    {
        QTextCursor cursor(field.document());
        cursor.setPosition(at);
        field.setTextCursor(cursor);
        editor::Rich1KeyDown(&field, Qt::Key_A, {});
        field.textCursor().insertText(QStringLiteral("a"));
        state.ResumeTiming();
        editor::Rich1KeyUp(&field, Qt::Key_A, {});
        state.PauseTiming();
    }

    test::FakeMainWindow main;
    controls::TRichEditWithLinks field{main.Form()};
};

// Typing after the last link: no range moves.
void BM_KeyUpAfterTheLinks(benchmark::State &state)
{
    LinkedField f(false);
    for (auto _ : state) {
        state.PauseTiming();
        f.type(state, f.field.document()->characterCount() - 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeyUpAfterTheLinks)->Unit(benchmark::kMillisecond);

// Typing inside the last link: one range grows and its section name changes.
void BM_KeyUpInsideTheLastLink(benchmark::State &state)
{
    LinkedField f(true);
    for (auto _ : state) {
        state.PauseTiming();
        f.type(state, 100 * (LinkCount - 1) + 12);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeyUpInsideTheLastLink)->Unit(benchmark::kMillisecond);

// Typing before every link, links without sections of their own: all 1,000 ranges move and
// their sounds are looked for.
void BM_KeyUpBeforeEveryLink(benchmark::State &state)
{
    LinkedField f(false);
    for (auto _ : state) {
        state.PauseTiming();
        f.type(state, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeyUpBeforeEveryLink)->Unit(benchmark::kMillisecond);

// As above with a section per link: each section moves and the project file is written.
void BM_KeyUpBeforeEveryLinkWithSections(benchmark::State &state)
{
    LinkedField f(true);
    for (auto _ : state) {
        state.PauseTiming();
        f.type(state, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeyUpBeforeEveryLinkWithSections)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
