/*
 * Holds the editor's one page list and makes the texts and tiles shown for its pages. Captions are
 * looked up in the shared lists, while a tile is drawn only from the picture and name it is given.
 */
#include "editor/common/editor_page_list.h"

#include "core/text/translate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace quorelle::editor {

EditorPageList &pageList()
{
    static EditorPageList list;
    return list;
}

QString GetPageCaption(int page)
{
    return core::GetPageCaption(pageList().lists, page);
}

// The closing page is counted in but not numbered, hence the minus one: with 5 names and "Side"
// untranslated, the range reads Side1...Side4.
QString RenumberPagesCaption(int pageNames)
{
    const QString page = core::TranslateText(QStringLiteral("Side"));
    return core::TranslateText(QStringLiteral("Navngiv siderne som: '")) + page + QStringLiteral("1...") + page
           + QString::number(pageNames - 1) + QLatin1Char('\'');
}

void DrawPageTile(QLabel *tile, const QImage &picture, const QString &pageName)
{
    QPixmap pixmap(core::PageTileSize, core::PageTileSize);
    pixmap.fill(QApplication::palette().color(QPalette::Button));
    QPainter painter(&pixmap);
    const QRect place = core::PageThumbPictureRect(picture.size());
    // An empty rectangle means there is no picture to draw; the tile still gets its background and
    // name.
    if (!place.isEmpty()) {
        // A picture larger than its place is reduced smoothly before it is drawn.
        const bool larger = picture.width() > place.width() || picture.height() > place.height();
        const QImage drawn =
            larger ? picture.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : picture;
        painter.drawImage(place, drawn);
    }
    const QFontMetrics metrics(painter.font());
    // The white strip is as wide as the name itself, starting 10 pixels in and 15 above the tile's
    // lower edge.
    const QRect text(10, core::PageTileSize - 15, metrics.horizontalAdvance(pageName), metrics.height());
    painter.fillRect(text, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, pageName);
    // Painting has to end before the label takes the pixmap, which is still in use by the painter
    // until then.
    painter.end();
    tile->setPixmap(pixmap);
}

} // namespace quorelle::editor
