#include "controls/page/gaze_press.h"
#include "controls/page/object_click.h"

#include "controls/moviehost/flash_player_control2.h"
#include "controls/objects/image2.h"
#include "controls/objects/label2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/panel2.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/shape2.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

namespace quorelle::controls {

namespace {

void pressBySystemEvents(QWidget *control)
{
    const QPointer<QWidget> alive(control);
    const QPointF origin(0, 0);
    const QPointF global = control->mapToGlobal(origin);
    QMouseEvent down(QEvent::MouseButtonPress, origin, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &down);
    if (!alive)
        return;
    QMouseEvent up(QEvent::MouseButtonRelease, origin, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &up);
}

void press(QWidget *control)
{
    // A look is the whole click a switch's select gives: a memory card that is a picture or
    // a shape turns on its click, which a mouse-down and mouse-up alone would never reach.
    // A TGif is a TImage2 and is pressed like one.
    if (qobject_cast<TZelbutton *>(control) || qobject_cast<TImage2 *>(control) || qobject_cast<TManyShape *>(control)
        || qobject_cast<TRichEditWithLinks *>(control)) {
        ClickPageObject(control);
        return;
    }
    if (qobject_cast<TFlashPlayerControl2 *>(control)) {
        SendObjectPress(control, ObjectPress::DownUp);
        return;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->click();
        return;
    }
    // The other page objects are not pressed by a look.
    if (qobject_cast<TsfOleControl *>(control) || qobject_cast<TLabel2 *>(control) || qobject_cast<TPanel2 *>(control)
        || qobject_cast<TShape2 *>(control) || qobject_cast<TWindowsMediaPlayer2 *>(control))
        return;
    pressBySystemEvents(control);
}

} // namespace

void PressControlByClass(QWidget *control)
{
    if (!control)
        return;
    try {
        press(control);
    } catch (...) {
        // The press of one control must not end the program.
    }
}

} // namespace quorelle::controls
