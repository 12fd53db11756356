#include "editor/events/sounds/event_sounds.h"

#include "core/play/event_sounds.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/main_window_services.h"
#include "editor/common/play/editor_page_player_slot.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/common/scanning_services.h"
#include "editor/objects/undo/fm_undo.h"
#include "media/page/page_player.h"
#include "media/page/page_sounds.h"
#include "media/sound/background_sound.h"
#include "media/sound/event_sound_player.h"
#include "media/sound/event_sound_rule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace quorelle::editor {

namespace {

/// The editor's side of the play rule: the flags of this unit, the main window's players
/// and page, the history window's background sound.
class EditorSoundHost : public media::EventSoundHost
{
public:
    media::SoundFreeFlags &soundFreeFlags() override { return SoundFree(); }
    media::EventSoundPlayer *eventSoundPlayer() override
    {
        MainWindowServices *w = mainWindow();
        return w ? w->MediaPlayer1() : nullptr;
    }
    media::BackgroundSound *backgroundSound() override
    {
        TfmUndo *holder = fmUndo();
        return holder ? &holder->backgroundSound() : nullptr;
    }
    bool BackgroundPlayerCreated() const override
    {
        MainWindowServices *w = mainWindow();
        return w && w->BackgroundSoundOn();
    }
    int CurrentPage() const override
    {
        MainWindowServices *w = mainWindow();
        return w ? w->CurrentPage() : 0;
    }
    int GetBackgroundVolume() const override { return editor::GetBackgroundVolume(); }
    int GetLoweredBackgroundVolume() const override { return editor::GetLoweredBackgroundVolume(); }
    void eventSoundEnded(const QString &file) override { EventSoundEnded(file); }
};

/// The editor lowers its background by 3 a step.
constexpr int kEditorLowerStep = 3;

core::EventSoundPlace currentPlace(MainWindowServices *w)
{
    core::EventSoundPlace place;
    place.dataFolder = w->DataFolder();
    place.page = w->CurrentPage();
    // The row that row scanning frames names the row sound; none without scanning.
    const ScanningServices *scan = scanning();
    place.row = scan ? scan->ScanRow() : 0;
    place.lineBlock = w->SLDIndex();
    place.dropTarget = w->DropTargetName();
    return place;
}

int projectVolume(const char *key)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return 100;
    return media::backgroundVolumeOf(w->ProjectIni(), QLatin1String(key));
}

} // namespace

media::SoundFreeFlags &SoundFree()
{
    // The flags are the page's: they go with the page the player plays.
    if (media::PagePlayer *player = editorPagePlayer())
        return player->soundFlags();
    static media::SoundFreeFlags noPage;
    return noPage;
}

media::EventSoundRule &eventSoundRule()
{
    static EditorSoundHost host;
    // The application owns the rule, so its timers go before the application does.
    static QPointer<media::EventSoundRule> rule;
    if (!rule)
        rule = new media::EventSoundRule(host, kEditorLowerStep, QCoreApplication::instance());
    return *rule;
}

QString EventSoundFile(const QString &kind, const QString &name)
{
    MainWindowServices *w = mainWindow();
    return w ? core::findEventSoundFile(kind, name, currentPlace(w), w->ProjectIni()) : QString();
}

QString ObjectSoundNote(const QString &name)
{
    const QString file = EventSoundFile(QStringLiteral("MusKlik"), name);
    if (file.isEmpty())
        return QString();
    return core::TranslateText(QStringLiteral("Lyd ved klik: ")) + QFileInfo(file).fileName();
}

void PlayEventSound(const QString &kind, const QString &name)
{
    if (!mainWindow())
        return;
    eventSoundRule().play(kind, EventSoundFile(kind, name));
}

void PlayBackgroundSound()
{
    MainWindowServices *w = mainWindow();
    TfmUndo *holder = fmUndo();
    if (w && holder && !w->EditMode())
        media::PlayPageBackgroundSound(holder->backgroundSound(), currentPlace(w), GetBackgroundVolume());
}

void FreeBackgroundPlayer()
{
    if (TfmUndo *holder = fmUndo())
        holder->backgroundSound().free();
    if (MainWindowServices *w = mainWindow())
        w->setBackgroundSoundOn(false);
}

void LowerBackgroundVolume()
{
    eventSoundRule().LowerBackgroundVolume();
}

void RestoreBackgroundVolume()
{
    eventSoundRule().RestoreBackgroundVolume();
}

int GetBackgroundVolume()
{
    return projectVolume("BgDefaultVol");
}

int GetLoweredBackgroundVolume()
{
    return projectVolume("BgVol");
}

void EventSoundEnded(const QString &file)
{
    callIfFilled(editorWindowRoutines().eventSoundEnded, file);
}

} // namespace quorelle::editor
