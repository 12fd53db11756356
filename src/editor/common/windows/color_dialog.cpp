/*
 * Runs the main form's one shared colour dialog: finds it by name, fills it with the recent
 * colours and the start colour, shows it modally and hands back the choice.
 */
#include "editor/common/windows/color_dialog.h"

#include "editor/common/object_selection.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/common/windows/used_colors.h"

#include <QColorDialog>

namespace quorelle::editor {

std::optional<QColor> ChooseColor(const QColor &start, bool remember)
{
    QObject *found = nullptr;
    if (!FindMainFormControl(QStringLiteral("ColorDialog1"), &found))
        return std::nullopt;
    auto *dialog = qobject_cast<QColorDialog *>(found);
    // A control of that name that is not a QColorDialog counts as no dialog.
    if (!dialog)
        return std::nullopt;
    LoadUsedColorsIntoDialog();
    dialog->setCurrentColor(start);
    if (ShowModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    if (remember)
        AddUsedColor();
    return dialog->currentColor();
}

} // namespace quorelle::editor
