/*
 * Checks the caller's folder, asks the dialog service in use and writes the answer back through
 * the same reference.
 */
#include "core/base/choose_folder.h"

#include "core/base/dialog_service.h"

#include <QDir>
#include <QFileInfo>

namespace quorelle::core {

bool ChooseFolder(const QString &title, const QString &root, QString &folder, bool showEditBox,
                  bool includeFiles, bool allowNewFolder)
{
    Q_UNUSED(showEditBox)
    Q_UNUSED(includeFiles)
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        folder.clear();
    // A root that is no existing directory gives an empty start path.
    const QString start = !folder.isEmpty() ? folder : (QFileInfo(root).isDir() ? root : QString());
    const std::optional<QString> chosen = dialogs().chooseFolder(title, start, allowNewFolder);
    // An empty answer counts as a cancel.
    if (!chosen || chosen->isEmpty())
        return false;
    folder = QDir::cleanPath(*chosen);
    return true;
}

} // namespace quorelle::core
