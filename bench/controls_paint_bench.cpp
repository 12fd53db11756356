// Repainting a page of page object controls: 100 shapes and buttons on a 1024 x 768 page.
#include "bench_support.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/zel_button.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace quorelle::controls;

namespace {

// A page that is rendered into a picture and not shown. The controls are children of the widget,
// which deletes them when the Page ends.
struct Page
{
    QWidget widget;
    // With mixed set, the shapes cycle through four surfaces and the surface argument is not used;
    // otherwise all shapes get that one surface.
    explicit Page(int shapes, int buttons, TSurfaceType surface, bool mixed)
    {
        widget.resize(1024, 768);
        widget.setAutoFillBackground(true);
        const TGPShapeType kinds[] = {gstRectangle, gstRoundRect, gstEllipse, gstDiamond, gstStar, gstTriangleUp};
        const TSurfaceType surfaces[] = {stBrushOpaque, stGradientFill, stBrush50PercentOpaque, stBrushTransparent};
        for (int i = 0; i < shapes; ++i) {
            auto *s = new TManyShape(&widget);
            // Ten shapes to a row in steps of 100 x 70: shape 37 lies at 700, 210. The last row of
            // 100 shapes starts at 630 and ends at 690, inside the page.
            s->setGeometry((i % 10) * 100, (i / 10) * 70, 90, 60);
            s->setShape(kinds[i % 6]);
            // Six kinds against four surfaces repeat as a pair after 12 shapes.
            s->setSurfaceType(mixed ? surfaces[i % 4] : surface);
            s->setBackColor(0x00A0FF);
            s->setGradientToColor(0xA25300);
            s->setShadowOrient(i % 3 == 0 ? soLowerRight : soNone);
            s->setShadowDepth(4);
        }
        for (int i = 0; i < buttons; ++i) {
            auto *b = new TZelbutton(&widget);
            // Buttons start at 400, below 50 shapes, whose last row ends at 280 + 60 = 340, so on
            // the mixed page the two groups do not overlap.
            b->setGeometry((i % 10) * 100 + 5, 400 + (i / 10) * 70, 86, 40);
            b->setCaption(QStringLiteral("Knap %1~linje to").arg(i));
            b->setColor(0xC0C0C0);
        }
    }

    void paint(QImage &target)
    {
        // Renders the child controls along with the widget, without a window on a display.
        widget.render(&target);
    }
};

void repaint(benchmark::State &state, Page &page)
{
    // One picture serves all rounds, so its allocation is not timed.
    QImage target(1024, 768, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        page.paint(target);
        benchmark::DoNotOptimize(target.bits());
    }
    // 100 is the number of controls on the page, so a caller must build a Page whose shapes and
    // buttons add up to 100, or the rate per item is wrong.
    state.SetItemsProcessed(state.iterations() * 100);
}

void BM_PageOf100ShapesAndButtons(benchmark::State &state)
{
    Page page(50, 50, stBrushOpaque, true);
    repaint(state, page);
}
BENCHMARK(BM_PageOf100ShapesAndButtons)->Unit(benchmark::kMillisecond);

void BM_PageOf100Shapes(benchmark::State &state)
{
    Page page(100, 0, TSurfaceType(state.range(0)), false);
    repaint(state, page);
    // Indexed by the TSurfaceType value, so the order must follow the enum from stBrushTransparent
    // on; a type added within the range registered below needs its label at the same place.
    static const char *names[] = {"transparent", "opaque", "image", "gradient", "screen50", "screen25"};
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_PageOf100Shapes)->DenseRange(stBrushTransparent, stBrush25PercentOpaque)->Unit(benchmark::kMillisecond);

void BM_PageOf100Buttons(benchmark::State &state)
{
    // Without shapes, the surface and the mixed flag have no effect here.
    Page page(0, 100, stBrushOpaque, false);
    repaint(state, page);
}
BENCHMARK(BM_PageOf100Buttons)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
