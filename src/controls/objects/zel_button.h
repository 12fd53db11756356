#pragma once

#include "controls/objects/click_tracker.h"
#include "controls/objects/page_object_events.h"
#include "core/base/windows_color.h"

#include <QImage>
#include <QWidget>

namespace quorelle::controls {

/// Vertical place of a button's caption block.
enum TAlignTextET { atMiddle, atTop, atBottom };
/// Each caption line centred, or starting 10 pixels from the left.
enum TAlignTextHorizontalET { atCenter, atLeft };

/// The button drawn by the program itself: button objects of pages and the buttons of many
/// editor windows. A flat face with an optional bevel derived from the face colour, caption
/// lines split at "~", an optional picture, a hover face and a pressed bevel. Its own
/// enabled flag stops its events and hover face without disabling the widget.
class TZelbutton : public QWidget
{
    Q_OBJECT

public:
    using WinColor = core::WinColor;

    explicit TZelbutton(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &value);
    WinColor color() const { return m_color; }
    void setColor(WinColor value);
    WinColor colorOver() const { return m_colorOver; }
    void setColorOver(WinColor value);
    WinColor colorDown() const { return m_colorDown; }
    void setColorDown(WinColor value);
    TAlignTextET textAlignment() const { return m_textAlignment; }
    void setTextAlignment(TAlignTextET value);
    TAlignTextHorizontalET textAlignmentHorizontal() const { return m_textAlignmentHorizontal; }
    void setTextAlignmentHorizontal(TAlignTextHorizontalET value);
    const QImage &buttonPng() const { return m_buttonPng; }
    /// Copies the picture; a null image clears it.
    void setButtonPng(const QImage &value);
    bool showCaption() const { return m_showCaption; }
    void setShowCaption(bool value);
    bool showBorder() const { return m_showBorder; }
    void setShowBorder(bool value);
    /// The button's own enabled flag (`Enabled`); the widget itself stays enabled.
    bool isButtonEnabled() const { return m_enabled; }
    void setButtonEnabled(bool value);
    /// Colour of the caption (the font's colour).
    WinColor fontColor() const { return m_fontColor; }
    void setFontColor(WinColor value);

    /// The colour with each channel raised (lowered) by 20, within 0 to 255.
    static WinColor LightenColor(WinColor color);
    static WinColor DarkenColor(WinColor color);

    /// The lines a caption is drawn as: split at "~", carriage returns and line feeds
    /// except between double quotes, empty pieces dropped.
    static QStringList captionLines(const QString &caption);
    /// Top of the caption block of `lines` lines of `textHeight` in a button `height` high.
    static int captionBlockTop(TAlignTextET alignment, int height, int lines, int textHeight);
    /// Where the picture is drawn on a button of the given size.
    static QRect pictureRect(const QSize &button, const QSize &picture, bool showCaption,
                             TAlignTextET alignment, int lines, int textHeight);

signals:
    QUORELLE_PAGE_OBJECT_SIGNALS

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    enum class Face { Normal, Hover, Pressed };

    void setFace(Face face);
    void leftPress(QMouseEvent *event);
    void drawCaptionAndPicture(QPainter &p, const QColor &face) const;
    static void drawBevel(QPainter &p, const QRect &r, WinColor color, bool pressed);

    QString m_caption;
    WinColor m_color = core::clBtnFace;
    WinColor m_colorOver = core::clBtnFace;
    WinColor m_colorDown = core::clBtnFace;
    TAlignTextET m_textAlignment = atMiddle;
    TAlignTextHorizontalET m_textAlignmentHorizontal = atCenter;
    QImage m_buttonPng;
    bool m_showCaption = true;
    bool m_showBorder = true;
    bool m_enabled = true;
    WinColor m_fontColor = core::clBlack;
    Face m_face = Face::Normal;
    ClickTracker m_click;
};

} // namespace quorelle::controls
