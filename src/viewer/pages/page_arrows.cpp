#include "viewer/pages/page_arrows.h"

#include "core/base/windows_color.h"
#include "core/files/path_resolver.h"
#include "core/project/ini_document.h"
#include "core/project/stored_sizes.h"
#include "viewer/base/main_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/project_scale.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace quorelle::viewer {

namespace {

QString mpIniPath()
{
    return ViewerAppDataFolder() + QStringLiteral("mp.ini");
}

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
    if (state.hasProject() && QFileInfo(picture).isFile()
        && !project.readBool(QStringLiteral("Project"), QStringLiteral("SArrows"), true)) {
        arrow = QImage(picture).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (arrow.isNull()) {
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
        arrow = DrawArrowPicture(size, core::colorFromWindows(color), pressed, back);
    }
    image->setPixmap(QPixmap::fromImage(arrow));
    placeArrow(image, back);
}

} // namespace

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
    int size = QFileInfo::exists(mp) ? core::ReadStoredExtent(core::IniDocument(mp), QStringLiteral("AB"), QStringLiteral("size"), 0)
                                     : ReadABSize(state.ProjectIni, main->width());
    size = core::FitArrowSize(ScaleToProject(size, state.ProjectScale, true), main->size());
    main->Frem()->resize(size, size);
    main->Tilbage()->resize(size, size);
    DrawViewerBackArrow(main->Tilbage(), false);
    DrawViewerForwardArrow(main->Frem(), false);
}

void UpdatePageArrows()
{
    TMainform *main = viewerWindows().Mainform;
    if (!main)
        return;
    const ViewerState &state = viewerState();
    const ArrowVisibility now{main->Frem()->isVisibleTo(main), main->Tilbage()->isVisibleTo(main)};
    const ArrowVisibility next = DecidePageArrows(state.ProjectIni, state.CurrentPage,
                                                  main->pnlSlut()->isVisibleTo(main), state.PageListIndex == 0, now);
    main->Frem()->setVisible(next.forward);
    main->Tilbage()->setVisible(next.back);
}

} // namespace quorelle::viewer
