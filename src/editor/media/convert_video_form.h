#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace quorelle::core {
class VideoConversionJob;
struct VideoConversionResult;
}

namespace quorelle::editor {

/// The video conversion window: converts every video of one folder to MP4 with the outside
/// converter, replaces each source by its MP4 and relinks the page objects that named it.
/// One instance, made on first use, hidden on close.
class TfmConvertVideo : public QWidget
{
    Q_OBJECT

public:
    explicit TfmConvertVideo(QWidget *parent = nullptr);
    ~TfmConvertVideo() override;

    /// The folder to convert, set by the opener.
    QString convertDir;

    QLabel *lbCaption = nullptr;
    QCheckBox *cbConvertMP4 = nullptr;
    QPushButton *btnStartPak = nullptr;
    QPushButton *btnCancel = nullptr;
    QLabel *imgWaitWeb = nullptr;
    QLabel *lbConvert = nullptr;
    QProgressBar *ProgressBarWeb1 = nullptr;
    QProgressBar *ProgressBarWeb2 = nullptr;
    QTimer *tiConvertVideo = nullptr;

    void btnStartPakClick();
    void btnCancelClick();
    void tiConvertVideoTimer();
    bool isConverting() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void conversionFinished(const core::VideoConversionResult &result);
    void relink(const QString &sourceName, const QString &targetName);

    core::VideoConversionJob *job_ = nullptr;
    bool projectFolder_ = false;
};

/// The one window, made on first use and registered as "TfmConvertVideo".
TfmConvertVideo *fmConvertVideo();

/// The tool window's "Konverter videoer i projektet til MP4": the project's billeder folder.
void ConvertVideoes1Click();
/// The tool window's "Konverter videoer i valgt mappe til MP4": a folder the user picks.
void KonvertervideoerivalgtmappetilMP4Click();
/// The thumbnail overview's MP4 button: the window on its folder, with the folder's heading.
void ShowConvertVideoForFolder(const QString &folder);

} // namespace quorelle::editor
