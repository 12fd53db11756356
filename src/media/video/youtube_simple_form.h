#pragma once

#include "media/video/video_service_form.h"

namespace quorelle::media {

/// The simple video-service window: large thumbnails in the configured grid, optional
/// favourites, no typing, and one video at a time in a player that closes itself when the
/// video has played. Made for one opening and shown modally.
class TfmYoutubeSimple : public VideoServiceForm
{
    Q_OBJECT
public:
    explicit TfmYoutubeSimple(VideoServiceHost host, QWidget *parent = nullptr);
    ~TfmYoutubeSimple() override;

    bool showFavorite = false;
    QString searchWords;

    QLabel *imgStopYT() const { return m_imgStopYT; }
    platform::Timer *tiAutoClose() const { return m_tiAutoClose; }
    /// `tiAutoClose`'s Tag: 1 closes the window when the video has played, 0 returns to the grid.
    int autoCloseTag() const { return m_autoCloseTag; }

    void FormShow() override;
    void doSearch();
    void aThumbClick(controls::TZelbutton *tile);
    void imgStopYTClick();
    void tiAutoCloseTimer();
    /// `fromButton`: pressed on `imgFavorites` itself (a video playing stops first).
    void imgFavoritesClick(bool fromButton = true);
    void imgAddDFavoriteClick();
    void imgDeleteFavoriteClick();
    void imgClose2Click();
    /// The controls a look presses, with their ids, in the order of the path.
    GazeTargets gazeTargets(GazePath path);

protected:
    void handleKey(QKeyEvent *event) override;
    void WebBrowser1NavigateComplete2() override;
    void scanPress(QWidget *element) override;
    void refreshGazeTargets() override;
    int pagingRestartIndex() const override { return -1; }
    void FormClose() override;

private:
    void playUrl();
    void showGrid(bool show);
    /// Mode 1: a window opened on one video; mode 2: a video started from a tile.
    void placePlayer(int mode);
    void favouriteButtonsFor(const QString &id);
    /// After a favourite was added or removed: the favourites shown again, scanning anew.
    void favouritesChanged();

    QLabel *m_imgStopYT = nullptr;
    platform::Timer *m_tiAutoClose = nullptr;
    int m_autoCloseTag = 0;
};

} // namespace quorelle::media
