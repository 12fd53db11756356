#include "core/text/render_rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include <memory>

namespace quorelle::core {

void RenderRichEditToCanvas(const QTextDocument &document, QPainter &canvas, int ppi)
{
    QPaintDevice *device = canvas.device();
    if (!device || ppi <= 0)
        return;
    QRect clip(0, 0, device->width(), device->height());
    if (canvas.hasClipping())
        clip = clip.intersected(canvas.clipBoundingRect().toAlignedRect());
    // The clip's right and bottom edges (exclusive) in twips, as the page and render rectangles.
    const qint64 twipsRight = qint64(clip.x() + clip.width()) * 1440 / ppi;
    const qint64 twipsBottom = qint64(clip.y() + clip.height()) * 1440 / ppi;
    const int width = int(twipsRight * device->logicalDpiX() / 1440);
    const int height = int(twipsBottom * device->logicalDpiY() / 1440);
    if (width <= 0 || height <= 0)
        return;

    std::unique_ptr<QTextDocument> page(document.clone());
    // A rich-edit control prints without an inner margin.
    page->setDocumentMargin(0);
    page->setTextWidth(width);
    canvas.save();
    canvas.setBackgroundMode(Qt::TransparentMode);
    page->drawContents(&canvas, QRectF(0, 0, width, height));
    canvas.restore();
}

} // namespace quorelle::core
