#include "controls/page/gaze_press.h"

#include "controls/objects/gif.h"
#include "controls/objects/image2.h"
#include "controls/objects/label2.h"
#include "controls/objects/many_shape.h"
#include "controls/moviehost/flash_player_control2.h"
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

enum class Press { DownUp, DownClickUp };

template <typename Control>
void pressBySignals(Control *control, Press press)
{
    const QPointer<Control> alive(control);
    emit control->mouseDown(Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
    // A handler may take the control away (a page change); what follows is then not sent.
    if (alive && press == Press::DownClickUp)
        emit control->click();
    if (alive)
        emit control->mouseUp(Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
}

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
    // First match wins: a TGif is a TImage2 and is pressed like one.
    if (auto *image = qobject_cast<TImage2 *>(control))
        return pressBySignals(image, Press::DownUp);
    if (auto *shape = qobject_cast<TManyShape *>(control))
        return pressBySignals(shape, Press::DownUp);
    if (auto *button = qobject_cast<TZelbutton *>(control))
        return pressBySignals(button, Press::DownClickUp);
    if (auto *text = qobject_cast<TRichEditWithLinks *>(control))
        return pressBySignals(text, Press::DownUp);
    if (auto *movie = qobject_cast<TFlashPlayerControl2 *>(control))
        return pressBySignals(movie, Press::DownUp);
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
