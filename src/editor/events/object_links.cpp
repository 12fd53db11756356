#include "editor/events/object_links.h"

#include "controls/windows_media_player2.h"
#include "core/click_links.h"
#include "core/dialog_service.h"
#include "core/event_keys.h"
#include "core/ini_document.h"
#include "core/outside_programs.h"
#include "core/page_arrows.h"
#include "core/settings_store.h"
#include "core/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/page_runtime_routines.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/event_sounds.h"
#include "editor/objects/page_runtime.h"
#include "editor/project/project_neighbours.h"
#include "media/event_sound_rule.h"
#include "media/linked_project_start.h"
#include "platform/process.h"
#include "platform/timer.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace quorelle::editor {

namespace {

namespace keys = core::keys;

const QString kNoLinkText = QStringLiteral("xyz");

bool clickBlocked(MainWindowServices *w)
{
    return !w || w->Closing() || clickNeighbours().OpeningOtherProject();
}

void message(const QString &danish, const QString &detail = QString())
{
    core::dialogs().information(core::TranslateText(danish) + detail);
}

// Before a program or the Viewer starts: the sounds and videos of the page stop, as they
// do when the editor ends.
void stopMediaBeforeLaunch(MainWindowServices *w)
{
    w->CloseMediaPlayer1();
    clickNeighbours().StopSoundRecorder();
    if (auto *video = qobject_cast<controls::TWindowsMediaPlayer2 *>(w->SelectObject().Ctrl))
        video->stop();
    projectNeighbours().CloseAllPageVideos();
    if (w->BackgroundSoundOn())
        FreeBackgroundPlayer();
}

platform::Timer *afterExecuteFileTimer()
{
    QObject *found = nullptr;
    if (!FindMainFormControl(QStringLiteral("tiAfterExecuteFile"), &found))
        return nullptr;
    return qobject_cast<platform::Timer *>(found);
}

void startPackedProject(MainWindowServices *w, const QString &path)
{
    stopMediaBeforeLaunch(w);
    const core::IniDocument &project = w->ProjectIni();
    std::optional<media::ArrowSettings> arrows;
    if (project.readBool(QStringLiteral("Projekt"), core::clickkeys::KvibButton, false)) {
        const int clientWidth = w->Form() ? w->Form()->width() : 0;
        arrows = media::ArrowSettings{core::ReadABSize(project, clientWidth), core::ReadLColor(project),
                                      core::ReadRColor(project)};
    }
    media::LinkedProjectHost host;
    host.launch = [](const QString &program, const QStringList &arguments, const QString &folder) {
        return clickNeighbours().LaunchProgram(program, arguments, folder);
    };
    host.wait = [](int ms) { clickNeighbours().WaitWithMessages(ms); };
    host.afterExecuteFile = afterExecuteFileTimer();
    media::StartLinkedPackedProject(path, arrows, host);
}

// A program named by a project runs only after the user agreed, and only one this system
// can run; anything else opens with the desktop's program for it.
void openProgramOrDocument(MainWindowServices *w, const QString &path, core::LinkKind kind)
{
    const bool program = kind == core::LinkKind::Program || core::IsProgramNamedByProject(path);
    if (!program) {
        clickNeighbours().OpenExternally(QUrl::fromLocalFile(path));
        return;
    }
    stopMediaBeforeLaunch(w);
    if (!platform::IsProgramFile(path)) {
        message(QStringLiteral("Programmet kan ikke startes på denne computer: "), QDir::toNativeSeparators(path));
        return;
    }
    core::StartProgramNamedByProject(path, {});
}

enum class FileLinkResult {
    NoLink,  ///< no link, or its file is missing: the click actions run
    Opened,  ///< opened: the click actions run
    Refused, ///< the packed-projects message: nothing more runs
};

FileLinkResult runFileLink(MainWindowServices *w, const QString &section)
{
    const core::IniDocument &project = w->ProjectIni();
    const QString exeFile = project.readString(section, keys::ExeFile, kNoLinkText);
    if (core::ClassifyExeFile(exeFile) == core::LinkKind::None)
        return FileLinkResult::NoLink;
    if (const std::optional<QUrl> address = core::WebAddressOfLink(exeFile)) {
        clickNeighbours().OpenExternally(*address);
        return FileLinkResult::Opened;
    }
    const bool fromDest = project.readBool(section, keys::ExecuteFromDest, true);
    const std::optional<QString> path = core::ResolveLinkedFile(exeFile, fromDest, w->DataFolder());
    if (!path) {
        message(QStringLiteral("Filen, der linkes til, ligger uden for projektets mappe og åbnes ikke: "), exeFile);
        return FileLinkResult::NoLink;
    }
    if (!fromDest && !QFileInfo::exists(*path))
        return FileLinkResult::NoLink;

    const core::LinkKind kind = core::ClassifyExeFile(*path);
    switch (kind) {
    case core::LinkKind::UnpackedProject:
        message(QStringLiteral("Quorelleprojekter skal være pakkede for at kunne åbnes fra et projekt!!"));
        return FileLinkResult::Refused;
    case core::LinkKind::PackedProject:
        startPackedProject(w, *path);
        return FileLinkResult::Opened;
    default:
        openProgramOrDocument(w, *path, kind);
        return FileLinkResult::Opened;
    }
}

} // namespace

