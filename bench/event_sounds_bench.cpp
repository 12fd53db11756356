// The event-sound look-up as the page run-time makes it: one `lyd` folder of 5,000 files,
// stored in another letter case than the names ask for, and many questions per page.
#include "core/play/event_sounds.h"
#include "core/project/ini_document.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int ObjectCount = 1000;

struct Project
{
    QTemporaryDir dir;
    quorelle::core::IniDocument document;
    quorelle::core::EventSoundPlace place;

    // Per object a click, mouse-in, mouse-out and scanning sound and a caption's word
    // sound: 5,000 files.
    Project()
    {
        place.dataFolder = dir.path() + QStringLiteral("/Prove/");
        place.page = 1;
        QDir().mkpath(place.dataFolder + QStringLiteral("lyd"));
        for (int i = 0; i < ObjectCount; ++i) {
            for (const char *file : {"K%1S1.WAV", "K%1S1MI.MP3", "K%1S1MU.wma", "K%1S1SK.wav", "_ORD%1.WMA"}) {
                QFile f(place.dataFolder + QStringLiteral("lyd/") + QString::fromLatin1(file).arg(i));
                f.open(QIODevice::WriteOnly);
            }
            // K<i>S1 has a click sound of its own, K<i>S2 only the word sound of its caption.
            for (const char *button : {"K%1S1", "K%1S2"})
                document.writeString(QString::fromLatin1(button).arg(i), QStringLiteral("Caption"),
                                     QStringLiteral("ord%1").arg(i));
        }
    }
};

Project &project()
{
    static Project instance;
    return instance;
}

// `name` holds "%1" where the object number goes.
void find(benchmark::State &state, const char *kind, const char *name)
{
    Project &p = project();
    const QString k = QString::fromLatin1(kind);
    const QString pattern = QString::fromLatin1(name);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(quorelle::core::findEventSoundFile(k, pattern.arg(i), p.place, p.document));
        i = (i + 1) % ObjectCount;
    }
}
// A button: its caption's word sound is asked first, then its own click sound wins.
BENCHMARK_CAPTURE(find, buttonClick, "MusKlik", "K%1S1");
BENCHMARK_CAPTURE(find, buttonWord, "MusKlik", "K%1S2");
BENCHMARK_CAPTURE(find, mouseIn, "MusInd", "K%1S1");
// No file at all: every extension misses.
BENCHMARK_CAPTURE(find, missing, "RightText", "T%1S1");

} // namespace

BENCHMARK_MAIN();
