#include "controls/page/transition_effect.h"

#include "core/play/transitions/transition_effects.h"
#include "platform/clock.h"
#include "platform/wait.h"

#include <QPainter>

#include <algorithm>

namespace quorelle::controls {

namespace {

// About sixty frames a second; the last wait is cut to the time left.
constexpr quint64 FrameMs = 16;
// The form the frames are composed in; pictures taken in it once are not converted per frame.
constexpr QImage::Format FrameFormat = QImage::Format_ARGB32_Premultiplied;

// Shows the current frame over the effect's rectangle.
class TransitionOverlay : public QWidget
{
public:
    explicit TransitionOverlay(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    QImage frame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(rect(), frame);
    }
};

} // namespace

TransitionEffect::TransitionEffect(int number)
    : m_number(core::checkedTransitionEffect(number)),
      m_duration(core::transitionEffectDuration(m_number))
{
}

TransitionEffect::~TransitionEffect()
{
    unprepare();
}

void TransitionEffect::setDuration(int milliseconds)
{
    m_duration = core::checkedTransitionDuration(milliseconds);
}

void TransitionEffect::prepare(QWidget *parent, const QRect &rect)
{
    unprepare();
    if (!parent)
        return;
    m_rect = rect.intersected(parent->rect());
    // An empty rectangle would make grab() take the whole parent.
    if (m_rect.isEmpty())
        return;
    m_parent = parent;
    m_oldPicture = parent->grab(m_rect).toImage().convertToFormat(FrameFormat);
}

void TransitionEffect::execute()
{
    if (!m_parent || m_oldPicture.isNull() || m_number == 0)
        return;
    delete m_overlay;
    const QImage newPicture = m_parent->grab(m_rect).toImage().convertToFormat(FrameFormat);
    auto *overlay = new TransitionOverlay(m_parent);
    m_overlay = overlay;
    overlay->setGeometry(m_rect);
    overlay->raise();
    overlay->show();
    const quint64 start = platform::currentClock().milliseconds();
    const quint64 duration = quint64(m_duration);
    for (;;) {
        const quint64 passed = platform::currentClock().milliseconds() - start;
        const double progress = std::min(1.0, double(passed) / double(duration));
        core::composeTransitionFrame(m_number, m_oldPicture, newPicture, progress, overlay->frame);
        overlay->repaint();
        if (passed >= duration)
            return;
        platform::WaitWithMessages(quint32(std::min(FrameMs, duration - passed)));
        // The wait runs other handlers; one of them may have closed the page.
        if (!m_overlay)
            return;
    }
}

void TransitionEffect::unprepare()
{
    delete m_overlay;
    m_oldPicture = QImage();
    m_parent = nullptr;
}

TransitionList::TransitionList()
{
    for (int i = 0; i < core::transitionEffectCount(); ++i)
        m_effects.push_back(std::make_unique<TransitionEffect>(i));
}

TransitionList::~TransitionList() = default;

int TransitionList::count() const
{
    return int(m_effects.size());
}

TransitionEffect &TransitionList::effect(int number)
{
    return *m_effects[size_t(core::checkedTransitionEffect(number))];
}

} // namespace quorelle::controls
