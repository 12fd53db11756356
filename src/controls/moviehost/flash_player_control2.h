#pragma once

#include "controls/moviehost/tsf_flash_player.h"

namespace quorelle::controls {

/// The control of a page's Flash or FLV object: the movie player with a caption (the
/// object's name and caption in edit mode). Enter and leave come with every page object.
class TFlashPlayerControl2 : public TsfFlashPlayer
{
    Q_OBJECT

public:
    using TsfFlashPlayer::TsfFlashPlayer;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value) { m_caption = value; }

private:
    QString m_caption;
};

} // namespace quorelle::controls
