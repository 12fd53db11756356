#include "core/play/link_rules.h"

#include "core/files/folder_containment.h"
#include "core/files/regular_file.h"

#include <QFileInfo>

namespace quorelle::core {

namespace {

const char *linkPlaceName(LinkPlace place)
{
    switch (place) {
    case LinkPlace::Inside:
        return "inside the project";
    case LinkPlace::Outside:
        return "outside the project";
    case LinkPlace::Missing:
        return "missing";
    case LinkPlace::Special:
        return "no regular file or folder";
    }
    return "";
}

} // namespace

bool IsFolderLink(LinkKind kind)
{
    return kind == LinkKind::Jukebox || kind == LinkKind::PictureFolder;
}

bool IsLocalLink(LinkKind kind)
{
    switch (kind) {
    case LinkKind::None:
    case LinkKind::VideoEmbed:
    case LinkKind::VideoSearch:
    case LinkKind::VideoFavourites:
    case LinkKind::WebAddress:
        return false;
    default:
        return true;
    }
}

LinkPlace PlaceOfLinkTarget(const QString &target, const QString &dataFolder, bool folder)
{
    if (target.isEmpty())
        return LinkPlace::Missing;
    // exists() follows links: a link to nothing is missing, as its target is.
    const QFileInfo info(target);
    if (!info.exists())
        return LinkPlace::Missing;
    // A FIFO would keep the desktop's opener waiting for a writer, a device never ends.
    if (folder ? !info.isDir() : !isRegularFile(target))
        return LinkPlace::Special;
    return !dataFolder.isEmpty() && isInsideFolder(target, dataFolder) ? LinkPlace::Inside : LinkPlace::Outside;
}

LinkAction DecideLink(LinkKind kind, LinkPlace place, LinkUse use)
{
    if (!IsLocalLink(kind))
        return LinkAction::Open;
    if (use == LinkUse::Pack)
        return place == LinkPlace::Inside ? LinkAction::Open : LinkAction::Refuse;
    switch (place) {
    case LinkPlace::Missing:
        return LinkAction::Missing;
    case LinkPlace::Special:
        return LinkAction::Refuse;
    case LinkPlace::Inside:
        // A program runs only when the user says so, wherever it lies.
        return kind == LinkKind::Program ? LinkAction::AskFirst : LinkAction::Open;
    case LinkPlace::Outside:
        // A folder of the machine opens in windows that write beside the pictures and
        // sounds they show, and a document of the machine shows the user's own file to
        // whoever plays the project; another project opens in our Viewer, which holds the
        // same rules.
        if (kind == LinkKind::Program || kind == LinkKind::Document || IsFolderLink(kind))
            return LinkAction::AskFirst;
        return LinkAction::Open;
    }
    return LinkAction::Refuse;
}

LinkAction DecideLinkTarget(LinkKind kind, const QString &target, const QString &dataFolder, LinkUse use,
                            const QString &owner)
{
    const LinkPlace place = IsLocalLink(kind) ? PlaceOfLinkTarget(target, dataFolder, IsFolderLink(kind))
                                              : LinkPlace::Inside;
    const LinkAction action = DecideLink(kind, place, use);
    if (action == LinkAction::Refuse)
        qWarning("The link of %s to %s is %s; it is %s", qUtf8Printable(owner), qUtf8Printable(target.left(260)),
                 linkPlaceName(place), use == LinkUse::Pack ? "not packed" : "not opened");
    return action;
}

} // namespace quorelle::core
