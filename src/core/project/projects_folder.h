#pragma once

#include <QString>

namespace quorelle::core {

class SettingsStore;

/// Where projects are made and the open and save dialogs start: the folder stored as
/// `PlaceringAfProjekter` in section `QTB` when its place is ready and it exists, else
/// Documents (stored place not ready) or "MQuorelle_Projects/" in Documents or on the Desktop.
/// Always with a trailing separator, so that a project's name can be appended.
QString GetProjectsFolder(const SettingsStore &settings);
/// The same with the program's settings store.
QString GetProjectsFolder();

} // namespace quorelle::core
