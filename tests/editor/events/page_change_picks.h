#pragma once

// The page-change picker answered as the author answers it.

#include "editor/events/pages/page_change_picker.h"

#include <QListWidget>
#include <QPushButton>

namespace quorelle::test {

/// Clicks the line `line` of the picker's list of this project's targets (when it is
/// there), then OK; the picker's result.
inline int PickPageChangeLine(editor::TfmSideskift *picker, const QString &line)
{
    const QList<QListWidgetItem *> found = picker->olSideskift->findItems(line, Qt::MatchExactly);
    if (!found.isEmpty()) {
        picker->olSideskift->setCurrentItem(found.first());
        emit picker->olSideskift->itemClicked(found.first());
    }
    picker->btnOK->click();
    return picker->result();
}

} // namespace quorelle::test
