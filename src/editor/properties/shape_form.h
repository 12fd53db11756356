#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QSpinBox;

namespace quorelle::controls {
class TManyShape;
}

namespace quorelle::editor {

/// The shape window "Rediger figur": the kind of shape, the fill colour, a transparent fill,
/// the outline colour and width and the visibility of the selected shapes. Hotspots share
/// the shapes' prefix but have no `AShape`: every command passes them by. One instance,
/// made at program start (fmShape()).
class TfmShape : public QWidget
{
    Q_OBJECT

public:
    explicit TfmShape(QWidget *parent = nullptr);
    ~TfmShape() override;

    /// True while the window shows the selected shape: its handlers then write nothing.
    bool updating = false;

    QGroupBox *gbShape = nullptr, *gbBrush = nullptr, *gbPen = nullptr;
    /// The nine samples; `s<n>` gives `SShape` n.
    QPushButton *samples[9] = {};
    QPushButton *btnBrushColor = nullptr, *btnBrushPick = nullptr;
    QCheckBox *cbTransparent = nullptr;
    QPushButton *btnPenColor = nullptr, *btnPenPick = nullptr;
    QCheckBox *cbVisible = nullptr;
    QSpinBox *sePenWidth = nullptr;

    /// Shows the selected shape's kind, colours, transparency and width (nothing is written).
    void FillFromSelection();

    /// A sample: the selected shapes take its kind.
    void SampleClick(int number);
    /// The fill colour from the dialog, or with `picked` the colour a page pick left.
    void btnBrushColorClick(bool picked = false);
    void btnBrushPickClick();
    void cbTransparentClick();
    void btnPenColorClick(bool picked = false);
    void btnPenPickClick();
    void sePenWidthChange();
    void cbVisibleClick();

    void TranslateShapeForm();

protected:
    void showEvent(QShowEvent *event) override;
};

/// The shape window, made and registered as "TfmShape" when none exists.
TfmShape *fmShape();
/// The window when it is made, else none.
TfmShape *existingFmShape();

/// The window's client size at the screen's pixels per inch: 526 × 138 at 96.
QSize ShapeFormClientSize(int pixelsPerInch);

} // namespace quorelle::editor
