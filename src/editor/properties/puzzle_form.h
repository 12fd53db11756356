#pragma once

#include "core/templates/puzzle_cuts.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QStringList>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace quorelle::editor {

/// What the puzzle window makes of the pieces: picture objects where the parts lay (split),
/// or draggable pieces with hidden targets, a board and point events (puzzle).
enum class PuzzleMode { Split, Puzzle };

/// The picture the author clicks: it reports where the pointer moves and where a button is
/// released, in the picture's own pixels.
class PuzzleImage : public QLabel
{
    Q_OBJECT

public:
    explicit PuzzleImage(QWidget *parent = nullptr);

signals:
    void moved(QPoint at);
    void released(QPoint at);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

/// The window "Opdel billedet (klik på det)": the author clicks cut lines on a copy of the
/// selected picture at its shown size, and "OK" cuts the picture along them. Made for one
/// use, shown modally and freed by ShowPuzzleWindow.
class TfmPuzzle : public QDialog
{
    Q_OBJECT

public:
    explicit TfmPuzzle(QWidget *parent = nullptr);
    ~TfmPuzzle() override;

    /// The marker pictures: the mode is read from whether `imgPuzzle` is shown.
    QLabel *imgPuzzle = nullptr, *imgSplit = nullptr;
    PuzzleImage *Image1 = nullptr;
    QRadioButton *rbVertical = nullptr, *rbHorizontal = nullptr;
    QPushButton *btnReset = nullptr, *btnOK = nullptr;
    QCheckBox *cbShowTargets = nullptr, *cbFrame = nullptr;
    QLabel *StatusBar1 = nullptr;

    /// The working copy of the picture at the object's shown size, without cut lines.
    QImage PuzzlePicture;
    /// The cut lists: 0, the cuts in click order, the last column (row).
    const QList<int> &PuzzleCutsX() const { return m_cuts.cutsX(); }
    const QList<int> &PuzzleCutsY() const { return m_cuts.cutsY(); }

    PuzzleMode mode() const;
    /// Takes the selected picture, its place and size; false when no picture is selected
    /// or it has no pixels.
    bool LoadSelectedPicture();

    /// A click released at `at` on the picture: a vertical or horizontal cut line.
    void AddCut(QPoint at);
    void ShowPosition(QPoint at);
    void btnResetClick();
    /// Cuts the picture into objects and closes the window.
    void btnOKClick();

    void TranslatePuzzleForm();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QImage sourcePicture() const;
    void showWorkingPicture();
    void cutPieces();

    core::PuzzleCuts m_cuts;
    QImage m_shown;
    QString m_source;
    QRect m_sourceRect;
};

/// Opens a new puzzle window on the selected picture in the mode, modally, and frees it
/// afterwards; without a picture selected "Klik først på et billede". The picture window's
/// "Opdel" and the tool window's "Puzzle" call it.
void ShowPuzzleWindow(PuzzleMode mode);

/// Draws the frame "Tegn kant" adds: black, 4 wide, from (2, 2) to (width − 2, height − 2).
void DrawPuzzleFrame(QImage &picture);

/// True when the point event is already on the list.
bool IsPuzzleEventListed(const QStringList &events, const QString &event);

} // namespace quorelle::editor
