// One key in a writable text field of the Viewer: a field of 100,000 characters with 1,000
// links, in a project file of 12,000 object sections of 12 keys (about 4 MB). Only the key-up is
// timed: it moves the links, renames their sections and sounds, stores the link list and
// saves the field's text.
//
// Run: build/bench/viewer_text_typing_bench
#include "linked_text_field.h"
#include "page_bench_main.h"

#include "controls/objects/rich_edit_with_links.h"
#include "core/project/ini_document.h"
#include "support/test_project.h"
#include "viewer/base/viewer_state.h"
#include "viewer/interaction/viewer_text_links.h"
#include "viewer/interaction/viewer_text_typing.h"
#include "viewer/objects/viewer_objects.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

using namespace quorelle;

constexpr int SectionCount = 12000;

/// The project file: 12,000 object sections of 12 keys, then the field and, when asked, a
/// section per link.
QString projectText(bool linkSections)
{
    QString ini;
    ini.reserve(4500000);
    for (int s = 0; s < SectionCount; ++s) {
        const QString name = QStringLiteral("B%1S%2").arg(s % 40).arg(s / 40 + 1);
        ini += QStringLiteral("[%1]\nleft=%2\ntop=%3\nwidth=%4\nheight=%5\nVisObjekt=1\nfileext=.png\n"
                              "LockedToObjekt=xyzv\nMusKlikVis=T%6S%7 K0S1 B1S1\nMusKlikSkiftTil=%8\n"
                              "Caption=Træk kortet med billedet af det grønne æble til den røde boks nr. %9\n"
                              "MusKlikLyd=lyd\\%1_klik.wav\n\n")
                   .arg(name)
                   .arg(100 + s % 700)
                   .arg(50 + s % 500)
                   .arg(200 + s % 300)
                   .arg(150 + s % 200)
                   .arg(s % 9)
                   .arg(s / 40 + 1)
                   .arg(s % 30 + 1)
                   .arg(s);
    }
    if (linkSections) {
        for (int i = 0; i < kLinkCount; ++i)
            ini += QStringLiteral("[LT1S1_%1]\nSkiftTil=3\n").arg(linkEntry(i));
    }
    return ini + QStringLiteral("[T1S1]\nReadonly=0\nLinkstr=") + allLinks() + QLatin1Char('\n');
}

struct LinkedField
{
    explicit LinkedField(bool linkSections)
        : project(projectText(linkSections))
    {
        viewer::resetViewerState();
        viewer::ViewerState &state = viewer::viewerState();
        state.ProjectFolder = project.folder();
        state.ProjectName = project.name();
        state.ProjectExt = QStringLiteral(".qtb");
        state.ProjectIni = core::IniDocument(project.projectFile());
        QDir().mkpath(project.dataFolder() + QStringLiteral("tekster"));
        QDir().mkpath(project.dataFolder() + QStringLiteral("lyd"));
        field.setObjectName(QStringLiteral("T1S1"));
        field.setPlainText(linkedText());
        viewer::viewerSelection().Ctrl = &field;
        viewer::LoadViewerTextLinks(&field, true);
    }

    ~LinkedField() { viewer::resetViewerState(); }

    void keyDown() { viewer::Rich1KeyDown(&field, Qt::Key_A, {}); }
    void keyUp() { viewer::Rich1KeyUp(&field, Qt::Key_A, {}); }

    test::TestProject project;
    controls::TRichEditWithLinks field;
};

} // namespace

int main(int argc, char **argv)
{
    registerTypingBenchmarks<LinkedField>();
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
