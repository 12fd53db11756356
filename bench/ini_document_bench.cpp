// Reading a large project file with IniDocument next to QSettings(IniFormat) reading the same
// file, and the cost of the write-back that follows every change in the editor.
//
// Run: build/bench/ini_document_bench

#include "core/project/ini_document.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using quorelle::core::IniDocument;

namespace {

constexpr int SectionCount = 12000;
constexpr int KeysPerSection = 12;  // 144,000 keys

// A project file of 12,000 object sections with 12 keys each (about 4 MB): the keys and
// values look like an object's, Danish letters included.
class ProjectFile
{
public:
    ProjectFile()
    {
        path = dir.filePath(QStringLiteral("Stor.qtb"));
        QByteArray bytes;
        bytes.reserve(4500000);
        for (int s = 0; s < SectionCount; ++s) {
            const QByteArray name = "B" + QByteArray::number(s % 40) + "S" + QByteArray::number(s / 40 + 1);
            bytes += "[" + name + "]\r\n";
            bytes += "left=" + QByteArray::number(100 + s % 700) + "\r\n";
            bytes += "top=" + QByteArray::number(50 + s % 500) + "\r\n";
            bytes += "width=" + QByteArray::number(200 + s % 300) + "\r\n";
            bytes += "height=" + QByteArray::number(150 + s % 200) + "\r\n";
            bytes += "VisObjekt=1\r\n";
            bytes += "fileext=.png\r\n";
            bytes += "LockedToObjekt=xyzv\r\n";
            bytes += "MusKlikVis=T" + QByteArray::number(s % 9) + "S" + QByteArray::number(s / 40 + 1)
                     + " K0S1 B1S1 GI0S1 Q2S1\r\n";
            bytes += "MusKlikSkiftTil=" + QByteArray::number(s % 30 + 1) + "\r\n";
            bytes += "Caption=Tr\xE6k kortet med billedet af det gr\xF8nne \xE6" "ble til den r\xF8" "de boks nederst p\xE5 side "
                     + QByteArray::number(s) + " og tryk p\xE5 knappen\r\n";
            bytes += "TransperantColor=$00FF00FF\r\n";
            bytes += "MusKlikLyd=lyd\\" + name + "_klik.wav\r\n";
            bytes += "\r\n";
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        size = bytes.size();
    }

    QTemporaryDir dir;
    QString path;
    qsizetype size = 0;
};

ProjectFile &projectFile()
{
    static ProjectFile file;
    return file;
}

void BM_ReadIniDocument(benchmark::State &state)
{
    const ProjectFile &file = projectFile();
    for (auto _ : state) {
        IniDocument doc(file.path);
        benchmark::DoNotOptimize(doc.readInteger(QStringLiteral("B39S300"), QStringLiteral("left"), 0));
    }
    state.SetBytesProcessed(state.iterations() * file.size);
}
BENCHMARK(BM_ReadIniDocument)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// QSettings keeps parsed files in a cache that it trusts while the file's time is unchanged;
// a new time before each read makes it read the file as it would on a program start. The
// time is set outside the measured time.
class FreshFileTime
{
public:
    FreshFileTime(const QString &path, const QDateTime &start) : m_file(path), m_stamp(start)
    {
        m_file.open(QIODevice::ReadWrite);
    }

