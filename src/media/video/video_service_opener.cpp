#include "media/video/video_service_opener.h"

#include "controls/services/modal_runner.h"
#include "core/base/numbers.h"
#include "core/video_service/video_service.h"
#include "media/video/youtube_form.h"
#include "media/video/youtube_simple_form.h"
#include "media/windows/media_window_host.h"

#include <QLineEdit>

namespace quorelle::media {

namespace {

bool fullVideoServiceOpen = false;
bool simpleVideoServiceOpen = false;

/// Clears the open flag however the modal run ends.
struct VideoServiceOpenFlag
{
    bool &flag;
    explicit VideoServiceOpenFlag(bool &f) : flag(f) { flag = true; }
    ~VideoServiceOpenFlag() { flag = false; }
};

/// `BigButtonSize` set on the shared host, so the page, the media windows and the gaze
/// targets all see it; a size the host answers by itself leaves no override behind.
void setSharedVideoServiceButtonSize(int size)
{
    SetBigButtonSize(0);
    if (size != BigButtonSize())
        SetBigButtonSize(size);
}

/// The host the windows get: the program's shared media-window host for switch scanning,
/// and the shared `BigButtonSize` where the program keeps no size of its own.
VideoServiceHost videoServiceWindowHost(const VideoServiceOpener &opener)
{
    VideoServiceHost host = opener.host;
    host.media = mediaWindowHost();
    if (!host.buttonSize)
        host.buttonSize = [] { return BigButtonSize(); };
    if (!host.setButtonSize)
        host.setButtonSize = setSharedVideoServiceButtonSize;
    return host;
}

void runVideoServiceWindow(VideoServiceForm *window, const QString &className, const VideoServiceOpener &opener)
{
    if (opener.windowMade)
        opener.windowMade(window, className);
    controls::ShowModal(window);
    delete window;
}

} // namespace

void OpenVideoServiceWindow(const VideoServiceRequest &request, const VideoServiceOpener &opener)
{
    const bool oneVideo = !request.startSearch && !request.startWithFavourite;
    if (oneVideo && !core::IsValidVideoId(request.address))
        return;
    if (request.simple) {
        if (simpleVideoServiceOpen)
            return;
        VideoServiceHost host = videoServiceWindowHost(opener);
        const int normal = host.buttonSize();
        const int enlarged = core::roundHalfEven(normal * 10.0 / 7.0);
        host.setButtonSize(enlarged);
        // The window's buttons take the enlarged size whether or not the program keeps one.
        host.buttonSize = [enlarged] { return enlarged; };
        {
            VideoServiceOpenFlag open(simpleVideoServiceOpen);
            auto *window = new TfmYoutubeSimple(host, opener.parent);
            window->showFavorite = request.showFavourites;
            const bool gridGiven = request.grid.columns > 0 && request.grid.rows > 0;
            window->Cols = gridGiven ? request.grid.columns : 3;
            window->Rows = gridGiven ? request.grid.rows : 5;
            if (oneVideo) {
                window->url = request.address;
            } else if (request.startWithFavourite) {
                window->startWithFavorite = true;
            } else {
                window->startSearch = true;
                window->searchWords = request.searchWords.trimmed();
            }
            runVideoServiceWindow(window, QStringLiteral("TfmYoutubeSimple"), opener);
        }
        host.setButtonSize(normal);
        return;
    }
    if (fullVideoServiceOpen)
        return;
    VideoServiceOpenFlag open(fullVideoServiceOpen);
    auto *window = new TfmYoutube(videoServiceWindowHost(opener), opener.parent);
    if (oneVideo) {
        window->url = request.address;
    } else if (request.startWithFavourite) {
        window->startWithFavorite = true;
    } else {
        window->startSearch = true;
        window->edKeywords()->setText(request.searchWords.trimmed());
    }
    runVideoServiceWindow(window, QStringLiteral("TfmYoutube"), opener);
}

} // namespace quorelle::media
