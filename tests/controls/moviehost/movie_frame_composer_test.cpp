#include "controls/moviehost/movie_frame_composer.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace quorelle::controls;
using quorelle::core::TsfColor;

TEST(MovieFrameComposer, AlphaFromRenderingsOnBlackAndWhite)
{
    struct Case { TsfColor onBlack, onWhite, result; const char *what; };
    const Case cases[] = {
        {0xFF000000u, 0xFFFFFFFFu, 0x00000000u, "fully transparent"},
        {0xFF123456u, 0xFF123456u, 0xFF123456u, "opaque in both"},
        {0xFF404040u, 0xFFBFBFBFu, 0x80808080u, "half coverage of white"},
        {0xFF400000u, 0xFFBF7F7Fu, 0x80800000u, "half coverage of red"},
        // A channel that came out darker on white counts as no difference instead of
        // wrapping round to an almost transparent pixel.
        {0xFF1020C8u, 0xFF102064u, 0xFF1020C8u, "noisy blue"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MovieFrameComposer::AlphaFromBlackAndWhite(c.onBlack, c.onWhite), c.result)
            << c.what << " " << std::hex << MovieFrameComposer::AlphaFromBlackAndWhite(c.onBlack, c.onWhite);
}

namespace {

// Draws a colour over the whole bounds it is given, counting its calls.
struct Painter
{
    QColor colour;
    int calls = 0;
    MovieFrameComposer::DrawObject object()
    {
        return [this](QPainter *p, const QRect &, MovieDrawAspect) {
            ++calls;
            p->fillRect(QRect(0, 0, 40, 30), colour);
        };
    }
};

} // namespace

TEST(MovieFrameComposer, DirtyRectangleOnlyChangesThatRectangle)
{
    MovieFrameComposer c;
    c.SetSize(40, 30);
    c.CaptureBackground(false, 0x0000FF); // opaque red background
    Painter blue{QColor(0, 0, 255)};
    c.Compose(nullptr, blue.object());
    EXPECT_EQ(c.Frame()->GetPixel(5, 5), 0xFF0000FFu);

    Painter green{QColor(0, 255, 0)};
    const QRect dirty(10, 10, 5, 4);
    c.Compose(&dirty, green.object());
    EXPECT_EQ(c.Frame()->GetPixel(10, 10), 0xFF00FF00u);
    EXPECT_EQ(c.Frame()->GetPixel(14, 13), 0xFF00FF00u);
    EXPECT_EQ(c.Frame()->GetPixel(15, 13), 0xFF0000FFu);
    EXPECT_EQ(c.Frame()->GetPixel(9, 10), 0xFF0000FFu);

    // Content alone is drawn on transparent black.
    const QImage content = c.RenderContent(green.object());
    EXPECT_EQ(content.size(), QSize(40, 30));
    EXPECT_EQ(content.pixel(0, 0), 0xFF00FF00u);
}