    void advance(benchmark::State &state)
    {
        state.PauseTiming();
        m_stamp = m_stamp.addSecs(1);
        m_file.setFileTime(m_stamp, QFileDevice::FileModificationTime);
        state.ResumeTiming();
    }

private:
    QFile m_file;
    QDateTime m_stamp;
};

void BM_ReadQSettings(benchmark::State &state)
{
    const ProjectFile &file = projectFile();
    FreshFileTime fresh(file.path, QDateTime::currentDateTime());
    for (auto _ : state) {
        fresh.advance(state);
        QSettings settings(file.path, QSettings::IniFormat);
        benchmark::DoNotOptimize(settings.value(QStringLiteral("B39S300/left")).toInt());
    }
    state.SetBytesProcessed(state.iterations() * file.size);
}
BENCHMARK(BM_ReadQSettings)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Both readers are lazy: QSettings splits the file into sections and parses a section's keys
// when one is asked for, IniDocument likewise. Asking for every key shows the whole work.
void BM_ReadAllKeysIniDocument(benchmark::State &state)
{
    const ProjectFile &file = projectFile();
    for (auto _ : state) {
        IniDocument doc(file.path);
        qsizetype keys = 0;
        for (const QString &section : doc.readSections())
            keys += doc.readSection(section).size();
        benchmark::DoNotOptimize(keys);
    }
}
BENCHMARK(BM_ReadAllKeysIniDocument)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReadAllKeysQSettings(benchmark::State &state)
{
    const ProjectFile &file = projectFile();
    FreshFileTime fresh(file.path, QDateTime::currentDateTime().addDays(1));
    for (auto _ : state) {
        fresh.advance(state);
        QSettings settings(file.path, QSettings::IniFormat);
        benchmark::DoNotOptimize(settings.allKeys().size());
    }
}
BENCHMARK(BM_ReadAllKeysQSettings)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A project file with one line of 60 MB (a caption), within the byte cap: refused as too large
// once the line is past the line cap, where reading it whole took 13-17 s and 400 MB.
void BM_RefuseSixtyMegabyteLine(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lang.qtb"));
    {
        QFile file(path);
        const QByteArray piece(1 << 20, 'x');
        bool written = file.open(QIODevice::WriteOnly) && file.write("[Project]\r\nTitel=Lang\r\nCaption=") > 0;
        for (int i = 0; written && i < 60; ++i)
            written = file.write(piece) == piece.size();
        if (!written || file.write("\r\n") != 2) {
            state.SkipWithError("cannot write the file");
            return;
        }
    }
    for (auto _ : state) {
        IniDocument doc;
        if (doc.load(path).ok())
            state.SkipWithError("the file was read");
    }
}
BENCHMARK(BM_RefuseSixtyMegabyteLine)->Unit(benchmark::kMillisecond);

// Moves another object each time, as dragging objects across pages would.
void changeOneKey(IniDocument &doc, int value)
{
    doc.writeInteger(QStringLiteral("B%1S%2").arg(value % 40).arg(value % 300 + 1), QStringLiteral("left"), value);
}

// What the editor does after every change: one key, then the whole file written atomically.
void BM_ChangeOneKeyAndUpdateFile(benchmark::State &state)
{
    IniDocument doc(projectFile().path);
    int value = 0;
    for (auto _ : state) {
        changeOneKey(doc, value++);
        if (!doc.updateFile().ok())
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_ChangeOneKeyAndUpdateFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The part of the write-back that is ours: the document as bytes.
void BM_ChangeOneKeyToBytes(benchmark::State &state)
{
    IniDocument doc(projectFile().path);
    int value = 0;
    for (auto _ : state) {
        changeOneKey(doc, value++);
        benchmark::DoNotOptimize(doc.toBytes());
    }
}
BENCHMARK(BM_ChangeOneKeyToBytes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the figures the read benchmark is judged by once all have run.
class ComparingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                m_milliseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
                m_cpuMilliseconds[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double ours = m_milliseconds["BM_ReadIniDocument"];
        const double theirs = m_milliseconds["BM_ReadQSettings"];
        const double write = m_milliseconds["BM_ChangeOneKeyAndUpdateFile"];
        const double writeCpu = m_cpuMilliseconds["BM_ChangeOneKeyAndUpdateFile"];
        const double bytes = m_milliseconds["BM_ChangeOneKeyToBytes"];
        std::printf("\nProject file: %d sections, %d keys, %lld bytes\n", SectionCount, SectionCount * KeysPerSection,
                    static_cast<long long>(projectFile().size));
        if (ours > 0 && theirs > 0)
            std::printf("Read: IniDocument %.1f ms, QSettings %.1f ms: %.1fx faster (goal: 3x)\n", ours, theirs,
                        theirs / ours);
        const double allOurs = m_milliseconds["BM_ReadAllKeysIniDocument"];
        const double allTheirs = m_milliseconds["BM_ReadAllKeysQSettings"];
        if (const double refused = m_milliseconds["BM_RefuseSixtyMegabyteLine"]; refused > 0)
            std::printf("A line of 60 MB refused after %.1f ms\n", refused);
        if (allOurs > 0 && allTheirs > 0)
            std::printf("Read and list every key: IniDocument %.1f ms, QSettings %.1f ms: %.1fx faster\n", allOurs,
                        allTheirs, allTheirs / allOurs);
        if (write > 0) {
            std::printf("One key change plus write-back: %.2f ms, %.2f ms of it on the processor, %.2f ms "
                        "to make the bytes (goal: under 15 ms; the rest waits for the disk to sync)\n",
                        write, writeCpu, bytes);
        }
    }

private:
    std::map<std::string, double> m_milliseconds;
    std::map<std::string, double> m_cpuMilliseconds;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
