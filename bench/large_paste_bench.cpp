// A paste into a learner's text field of the Viewer, by Ctrl+V as a learner pastes: the field of
// the sample project's size (360 × 200, Arial 20) on a shown page, "ab" typed in it before, the
// clipboard holding text of the given number of characters, in lines of about 60 characters or
// as one paragraph of words. The time runs from the key to the field laid out and drawn and its
// text saved, as the learner waits for the program to answer again. No paste guard is installed:
// this times the field's own work, from which the guard's bound (controls::kLargestPastedText)
// is chosen; the programs refuse the two largest sizes at once. Offscreen the field lays out
// faster than on X11 (1 MB in lines took 1.3 s in the real Viewer under Xvfb).
//
// Run: build/bench/large_paste_bench
#include "page_bench_main.h"

#include "controls/objects/rich_edit_with_links.h"
#include "support/test_project.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace quorelle::viewer;

enum class Shape { Lines, OneParagraph };

QString pastedText(qsizetype characters, Shape shape)
{
    static const QString words = QStringLiteral("Køerne står i stalden og spiser hø fra krybben ");
    QString text;
    text.reserve(characters);
    qsizetype line = 0;
    while (text.size() < characters) {
        const QChar next = words.at(text.size() % words.size());
        if (shape == Shape::Lines && next == QLatin1Char(' ') && line >= 60) {
            text += QLatin1Char('\n');
            line = 0;
        } else {
            text += next;
            ++line;
        }
    }
    return text;
}

struct PastePage
{
    PastePage()
    {
        project = std::make_unique<quorelle::test::TestProject>(QStringLiteral(
            "[Side1]\nObjstr=T1S1\n[T1S1]\nleft=400\ntop=180\nwidth=360\nheight=200\nstFontName=Arial\n"
            "stFontSize=20\nReadonly=0\n"));
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Et\r\n");
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n");
        project->writeDataFile(QStringLiteral("tekster/T1S1.txt"), "");
        // Each page of its own starts as the program does, by the window's start timer.
        resetViewerState();
        ViewerState &viewer = viewerState();
        viewer.ProjectFolder = project->folder();
        viewer.ProjectName = project->name();
        viewer.ProjectExt = QStringLiteral(".qtb");
        viewer.ProjectIni = quorelle::core::IniDocument(project->projectFile());
        PageDisplayTiming() = {0, 0, 0};
        form.resize(1024, 768);
        viewerWindows().Mainform = &form;
        viewerWindows().fmSideliste = &pageList;
        InstallViewerPageEngine();
        pageBehaviours().PrepareTransition = nullptr;
        pageBehaviours().RunTransition = nullptr;
        pageList.LoadPageList();
        form.show();
        // The window's start timer shows the first page.
        for (int wait = 0; wait < 1000 && !field; ++wait) {
            QTest::qWait(10);
            field = form.findChild<quorelle::controls::TRichEditWithLinks *>(QStringLiteral("T1S1"));
        }
    }
    ~PastePage()
    {
        ClearViewerPage();
        viewerWindows().Mainform = nullptr;
        viewerWindows().fmSideliste = nullptr;
    }

    std::unique_ptr<quorelle::test::TestProject> project;
    TMainform form;
    TfmSideliste pageList;
    quorelle::controls::TRichEditWithLinks *field = nullptr;
};

void BM_PasteIntoALearnersField(benchmark::State &state)
{
    PastePage page;
    if (!page.field) {
        state.SkipWithError("the page shows no text field");
        return;
    }
    QGuiApplication::clipboard()->setText(pastedText(state.range(0), Shape(state.range(1))));
    for (auto _ : state) {
        state.PauseTiming();
        page.field->clear();
        page.field->setFocus();
        QTest::keyClicks(page.field, QStringLiteral("ab"));
        QApplication::processEvents();
        state.ResumeTiming();
        QTest::keyClick(page.field, Qt::Key_V, Qt::ControlModifier);
        page.form.repaint();
        QApplication::processEvents();
    }
    state.counters["field_characters"] = double(page.field->document()->characterCount() - 1);
}
BENCHMARK(BM_PasteIntoALearnersField)
    ->ArgNames({"characters", "lines0_paragraph1"})
    ->ArgsProduct({{16 << 10, 64 << 10, 100000, 1 << 20, 5 << 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
