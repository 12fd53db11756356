#include "core/files/unreadable_names.h"

#include "core/text/text_codec.h"
#include "core/text/translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <dirent.h>

namespace quorelle::core {

namespace {

constexpr QChar kReplacement(0xFFFD);

/// The raw name in `folder` (bytes as the system holds them) that reads as `shown` when
/// taken as UTF-8, the way every name reaches the program.
std::optional<QByteArray> rawEntryNamed(const QByteArray &folder, const QString &shown)
{
    DIR *dir = ::opendir(folder.isEmpty() ? "/" : folder.constData());
    if (!dir)
        return std::nullopt;
    std::optional<QByteArray> found;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (QFile::decodeName(name) == shown) {
            found = name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

std::optional<QString> UnreadableFileName(const QString &path)
{
    if (!path.contains(kReplacement))
        return std::nullopt;
    const QStringList parts = QDir::cleanPath(QFileInfo(path).absoluteFilePath()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QByteArray raw;
    QString readable;
    for (const QString &part : parts) {
        QByteArray name = QFile::encodeName(part);
        QString shown = part;
        if (part.contains(kReplacement)) {
            const std::optional<QByteArray> found = rawEntryNamed(raw, part);
            if (!found)
                return std::nullopt;
            name = *found;
            shown = decodeWindows1252(name);
        }
        raw += '/' + name;
        readable += QLatin1Char('/') + shown;
    }
    return readable;
}

std::optional<QString> UnreadableProjectMessage(const QString &path)
{
    const std::optional<QString> readable = UnreadableFileName(path);
    if (!readable)
        return std::nullopt;
    return TranslateText(QStringLiteral("Projektets navn kan ikke læses, fordi det er skrevet med et ældre tegnsæt. Omdøb "
                                        "projektfilen og mappen med samme navn, og åbn projektet igen:"))
        + QLatin1Char('\n') + *readable;
}

} // namespace quorelle::core
