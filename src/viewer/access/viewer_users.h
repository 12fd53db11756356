#pragma once

#include "media/play/eye_tracker_targets.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace quorelle::media {
class TfmLog;
}

namespace quorelle::viewer {

/// The user choice "Bruger": a pupil picks or types his name and goes on at the page where
/// he last was. The names and resume pages live in the settings store, section = project.
class TfmUsers : public QDialog
{
    Q_OBJECT
public:
    explicit TfmUsers(QWidget *parent = nullptr);

    QString ActualUser = QStringLiteral("Unassigned");
    QLineEdit *LabeledEdit1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr;

    /// Whether the typed name is (exactly) a name of the list.
    bool IsUserListed() const;
    void BitBtn1Click();
    /// What a look picks, as a click does: each name of the list in sight, and OK.
    media::GazeTargets gazeTargets();
};

/// The users window of this run ("Unassigned" before a choice).
TfmUsers *viewerUsersWindow();
/// The end of the start: the user choice shown modally when [Project] `shUser` is set.
void ShowViewerUserChoice();

/// The log window made at start-up, and the logging and results entries of the page.
void CreateViewerLogWindow();
void FreeViewerLogWindow();
media::TfmLog *viewerLogWindow();
/// The tools menu's "Vis log": a new log window with its log files, shown without blocking.
void ShowViewerLogWindow();
/// The page's log buttons coloured after the current log.
void MarkViewerLoggedChoices();

} // namespace quorelle::viewer
