#pragma once

// What an object's or a page's link is and what its special button commands mean, as the
// editor's test mode and the Viewer both read them. Nothing here opens a window or starts a
// program: the programs act on the answers.

#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace quorelle::core {

class IniDocument;

/// Keys of the link and of the special buttons that are not event keys (those are in
/// event_keys.h).
namespace clickkeys {
inline constexpr QLatin1String ExImageLink("ExImageLink");
inline constexpr QLatin1String Function("Function");
inline constexpr QLatin1String ftarget("ftarget");
inline constexpr QLatin1String dropbox("dropbox");
inline constexpr QLatin1String ttt_target("ttt_target");
inline constexpr QLatin1String SLDButton("SLDButton");
inline constexpr QLatin1String WWButton("WWButton");
inline constexpr QLatin1String WWButtonToBookmark("WWButton:tobm");
inline constexpr QLatin1String CRWButton("CRWButton");
inline constexpr QLatin1String KB_Button("KB_Button");
inline constexpr QLatin1String AKey("AKey");
inline constexpr QLatin1String Caption("Caption");
inline constexpr QLatin1String CWStyle("CWStyle");
inline constexpr QLatin1String CWO("CWO");
inline constexpr QLatin1String KvibButton("KvibButton");
inline constexpr QLatin1String DoBlend("DoBlend");
} // namespace clickkeys

/// The stored "no link".
inline constexpr QLatin1String kNoLink("xyz");
/// The video service's embed address: scheme, host and "/embed", 28 characters.
inline constexpr QLatin1String kVideoServiceEmbedAddress("http://www.youtube.com/embed");
inline constexpr QLatin1String kVideoSearchPrefix("searchYoutube:");
inline constexpr QLatin1String kVideoFavourites("YTFavorite");

/// The kinds of `ExeFile`.
enum class LinkKind {
    None,           ///< "xyz" or empty
    Jukebox,        ///< "play:" and a sound folder
    PictureFolder,  ///< "shif:" and a picture folder
    VideoEmbed,     ///< the embed address, "/" and a video id
    VideoSearch,    ///< "searchYoutube:" and search words
    VideoFavourites,///< "YTFavorite"
    UnpackedProject,///< a ".qtb" file: refused with a message
    PackedProject,  ///< a ".qtp" file: opened in the Viewer
    Program,        ///< a ".exe" or ".bat" file
    WebAddress,     ///< an address on the web ("http:", "https:", "mailto:", "www.")
    Document,       ///< any other file
};

/// The kind of a stored `ExeFile`. Prefixes compare without case ("play:" and "shif:"
/// after trimming); a file's kind is its lower-cased extension.
LinkKind ClassifyExeFile(const QString &exeFile);

/// The address a web link opens ("www." links on http); nothing for other links.
std::optional<QUrl> WebAddressOfLink(const QString &exeFile);

/// Where a file link points: with `fromDest` the stored path as it stands, otherwise the
/// path below the project's data folder. A relative link that would lead out of the data
/// folder (by "..", a link or an absolute path) gives nothing.
std::optional<QString> ResolveLinkedFile(const QString &exeFile, bool fromDest, const QString &dataFolder);

// ---- Picture folders ----------------------------------------------------------------------

inline constexpr QLatin1String kPictureFolderPrefix("shif:");
/// The Danish messages of a picture-folder link (translated when shown).
extern const char16_t kFolderMissingMessage[];
extern const char16_t kFolderWithoutPicturesMessage[];

/// The folder a "shif:" link opens: with `fromDest` the folder written after "shif:";
/// otherwise that text below the data folder's `billeder` (it must stay inside it).
/// Nothing when the link is no picture-folder link or leads out of `billeder`.
std::optional<QString> PictureFolderOfLink(const QString &exeFile, bool fromDest, const QString &dataFolder);

// ---- Video-service links ------------------------------------------------------------------

/// True when the link is at least 29 characters and begins, without case, with the embed
/// address.
bool IsVideoEmbedLink(const QString &exeFile);
/// The video id of an embed link: the text after the embed address and its "/".
QString VideoIdOfEmbedLink(const QString &exeFile);
/// The search words of a "searchYoutube:" link: every occurrence of the prefix removed,
/// trimmed.
QString VideoSearchWords(const QString &exeFile);

/// The simple video window's grid.
struct VideoGrid
{
    int columns = 3;
    int rows = 5;
};
/// `KISLayout`: the first character is the number of columns, the third the number of rows;
/// a layout that does not read that way gives the stored default "3x5".
VideoGrid ParseVideoGrid(const QString &layout);

// ---- Function codes ---------------------------------------------------------------------

/// The programs a special button code works in.
enum class ClickProgram { Editor, Viewer };

/// One special button code: the key that holds it, the lower-cased code, and whether a
/// click runs it in each program.
struct FunctionCodeRow
{
    const char *key;
    const char *code;
    bool inEditor;
    bool inViewer;
};

/// The row of a key's value (compared lower-cased) when the program runs it on a click;
/// nothing for an unknown code or one the program gives no effect.
const FunctionCodeRow *FindFunctionCode(const QString &key, const QString &value, ClickProgram program);

// ---- Crossword swap ------------------------------------------------------------------------

// ---- Dropbox --------------------------------------------------------------------------------

/// The personal Dropbox folder from the client's info.json: "Dropbox/info.json" in the
/// per-user application-data folder, then in the local one, then "info.json" in
/// `~/.dropbox` where the Linux client keeps it. The string `personal` / `path`;
/// "notfound" without a file, or when the first file found is not JSON of that form.
QString GetDropboxFolder();
/// The same with the three folders given (empty ones skipped).
QString GetDropboxFolder(const QString &appData, const QString &localAppData, const QString &home);

} // namespace quorelle::core
