#include "media/page/pending_click.h"

namespace quorelle::media {

void PendingClick::arm(QWidget *control)
{
    if (m_closed)
        return;
    m_pending = true;
    setControl(control);
}

void PendingClick::setControl(QWidget *control)
{
    if (m_closed)
        return;
    m_control = control;
    m_page = control ? control->parentWidget() : nullptr;
}

bool PendingClick::takeRelease()
{
    const bool was = m_pending && stillOnPage();
    m_pending = false;
    return was;
}

bool PendingClick::pending() const
{
    return m_pending && stillOnPage();
}

QWidget *PendingClick::control() const
{
    return stillOnPage() ? m_control.data() : nullptr;
}

const QPointer<QWidget> &PendingClick::pressed() const
{
    // A page's objects are taken off their page before they are freed (the editor frees
    // them once the event that led there has ended): such a control is gone for the click.
    if (!stillOnPage())
        m_control.clear();
    return m_control;
}

void PendingClick::forget()
{
    m_pending = false;
    m_control.clear();
    m_page.clear();
}

void PendingClick::closePage()
{
    forget();
    m_closed = true;
}

void PendingClick::openPage()
{
    m_closed = false;
}

bool PendingClick::stillOnPage() const
{
    return m_control && m_control->parentWidget() == m_page;
}

} // namespace quorelle::media
