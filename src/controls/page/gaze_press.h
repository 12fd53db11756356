#pragma once

class QWidget;

namespace quorelle::controls {

/// Presses a control that a look (or the gaze-control library) chose, by its class: button
/// objects (`TZelbutton`), picture objects (`TImage2`, also a `TGif`), shapes (`TManyShape`)
/// and text fields get the whole click of ClickPageObject (mouse-down, click, mouse-up);
/// movies report their mouse-down and mouse-up; each with the left button, no modifiers and
/// the point (0, 0). A push
/// or tool button (the media windows' buttons) is clicked; the other page objects are not
/// pressed; any other widget (a picture used as a button) gets a left press and release at
/// (0, 0). An exception from a handler is dropped. Nothing happens for nullptr.
void PressControlByClass(QWidget *control);

} // namespace quorelle::controls
