/*
 * Judges a name by its characters alone, without looking at the disk, and joins it to a folder
 * only once it has passed.
 */
#include "core/files/safe_names.h"

#include <QDebug>

namespace quorelle::core {

bool startsWithDriveLetter(const QString &text)
{
    // The length is tested first, as at(1) needs two characters.
    if (text.size() < 2 || text.at(1) != QLatin1Char(':'))
        return false;
    const char16_t c = text.at(0).unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isSafePathComponent(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.isNull())
            return false;
    }
    // This also refuses "a:b.txt", which has no separator but begins with a letter and a colon.
    return !startsWithDriveLetter(name);
}

std::optional<QString> safePathComponent(const QString &name)
{
    if (isSafePathComponent(name))
        return name;
    qWarning() << "Refused a name that is not one path component:" << name;
    return std::nullopt;
}

std::optional<QString> safeChildPath(const QString &folder, const QString &name)
{
    const std::optional<QString> component = safePathComponent(name);
    if (!component)
        return std::nullopt;
    // With an empty folder the name stays relative: a "/" put before "x" would make it "/x", under
    // the root.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder + *component;
    return folder + QLatin1Char('/') + *component;
}

} // namespace quorelle::core
