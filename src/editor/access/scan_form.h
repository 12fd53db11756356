#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::editor {

/// The scanning window "Skanner": edits the current page's free-style scan list by clicks
/// on the page, gives the listed targets their scan sounds and sets the project's scan
/// timing. The list it shows is the scanner's own list (scanning()->lbScanObject()).
class TfmScanForm : public QWidget
{
    Q_OBJECT

public:
    explicit TfmScanForm(QWidget *parent = nullptr);
    ~TfmScanForm() override;

    /// Set while the set-up windows are being filled: every settings handler returns at once.
    bool updatingET = false;

    QTabWidget *PageControl1 = nullptr;
    QWidget *tsAddObjects = nullptr, *tsRemoveObjects = nullptr, *tsSound = nullptr, *tsSettings = nullptr;
    QListWidget *lbScanObject = nullptr;
    /// The up/down button beside the list: `SpinButton1Up`, `SpinButton1Down`.
    QWidget *SpinButton1 = nullptr;
    QToolButton *SpinButton1Up = nullptr, *SpinButton1Down = nullptr;
    QLabel *lblAdd = nullptr, *lblRemove = nullptr, *lblSound = nullptr;
    QPushButton *btnHentLyd = nullptr, *btnOptagLyd = nullptr, *btnSletLyd = nullptr;
    QCheckBox *cbAutoScan = nullptr;
    QSpinBox *seFrame = nullptr;
    QPushButton *btnBlinkColor = nullptr, *btnKeyboard = nullptr, *btnMouse = nullptr;
    QWidget *pnlAutoScan = nullptr;
    QSpinBox *seBlink = nullptr, *seScanspeed = nullptr, *seInactiv = nullptr;
    QCheckBox *cbInactiv = nullptr, *cbAwaitPageSound = nullptr;
    QLabel *lblFrame = nullptr, *lblBlink = nullptr, *lblSpeed = nullptr, *lblRounds = nullptr;
    QToolButton *btnHelp = nullptr, *btnHelp2 = nullptr;
    QPushButton *btnLuk = nullptr;
    platform::Timer *tiSelectItem = nullptr;

    /// Sets the captions in the interface language.
    void TranslateScanForm();

    /// A release on a page object or an arrow while a list page is shown: adds the name on
    /// "Tilføj objekter", removes it on "Fjern objekter"; only in edit mode.
    void EditFreeStyleScanList(const QString &name);
    /// Stores the list as the page's free-style scan list (or deletes it when empty).
    void SaveFreeStyleScanList();
    bool IsInScanList(const QString &name) const;
    /// Takes the first entry of that name off the list; false when there is none.
    bool RemoveFromScanList(const QString &name);
    /// True while the window is shown on one of its two list pages.
    bool ListPageShown() const;

    /// The selected entry one place towards the start (up) or the end (down).
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void lbScanObjectClick();
    void tiSelectItemTimer();
    void PageControl1Change();

    /// The "Lyd" page's buttons on the selected listed target's scan sound.
    void btnHentLydClick();
    void btnOptagLydClick();
    void btnSletLydClick();

    /// The settings page; each takes the control's value, corrects it up to its lower
    /// limit and stores it at once.
    void seFrameChange(int value);
    void seBlinkChange(int value);
    void seScanspeedChange(int value);
    void seInactivChange(int value);
    void cbInactivClick(bool checked);
    void cbAutoScanClick();
    void cbAwaitPageSoundClick(bool checked);
    void btnBlinkColorClick();
    void btnKeyboardClick();
    void btnMouseClick();
    void btnHelpClick();

    /// The list shown again from the scanner's list.
    void RefreshScanList();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void moveSelectedEntry(int by);
    /// The event word and name of the selected target's scan sound; false (with the
    /// message) when the selection is not listed.
    bool selectedScanSound(QString &event, QString &name) const;
    void storeScanList(const QStringList &names);
};

/// The window, made at the first call.
TfmScanForm *fmScanForm();
/// The window when it has been made.
TfmScanForm *existingFmScanForm();

/// The page-and-arrow releases while the window edits the list (`ScanListEditing`), and the
/// edit itself, on the released control.
bool ScanListEditingActive();
void EditFreeStyleScanListOn(QWidget *control);

/// The scan frame's colour chosen by the author, stored and shown on the frame at once;
/// the command of both set-up windows' colour buttons.
void ChooseScanBlinkColor();

/// The one writer of the page's free-style scan list: the scanner's list as the page's
/// `SkanObjstr` with `ScanType` "FreeStyle", or the key deleted when the list is empty.
void SaveFreeStyleScanList();

/// Automatic scanning from the project, shown in both set-up windows (`pnlAutoScan` only
/// with it); nothing while the program closes.
void LoadAutoScanSetting();

} // namespace quorelle::editor
