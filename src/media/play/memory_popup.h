#pragma once

#include "media/play/eye_tracker_targets.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QSpinBox;

namespace quorelle::controls {
class TZelbutton;
}

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

class MemoryPlayHost;

/// The window that shows the two cards just chosen, large and side by side, over the main
/// window; it can close itself after some seconds. Both programs use it.
class TfmMemoryPopUp : public QDialog
{
    Q_OBJECT
public:
    explicit TfmMemoryPopUp(QWidget *parent = nullptr);

    controls::TZelbutton *btnMemory1 = nullptr;
    controls::TZelbutton *btnMemory2 = nullptr;
    QCheckBox *cbClose = nullptr;
    /// Seconds; typing is off, only the arrows change it.
    QSpinBox *SpinEdit1 = nullptr;
    QLabel *lbClose = nullptr;
    platform::Timer *Timer1 = nullptr;

    void FormCreate();
    void FormShow();
    /// A look at either card closes the window, as a press on it does.
    GazeTargets gazeTargets();
    void cbCloseClick();
    void SpinEdit1Change();
    void Timer1Timer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_creating = false;
};

/// Sets the window's captions in the interface language.
void TranslateMemoryPopUpForm(TfmMemoryPopUp &form, bool english);

/// The buttons' side for a main window of that client width: 90 % of half of it, rounded
/// half to even.
int MemoryPopupButtonSide(int clientWidth);

/// Shows the two cards (the first chosen on the left) in a new pop-up over the host's main
/// window and returns when it has been closed.
void ShowMemoryChoicePopup(MemoryPlayHost &host, QWidget *first, QWidget *second);

} // namespace quorelle::media
