// The label window's drawing on the real main window in edit mode: every label that copies
// the page drawn again over a 1280 x 800 page of 20 such labels (one picture of the page, a
// PNG written per label), and one label of ten lines drawn from the window and stored.
#include "page_bench_main.h"

#include "controls/objects/image2.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/objects/page_loader.h"
#include "editor/properties/tekst_label_form.h"
#include "support/test_project.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTextEdit>
#include <benchmark/benchmark.h>

namespace {

using namespace quorelle;

// Builds a throwaway project of labels and times two editor calls on it. The ini text made here
// goes into LabelPage, which adds the text and picture files, opens the project in a main form and
// leaves page 1 loaded in edit mode. Each benchmark builds its LabelPage before the loop, so none
// of that set-up is in the figure.
QString pageOfLabels(int count)
{
    QString ini = QStringLiteral("[ScreenRes]\nHeight=800\nWidth=1280\n[Siden]\nMaxSidetal=1\n[Side1]\nForeColor=65280\nObjstr=");
    for (int i = 0; i < count; ++i)
        ini += QStringLiteral("B%1S1 ").arg(i);
    ini += QLatin1Char('\n');
    // Five labels to a row, 250 apart across and 190 down: label 7 lands at left 500, top 190, and
    // label 19 at 1000, 570, still inside the 1280 x 800 form.
    for (int i = 0; i < count; ++i)
        ini += QStringLiteral("[B%1S1]\nleft=%2\ntop=%3\nfileext=.png\nBubbelStyle=0\nCopyBackgroundStyle=1\n")
                   .arg(i)
                   .arg(i % 5 * 250)
                   .arg(i / 5 * 190);
    return ini;
}

struct LabelPage
{
    explicit LabelPage(int count) : project(pageOfLabels(count))
    {
        QImage blank(120, 40, QImage::Format_RGB32);
        blank.fill(Qt::white);
        // The file names repeat the section names from pageOfLabels, and the files are on disk
        // before LoadPageObjects runs.
        for (int i = 0; i < count; ++i) {
            project.writeDataFile(QStringLiteral("tekster/B%1S1.txt").arg(i), "Et mærke\r\npå siden");
            blank.save(project.dataFolder() + QStringLiteral("billeder/B%1S1.png").arg(i));
        }
        editor::MainFormOptions options;
        options.programDataFolder = programData.path() + QLatin1Char('/');
        options.parameters = {project.projectFile()};
        form = std::make_unique<editor::TMainForm>(options);
        form->ReopenProjectIni();
        form->setCurrentPage(1);
        form->setEditMode(true);
        form->resize(1280, 800);
        editor::LoadPageObjects();
        form->show();
        // Handles the events that showing the form has queued, so they don't fall into the first
        // timed round.
        QApplication::processEvents();
    }
    QTemporaryDir programData;
    test::TestProject project;
    // Declared last and so destroyed first, while both temporary folders still exist.
    std::unique_ptr<editor::TMainForm> form;
};

void BM_RefreshTwentyBackgroundCopyLabels(benchmark::State &state)
{
    LabelPage page(20);
    for (auto _ : state)
        editor::RefreshBackgroundCopyLabels();
}
BENCHMARK(BM_RefreshTwentyBackgroundCopyLabels)->Unit(benchmark::kMillisecond);

void BM_SaveTextLabelOfTenLines(benchmark::State &state)
{
    LabelPage page(1);
    editor::TfmTekstLabel *window = editor::fmTekstLabel();
    editor::ResetTextLabelEditor();
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << QStringLiteral("Linje %1 af en taleboble").arg(i + 1);
    window->meTekstLabel->setPlainText(lines.join(QLatin1Char('\n')));
    // Labels are numbered from 0, so the only one on a page of one is B0S1.
    QWidget *label = page.form->findChild<controls::TImage2 *>(QStringLiteral("B0S1"));
    for (auto _ : state)
        editor::SaveTextLabel(label);
}
BENCHMARK(BM_SaveTextLabelOfTenLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
