// The drag-and-drop templates at their largest sizes, run as the window runs them but
// without their 500 ms pauses: a series of 40 buttons under 40 targets (3,200 drop keys and
// 1,600 point events, with its feedback timelines) and any-target over 50 selected objects
// (50 hotspots and 2,500 point events). Each run starts from a fresh page.
#include "page_bench_main.h"

#include "bench_main_window.h"

#include "editor/access/automation_form.h"
#include "editor/access/pairs_cut_templates.h"
#include "editor/access/spell_template.h"
#include "editor/access/task_template_panels.h"
#include "editor/fake_main_window.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/project/open_project.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "media/wav_file.h"
#include "support/test_project.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using quorelle::test::FakeMainWindow;

// Lays the buttons out ten to a row, 70 apart across and 50 down: K23S1 gets left 210 and top 100.
// A count of 0 gives a page with an empty Objstr and no sections.
QString pageOfButtons(int count)
{
    QString objstr;
    QString sections;
    for (int i = 0; i < count; ++i) {
        objstr += QStringLiteral(" K%1S1").arg(i);
        // %1 stands both in the section name and in the caption, and the first arg() fills both
        // places.
        sections += QStringLiteral("[K%1S1]\nleft=%2\ntop=%3\nwidth=60\nheight=40\nCaption=%1\n")
                        .arg(i)
                        .arg(i % 10 * 70)
                        .arg(i / 10 * 50);
    }
    return QStringLiteral("[Side1]\nObjstr=") + objstr.trimmed() + QLatin1Char('\n') + sections;
}

std::unique_ptr<FakeMainWindow> templatePage(int buttons, int width)
{
    auto main = std::make_unique<FakeMainWindow>(pageOfButtons(buttons));
    main->setCurrentPage(1);
    main->setEditMode(true);
    main->Form()->resize(width, 768);
    for (int i = 0; i < buttons; ++i)
        main->addObject(QStringLiteral("K%1S1").arg(i));
    return main;
}

// Sets the waits to 0 and fills both sound fields from files written into this project. The caller
// owns the returned window and deletes it before the main window.
quorelle::editor::TfmAutomation *templateWindow(FakeMainWindow &main)
{
    auto *window = quorelle::editor::fmAutomation();
    window->FeedbackSettleMs = 0;
    window->HideShow->TemplateWaitMs = 0;
    window->DragDrop->TemplateWaitMs = 0;
    window->edRightSound->setText(
        main.project().writeDataFile(QStringLiteral("effekter/plop.wav"), quorelle::test::wavBytes(200)));
    window->edWrongSound->setText(
        main.project().writeDataFile(QStringLiteral("effekter/piano.wav"), quorelle::test::wavBytes(200)));
    return window;
}

