/*
 * Turns typed player calls into named calls on the engine held by the base control, and the
 * engine's numbered events into Qt signals. Loading tells the bind host the movie's folder, then
 * starts either the built-in video playback with its variables or the movie itself. FFlv remembers
 * which it was, and playing, stopping and volume depend on it. Commands from the movie detour
 * through TsfCommandHandler and the event loop before handleFSCommand is emitted. Grabs either
 * render the content directly or borrow the composer's buffers, which then have to be restored.
 */
#include "controls/moviehost/tsf_flash_player.h"

#include "controls/moviehost/mpv_movie_engine.h"
#include "controls/moviehost/tsf_command_handler.h"
#include "core/moviehost/url_helpers.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

namespace quorelle::controls {

namespace {

// The player's events, in the order of its handlers.
constexpr int kReadyStateChange = -609;
constexpr int kProgress = 1958;
constexpr int kFSCommand = 150;
constexpr int kFlashCall = 197;

// Engines before this version cannot take external calls.
constexpr int kExternalCallVersion = 0x7FFFF;

// MpvMovieEngine looks for the text name="playflv" or name="stopflv" in this request, so the
// attribute's form is part of the agreement between the two.
QString playRequest(const char *name)
{
    return QStringLiteral("<invoke name=\"%1\" returntype=\"xml\"></invoke>").arg(QLatin1String(name));
}

// The separators are swapped one for one in a copy, so the index found there also fits the
// original text: "C:\clips\a.swf" has its last one at 8 and gives "C:\clips\". A bare file name
// gives an empty folder.
QString folderOf(const QString &url)
{
    QString u = url;
    u.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = u.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : url.left(slash + 1);
}

} // namespace

TsfFlashPlayer::TsfFlashPlayer(QWidget *parent) : TsfOleControl(parent)
{
    // Called from this constructor because a virtual call from the base constructor would not
    // reach the controlData override below.
    createControl();
    if (FlashNotExists())
        return;
    // The window mode is set before activation, so that the engine has it when it becomes active.
    // A failed activation is only logged and the widget lives on.
    SetWideStringProp(QStringLiteral("WMode"), QStringLiteral("Transparent"));
    const core::Status active = ActivateInPlace();
    if (!active)
        qWarning("The movie engine could not be activated: %s", qPrintable(active.message()));
}

TsfFlashPlayer::~TsfFlashPlayer() = default;

TsfOleControl::ControlData TsfFlashPlayer::controlData() const
{
    ControlData d;
    d.ClassID = MpvMovieEngine::ClassID();
    // The position in this list is the index dispatchControlEvent switches on: kFSCommand stands
    // third and arrives as 2. Change both together.
    d.EventDispIDs = {kReadyStateChange, kProgress, kFSCommand, kFlashCall};
    return d;
}

// Rules out Flash movies by address or by the three signatures of SWF files. True means only that
// no Flash was recognised: a file that cannot be opened also gives true.
bool TsfFlashPlayer::CanPlayMovie(const QString &file)
{
    if (core::IsSwfAddress(file))
        return false;
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray head = f.read(3);
        if (head == "FWS" || head == "CWS" || head == "ZWS")
            return false;
    }
    return true;
}

void TsfFlashPlayer::dispatchControlEvent(int index, const QVariantList &args)
{
    // Events with too few arguments are delivered with 0 or empty text in their place.
    const auto arg = [&args](int i) { return i < args.size() ? args.at(i) : QVariant(); };
    switch (index) {
    case 0: emit readyStateChange(arg(0).toInt()); break;
    case 1: emit progress(arg(0).toInt()); break;
    case 2: FlashCommandHook(arg(0).toString(), arg(1).toString()); break;
    // Emitted inside the engine's call, unlike the queued commands of case 2, so a directly
    // connected handler can call SetReturnValue before the event returns.
    case 3: emit flashCall(arg(0).toString()); break;
    default: break;
    }
}

// A command leaves the engine's call through the event loop, each with its own values.
void TsfFlashPlayer::FlashCommandHook(const QString &command, const QString &args)
{
    TsfCommandHandler::instance()->post(this, command, args);
}

// The second half of FlashCommandHook, called by TsfCommandHandler from the event loop if this
// player still exists.
void TsfFlashPlayer::deliverFSCommand(const QString &command, const QString &args)
{
    emit handleFSCommand(command, args);
}

// --- loading -------------------------------------------------------------------------------

