#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace quorelle::editor {

/// The pack window: packs the open project as a Linux package (folder and zip), installs
/// it on this computer, or (later) as an HTML package; it also holds the package options
/// that the Viewer reads from the project file. Made at start-up, shown per pack.
class TfmPak : public QWidget
{
    Q_OBJECT

public:
    explicit TfmPak(QWidget *parent = nullptr);
    ~TfmPak() override;

    /// True while FormShow fills the edits; their change handlers do nothing then.
    bool Updating = false;

    /// The kind of package, one per run.
    QRadioButton *cbWindows = nullptr, *cbWeb = nullptr;
    QCheckBox *cbInstaller = nullptr;
    QCheckBox *cbHideTools = nullptr, *cbStayOnTop = nullptr, *cbAutostart = nullptr, *cbScale = nullptr;
    QRadioButton *rbInframe = nullptr, *rbWindow = nullptr;
    QLineEdit *edTitle = nullptr, *edVersion = nullptr;
    QLabel *lbTitle = nullptr, *lbVersion = nullptr, *lbVersionInfo = nullptr, *Label2 = nullptr;
    QLabel *lbOutputdir = nullptr, *lbSelectOutputdir = nullptr;
    QLabel *imgIcon = nullptr, *lbShortcutIcon = nullptr;
    QLabel *imgHTMLIcon = nullptr, *lbProjectIcon = nullptr;
    QLabel *imgTobii = nullptr, *imgWaitWindows = nullptr, *imgWindowsOk = nullptr, *imgWebOk = nullptr;
    QLabel *imgInfo = nullptr, *Label3 = nullptr;
    /// The HTML run's wait picture and the fixed pictures every HTML package carries
    /// (`imgLogo200`, `imgReturn`, `imgPlus`, `imgMinus`, `imgSpeaker`, `imgEraseText`,
    /// `imgWait`, `imgYoutubeLogo`; hidden).
    QLabel *imgWaitWeb = nullptr;
    QList<QLabel *> webPackPictures;
    QGroupBox *gbConvertVideo = nullptr;
    QCheckBox *cbConvertOriginal = nullptr, *cbConvertMP4 = nullptr;
    QCheckBox *cbiPad = nullptr, *cbHtnlPresenter = nullptr;
    QWidget *pnlPak = nullptr, *pnlWindows = nullptr, *pnlWindows2 = nullptr, *pnlWeb = nullptr;
    QLabel *lbPakningWindows = nullptr, *lbPakningWeb = nullptr;
    QProgressBar *ProgressBarWindows = nullptr, *ProgressBarWeb = nullptr, *ProgressBarWeb2 = nullptr;
    QPushButton *btnStartPak = nullptr, *btnCancel = nullptr, *btnPackWindows = nullptr, *btnPackWeb = nullptr,
                *btnOpenWebsite = nullptr;
    QListWidget *flbWave = nullptr;
    QTimer *tiConvertVideo = nullptr;

    /// The shortcut icon the window holds: `bogP.ico` of the program data, or the project's
    /// `billeder/pack.ico` once loaded or chosen. Empty when neither could be read.
    QString ShortcutIconFile() const { return m_iconFile; }
    /// Loads an icon file into `imgIcon` (a file that cannot be read keeps the current one).
    void LoadShortcutIcon(const QString &iconFile);
    /// Writes the shortcut icon as `pack.ico` into a package's `billeder` folder, with a
    /// 32 x 32 `pack.png` of it beside it for desktop shortcuts; false when it could not be
    /// written. The icon the window holds stays as it was.
    bool SaveShortcutIconAsPackIcon(const QString &billederFolder);
    /// The gaze icon picture (`imgTobii`).
    QImage GazeIconPicture() const;
    /// One of the HTML package's fixed pictures by its component name; null when unknown.
    QImage WebPackPicture(const QString &component) const;

    /// The output folder of the project the last HTML run handled last (`webOutputDir`).
    QString webOutputDir;

    void FormCreate();
    void FormShow();
    /// Fixes the window at a size with room for either kind's controls, so that choosing
    /// the other kind or a packing run moves nothing, "Start" least of all.
    void KeepOneSize();
    /// Placed once; afterwards the window opens where the author left it.
    bool Placed = false;
    void LoadHtmlIconPreview();
    void cbWindowsMouseUp();
    void cbWebMouseUp();
    void cbiPadMouseUp();
    void cbHtnlPresenterMouseUp();
    void btnStartPakClick();
    void btnPackWindowsClick();
    void btnPackWebClick();
    void btnCancelClick();
    void btnOpenWebsiteClick();
    void lbSelectOutputdirClick();
    void lbShortcutIconClick();
    void lbProjectIconClick();
    void imgInfoClick();
    void Label3Click();
    void cbScaleClick();
    void cbStayOnTopClick();
    void cbAutostartClick();
    void cbHideToolsClick();
    void rbInframeMouseUp();
    void edTitleChange();
    void edVersionChange();
    void tiConvertVideoTimer();
    /// The zip's progress: the share written, 0 to 100.
    void ZipMaster1Progress(int percent);
    /// Closing the window is how a run is stopped: the HTML run asks the window's
    /// visibility between its steps and while the converter runs, and ends a running
    /// converter at once.
    void FormClose();

    /// The window's caption routine (`TranslatePakForm`).
    void TranslatePakForm();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Lists the project's videos in `flbWave`; true when there is any.
    bool ListProjectVideos();
    void endWindowsRun();
    /// Shows the folder packages go to in `lbOutputdir`, as much of it as the label's width holds.
    void showOutputFolder(const QString &folder);
    void elideOutputFolder();

    QString m_iconFile;
    QString m_outputFolder;
};

/// The pack window, made and registered as "TfmPak" when none exists.
TfmPak *fmPak();
/// The pack window when it exists, else none.
TfmPak *existingFmPak();

/// The tool window's pack command: only in edit mode; the project's `billeder/pack.ico`
/// loaded into the window when present, the window centred and shown; a sub-project gets
/// the advice to pack its main project.
void ShowPackWindow();

} // namespace quorelle::editor
