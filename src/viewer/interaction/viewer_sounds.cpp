/*
 * Finds, plays and deletes the Viewer's event sounds, and starts, loops, fades and frees the
 * background sound. A request carries an event and a name; `currentPlace()` adds the page, line
 * block, drop target and scan row, the core lookup turns these into a file, and the shared rule
 * plays it through `ViewerSoundHost` on the main window's player. The rule and the background
 * sound are made at first use and owned by the application. `BackgroundSoundOn` in the viewer
 * state ties them together: the background sound's host sets it, and the fades do nothing while it
 * is false.
 */
#include "viewer/interaction/viewer_sounds.h"

#include "core/base/dialog_service.h"
#include "core/play/event_sound_files.h"
#include "core/play/event_sounds.h"
#include "core/project/media_listing.h"
#include "media/page/page_sounds.h"
#include "media/sound/background_sound.h"
#include "media/sound/event_sound_player.h"
#include "media/sound/event_sound_rule.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/objects/viewer_objects.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace quorelle::viewer {

namespace {

/// The Viewer lowers its background by 1 a step (the editor by 3).
constexpr int kViewerLowerStep = 1;

/// Numbers the fades in the test log; a fade's end carries its start's number.
int g_fadeCounter = 0;
int g_fadeOutNumber = 0;
// Each direction keeps its own number, so an end is labelled correctly even when the other
// direction has started in between.
int g_fadeInNumber = 0;

// Only the two starts take a new number. If the first lowering gets 1 and the next restore gets 2,
// a `LowerEnd` still logs 1, while `RestoreEnd` or `RestoreBreak` logs 2.
void traceFade(media::EventSoundRule::Ramp ramp, int volume)
{
    using Ramp = media::EventSoundRule::Ramp;
    const QString v = QString::number(volume);
    switch (ramp) {
    case Ramp::LowerStart:
        g_fadeOutNumber = ++g_fadeCounter;
        AddTestLogLine(QString::number(g_fadeOutNumber) + QStringLiteral("FadeOutBackgroundVol, Start: ") + v);
        break;
    case Ramp::LowerEnd:
        AddTestLogLine(QString::number(g_fadeOutNumber) + QStringLiteral("FadeOutBackgroundVol, End: ") + v);
        break;
    case Ramp::RestoreStart:
        g_fadeInNumber = ++g_fadeCounter;
        AddTestLogLine(QString::number(g_fadeInNumber) + QStringLiteral("FadeInBackgroundVol, Start: ") + v);
        break;
    case Ramp::RestoreEnd:
        AddTestLogLine(QString::number(g_fadeInNumber) + QStringLiteral("FadeInBackgroundVol, End: ") + v);
        break;
    case Ramp::RestoreBreak:
        AddTestLogLine(QString::number(g_fadeInNumber) + QStringLiteral("Break FadeIn"));
        break;
    }
}

/// The Viewer's side of the shared play rule, on the done flags of the page on screen.
class ViewerSoundHost : public media::EventSoundHost
{
public:
    media::SoundFreeFlags &soundFreeFlags() override { return ViewerSoundFlags(); }
    media::EventSoundPlayer *eventSoundPlayer() override
    {
        // A sound still waiting for the background when the Viewer closes never starts.
        TMainform *w = viewerWindows().Mainform;
        return w && !viewerState().Closing ? w->MediaPlayer1() : nullptr;
    }
    media::BackgroundSound *backgroundSound() override { return &viewerBackgroundSound(); }
    bool BackgroundPlayerCreated() const override { return viewerState().BackgroundSoundOn; }
    int CurrentPage() const override { return viewerState().CurrentPage; }
    // The `viewer::` is needed: inside this member the bare name would find the member itself and
    // recurse without end.
    int GetBackgroundVolume() const override { return viewer::GetBackgroundVolume(); }
    int GetLoweredBackgroundVolume() const override { return GetBackgroundDuckVolume(); }
    // The main window hears every end of its player itself (MediaPlayer1Notify), also of
    // sounds that did not come through the rule.
    void eventSoundEnded(const QString &) override {}

private:
};

ViewerSoundHost &soundHost()
{
    // Made at the first call and kept until the program exits, so the reference handed to the rule
    // stays valid after this function returns.
    static ViewerSoundHost host;
    return host;
}

// Read afresh at each call, because the page, line block, drop target and scan row change while
// the Viewer runs. Without a main window the line block keeps its default.
core::EventSoundPlace currentPlace()
{
    const ViewerState &state = viewerState();
    core::EventSoundPlace place;
    place.dataFolder = state.dataFolder();
    place.page = state.CurrentPage;
    if (TMainform *w = viewerWindows().Mainform)
        place.lineBlock = w->SLDIndex;
    place.dropTarget = DropTargetName();
    // The choice-board row that row scanning frames names the row sound.
    place.row = viewerScanSwitch().state.rowCounter;
    return place;
}

int projectVolume(const char *key)
{
    return media::backgroundVolumeOf(viewerState().ProjectIni, QLatin1String(key));
}

void StopMainPlayer()
{
    TMainform *w = viewerWindows().Mainform;
    // Asks whether the player exists before fetching it, so a stop with no player does nothing.
    if (w && w->hasMediaPlayer1())
        w->MediaPlayer1()->stop();
}

} // namespace

media::EventSoundRule &viewerSoundRule()
{
    // The application owns the rule, so its timers go before the application does.
    static QPointer<media::EventSoundRule> rule;
    // The guarded pointer turns null when the application deletes the rule, so a later call builds
    // a new one instead of using a dead pointer.
    if (!rule) {
        rule = new media::EventSoundRule(soundHost(), kViewerLowerStep, QCoreApplication::instance());
        rule->trace = traceFade;
    }
    return *rule;
}