void ExecuteObjectLink()
{
    MainWindowServices *w = mainWindow();
    if (clickBlocked(w))
        return;
    QPointer<QWidget> clicked = w->SelectObject().Ctrl;
    if (!clicked)
        return;
    const QString name = clicked->objectName();
    const core::IniDocument &project = w->ProjectIni();
    const QString exeFile = project.readString(name, keys::ExeFile, kNoLinkText);
    const bool folderFromDest = project.readBool(name, keys::ExecuteFromDest, false);

    if (clickNeighbours().ExecuteJukebox(name, exeFile.toLower(), folderFromDest))
        return;
    if (OpenImageFolderLink(name, exeFile.toLower(), folderFromDest,
                            project.readInteger(name, keys::ShowThumbs, 0) == 1))
        return;
    if (OpenVideoServiceLink(name))
        return;
    if (PlayVideoInWindow(clicked))
        return;
    if (project.readBool(name, core::clickkeys::ExImageLink, false)) {
        ShowImageFullScreen(clicked);
        return;
    }
    if (runFileLink(w, name) == FileLinkResult::Refused)
        return;
    if (clicked)
        FireClickEvents(clicked);
}

void ExecutePageLink()
{
    MainWindowServices *w = mainWindow();
    if (clickBlocked(w))
        return;
    const QString section = core::pageSection(w->CurrentPage());
    const QString exeFile = w->ProjectIni().readString(section, keys::ExeFile, kNoLinkText);
    if (core::ClassifyExeFile(exeFile) == core::LinkKind::None)
        return;
    if (clickNeighbours().ExecuteJukebox(section, exeFile.toLower(),
                                         w->ProjectIni().readBool(section, keys::ExecuteFromDest, false)))
        return;
    if (OpenVideoServiceLink(section))
        return;
    if (PlayVideoInWindow(w->Form()))
        return;
    runFileLink(w, section);
}

