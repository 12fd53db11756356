#pragma once

#include <QString>

class QWidget;

namespace quorelle::editor {

/// One node of the current page's object list, singly linked through `PNext`; list order is
/// stacking order, back-most first. The main window owns the nodes; the widgets belong to
/// the page.
struct TMyObject
{
    TMyObject *PNext = nullptr;
    /// The object's name: its section in the project file and the stem of its files.
    QString Navn;
    /// The object's control on the page.
    QWidget *AObject = nullptr;
    /// Panel that shows a button's animation; owns `ButtonGif`.
    QWidget *MultiFunctionPanel = nullptr;
    /// The button animation's GIF control.
    QWidget *ButtonGif = nullptr;
    /// True while the four selection points exist.
    bool SPointsCreated = false;
    QWidget *SPointUpLeft = nullptr;
    QWidget *SPointDownLeft = nullptr;
    QWidget *SPointUpRight = nullptr;
    QWidget *SPointDownRight = nullptr;
    /// Handle panels for drag and drop and for the speaker.
    QWidget *SPointDragDrop = nullptr;
    QWidget *SPointTextToSpeech = nullptr;
};

using PMyObject = TMyObject *;

/// The current selection.
struct TSelectObject
{
    /// The selected control, or none; its object name is the object's name.
    QWidget *Ctrl = nullptr;
    /// A section standing for a selection without a control of its own: the page's section
    /// when the page itself is selected, or "L" + text-field name + "_" + link for a link.
    /// Emptied when an object is selected.
    QString sTag;
};

} // namespace quorelle::editor
