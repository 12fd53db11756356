/*
 * Reads the page arrows' colours and size, draws them and the end panel's buttons, and decides
 * which arrows a page shows. A stored size is scaled to the window and then clamped before it is
 * used for drawing. Visibility follows one of two rule sets, picked by which keys the project
 * holds, and starts from the caller's current state, which survives where no rule applies.
 */
#include "core/play/page_arrows.h"

#include "core/base/project_scale.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/project/stored_sizes.h"

#include <QPainter>

#include <QPolygon>
#include <algorithm>

namespace quorelle::core {

namespace {

constexpr int kDefaultArrowColor = 0x804000;

} // namespace

int ReadLColor(const IniDocument &project)
{
    // The [ArrowColor] value only serves as the default for [AB], so `LColor` wins when both are
    // stored.
    const int fallback = project.readInteger(QStringLiteral("ArrowColor"), QStringLiteral("Tilbage"), kDefaultArrowColor);
    return project.readInteger(QStringLiteral("AB"), QStringLiteral("LColor"), fallback);
}

int ReadRColor(const IniDocument &project)
{
    const int fallback = project.readInteger(QStringLiteral("ArrowColor"), QStringLiteral("Frem"), kDefaultArrowColor);
    return project.readInteger(QStringLiteral("AB"), QStringLiteral("RColor"), fallback);
}

int ReadABSize(const IniDocument &project, int clientWidth)
{
    // With neither size stored, a client 1024 wide gives 1024 / 14 = 73.
    const int fallback = ReadStoredExtent(project, QStringLiteral("Siden"), QStringLiteral("PilFremWidth"), clientWidth / 14);
    return ReadStoredExtent(project, QStringLiteral("AB"), QStringLiteral("size"), fallback);
}

int FitArrowSize(int stored, QSize client)
{
    // The outer maximum keeps the upper bound from dropping below 30, which `std::clamp` requires.
    // An 800 x 600 window allows up to 300; a 50 x 40 one gives 30.
    const int widest = std::max(30, std::min(client.width(), client.height()) / 2);
    return std::clamp(stored, 30, widest);
}

int PlayArrowSide(const IniDocument &project, QSize window, double scale)
{
    // Scaled first, so that the limits apply to real window pixels.
    return FitArrowSize(scaleToProject(scale, ReadABSize(project, window.width()), true), window);
}

// The order of the points sets the relief: a to c is the lit edge, the other two lie in shade, and
// pressing swaps light and dark.
void DrawArrowEdges(QImage &picture, QPoint a, QPoint b, QPoint c, bool pressed)
{
    QPainter painter(&picture);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(pressed ? Qt::black : Qt::white, 1));
    painter.drawLine(a, c);
    painter.setPen(QPen(pressed ? Qt::yellow : Qt::black, 1));
    painter.drawLine(a, b);
    painter.drawLine(b, c);
}

