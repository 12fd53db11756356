/*
 * Interprets stored link texts and button codes and gives back kinds, addresses, folders or table
 * rows; acting on them is left to the caller. ClassifyExeFile picks the kind by testing the text
 * in a fixed order that ends with the file extension, and the other link functions take out the
 * part a kind needs, such as a folder, a video id or search words. Button codes go through one
 * table that also records which program runs them. The Dropbox lookup stands apart and reads the
 * client's JSON file.
 */
#include "core/play/click_links.h"

#include "core/files/folder_containment.h"
#include "core/files/folders.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace quorelle::core {

const char16_t kFolderMissingMessage[] = u"Mappen, der linkes til, eksisterer ikke.";
const char16_t kFolderWithoutPicturesMessage[] = u"Mappen, der linkes til, indeholder ingen billeder. Mappen åbnes!";

namespace {

QString asLocalPath(const QString &stored)
{
    // Links written on Windows use "\"; the folders they name are the same with "/".
    QString path = stored;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

bool startsWithNoCase(const QString &text, QLatin1String prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

} // namespace

LinkKind ClassifyExeFile(const QString &exeFile)
{
    if (exeFile.isEmpty() || exeFile == kNoLink)
        return LinkKind::None;
    const QString trimmed = exeFile.trimmed();
    if (startsWithNoCase(trimmed, QLatin1String("play:")))
        return LinkKind::Jukebox;
    if (startsWithNoCase(trimmed, kPictureFolderPrefix))
        return LinkKind::PictureFolder;
    if (IsVideoEmbedLink(exeFile))
        return LinkKind::VideoEmbed;
    if (exeFile == kVideoFavourites)
        return LinkKind::VideoFavourites;
    if (exeFile.startsWith(kVideoSearchPrefix))
        return LinkKind::VideoSearch;
    if (WebAddressOfLink(exeFile))
        return LinkKind::WebAddress;
    // Only the text after the last dot counts, in any letter case: "Spil\Dyr.v2.QTP" gives "qtp"
    // and so PackedProject. Whatever matches no suffix below, even a name without one, ends as a
    // Document.
    const QString suffix = QFileInfo(asLocalPath(exeFile)).suffix().toLower();
    if (suffix == QLatin1String("qtb"))
        return LinkKind::UnpackedProject;
    if (suffix == QLatin1String("qtp"))
        return LinkKind::PackedProject;
    if (suffix == QLatin1String("exe") || suffix == QLatin1String("bat"))
        return LinkKind::Program;
    return LinkKind::Document;
}

std::optional<QUrl> WebAddressOfLink(const QString &exeFile)
{
    const QString text = exeFile.trimmed();
    if (startsWithNoCase(text, QLatin1String("www.")))
        return QUrl(QStringLiteral("http://") + text);
    for (const char *scheme : {"http://", "https://", "mailto:"}) {
        if (startsWithNoCase(text, QLatin1String(scheme)))
            return QUrl(text);
    }
    return std::nullopt;
}

std::optional<QString> ResolveLinkedFile(const QString &exeFile, bool fromDest, const QString &dataFolder)
{
    if (fromDest)
        return asLocalPath(exeFile);
    return resolveInsideFolder(dataFolder, exeFile);
}

std::optional<QString> PictureFolderOfLink(const QString &exeFile, bool fromDest, const QString &dataFolder)
{
    if (!exeFile.trimmed().left(5).toLower().startsWith(kPictureFolderPrefix))
        return std::nullopt;
    // The prefix is five characters long, so " SHIF: Dyr" passes the test above and leaves "Dyr".
    const QString folder = exeFile.trimmed().mid(5).trimmed();
    if (fromDest)
        return asLocalPath(folder);
    // The subfolder name is joined on directly, so dataFolder must end with a separator.
    const QString pictures = dataFolder + QStringLiteral("billeder/");
    return resolveInsideFolder(pictures, folder);
}

bool IsVideoEmbedLink(const QString &exeFile)
{
    // The address is 28 characters, so 29 asks for at least one more after it. The text is not
    // trimmed here: a leading blank shifts it and the test fails.
    return exeFile.size() >= 29 && exeFile.left(28).toLower() == kVideoServiceEmbedAddress;
}

QString VideoIdOfEmbedLink(const QString &exeFile)
{
    // For the address followed by "/abc" this takes "/abc" and then drops the slash, leaving
    // "abc". A text of 28 characters or fewer gives an empty id.
    QString id = exeFile.mid(28);
    if (id.startsWith(QLatin1Char('/')))
        id.remove(0, 1);
    return id;
}

QString VideoSearchWords(const QString &exeFile)
{
    QString words = exeFile;
    words.remove(kVideoSearchPrefix);
    return words.trimmed();
}

VideoGrid ParseVideoGrid(const QString &layout)
{
    VideoGrid grid;
    // Only places 0 and 2 are read: "4x2" gives 4 columns and 2 rows, while "12x3" has "x" at
    // place 2 and keeps the default 3 by 5.
    if (layout.size() < 3 || !layout.at(0).isDigit() || !layout.at(2).isDigit())
        return grid;
    grid.columns = layout.at(0).digitValue();
    grid.rows = layout.at(2).digitValue();
    return grid;
}

namespace {

// A null code stands for "the key is there", whatever its value.
const FunctionCodeRow kFunctionCodes[] = {
    {"Function", "blend:yes", true, true},
    {"Function", "blend:no", true, true},
    {"Function", "clipboard:paste", true, false},
    {"Function", "dropbox:paste", true, false},
    {"Function", "ttt:speak", true, true},
    {"Function", "ttt:speakall", true, true},
    {"Function", "log:show results", true, true},
    {"SLDButton", "sld:play", true, true},
    {"SLDButton", "sld:back", true, true},
    {"SLDButton", "sld:pause", true, true},
    {"SLDButton", "sld:su", true, true},
    {"SLDButton", "sld:sd", true, true},
    {"SLDButton", "sld:a/m", true, true},
    {"SLDButton", "sld:sound", true, true},
    {"SLDButton", "sld:font", true, false},
    {"SLDButton", "sld:settings", true, true},
    {"WWButton", "ww:play", true, true},
    {"WWButton", "ww:stop", true, true},
    {"WWButton", "ww:pause", true, true},
    {"WWButton:tobm", nullptr, true, false},
    {"CRWButton", "crw:swap", true, true},
    {"KB_Button", "key:swap", true, true},
};

} // namespace

const FunctionCodeRow *FindFunctionCode(const QString &key, const QString &value, ClickProgram program)
{
    const QString code = value.toLower();
    for (const FunctionCodeRow &row : kFunctionCodes) {
        if (key.compare(QLatin1String(row.key), Qt::CaseInsensitive) != 0)
            continue;
        if (row.code && code != QLatin1String(row.code))
            continue;
        const bool runs = program == ClickProgram::Editor ? row.inEditor : row.inViewer;
        // The first matching row settles it: "clipboard:paste" is found for the Viewer too, but
        // its inViewer is false, so the result is null. The pointer leads into a static table, so
        // callers need not free it.
        return runs ? &row : nullptr;
    }
    return nullptr;
}

QString GetDropboxFolder()
{
    return GetDropboxFolder(GetSpecialFolder(QStringLiteral("APPDATA")), GetSpecialFolder(QStringLiteral("LOCALAPPDATA")),
                            QDir::homePath());
}

QString GetDropboxFolder(const QString &appData, const QString &localAppData, const QString &home)
{
    // The word itself is the failure result, so callers have to compare with it before using the
    // answer as a path.
    const QString notFound = QStringLiteral("notfound");
    QStringList candidates;
    if (!appData.isEmpty())
        candidates << QDir(appData).filePath(QStringLiteral("Dropbox/info.json"));
    if (!localAppData.isEmpty())
        candidates << QDir(localAppData).filePath(QStringLiteral("Dropbox/info.json"));
    if (!home.isEmpty())
        candidates << QDir(home).filePath(QStringLiteral(".dropbox/info.json"));
    for (const QString &candidate : candidates) {
        QFile file(candidate);
        if (!file.exists())
            continue;
        // The first file found decides: a broken one is no folder.
        if (!file.open(QIODevice::ReadOnly))
            return notFound;
        QJsonParseError error;
        const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !json.isObject())
            return notFound;
        // A missing "personal" turns into an empty object and a missing "path" into an undefined
        // value, so both fail the string test below without checks of their own.
        const QJsonValue path = json.object().value(QStringLiteral("personal")).toObject().value(QStringLiteral("path"));
        if (!path.isString() || path.toString().isEmpty())
            return notFound;
        return path.toString();
    }
    return notFound;
}

} // namespace quorelle::core
