#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace quorelle::editor {

/// "Indsæt objekter på efterfølgende sider": pastes the selected objects onto each of the
/// next pages (objects mode), or puts every picture of a folder onto pages one after the
/// other (folder mode). Pages that do not exist yet are appended by the page forward
/// command. While either run goes, the main window's `MultiPasteRunning` is set; a run
/// ends on the page where it started, whether it completed or was stopped.
class TfmMultiPaste : public QWidget
{
    Q_OBJECT

public:
    explicit TfmMultiPaste(QWidget *parent = nullptr);

    QWidget *pnlMultipaste = nullptr;
    QLabel *Label1 = nullptr;
    QSpinBox *seMultiPaste = nullptr;
    QPushButton *btnMultiPaste = nullptr, *btnStop = nullptr;
    QWidget *pnlAllInDirectory = nullptr;
    QPushButton *btnAllInDirectory = nullptr, *btnStop2 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    void btnMultiPasteClick();
    /// Puts each picture of `folder` (in name order) on the current page and the pages
    /// after it; from the image browser the run begins on the last page before "Slut".
    void InsertFolderImagesOnPages(const QString &folder, bool fromImageBrowser);
    /// Either Stop button: the run stops before its next page.
    void btnStopClick();
    void seMultiPasteChange();
    void TranslateMultiPasteForm();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void returnToStartPage(int index, int page);
    bool m_stopRequested = false;
};

/// The multi-paste window, made (hidden) and registered as "TfmMultiPaste" on first use;
/// the folder mode frees it when it ends.
TfmMultiPaste *fmMultiPaste();

/// The picture files a folder run takes, in name order: ".jpg", ".jpeg", ".bmp", ".wmf",
/// ".png", ".tif" and ".gif" in any letter case.
QStringList FolderPictureFiles(const QString &folder);

} // namespace quorelle::editor