QImage DrawArrowPicture(QSize size, const QColor &color, bool pressed, bool back)
{
    const int w = size.width();
    const int h = size.height();
    if (!IsDrawableSize(size))
        return QImage();
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        return QImage();
    // The painting below is not antialiased, so edge pixels do not blend with the magenta and the
    // exact comparison at the end finds the whole background.
    picture.fill(Qt::magenta);
    QPolygon inner;
    {
        // The block ends this painter before `DrawArrowEdges` opens its own, as an image takes one
        // active painter at a time.
        QPainter painter(&picture);
        QPolygon outline;
        if (back) {
            outline << QPoint(w - 3, 3) << QPoint(w - 3, h - 3) << QPoint(3, h / 2);
            inner << QPoint(w - 5, 6) << QPoint(w - 5, h - 5) << QPoint(6, h / 2);
        } else {
            outline << QPoint(3, 3) << QPoint(w - 3, h / 2) << QPoint(3, h - 3);
            inner << QPoint(5, 6) << QPoint(w - 6, h / 2) << QPoint(5, h - 6);
        }
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(outline);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(color);
        painter.drawPolygon(inner);
    }
    DrawArrowEdges(picture, inner.at(0), inner.at(1), inner.at(2), pressed);
    // Magenta is the key colour: those pixels must show the page through them.
    QImage transparent = picture.convertToFormat(QImage::Format_ARGB32);
    if (transparent.isNull())
        return QImage();
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(transparent.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The mask drops the alpha byte, so only the colour is compared.
            if ((line[x] & 0xFFFFFF) == 0xFF00FF)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return transparent;
}

QImage EndPanelPicture(int button, QSize size, const QColor &arrowColour)
{
    if (button == 0)
        return DrawArrowPicture(size, arrowColour, false, true);
    if (!IsDrawableSize(size))
        return QImage();
    QImage picture(size, QImage::Format_ARGB32);
    if (picture.isNull())
        return QImage();
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    const int w = size.width();
    const int h = size.height();
    if (button == 1) {
        // Back to the first page: a bar before the back arrow.
        painter.setBrush(arrowColour);
        painter.drawRect(QRect(w / 8, h / 8, w / 8, h - h / 4));
        // At a width of 80 the bar covers 10 to 20, the tip is at 30 and the arrow's back at 70,
        // which leaves a gap between bar and tip.
        painter.drawPolygon(QPolygon({QPoint(w - w / 8, h / 8), QPoint(w - w / 8, h - h / 8), QPoint(w / 4 + w / 8, h / 2)}));
    } else {
        painter.setBrush(QColor(0xC0, 0x10, 0x10));
        painter.drawRect(QRect(w / 6, h / 6, w - w / 3, h - h / 3));
    }
    return picture;
}

ArrowVisibility DecidePageArrows(const IniDocument &project, int page, bool endPanelShown, bool firstPageOfList,
                                 ArrowVisibility current, bool *oldRules)
{
    const QString pile = QStringLiteral("SideskiftPile");
    const QString side = pageSection(page);
    ArrowVisibility v = current;
    // The mere presence of either key selects the old rules, even if its value is false; `HideAll`
    // then goes before `ShowAll`, and that before the page's own keys.
    const bool old =
        project.valueExists(pile, QStringLiteral("HideAll")) || project.valueExists(pile, QStringLiteral("ShowAll"));
    if (oldRules)
        *oldRules = old;

    if (old) {
        if (project.readBool(pile, QStringLiteral("HideAll"), false)) {
            v.forward = false;
            v.back = false;
        } else if (project.readBool(pile, QStringLiteral("ShowAll"), false)) {
            // While the end panel is shown, arrows are not switched on; they keep the caller's
            // state.
            if (!endPanelShown) {
                v.forward = true;
                v.back = true;
            }
            if (firstPageOfList)
                v.back = false;
        } else {
            // A page's hide key works even with the end panel shown; only showing waits until the
            // panel is gone.
            if (project.readBool(side, QStringLiteral("HideRight"), false))
                v.forward = false;
            else if (!endPanelShown)
                v.forward = true;
            if (project.readBool(side, QStringLiteral("HideLeft"), false)) {
                v.back = false;
            } else if (!endPanelShown) {
                v.back = true;
                if (firstPageOfList)
                    v.back = false;
            }
        }
        return v;
    }

    // Pages show their arrows unless they hide them, or (ShowAllArrows false) hide them
    // unless they show them.
    const bool hiddenByDefault = !project.readBool(pile, QStringLiteral("ShowAllArrows"), true);
    if (!endPanelShown) {
        // The default decides for pages without the key: with `ShowAllArrows` false a missing
        // `HideRight` reads as true, and a page shows its arrow by storing false.
        v.forward = !project.readBool(side, QStringLiteral("HideRight"), hiddenByDefault);
        v.back = !project.readBool(side, QStringLiteral("HideLeft"), hiddenByDefault);
    }
    // Outside the panel check, so the first page loses its back arrow even while the panel is
    // shown.
    if (firstPageOfList)
        v.back = false;
    return v;
}

} // namespace quorelle::core
