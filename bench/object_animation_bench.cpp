// One tick of the object animation timer on a page of 300 animated buttons, every one
// stepping (pulses and the three shakes in turn, 100 ms apart). Goal: under 2 ms.
#include "page_bench_main.h"

#include "editor/fake_main_window.h"
#include "editor/mainwindow/testmode/object_animation.h"

#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_AnimationTickOf300Objects(benchmark::State &state)
{
    QByteArray ini("[Side1]\n");
    for (int i = 0; i < 300; ++i) {
        ini += QStringLiteral("[K%1S1]\nleft=%2\ntop=%3\nwidth=40\nheight=30\nOEEffect=%4\nOESpeed=100\n")
                   .arg(i)
                   .arg(10 + (i % 20) * 45)
                   .arg(10 + (i / 20) * 40)
                   .arg(1 + i % 4)
                   .toLatin1();
    }
    quorelle::test::FakeMainWindow main(QString::fromLatin1(ini));
    for (int i = 0; i < 300; ++i) {
        QWidget *control = main.addObject(QStringLiteral("K%1S1").arg(i), new QWidget);
        control->setGeometry(10 + (i % 20) * 45, 10 + (i / 20) * 40, 40, 30);
    }
    main.Form()->resize(1000, 700);
    main.Form()->show();
    quorelle::editor::RestartObjectAnimation();
    for (auto _ : state)
        quorelle::editor::ObjectAnimationTimerTick();
    state.counters["objects"] = 300;
}
BENCHMARK(BM_AnimationTickOf300Objects)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
