#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quorelle::editor {

/// Where a picture for the page background comes from: the window's own button (a picture
/// dialog), the image browser's current tile or the main window's picture menu ("Anvend
/// som" → "Baggrund"); the last two bring their file.
enum class BackgroundOrigin {
    OwnButton,
    ImageBrowser,
    MainWindow,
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

    /// Shows the window on a tab by its Danish name ("Baggrund", "Sideskift - effekt",
    /// "Sideskiftpile", "Mus", "Tastatur").
    void showTab(const QString &tab);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void flush();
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

} // namespace quorelle::editor
