#pragma once

#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quorelle::editor {

class TMainForm;

// The commands on the objects of the current page named in the main window's selection
// list. They take their measure from all selected objects together (no reference object),
// record the undo step "MoveSizeObject" for each object they move and pass by names that
// are not on the page. None of them needs the align window.

/// Left, top, right or bottom edges on the outermost edge of the group; at least two names.
void AlignSelectedLeft(TMainForm &form);
void AlignSelectedTop(TMainForm &form);
void AlignSelectedRight(TMainForm &form);
void AlignSelectedBottom(TMainForm &form);
/// The vertical middles on the horizontal middle line of the group's band.
void AlignSelectedMiddles(TMainForm &form);
/// The horizontal middles on the vertical middle line of the group's band.
void AlignSelectedCentres(TMainForm &form);

/// Puts the selection list into the order of the stored `left` (or `top`) keys; equal
/// values keep their list order.
void SortSelectionByLeft(TMainForm &form);
void SortSelectionByTop(TMainForm &form);
/// Spreads the objects over the group's span with equal gaps, in the order of their stored
/// places; at least three names. The selection list stays in that order.
void DistributeHorizontally(TMainForm &form);
void DistributeVertically(TMainForm &form);
/// Places the control at `x` (or `y`), stores the key and returns where the next one goes.
int PlaceNextInRow(TMainForm &form, QWidget *control, int x, int gap);
int PlaceNextInColumn(TMainForm &form, QWidget *control, int y, int gap);

/// Moves the group so that its band is centred in the main window, inner layout kept.
/// The automation window passes itself as the sender: its objects get no selection points
/// and are shown afterwards.
void CentreSelectionVertically(TMainForm &form);
void CentreSelectionHorizontally(TMainForm &form, bool automationSender = false);
/// Lays the objects side by side (or one under the other) with `margin` around each, scaled
/// to fill the page's width (or height).
void StretchSelectionHorizontally(TMainForm &form, int margin);
void StretchSelectionVertically(TMainForm &form, int margin);
/// Exchanges the stored places of the two selected objects, and their grid cells when the
/// first belongs to a button grid; exactly two names.
void SwapSelectedObjects(TMainForm &form);

/// "Juster valgte objekter" followed by the geometry, as the align window's caption shows
/// the selected object.
QString AlignGeometryCaption(int height, int width, int top, int left);
/// Sets the align window's caption when the window exists.
void SetAlignWindowCaption(const QString &caption);

/// The align window: a small tool window on top of the others that runs the commands above
/// on the selection, applies typed sizes and places, and sets the keyboard move step.
class TfmAlign : public QWidget
{
    Q_OBJECT

public:
    explicit TfmAlign(QWidget *parent = nullptr);
    ~TfmAlign() override;

    QPushButton *btnFordelL = nullptr, *btnFordelV = nullptr;
    QPushButton *btnJTV = nullptr, *btnJOp = nullptr, *btnJNed = nullptr, *btnJTH = nullptr;
    QPushButton *Panel7 = nullptr, *Panel8 = nullptr;
    QRadioButton *rb1 = nullptr, *rb10 = nullptr, *rb30 = nullptr;
    QCheckBox *cbHeight = nullptr, *cbWidth = nullptr, *cbKeepHW = nullptr, *cbTop = nullptr,
              *cbLeft = nullptr, *cbLock = nullptr;
    QSpinBox *seHeight = nullptr, *seWidth = nullptr, *seTop = nullptr, *seLeft = nullptr, *seMargen = nullptr;
    QPushButton *btnApply = nullptr, *btnLoad = nullptr;
    QPushButton *btnCentrerVertical = nullptr, *btnCentrerHorizental = nullptr;
    QPushButton *btnSwap = nullptr;
    QPushButton *btnStretchVertical = nullptr, *btnStretchHorizontal = nullptr;

    void btnJTVClick();
    void btnJOpClick();
    void btnJNedClick();
    void btnJTHClick();
    void EffectsPanel1Click();
    void EffectsPanel2Click();
    void btnFordelVClick();
    void btnFordelLClick();
    void btnCentrerVerticalClick();
    void btnCentrerHorizentalClick();
    void btnStretchHorizontalClick();
    void btnStretchVerticalClick();
    void btnSwapClick();
    /// "Udfør": the ticked place, size and lock for every selected object.
    void btnApplyClick();
    /// "Indlæs objekt": the selected object's stored place and size into the spin edits.
    void btnLoadClick();
    void cbHeightMouseUp();
    void cbWidthMouseUp();
    void cbKeepHWMouseUp();
    void rb1MouseUp();
    void rb10MouseUp();
    void rb30MouseUp();
    /// Ticks the step button that matches `MoveStep`, none for another value.
    void ShowMoveStep();

    /// The window's caption routine (`TranslateAlignForm`).
    void TranslateAlignForm();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void setMoveStepButton(int step);
};

/// The align window, made and registered as "TfmAlign" when none exists; closing it
/// destroys it.
TfmAlign *fmAlign();
/// The align window when it exists, else none.
TfmAlign *existingFmAlign();
/// The tool window's "Juster objekter": the window (made again when closed) centred on
/// the screen and shown.
void ShowAlignWindow();

/// Connects the main window's hidden-menu items that run align commands.
void ConnectAlignCommands(TMainForm &form);

} // namespace quorelle::editor
