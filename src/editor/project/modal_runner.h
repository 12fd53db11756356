#pragma once

#include <functional>

class QDialog;

namespace quorelle::editor {

/// Shows a dialog of the project windows modally and returns its result. The program runs
/// QDialog::exec(); tests install a runner that drives the dialog's controls and closes it,
/// so no test waits on a modal window.
int ShowModal(QDialog *dialog);

/// Installs the runner; an empty function restores exec().
void setModalRunner(std::function<int(QDialog *)> runner);

} // namespace quorelle::editor
