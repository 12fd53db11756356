/*
 * Builds and checks the paths an undo restore works with and copies or deletes the files behind
 * them. undoCopyPath and dataFilePath answer with an empty path for a name they refuse, and
 * copyUndoFile and deleteUndoFile do nothing with an empty path, so calls can be chained without
 * checks between them. A copy or deletion that fails is logged, not thrown.
 */
#include "editor/objects/undo/undo_files.h"

#include "core/files/folders.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/files/shell_files.h"
#include "core/files/write_report.h"
#include "editor/common/main_window_services.h"

#include <QFile>
#include <QFileInfo>

namespace quorelle::editor {

QString undoCopyPath(const QString &entry, const QString &suffix)
{
    // The check covers entry and suffix joined, since the joined text is the file name.
    if (entry.isEmpty() || !core::isSafePathComponent(entry + suffix))
        return QString();
    return core::GetUndoFolder() + entry + suffix;
}

QString dataFilePath(const QString &folder, const QString &fileName)
{
    MainWindowServices *w = mainWindow();
    if (!w || !core::isSafePathComponent(fileName))
        return QString();
    const QString path = core::resolvePath(w->DataFolder(), folder + QLatin1Char('/') + fileName);
    return core::IsProjectDataTarget(w->DataFolder(), path) ? path : QString();
}

QString UnreachedDataFolderReason()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen() || QFileInfo(w->DataFolder()).isDir())
        return QString();
    return core::ReadFailureReason(w->DataFolder());
}

bool copyUndoFile(const QString &source, const QString &target, bool overwrite)
{
    if (source.isEmpty() || target.isEmpty() || !QFileInfo(source).isFile())
        return false;
    if (QFileInfo::exists(target)) {
        if (!overwrite)
            return false;
        deleteUndoFile(target);
    }
    // QFile::copy does not overwrite, so a target that deleteUndoFile could not remove makes the
    // copy fail here.
    if (!QFile::copy(source, target)) {
        qWarning("Undo copy not put back: %s", qPrintable(target));
        return false;
    }
    return true;
}

void deleteUndoFile(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    core::MakeFileWritable(path);
    if (!QFile::remove(path))
        qWarning("File not deleted: %s", qPrintable(path));
}

} // namespace quorelle::editor