// Addresses that name a place on this machine go to the engine under the placeholder
// address, so that it asks the bind host for them; only an old engine loads a full
// address itself.
QString TsfFlashPlayer::movieAddress(const QString &url)
{
    // With version 0x90000, "C:/clips/a.swf" is passed on as it is; with 0xA0000 it gets the
    // prefix. The same path with backslashes lacks ":/" and is prefixed for either version.
    if (url.contains(QLatin1String(":/")) && FlashVersion() < 0xA0000)
        return url;
    return core::MovieBindHost::PlaceholderAddress() + url;
}

// The default covers flvnoneskin: an empty name tells the engine to show no bar.
QString TsfFlashPlayer::skinMovie(TsfFLVSkins skin)
{
    switch (skin) {
    case flvclearskin: return QStringLiteral("clearoverall.swf");
    case flvsteelskin: return QStringLiteral("steel.swf");
    case flvmojaveskin: return QStringLiteral("mojave.swf");
    default: return QString();
    }
}

void TsfFlashPlayer::LoadMovie(int layer, const QString &url)
{
    if (FlashNotExists())
        return;
    // Has to precede the LoadMovie call, during which the engine already asks the bind host to
    // resolve the address.
    BindHost().SetFlashPath(folderOf(url));
    if (core::IsFlvAddress(url)) {
        QString video = url;
        video.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Goes first because MpvMovieEngine clears its variables here and acts on the flv ones
        // only in video mode. The content path then starts the load, and skin and volume are sent
        // again for every video.
        CallMethod(QStringLiteral("LoadMovie"), {layer, QStringLiteral("flvplayback.swf")});
        SetVariable(QStringLiteral("flv.contentPath"), movieAddress(video));
        SetVariable(QStringLiteral("flv.skin"), skinMovie(FFLVPlaybackSkin));
        SetVariable(QStringLiteral("flv.volume"), QString::number(FVolume));
        FMovie = video;
        FFlv = true;
    } else {
        CallMethod(QStringLiteral("LoadMovie"), {layer, movieAddress(url)});
        FMovie = url;
        FFlv = false;
    }
    // The same bounds again: the buffers keep their size, the background is taken anew and
    // the next repaint covers the whole new movie.
    SetBounds(x(), y(), width(), height());
    update();
}


void TsfFlashPlayer::LoadMovieFromStream(int layer, QIODevice *Stream)
{
    if (FlashNotExists() || !Stream)
        return;
    // The signature is peeked, not read, so the engine still finds the stream at its start.
    Stream->seek(0);
    const QByteArray head = Stream->peek(3);
    const QString id = BindHost().RegisterStream(Stream, false);
    const QString tag = QStringLiteral("<stream>");
    const QString placeholder = core::MovieBindHost::PlaceholderAddress();
    if (head == "FLV") {
        CallMethod(QStringLiteral("LoadMovie"), {layer, QStringLiteral("flvplayback.swf")});
        // The engine gets only an address holding the registered id, and the bind host leads it
        // back to the stream. The first three bytes choose the ending, as there is no file name to
        // judge by.
        SetVariable(QStringLiteral("flv.contentPath"), placeholder + tag + id + QStringLiteral(".flv"));
        SetVariable(QStringLiteral("flv.skin"), skinMovie(FFLVPlaybackSkin));
        SetVariable(QStringLiteral("flv.volume"), QString::number(FVolume));
        FFlv = true;
    } else {
        CallMethod(QStringLiteral("LoadMovie"), {layer, placeholder + tag + id + QStringLiteral(".swf")});
        FFlv = false;
    }
    // A stream has no address. Clearing the old one lets SetMovie load that same address again
    // instead of taking it for unchanged.
    FMovie.clear();
    update();
}

void TsfFlashPlayer::SetMovie(const QString &value)
{
    if (value == FMovie)
        return;
    // A movie set by address ends the selection from the flash list.
    FFlashIndex = -1;
    // LoadMovie returns early when there is no engine, so this keeps the address readable in that
    // case too.
    FMovie = value;
    LoadMovie(0, value);
}

// The bind host needs the list as well, to serve its entries. Setting a list loads nothing; that
// takes a call to SetFlashIndex.
void TsfFlashPlayer::SetFlashList(core::TsfFlashList *list)
{
    FFlashList = list;
    BindHost().SetFlashList(list);
    if (!list)
        FFlashIndex = -1;
}

