#pragma once

class QWidget;

namespace quorelle::viewer {

class TMainform;
struct TMyObject;

/// Gives the node its speaker button once: 80 x 80 on the main window, its bottom on the
/// object's bottom and its right edge 3 pixels left of the object, named "TT" + the object's
/// name, showing the picture of `imgSpeak`, hidden with a hidden object (`VisObjekt`).
void CreateSpeechButton(TMyObject &node);
/// Frees the speaker button of every object of the page.
void FreeSpeechButtons();

/// The speaker button's click: reads its object aloud (a text field its text, a picture its
/// text file's text or its `TTT`).
void btnZuzeRavaClick(QWidget *sender);
/// Entering a speaker button switches the warning beep off (leaving it, on again).
void btnZuzeRavaMouseEnter();

/// Shows the record and delete-sound buttons under `control`, or hides them.
void SetRecButtons(QWidget *control, bool show);
/// Record button: stops a running recording, refuses while the object has a click sound,
/// else records the object's click sound.
void btnRec1Click();
/// Delete-sound button: deletes the object's click sound after a question (not while a
/// recording runs).
void btnSletLydClick();

/// Connects the main window's recording buttons, makes the recorder and fills the mouse
/// road's recording-button entries.
void InstallViewerSpeechButtons(TMainform &form);

} // namespace quorelle::viewer
