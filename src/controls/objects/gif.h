#pragma once

#include "controls/objects/image2.h"

class QMovie;

namespace quorelle::controls {

/// The control of GIF objects, of the animation laid on a button and of waiting
/// animations: a picture control that plays an animated GIF.
///
/// It declares its own `mouseEnter()`/`mouseLeave()` beside those of TImage2: a
/// connection made through TGif gets TGif's pair, one through TImage2 the inherited pair,
/// and on entry the inherited signal comes first.
class TGif : public TImage2
{
    Q_OBJECT

public:
    explicit TGif(QWidget *parent = nullptr);
    ~TGif() override;

    /// Loads a GIF file; false when it cannot be read (the control then shows nothing).
    bool loadFromFile(const QString &path);
    /// True when a GIF is loaded.
    bool hasAnimation() const;
    int frameCount() const;
    int currentFrame() const;

    /// Whether the animation runs; a stopped animation shows its first frame.
    bool animate() const { return m_animate; }
    void setAnimate(bool value);

signals:
    void mouseEnter();
    void mouseLeave();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    QImage shownImage() const override;

private:
    QMovie *m_movie = nullptr;
    bool m_animate = false;
};

} // namespace quorelle::controls