void BM_DragSeriesOfFortyButtons(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The series makes its own buttons, so the page starts empty. Forty of them at 100 pixels
        // take 4,000 side by side, which leaves 600 of the 4,600 for gaps.
        auto main = templatePage(0, 4600);
        auto *window = templateWindow(*main);
        window->DragDrop->seCount->setValue(40);
        window->DragDrop->seWidth->setValue(100);
        window->DragDrop->seHeight->setValue(100);
        window->DragDrop->seTop->setValue(200);
        state.ResumeTiming();
        window->DragDrop->SpeedButton3Click();
        state.PauseTiming();
        // 40 buttons and 40 targets make at least 80 objects. A template that stopped early would
        // otherwise pass as a very fast run.
        if (main->meObject().size() < 80)
            state.SkipWithError("the series was not made");
        // The template window goes first, while the main window it worked on still exists.
        delete window;
        main.reset();
        // The clock must be running again when the body ends, because the next round begins by
        // pausing it.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DragSeriesOfFortyButtons)->Unit(benchmark::kMillisecond);

void BM_AnyTargetOverFiftyObjects(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto main = templatePage(50, 1024);
        auto *window = templateWindow(*main);
        // Selects all 50 buttons, the objects the template works on.
        main->selectList = main->meObject();
        state.ResumeTiming();
        window->DragDrop->lbDropOnArbitraryClick();
        state.PauseTiming();
        // 50 objects times 50 hotspots are 2,500 events, and with one space between neighbours
        // that makes 2,499 spaces. One event too few or too many fails the run.
        if (main->ProjectIni().readString(QStringLiteral("Side1"), QStringLiteral("PEvents"), QString()).count(QLatin1Char(' ')) !=
            2499)
            state.SkipWithError("the point events were not written");
        delete window;
        main.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnyTargetOverFiftyObjects)->Unit(benchmark::kMillisecond);


// Click and spell: ten words with QWERTY keyboards typed on the last page of a small project
// on the real main window, each making its page, 34 objects, its point timeline and the
// centred group (goal: under 10 s for the ten).
void BM_SpellTenWordsWithQwertyKeyboards(benchmark::State &state)
{
    using namespace quorelle;
    for (auto _ : state) {
        state.PauseTiming();
        auto main = std::make_unique<bench::BenchMainWindow>(QSize(1024, 768));
        main->form->setProjectScale(1.0);
        main->showPageOne();
        test::TestProject &project = main->project;
        auto *window = editor::fmAutomation();
        // templateWindow() takes only the fake main window, so the settings needed here are made
        // by hand; the other template waits keep their values.
        window->FeedbackSettleMs = 0;
        window->edRightSound->setText(project.writeDataFile(QStringLiteral("effekter/plop.wav"), test::wavBytes(200)));
        QStringList words;
        for (int i = 0; i < 10; ++i)
            words << QStringLiteral("ord%1").arg(i);
        // One word to a line, ord0 to ord9.
        window->meClickWrite->setPlainText(words.join(QLatin1Char('\n')));
        state.ResumeTiming();
        window->ClickSpell->btnClickWriteExClick();
        state.PauseTiming();
        // The list must hold one name more than the ten words.
        if (editor::pageList().lists.names.size() != 11)
            state.SkipWithError("the ten pages were not made");
        delete window;
        main.reset();
        state.ResumeTiming();
    }
}
// Three runs are fixed, as each one builds a whole main window and ten pages.
BENCHMARK(BM_SpellTenWordsWithQwertyKeyboards)->Unit(benchmark::kMillisecond)->Iterations(3);

// Cut fields: 20 fields in a grid of 5 x 4 over a 4000 x 3000 picture shown at 1000 x 750,
// each cut to a picture object of 800 x 750 pixels; the cut alone is timed.
QByteArray cutBenchPicture()
{
    // Drawn and encoded once, on the first call; later calls return a shared copy of the bytes.
    // All calls come while the clock is stopped.
    static const QByteArray bytes = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            // Each channel wraps at 256: pixel (300, 10) becomes red 44, green 10, blue 54.
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }();
    return bytes;
}

void BM_TwentyCutFieldsFromALargePicture(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto main = std::make_unique<FakeMainWindow>(QStringLiteral(
            "[Side1]\nObjstr=B1S1\n[B1S1]\nleft=0\ntop=0\nwidth=1000\nheight=750\nfileext=.png\n"));
        main->setCurrentPage(1);
        main->setEditMode(true);
        main->Form()->resize(1024, 768);
        main->project().writeDataFile(QStringLiteral("billeder/B1S1.png"), cutBenchPicture());
        QWidget *source = main->addObject(QStringLiteral("B1S1"));
        // The 4000 x 3000 picture is shown at a quarter of its size, so one screen pixel covers
        // four picture pixels in each direction.
        source->setGeometry(0, 0, 1000, 750);
        auto *window = templateWindow(*main);
        window->CutField->TemplateWaitMs = 0;
        for (int i = 0; i < 20; ++i) {
            // Adding a field leaves the new field as the selected control, which is how it is
            // fetched below. The picture must therefore be selected again before each further
            // field.
            main->SelectObject().Ctrl = source;
            window->CutField->lbAddCutFieldClick();
            QWidget *field = main->SelectObject().Ctrl;
            // Without a field the loop ends early, and the count of pieces after the cut then
            // reports the error.
            if (!field)
                break;
            // Field 7 lands in column 2 of row 1, at left 400 and top 187. 187 is 750 / 4 rounded
            // down, so the four rows end at 748, inside the picture.
            field->setGeometry(i % 5 * 200, i / 5 * 187, 200, 187);
        }
        // After the loop the last field is still the selected control, so list and control are
        // both set back to the picture that is to be cut.
        main->selectList = {QStringLiteral("B1S1")};
        main->SelectObject().Ctrl = source;
        state.ResumeTiming();
        window->CutField->lbExecuteCutClick();
        state.PauseTiming();
        int pieces = 0;
        // The source B1S1 begins with B too, so the 20 counts all such objects on the page,
        // including the source if it is still in the list.
        for (const QString &name : main->meObject())
            pieces += name.startsWith(QLatin1Char('B')) ? 1 : 0;
        if (pieces != 20)
            state.SkipWithError("the pieces were not made");
        delete window;
        main.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TwentyCutFieldsFromALargePicture)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
