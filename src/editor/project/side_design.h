#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace quorelle::core::pictures {
class PngPicture;
}

namespace quorelle::editor {

/// Where a picture for the page background comes from: the window's own button (a picture
/// dialog), the image browser's current tile or the main window's picture menu ("Anvend
/// som" → "Baggrund"); the last two bring their file.
enum class BackgroundOrigin {
    OwnButton,
    ImageBrowser,
    MainWindow,
};

/// Where a picture for the page-change arrows comes from: the window's own picture (a
/// picture dialog) or the image browser's "Sideskiftpil", which brings its file.
enum class ArrowPictureOrigin {
    OwnImage,
    ImageBrowser,
};

/// The page design window ("Sidedesign"): the current page's background (one colour, two
/// colours with a direction, or a tiled picture), the page standard every page inherits,
/// the colour of the frame around a project shown in a frame, and the page-change effect
/// mode. Every change is written to the project at once and shown on the page.
class TSideDesign : public QWidget
{
    Q_OBJECT
    // The page-turn arrows set this while they change the arrow boxes from outside.
    Q_PROPERTY(bool updatingET MEMBER updatingET)

public:
    explicit TSideDesign(QWidget *parent = nullptr);
    ~TSideDesign() override;

    /// True while code sets the arrow boxes, so that their handlers write nothing.
    bool updatingET = false;

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr; ///< "Baggrund"
    QWidget *TabSheet2 = nullptr; ///< "Sideskift - effekt"
    QWidget *TabSheet3 = nullptr; ///< "Sideskiftpile"
    QWidget *TabSheet4 = nullptr; ///< "Mus"
    QWidget *TabSheet5 = nullptr; ///< "Tastatur"

    QGroupBox *GroupBox5 = nullptr;
    QCheckBox *cbOneColor = nullptr;
    QCheckBox *cb2Color = nullptr;
    QCheckBox *cbBricks = nullptr;
    QPushButton *btnPageColor = nullptr;
    QPushButton *btnPickPageColor = nullptr;
    QWidget *pnl2farvet = nullptr;
    QPushButton *btnGradient = nullptr;
    QPushButton *btnPickGradientColor = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QRadioButton *RadioButton1 = nullptr; ///< "Neden"
    QRadioButton *RadioButton2 = nullptr; ///< "Oven"
    QRadioButton *RadioButton3 = nullptr; ///< "Venstre"
    QRadioButton *RadioButton4 = nullptr; ///< "Højre"
    QWidget *pnlBagrund = nullptr;
    QPushButton *btnBaggrungImg = nullptr;
    QPushButton *btnFormImageAsBackground = nullptr;
    QPushButton *btnEdit = nullptr;
    QGroupBox *GroupBox6 = nullptr;
    QPushButton *btnSetStandard = nullptr;
    QPushButton *btnGivStandard = nullptr;
    QGroupBox *gbFrameColor = nullptr;
    QPushButton *btnFrameColor = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QCheckBox *cbAsBackground = nullptr;
    QPushButton *imgInfo = nullptr;

    QGroupBox *EffectsGroupBox2 = nullptr;
    QGroupBox *EffectsGroupBox3 = nullptr;
    QCheckBox *cbNoEffect = nullptr;
    QCheckBox *cbRandomEffect = nullptr;
    QCheckBox *cbChooseEffect = nullptr;
    QCheckBox *cbAllRandom = nullptr;
    QCheckBox *cbAllChoose = nullptr;
    QPushButton *btnInfo = nullptr;
    QPushButton *btnInfo2 = nullptr;
    QAction *luk1 = nullptr;

