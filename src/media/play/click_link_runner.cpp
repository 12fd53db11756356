#include "media/play/click_link_runner.h"

#include "core/base/dialog_service.h"
#include "core/files/desktop_documents.h"
#include "core/files/outside_programs.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/files/shell_link.h"
#include "core/play/event_keys.h"
#include "core/play/folder_viewer_rules.h"
#include "core/play/jukebox_rules.h"
#include "core/play/link_rules.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "platform/process.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace quorelle::media {

namespace {

namespace keys = core::keys;

template <typename F, typename... Args>
void call(const F &f, Args &&...args)
{
    if (f)
        f(std::forward<Args>(args)...);
}

template <typename F, typename... Args>
bool ask(const F &f, Args &&...args)
{
    return f && f(std::forward<Args>(args)...);
}

void message(const QString &danish, const QString &detail = QString())
{
    core::dialogs().information(core::TranslateText(danish) + detail);
}

QString exeFileOf(const ClickLinkHost &host, const QString &section)
{
    return host.project->readString(section, keys::ExeFile, core::kNoLink);
}

void startPackedProject(const ClickLinkHost &host, const QString &path, bool forPage)
{
    if (forPage && host.closeMediaPlayersForPage)
        host.closeMediaPlayersForPage();
    else
        call(host.stopMediaBeforeLaunch);
    LinkedProjectHost start;
    start.launch = host.launch;
    start.wait = host.wait;
    start.afterExecuteFile = host.afterExecuteFile;
    start.programFolder = host.programFolder;
    start.linkChain = host.linkChain;
    start.started = host.startedViewers;
    start.processRuns = host.processRuns;
    StartLinkedPackedProject(path, host.arrowsToPass ? host.arrowsToPass() : std::nullopt, start);
}

// The desktop's opener is given only what it shows: an address, a folder, a document.
void openWithDesktop(const ClickLinkHost &host, const QUrl &address)
{
    if (core::DesktopMayOpen(address))
        call(host.openExternally, address);
}

// A program named by a project runs only after the user agreed, and only one this system
// can run; a document opens with the desktop's program for it. Anything else (a shortcut, a
// registry file, a script for another system) the desktop would run or hand to a runner.
// A document the link rules ask about (one outside the project) opens only once the user
// agreed; a program asks wherever it lies.
void openProgramOrDocument(const ClickLinkHost &host, const QString &path, core::LinkKind kind, bool askFirst)
{
    const bool program = kind == core::LinkKind::Program || core::IsProgramNamedByProject(path);
    if (!program) {
        if (askFirst && !core::ConfirmOpenOutsideDocument(path))
            return;
        openWithDesktop(host, QUrl::fromLocalFile(path));
        return;
    }
    call(host.stopMediaBeforeLaunch);
    if (!platform::IsProgramFile(path)) {
        qWarning("%s would run as a program and is none this system starts; it is not opened",
                 qUtf8Printable(path.left(260)));
        message(QStringLiteral("Programmet kan ikke startes på denne computer: "), QDir::toNativeSeparators(path));
        return;
    }
    core::StartProgramNamedByProject(path, {});
}

bool videoServiceLink(const ClickLinkHost &host, const QString &section)
{
    return host.videoServiceLink ? host.videoServiceLink(section) : RunVideoServiceLink(host, section);
}

enum class FileLinkResult {
    NoLink,  ///< no link, or its file is missing: the click actions run
    Opened,  ///< opened: the click actions run
    Refused, ///< the packed-projects message: nothing more runs
};

FileLinkResult runFileLink(const ClickLinkHost &host, const QString &section, bool forPage)
{
    const QString exeFile = exeFileOf(host, section);
    if (core::ClassifyExeFile(exeFile) == core::LinkKind::None)
        return FileLinkResult::NoLink;
    if (const std::optional<QUrl> address = core::WebAddressOfLink(exeFile)) {
        openWithDesktop(host, *address);
        return FileLinkResult::Opened;
    }
    const bool fromDest = host.project->readBool(section, keys::ExecuteFromDest, true);
    std::optional<QString> path;
    if (!ask(host.refuseFileLink, exeFile))
        path = core::ResolveLinkedFile(exeFile, fromDest, host.dataFolder);
    if (!path) {
        // The link itself may be anything a project file holds: show no more than its start.
        message(QStringLiteral("Filen, der linkes til, ligger uden for projektets mappe og åbnes ikke: "),
                exeFile.left(260));
        return FileLinkResult::NoLink;
    }
    // A missing file ends the link wherever it was to be, in place or in the data folder:
    // the desktop would only fail on it. A shortcut named with the Windows extension lies
    // here under its launcher name.
    if (!QFileInfo::exists(*path) && !QFileInfo::exists(core::ShellLinkFileName(*path)))
        return FileLinkResult::NoLink;

    QString file = *path;
    if (forPage && host.resolvePageLinkFile)
        file = host.resolvePageLinkFile(file);
    const core::LinkKind kind = core::ClassifyExeFile(file);
    const QString target = QFileInfo::exists(file) ? file : core::ShellLinkFileName(file);
    // A program is asked about where it starts, a document where it lies outside; a missing
    // or special target opens nothing.
    const core::LinkAction action = core::DecideLinkTarget(kind, target, host.dataFolder, core::LinkUse::Play, section);
    if (action == core::LinkAction::Missing || action == core::LinkAction::Refuse)
        return FileLinkResult::NoLink;
    if (kind == core::LinkKind::UnpackedProject) {
        message(QStringLiteral("Quorelleprojekter skal være pakkede for at kunne åbnes fra et projekt!!"));
        return FileLinkResult::Refused;
    }
    if (forPage)
        call(host.beforePageLinkOpens);
    if (kind == core::LinkKind::PackedProject)
        startPackedProject(host, file, forPage);
    else
        openProgramOrDocument(host, file, kind, action == core::LinkAction::AskFirst);
    return FileLinkResult::Opened;
}

// A sound folder of the machine, named from the root, plays only once the user agreed; the
// jukebox itself says when a folder is missing. True when the link is to go no further.
bool jukeboxFolderRefused(const ClickLinkHost &host, const QString &section, const QString &link, bool fromDest)
{
    if (!fromDest || core::ClassifyExeFile(link) != core::LinkKind::Jukebox)
        return false;
    const QString folderText = core::JukeboxFolderText(link);
    if (QDir::isRelativePath(folderText))
        return false;
    const QString folder = core::resolvePath(QString(), folderText);
    switch (core::DecideLinkTarget(core::LinkKind::Jukebox, folder, host.dataFolder, core::LinkUse::Play, section)) {
    case core::LinkAction::Refuse:
        return true;
    case core::LinkAction::AskFirst:
        return !core::ConfirmOpenOutsideFolder(folder);
    case core::LinkAction::Open:
    case core::LinkAction::Missing:
        return false;
    }
    return true;
}

} // namespace

