#pragma once

#include <functional>

class QDialog;

namespace quorelle::controls {

/// Shows a dialog modally and returns its result. The programs run QDialog::exec(); tests
/// install a runner that drives the dialog's controls and closes it, so no test waits on a
/// modal window. The editor's and the Viewer's modal windows all go through here.
int ShowModal(QDialog *dialog);

/// Installs the runner; an empty function restores exec().
void setModalRunner(std::function<int(QDialog *)> runner);

} // namespace quorelle::controls
