#include "core/files/desktop_documents.h"

#include "platform/process.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace quorelle::core {

namespace {

// The one list of the kinds a project may hand to the desktop's opener. Anything not named
// here counts as a program, so a kind the desktop runs is never met unasked because no one
// thought of it.
const char *const kDocumentExtensions[] = {
    // pictures
    "jpg", "jpeg", "png", "gif", "bmp", "tif", "tiff", "webp", "ico",
    // sound
    "wav", "mp3", "wma", "ogg", "oga", "opus", "flac", "m4a", "aac", "mid", "midi",
    // video
    "avi", "mts", "mpg", "mpeg", "wmv", "mov", "mp4", "m4v", "ogv", "mkv", "webm", "flv", "3gp",
    // PDF, text and office documents
    "pdf", "txt", "rtf", "csv", "doc", "docx", "xls", "xlsx", "ppt", "pptx", "pps", "ppsx", "odt", "ods", "odp",
    "odg",
    // web pages
    "htm", "html",
};

// Contents that run, whatever the name says: a launcher saved as "brev.pdf" is still a launcher.
const char *const kProgramContentTypes[] = {
    "application/x-executable", "application/x-pie-executable", "application/x-sharedlib",
    "application/x-shellscript", "application/x-desktop", "application/x-ms-dos-executable",
    "application/x-msdownload", "application/x-msi", "application/x-bat", "application/x-ms-shortcut",
    "application/java-archive", "application/x-java-archive",
};

bool hasDocumentExtension(const QString &file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    for (const char *extension : kDocumentExtensions) {
        if (suffix == QLatin1String(extension))
            return true;
    }
    return false;
}

} // namespace

bool IsDocumentForDesktop(const QString &file)
{
    if (!hasDocumentExtension(file))
        return false;
    const QFileInfo info(file);
    if (!info.isFile())
        return true;
    if (platform::IsProgramFile(file))
        return false;
    const QMimeDatabase types;
    const QMimeType content = types.mimeTypeForFile(file, QMimeDatabase::MatchContent);
    for (const char *name : kProgramContentTypes) {
        if (content.inherits(QLatin1String(name)))
            return false;
    }
    if (!info.isExecutable())
        return true;
    // Everything on a stick may be marked executable: such a file is a document only when
    // its content is the kind its name says ("foto.png" that begins as a PNG).
    const QMimeType named = types.mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    return !content.isDefault() && (content == named || named.inherits(content.name()));
}

bool DesktopMayOpen(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        return true;
    if (address.isLocalFile()) {
        const QString path = address.toLocalFile();
        if (QFileInfo(path).isDir() || IsDocumentForDesktop(path))
            return true;
        qWarning("%s is no document the desktop may open; it is not handed to it", qUtf8Printable(path.left(260)));
        return false;
    }
    qWarning("The address %s is not handed to the desktop", qUtf8Printable(address.toString().left(260)));
    return false;
}

} // namespace quorelle::core
