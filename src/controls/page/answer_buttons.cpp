/*
 * Builds a small panel of push buttons for a text answer and lays those buttons out from project
 * settings. MakeAnswerPanel creates the hidden panel with its buttons all at (0, 0), so they
 * overlap until LayOutAnswerButtons has given them their places. The layout keeps no state and
 * reads the settings on each call, so it can run again after they change.
 */
#include "controls/page/answer_buttons.h"

#include "core/base/windows_color.h"
#include "core/project/ini_document.h"
#include "core/project/stored_sizes.h"

#include <QPalette>
#include <QPushButton>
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
    // Only a button that exists moves the edge on, so a missing one leaves no gap: at width 40
    // without an erase button, OK lands at 0 and backspace at 40.
    int left = 0;
    for (QWidget *button : {ok, erase, backspace}) {
        if (!button)
            continue;
        button->setGeometry(left, button->y(), width, button->height());
        left += width;
    }
    if (ok) {
        QFont font = ok->font();
        // QFont takes only point sizes above 0, so a height of 0 or 1 still gives 1; a height of
        // 40 gives 20.
        font.setPointSize(std::max(1, ok->height() / 2));
        ok->setFont(font);
    }
}

AnswerPanelWidgets MakeAnswerPanel(QWidget *window)
{
    AnswerPanelWidgets made;
    made.panel = new QWidget(window);
    made.panel->setObjectName(QStringLiteral("pnlSletTekst"));
    // Three buttons of 40 fill the 120 pixels; LayOutAnswerButtons changes the buttons but not
    // this size.
    made.panel->resize(120, 40);
    made.panel->hide();
    auto button = [&made](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, made.panel);
        b->setObjectName(QLatin1String(name));
        b->resize(40, 40);
        // The buttons leave the keyboard focus with the answer field.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    made.ok = button("btnOkRightText", QStringLiteral("OK"));
    made.erase = button("btnSletTekst", QString());
    made.backspace = button("btnBackspace", QStringLiteral("<-"));
    return made;
}

} // namespace quorelle::controls
