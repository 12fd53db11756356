#pragma once

#include <QStringList>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace quorelle::editor {

/// The photo-card import ("Tøm \"fotochip\" automatisk"): copies the files of a camera card
/// into a dated folder inside a depot folder, then lists that folder in the image browser.
/// Card and depot folders are kept per named profile (`Profiler.txt`, `QTB/Temp` keys
/// P + "DM" and P + "FCP").
class TfmAutoOpen : public QWidget
{
    Q_OBJECT

public:
    explicit TfmAutoOpen(QWidget *parent = nullptr);

    QString DepotFolder;
    QString CardFolder;

    QMenuBar *MainMenu1 = nullptr;
    QAction *Profiler1 = nullptr, *NyProfil1 = nullptr, *Opstning1 = nullptr, *SletProfil1 = nullptr,
            *bendepotMappe1 = nullptr, *Hjlp1 = nullptr;
    QComboBox *cbProfil = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLineEdit *edFolder = nullptr, *edDepot = nullptr, *edFotoChip = nullptr;
    QCheckBox *cbSlet = nullptr, *cbToday = nullptr;
    QPushButton *btnStartAutoOpen = nullptr, *btnCloseSettings = nullptr;
    QToolButton *btnDepot = nullptr, *btnFotoChip = nullptr, *imgInfo = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QWidget *pnlSettings = nullptr;

    /// The profile names in list order.
    QStringList profiles() const;

    /// "Tøm 'chip'": the import.
    void btnStartAutoOpenClick();
    void cbProfilChange();
    void NyProfil1Click();
    void Opstning1Click();
    void SletProfil1Click();
    void btnDepotClick();
    void btnFotoChipClick();
    void btnCloseSettingsClick();
    void Button2Click();
    void Hjlp1Click();
    /// Both folders stored under the profile in the box.
    void btnOKOpsClick();

    void TranslateAutoOpenForm();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString placeholder() const;
    void loadFolders(const QString &profile);
    void saveProfiles() const;
    QString profileFile() const;
    bool chooseFolder(QString &folder, QLineEdit *box);

    bool m_folderEdited = false;
    bool m_importing = false;
    bool m_stopRequested = false;
};

/// The photo-card import window, made and registered as "TfmAutoOpen" when none exists.
TfmAutoOpen *fmAutoOpen();
TfmAutoOpen *existingFmAutoOpen();
/// Shows the import window (made when missing) at the front.
void ShowAutoOpenForm();

} // namespace quorelle::editor
