#pragma once

#include "viewer/base/viewer_translation.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace quorelle::viewer {

/// The settings the person playing a project adapts to the user: page and scan keys, the
/// active cursor, click blocking and hold-to-click, what a click on the page does, the scan
/// timing, scanning and gaze control off for this project, gaze on this machine and the
/// speech engine. Project settings are written to the played project file at once; the two
/// switches and the gaze settings live in the settings store.
class TSideDesign : public QWidget
{
    Q_OBJECT
public:
    explicit TSideDesign(QWidget *parent = nullptr);

    /// Set while the window is filled from the stores.
    bool updatingET = false;
    /// Gaze control is off for this project.
    bool disableTobii = false;

    /// Fills every control from the stores; no change handler runs.
    void LoadSettingsFormValues();

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet3 = nullptr;
    QWidget *TabSheet4 = nullptr;
    QWidget *TabSheet5 = nullptr;
    // Keyboard.
    QLineEdit *edForward = nullptr;
    QLineEdit *edBack = nullptr;
    QLineEdit *edPageSound = nullptr;
    QLineEdit *edScanClick = nullptr;
    QLineEdit *edScanMove = nullptr;
    QPushButton *btnForward = nullptr;
    QPushButton *btnBack = nullptr;
    QPushButton *btnPageSound = nullptr;
    QPushButton *btnScanClick = nullptr;
    QPushButton *btnScanMove = nullptr;
    QLabel *lbForward = nullptr;
    QLabel *lbBack = nullptr;
    QLabel *lbSoundKey = nullptr;
    QLabel *lbSkannerSelect = nullptr;
    QLabel *lbSkannerMove = nullptr;
    QCheckBox *cbKanSideKlarLyd = nullptr;
    // Mouse.
    QCheckBox *cbBigRedCursor = nullptr;
    QCheckBox *cbHandPoint = nullptr;
    QCheckBox *cbDisable = nullptr;
    QCheckBox *cbCenter = nullptr;
    QSpinBox *seClickDelay = nullptr;
    QSpinBox *seHoldMouseDelay = nullptr;
    QCheckBox *cbPagechangeOnClick = nullptr;
    QCheckBox *cbScanSelOnMouseCl = nullptr;
    // Scanner.
    QCheckBox *cbAutoScan = nullptr;
    QSpinBox *seFrame = nullptr;
    QSpinBox *seBlink = nullptr;
    QSpinBox *seScanspeed = nullptr;
    QCheckBox *cbInactiv = nullptr;
    QSpinBox *seInactiv = nullptr;
    QPushButton *btnBlinkColor = nullptr;
    QPushButton *btnKeyboard = nullptr;
    QCheckBox *cbDisableScanning = nullptr;
    QCheckBox *cbDisableTobii = nullptr;
    QGroupBox *gbGaze = nullptr;
    QComboBox *cbGazeSource = nullptr;
    QLineEdit *edGazeLibrary = nullptr;
    QPushButton *btnGazeLibrary = nullptr;
    QSpinBox *seGazeDwell = nullptr;
    /// The gaze-control library ([QTB] `GazeControlLibrary`): shown, chosen, or none.
    QLineEdit *edGazeControl = nullptr;
    QPushButton *btnGazeControl = nullptr;
    QPushButton *btnGazeControlNone = nullptr;
    // Speech.
    QRadioButton *rbDefault = nullptr;
    QRadioButton *rbExtern = nullptr;
    QCheckBox *cbStartVital = nullptr;
    QCheckBox *cbStartCDOrd = nullptr;
    QPushButton *btnTest = nullptr;
    // Other.
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *cbTilladSideskiftVedSidelyd = nullptr;
    QPushButton *btnLuk = nullptr;

    // Handlers of the user's changes.
    void btnForwardClick(QPushButton *button);
    void CursorBoxClick(QCheckBox *box);
    void cbDisableClick();
    void cbCenterClick();
    void seClickDelayChange();
    void seHoldMouseDelayChange();
    void cbPagechangeOnClickClick();
    void cbScanSelOnMouseClClick();
    void cbAutoScanClick();
    void seFrameChange();
    void seBlinkChange();
    void seScanspeedChange();
    void seInactivChange();
    void cbInactivClick();
    void btnBlinkColorClick();
    void btnKeyboardClick();
    void cbDisableScanningClick();
    void cbDisableTobiiClick();
    void cbGazeSourceChange();
    void btnGazeLibraryClick();
    void seGazeDwellChange();
    void btnGazeControlClick();
    void btnGazeControlNoneClick();
    void rbSpeechClick();
    void cbStartVitalClick();
    void cbStartCDOrdClick();
    void btnTestClick();
    void CheckBox1Click();
    void cbTilladSideskiftVedSidelydClick();
    void cbKanSideKlarLydClick();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildKeyboardPage();
    void buildMousePage();
    void buildScannerPage();
    void buildSpeechPage();
    void buildOtherPage();
    void loadGazeValues();
    /// The speech radio buttons and the reader boxes' enabled state, from `AutoSpeak`.
    void showSpeechChoice(bool external);
};

/// The settings window's captions in both languages, and the routine that sets them.
CaptionTable sideDesignCaptions();
void TranslateViewerSideDesignForm(QObject *form);

/// The two per-user switches of the project played, in the settings store's section named
/// after it.
bool ViewerScanningDisabled();
bool ViewerGazeDisabled();

/// The page surface's gradient: 1 down, 2 up, 3 left, 4 right; other codes change nothing.
void SetViewerPageFillDirection(int direction);

/// Start-up step after the tools window: the settings window made, kept in viewerWindows(),
/// and behind the main window's F10 and the speech menu's engine choice.
void CreateViewerSettingsWindow();
/// The settings window closed when it shows, else shown in front (the tools menu's
/// "Indstillinger" and the main window's F10).
void ShowOrCloseViewerSettingsWindow();
void FreeViewerSettingsWindow();

} // namespace quorelle::viewer
