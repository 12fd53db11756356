#pragma once

#include "controls/moviehost/movie_engine.h"
#include "core/bitmap/sf_bitmap.h"
#include "core/moviehost/swf_header.h"

#include <QHash>
#include <QImage>
#include <QPointer>

#include <memory>

class QTemporaryFile;

namespace quorelle::controls {

class MpvPlayer;

/// The styles of the engine's control bar over a playing video.
enum class MovieBarStyle { None, Clear, Steel, Mojave };

/// The movie engine of this system. Videos (FLV and whatever else the player layer decodes)
/// play through `MpvPlayer`, whose frames are drawn with a control bar of our own over them. Flash
/// movies cannot be played here: their header is read and a still picture
/// with the movie's name and stage size stands in for them.
///
/// It answers the movie player's contract: "LoadMovie" (layer, address), where the name
/// "flvplayback.swf" starts the built-in video playback whose variables "flv.contentPath",
/// "flv.skin" and "flv.volume" and functions "playflv" and "stopflv" drive the video;
/// "Play", "Stop", "Rewind", "GotoFrame", "SetVariable", "GetVariable", "CallFunction",
/// "CurrentFrame", "IsPlaying", "PercentLoaded", "FlashVersion"; properties "ReadyState",
/// "TotalFrames", "Playing", "FrameNum", "Volume" and any other property kept as given.
class MpvMovieEngine : public MovieEngine
{
    Q_OBJECT

public:
    /// The class this engine stands for.
    static QString ClassID();
    /// Reported as the player's version: new enough that every address goes through the
    /// bind host and that external calls are allowed.
    static constexpr int kVersion = 0x000A0000;

    explicit MpvMovieEngine(QObject *parent = nullptr);
    ~MpvMovieEngine() override;

    void setBindHost(core::MovieBindHost *host) override { m_host = host; }
    bool activate() override;
    bool isActive() const override { return m_active; }
    void setRect(const QRect &rect) override;
    QVariant getProperty(const QString &name) const override;
    void putProperty(const QString &name, const QVariant &value) override;
    QVariant invoke(const QString &method, const QVariantList &args) override;
    void draw(QPainter *painter, const QRect &bounds, MovieDrawAspect aspect) override;
    bool mouseEvent(QMouseEvent *event) override;
    std::optional<QCursor> cursor() const override { return m_cursor; }

    /// The still picture of a Flash movie: its name and stage size on a neutral ground.
    static QImage PlaceholderPicture(const QString &name, const core::SwfHeader &header, const QSize &size);

    /// The video player itself (tests wait on it); none before the first video.
    MpvPlayer *Player() const { return m_player; }
    bool ShowsPlaceholder() const { return m_mode == Mode::Placeholder; }
    MovieBarStyle BarStyle() const { return m_barStyle; }

private:
    enum class Mode { Empty, Placeholder, Video };

    void loadMovie(int layer, const QString &address);
    void loadVideo(const QString &address);
    void setVariable(const QString &name, const QString &value);
    QString getVariable(const QString &name) const;
    void frameArrived();
    void videoLoaded(quint64 load);
    void videoEnded(quint64 load);
    void setReadyState(int state);
    void stopVideo();
    void playVideo();
    QRect barRect() const;
    void drawBar(QPainter *painter);

    core::MovieBindHost *m_host = nullptr;
    /// Made with the first video, so a page of Flash placeholders needs no player.
    MpvPlayer *m_player = nullptr;
    /// The player's load of the video shown: its reports alone count.
    quint64 m_load = 0;
    QString m_videoFile;
    std::unique_ptr<QTemporaryFile> m_videoCopy;
    core::TsfBitmap m_frame;
    QImage m_placeholder;
    QString m_movieName;
    core::SwfHeader m_header;
    QHash<QString, QVariant> m_properties;
    QHash<QString, QString> m_variables;
    QRect m_rect;
    Mode m_mode = Mode::Empty;
    MovieBarStyle m_barStyle = MovieBarStyle::Clear;
    std::optional<QCursor> m_cursor;
    int m_readyState = 0;
    int m_volume = 100;
    bool m_active = false;
};

} // namespace quorelle::controls
