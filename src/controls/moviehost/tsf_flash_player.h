#pragma once

#include "controls/moviehost/tsf_ole_control.h"
#include "core/moviehost/flash_list.h"

#include <QPointer>

class QIODevice;

namespace quorelle::controls {

/// Skins of the video playback: styles of the control bar over a playing video.
enum TsfFLVSkins { flvclearskin, flvsteelskin, flvmojaveskin, flvnoneskin };

/// The movie player of Flash and FLV objects, hosted windowless and transparent. FLV videos
/// play through the engine's video playback with its control bar; Flash movies (SWF) cannot
/// be played on this system and show as a still placeholder with their name and size.
class TsfFlashPlayer : public TsfOleControl
{
    Q_OBJECT

public:
    explicit TsfFlashPlayer(QWidget *parent = nullptr);
    ~TsfFlashPlayer() override;

    /// True whenever the engine exists (the player layer's engine always does).
    bool IsFlashAviable() const { return !FlashNotExists(); }
    /// False for a Flash movie (".swf" in any case, or a file that starts like one), which
    /// shows only as a placeholder; true for a video.
    static bool CanPlayMovie(const QString &file);

    // Properties kept by the engine.
    bool Playing() const { return GetWordBoolProp(QStringLiteral("Playing")); }
    void SetPlaying(bool v) { SetWordBoolProp(QStringLiteral("Playing"), v); }
    int Quality() const { return GetIntegerProp(QStringLiteral("Quality")); }
    void SetQuality(int v) { SetIntegerProp(QStringLiteral("Quality"), v); }
    int ScaleMode() const { return GetIntegerProp(QStringLiteral("ScaleMode")); }
    void SetScaleMode(int v) { SetIntegerProp(QStringLiteral("ScaleMode"), v); }
    int AlignMode() const { return GetIntegerProp(QStringLiteral("AlignMode")); }
    void SetAlignMode(int v) { SetIntegerProp(QStringLiteral("AlignMode"), v); }
    int BackgroundColor() const { return GetIntegerProp(QStringLiteral("BackgroundColor")); }
    void SetBackgroundColor(int v) { SetIntegerProp(QStringLiteral("BackgroundColor"), v); }
    bool Loop() const { return GetWordBoolProp(QStringLiteral("Loop")); }
    void SetLoop(bool v) { SetWordBoolProp(QStringLiteral("Loop"), v); }
    int FrameNum() const { return GetIntegerProp(QStringLiteral("FrameNum")); }
    void SetFrameNum(int v) { SetIntegerProp(QStringLiteral("FrameNum"), v); }
    QString SAlign() const { return GetWideStringProp(QStringLiteral("SAlign")); }
    void SetSAlign(const QString &v) { SetWideStringProp(QStringLiteral("SAlign"), v); }
    /// The movie's own context menu.
    bool Menu() const { return GetWordBoolProp(QStringLiteral("Menu")); }
    void SetMenu(bool v) { SetWordBoolProp(QStringLiteral("Menu"), v); }
    QString Base() const { return GetWideStringProp(QStringLiteral("Base")); }
    void SetBase(const QString &v) { SetWideStringProp(QStringLiteral("Base"), v); }
    QString Scale() const { return GetWideStringProp(QStringLiteral("Scale")); }
    void SetScale(const QString &v) { SetWideStringProp(QStringLiteral("Scale"), v); }
    bool DeviceFont() const { return GetWordBoolProp(QStringLiteral("DeviceFont")); }
    void SetDeviceFont(bool v) { SetWordBoolProp(QStringLiteral("DeviceFont"), v); }
    bool EmbedMovie() const { return GetWordBoolProp(QStringLiteral("EmbedMovie")); }
    void SetEmbedMovie(bool v) { SetWordBoolProp(QStringLiteral("EmbedMovie"), v); }
    QString BGColor() const { return GetWideStringProp(QStringLiteral("BGColor")); }
    void SetBGColor(const QString &v) { SetWideStringProp(QStringLiteral("BGColor"), v); }
    QString Quality2() const { return GetWideStringProp(QStringLiteral("Quality2")); }
    void SetQuality2(const QString &v) { SetWideStringProp(QStringLiteral("Quality2"), v); }
    QString SWRemote() const { return GetWideStringProp(QStringLiteral("SWRemote")); }
    void SetSWRemote(const QString &v) { SetWideStringProp(QStringLiteral("SWRemote"), v); }
    QString FlashVars() const { return GetWideStringProp(QStringLiteral("FlashVars")); }
    void SetFlashVars(const QString &v) { SetWideStringProp(QStringLiteral("FlashVars"), v); }
    QString AllowScriptAccess() const { return GetWideStringProp(QStringLiteral("AllowScriptAccess")); }
    void SetAllowScriptAccess(const QString &v) { SetWideStringProp(QStringLiteral("AllowScriptAccess"), v); }
    QString MovieData() const { return GetWideStringProp(QStringLiteral("MovieData")); }
    void SetMovieData(const QString &v) { SetWideStringProp(QStringLiteral("MovieData"), v); }
    bool SeamlessTabbing() const { return GetWordBoolProp(QStringLiteral("SeamlessTabbing")); }
    void SetSeamlessTabbing(bool v) { SetWordBoolProp(QStringLiteral("SeamlessTabbing"), v); }
    int ReadyState() const { return GetIntegerProp(QStringLiteral("ReadyState")); }
    int TotalFrames() const { return GetIntegerProp(QStringLiteral("TotalFrames")); }

