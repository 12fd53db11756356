#pragma once

#include "core/files/shell_progress.h"

#include <QPointer>
#include <QProgressDialog>

namespace quorelle::controls {

/// The progress window of a file copy that is not silent: the file being copied, a bar and
/// a button that stops the copy after the current file. It stays open only while the copy
/// runs and does not block the program's other windows.
class ShellProgressWindow : public core::ShellProgress
{
public:
    explicit ShellProgressWindow(QWidget *parent = nullptr);
    ~ShellProgressWindow() override;

    void start(int itemCount) override;
    void advance(const QString &item, int itemsDone) override;
    bool cancelled() const override;
    void finish() override;

    /// The window itself, for tests.
    QProgressDialog *dialog() const { return m_dialog; }

private:
    QPointer<QProgressDialog> m_dialog;
};

/// Makes every copy that is not silent show a ShellProgressWindow over parent.
void installShellProgressWindow(QWidget *parent = nullptr);

} // namespace quorelle::controls
