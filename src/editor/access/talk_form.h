#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace quorelle::editor {

/// The choice-board set-up "Opsætning af \"valgflade\"": lays the selected objects out as a
/// centred grid of equal cells on the current page (copying the first one where too few are
/// selected), chooses the page's scan type, gives objects and rows their scan sounds and
/// shares the scan timing with the scanning window.
class TfmTalk : public QWidget
{
    Q_OBJECT

public:
    explicit TfmTalk(QWidget *parent = nullptr);
    ~TfmTalk() override;

    QLabel *lblRows = nullptr, *lblCols = nullptr, *lblMargen = nullptr;
    QSpinBox *seRows = nullptr, *seCols = nullptr, *seMargen = nullptr;
    QCheckBox *cbLockObjects = nullptr;
    QPushButton *btnAdjust = nullptr, *btnLuk = nullptr, *btnSkanning = nullptr, *btnLyd = nullptr;
    QToolButton *btnHelp = nullptr;

    /// The scan panel.
    QGroupBox *epSkanning = nullptr;
    QCheckBox *cbNoScan = nullptr, *cbStepScan = nullptr, *cbCircle = nullptr, *cbLikeReading = nullptr,
              *cbFreeStyle = nullptr;
    QPushButton *btnClose = nullptr;
    QLabel *lblFrame = nullptr, *lblBlink = nullptr, *lblSpeed = nullptr, *lblRounds = nullptr;
    QSpinBox *seFrame = nullptr, *seBlink = nullptr, *seScanspeed = nullptr, *seInactiv = nullptr;
    QCheckBox *cbInactiv = nullptr, *cbAutoScan = nullptr;
    QPushButton *btnBlinkColor = nullptr, *btnKeyboard = nullptr;
    QWidget *pnlAutoScan = nullptr;

    /// The sound panel.
    QGroupBox *pnlLyd = nullptr, *gbObjectSound = nullptr, *gbRowSound = nullptr;
    QPushButton *btnHentLyd = nullptr, *btnOptagLyd = nullptr, *btnSlet = nullptr, *btnOK1 = nullptr;
    QLabel *lblRowSound = nullptr;
    QSpinBox *seRowSound = nullptr;
    QPushButton *btnHentRowSound = nullptr, *btnRecRowSound = nullptr, *btnDeleteRowSound = nullptr,
                *btnOK2 = nullptr;

    void TranslateTalkForm();

    /// "Udfør": the choice board from the selection.
    void BuildChoiceBoard();

    /// The scan-type boxes.
    void cbNoScanClick();
    void cbStepScanClick();
    void cbCircleClick();
    void cbLikeReadingClick();
    void cbFreeStyleClick();
    void cbLockObjectsClick(bool checked);

    void btnSkanningClick();
    void btnLydClick();

    /// The object sound ("MusInd" of the selected object) and the row sound ("RowSound" of
    /// the row `seRowSound`).
    void btnHentLydClick();
    void btnOptagLydClick();
    void btnSletClick();
    void btnHentRowSoundClick();
    void btnRecRowSoundClick();
    void btnDeleteRowSoundClick();

    /// The timing controls: handed to the scanning window's handlers.
    void seFrameChange();
    void seBlinkChange();
    void seScanspeedChange();
    void seInactivChange();
    void cbInactivClick(bool checked);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    bool rowSoundAllowed() const;
    /// Asks before a row sound whose file another page's row names too; true: go on.
    bool rowSoundFileFree() const;
    void writeScanType(const char *type);
};

TfmTalk *fmTalk();
TfmTalk *existingFmTalk();

/// Fills both set-up windows from the current page, their change handlers held off.
void LoadScanSettings();
/// The row `seRowSound` of the set-up window while its sound panel is used; 0 otherwise.
int ChoiceBoardRowSound();

} // namespace quorelle::editor
