#pragma once

#include <QString>

#include <optional>

namespace quorelle::core {

/// The one step every road that opens a project takes first (either program, test mode, a
/// packer, the linked-project start, Run): judges where the project really lies
/// (ProjectPlace::judge) and, when it is accepted, keeps that place for every later check of
/// its files (RememberProjectPlace) under the data folder as the program names it (by
/// default the file's folder as given, links not followed, and its name less the extension).
/// Nothing when accepted; else the reason for the user, and the road opens, makes and
/// writes nothing.
std::optional<QString> RefuseOrRememberOpenedProject(const QString &projectFile,
                                                     const QString &namedDataFolder = QString());

} // namespace quorelle::core
