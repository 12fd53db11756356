// The key-up of a text field that keeps its link ranges on their words: a field of 100,000
// characters with 1,000 links, one key at a time. The key-up also saves the field's text.
#include "bench_support.h"
#include "controls/objects/rich_edit_with_links.h"
#include "core/project/ini_document.h"
#include "editor/fake_main_window.h"
#include "editor/mainwindow/editing/text_field_keys.h"
#include "linked_text_field.h"
#include "page_bench_main.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

using namespace quorelle;

struct LinkedField
{
    explicit LinkedField(bool sections)
    {
        if (sections) {
            for (int i = 0; i < kLinkCount; ++i)
                main.ProjectIni().writeString(QStringLiteral("LT1S1_") + linkEntry(i), QStringLiteral("SkiftTil"),
                                              QStringLiteral("3"));
        }
        main.ProjectIni().writeString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), allLinks());
        quorelle::bench::mustSucceed(main.ProjectIni().updateFile(), "writing the project");
        QDir().mkpath(main.DataFolder() + QStringLiteral("tekster"));
        QDir().mkpath(main.DataFolder() + QStringLiteral("lyd"));
        field.setObjectName(QStringLiteral("T1S1"));
        field.setPlainText(linkedText());
        main.SelectObject().Ctrl = &field;
    }

    void keyDown() { editor::Rich1KeyDown(&field, Qt::Key_A, {}); }
    void keyUp() { editor::Rich1KeyUp(&field, Qt::Key_A, {}); }

    test::FakeMainWindow main;
    controls::TRichEditWithLinks field{main.Form()};
};

} // namespace

int main(int argc, char **argv)
{
    registerTypingBenchmarks<LinkedField>();
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
