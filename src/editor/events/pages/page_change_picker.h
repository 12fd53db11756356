#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace quorelle::editor {

/// The stored code of a picked page name: the number at the last line equal to `name`
/// of `names`/`numbers`, then the special names' codes; empty when none matches.
QString PageChangeTargetCode(const QString &name, const QStringList &names, const QStringList &numbers);

/// The page-change target picker: a page of this project, a special target, or a page of
/// another project.
class TfmSideskift : public QDialog
{
    Q_OBJECT
public:
    explicit TfmSideskift(QWidget *parent = nullptr);

    /// The other project's file relative to this project's file ("\" between the parts);
    /// empty for this project. The page change reads the same field as its pending target.
    QString &RemoteProject() const;

    /// The project files opened during this run, the present one last.
    QStringList VisitedProjects;

    QComboBox *ComboBox1 = nullptr;
    QListWidget *olSideskift = nullptr;
    QListWidget *olSideskiftRemote = nullptr;
    QLineEdit *edSideskift = nullptr;
    QLineEdit *edRemoteProject = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Panel1 = nullptr;
    QPushButton *btnOpen = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnAbort = nullptr;
    QMenu *PopupMenu1 = nullptr;

    /// Shows the picker modally, prepared for a new pick; true on OK.
    bool Pick();

    /// The stored code of the picked name; empty when none.
    QString PageChangeTargetCode() const;
    /// True when the list of the current mode has a line equal to the picked name.
    bool IsTargetNameListed() const;

    /// Another project is chosen: `path` from the recent-projects menu, or with an empty
    /// path through the open dialog.
    Q_INVOKABLE void Findprojekt1Click(const QString &path);

    void TranslateSideskiftForm();
    void ComboBox1Change();
    void btnOKClick();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    void prepare();
    void pickLocal(const QString &line);
    void pickRemote(const QString &line);
    QStringList m_remoteNumbers;
    QString m_remoteFile;
};

/// The one picker, made and registered as "TfmSideskift" on the first call.
TfmSideskift *fmSideskift();

/// `file` relative to the folder of `projectFile`, its parts joined by "\" as the project
/// stores it.
QString RelativeProjectPath(const QString &projectFile, const QString &file);

} // namespace quorelle::editor