bool RunObjectLink(const ClickLinkHost &host, QWidget *control)
{
    QPointer<QWidget> clicked = control;
    if (!host.project || ask(host.blocked) || !clicked)
        return false;
    const QString name = clicked->objectName();
    const core::IniDocument &project = *host.project;
    const QString exeFile = exeFileOf(host, name);
    const bool folderFromDest = project.readBool(name, keys::ExecuteFromDest, false);

    if (jukeboxFolderRefused(host, name, exeFile, folderFromDest))
        return false;
    if (ask(host.executeJukebox, name, exeFile.toLower(), folderFromDest))
        return false;
    const bool thumbs = project.readInteger(name, keys::ShowThumbs, 0) == 1;
    if (host.pictureFolderLink ? host.pictureFolderLink(name, exeFile.toLower(), folderFromDest, thumbs)
                               : RunPictureFolderLink(host, name, exeFile.toLower(), folderFromDest, thumbs))
        return false;
    if (videoServiceLink(host, name))
        return false;
    if (ask(host.playVideoInWindow, clicked.data()))
        return false;
    if (project.readBool(name, core::clickkeys::ExImageLink, false)) {
        call(host.showImageFullScreen, clicked.data());
        return false;
    }
    if (runFileLink(host, name, false) == FileLinkResult::Refused)
        return false;
    return !clicked.isNull();
}

void RunPageLink(const ClickLinkHost &host, const QString &section, QWidget *page)
{
    if (!host.project || ask(host.blocked))
        return;
    const QString exeFile = exeFileOf(host, section);
    if (core::ClassifyExeFile(exeFile) == core::LinkKind::None)
        return;
    const bool folderFromDest = host.project->readBool(section, keys::ExecuteFromDest, false);
    if (jukeboxFolderRefused(host, section, exeFile, folderFromDest))
        return;
    if (ask(host.executeJukebox, section, exeFile.toLower(), folderFromDest))
        return;
    if (videoServiceLink(host, section))
        return;
    if (ask(host.playVideoInWindow, page))
        return;
    runFileLink(host, section, true);
}

