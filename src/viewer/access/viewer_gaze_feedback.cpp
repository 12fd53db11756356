#include "viewer/access/viewer_gaze_feedback.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quorelle::viewer {

namespace {

const QString kFeedbackName = QStringLiteral("gazeDwellFeedback");

// Yellow with dark edges reads on light and dark pages alike. The ring is a white line laid on
// a black one twice its edge wider: whatever lies under it (a dark arrow, a white page), one of
// the two stands out; white also keeps it apart from the yellow outline.
const QColor kOutlineColor(255, 200, 0);
const QColor kEdgeColor(0, 0, 0);
const QColor kRingColor(255, 255, 255);
const QColor kRingEdgeColor(0, 0, 0);
const QColor kRingTrackColor(0, 0, 0, 110);

} // namespace

GazeDwellFeedback::GazeDwellFeedback(QWidget *window)
    : QWidget(window)
{
    setObjectName(kFeedbackName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

GazeDwellFeedback *GazeDwellFeedback::existing(QWidget *window)
{
    return window ? window->findChild<GazeDwellFeedback *>(kFeedbackName, Qt::FindDirectChildrenOnly) : nullptr;
}

GazeDwellFeedback *GazeDwellFeedback::of(QWidget *window)
{
    if (!window)
        return nullptr;
    GazeDwellFeedback *feedback = existing(window);
    return feedback ? feedback : new GazeDwellFeedback(window);
}

void GazeDwellFeedback::showOn(QWidget *control)
{
    if (m_target != control) {
        if (m_target)
            m_target->removeEventFilter(this);
        disconnect(m_targetGone);
        m_target = control;
        m_permille = -1;
        if (control) {
            control->installEventFilter(this);
            m_targetGone = connect(control, &QObject::destroyed, this, &QWidget::hide);
        }
    }
    place();
}

void GazeDwellFeedback::setProgress(int permille)
{
    const int value = permille < 0 ? -1 : std::min(permille, 1000);
    if (value == m_permille)
        return;
    m_permille = value;
    // Something raised over the control meanwhile (the page's arrows) must not hide the ring.
    if (isVisible())
        raise();
    update();
}

void GazeDwellFeedback::place()
{
    QWidget *window = parentWidget();
    if (!m_target || !window || !m_target->isVisible() || !window->isAncestorOf(m_target)) {
        hide();
        return;
    }
    const QRect bounds(m_target->mapTo(window, QPoint(0, 0)), m_target->size());
    setGeometry(bounds.adjusted(-kMargin, -kMargin, kMargin, kMargin));
    // Page objects are raised as pages run; the feedback stays above them.
    raise();
    show();
    update();
}

bool GazeDwellFeedback::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            place();
            break;
        default:
            break;
        }
    }
    return false;
}

void GazeDwellFeedback::paintEvent(QPaintEvent *)
{
    if (!m_target)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline fills the margin: a dark edge, the yellow band, a dark edge.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kEdgeColor, 1));
    painter.drawRect(outer);
    painter.drawRect(outer.adjusted(kMargin - 1, kMargin - 1, -(kMargin - 1), -(kMargin - 1)));
    painter.setPen(QPen(kOutlineColor, kMargin - 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const qreal band = kMargin / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(band, band, -band, -band));

    if (m_permille < 0)
        return;
    // The ring in the middle of the control, sized to it within limits a look can follow.
    const QRectF inner = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const qreal radius = std::clamp(std::min(inner.width(), inner.height()) / 4.0, 10.0, 30.0);
    const qreal thickness = std::max(qreal(kRingCore), radius / 3.0);
    const qreal edged = thickness + 2 * kRingEdge;
    const QRectF circle(inner.center() - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    painter.setPen(QPen(kRingTrackColor, edged, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(circle);
    // From twelve o'clock, clockwise (Qt counts angles anticlockwise in sixteenths of a degree).
    const int span = -int(360.0 * 16.0 * m_permille / 1000.0);
    painter.setPen(QPen(kRingEdgeColor, edged, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(circle, 90 * 16, span);
    painter.setPen(QPen(kRingColor, thickness, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(circle, 90 * 16, span);
}

} // namespace quorelle::viewer
