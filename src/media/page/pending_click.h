#pragma once

#include <QPointer>
#include <QWidget>

namespace quorelle::media {

/// The press on a page object whose release is still to come and whose click the execute
/// timer runs (`ClickPending` and the pressed control). It belongs to the page it was made
/// on: once the control has left that page, the press has no release and its click runs
/// nowhere, so nothing of a left page runs on the next.
class PendingClick
{
public:
    /// A press on `control` was accepted.
    void arm(QWidget *control);
    /// The control whose click the timer runs: the scan switch's framed object, say.
    void setControl(QWidget *control);
    /// The release of the press: true once, when a press of this page was pending.
    bool takeRelease();
    bool pending() const;
    /// The pressed control while it is still on the page it was pressed on, else null.
    QWidget *control() const;
    /// The control as a pointer the click's selection step follows (null once gone).
    const QPointer<QWidget> &pressed() const;
    /// The page is left or edit mode begins.
    void forget();
    /// A page change has begun: the pending press goes, and until the next page is built a
    /// press arms nothing, since the controls on screen are those of the page being left,
    /// whose waits (the visit count's sounds, say) let the execute timer fire.
    void closePage();
    /// The next page's objects are built: presses arm again.
    void openPage();

private:
    bool stillOnPage() const;

    bool m_closed = false;
    bool m_pending = false;
    mutable QPointer<QWidget> m_control;
    QPointer<QWidget> m_page;
};

} // namespace quorelle::media
