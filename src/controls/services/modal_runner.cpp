/*
 * Sends modal dialogs through one replaceable function shared by the whole process; while none is
 * installed, ShowModal runs the dialog's own exec().
 */
#include "controls/services/modal_runner.h"

#include <QDialog>

namespace quorelle::controls {

namespace {
std::function<int(QDialog *)> &runner()
{
    static std::function<int(QDialog *)> installed;
    return installed;
}
} // namespace

int ShowModal(QDialog *dialog)
{
    if (runner())
        return runner()(dialog);
    return dialog->exec();
}

void setModalRunner(std::function<int(QDialog *)> installed)
{
    runner() = std::move(installed);
}

} // namespace quorelle::controls
