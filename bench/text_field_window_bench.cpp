// The text-field window's two costs an author feels: the in-place editor handing a field of
// 100,000 characters with 1,000 links back (codec both ways, save, links marked), and the
// window's fill on a page of 300 objects.
#include "controls/objects/rich_edit_with_links.h"
#include "core/project/ini_document.h"
#include "editor/fake_main_window.h"
#include "editor/properties/edit_text_form.h"
#include "editor/properties/tekst_form.h"
#include "linked_text_field.h"
#include "page_bench_main.h"

#include <QDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

using namespace quorelle;

// Both benchmarks prepare a fake main window in edit mode, fill its project document, make the
// text field T1S1 the selected object's control, and then time one editor call. The preparation
// runs before the loop and stays out of the measured time. Each function builds its own window and
// field, so they can run alone or in either order.
void BM_HandBackLinkedField(benchmark::State &state)
{
    test::FakeMainWindow main;
    main.setEditMode(true);
    QDir().mkpath(main.DataFolder() + QStringLiteral("tekster"));
    main.ProjectIni().writeString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), allLinks());
    // Declared after main, so it is destroyed first, while the form it was built on still exists.
    controls::TRichEditWithLinks field(main.Form());
    field.setObjectName(QStringLiteral("T1S1"));
    main.SelectObject().Ctrl = &field;
    QTextDocument edited;
    edited.setPlainText(linkedText());
    // One document and one field serve every pass, so later passes hand the text to a field that
    // has already received it.
    for (auto _ : state)
        editor::GiveEditedTextBack(&edited, &field);
}
BENCHMARK(BM_HandBackLinkedField)->Unit(benchmark::kMillisecond);

void BM_FillOnA300ObjectPage(benchmark::State &state)
{
    test::FakeMainWindow main;
    main.setEditMode(true);
    QStringList names;
    for (int i = 0; i < 300; ++i) {
        const QString name = QStringLiteral("K%1S1").arg(i);
        names << name;
        main.ProjectIni().writeString(name, QStringLiteral("Caption"), name);
    }
    // Objstr joins the names with single spaces, K0S1 to K299S1, so the two names in SuccesVis
    // below are objects of this page.
    main.ProjectIni().writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), names.join(QLatin1Char(' ')));
    main.ProjectIni().writeString(QStringLiteral("T1S1"), QStringLiteral("SuccesVis"), QStringLiteral("K1S1 K2S1"));
    main.ProjectIni().writeString(QStringLiteral("T1S1"), QStringLiteral("GoToRigthTextPage"), QStringLiteral("999998"));
    controls::TRichEditWithLinks field(main.Form());
    field.setObjectName(QStringLiteral("T1S1"));
    main.SelectObject().Ctrl = &field;
    editor::TFmTekst window;
    for (auto _ : state)
        window.LoadTextFieldPanel();
}
BENCHMARK(BM_FillOnA300ObjectPage)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
