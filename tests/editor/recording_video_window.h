#pragma once

#include "editor/common/editor_window_neighbours.h"

#include <QString>
#include <QWidget>

namespace quorelle::test {

/// The video window as a record of what it was told; it plays at once. `videoObject`
/// starts as a marker that no call sets, so a call that clears it shows.
class RecordingVideoWindow : public editor::VideoWindowAccess
{
public:
    bool ensureCreated() override { return true; }
    QWidget *window() const override { return const_cast<QWidget *>(&m_window); }
    void setVideoObject(QWidget *v) override { videoObject = v; }
    void setLinkControl(QWidget *c) override { linkControl = c; }
    void setURL(const QString &u) override { url = u; }
    void setMute(bool m) override { muted = m; }
    void setCurrentPosition(double s) override { position = s; }
    void play() override { state = 3; }
    int playState() const override { return state; }
    void N1001Click() override { ++normalSize; }
    void Exit2Click() override { ++closes; }
    void FullScreen1Click() override { ++fullScreens; }
    void setPlayerVisible(bool visible) override { playerVisible = visible; }

    QWidget *videoObject = reinterpret_cast<QWidget *>(1);
    QWidget *linkControl = nullptr;
    QString url;
    bool muted = true;
    double position = -1;
    int state = 0;
    int normalSize = 0;
    bool playerVisible = true;
    int closes = 0;
    int fullScreens = 0;

private:
    QWidget m_window;
};

} // namespace quorelle::test
