// The main tool window's commands that open the object-making windows: the button grid
// and the puzzle maker.

#include "editor/tools/tools_window.h"

#include "editor/project/grid_form.h"
#include "editor/properties/puzzle_form.h"

#include <QAction>
#include <QGroupBox>
#include <QToolButton>

namespace quorelle::editor {

void TTools1::makeGridAndPuzzleCommands()
{
    btnGrid = addCommandButton(GroupBox2, QStringLiteral("btnGrid"), QStringLiteral("Udfyld med felter"),
                               [this] { btnGridClick(); });
    btnGrid->setToolTip(QStringLiteral("Udfyld med felter"));
    Puzzle1 = addMenuCommand(QStringLiteral("Funktioner1"), QStringLiteral("Funktioner"), QStringLiteral("Puzzle1"),
                             QStringLiteral("Puzzle"), [this] { Puzzle1Click(); });
}

void TTools1::btnGridClick()
{
    ShowGridWindow();
}

void TTools1::Puzzle1Click()
{
    ShowPuzzleWindow(PuzzleMode::Puzzle);
}

} // namespace quorelle::editor
