#pragma once

// What becomes of a link a project holds, decided in one place for every kind of link and
// for every program that meets one: the Viewer and the editor's test mode when it is
// clicked or its page shows, the packers when they take its target along. A project comes
// from anyone, so where the target lies counts as much as what it is.

#include "core/play/click_links.h"

#include <QString>

namespace quorelle::core {

/// Where a link's target lies, seen from the project that holds the link.
enum class LinkPlace {
    Inside,  ///< in the project's data folder, once every link of the file system is followed
    Outside, ///< anywhere else on the machine
    Missing, ///< nothing there
    Special, ///< a FIFO, device or socket, or a file where a folder is meant and the reverse
};

/// Who meets the link.
enum class LinkUse {
    Play, ///< a click or a shown page in the Viewer or the editor's test mode
    Pack, ///< the HTML package and the Windows package
};

/// What the program does with it.
enum class LinkAction {
    Open,     ///< as the link's kind says
    AskFirst, ///< only after the user's deliberate "Ja" (ConfirmStartProgram, ConfirmOpenOutsideFolder,
              ///< ConfirmOpenOutsideDocument)
    Missing,  ///< the road of a missing target: the click actions run, a folder says it is missing
    Refuse,   ///< nothing opens and nothing is packed; a line goes to the log
};

/// True for the kinds whose target is a folder ("play:" and "shif:").
bool IsFolderLink(LinkKind kind);
/// True for the kinds whose target is a file or folder of the machine (not a web address, a
/// video-service link or no link).
bool IsLocalLink(LinkKind kind);

/// Where `target` lies for a project whose data folder is `dataFolder`; `folder` says
/// whether the link means a folder.
LinkPlace PlaceOfLinkTarget(const QString &target, const QString &dataFolder, bool folder);

/// The one table: what a link of `kind` whose target lies at `place` does for `use`.
LinkAction DecideLink(LinkKind kind, LinkPlace place, LinkUse use);

/// DecideLink for a target, with the log line of a refusal (naming `owner`, the object or
/// page section that holds the link).
LinkAction DecideLinkTarget(LinkKind kind, const QString &target, const QString &dataFolder, LinkUse use,
                            const QString &owner);

} // namespace quorelle::core
