/*
 * Goes through the text files in the tekster folder and removes those whose matching ini section
 * asks for it; a missing folder counts as nothing deleted.
 */
#include "core/play/clear_on_close_texts.h"

#include "core/files/folder_containment.h"
#include "core/files/path_resolver.h"
#include "core/project/ini_document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace quorelle::core {

int DeleteClearOnCloseTexts(const IniDocument &ini, const QString &dataFolder)
{
    const QString folder = resolvePath(dataFolder, QStringLiteral("tekster"));
    const QDir dir(folder);
    if (!dir.exists())
        return 0;
    int deleted = 0;
    const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &file : files) {
        const QString name = file.toLower().trimmed();
        // The filter guarantees the four characters of ".txt" at the end, so "Navn.TXT" gives
        // "navn". A file named just ".txt" leaves an empty section and is kept.
        const QString section = name.left(name.size() - 4);
        const QString path = dir.filePath(file);
        // A link in the folder must not take a file elsewhere with it.
        if (!section.isEmpty() && ini.readBool(section, QStringLiteral("SletTekst"), false)
            && isInsideFolder(path, folder) && QFile::remove(path))
            ++deleted;
        QCoreApplication::processEvents();
    }
    return deleted;
}

} // namespace quorelle::core
