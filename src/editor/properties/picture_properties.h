#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace quorelle::controls {
class TShape2;
}

namespace quorelle::editor {

struct PicturePropertyFields;

/// The picture window "Rediger billeder": turns, mirrors, lightens, darkens, contrasts,
/// flood-fills, frames and shadows the selected pictures' files, makes a colour transparent,
/// edits a picture in an outside program, shrinks files to their shown size, and sets the
/// pictures' place, size, pop-up and spoken text. Every change of a file records its undo
/// step first. One instance, made at program start (fmEgenskBillede()).
class TfmEgenskBillede : public QWidget
{
    Q_OBJECT

public:
    explicit TfmEgenskBillede(QWidget *parent = nullptr);
    ~TfmEgenskBillede() override;

    QTabWidget *PageControl1 = nullptr;
    // "Rediger billede"
    QPushButton *btnRotateLeft = nullptr, *btnRotate180 = nullptr, *btnRotateRight = nullptr;
    QPushButton *btnMirror = nullptr, *btnLighter = nullptr, *btnDarker = nullptr, *btnContrast = nullptr;
    QPushButton *btnCut = nullptr, *btnCopyArea = nullptr, *btnCopyToButton = nullptr;
    QPushButton *btnFloodFill = nullptr, *btnFloodColor = nullptr, *btnFloodPick = nullptr;
    controls::TShape2 *shFloodFill = nullptr;
    QCheckBox *cbVisible = nullptr;
    QPushButton *btnEdit = nullptr, *btnEditPaint = nullptr, *btnResize = nullptr;
    QCheckBox *cbTransperant = nullptr;
    controls::TShape2 *shTransparent = nullptr;
    QPushButton *btnPickTransperant = nullptr;
    QPushButton *btnNewFile = nullptr, *btnPaste = nullptr, *btnSplit = nullptr, *btnHelp1 = nullptr;
    // "Arranger billede"
    QPushButton *btnCentrer = nullptr, *btnNatSize = nullptr, *btnTilpasTilSide = nullptr, *btnStraek = nullptr;
    QPushButton *btnAlign = nullptr;
    QCheckBox *cbTilpasTilSide = nullptr;
    QSpinBox *seMargen = nullptr;
    // "Ramme"
    QRadioButton *rbEdge = nullptr, *rbShadow = nullptr;
    QSpinBox *seFrameWidth = nullptr;
    controls::TShape2 *shFrame = nullptr;
    QPushButton *btnFrameColor = nullptr, *btnFramePick = nullptr, *btnFrame = nullptr, *btnHelp2 = nullptr;
    // "Popup"
    QCheckBox *cbShowInPopup = nullptr, *cbCloseOnPageChange = nullptr;
    // "Tekst-Til-Tale"
    QLabel *lbTTT = nullptr;
    QPlainTextEdit *edTTT = nullptr;

    /// True while the transparency pick waits: the clicked picture becomes the selection.
    bool PickTransperantColor = false;
    /// The brightness lighter and darker have added since the picture came; a new picture
    /// starts again from 0.
    int BrightnessStep = 0;

    /// Window captions in the program's language.
    void TranslateEgenskBilledeForm();

    // Commands the main window runs as well.
    void btnNatSizeClick();
    void btnStraekClick();
    void btnTilpasTilSideClick();
    void btnResizeClick();
    void btnPasteClick();

    // The window's own commands.
    void btnRotateClick(int angle);
    void btnMirrorClick();
    void btnLighterClick();
    void btnDarkerClick();
    void btnContrastClick();
    void btnFloodFillClick();
    void btnFloodColorClick();
    void btnFloodPickClick();
    void btnCutMouseDown();
    void btnCopyAreaMouseDown();
    /// The dotted frame: the framed area goes onto the button pressed next.
    void btnCopyToButtonMouseDown();
    void cbVisibleClick();
    void btnEditClick(bool paint);
    void cbTransperantClick();
    void btnPickTransperantClick();
    void btnNewFileClick();
    void btnSplitClick();
    void btnCentrerClick();
    void btnAlignClick();
    void cbTilpasTilSideClick();
    void rbEdgeClick();
    void rbShadowClick();
    void btnFrameColorClick();
    void btnFramePickClick();
    void btnFrameClick();
    void cbShowInPopupClick();
    void cbCloseOnPageChangeClick();
    void edTTTChange();

    /// A picked or chosen colour shows in the frame and flood-fill swatches.
    void takePickedColor(const QColor &colour);
    /// Fills the check boxes and memo from a press on a picture.
    void FillFromPress(const PicturePropertyFields &fields);
    /// The margin field's value and upper limit from the page height, at the first load.
    void SetMarginForPageHeight(int pageHeight);

private:
    void connectCommands();
    void buildEditTab(QWidget *tab);
    void buildArrangeTab(QWidget *tab);
    void buildFrameTab(QWidget *tab);
    void buildPopupTab(QWidget *tab);
    void buildSpeechTab(QWidget *tab);
};

/// What the picture window asks of windows built elsewhere; until each is built the
/// stand-ins do nothing.
class PictureWindowNeighbours
{
public:
    virtual ~PictureWindowNeighbours();
    /// "Opdel": the puzzle window in split mode, shown modally and freed afterwards.
    virtual void ShowPuzzleSplit();
    /// "Tilpas nye til side" mirrored onto the picture board's item `Indstcentreret1`.
    virtual void SetFitNewPicturesToPage(bool fit);
};

PictureWindowNeighbours &pictureWindowNeighbours();

/// The one picture window, made at its first use and registered as "TfmEgenskBillede".
TfmEgenskBillede *fmEgenskBillede();
/// The window when it is made, else none.
TfmEgenskBillede *existingFmEgenskBillede();

/// The page's mouse-up while a colour pick may wait (`ColorPickMode`): with the pick set,
/// the colour of the main window's rendered client under the release becomes the colour
/// dialog's, spreads to the swatches (SetPickedColor) and ends the pick; true then. While
/// the transparency pick waits, a released picture also becomes the selection. `at` is in
/// the control's coordinates.
bool PickColorFromPage(QWidget *control, const QPoint &at);

/// The page's mouse-up on a picture while `FloodFillMode` is set: fills the area of one
/// colour under the release in the picture's file with the colour dialog's colour (undo
/// first), reloads it and ends the mode; true then. `at` is in the control's coordinates.
bool FloodFillImageAtPoint(QWidget *picture, const QPoint &at);

} // namespace quorelle::editor