void FireClickEvents(QWidget *clicked)
{
    MainWindowServices *w = mainWindow();
    if (clickBlocked(w) || !clicked)
        return;
    w->SelectObject().Ctrl = clicked;
    const QString name = clicked->objectName();
    const bool linkClick = w->LinkSelected();
    const QString listSection = linkClick ? w->SelectObject().sTag : name;
    ClickNeighbourServices &n = clickNeighbours();

    n.ShowObjectsFromKey(listSection, linkClick ? keys::LinkKlikVis : keys::MusKlikVis);
    n.HideObjectsFromKey(listSection, linkClick ? keys::LinkKlikSkjul : keys::MusKlikSkjul);
    // A click that does something does not wait for the page sound before its page change.
    if (HasClickAction(name, QStringLiteral("All")))
        SoundFree().PageSoundFree = true;
    n.ChangePageOnEvent(linkClick ? QStringLiteral("LinkKlikSideskift") : QStringLiteral("ObjektKlikSideskift"));
    if (n.OpeningOtherProject())
        return;

    const core::IniDocument &project = w->ProjectIni();
    const QString start =
        core::readTimelineName(project, name, linkClick ? keys::StartTimelineLinkKlik : keys::StartTimelineMusKlik);
    if (!start.isEmpty())
        n.StartTimeline(start);
    const QString stop =
        core::readTimelineName(project, name, linkClick ? keys::StopTimelineLinkKlik : keys::StopTimelineMusKlik);
    if (!stop.isEmpty())
        n.StopTimeline(stop);
    if (core::readEventFlag(project, name, linkClick ? keys::AfslutLinkKlik : keys::AfslutMusKlik)) {
        n.EndTest();
        return;
    }
    StartVideoFromTimeline(name, linkClick ? keys::StartVideoLinkKlik : keys::StartVideoMusKlik);
}

bool OpenImageFolderLink(const QString &name, const QString &link, bool fromDest, bool thumbs)
{
    MainWindowServices *w = mainWindow();
    if (!w || !link.trimmed().startsWith(core::kPictureFolderPrefix))
        return false;
    const core::IniDocument &project = w->ProjectIni();
    // The folder is taken from the stored link: file names keep their case here.
    const QString exeFile = project.readString(name, keys::ExeFile, kNoLinkText);
    const int displayOrder = project.readInteger(name, keys::DisplayOrder, 0);
    core::SettingsIni().writeInteger(QStringLiteral("QTB"), keys::DisplayOrder, displayOrder);

    const std::optional<QString> folder = core::PictureFolderOfLink(exeFile, fromDest, w->DataFolder());
    if (!folder || !QFileInfo(*folder).isDir()) {
        message(QString::fromUtf16(core::kFolderMissingMessage));
        clickNeighbours().ScanClickAfterMessage();
        return true;
    }
    const QStringList pictures = QDir(*folder).entryList(
        {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"), QStringLiteral("*.bmp"),
         QStringLiteral("*.gif")},
        QDir::Files);
    if (!pictures.isEmpty()) {
        clickNeighbours().OpenFolderViewer(*folder, name, thumbs, displayOrder);
    } else {
        message(QString::fromUtf16(core::kFolderWithoutPicturesMessage));
        clickNeighbours().OpenExternally(QUrl::fromLocalFile(*folder));
    }
    return true;
}

bool OpenVideoServiceLink(const QString &section)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    const core::IniDocument &project = w->ProjectIni();
    const QString exeFile = project.readString(section, keys::ExeFile, kNoLinkText);
    const core::LinkKind kind = core::ClassifyExeFile(exeFile);
    if (kind != core::LinkKind::VideoEmbed && kind != core::LinkKind::VideoSearch
        && kind != core::LinkKind::VideoFavourites)
        return false;

    VideoServiceRequest request;
    request.simple = project.readBool(section, keys::KIS, false);
    request.showFavourites = project.readBool(section, keys::KISFav, false);
    request.grid = core::ParseVideoGrid(project.readString(section, keys::KISLayout, QStringLiteral("3x5")));
    if (kind == core::LinkKind::VideoEmbed) {
        request.address = core::VideoIdOfEmbedLink(exeFile);
    } else if (kind == core::LinkKind::VideoSearch) {
        request.startSearch = true;
        request.searchWords = core::VideoSearchWords(exeFile);
    } else {
        request.startWithFavourite = true;
    }
    clickNeighbours().PauseScanning();
    clickNeighbours().ShowVideoServiceWindow(request);
    return true;
}

} // namespace quorelle::editor
