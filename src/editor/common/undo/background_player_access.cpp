/*
 * Gives the history window its background player through an exchangeable interface. Calls go to
 * the installed access or, when none is installed, to the built-in one for the video player
 * control. Players travel as plain QWidget pointers, and the built-in access casts them back on
 * each call, so a widget of another class is ignored.
 */
#include "editor/common/undo/background_player_access.h"

#include "controls/windows_media_player2.h"

namespace quorelle::editor {

namespace {

/// The access to the video player control, the background player of the editor.
class MediaPlayerAccess : public BackgroundPlayerAccess
{
public:
    QWidget *create(QWidget *parent) override { return new controls::TWindowsMediaPlayer2(parent); }
    // A null or foreign widget reports 100, so the caller gets a usable volume without checking.
    int volume(QWidget *player) const override { return asPlayer(player) ? asPlayer(player)->volume() : 100; }
    void setVolume(QWidget *player, int volume) override
    {
        if (auto *p = asPlayer(player))
            p->setVolume(volume);
    }
    void setURL(QWidget *player, const QString &file) override
    {
        if (auto *p = asPlayer(player))
            p->setURL(file);
    }
    void onPlayStateChange(QWidget *player, std::function<void(int)> handler) override
    {
        // The player is also the context object, so the connection ends when the player is
        // destroyed.
        if (auto *p = asPlayer(player))
            QObject::connect(p, &controls::TWindowsMediaPlayer2::playStateChange, p, std::move(handler));
    }

private:
    static controls::TWindowsMediaPlayer2 *asPlayer(QWidget *player)
    {
        return qobject_cast<controls::TWindowsMediaPlayer2 *>(player);
    }
};

MediaPlayerAccess mediaPlayers;
BackgroundPlayerAccess *installed = nullptr;

} // namespace

BackgroundPlayerAccess::~BackgroundPlayerAccess() = default;

BackgroundPlayerAccess *backgroundPlayerAccess()
{
    return installed ? installed : &mediaPlayers;
}

void setBackgroundPlayerAccess(BackgroundPlayerAccess *access)
{
    installed = access;
}

} // namespace quorelle::editor
