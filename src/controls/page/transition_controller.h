#pragma once

#include "core/play/transitions/transition_choice.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace quorelle::controls {

class TransitionList;

/// The page-change transition of both programs, in two halves around the page rebuild.
/// prepare() keeps a picture of the window's client area and lays it over the window, so
/// the old page stays in sight while the new one is built under it; run() then reveals the
/// new page with the chosen effect. Effect 2 outside edit mode is an alpha fade of a copy
/// of the old page (`fmFade`) instead, drawn on the window itself over the new page, so it
/// fades on every desktop, a plain X session or a kiosk without a compositor too. The
/// pictures are our own widgets' (QWidget::grab), never the screen's.
class PageTransitionController
{
public:
    explicit PageTransitionController(TransitionList &list);
    ~PageTransitionController();
    PageTransitionController(const PageTransitionController &) = delete;
    PageTransitionController &operator=(const PageTransitionController &) = delete;

    /// Reads the choice keys of the page about to be shown.
    using KeyReader = std::function<core::TransitionKeys()>;

    /// Before the old page goes: `window` is the main window, `panel` its transition panel
    /// (a child covering the client area while used, hidden otherwise). While the skip flag
    /// is set only the window is shown.
    void prepare(QWidget *window, QWidget *panel, const KeyReader &readKeys, bool editMode);
    /// After the new page is built: plays the prepared effect and returns when it is over.
    /// While the skip flag is set it is cleared and nothing else happens.
    void run();

    /// Set where a run of pages starts (test mode, a Viewer session), so that its first
    /// page comes without an effect.
    bool skipNextTransition() const { return m_skipNext; }
    void setSkipNextTransition(bool skip) { m_skipNext = skip; }

    /// The closing logo: `control` dissolves into what lies under it with effect 2 over
    /// `durationMs`, returning when it is gone.
    void dissolve(QWidget *control, int durationMs);

    /// The effect the last prepare() chose.
    int effect() const { return m_effect; }
    /// The effect and duration of the last transition played (a run or a dissolve); -1 when
    /// the last run was skipped or nothing has run yet.
    int lastRunEffect() const { return m_lastRunEffect; }
    int lastRunDuration() const { return m_lastRunDuration; }
    /// The fade's cover over the window between prepare() and run() of effect 2, else none.
    QWidget *fadeWindow() const { return m_fade; }
    /// The alpha (255 opaque, 0 gone) the fade's cover draws the old page with now.
    int fadeAlpha() const;

    /// The waits of the two halves, in milliseconds: the cover's, the fade window's and
    /// the one before the effect takes its picture.
    static constexpr quint32 CoverWaitMs = 10;
    static constexpr quint32 FadeShowWaitMs = 200;
    static constexpr quint32 RunWaitMs = 50;

private:
    void cover(QWidget *window, QWidget *panel);
    void showFade(QWidget *window);
    void runEffect();
    void runFade();
    void clearPanel();

    TransitionList &m_list;
    bool m_skipNext = false;
    bool m_editMode = true;
    bool m_prepared = false;
    int m_effect = 0;
    int m_lastRunEffect = -1;
    int m_lastRunDuration = 0;
    QPixmap m_picture;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_fade;
    QPointer<QObject> m_coverKeeper;
};

/// The program's one effect list (`TransitionList1`): page changes, object effects and
/// the closing logo share it, so an effect keeps the duration it was last given.
TransitionList &transitionList();

/// The program's one page-transition controller, over transitionList().
PageTransitionController &pageTransitions();

} // namespace quorelle::controls
