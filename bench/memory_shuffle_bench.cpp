// The memory game's deal of 200 cards with its mapping (goal: under 5 ms), and the work of
// one judged pair on a page of 100 objects, its waits taken out (goal: under 2 ms).
#include "bench_support.h"

#include "controls/objects/zel_button.h"
#include "core/play/memory_rules.h"
#include "core/project/ini_document.h"
#include "media/play/memory_play.h"
#include "platform/timer.h"

#include <QApplication>
#include <QWidget>

using namespace quorelle;

namespace {

void BM_ShuffleTwoHundredCardsWithMapping(benchmark::State &state)
{
    const int mode = int(state.range(0));
    QList<core::MemoryCard> cards;
    QStringList page;
    for (int i = 0; i < 200; ++i) {
        const QString name = QStringLiteral("K%1S1").arg(i + 1);
        cards << core::MemoryCard{name, QLatin1String(i % 2 ? "B" : "A"), true, (i % 20) * 50, (i / 20) * 50};
        page << name;
    }
    for (auto _ : state) {
        const core::MemoryShuffle deal = core::ShuffleMemoryCards(mode, cards);
        // The mapping scanning asks for every card of the page (modes 2 to 4 read their pairs
        // from the deal here; the settings store is a file and not what is measured).
        int moved = 0;
        for (const QString &name : page)
            moved += core::GetShuffledCardName(name, 1, deal, nullptr, page) != name;
        benchmark::DoNotOptimize(moved);
    }
}
BENCHMARK(BM_ShuffleTwoHundredCardsWithMapping)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

/// A page of 100 objects whose waits and sounds cost nothing.
class BenchMemoryHost : public media::MemoryPlayHost
{
public:
    BenchMemoryHost()
    {
        QByteArray text = "[Side1]\nMemoryDelay=1000\n";
        for (int i = 0; i < 100; ++i) {
            const QString name = QStringLiteral("K%1S1").arg(i + 1);
            text += QStringLiteral("[%1]\nMemValue=%2\nMemAorB=%3\n").arg(name).arg(i / 2 + 1).arg(QLatin1String(i % 2 ? "B" : "A")).toUtf8();
            auto *card = new controls::TZelbutton(&window);
            card->setObjectName(name);
            card->setGeometry((i % 10) * 70, (i / 10) * 70, 60, 60);
            objects << qMakePair(name, static_cast<QWidget *>(card));
        }
        ini.loadFromBytes(text);
        for (auto &panels : frames)
            for (QWidget *&panel : panels)
                panel = new QWidget(&window);
        QObject::connect(&timer, &platform::Timer::timeout, &timer, [this] { timer.stop(); });
    }
    const core::IniDocument &projectIni() const override { return ini; }
    int currentPage() const override { return 1; }
    QString dataFolder() const override { return QStringLiteral("/nonexistent/"); }
    bool closing() const override { return false; }
    bool inputBlocked(bool) const override { return false; }
    QWidget *selectedControl() const override { return selected; }
    bool pageSoundDone() const override { return true; }
    bool objectSoundDone() const override { return true; }
    bool cardSoundExists(const QString &) const override { return false; }
    void playEventSound(const QString &, const QString &) override {}
    int playingSoundRemainingMs() override { return 0; }
    int answerSoundLengthMs(const QString &) override { return 0; }
    void stopEventSound() override {}
    void restoreBackgroundVolume() override {}
    platform::Timer *tiMemory() override { return &timer; }
    // The waits are what is taken out: the delay timer is simply stopped.
    void waitWithMessages(int) override { timer.stop(); }
    void startTimeline(const QString &) override {}
    void stopTimeline(const QString &) override {}
    void changePageOnEvent(const QString &) override {}
    void showListedObjects(const QString &, const QString &) override {}
    void hideListedObjects(const QString &, const QString &) override {}
    controls::HighlightBars cardFrame(int frame) override
    {
        return {frames[frame][0], frames[frame][1], frames[frame][2], frames[frame][3]};
    }
    void showCardFrame(int, bool) override {}
    void raiseScanFrame() override {}
    void showScanFrame(bool) override {}
    void placeButtonPicture(controls::TZelbutton *, const QString &, int, bool) override {}
    void showButtonAnimation(QWidget *) override {}
    void hideButtonAnimation(QWidget *) override {}
    void closePageVideos() override {}
    QList<QPair<QString, QWidget *>> pageObjects() const override { return objects; }
    QWidget *mainWindow() const override { return nullptr; }
    bool english() const override { return false; }

    QWidget window;
    QWidget *frames[3][4] = {};
    core::IniDocument ini;
    QList<QPair<QString, QWidget *>> objects;
    QWidget *selected = nullptr;
    platform::Timer timer;
};

void BM_OneJudgedPairOnAHundredObjectPage(benchmark::State &state)
{
    BenchMemoryHost host;
    int pair = 0;
    for (auto _ : state) {
        // A right pair: both cards go; the last pair starts over with every card shown.
        QWidget *a = host.objects.at(2 * pair).second;
        QWidget *b = host.objects.at(2 * pair + 1).second;
        host.selected = a;
        media::MemoryButtonClick(host, a, a->objectName());
        host.selected = b;
        media::MemoryButtonClick(host, b, b->objectName());
        if (++pair == 50) {
            state.PauseTiming();
            pair = 0;
            for (const auto &object : host.objects)
                object.second->show();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_OneJudgedPairOnAHundredObjectPage)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