    /// Sound volume 0..100 (default 100); other values change nothing.
    int Volume() const { return FVolume; }
    void SetVolume(int value);
    /// DisableFlashSounds acts only while this is on (default off).
    bool VolumeControl() const { return FVolumeControl; }
    void SetVolumeControl(bool value) { FVolumeControl = value; }
    /// Silences the movie (or gives it its volume back) while VolumeControl is on.
    void DisableFlashSounds(bool Value);

    /// The address last given to LoadMovie (videos with "/" separators); empty after a
    /// stream load.
    QString Movie() const { return FMovie; }
    void SetMovie(const QString &value);
    core::TsfFlashList *FlashList() const { return FFlashList; }
    void SetFlashList(core::TsfFlashList *list);
    int FlashIndex() const { return FFlashIndex; }
    /// Shows a movie of the list, limited to the last one.
    void SetFlashIndex(int value);
    TsfFLVSkins FLVPlaybackSkin() const { return FFLVPlaybackSkin; }
    void SetFLVPlaybackSkin(TsfFLVSkins value);
    /// The last load was a video.
    bool IsFlv() const { return FFlv; }
    /// The project's data folder: the only place (with the program's data) a movie reads.
    void SetDataFolder(const QString &folder) { BindHost().SetDataFolder(folder); }

    /// Loads a movie or a video (by its ".flv" in any letter case) into a level.
    void LoadMovie(int layer, const QString &url);
    /// Loads from a stream, which is copied now; a video when it starts with "FLV".
    void LoadMovieFromStream(int layer, QIODevice *Stream);

    // Commands (nothing while the engine is missing) and queries.
    void SetZoomRect(int left, int top, int right, int bottom);
    void Zoom(int factor);
    void Pan(int x, int y, int mode);
    void Play();
    void Stop();
    void Back();
    void Forward();
    void Rewind();
    void StopPlay();
    void GotoFrame(int FrameNum);
    void TGotoFrame(const QString &target, int FrameNum);
    void TGotoLabel(const QString &target, const QString &label_);
    void TPlay(const QString &target);
    void TStopPlay(const QString &target);
    void TCallFrame(const QString &target, int FrameNum);
    void TCallLabel(const QString &target, const QString &label_);
    void SetVariable(const QString &name, const QString &value);
    void TSetProperty(const QString &target, int property_, const QString &value);
    void TSetPropertyNum(const QString &target, int property_, double value);
    int CurrentFrame();
    bool IsPlaying();
    int PercentLoaded();
    bool FrameLoaded(int FrameNum);
    int FlashVersion();
    int TCurrentFrame(const QString &target);
    QString TCurrentLabel(const QString &target);
    QString GetVariable(const QString &name);
    QString TGetProperty(const QString &target, int property_);
    double TGetPropertyNum(const QString &target, int property_);
    double TGetPropertyAsNumber(const QString &target, int property_);
    /// An external call into the movie; empty from an engine older than version 8.
    QString CallFunction(const QString &request);
    void SetReturnValue(const QString &returnValue);

    /// The current frame as a 32-bit image (null when not active or without size).
    QImage GrabToBmp();
    /// The same frame as JPEG data of 24-bit pixels (empty when there is no frame).
    QByteArray GrabToJpg();
    /// The frame with its transparency, from renderings on black and on white; owned by
    /// the caller. Null when there is no frame.
    std::unique_ptr<core::TsfBitmap> GrabToBmpAlpha();

    /// Called by the command handler with one command the movie sent.
    void deliverFSCommand(const QString &command, const QString &args);

signals:
    void readyStateChange(int newState);
    void progress(int percentDone);
    /// A call from the movie; the handler may answer through SetReturnValue.
    void flashCall(const QString &request);
    /// A command the movie sent, delivered from the event loop after the engine's call.
    void handleFSCommand(const QString &command, const QString &args);

protected:
    ControlData controlData() const override;
    void dispatchControlEvent(int index, const QVariantList &args) override;

private:
    void ApplyVolume(int v);
    void FlashCommandHook(const QString &command, const QString &args);
    QString movieAddress(const QString &url);
    static QString skinMovie(TsfFLVSkins skin);

    int FVolume = 100;
    bool FVolumeControl = false;
    QString FMovie;
    bool FFlv = false;
    TsfFLVSkins FFLVPlaybackSkin = flvclearskin;
    QPointer<core::TsfFlashList> FFlashList;
    int FFlashIndex = -1;
};

} // namespace quorelle::controls