void RunClickEvents(const ClickLinkHost &host, QWidget *clicked, bool linkClick, const QString &tag)
{
    if (!host.project || ask(host.blocked) || !clicked)
        return;
    const QString name = clicked->objectName();
    const QString listSection = linkClick ? tag : name;

    call(host.showList, listSection, QString(linkClick ? keys::LinkKlikVis : keys::MusKlikVis));
    call(host.hideList, listSection, QString(linkClick ? keys::LinkKlikSkjul : keys::MusKlikSkjul));
    // A click that does something does not wait for the page sound before its page change.
    if (ask(host.hasAnyAction, name))
        call(host.pageSoundDone);
    call(host.changePage, name, linkClick);
    if (ask(host.openingOtherProject))
        return;

    const core::IniDocument &project = *host.project;
    const QString start =
        core::readTimelineName(project, name, linkClick ? keys::StartTimelineLinkKlik : keys::StartTimelineMusKlik);
    if (!start.isEmpty())
        call(host.startTimeline, start);
    const QString stop =
        core::readTimelineName(project, name, linkClick ? keys::StopTimelineLinkKlik : keys::StopTimelineMusKlik);
    if (!stop.isEmpty())
        call(host.stopTimeline, stop);
    if (core::readEventFlag(project, name, linkClick ? keys::AfslutLinkKlik : keys::AfslutMusKlik)) {
        call(host.quit);
        return;
    }
    call(host.startVideo, name, QString(linkClick ? keys::StartVideoLinkKlik : keys::StartVideoMusKlik));
}

bool RunPictureFolderLink(const ClickLinkHost &host, const QString &name, const QString &link, bool fromDest,
                          bool thumbs)
{
    if (!host.project || !link.trimmed().toLower().startsWith(core::kPictureFolderPrefix))
        return false;
    call(host.beforePictureFolder);
    const core::IniDocument &project = *host.project;
    // The folder is taken from the stored link: file names keep their case here.
    const QString exeFile = exeFileOf(host, name);
    const int displayOrder = project.readInteger(name, keys::DisplayOrder, 0);
    core::SettingsIni().writeInteger(QStringLiteral("QTB"), keys::DisplayOrder, displayOrder);

    std::optional<QString> folder;
    if (!ask(host.refuseFileLink, exeFile))
        folder = core::PictureFolderOfLink(exeFile, fromDest, host.dataFolder);
    const core::LinkAction action = folder ? core::DecideLinkTarget(core::LinkKind::PictureFolder, *folder, host.dataFolder,
                                                                     core::LinkUse::Play, name)
                                           : core::LinkAction::Missing;
    if (action == core::LinkAction::Missing || action == core::LinkAction::Refuse) {
        message(QString::fromUtf16(core::kFolderMissingMessage));
        call(host.scanClickAfterMessage);
        return true;
    }
    // The folder viewer turns, shrinks and records beside the pictures it shows: the user's
    // own photos are no stranger's to open.
    if (action == core::LinkAction::AskFirst && !core::ConfirmOpenOutsideFolder(*folder))
        return true;
    // The folder viewer's own list: a folder of videos only opens it too.
    const QStringList pictures = core::ListFolderViewerItems(*folder, 0, core::ShownFolderScope(*folder, host.dataFolder));
    if (!pictures.isEmpty()) {
        call(host.openFolderViewer, *folder, name, thumbs, displayOrder);
    } else {
        message(QString::fromUtf16(core::kFolderWithoutPicturesMessage));
        openWithDesktop(host, QUrl::fromLocalFile(*folder));
    }
    return true;
}

bool RunVideoServiceLink(const ClickLinkHost &host, const QString &section)
{
    if (!host.project)
        return false;
    const core::IniDocument &project = *host.project;
    const QString exeFile = exeFileOf(host, section);
    const core::LinkKind kind = core::ClassifyExeFile(exeFile);
    if (kind != core::LinkKind::VideoEmbed && kind != core::LinkKind::VideoSearch
        && kind != core::LinkKind::VideoFavourites)
        return false;

    VideoServiceRequest request;
    request.simple = project.readBool(section, keys::KIS, false);
    request.showFavourites = project.readBool(section, keys::KISFav, false);
    request.grid = host.simpleVideoLayout ? host.simpleVideoLayout(section) : SimpleVideoLayout(project, section);
    if (kind == core::LinkKind::VideoEmbed) {
        request.address = core::VideoIdOfEmbedLink(exeFile);
    } else if (kind == core::LinkKind::VideoSearch) {
        request.startSearch = true;
        request.searchWords = core::VideoSearchWords(exeFile);
    } else {
        request.startWithFavourite = true;
    }
    call(host.pauseScanning);
    call(host.showVideoServiceWindow, request);
    return true;
}

core::VideoGrid SimpleVideoLayout(const core::IniDocument &project, const QString &section)
{
    return core::ParseVideoGrid(project.readString(section, core::keys::KISLayout, QStringLiteral("3x5")));
}

} // namespace quorelle::media
