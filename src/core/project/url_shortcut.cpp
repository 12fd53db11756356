#include "core/project/url_shortcut.h"

#include "core/project/ini_document.h"

#include <QFileInfo>

namespace quorelle::core {

QString ReadUrlShortcut(const QString &file)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return QString();
    // Windows writes these as INI files in its code page; the INI document reads that form.
    const IniDocument shortcut(file);
    return shortcut.readString(QStringLiteral("InternetShortcut"), QStringLiteral("URL"), QString());
}

} // namespace quorelle::core
