#pragma once

#include "installer/run_package.h"

#include <QPointer>
#include <QThread>
#include <QWidget>

#include <atomic>

class QCheckBox;
class QProgressBar;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorelle::installer {

/// Run's one window: install the package's project on this computer or play it from the
/// package at once, always in the installed Viewer. Emits ended() when Run is done.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    /// The package must have been opened; the start steps run here (the silent start
    /// included, which presses OK at once).
    explicit TForm1(const RunPackage &package, QWidget *parent = nullptr);
    ~TForm1() override;

    QLabel *lbTitel = nullptr, *Image2 = nullptr, *lbProcess = nullptr, *Label1 = nullptr, *imgIcon = nullptr;
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr;
    QRadioButton *rbInstall = nullptr, *rbFromCd = nullptr;
    QPushButton *btnDestination = nullptr, *btnOK = nullptr, *btnCancel = nullptr;
    QLineEdit *edDestination = nullptr;
    QCheckBox *cbOpen = nullptr, *cbLink = nullptr, *cbRegFiletype = nullptr;
    /// Files copied of all while the project is installed; hidden otherwise.
    QProgressBar *pbCopy = nullptr;

    /// Where sysfs is read for the drive test (tests give their own).
    QString SysfsRoot = QStringLiteral("/sys");
    /// The Viewer that plays the project: ours, beside Run (tests give a stand-in).
    QString ViewerProgramFile;

    void FormCreate();
    void rbInstallClick();
    void btnDestinationClick();
    void btnOKClick();
    void btnCancelClick();

    const RunPackage &Package() const { return m_package; }
    /// Whether the project is being copied (on a thread of its own; the window answers).
    bool Installing() const { return m_installing; }

signals:
    /// Run is done (5 s after OK, at once after "Annuller"; after an "Annuller" during the
    /// copy, once the copy has stopped and what it made is gone).
    void ended();
    /// An install that OK started is over: done, refused, declined or stopped.
    void installFinished();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setStatus(const QString &danish);
    void startViewer(const QString &packedProject);
    void startInstall(const QString &destination);
    void installDone(const std::optional<QString> &installed, const QString &error, bool stopped);
    void showProgress();
    void finish();
    QString tr(const QString &danish) const { return TranslateRunText(danish, m_package.english); }

    RunPackage m_package;
    bool m_ended = false;
    bool m_installing = false;
    /// "Annuller" or closing the window during the copy: Run ends once the copy has stopped.
    bool m_endWhenStopped = false;
    QPointer<QThread> m_worker;
    std::atomic_bool m_stop{false};
    std::atomic<qsizetype> m_copied{0}, m_all{0};
    std::atomic_bool m_progressPosted{false};
};

/// Run's program: `run [package folder or file]` or `run --uninstall <name>`. Returns the
/// exit code.
int RunProgram(const QStringList &arguments);

/// Setup's program: marks the start as coming from Setup and starts `run` beside itself
/// with the same argument (the current folder when none), without waiting.
int SetupProgram(const QStringList &arguments);

} // namespace quorelle::installer
