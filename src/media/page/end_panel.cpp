/*
 * Turns the window into the closing page. ShowEndPanel colours the form and the page surface,
 * moves the page list to its end, then sizes, centres and shows the panel and hides the arrows.
 * Without a form nothing happens at all; a missing surface, panel, button or arrow only skips its
 * own step.
 */
#include "media/page/end_panel.h"

#include "controls/objects/many_shape.h"
#include "controls/services/center_control.h"
#include "core/base/windows_color.h"
#include "core/play/page_arrows.h"
#include "core/play/page_targets.h"
#include "media/page/page_turn_host.h"

#include <QPalette>
#include <QPixmap>
#include <QPushButton>

namespace quorelle::media {

namespace {

void paintClosingColour(PageTurnHost &host)
{
    // The palette needs a QColor, while the shape's setters further down take the Windows colour
    // value as it is.
    const QColor closing = core::colorFromWindows(core::kEndPanelColor);
    QWidget *form = host.form();
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, closing);
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    QWidget *surface = host.pageSurface();
    if (!surface)
        return;
    surface->setPalette(palette);
    // A shape surface has colours and a picture of its own besides the palette, so these are set
    // too; the null image takes the page's background picture away.
    if (auto *shape = qobject_cast<controls::TManyShape *>(surface)) {
        shape->setForeColor(core::kEndPanelColor);
        shape->setBackColor(core::kEndPanelColor);
        shape->setGradientToColor(core::kEndPanelColor);
        shape->setImage(QImage());
        shape->setSurfaceType(controls::stBrushTransparent);
    }
}

void layOutPanel(PageTurnHost &host, QWidget *panel)
{
    const int g = host.gazeButtonSize();
    // Three buttons with two gaps of 10: a gaze size of 100 makes the panel 320 wide, with buttons
    // at 0, 110 and 220. Zero or less leaves the panel and its buttons at their present size.
    if (g > 0)
        panel->resize(3 * g + 20, g);
    const QColor arrow = core::colorFromWindows(core::ReadLColor(host.projectIni()));
    // The index also selects the picture in EndPanelPicture, so the order of these names must
    // match the order of the pictures there.
    const char *buttons[] = {"btnBack", "btnForfra", "btnStop2"};
    for (int i = 0; i < 3; ++i) {
        auto *button = panel->findChild<QPushButton *>(QLatin1String(buttons[i]));
        if (!button)
            continue;
        if (g > 0)
            button->setGeometry(i * (g + 10), 0, g, g);
        // Measured after setGeometry so that it follows the gaze size. The icon is 16 pixels
        // smaller than the button each way and at least 1, so a tiny button still asks for a valid
        // picture.
        const QSize picture(qMax(1, button->width() - 16), qMax(1, button->height() - 16));
        button->setIcon(QPixmap::fromImage(core::EndPanelPicture(i, picture, arrow)));
        button->setIconSize(picture);
    }
}

} // namespace

void ShowEndPanel(PageTurnHost &host)
{
    QWidget *form = host.form();
    if (!form)
        return;
    paintClosingColour(host);
    // An empty page list gives 0 here, not -1.
    host.setPageListIndex(qMax(0, host.pageListLength() - 1));
    if (QWidget *panel = host.endPanel()) {
        // Comes before centring, because laying out may change the panel's width and height.
        layOutPanel(host, panel);
        controls::CenterControlInForm(panel, form);
        panel->show();
        panel->raise();
    }
    for (QWidget *arrow : host.arrows()) {
        if (arrow)
            arrow->hide();
    }
}

} // namespace quorelle::media
