#pragma once

#include <QPointer>
#include <QWidget>

namespace quorelle::viewer {

/// What a gaze user sees of the dwell on a window under gaze control: an outline round the
/// control looked at and a ring that closes clockwise as the dwell runs out, so the user can
/// tell whether a press is coming. Drawn over the window's own controls; it takes neither the
/// mouse nor the keyboard focus.
class GazeDwellFeedback : public QWidget
{
public:
    /// Room round the control for the outline, so the control itself stays uncovered.
    static constexpr int kMargin = 6;
    /// The ring's light line is at least this wide, with a dark edge this wide on each side,
    /// in the window's own pixels whatever the page's scale.
    static constexpr int kRingCore = 4;
    static constexpr int kRingEdge = 2;

    /// The feedback of `window`, made on first use.
    static GazeDwellFeedback *of(QWidget *window);
    /// The feedback of `window`; nullptr when it was never made.
    static GazeDwellFeedback *existing(QWidget *window);

    /// The outline round `control` (a control of the window); nullptr hides everything.
    void showOn(QWidget *control);
    /// How far the dwell has come, in thousandths; -1 hides the ring (no press coming).
    void setProgress(int permille);

    QWidget *target() const { return m_target; }
    int progress() const { return m_permille; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit GazeDwellFeedback(QWidget *window);
    void place();

    QPointer<QWidget> m_target;
    QMetaObject::Connection m_targetGone;
    int m_permille = -1;
};

} // namespace quorelle::viewer
