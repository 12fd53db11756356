#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace quorelle::editor {

/// What the history window needs of the media player that loops the page background sound:
/// make one, read and set its volume, give it a file (playback starts at once) and hear its
/// play-state changes (8: the media ended). By default the video player control of pages
/// plays it; tests install a fake.
class BackgroundPlayerAccess
{
public:
    virtual ~BackgroundPlayerAccess();
    virtual QWidget *create(QWidget *parent) = 0;
    virtual int volume(QWidget *player) const = 0;
    virtual void setVolume(QWidget *player, int volume) = 0;
    virtual void setURL(QWidget *player, const QString &file) = 0;
    virtual void onPlayStateChange(QWidget *player, std::function<void(int)> handler) = 0;
};

BackgroundPlayerAccess *backgroundPlayerAccess();
/// Installs the access (the caller keeps ownership); nullptr restores the video player control.
void setBackgroundPlayerAccess(BackgroundPlayerAccess *access);

} // namespace quorelle::editor
