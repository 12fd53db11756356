/*
 * Turns a press without a pointer into the mouse signals of a page object. SendObjectPress tries
 * the object types one after another; the first cast that succeeds sends the signals through
 * sendBySignals and ends the chain of ||, so a control is served once at most. The signals are
 * emitted directly, without a QMouseEvent, so the widget's own mouse event handlers do not run.
 */
#include "controls/page/object_click.h"

#include "controls/moviehost/tsf_ole_control.h"
#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"

#include <QPointer>

namespace quorelle::controls {

namespace {

template <typename Control>
void sendBySignals(Control *control, ObjectPress press)
{
    // A slot may delete the control, so this guarded pointer is checked before each later emit.
    const QPointer<Control> alive(control);
    emit control->mouseDown(Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
    if (alive && press == ObjectPress::DownClickUp)
        emit control->click();
    if (alive)
        emit control->mouseUp(Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
}

template <typename Control>
bool sendIf(QWidget *control, ObjectPress press)
{
    auto *typed = qobject_cast<Control *>(control);
    if (!typed)
        return false;
    sendBySignals(typed, press);
    return true;
}

} // namespace

bool SendObjectPress(QWidget *control, ObjectPress press)
{
    if (!control)
        return false;
    // A TGif is a TImage2, a movie a TsfOleControl: each takes its base's signals.
    return sendIf<TImage2>(control, press) || sendIf<TManyShape>(control, press) || sendIf<TZelbutton>(control, press)
        || sendIf<TRichEditWithLinks>(control, press) || sendIf<TsfOleControl>(control, press)
        || sendIf<TWindowsMediaPlayer2>(control, press);
}

} // namespace quorelle::controls
