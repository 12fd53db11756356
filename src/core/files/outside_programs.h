#pragma once

#include "platform/process.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorelle::core {

/// True when a file that a project names would run as a program if opened: every file that
/// IsDocumentForDesktop() does not know as a document. Such files are started only after
/// the user agrees, and never through the desktop's opener.
bool IsProgramNamedByProject(const QString &file);

/// Asks the user whether the program that the open project names may be started; the
/// question shows the program's full path. True for Yes.
bool ConfirmStartProgram(const QString &program);

/// Asks the user whether a folder of the machine, outside the open project, that the project
/// names may be opened; the question shows the folder's full path. True for Yes, which only
/// a click reaches, as for ConfirmStartProgram.
bool ConfirmOpenOutsideFolder(const QString &folder);

/// As ConfirmOpenOutsideFolder, for a document of the machine outside the open project that
/// the project names: the desktop's program would show the user's own file.
bool ConfirmOpenOutsideDocument(const QString &document);

/// StartProcess for a program named by a project: asks first (ConfirmStartProgram) and
/// starts nothing on No. True when the program was started.
bool StartProgramNamedByProject(const QString &program, const QStringList &arguments);

/// RunAndWait for a program named by a project: asks first; nullopt when the user said No.
std::optional<platform::RunResult> RunProgramNamedByProject(const QString &program, const QStringList &arguments,
                                                            platform::ShowMode show);

} // namespace quorelle::core
