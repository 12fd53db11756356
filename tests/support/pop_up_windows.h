#pragma once

#include "media/windows/popup_window.h"

#include <QApplication>
#include <QLabel>
#include <QList>

namespace quorelle::test {

/// The pop-up windows of an object now on screen.
inline QList<media::TfmPopUp *> popUpsOf(const QString &name)
{
    QList<media::TfmPopUp *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *popUp = dynamic_cast<media::TfmPopUp *>(w);
        if (popUp && !popUp->isHidden() && popUp->lbName->text() == name)
            found << popUp;
    }
    return found;
}

} // namespace quorelle::test