void TsfFlashPlayer::SetFlashIndex(int value)
{
    // Stored before the checks, so an index given ahead of its list is remembered, though nothing
    // loads for it then.
    FFlashIndex = value;
    if (!FFlashList || FFlashList->Flashs().Count() < 1 || value < 0)
        return;
    // An index past the end picks the last entry: 7 in a list of 3 becomes 2. An empty entry moves
    // the index but leaves the current movie showing.
    FFlashIndex = qMin(value, FFlashList->Flashs().Count() - 1);
    core::TsfFlashStream *item = FFlashList->Flashs().Items(FFlashIndex);
    if (item && !item->Flash().isEmpty()) {
        QBuffer buffer(&item->Flash());
        buffer.open(QIODevice::ReadOnly);
        LoadMovieFromStream(0, &buffer);
    }
}

void TsfFlashPlayer::SetFLVPlaybackSkin(TsfFLVSkins value)
{
    // The range check relies on flvclearskin being the first and flvnoneskin the last value of the
    // enum.
    if (value == FFLVPlaybackSkin || value < flvclearskin || value > flvnoneskin)
        return;
    FFLVPlaybackSkin = value;
    SetVariable(QStringLiteral("flv.skin"), skinMovie(value));
}

// --- volume --------------------------------------------------------------------------------

void TsfFlashPlayer::SetVolume(int value)
{
    // Values out of range are ignored here, whereas the engine would bound them to 0 to 100.
    if (value < 0 || value > 100 || value == FVolume)
        return;
    FVolume = value;
    ApplyVolume(value);
}

// FVolume is left alone, so sound returns at its old level: with 70 set, true sends 0 and false
// sends 70. Nothing happens while FVolumeControl is off.
void TsfFlashPlayer::DisableFlashSounds(bool Value)
{
    if (FVolumeControl)
        ApplyVolume(Value ? 0 : FVolume);
}

// A video's volume is a variable of the playback; a movie's is the engine's sound volume.
void TsfFlashPlayer::ApplyVolume(int v)
{
    if (FlashNotExists())
        return;
    if (FFlv)
        SetVariable(QStringLiteral("flv.volume"), QString::number(v));
    else
        SetIntegerProp(QStringLiteral("Volume"), v);
}

// --- commands and queries ------------------------------------------------------------------

void TsfFlashPlayer::SetZoomRect(int l, int t, int r, int b) { CallMethod(QStringLiteral("SetZoomRect"), {l, t, r, b}); }
// The wrappers pass their arguments on unchecked, and the engine decides which names it knows.
// MpvMovieEngine has no case for Zoom or Pan, for instance, and ignores them.
void TsfFlashPlayer::Zoom(int factor) { CallMethod(QStringLiteral("Zoom"), {factor}); }
void TsfFlashPlayer::Pan(int x, int y, int mode) { CallMethod(QStringLiteral("Pan"), {x, y, mode}); }

void TsfFlashPlayer::Play()
{
    // Sent for videos too, since CallFunction drops its request when the engine's version is too
    // low.
    CallMethod(QStringLiteral("Play"));
    if (FFlv)
        CallFunction(playRequest("playflv"));
}

void TsfFlashPlayer::Stop()
{
    CallMethod(QStringLiteral("Stop"));
    if (FFlv)
        CallFunction(playRequest("stopflv"));
}

void TsfFlashPlayer::Back() { CallMethod(QStringLiteral("Back")); }
void TsfFlashPlayer::Forward() { CallMethod(QStringLiteral("Forward")); }
void TsfFlashPlayer::Rewind() { CallMethod(QStringLiteral("Rewind")); }
void TsfFlashPlayer::StopPlay() { CallMethod(QStringLiteral("StopPlay")); }
void TsfFlashPlayer::GotoFrame(int n) { CallMethod(QStringLiteral("GotoFrame"), {n}); }
void TsfFlashPlayer::TGotoFrame(const QString &t, int n) { CallMethod(QStringLiteral("TGotoFrame"), {t, n}); }
void TsfFlashPlayer::TGotoLabel(const QString &t, const QString &l) { CallMethod(QStringLiteral("TGotoLabel"), {t, l}); }
void TsfFlashPlayer::TPlay(const QString &t) { CallMethod(QStringLiteral("TPlay"), {t}); }
void TsfFlashPlayer::TStopPlay(const QString &t) { CallMethod(QStringLiteral("TStopPlay"), {t}); }
void TsfFlashPlayer::TCallFrame(const QString &t, int n) { CallMethod(QStringLiteral("TCallFrame"), {t, n}); }
void TsfFlashPlayer::TCallLabel(const QString &t, const QString &l) { CallMethod(QStringLiteral("TCallLabel"), {t, l}); }
void TsfFlashPlayer::SetVariable(const QString &n, const QString &v) { CallMethod(QStringLiteral("SetVariable"), {n, v}); }

void TsfFlashPlayer::TSetProperty(const QString &t, int p, const QString &v)
{
    CallMethod(QStringLiteral("TSetProperty"), {t, p, v});
}

