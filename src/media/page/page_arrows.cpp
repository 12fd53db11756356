/*
 * Paints, places and shows the two page-turn arrows through a host that supplies the widgets, the
 * project and the program's own rules. DrawArrow tries the project's picture first, falls back to
 * the drawn arrow, fits the label to the result and then places it. UpdatePageArrows deals only
 * with visibility and leaves the decision to core::DecidePageArrows.
 */
#include "media/page/page_arrows.h"

#include "core/base/windows_color.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/resampling.h"
#include "core/play/page_arrows.h"
#include "core/project/ini_document.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

#include <climits>
#include <cmath>

namespace quorelle::media {

PageArrowsHost::~PageArrowsHost() = default;

int PageArrowsHost::arrowColor(bool back)
{
    return back ? core::ReadLColor(projectIni()) : core::ReadRColor(projectIni());
}

namespace {

/// The project's own arrow picture at the arrow's width, or a null image when the project
/// draws its arrows or has no such picture.
QImage projectArrowPicture(PageArrowsHost &host, bool back, QSize size)
{
    // SArrows counts as true when absent, so a project must store false before its own pictures
    // are used.
    if (host.dataFolder().isEmpty()
        || host.projectIni().readBool(QStringLiteral("Project"), QStringLiteral("SArrows"), true))
        return QImage();
    const QString path = core::resolvePath(host.dataFolder(),
                                           back ? QStringLiteral("billeder/left.png") : QStringLiteral("billeder/right.png"));
    if (!core::IsProjectDataFile(host.dataFolder(), path))
        return QImage();
    core::pictures::PngPicture png;
    // The isEmpty test also protects the division by the picture's height below.
    if (!core::pictures::LoadPictureAsPng(path, png) || png.isEmpty())
        return QImage();
    int height = size.height();
    if (host.keepPictureProportions()) {
        // The width is fixed and the height follows: a 200x100 picture has ratio 2, so an arrow 60
        // wide becomes 30 high. Without this the picture is stretched to the size given.
        const double ratio = double(png.width()) / png.height();
        height = int(std::lround(size.width() / ratio));
    }
    core::pictures::ResizePng(png, size.width(), height);
    return png.toImage();
}

void placeArrow(PageArrowsHost &host, QLabel *arrow, bool back)
{
    const QWidget *form = host.form();
    if (!form)
        return;
    const core::IniDocument &project = host.projectIni();
    const QString section = QStringLiteral("Arrows");
    // Both arrows sit on the back arrow's line, each as far from its own edge.
    const QWidget *line = host.backArrow() ? host.backArrow() : arrow;
    const int margin = host.scaled(20);
    // INT_MIN stands for "not stored", so a stored 0 or a negative place still counts as the
    // author's choice.
    const int storedTop = project.readInteger(section, QStringLiteral("Top"), INT_MIN);
    const int top = storedTop == INT_MIN ? form->height() - line->height() - margin : host.scaled(storedTop);
    int distance = margin;
    // A host that wants Left only beside Top keeps the plain margin when Top is missing, even if
    // Left is stored.
    if (!host.leftOnlyWithTop() || project.valueExists(section, QStringLiteral("Top")))
        distance = host.scaled(project.readInteger(section, QStringLiteral("Left"), 20));
    // The same distance is mirrored for the forward arrow: on a form 800 wide, an arrow 50 wide at
    // distance 20 starts at 730.
    arrow->move(back ? distance : form->width() - arrow->width() - distance, top);
}

bool shown(const QWidget *widget)
{
    // isHidden reports the widget's own state. isVisible would also be false while the window
    // around it is not shown yet, and the arrows would be judged wrongly then.
    return widget && !widget->isHidden();
}

} // namespace

void DrawArrow(PageArrowsHost &host, QLabel *arrow, bool pressed, bool back)
{
    if (!arrow)
        return;
    const int width = arrow->width();
    // With proportions kept, the height starts from the width and not from the label, whose height
    // an earlier picture may have changed. A drawn arrow is then square.
    const QSize size(width, host.keepPictureProportions() ? width : arrow->height());
    QImage picture = projectArrowPicture(host, back, size);
    // The pressed state affects only the drawn arrow; a project picture looks the same either way.
    if (picture.isNull() && width > 0)
        picture = core::DrawArrowPicture(size, core::colorFromWindows(host.arrowColor(back)), pressed, back);
    if (!picture.isNull()) {
        arrow->setPixmap(QPixmap::fromImage(picture));
        // Must come before placeArrow, which reckons with the label's width and height.
        arrow->resize(width, picture.height());
    }
    placeArrow(host, arrow, back);
}

void UpdatePageArrows(PageArrowsHost &host)
{
    if (host.arrowsFrozen())
        return;
    QWidget *forward = host.forwardArrow();
    QWidget *back = host.backArrow();
    bool olderRules = false;
    // Both present states are read before either arrow is changed, so the decision does not depend
    // on the order of the two calls below.
    const core::ArrowVisibility next =
        core::DecidePageArrows(host.projectIni(), host.currentPage(), shown(host.endPanel()), host.pageListIndex() == 0,
                               {shown(forward), shown(back)}, &olderRules);
    if (forward)
        forward->setVisible(next.forward);
    if (back)
        back->setVisible(next.back);
    // Reported last, so the host finds both arrows already in their new state.
    if (olderRules)
        host.olderArrowRulesApplied();
}

} // namespace quorelle::media
