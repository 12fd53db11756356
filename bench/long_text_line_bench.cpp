// Showing a page whose one text field holds a file of a megabyte on a single line: letters
// without a space, words without a line break, and the same line as RTF. The time runs from
// the page-change call to the page built and drawn once, with the field's first screen laid
// out, as a learner sees the page come up. Such a line kept the Viewer busy for minutes; the
// page is to come up in under a second.
#include "page_bench_main.h"

#include "core/text/rtf/rich_text_file.h"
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
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace quorelle::viewer;

enum class Line { Letters, Words, Rtf };

QByteArray megabyteLine(Line kind)
{
    QByteArray text(quorelle::core::kLargestTextFieldBytes - 64, 'a');
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = kind != Line::Letters && i % 7 == 6 ? ' ' : char('a' + i % 26);
    if (kind == Line::Rtf)
        return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 " + text + "\\par}";
    return text;
}

/// Page 1 with the field of the long line; page 2 empty, to turn away to between the turns.
struct LongLinePage
{
    explicit LongLinePage(Line kind)
    {
        project = std::make_unique<quorelle::test::TestProject>(QStringLiteral(
            "[Side1]\nObjstr=T1S1\n[T1S1]\nleft=10\ntop=10\nwidth=600\nheight=400\n[Side2]\nObjstr=\n"));
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Et\r\nTo\r\n");
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n");
        project->writeDataFile(QStringLiteral("tekster/T1S1.txt"), megabyteLine(kind));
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
    }
    ~LongLinePage()
    {
        ClearViewerPage();
        viewerWindows().Mainform = nullptr;
        viewerWindows().fmSideliste = nullptr;
    }
    static void turnTo(int page)
    {
        viewerState().CurrentPage = page;
        Sideskift();
    }

    std::unique_ptr<quorelle::test::TestProject> project;
    TMainform form;
    TfmSideliste pageList;
};

void BM_PageWithAMegabyteLine(benchmark::State &state)
{
    LongLinePage page(Line(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        LongLinePage::turnTo(2);
        QApplication::processEvents();
        state.ResumeTiming();
        LongLinePage::turnTo(1);
        page.form.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PageWithAMegabyteLine)
    ->ArgName("letters0_words1_rtf2")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
