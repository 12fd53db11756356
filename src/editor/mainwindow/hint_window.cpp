#include "editor/mainwindow/hint_window.h"

#include <QApplication>

namespace quorelle::editor {

void InstallHintWindow()
{
    // Only the hints get a rule; every other widget keeps its own look.
    qApp->setStyleSheet(qApp->styleSheet() + QStringLiteral("QToolTip { border: 2px groove palette(mid); }"));
}

} // namespace quorelle::editor
