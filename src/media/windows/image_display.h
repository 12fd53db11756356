#pragma once

#include "media/play/eye_tracker_targets.h"

#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;

namespace quorelle::media {

/// The borderless black stay-on-top window that shows one picture large, with a close
/// picture in its top-left corner. Both programs show an object's linked picture in it.
class TfmImageDisplay : public QWidget
{
    Q_OBJECT

public:
    TfmImageDisplay();

    /// The picture, stretched to its geometry.
    QLabel *Image1 = nullptr;
    /// White 19-pixel Tahoma text under the picture (a button's caption).
    QLabel *Label1 = nullptr;
    QWidget *pnlControls = nullptr;
    QLabel *imgClose = nullptr;

    void imgCloseClick();
    /// The close picture, gaze id 1, on both paths: a look closes the window.
    GazeTargets gazeTargets(GazePath path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// Showing makes the close picture the gaze target; closing gives the main window's
    /// targets back.
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

/// Shows the picture "billeder/<name>.png" of the control in the display window over the
/// whole `screen`: at most 90 % of the screen's height, never enlarged, centred, with a
/// plain button's caption under it. Nothing happens without such a picture or without the
/// window's `Image1` label.
void ShowImageFullScreen(QWidget *window, QWidget *control, const QString &dataFolder, const QRect &screen);

} // namespace quorelle::media
