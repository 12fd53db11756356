#pragma once

#include <functional>

#include <QString>

#include <optional>

class QWidget;

namespace quorelle::editor {

// What undo entries store of the controls and tool windows as they are before a change.
// Each reader gives nothing when the control is not of the kind it reads (a button, a shape,
// a text field, the page background); the entry then leaves out those keys rather than
// storing made-up values.

/// The face, font and caption of a button as the "FarveButton" entry stores them.
struct UndoButtonState
{
    int color = 0;
    int mouseOverColor = 0;
    int fontColor = 0;
    int fontSize = 0;
    int fontCharset = 1;
    QString fontName;
    int fontStyle = 0; ///< bold 1, italic 2, underline 4, strike-out 8
    QString caption;
};

/// The colours and stored figure number of a shape ("FarveShape").
struct UndoShapeState
{
    int fillColor = 0;
    int outlineColor = 0;
    int shapeNumber = 1;
};

/// The two colours of the page background ("SkiftSideDesign").
struct UndoPageColors
{
    int foreColor = 0;
    int gradientColor = 0;
};

std::optional<UndoButtonState> undoButtonState(QWidget *control);
std::optional<UndoShapeState> undoShapeState(QWidget *control);
/// A text field's background colour.
std::optional<int> undoTextFieldBackColor(QWidget *control);
std::optional<UndoPageColors> undoPageColors(QWidget *pageBackground);

/// The routines of the windows above this folder that the default `UndoToolWindowState`
/// reach. Those windows include this folder, so they fill these slots instead of being
/// included: the main window installs them at start-up. An empty slot does nothing and
/// answers "no".
struct UndoToolWindowRoutines
{
    std::function<bool()> pageDesignOneColor;
    std::function<bool()> pageDesignTwoColor;
    std::function<bool()> pageDesignBricks;
    std::function<int()> labelEditorWidth;
    std::function<int()> labelEditorFontSize;
};

/// The slots the windows fill; the default neighbours call through them.
UndoToolWindowRoutines &undoToolWindowRoutines();

/// The tool windows whose state some entries store: the page design window's three colour
/// check boxes and the label editor's width and text size. The windows install a source
/// when they are made; until then the stand-in answers unticked boxes and zero sizes.
class UndoToolWindowState
{
public:
    virtual ~UndoToolWindowState();
    virtual bool pageDesignOneColor() const;
    virtual bool pageDesignTwoColor() const;
    virtual bool pageDesignBricks() const;
    virtual int labelEditorWidth() const;
    virtual int labelEditorFontSize() const;
};

UndoToolWindowState &undoToolWindowState();

} // namespace quorelle::editor
