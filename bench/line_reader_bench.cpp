// The line reader's width fitting as a font change or the switch to single lines runs it:
// every line-reader text of a project of 300 pages, each with one marked field of 50 lines.
#include "bench_support.h"
#include "core/ini_document.h"
#include "core/line_reader_rules.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

constexpr int PageCount = 300;
constexpr int LineCount = 50;

struct Project
{
    QTemporaryDir dir;
    quorelle::core::IniDocument document;
    QList<int> pages;

    Project()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("tekster")));
        for (int page = 1; page <= PageCount; ++page) {
            const QString field = QStringLiteral("T1S%1").arg(page);
            document.writeString(QStringLiteral("Side%1").arg(page), QStringLiteral("Objstr"),
                                 QStringLiteral(" K1S%1 ").arg(page) + field);
            document.writeString(field, QStringLiteral("SLD"), QStringLiteral("1"));
            QByteArray text;
            for (int line = 0; line < LineCount; ++line)
                text += QByteArray("Line ") + QByteArray::number(line) + " of page " + QByteArray::number(page)
                    + " with a few*words*to read\n";
            QFile file(dir.filePath(QStringLiteral("tekster/") + field + QStringLiteral(".txt")));
            file.open(QIODevice::WriteOnly);
            file.write(text);
            pages.append(page);
        }
    }
};

void FitLineReaderWidthOverProject(benchmark::State &state)
{
    Project project;
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(40);
    for (auto _ : state)
        benchmark::DoNotOptimize(quorelle::core::FitLineReaderWidthOverPages(project.document, project.dir.path(),
                                                                            project.pages, font, 800, true));
}
BENCHMARK(FitLineReaderWidthOverProject)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
