#include "controls/page/video_overlay.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVariant>

namespace quorelle::controls {

namespace {

const char *const kOffset = "overlayOffset";

/// Keeps a video's pictures at their corner when the video changes size.
class OverlayAnchor : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            auto *video = static_cast<QWidget *>(watched);
            for (QLabel *picture : video->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
                const QPoint offset = picture->property(kOffset).toPoint();
                if (!offset.isNull())
                    picture->move(video->width() - offset.x(), video->height() - offset.y());
            }
        }
        return false;
    }
};

class OverlayPicture : public QLabel
{
public:
    OverlayPicture(QWidget *video, const QPixmap &picture, QPoint offsetFromCorner,
                   std::function<void(QWidget *)> press)
        : QLabel(video)
        , m_press(std::move(press))
    {
        setPixmap(picture);
        resize(picture.size());
        setAttribute(Qt::WA_TranslucentBackground);
        setCursor(Qt::PointingHandCursor);
        setProperty(kOffset, offsetFromCorner);
        move(video->width() - offsetFromCorner.x(), video->height() - offsetFromCorner.y());
        show();
    }

protected:
    // The picture's own clicks are not the film's: they stop here.
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        if (event->button() != Qt::LeftButton || !m_press)
            return;
        // The command may take the picture off its video: it runs on a copy, and nothing of
        // the picture is touched after it.
        const std::function<void(QWidget *)> press = m_press;
        press(this);
    }

private:
    std::function<void(QWidget *)> m_press;
};

} // namespace

QLabel *AddVideoOverlayPicture(QWidget *video, const QPixmap &picture, QPoint offsetFromCorner,
                               std::function<void(QWidget *picture)> press)
{
    if (!video)
        return nullptr;
    if (!video->property("overlayAnchored").toBool()) {
        video->setProperty("overlayAnchored", true);
        video->installEventFilter(new OverlayAnchor(video));
    }
    return new OverlayPicture(video, picture, offsetFromCorner, std::move(press));
}

void RemoveVideoOverlayPictures(QWidget *video)
{
    if (!video)
        return;
    for (QLabel *picture : video->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!picture->property(kOffset).isValid())
            continue;
        // A picture may be the one whose press laid the pictures anew, with its release
        // still to come: it leaves the video at once and is freed later.
        picture->hide();
        picture->setParent(nullptr);
        picture->deleteLater();
    }
}

} // namespace quorelle::controls
