#include "controls/page/answer_buttons.h"

#include "core/base/windows_color.h"
#include "core/project/ini_document.h"
#include "core/project/stored_sizes.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace quorelle::controls {

void LayOutAnswerButtons(const core::IniDocument &ini, QWidget *ok, QWidget *erase, QWidget *backspace)
{
    const int width = core::ReadStoredExtent(ini, QStringLiteral("Project"), QStringLiteral("btnOkRightText.Width"), 40);
    const core::WinColor colour =
        ini.readInteger(QStringLiteral("Project"), QStringLiteral("btnOkRightText.Color"), core::clBtnFace);
    if (ok) {
        QPalette palette = ok->palette();
        palette.setColor(QPalette::Window, core::colorFromWindows(colour));
        palette.setColor(QPalette::Button, core::colorFromWindows(colour));
        ok->setPalette(palette);
        ok->setAutoFillBackground(true);
    }
    int left = 0;
    for (QWidget *button : {ok, erase, backspace}) {
        if (!button)
            continue;
        button->setGeometry(left, button->y(), width, button->height());
        left += width;
    }
    if (ok) {
        QFont font = ok->font();
        font.setPointSize(std::max(1, ok->height() / 2));
        ok->setFont(font);
    }
}

} // namespace quorelle::controls