    // "Sideskiftpile": size, colours, kind and pictures, visibility and place of the arrows,
    // and the page flow.
    QGroupBox *gbSize = nullptr;
    QPushButton *btnPilSt = nullptr; ///< bigger
    QPushButton *btnPilMi = nullptr; ///< smaller
    QGroupBox *gbColor = nullptr;
    QPushButton *btnLeftColor = nullptr;
    QPushButton *btnPickLeft = nullptr;
    QPushButton *btnRightColor = nullptr;
    QPushButton *btnPickRight = nullptr;
    QRadioButton *rbStandardArrow = nullptr;
    QRadioButton *rbImageArrow = nullptr;
    QGroupBox *gbImageArrows = nullptr;
    QList<QLabel *> arrowSets; ///< `a1` to `a8`
    QLabel *imgSelectArrow = nullptr;
    QGroupBox *gbShowHide = nullptr;
    QCheckBox *cbShowAll = nullptr;
    QCheckBox *cbShowRight = nullptr;
    QCheckBox *cbShowLeft = nullptr;
    QLabel *imgMoveArrows = nullptr;
    QLabel *lbMoveArrows = nullptr;
    QGroupBox *gbPageFlow = nullptr;
    QCheckBox *cbNedarv = nullptr;
    QCheckBox *cbAutoSkift = nullptr;
    QSpinBox *seLydDelay = nullptr;
    QCheckBox *cbAutoTerminate = nullptr;
    QCheckBox *cbGoToFirstPage = nullptr;
    QCheckBox *cbTilladSideskiftVedSidelyd = nullptr;
    /// The picture-arrow panel over the whole window.
    QGroupBox *pnlImageArrows = nullptr;
    QLabel *imgRight = nullptr;
    QLabel *imgLeft = nullptr;
    QPushButton *btnSwap = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    // "Mus".
    QSpinBox *seClickDelay = nullptr;
    QSpinBox *seHoldMouseDelay = nullptr;
    QGroupBox *gbCursor = nullptr;
    QCheckBox *cbBigRedCursor = nullptr;
    QCheckBox *cbHandPoint = nullptr;
    QCheckBox *cbDisable = nullptr;
    QCheckBox *cbCenter = nullptr;
    QCheckBox *cbPagechangeOnClick = nullptr;

    // "Tastatur".
    QLabel *lbForward = nullptr;
    QLineEdit *edForward = nullptr;
    QPushButton *btnForward = nullptr;
    QLabel *lbBack = nullptr;
    QLineEdit *edBack = nullptr;
    QPushButton *btnBack = nullptr;
    QLabel *lbSoundKey = nullptr;
    QLineEdit *edPageSound = nullptr;
    QPushButton *btnPageSound = nullptr;
    QLabel *lbSkannerMove = nullptr;
    QLineEdit *edScanMove = nullptr;
    QPushButton *btnScanMove = nullptr;
    QLabel *lbSkannerSelect = nullptr;
    QLineEdit *edScanClick = nullptr;
    QPushButton *btnScanClick = nullptr;
    QSpinBox *seKeypressDelay = nullptr;
    QCheckBox *cbKanSideKlarLyd = nullptr;
    QCheckBox *cbIgnoreHiddenArrows = nullptr;
    QLabel *Label14 = nullptr;

    void TranslateSideDesignForm();
    /// Fills the controls from the project for the current page; writes nothing of its own.
    void LoadPageDesignSettings();

    /// Sets the page shape's gradient direction and the matching radio button for a stored
    /// code (1 "Neden", 2 "Oven", 3 "Venstre", 4 "Højre"); another code unchecks all four.
    void SetPageFillDirection(int code);
    /// Stores the checked direction as the page's `GDFillDirection` (none checked: nothing)
    /// and removes the older direction keys.
    void WritePageFillDirection();

    // Background.
    void backgroundKindPressed();
    void backgroundKindClicked(QCheckBox *box);
    void btnPageColorClick();
    void btnGradientClick();
    /// Page colour and second colour without the dialog: the colour given.
    void setPageColor(const QColor &colour);
    void setGradientColor(const QColor &colour);
    /// Waits for a colour picked from the page and hands it to `apply`; nothing when the
    /// pick ends without one.
    void pickFromPage(void (TSideDesign::*apply)(const QColor &));
    void directionPressed();
    void directionClicked();
    void btnBaggrungImgClick(BackgroundOrigin origin, const QString &file = QString());
    /// Makes the picture file the page's own background; false (and nothing changed) when
    /// the file is no picture.
    bool UsePictureFileAsBackground(const QString &file);
    void btnFormImageAsBackgroundClick();
    void btnEditClick();
    void MakePageDesignStandard();
    void ResetPageDesignToStandard();

    // Frame colour.
    void btnFrameColorClick();
    void setFrameColor(const QColor &colour);
    void cbAsBackgroundClick();

