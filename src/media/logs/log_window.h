#pragma once

#include "core/base/status.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPrinter;
class QPushButton;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::media {

/// What the user-log window needs of the program that shows it. The Viewer's window has no
/// set-up part, only shows and hides, and sends no mail (`viewer`). Empty entries do nothing.
struct LogWindowHost
{
    bool viewer = false;
    std::function<QString()> projectName;
    /// The open project's document; the editor's is written back through saveProject.
    std::function<core::IniDocument *()> projectIni;
    std::function<void()> saveProject;
    /// The project's data folder (for the page order).
    std::function<QString()> dataFolder;
    std::function<bool()> editMode;
    /// True while the program closes: the window's close then chooses no log.
    std::function<bool()> programClosing;
    /// The selected objects that "Variabelnavn:" and "Værdi:" set.
    std::function<QStringList()> selectedObjects;
    /// The one selected object that "Definer funktionsknapper" gives its function (empty:
    /// none, or the page or an arrow).
    std::function<QString()> selectedObject;
    /// The main window's caption once a log is chosen.
    std::function<void(const QString &caption)> setMainCaption;
    /// The window to centre over.
    std::function<QWidget *()> mainWindow;
    /// Colours the page's log buttons after a log is chosen.
    std::function<void()> markLoggedChoices;
};

/// The user-log window "Vælg eller opret bruger": users, their log files, the project's log
/// variables with the chosen log's values, print and mail; in the editor also the set-up
/// of the objects' variables. It holds the current log that clicks are logged into.
class TfmLog : public QDialog
{
    Q_OBJECT
public:
    explicit TfmLog(LogWindowHost host, QWidget *parent = nullptr);
    ~TfmLog() override;

    QString LogUserName = QStringLiteral("Default");
    QString LogSubName = QStringLiteral("Default");

    QListWidget *lbUsers = nullptr;
    QListWidget *lbDataset = nullptr;
    QListWidget *lbLogKeys = nullptr;
    QListWidget *lbKeyValues = nullptr;
    QLineEdit *edSubName = nullptr;
    QLineEdit *edKey = nullptr;
    QLineEdit *edValue = nullptr;
    QGroupBox *gbOpsaetning = nullptr;
    QGroupBox *gbResult = nullptr;
    QGroupBox *gbLogfiles = nullptr;
    QCheckBox *cbActive = nullptr;
    QCheckBox *cbValueCap = nullptr;
    QCheckBox *cbPackUL = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnNewUser = nullptr;
    QPushButton *btnDeleteUser = nullptr;
    QPushButton *btnDeleteLog = nullptr;
    QPushButton *btnResults = nullptr;
    QPushButton *btnSet = nullptr;
    QPushButton *btnDeleteVariable = nullptr;
    QPushButton *btnDefineFunctions = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnEmail = nullptr;
    QMenu *pmFunctions = nullptr;

    /// The log file clicks are written to: the one last opened, else the current user's log
    /// of the current log name, so that no answer is lost before a choice.
    QString CurrentLogFile() const;
    /// Logs [project] key := value into the current log.
    core::Status WriteLog(const QString &key, const QString &value);
    /// The value the current log holds for a variable.
    QString LoggedValue(const QString &key) const;
    /// Colours a log button of the page: `MouseOverColor` when its answer is the one logged
    /// for its variable, else `Color`. Other objects are left alone.
    void MarkLoggedButton(const QString &name, QWidget *control) const;

    /// The editor's selection: its object's variable and value shown without writing them.
    void ShowLogFields(const QString &key, const QString &value);
    /// The log-files group shown with the results (the tools' opening).
    void ShowLogFilesGroup();
    /// Shows the set-up's own controls (the tools' opening) or hides them (test mode).
    void ShowSetUpControls(bool shown);
    void CentreOverMainWindow();

    // The commands.
    void lbUsersClick();
    void lbUsersDblClick();
    void lbDatasetClick();
    void lbDatasetDblClick();
    void btnOKClick();
    void btnNewUserClick();
    void btnDeleteUserClick();
    void btnDeleteLogClick();
    void btnResultsClick();
    void btnSetClick();
    void btnDeleteVariableClick();
    void btnDefineFunctionsClick();
    void DefineShowResults();
    void btnPrintClick();
    void btnEmailClick();

    /// The project's variables into `lbLogKeys`.
    void CollectLogVariables();
    /// The current log's values into `lbKeyValues`.
    void FillValues();
    /// The text printed and mailed.
    QString LogText() const;
    /// Prints the log text on a printer set up by the caller.
    void PrintLogText(QPrinter &printer) const;

    void SaveUserList();
    void ListLogFiles(const QString &folder);
    bool IsLogKeyListed(const QString &name) const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void FormClose();
    void openLog(const QString &user, const QString &log);
    void onCheckBox(QCheckBox *box, const QString &key);
    void onKeyEdited(const QString &text);
    void onValueEdited(const QString &text);
    void writeObjectKey(const QString &key, const QString &text);
    QString project() const;
    QStringList pageSections() const;
    bool editing() const;

    LogWindowHost m_host;
    QString m_currentLog;
    bool m_fillingFields = false;
};

} // namespace quorelle::media
