// The mouse crossing the objects of a page of 100 objects in the Viewer: each crossing is an
// enter and a leave, with the mouse-in and mouse-out events of the object (a show list, a
// hide list, the event sounds, the page-change and timeline keys, the score).
#include "hundred_object_page.h"
#include "page_bench_main.h"

#include "support/test_project.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_show_hide.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <QApplication>
#include <QEnterEvent>
#include <benchmark/benchmark.h>

namespace {

using namespace quorelle::viewer;

void BM_CrossObjectsOfHundredObjectPage(benchmark::State &state)
{
    quorelle::test::TestProject project(pageOfHundredObjects());
    ViewerState &viewer = viewerState();
    viewer.ProjectFolder = project.folder();
    viewer.ProjectName = project.name();
    viewer.ProjectExt = QStringLiteral(".qtb");
    viewer.ProjectIni = quorelle::core::IniDocument(project.projectFile());
    // Each object shows its neighbour on the way in and hides it on the way out.
    for (int i = 0; i < 25; ++i) {
        for (const char *kind : {"B", "T", "K", "Q"}) {
            const QString name = QStringLiteral("%1%2S1").arg(QLatin1String(kind)).arg(i);
            const QString next = QStringLiteral("%1%2S1").arg(QLatin1String(kind)).arg((i + 1) % 25);
            viewer.ProjectIni.writeString(name, QStringLiteral("MusIndVis"), next);
            viewer.ProjectIni.writeString(name, QStringLiteral("MusUdSkjul"), next);
        }
    }
    PageDisplayTiming() = {0, 0, 0};
    TMainform form;
    form.resize(1024, 768);
    TfmSideliste pageList;
    viewerWindows().Mainform = &form;
    viewerWindows().fmSideliste = &pageList;
    InstallViewerPageEngine();
    InstallViewerShowHide();
    viewer.CurrentPage = 1;
    Sideskift();
    QList<QWidget *> objects;
    for (const TMyObject &node : viewerObjects())
        objects << node.AObject.data();
    qsizetype next = 0;
    for (auto _ : state) {
        QWidget *object = objects.at(next);
        next = (next + 1) % objects.size();
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), object->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(object, &enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(object, &leave);
    }
    state.SetItemsProcessed(state.iterations());
    ClearViewerPage();
    viewerWindows().Mainform = nullptr;
    viewerWindows().fmSideliste = nullptr;
}
BENCHMARK(BM_CrossObjectsOfHundredObjectPage)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