    // Page-change effect mode.
    void effectBoxClicked(QCheckBox *box);
    void WritePageTransitionMode();

    // Arrows.
    void btnPilStClick();
    void btnPilMiClick();
    /// The size buttons' mouse-up: `AB` `size` := the forward arrow's width.
    void arrowSizeMouseUp();
    void btnLeftColorClick();
    void btnRightColorClick();
    void setLeftArrowColor(const QColor &colour);
    void setRightArrowColor(const QColor &colour);
    void arrowKindClicked();
    /// An arrow set, `imgLeft` or `imgRight` clicked: the program's arrow set of that name
    /// becomes the project's arrows.
    void arrowSetClick(const QString &name);
    void imgSelectArrowClick(ArrowPictureOrigin origin, const QString &file = QString());
    /// The picture-arrow panel showing the two pictures `height` high, picture arrows chosen.
    void ShowImageArrows(const core::pictures::PngPicture &right, const core::pictures::PngPicture &left, int height);
    void btnSwapClick();
    void btnOkClick();
    void btnCancelClick();
    void cbShowAllClick();
    void cbShowRightMouseUp();
    void cbShowLeftMouseUp();
    void imgMoveArrowsClick();
    /// The tag of `imgMoveArrows`: 1 while the next press on an arrow moves the arrows.
    int MoveArrowsTag() const;
    void setMoveArrowsTag(int tag);

    // Keys.
    /// The five "Skift" buttons: the key picker for the button's function.
    void btnForwardClick(QPushButton *button);
    void seKeypressDelayChange();
    void cbKanSideKlarLydMouseUp();
    void cbIgnoreHiddenArrowsMouseUp();

    // Mouse.
    void seClickDelayChange();
    void seHoldMouseDelayChange();
    void cursorBoxMouseUp(QCheckBox *box);
    void cbDisableMouseUp();
    void cbCenterMouseUp();
    void cbPagechangeOnClickMouseUp();

    // Page flow.
    void cbNedarvClick();
    void cbAutoSkiftClick();
    void seLydDelayChange();
    void cbAutoTerminateMouseUp();
    void cbGoToFirstPageMouseUp();
    void cbTilladSideskiftVedSidelydMouseUp();
    /// The four page-flow boxes `ApplyPageDesign` fills at every page show.
    void ShowPageDesignFlags(bool autoTerminate, bool replay, bool allowPConPS, bool autoskift);
    /// The project load's fill of the two timing spin edits and of the sound delay; their
    /// handlers do not run.
    void LoadClickDelays();
    void LoadSoundDelay();

    /// Shows the window on a tab by its Danish name ("Baggrund", "Sideskift - effekt",
    /// "Sideskiftpile", "Mus", "Tastatur").
    void showTab(const QString &tab);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void flush();
    void buildArrowsTab();
    void buildMouseTab();
    void buildKeyboardTab();
    void loadArrowAndKeySettings();
    /// The two arrows drawn again from the stored settings.
    void redrawArrows();
    void changeArrowSize(int step);
    /// The program's arrow set file saved as the project's right.png and its mirror as
    /// left.png; false (and nothing written) when the file is missing or no picture.
    bool copyArrowSet(const QString &file);
    void setImageArrowsChosen(bool pictures);
    int m_moveArrowsTag = 0;
    void showBackgroundPanels();
    QList<QCheckBox *> effectBoxes() const;
    QRadioButton *directionButton(int code) const;
    int checkedDirection() const;
};

/// The page design window, made on first use and registered as "TSideDesign".
TSideDesign *SideDesign();
/// The window when it has been made, else none.
TSideDesign *existingSideDesign();

/// The page design window's command of the toolbar: in edit mode the page becomes the
/// selection and the window shows on "Baggrund", centred over the main window.
void ShowPageDesignWindow();

/// The page design window on one of its tabs by its Danish name ("Baggrund",
/// "Sideskift - effekt", "Sideskiftpile", "Mus", "Tastatur"), centred over the main window
/// and shown: the commands "Tastatur" and "Mus" and the scanning windows' buttons.
void ShowPageDesignTab(const QString &tab);

} // namespace quorelle::editor
