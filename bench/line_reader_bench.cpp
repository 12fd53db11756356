// The line reader's width fitting as a font change or the switch to single lines runs it:
// every line-reader text of a project of 300 pages, each with one marked field of 50 lines;
// and the Viewer's set-up of the reader for a page in single-line mode, which measures them
// all as well (to stay under 250 ms).
#include "core/access/line_reader_rules.h"
#include "core/project/ini_document.h"
#include "media/play/line_reader_box.h"
#include "page_bench_main.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/media/viewer_line_reader.h"
#include "viewer/objects/viewer_objects.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <QTextEdit>

#include <utility>

namespace {

// Generates a project of many pages in a temporary folder and times the width measurement over it
// in two ways. The first benchmark passes the document, folder, page list and font straight to the
// fitting function. The second calls a set-up function that takes no arguments, so it first fills
// the Viewer's shared state and windows, and afterwards takes its local objects out of them again.
constexpr int PageCount = 300;
constexpr int LineCount = 50;

struct Project
{
    QTemporaryDir dir;
    // Stays in memory; only the text files are written to the folder, so both benchmarks hand over
    // this object itself.
    quorelle::core::IniDocument document;
    QList<int> pages;

    Project()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("tekster")));
        for (int page = 1; page <= PageCount; ++page) {
            const QString field = QStringLiteral("T1S%1").arg(page);
            // Page 7 gets the list " K1S7 T1S7", and the text field T1S7 is the one marked with
            // SLD below.
            document.writeString(QStringLiteral("Side%1").arg(page), QStringLiteral("Objstr"),
                                 QStringLiteral(" K1S%1 ").arg(page) + field);
            document.writeString(field, QStringLiteral("SLD"), QStringLiteral("1"));
            QByteArray text;
            for (int line = 0; line < LineCount; ++line)
                text += QByteArray("Line ") + QByteArray::number(line) + " of page " + QByteArray::number(page)
                    + " with a few*words*to read\n";
            // A new QFile each round: its destructor closes the file, which flushes the text to
            // disk before anything is measured.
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

void SetupViewerLineReaderOverProject(benchmark::State &state)
{
    using namespace quorelle::viewer;
    Project project;
    // Selects single-line mode. It has to be written before the document is assigned to ProjectIni
    // further down.
    project.document.writeString(QStringLiteral("SLineD"), QStringLiteral("MLines"), QStringLiteral("0"));
    QByteArray names;
    QByteArray numbers;
    // The two lists run in parallel: the seventh line is "Side7" in one and "7" in the other. Both
    // files must exist before LoadPageList is called.
    for (int page : project.pages) {
        names += "Side" + QByteArray::number(page) + "\r\n";
        numbers += QByteArray::number(page) + "\r\n";
    }
    for (const auto &[file, bytes] : {std::pair{QStringLiteral("tekster/sn.qtt"), names},
                                      std::pair{QStringLiteral("tekster/st.qtt"), numbers}}) {
        QFile out(project.dir.filePath(file));
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
    }
    ViewerState &viewer = viewerState();
    // The data folder is the temporary folder itself.
    viewer.ProjectFolder = project.dir.path() + QStringLiteral("/../");
    // Folder and name together lead back to the temporary folder: for /tmp/x they are "/tmp/x/../"
    // and "x".
    viewer.ProjectName = QDir(project.dir.path()).dirName();
    viewer.ProjectIni = project.document;
    TMainform form;
    form.resize(1024, 768);
    TfmSideliste pageList;
    viewerWindows().Mainform = &form;
    viewerWindows().fmSideliste = &pageList;
    pageList.LoadPageList();
    // The form is the parent and deletes the field; viewerObjects only gets a pointer to it, under
    // the name of page 1's marked field.
    auto *field = new QTextEdit(&form);
    field->setPlainText(QStringLiteral("Line 0 of page 1*with a few*words"));
    viewerObjects().push_back({QStringLiteral("T1S1"), field, {}, {}, {}});
    for (auto _ : state)
        SetupViewerLineReader();
    // Read after the loop, so it reports the panel width left by the last set-up.
    state.counters["width"] = viewerLineReader()->box().pnlSLineD->width();
    // The shared list and window pointers refer to objects local to this function, so they are
    // emptied before those are destroyed on return.
    viewerObjects().clear();
    viewerWindows().Mainform = nullptr;
    viewerWindows().fmSideliste = nullptr;
}
BENCHMARK(SetupViewerLineReaderOverProject)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
