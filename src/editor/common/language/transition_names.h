#pragma once

#include <QStringList>

class QListWidget;

namespace quorelle::editor {

/// The 47 transition effect names of the current interface language; the position of a
/// name is the effect number a project stores (`PStyle`, `ShowEffect`, `HideEffect`,
/// `Effect`), so the order never changes.
QStringList TransitionNames();

/// Clears the transition chooser's effect list (`lbPStyle`) and fills it with
/// TransitionNames(), effect 0 first.
void FillTransitionNames(QListWidget *lbPStyle);

} // namespace quorelle::editor
