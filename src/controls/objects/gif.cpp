/*
 * Plays an animated GIF in a picture control by owning at most one QMovie and handing its current
 * frame to TImage2, which does the sizing and drawing. Loading replaces the movie, and each frame
 * change asks for a repaint. The animate flag is kept apart from the movie, so it may be set
 * before or after a load.
 */
#include "controls/objects/gif.h"

#include <QMovie>

namespace quorelle::controls {

TGif::TGif(QWidget *parent)
    : TImage2(parent)
{
}

TGif::~TGif() = default;

bool TGif::loadFromFile(const QString &path)
{
    delete m_movie;
    m_movie = new QMovie(path, QByteArray(), this);
    // Cached frames let a stopped animation go back to its first frame.
    m_movie->setCacheMode(QMovie::CacheAll);
    // Jumping to frame 0 decodes it, so adjustToPicture() below already has a size to take.
    if (!m_movie->isValid() || !m_movie->jumpToFrame(0) || m_movie->currentImage().isNull()) {
        delete m_movie;
        m_movie = nullptr;
        update();
        return false;
    }
    connect(m_movie, &QMovie::frameChanged, this, [this] { update(); });
    adjustToPicture();
    if (m_animate)
        m_movie->start();
    update();
    return true;
}

bool TGif::hasAnimation() const
{
    return m_movie != nullptr;
}

int TGif::frameCount() const
{
    return m_movie ? m_movie->frameCount() : 0;
}

int TGif::currentFrame() const
{
    return m_movie ? m_movie->currentFrameNumber() : -1;
}

void TGif::setAnimate(bool value)
{
    m_animate = value;
    if (!m_movie)
        return;
    if (value) {
        m_movie->start();
    } else {
        m_movie->stop();
        m_movie->jumpToFrame(0);
        update();
    }
}

QImage TGif::shownImage() const
{
    return m_movie ? m_movie->currentImage() : TImage2::shownImage();
}

void TGif::enterEvent(QEnterEvent *event)
{
    TImage2::enterEvent(event);
    emit mouseEnter();
}

void TGif::leaveEvent(QEvent *event)
{
    TImage2::leaveEvent(event);
    emit mouseLeave();
}

} // namespace quorelle::controls
