// One logged click into a large log, and the variables of a large project: the two costs a
// pupil's click and the teacher's results window pay. Goals: a click under 5 ms into a log
// of 1,000 variables; the variables of 300 pages under 200 ms.

#include "bench_support.h"

#include "core/project/ini_document.h"
#include "core/project/user_logs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

void BM_LoggedClickIntoLargeLog(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString log = folder.filePath(QStringLiteral("Anna/240131.ini"));
    QDir().mkpath(folder.filePath(QStringLiteral("Anna")));
    QByteArray text = "[Prove]\r\n";
    for (int i = 0; i < 1000; ++i)
        text += "Svar" + QByteArray::number(i) + "=Ja\r\n";
    QFile file(log);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(quorelle::core::WriteLogValue(log, QStringLiteral("Prove"),
                                                               QStringLiteral("Svar") + QString::number(n++ % 1000),
                                                               QStringLiteral("Nej")));
}
BENCHMARK(BM_LoggedClickIntoLargeLog)->Unit(benchmark::kMillisecond);

void BM_VariablesOfLargeProject(benchmark::State &state)
{
    QString text;
    QStringList pages;
    for (int page = 1; page <= 300; ++page) {
        QString objects;
        for (int o = 1; o <= 12; ++o) {
            const QString name = QStringLiteral("K%1S%2").arg(o).arg(page);
            objects += QLatin1Char(' ') + name;
            text += QStringLiteral("[%1]\nLeft=10\nTop=10\nLKey=Svar%2_%3\nLValue=Ja\n").arg(name).arg(page).arg(o % 4);
        }
        text += QStringLiteral("[Side%1]\nObjstr=%2\n").arg(page).arg(objects);
        pages << QStringLiteral("Side%1").arg(page);
    }
    quorelle::core::IniDocument project;
    project.loadFromBytes(text.toUtf8());
    for (auto _ : state)
        benchmark::DoNotOptimize(quorelle::core::ProjectLogVariables(project, pages));
}
BENCHMARK(BM_VariablesOfLargeProject)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runBenchmarksInTemporaryHome<QCoreApplication>(argc, argv);
}
