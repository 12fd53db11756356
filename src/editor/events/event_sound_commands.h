#pragma once

#include <functional>

// The commands behind every "Hent", "Optag" and "Slet" of an event sound, and the joining
// of several objects' click sounds into one. A kind word and a name give the event's file
// in the project's `lyd` (see core/event_sounds.h).

#include <QString>

#include <optional>

namespace quorelle::editor {

/// The routines of the windows above this folder that the default `EventSoundNeighbours`
/// reach. Those windows include this folder, so they fill these slots instead of being
/// included: the main window installs them at start-up. An empty slot does nothing and
/// answers "no".
struct EventSoundRoutines
{
    std::function<int()> choiceBoardRow;
};

/// The slots the windows fill; the default neighbours call through them.
EventSoundRoutines &eventSoundRoutines();

/// The windows these commands open that other subsystems build: the sound browser and the
/// choice-board window. Tests install fakes.
class EventSoundNeighbours
{
public:
    virtual ~EventSoundNeighbours();
    /// The sound browser (`TfmSoundboard`) opened in `folder`: the full path of the chosen
    /// sound file, nothing when the author chose none.
    virtual std::optional<QString> ChooseSoundFile(const QString &folder);
    /// The row chosen in the choice-board window (its row-sound number).
    virtual int ChoiceBoardRow() const;
    /// Stops the selected video object's playing.
    virtual void StopSelectedVideo();
};
EventSoundNeighbours &eventSoundNeighbours();
/// Tests install a fake (the caller keeps ownership); nullptr restores the stand-ins.
void setEventSoundNeighbours(EventSoundNeighbours *neighbours);

/// The folder last chosen for a media file or folder, for the program run.
QString &LastMediaFolder();

/// The undo type a kind's sound change is recorded under ("MusKlikLyd", "SideLyd", ...);
/// empty for a kind that records none.
QString EventSoundUndoType(const QString &kind);

/// "Lyd ved: " and the kind's label, both translated; an unknown kind has no label.
QString RecorderCaptionForEvent(const QString &kind);

/// Lets the author choose a sound file in the sound browser and makes a copy of it the
/// event's sound. An existing sound is replaced only after a Yes and a successful copy.
void AttachEventSound(const QString &kind, const QString &name);

/// Opens the recorder locked on the event's ".wav". The recorder replaces the old sound
/// only when a recording is kept; `Timeline` records the scratch "recorded.wav" of the
/// per-user folder, without asking. Nothing opens while the settings key `UseInter` is off.
void RecordEventSound(const QString &kind, const QString &name);

/// Deletes the event's sound (the first of ".wav", ".mp3", ".wma", in any case) after a
/// question. True when a sound file was deleted; false when there was none (the author is
/// told), the author said No or the file could not be deleted (a warning says so).
bool DeleteEventSound(const QString &kind, const QString &name);

/// Joins the ".wav" click sounds of the selected objects, in selection order with a second
/// of silence between two, into the sound of `target`: "Siden" the page's sound, another
/// object's name its click sound, empty a file "<project> Side<page>.wav" on the desktop.
/// Objects without a ".wav" leave the selection; the objects' own files stay as they are.
void CombineObjectSounds(const QString &target);

/// The tool window's two merge commands: with at least two objects selected, the page's
/// sound (`Kombinerobjektlyde1Click`) or a file on the desktop
/// (`KombinerobjektlydeDesktop1Click`) from their click sounds; with fewer, the message
/// "Vælg mindst 2 objekter med lyd".
void Kombinerobjektlyde1Click();
void KombinerobjektlydeDesktop1Click();

} // namespace quorelle::editor
