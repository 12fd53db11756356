#pragma once

// Sub-projects: packed projects inside the open project's data folder that an object's
// click or the page's display opens, made with the main project's look, and the level
// stack ([QTB_level] in the settings) that leads back from one opened for editing.

#include <QString>

namespace quorelle::editor {

/// "Opret underprojekt": asks for a name, makes <data folder>/<name>.qtp with the main
/// project's look (or reuses an existing one after a Yes), and, for the link panel's
/// "LinkMK" with an object selected or its "LinkSV", links it and opens it.
void btnCreateSubprojectClick();

/// "Rediger underprojekt": opens the packed project the selected object's ("LinkMK") or
/// the page's ("LinkSV") link names one level deeper, remembering the project left.
void btnEditSubprojectClick();

/// The way back one level: lowers [QTB_level] `level` and opens the project stored for the
/// new depth. A stack naming no existing file is reported and the level stays lowered.
/// False when nothing was opened.
bool OpenParentProject();

/// [QTB_level] `level`: how many projects deep the editor went by btnEditSubprojectClick.
int SubprojectLevel();

} // namespace quorelle::editor
