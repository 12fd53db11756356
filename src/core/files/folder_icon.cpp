#include "core/files/folder_icon.h"

#include "core/base/dialog_service.h"
#include "platform/desktop_entry.h"

#include <QDir>

using quorelle::platform::DesktopEntry;

namespace quorelle::core {

void SetFolderIcon(const QString &folder, const QString &iconFile)
{
    const QString directoryFile = QDir::cleanPath(folder) + QStringLiteral("/.directory");
    bool written = false;
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        DesktopEntry entry;
        entry.load(directoryFile); // a missing file is simply a new one
        entry.setValue(QStringLiteral("Icon"), iconFile);
        written = entry.save(directoryFile);
    }
    if (!written) {
        // This message has always been shown in English, whatever the interface language.
        dialogs().warning(QStringLiteral("Invalid directory setting... no changes have been made"));
    }
}

} // namespace quorelle::core
