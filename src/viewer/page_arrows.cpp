/*
 * Sizes, draws and places the two page-turn arrows and decides which of them show.
 * SizeViewerArrows resizes both labels first, because drawing takes its size from the label and
 * placing measures from it; each drawing ends by moving the label. Colours and size come from the
 * project unless mp.ini is present, and the back arrow must be drawn before the forward one, which
 * removes that file. Visibility is separate: UpdatePageArrows collects the present state,
 * DecidePageArrows applies the project's rules without touching a widget, and the result is set on
 * the labels.
 */
#include "viewer/page_arrows.h"

#include "core/ini_document.h"
#include "core/path_resolver.h"
#include "viewer/main_form.h"
#include "viewer/project_scale.h"
#include "viewer/viewer_state.h"
#include "viewer/viewer_utilities.h"
#include "viewer/viewer_windows.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace quorelle::viewer {

namespace {

constexpr int kDefaultArrowColor = 0x804000;

QString pageSection(int page)
{
    return QStringLiteral("Side") + QString::number(page);
}

QString mpIniPath()
{
    return ViewerAppDataFolder() + QStringLiteral("mp.ini");
}

/// The bevel lines of a page-turn triangle over the points p1, p2, p3.
void drawArrowEdges(QPainter &painter, QPoint p1, QPoint p2, bool pressed, QPoint p3)
{
    // Pressing swaps the bevel: the edge from p1 to p3 goes from white to black, and the other two
    // go from black to yellow.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(pressed ? Qt::black : Qt::white, 1));
    painter.drawLine(p1, p3);
    painter.setPen(QPen(pressed ? Qt::yellow : Qt::black, 1));
    painter.drawLine(p1, p2);
    painter.drawLine(p2, p3);
}

// Places the label within its parent, so it needs the label's final size. In an 800 x 600 parent
// at scale 1 with no stored place, a 57 pixel forward arrow lands at (723, 523), which leaves 20
// pixels to the right and below.
void placeArrow(QLabel *image, bool back)
{
    QWidget *parent = image->parentWidget();
    if (!parent)
        return;
    const ViewerState &state = viewerState();
    const core::IniDocument &project = state.ProjectIni;
    const double scale = state.ProjectScale;
    const int clientWidth = parent->width();
    const int clientHeight = parent->height();
    const QString arrows = QStringLiteral("Arrows");
    const int margin = ScaleToProject(20, scale);
    int top = clientHeight - image->height() - margin;
    int left;
    // Top alone switches to the stored place; a Left without it is ignored. Left counts from the
    // left edge for the back arrow and from the right edge for the forward one, so one value
    // places both: 30 puts 57 pixel arrows at 30 and 713 in an 800 wide parent at scale 1.
    if (project.valueExists(arrows, QStringLiteral("Top"))) {
        top = ScaleToProject(project.readInteger(arrows, QStringLiteral("Top"), top), scale);
        if (back)
            left = ScaleToProject(project.readInteger(arrows, QStringLiteral("Left"), 20), scale);
        else
            left = clientWidth - image->width()
                - ScaleToProject(project.readInteger(arrows, QStringLiteral("Left"), margin), scale);
    } else {
        left = back ? margin : clientWidth - image->width() - margin;
    }
    image->move(left, top);
}

void drawArrow(QLabel *image, bool pressed, bool back)
{
    if (!image)
        return;
    const ViewerState &state = viewerState();
    const core::IniDocument &project = state.ProjectIni;
    const QSize size = image->size();
    const QString picture =
        core::resolvePath(state.dataFolder(), back ? QStringLiteral("billeder/left.png") : QStringLiteral("billeder/right.png"));
    QImage arrow;
    // SArrows counts as true when absent, so the project's own pictures are used only where it is
    // explicitly false. They look the same pressed or not.
    if (state.hasProject() && QFileInfo(picture).isFile()
        && !project.readBool(QStringLiteral("Project"), QStringLiteral("SArrows"), true)) {
        arrow = QImage(picture).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // This also catches a picture file that exists but cannot be decoded; the drawn triangle then
    // takes its place.
    if (arrow.isNull()) {
        // The project's colour is read first because it is the fallback for an mp.ini that lacks
        // the key.
        int color = back ? ReadLColor(project) : ReadRColor(project);
        const QString mp = mpIniPath();
        if (QFileInfo::exists(mp)) {
            const core::IniDocument passed(mp);
            color = passed.readInteger(QStringLiteral("AB"), back ? QStringLiteral("LColor") : QStringLiteral("RColor"),
                                       color);
            // The colours a starting project passed on hold for the first drawing only;
            // the back arrow is drawn first.
            if (!back && !QFile::remove(mp))
                qWarning("Could not remove %s", qPrintable(mp));
        }
        arrow = DrawArrowPicture(size, ColorFromStored(color), pressed, back);
    }
    image->setPixmap(QPixmap::fromImage(arrow));
    // Placing follows each drawing, so the arrow keeps its margin after a change of size.
    placeArrow(image, back);
}

} // namespace

QColor ColorFromStored(int stored)
{
    // Red sits in the lowest byte, the reverse of a QRgb: 0x804000 gives red 0, green 64 and blue
    // 128.
    return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

int ReadLColor(const core::IniDocument &project)
{
    // The [ArrowColor] value only serves as the default for the [AB] one, so LColor wins when both
    // are stored.
    const int fallback = project.readInteger(QStringLiteral("ArrowColor"), QStringLiteral("Tilbage"), kDefaultArrowColor);
    return project.readInteger(QStringLiteral("AB"), QStringLiteral("LColor"), fallback);
}

int ReadRColor(const core::IniDocument &project)
{
    const int fallback = project.readInteger(QStringLiteral("ArrowColor"), QStringLiteral("Frem"), kDefaultArrowColor);
    return project.readInteger(QStringLiteral("AB"), QStringLiteral("RColor"), fallback);
}

int ReadABSize(const core::IniDocument &project, int clientWidth)
{
    // The fallback is an integer division: a client width of 800 gives 57. A stored PilFremWidth
    // replaces it, and [AB] size overrides both.
    const int fallback = project.readInteger(QStringLiteral("Siden"), QStringLiteral("PilFremWidth"), clientWidth / 14);
    return project.readInteger(QStringLiteral("AB"), QStringLiteral("size"), fallback);
}

// Paints the triangle on a magenta ground and then turns that ground transparent. The painter has
// no antialiasing switched on, so the edges do not blend with the magenta and an exact comparison
// finds the whole ground.
QImage DrawArrowPicture(QSize size, const QColor &color, bool pressed, bool back)
{
    const int w = size.width();
    const int h = size.height();
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    {
        // The painter has its own block so that it has finished with the picture before the
        // conversion below.
        QPainter painter(&picture);
        QPolygon outline;
        QPolygon inset;
        if (back) {
            outline << QPoint(w - 3, 3) << QPoint(w - 3, h - 3) << QPoint(3, h / 2);
            // The inset lies a few pixels inside the outline, which leaves the thick black border
            // visible around the filled area. At 60 x 60 the outline's tip is at (3, 30) and the
            // inset's at (6, 30).
            inset << QPoint(w - 5, 6) << QPoint(w - 5, h - 5) << QPoint(6, h / 2);
        } else {
            outline << QPoint(3, 3) << QPoint(w - 3, h / 2) << QPoint(3, h - 3);
            inset << QPoint(5, 6) << QPoint(w - 6, h / 2) << QPoint(5, h - 6);
        }
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(outline);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(color);
        painter.drawPolygon(inset);
        // The order of the points decides which edge is the light one: the upper slope on the back
        // arrow, the upright left side on the forward arrow.
        drawArrowEdges(painter, inset.at(0), inset.at(1), pressed, inset.at(2));
    }
    QImage transparent = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb magenta = qRgb(255, 0, 255);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(transparent.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The alpha byte is masked off, since the conversion from RGB32 has made it opaque.
            if ((line[x] & 0xFFFFFF) == (magenta & 0xFFFFFF))
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return transparent;
}

void DrawViewerBackArrow(QLabel *image, bool pressed)
{
    drawArrow(image, pressed, true);
}

void DrawViewerForwardArrow(QLabel *image, bool pressed)
{
    drawArrow(image, pressed, false);
}

void SizeViewerArrows()
{
    TMainform *main = viewerWindows().Mainform;
    if (!main)
        return;
    const ViewerState &state = viewerState();
    const QString mp = mpIniPath();
    // When mp.ini exists, the project's size is not consulted. A file without the key gives 0,
    // which the minimum of 30 below then replaces.
    int size = QFileInfo::exists(mp) ? core::IniDocument(mp).readInteger(QStringLiteral("AB"), QStringLiteral("size"), 0)
                                     : ReadABSize(state.ProjectIni, main->width());
    // Rounding up adds 0.5 before rounding: 57 at scale 1.25 is 71.25, then 71.75, and gives 72.
    size = qMax(30, ScaleToProject(size, state.ProjectScale, true));
    main->Frem()->resize(size, size);
    main->Tilbage()->resize(size, size);
    DrawViewerBackArrow(main->Tilbage(), false);
    DrawViewerForwardArrow(main->Frem(), false);
}

// Starts from the current visibility, so a path that sets nothing leaves an arrow as it is. That
// is how most rules treat the time while the end panel is shown.
ArrowVisibility DecidePageArrows(const core::IniDocument &project, int page, bool endPanelShown,
                                 bool firstPageOfList, ArrowVisibility current)
{
    const QString pile = QStringLiteral("SideskiftPile");
    const QString side = pageSection(page);
    ArrowVisibility v = current;

    // The mere presence of either key selects these rules, even with the value false. HideAll is
    // tested before ShowAll; when both are false, the page's own HideRight and HideLeft decide.
    if (project.valueExists(pile, QStringLiteral("HideAll")) || project.valueExists(pile, QStringLiteral("ShowAll"))) {
        // The rules of older projects.
        if (project.readBool(pile, QStringLiteral("HideAll"), false)) {
            v.forward = false;
            v.back = false;
        } else if (project.readBool(pile, QStringLiteral("ShowAll"), false)) {
            if (!endPanelShown) {
                v.forward = true;
                v.back = true;
            }
            if (firstPageOfList)
                v.back = false;
        } else {
            // Here an explicit hide works even while the end panel is shown; only showing waits
            // until it is gone.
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

    // The two branches differ in the default for a missing hide key: false shows the arrow here,
    // true hides it below.
    if (project.readBool(pile, QStringLiteral("ShowAllArrows"), true)) {
        if (!endPanelShown) {
            v.forward = !project.readBool(side, QStringLiteral("HideRight"), false);
            v.back = !project.readBool(side, QStringLiteral("HideLeft"), false);
        }
    } else if (!endPanelShown) {
        // Only an explicit "not hidden" shows an arrow here.
        v.forward = !project.readBool(side, QStringLiteral("HideRight"), true);
        v.back = !project.readBool(side, QStringLiteral("HideLeft"), true);
    }
    // Under these rules the first page loses its back arrow even while the end panel is shown.
    if (firstPageOfList)
        v.back = false;
    return v;
}

void UpdatePageArrows()
{
    TMainform *main = viewerWindows().Mainform;
    if (!main)
        return;
    const ViewerState &state = viewerState();
    // isVisibleTo disregards whether the main window itself is shown, so the arrows' own state is
    // read correctly before the window appears.
    const ArrowVisibility now{main->Frem()->isVisibleTo(main), main->Tilbage()->isVisibleTo(main)};
    const ArrowVisibility next = DecidePageArrows(state.ProjectIni, state.CurrentPage,
                                                  main->pnlSlut()->isVisibleTo(main), state.PageListIndex == 0, now);
    main->Frem()->setVisible(next.forward);
    main->Tilbage()->setVisible(next.back);
}

} // namespace quorelle::viewer