void TsfFlashPlayer::TSetPropertyNum(const QString &t, int p, double v)
{
    CallMethod(QStringLiteral("TSetPropertyNum"), {t, p, v});
}

// The queries convert whatever the engine returns, so an unknown method, answered with an invalid
// QVariant, reads as 0, false or empty text.
int TsfFlashPlayer::CurrentFrame() { return CallMethod(QStringLiteral("CurrentFrame")).toInt(); }
bool TsfFlashPlayer::IsPlaying() { return CallMethod(QStringLiteral("IsPlaying")).toBool(); }
int TsfFlashPlayer::PercentLoaded() { return CallMethod(QStringLiteral("PercentLoaded")).toInt(); }
bool TsfFlashPlayer::FrameLoaded(int n) { return CallMethod(QStringLiteral("FrameLoaded"), {n}).toBool(); }
// An answer that is not a number becomes 0, which movieAddress and CallFunction treat as an old
// engine.
int TsfFlashPlayer::FlashVersion() { return CallMethod(QStringLiteral("FlashVersion")).toInt(); }
int TsfFlashPlayer::TCurrentFrame(const QString &t) { return CallMethod(QStringLiteral("TCurrentFrame"), {t}).toInt(); }
QString TsfFlashPlayer::TCurrentLabel(const QString &t) { return CallMethod(QStringLiteral("TCurrentLabel"), {t}).toString(); }
QString TsfFlashPlayer::GetVariable(const QString &n) { return CallMethod(QStringLiteral("GetVariable"), {n}).toString(); }

QString TsfFlashPlayer::TGetProperty(const QString &t, int p)
{
    return CallMethod(QStringLiteral("TGetProperty"), {t, p}).toString();
}

double TsfFlashPlayer::TGetPropertyNum(const QString &t, int p)
{
    return CallMethod(QStringLiteral("TGetPropertyNum"), {t, p}).toDouble();
}

double TsfFlashPlayer::TGetPropertyAsNumber(const QString &t, int p)
{
    return CallMethod(QStringLiteral("TGetPropertyAsNumber"), {t, p}).toDouble();
}

QString TsfFlashPlayer::CallFunction(const QString &request)
{
    // The limit itself is refused: 0x7FFFF returns here while 0xA0000 goes through. The caller
    // cannot tell a refusal from an empty answer.
    if (FlashNotExists() || FlashVersion() <= kExternalCallVersion)
        return QString();
    return CallMethod(QStringLiteral("CallFunction"), {request}).toString();
}

void TsfFlashPlayer::SetReturnValue(const QString &returnValue)
{
    if (!FlashNotExists() && FlashVersion() > kExternalCallVersion)
        CallMethod(QStringLiteral("SetReturnValue"), {returnValue});
}

// --- frame grabs ---------------------------------------------------------------------------

QImage TsfFlashPlayer::GrabToBmp()
{
    return RenderContentBitmap();
}

QByteArray TsfFlashPlayer::GrabToJpg()
{
    const QImage frame = RenderContentBitmap();
    if (frame.isNull())
        return QByteArray();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // JPEG holds no alpha, so the 32-bit picture is reduced to plain RGB before saving.
    frame.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPG");
    return jpeg;
}

// Returns a bitmap owned by the caller, or nullptr without an active engine or an area to draw.
std::unique_ptr<core::TsfBitmap> TsfFlashPlayer::GrabToBmpAlpha()
{
    if (FlashNotExists() || !Engine() || !Engine()->isActive() || width() <= 0 || height() <= 0)
        return nullptr;
    auto bitmap = std::make_unique<core::TsfBitmap>();
    // Grab mode has to be on before SetSize, which then clears the buffers even at an unchanged
    // size, and before Compose, which draws on black and on white. A pixel with 100 on black and
    // 228 on white in each channel differs by 128, giving alpha 255 - 128 = 127.
    m_composer.SetGrabProcess(true);
    m_composer.SetSize(width(), height());
    m_composer.Compose(nullptr, drawObject());
    if (core::TsfBitmap *frame = m_composer.Frame())
        bitmap->Assign(*frame);
    // Has the derived alpha take part when the bitmap is drawn later.
    bitmap->SetAlphaBlend(true);
    // Must be off before SetBounds, because CaptureBackground does nothing in grab mode and the
    // background would not be refilled.
    m_composer.SetGrabProcess(false);
    // The grab drew over the captured background: take it again and repaint.
    SetBounds(x(), y(), width(), height());
    update();
    return bitmap;
}

} // namespace quorelle::controls
