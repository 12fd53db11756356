/*
 * Shows the progress of a file copy in a QProgressDialog that lives as long as its
 * ShellProgressWindow. start() sets the range that advance() clamps to, so it comes first;
 * finish() only hides the dialog. installShellProgressWindow() registers the factory that makes
 * these windows.
 */
#include "controls/services/shell_progress_window.h"

#include "core/text/ui_language.h"

namespace quorelle::controls {

namespace {

// The system drew this window in its own language; ours follows the interface language.
QString captionText()
{
    return core::UILanguage() == core::Language::English ? QStringLiteral("Copying...")
                                                         : QStringLiteral("Kopierer...");
}

QString cancelText()
{
    return core::UILanguage() == core::Language::English ? QStringLiteral("Cancel") : QStringLiteral("Annuller");
}

} // namespace

ShellProgressWindow::ShellProgressWindow(QWidget *parent)
    : m_dialog(new QProgressDialog(parent))
{
    m_dialog->setWindowTitle(captionText());
    m_dialog->setCancelButtonText(cancelText());
    m_dialog->setMinimumDuration(0);
    // Reaching the maximum must neither hide nor reset the dialog; hiding is left to finish().
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setWindowModality(Qt::NonModal);
    m_dialog->setMinimumWidth(400);
}

ShellProgressWindow::~ShellProgressWindow()
{
    // If the parent widget has already deleted the dialog, the QPointer is null and this does
    // nothing.
    delete m_dialog;
}

void ShellProgressWindow::start(int itemCount)
{
    // A range of 0 to 0 would show a busy bar, so an empty copy gets a maximum of 1.
    m_dialog->setRange(0, qMax(itemCount, 1));
    m_dialog->setValue(0);
    m_dialog->show();
}

void ShellProgressWindow::advance(const QString &item, int itemsDone)
{
    m_dialog->setLabelText(item);
    m_dialog->setValue(qMin(itemsDone, m_dialog->maximum()));
}

bool ShellProgressWindow::cancelled() const
{
    return m_dialog && m_dialog->wasCanceled();
}

void ShellProgressWindow::finish()
{
    if (m_dialog)
        m_dialog->hide();
}

void installShellProgressWindow(QWidget *parent)
{
    // The factory may outlive the parent; the QPointer then yields null and the window opens
    // without one.
    QPointer<QWidget> owner(parent);
    core::setShellProgressFactory([owner] { return std::make_unique<ShellProgressWindow>(owner.data()); });
}

} // namespace quorelle::controls
