#pragma once

#include <QWidget>

class QPushButton;

namespace quorelle::media {
class TfmTestLog;
}

namespace quorelle::editor {

/// The test window: a small stay-on-top window without border icons, shown while the
/// project runs in test mode, whose one button "Stop test (F6)" returns to edit mode.
class TfmTestProject : public QWidget
{
    Q_OBJECT

public:
    explicit TfmTestProject(QWidget *parent = nullptr);

    QWidget *Panel2 = nullptr;
    QPushButton *btnStopTest = nullptr;

    /// Back to edit mode, then the main tool window shown.
    void btnStopTestClick();
    /// The window's caption routine (`TranslateTestProjectForm`).
    void TranslateTestProjectForm();
    /// Above the main window's top left corner with 8 pixels between, never above the
    /// screen's top.
    void PlaceAboveMainWindow();

protected:
    void showEvent(QShowEvent *event) override;
    /// The author cannot close it (close box, Alt+F4); the program's shutdown can.
    void closeEvent(QCloseEvent *event) override;
};

/// The test window, made and registered as "TfmTestProject" when none exists.
TfmTestProject *fmTestProject();
/// The test window when it exists, else none.
TfmTestProject *existingFmTestProject();

/// The developer's test log, made and registered as "TfmTestLog" when none exists.
media::TfmTestLog *fmTestLog();

} // namespace quorelle::editor
