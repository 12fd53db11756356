#include "core/text/render_rich_text.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTextDocument>

using namespace quorelle::core;

namespace {

QImage render(int ppi, QSize size = QSize(200, 120))
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    document.setPlainText(QStringLiteral("Ord og flere ord og endnu flere ord som skal brydes over linjer"));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    RenderRichEditToCanvas(document, painter, ppi);
    return image;
}

/// The right-most and bottom-most columns and rows that hold ink, or -1.
QPoint inkExtent(const QImage &image)
{
    QPoint extent(-1, -1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                extent = QPoint(std::max(extent.x(), x), std::max(extent.y(), y));
    return extent;
}

} // namespace

TEST(RenderRichEditToCanvas, TextIsLaidOutInTheClipWithNothingBehindIt)
{
    const QImage image = render(96);
    const QPoint ink = inkExtent(image);
    ASSERT_GE(ink.x(), 0) << "text must be drawn";
    EXPECT_LT(ink.x(), 200);
    EXPECT_GT(ink.y(), 20) << "a long line wraps at the canvas width";
    EXPECT_EQ(qAlpha(image.pixel(199, 119)), 0) << "the background stays transparent";
}

// The clip is converted to twips at the given resolution and back at the canvas's: at twice
// the canvas's resolution the text gets half the width and half the height.
TEST(RenderRichEditToCanvas, ResolutionScalesTheLayoutRectangle)
{
    const QPoint ink = inkExtent(render(192));
    ASSERT_GE(ink.x(), 0);
    EXPECT_LT(ink.x(), 100);
    EXPECT_LT(ink.y(), 60);
}

TEST(RenderRichEditToCanvas, NonsenseResolutionDrawsNothing)
{
    EXPECT_EQ(inkExtent(render(0)), QPoint(-1, -1));
    EXPECT_EQ(inkExtent(render(100000)), QPoint(-1, -1));
}
