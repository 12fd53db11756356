// The task templates' feedback: the generator of the right, wrong and point timelines on a
// page of 100 objects (symbol pictures made on the first run, found again after; the page
// shown again as the generator does; without the generator's settling wait), and "Skift
// alle" over a sound folder of 5,000 files of which 60 are feedback sounds.
#include "hundred_object_page.h"
#include "page_bench_main.h"

#include "editor/access/automation_form.h"
#include "editor/events/pages/page_transitions.h"
#include "editor/events/pages/show_page.h"
#include "editor/fake_main_window.h"
#include "media/wav_file.h"

#include <QDir>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

using quorelle::test::FakeMainWindow;

void BM_FeedbackTimelinesOnHundredObjects(benchmark::State &state)
{
    FakeMainWindow main(pageOfHundredObjects());
    const QImage picture = patternPicture(200, 150);
    for (int i = 0; i < 25; ++i)
        picture.save(main.project().dataFolder() + QStringLiteral("billeder/B%1S1.jpg").arg(i), "JPG", 85);
    main.setCurrentPage(1);
    quorelle::editor::setSkipNextTransition(true);
    quorelle::editor::ShowPage();
    auto *window = quorelle::editor::fmAutomation();
    window->FeedbackSettleMs = 0;
    window->edRightSound->setText(
        main.project().writeDataFile(QStringLiteral("effekter/plop.wav"), quorelle::test::wavBytes(200)));
    window->edWrongSound->setText(
        main.project().writeDataFile(QStringLiteral("effekter/piano.wav"), quorelle::test::wavBytes(400)));
    for (auto _ : state) {
        window->lbAddRightWrongTimelinesDblClick();
        quorelle::editor::setSkipNextTransition(true);
        quorelle::editor::ShowPage();
        benchmark::DoNotOptimize(main.meObject());
    }
    delete window;
}
BENCHMARK(BM_FeedbackTimelinesOnHundredObjects)->Unit(benchmark::kMillisecond);

void BM_ChangeAllRightSounds(benchmark::State &state)
{
    FakeMainWindow main(pageOfHundredObjects());
    const QString lyd = main.project().dataFolder() + QStringLiteral("lyd/");
    QDir().mkpath(lyd);
    const QByteArray sound = quorelle::test::wavBytes(200);
    for (int i = 0; i < 5000; ++i) {
        QString name = QStringLiteral("K%1S%2.wav").arg(i).arg(i % 50);
        if (i < 30)
            name = QStringLiteral("Right_%1_E2.wav").arg(i);
        else if (i < 60)
            name = QStringLiteral("Point_%1_E1.wav").arg(i);
        QFile file(lyd + name);
        if (file.open(QIODevice::WriteOnly))
            file.write(sound);
    }
    auto *window = quorelle::editor::fmAutomation();
    window->edRightSound->setText(main.project().writeDataFile(QStringLiteral("effekter/plop.wav"), sound));
    for (auto _ : state)
        window->Label23Click();
    delete window;
}
BENCHMARK(BM_ChangeAllRightSounds)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
