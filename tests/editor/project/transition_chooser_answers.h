#pragma once

#include "editor/common/windows/modal_runner.h"
#include "editor/project/pstyle_form.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace quorelle::test {

/// When the transition chooser opens, the author changes their mind inside it ("Vis Effekt"
/// off, another effect picked) and then clicks "Annuller".
inline void cancelTransitionChooserAfterChanges()
{
    editor::setModalRunner([](QDialog *shown) {
        auto *chooser = qobject_cast<editor::TfmPStyle *>(shown);
        if (!chooser)
            return int(QDialog::Rejected);
        chooser->CheckBox1->setChecked(false);
        chooser->lbPStyleClick(5);
        QTest::mouseClick(chooser->btnCancel, Qt::LeftButton);
        return chooser->result();
    });
}

} // namespace quorelle::test
