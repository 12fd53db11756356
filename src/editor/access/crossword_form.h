#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace quorelle::editor {

/// The crossword builder "Krydsord": fills the current page with a grid of empty cells
/// (buttons with `CWO`), lets the author type one letter into each cell that belongs to the
/// crossword, and programs the typed letters into a game: a target shape on every letter's
/// cell, the letters moved to a palette at the left, every placed letter one point. It can
/// undo the programming, switch between dragging and matching, add a style-switch button
/// and delete the crossword again. Everything lives in the page's keys; the window shows
/// the page's state each time a page is shown.
class TfmCrossword : public QWidget
{
    Q_OBJECT

public:
    explicit TfmCrossword(QWidget *parent = nullptr);
    ~TfmCrossword() override;

    /// Set while the program fills the typing box: its change handler does nothing.
    bool Updating = false;
    /// Set while the grid is being built: buttons made meanwhile stay hidden.
    bool IsCreating = false;

    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr, *EffectsGroupBox1 = nullptr,
              *EffectsGroupBox2 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    /// The one line that tells the author how the letters get into the grid.
    QLabel *lblTypeLetters = nullptr;
    QSpinBox *SpinEdit1 = nullptr;
    QPushButton *btnAdjust = nullptr, *btnSet = nullptr, *btnReset = nullptr, *btnDelete = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    QRadioButton *rbDragDrop = nullptr, *rbMatch = nullptr;
    QToolButton *imgSwap = nullptr;
    QCheckBox *cbNext = nullptr;
    /// The typing box, kept out of sight at the window's left: a click on a cell fills it
    /// and gives it the focus, so the author's keys type into the cell.
    QLineEdit *edText = nullptr;

    void FormCreate();
    void FormShow();

    /// Enables the buttons by the current page's `CrossW` and `CWSet` and chooses the
    /// style by `CWStyle`; nothing while the window is hidden.
    void UpdateCrosswordButtons();

    /// "Udfør": builds the grid of the chosen cell size.
    void btnAdjustClick();
    /// The grid on the current page; false (and nothing written) when the page has no room
    /// for a single cell.
    bool BuildCrosswordGrid();
    /// One empty cell at its place in the grid.
    QWidget *AddCrosswordCell(const QRect &place);

    /// The typing box changed: its text becomes the selected cell's caption through the
    /// button window.
    void edTextChange();
    /// Puts a cell's caption text into the typing box, without typing it back.
    void ShowCellText(const QString &text);
    /// The typing box ready for the author's keys: focused, writable and all selected.
    void FocusTypingBox();

    /// "Programmer".
    void btnSetClick();
    /// Targets for the letter cells, the point events, and the empty cells deleted; false
    /// (with a message) when the empty cells could not be deleted, or when a grid without
    /// letters was about to be deleted whole and the author said no.
    bool ProgramCrosswordTargets();
    /// The letters into the palette.
    void ArrangeCrosswordLetters();

    /// "Reset": the letters back into the grid and the targets deleted.
    void btnResetClick();
    void ResetCrossword();
    /// Moves a letter onto the first visible target of its letter, which is hidden.
    void ReturnLetterToTarget(QWidget *object);
    void DeleteUsedCrosswordTargets();

    /// A radio button of the style was released.
    void rbDragDropMouseUp();
    /// "Indsæt funktionsknap": a style-switch button on the page.
    void imgSwapClick();
    /// "Slet": deletes the crossword after a question.
    void btnDeleteClick();
    /// The action editor on the page's "Point" tab.
    void SpeedButton1Click();
    /// Help topic "27".
    void SpeedButton2Click();

    /// The caption routine (`TranslateCrosswordForm`).
    void TranslateCrosswordForm();

    /// The picture a style-switch button gets.
    QImage swapPicture() const { return m_swapPicture; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void applyButtonStates();
    void setStyleCaptions(bool match);
    bool deleteObjects(const QStringList &names);

    QImage m_swapPicture;
};

/// The crossword window, made (hidden) and registered as "TfmCrossword" when none exists.
TfmCrossword *fmCrossword();
/// The window when it exists, else none.
TfmCrossword *existingFmCrossword();

} // namespace quorelle::editor
