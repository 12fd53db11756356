#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>
#include <vector>

namespace quorelle::controls {

/// One effect of the transition list, played over a rectangle of a parent widget: prepare
/// keeps the picture our own widgets show there, the caller changes the widgets, execute
/// animates from the kept picture to what is shown now, unprepare tidies up. The screen is
/// never captured; the pictures come from QWidget::grab().
class TransitionEffect
{
public:
    explicit TransitionEffect(int number);
    ~TransitionEffect();
    TransitionEffect(const TransitionEffect &) = delete;
    TransitionEffect &operator=(const TransitionEffect &) = delete;

    int number() const { return m_number; }
    /// Milliseconds one run lasts.
    int duration() const { return m_duration; }
    /// Kept between 1 ms and a minute.
    void setDuration(int milliseconds);

    /// Keeps the picture of `rect` (parent coordinates) as the parent shows it now.
    void prepare(QWidget *parent, const QRect &rect);
    /// Animates over the prepared rectangle and returns when the effect is over, painting
    /// each frame as it goes; other events run meanwhile. Nothing happens unless prepared,
    /// or when the parent has gone; the plain switch (0) shows the new state at once.
    void execute();
    /// Removes the animation's cover and forgets the prepared picture.
    void unprepare();

    /// The widget that shows the frames over the rectangle while executed (tests read it).
    QWidget *overlay() const { return m_overlay; }

private:
    int m_number;
    int m_duration;
    QPointer<QWidget> m_parent;
    QRect m_rect;
    QImage m_oldPicture;
    QPointer<QWidget> m_overlay;
};

/// The numbered effect list, one effect per number of the core list, each with its own
/// duration.
class TransitionList
{
public:
    TransitionList();
    ~TransitionList();
    int count() const;
    /// The effect of a number; a number outside the list gives effect 0 (with a warning).
    TransitionEffect &effect(int number);

private:
    std::vector<std::unique_ptr<TransitionEffect>> m_effects;
};

} // namespace quorelle::controls