media::BackgroundSound &viewerBackgroundSound()
{
    static QPointer<media::BackgroundSound> sound;
    if (!sound) {
        sound = new media::BackgroundSound(QCoreApplication::instance());
        // The host is set before the sound is handed out, so its first play can already report to
        // the viewer state. Both callbacks read the state when they run, not when they are made.
        media::BackgroundSound::Host host;
        host.mayLoop = [] { return bgWindowsMediaPlayerPlayStateChange(); };
        host.setCreated = [](bool created) { viewerState().BackgroundSoundOn = created; };
        sound->setHost(std::move(host));
    }
    return *sound;
}

void ListenToViewerSoundPlayer(media::EventSoundPlayer *player)
{
    viewerSoundRule().listenTo(player);
}

void PlayViewerEventSound(const QString &event, const QString &name)
{
    const ViewerState &state = viewerState();
    // Checked before the lookup, which needs a project to read from.
    if (state.Closing || !state.hasProject())
        return;
    const QString file = core::findEventSoundFile(event, name, currentPlace(), state.ProjectIni);
    if (file.isEmpty())
        return;
    viewerSoundRule().play(event, file);
}

// Shares the lookup with playing but does not check `Closing`, so it can still name a file while
// the Viewer closes.
QString ViewerEventSoundFile(const QString &event, const QString &name)
{
    const ViewerState &state = viewerState();
    if (!state.hasProject())
        return QString();
    return core::findEventSoundFile(event, name, currentPlace(), state.ProjectIni);
}

void PlayBackgroundSound()
{
    const ViewerState &state = viewerState();
    if (state.Closing || !state.hasProject())
        return;
    media::BackgroundSound &background = viewerBackgroundSound();
    // The volume is logged only when the call reports true; otherwise the log gets no line.
    if (media::PlayPageBackgroundSound(background, currentPlace(), GetBackgroundVolume()))
        AddTestLogLine(QStringLiteral("SetVol,procedure PlayBackgroundSound: ") + QString::number(background.volume()));
}

bool bgWindowsMediaPlayerPlayStateChange()
{
    const ViewerState &state = viewerState();
    // A project without the key gives false, so the background sound is not repeated.
    return !state.Closing && state.ProjectIni.readBool(QStringLiteral("Project"), QStringLiteral("BgLoop"), false);
}

void FreeBackgroundPlayer()
{
    viewerBackgroundSound().free();
    // Cleared here as well, so the fades stop acting whatever the background sound reports through
    // its host.
    viewerState().BackgroundSoundOn = false;
}

void FadeOutBackgroundVol()
{
    // With no background player there is no volume to change, so no fade is started.
    if (viewerState().BackgroundSoundOn)
        viewerSoundRule().LowerBackgroundVolume();
}

void FadeInBackgroundVol()
{
    if (viewerState().BackgroundSoundOn)
        viewerSoundRule().RestoreBackgroundVolume();
}

int GetBackgroundVolume()
{
    return projectVolume("BgDefaultVol");
}

int GetBackgroundDuckVolume()
{
    return projectVolume("BgVol");
}

void DeleteViewerEventSound(const QString &event, const QString &name)
{
    if (event != QLatin1String("MusKlik"))
        return;
    const core::EventSoundPlace place = currentPlace();
    const QString stem = core::eventSoundStem(event, name, place);
    if (stem.isEmpty())
        return;
    const QString path = place.dataFolder + QStringLiteral("lyd/") + stem;
    bool any = false;
    // One existing file of the three types is enough to go on; the check stops looking at the disk
    // after the first hit.
    for (const char *ext : {".wav", ".mp3", ".wma"})
        any = any || QFileInfo::exists(path + QLatin1String(ext));
    // With nothing to delete the user gets only this message, and the question below is not asked.
    if (!any) {
        core::dialogs().information(
            TranslateViewerText(QStringLiteral("Der er ingen lyd knyttet til denne \"hændelse\"")));
        return;
    }
    if (!core::dialogs().question(TranslateViewerText(QStringLiteral("Vil du slette \"lyden\"")),
                                  TranslateViewerText(QStringLiteral("Bekræft sletning!!"))))
        return;
    TMainform *w = viewerWindows().Mainform;
    // Closed before the deletion because Windows can refuse to delete a file that a player holds
    // open. This ends whatever the player has loaded, even another event's sound.
    if (w && w->hasMediaPlayer1())
        w->MediaPlayer1()->close();
    // Every sound of the event goes: one left behind would play in place of the deleted one.
    if (!core::DeleteEventSoundFiles(path))
        qWarning("Could not delete every sound of %s", qPrintable(stem));
    // Reached after a failed deletion too, since some of the files may already be gone.
    core::forgetMediaListing();
}

void InstallViewerSounds()
{
    PageBehaviours &b = pageBehaviours();
    // The entries capture nothing, so each call works on the state and main window of that moment.
    b.PlayPageSound = [](const QString &event, const QString &object) { PlayViewerEventSound(event, object); };
    b.StartBackgroundSound = [] { PlayBackgroundSound(); };
    b.StopMainPlayer = [] { StopMainPlayer(); };
    if (TMainform *w = viewerWindows().Mainform) {
        w->hooks().FadeInBackgroundVol = [] { FadeInBackgroundVol(); };
        // Only a player that already exists is hooked up here; one made later has to be passed to
        // `ListenToViewerSoundPlayer` separately.
        if (w->hasMediaPlayer1())
            ListenToViewerSoundPlayer(w->MediaPlayer1());
    }
}

} // namespace quorelle::viewer
