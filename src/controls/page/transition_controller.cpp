#include "controls/page/transition_controller.h"

#include "controls/page/transition_effect.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPainter>

#include <cmath>

namespace quorelle::controls {

namespace {

// The alpha fade: from opaque to gone in steps of 1, waiting at every third value.
constexpr int FadeEffect = 2;
constexpr int OpaqueAlpha = 255;
constexpr int FadeWaitEvery = 3;
// 85 of the 86 waits make up the duration.
constexpr double FadeWaitsPerDuration = 85.0;

void setPanelPicture(QWidget *panel, const QPixmap &picture)
{
    QPalette palette = panel->palette();
    palette.setBrush(QPalette::Window, picture.isNull() ? QBrush() : QBrush(picture));
    panel->setPalette(palette);
    panel->setAutoFillBackground(!picture.isNull());
}

// Page objects made while the cover is up would lie above it; the cover goes back on top
// of each, so the old page stays in sight until the effect runs.
class CoverKeeper : public QObject
{
public:
    CoverKeeper(QWidget *window, QWidget *panel) : QObject(panel), m_window(window), m_panel(panel)
    {
        window->installEventFilter(this);
    }
    ~CoverKeeper() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::ChildAdded && m_panel && m_panel->isVisible())
            m_panel->raise();
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_panel;
};

// The old page over the new one at the fade's alpha. A child of the window, not a window
// of its own: a window's opacity needs a compositor, which a plain X session or a kiosk
// lacks, and then showed the old page frozen and cut to the new one at the end.
class FadeCover : public QWidget
{
public:
    FadeCover(QWidget *window, const QPixmap &picture) : QWidget(window), m_picture(picture)
    {
        setObjectName(QStringLiteral("fmFade"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    int alpha() const { return m_alpha; }
    void setAlpha(int alpha)
    {
        m_alpha = alpha;
        repaint();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setOpacity(m_alpha / double(OpaqueAlpha));
        painter.drawPixmap(rect(), m_picture);
    }

private:
    QPixmap m_picture;
    int m_alpha = OpaqueAlpha;
};

} // namespace

PageTransitionController::PageTransitionController(TransitionList &list) : m_list(list)
{
}

PageTransitionController::~PageTransitionController()
{
    // A window cannot outlive the application object.
    if (QCoreApplication::instance())
        delete m_fade;
}

void PageTransitionController::prepare(QWidget *window, QWidget *panel, const KeyReader &readKeys, bool editMode)
{
    if (!window)
        return;
    if (m_skipNext) {
        window->show();
        return;
    }
    // A fade prepared before but never run must not stay on top of everything.
    delete m_fade;
    delete m_coverKeeper;
    m_window = window;
    m_panel = panel;
    m_editMode = editMode;
    m_picture = window->grab();
    if (panel)
        setPanelPicture(panel, m_picture);
    m_prepared = true;
    // Bad keys cannot hold up a page change; it then runs the effect it had.
    try {
        const core::TransitionChoice choice = core::chooseTransition(readKeys ? readKeys() : core::TransitionKeys(), editMode);
        m_effect = choice.effect;
        if (choice.duration)
            m_list.effect(m_effect).setDuration(*choice.duration);
        if (m_effect != FadeEffect || editMode)
            cover(window, panel);
        else
            showFade(window);
    } catch (...) {
    }
}

void PageTransitionController::cover(QWidget *window, QWidget *panel)
{
    if (!panel)
        return;
    panel->setGeometry(window->rect());
    panel->show();
    panel->raise();
    m_coverKeeper = new CoverKeeper(window, panel);
    platform::WaitWithMessages(CoverWaitMs);
}

void PageTransitionController::showFade(QWidget *window)
{
    if (m_panel) {
        m_panel->hide();
        setPanelPicture(m_panel, QPixmap());
    }
    auto *fade = new FadeCover(window, m_picture);
    m_picture = QPixmap();
    fade->setGeometry(window->rect());
    m_fade = fade;
    fade->show();
    fade->raise();
    // The new page is built under the copy; each object made goes under it again.
    m_coverKeeper = new CoverKeeper(window, fade);
    platform::WaitWithMessages(FadeShowWaitMs);
}

int PageTransitionController::fadeAlpha() const
{
    const auto *fade = dynamic_cast<const FadeCover *>(m_fade.data());
    return fade ? fade->alpha() : 0;
}

void PageTransitionController::run()
{
    if (m_skipNext) {
        m_skipNext = false;
        m_lastRunEffect = -1;
        return;
    }
    if (!m_prepared)
        return;
    m_prepared = false;
    if (m_effect == FadeEffect && !m_editMode)
        runFade();
    else
        runEffect();
}

void PageTransitionController::runEffect()
{
    QWidget *panel = m_panel;
    if (!panel || !panel->parentWidget()) {
        delete m_coverKeeper;
        return;
    }
    TransitionEffect &effect = m_list.effect(m_effect);
    panel->show();
    panel->raise();
    effect.prepare(panel->parentWidget(), panel->geometry());
    platform::WaitWithMessages(RunWaitMs);
    // The new page is under the kept picture now; the wait may have closed the window.
    delete m_coverKeeper;
    if (m_panel)
        m_panel->hide();
    m_lastRunEffect = m_effect;
    m_lastRunDuration = effect.duration();
    if (m_effect != 0)
        effect.execute();
    effect.unprepare();
    clearPanel();
}

void PageTransitionController::runFade()
{
    const int duration = m_list.effect(FadeEffect).duration();
    const int wait = int(std::lround(duration / FadeWaitsPerDuration));
    m_lastRunEffect = FadeEffect;
    m_lastRunDuration = duration;
    auto *fade = dynamic_cast<FadeCover *>(m_fade.data());
    // Each value divisible by 3 is held for one wait; the values between are never seen.
    if (fade)
        fade->setAlpha(OpaqueAlpha);
    if (wait > 0 && fade) {
        // The steps come from the timer source inside a local loop, so the windows stay
        // alive and painted while the page fades, and the call still returns when done.
        QEventLoop loop;
        auto *step = new platform::Timer(fade);
        step->setObjectName(QStringLiteral("tiFade"));
        step->setInterval(wait);
        // Each wait counts from its own step, as a pause after the value would.
        step->setSingleShot(true);
        QObject::connect(step, &platform::Timer::timeout, step, [this, step, &loop] {
            auto *cover = dynamic_cast<FadeCover *>(m_fade.data());
            if (!cover || cover->alpha() < FadeWaitEvery) {
                loop.quit();
                return;
            }
            cover->setAlpha(cover->alpha() - FadeWaitEvery);
            step->start();
        });
        // A window closed by another handler ends the fade early.
        QObject::connect(fade, &QObject::destroyed, &loop, &QEventLoop::quit);
        step->start();
        loop.exec();
    }
    delete m_coverKeeper;
    delete m_fade;
    clearPanel();
}

void PageTransitionController::clearPanel()
{
    m_picture = QPixmap();
    if (m_panel)
        setPanelPicture(m_panel, QPixmap());
}

void PageTransitionController::dissolve(QWidget *control, int durationMs)
{
    if (!control)
        return;
    TransitionEffect &effect = m_list.effect(FadeEffect);
    effect.setDuration(durationMs);
    effect.prepare(control->parentWidget(), control->geometry());
    control->hide();
    m_lastRunEffect = FadeEffect;
    m_lastRunDuration = effect.duration();
    effect.execute();
    effect.unprepare();
}

TransitionList &transitionList()
{
    static TransitionList list;
    return list;
}

PageTransitionController &pageTransitions()
{
    static PageTransitionController controller(transitionList());
    return controller;
}

} // namespace quorelle::controls
