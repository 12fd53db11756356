#pragma once

#include "controls/objects/page_object_events.h"

#include <QImage>
#include <QString>
#include <QWidget>

namespace quorelle::controls {

/// The picture of picture objects, speech bubbles and picture tiles: a picture drawn at its
/// own size, centred, or stretched (optionally keeping its proportions) into the control.
class TImage2 : public PageObjectEvents<QWidget, TImage2>
{
    Q_OBJECT

public:
    explicit TImage2(QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    /// Copies the picture; with `AutoSize` the control takes its size.
    void setPicture(const QImage &value);
    bool stretch() const { return m_stretch; }
    void setStretch(bool value);
    bool center() const { return m_center; }
    void setCenter(bool value);
    bool proportional() const { return m_proportional; }
    void setProportional(bool value);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool value);

    /// The file name a picture object was to show when its file is missing: the control then
    /// draws a plain frame with that name, so the author can find, move and replace it.
    /// Empty (the default) draws nothing where there is no picture. A picture given later
    /// clears it.
    const QString &missingPictureName() const { return m_missingPictureName; }
    void setMissingPictureName(const QString &name);

    /// Where a picture of `picture` size is drawn in a control of `client` size.
    static QRect destRect(const QSize &picture, const QSize &client, bool stretch, bool center, bool proportional);

signals:
    QUORELLE_PAGE_OBJECT_SIGNALS

protected:
    void paintEvent(QPaintEvent *event) override;
    /// The picture shown now; an animation shows its current frame.
    virtual QImage shownImage() const { return m_picture; }
    /// Sizes the control to the shown picture when `AutoSize` is on.
    void adjustToPicture();
    /// The frame and file name of a picture whose file is missing.
    void paintMissingPicture();

private:
    QImage m_picture;
    bool m_stretch = false;
    bool m_center = false;
    bool m_proportional = false;
    bool m_autoSize = false;
    QString m_missingPictureName;
};

} // namespace quorelle::controls
