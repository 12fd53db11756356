/*
 * Attaches, records, deletes and merges the sound files that a project plays at its events. A kind
 * word and an object name are turned into a path without extension in the project's `lyd` folder,
 * and the selection decides whether the kind may act at all. The commands then ask before an
 * existing sound is lost, record undo, stop whatever plays or records, and only after that touch
 * the files. Most paths end by dropping the cached media listing and refreshing the action editor,
 * so the windows show what is on disk. The recorder form is shared by the commands, which stop it,
 * switch off its buttons or open it on a file.
 */
#include "editor/events/event_sound_commands.h"
#include "editor/common/call_if_filled.h"
#include "editor/media/sound_board.h"

#include "controls/objects/windows_media_player2.h"
#include "core/base/dialog_service.h"
#include "core/files/folders.h"
#include "core/files/project_data_file.h"
#include "core/files/shell_files.h"
#include "core/play/event_keys.h"
#include "core/play/event_sound_files.h"
#include "core/play/event_sounds.h"
#include "core/project/ini_document.h"
#include "core/project/media_listing.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/common/windows/tool_window_memory.h"
#include "editor/events/action_editor.h"
#include "editor/events/action_writers.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/objects/undo/undo_store.h"
#include "media/sound/wave_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <initializer_list>

namespace quorelle::editor {

namespace {

// Serves every call while no other object is installed, so eventSoundNeighbours() can return a
// reference without a null check by its callers.
EventSoundNeighbours defaultNeighbours;
// Borrowed, not owned: whoever installs an object must put nullptr back before destroying it.
EventSoundNeighbours *installedNeighbours = nullptr;

const QString kConfirmDelete = QStringLiteral("Bekræft sletning!!");
const QString kSoundExists = QStringLiteral("Der eksisterer en lyd i forvejen!! Slet??");

// The comparison is exact and case-sensitive, so "musklik" does not match "MusKlik".
bool eventSoundCommandsIsOneOf(const QString &kind, std::initializer_list<const char *> kinds)
{
    for (const char *k : kinds)
        if (kind == QLatin1String(k))
            return true;
    return false;
}

/// The stem of the event's sound in `lyd`, with its folder; empty when the kind has none.
QString stemPath(const QString &kind, const QString &name)
{
    MainWindowServices *w = mainWindow();
    // Without a main window there is no project folder; callers treat the empty result as "this
    // event has no sound file" and stop.
    if (!w)
        return {};
    // The place is read anew at each call. A stem therefore holds only for the page, choice-board
    // row, line block and drop target that are current now, and must not be kept across a page
    // change.
    core::EventSoundPlace place;
    place.dataFolder = w->DataFolder();
    place.page = w->CurrentPage();
    place.row = eventSoundNeighbours().ChoiceBoardRow();
    place.lineBlock = w->SLDIndex();
    place.dropTarget = actionEditorState().DTDropTarget;
    const QString stem = core::eventSoundStem(kind, name, place);
    // The result carries no extension: a stem "K1S1" becomes "<data folder>lyd/K1S1", and callers
    // add ".wav" or the chosen file's own suffix. The data folder must already end with a
    // separator, since none is put in here.
    return stem.isEmpty() ? QString() : place.dataFolder + QStringLiteral("lyd/") + stem;
}

bool soundExists(const QString &stem)
{
    return core::EventSoundExists(stem + QStringLiteral(".wav"));
}

bool askReplace()
{
    return core::dialogs().question(core::TranslateText(kSoundExists), core::TranslateText(kConfirmDelete));
}

/// A drop's sound makes the object draggable at once.
void markDragable(const QString &kind, const QString &name)
{
    // An empty name is refused because the flag is written to the project section of that name.
    if (kind != QLatin1String("DragDrop") || name.isEmpty())
        return;
    if (MainWindowServices *w = mainWindow())
        w->ProjectIni().writeBool(name, core::keys::Dragable, true);
}

void recordUndo(const QString &kind, const QString &name)
{
    // Kinds without an undo type, such as "DragDrop" or "Timeline", pass through here without
    // leaving an entry, so callers need no check of their own.
    const QString type = EventSoundUndoType(kind);
    if (!type.isEmpty())
        AddUndoEntry(type, name);
}

/// The undo entry's name when a sound is attached or recorded.
QString undoNameOnAdd(const QString &kind, const QString &name)
{
    // Other kinds get an empty name. "SideVis", for example, is recorded as "SideLyd" without an
    // object, since the sound belongs to the page.
    if (eventSoundCommandsIsOneOf(kind, {"MusKlik", "MusInd", "MusUd", "Skanne", "LinkKlik"}))
        return name;
    return {};
}

/// Whatever plays or records stops before the event's files change.
void silence(bool stopVideo)
{
    // The main window may be missing here, so each use of it is guarded; the recorder is stopped
    // in either case. An open file can refuse to be deleted or replaced, notably on Windows, which
    // is why callers run this before they change files.
    MainWindowServices *w = mainWindow();
    if (w)
        w->CloseMediaPlayer1();
    if (stopVideo && IsVideoSelected())
        eventSoundNeighbours().StopSelectedVideo();
    fmSoundRec()->StopSoundRecorder();
    if (w && w->BackgroundSoundOn())
        FreeBackgroundPlayer();
}

void disableRecorderButtons()
{
    TfmSoundRec *rec = fmSoundRec();
    rec->btnSlet->setEnabled(false);
    rec->btnPlay->setEnabled(false);
}

/// After a page sound changed the page itself is the selection.
void selectPageCanvas(const QString &kind)
{
    if (kind != QLatin1String("SideVis"))
        return;
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The old selection is cleared first, so the page is selected alone and not together with the
    // objects chosen before.
    ClearSelection();
    SelectObjectByName(QString(), w->Siden());
}

/// Writes a copy of `source` into `target`'s folder under a temporary name; nothing of the
/// target is touched until commit().
bool stageCopy(const QString &source, QSaveFile &staged, QString *error)
{
    QFile in(source);
    // The source is opened before the staged file, so an unreadable source fails before a
    // temporary file is created.
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    if (!staged.open(QIODevice::WriteOnly)) {
        *error = staged.errorString();
        return false;
    }
    // The copy runs in blocks of 65536 bytes, so a long sound is never held in memory whole. A
    // file of 150000 bytes is read as 65536, 65536 and 18928 bytes, and the next read returns 0
    // and ends the loop.
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        // A negative count is a read error, while 0 is the normal end. Treating both as the end
        // would let a truncated copy be committed.
        if (n < 0) {
            *error = in.errorString();
            staged.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        // A short write, as on a full disk, counts as a failure too, and cancelWriting() makes
        // sure that the partial file cannot replace the target.
        if (staged.write(buffer, n) != n) {
            *error = staged.errorString();
            staged.cancelWriting();
            return false;
        }
    }
    return true;
}

} // namespace

EventSoundRoutines &eventSoundRoutines()
{
    // A function-local static is built at first use, so windows can fill the slots during start-up
    // without depending on the initialisation order of other source files.
    static EventSoundRoutines routines;
    return routines;
}

EventSoundNeighbours::~EventSoundNeighbours() = default;

void EventSoundNeighbours::StopSelectedVideo()
{
    MainWindowServices *w = mainWindow();
    // The cast gives null for a selection that is empty or not a media player, and then nothing is
    // stopped.
    if (auto *player = w ? qobject_cast<controls::TWindowsMediaPlayer2 *>(w->SelectObject().Ctrl) : nullptr)
        player->stop();
}

int EventSoundNeighbours::ChoiceBoardRow() const
{
    return callIfFilled(eventSoundRoutines().choiceBoardRow);
}

std::optional<QString> EventSoundNeighbours::ChooseSoundFile(const QString &folder)
{
    // The browser starts where its own last-folder value says, as every open dialog does.
    Q_UNUSED(folder);
    return ChooseSoundInBrowser();
}

EventSoundNeighbours &eventSoundNeighbours()
{
    return installedNeighbours ? *installedNeighbours : defaultNeighbours;
}

void setEventSoundNeighbours(EventSoundNeighbours *neighbours) { installedNeighbours = neighbours; }

QString &LastMediaFolder()
{
    // Empty until a sound has been chosen; AttachEventSound stores the folder with a trailing "/",
    // so a file name can be appended directly.
    static QString folder;
    return folder;
}

QString EventSoundUndoType(const QString &kind)
{
    // The types are the names AddUndoEntry receives. A kind left out here, such as "Background" or
    // "OnVideoPos", changes its sound without an undo entry; adding a row turns undo on for
    // attaching and recording alike.
    static const struct
    {
        const char *kind;
        const char *type;
    } rows[] = {
        {"MusKlik", "MusKlikLyd"}, {"MusInd", "MusIndLyd"},   {"MusUd", "MusUdLyd"},
        {"Skanne", "SkanneLyd"},   {"LinkKlik", "LinkKlikLyd"}, {"SideVis", "SideLyd"},
        {"FremMusInd", "FremSkanLyd"}, {"TilbageMusInd", "TilbageSkanLyd"},
    };
    for (const auto &row : rows)
        if (kind == QLatin1String(row.kind))
            return QString::fromLatin1(row.type);
    return {};
}

QString RecorderCaptionForEvent(const QString &kind)
{
    // The labels are UTF-16 literals because several hold Danish letters outside ASCII, which a
    // plain Latin-1 comparison string would not carry reliably from the source file.
    static const struct
    {
        const char *kind;
        const char16_t *label;
    } rows[] = {
        {"MusKlik", u"Mus klik"},
        {"MusUd", u"Mus ud"},
        {"MusInd", u"Mus ind"},
        {"Skanne", u"Skanning"},
        {"RowSound", u"Skanne række"},
        {"SideVis", u"Sideskift"},
        {"OnScore", u"Point"},
        {"FremMusInd", u"Sideskiftpil"},
        {"TilbageMusInd", u"Sideskiftpil"},
        {"DragDrop", u"\"Træk og slip\""},
        {"RightText", u"\"Rigtig tekst\""},
        {"WrongText", u"\"Forkert tekst\""},
        {"MemoryDone", u"Memory løst"},
        {"Background", u"Baggrundslyd"},
        {"MemoryRight", u"Memory - rigtigt par"},
        {"MemoryWrong", u"Memory - forkert par"},
        {"PageVisited", u"Point (sider)"},
        {"Timeline", u"Tidslinie"},
        {"SLineD", u"SLineD"},
    };
    QString label;
    // The loop runs to the end without a break; each kind stands in the table once, so the label
    // found is the only one.
    for (const auto &row : rows)
        if (kind == QLatin1String(row.kind))
            label = QString::fromUtf16(row.label);
    // The prefix and the label are looked up as two separate texts, so each needs its own
    // translation entry. "SideVis" gives "Lyd ved: Sideskift" when neither is translated.
    return core::TranslateText(QStringLiteral("Lyd ved: ")) + core::TranslateText(label);
}

void AttachEventSound(const QString &kind, const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // These kinds are accepted whatever is selected; those in the next list are refused while the
    // page itself is the selection. A kind in neither list, such as "Timeline", cannot be
    // attached. RecordEventSound keeps its own lists, which differ, so a new kind has to be
    // entered in both functions.
    const bool always = eventSoundCommandsIsOneOf(kind, {"SideVis", "SLineD", "OnScore", "PageVisited", "FremMusInd",
                                       "TilbageMusInd", "Skanne", "RowSound"});
    const bool unlessPage = eventSoundCommandsIsOneOf(kind, {"MusKlik", "OnVideoPos", "LinkKlik", "MusUd", "MusInd", "DragDrop",
                                           "Background", "MemoryDone", "MemoryRight", "MemoryWrong",
                                           "RightText", "WrongText"});
    if (!always && !(unlessPage && !IsPageSelected()))
        return;
    const QString stem = stemPath(kind, name);
    if (stem.isEmpty())
        return;
    markDragable(kind, name);
    // The question comes before the browser opens, so a No leaves the sound files as they are and
    // spares the author the choice of a file.
    if (soundExists(stem) && !askReplace())
        return;

    const std::optional<QString> chosen = eventSoundNeighbours().ChooseSoundFile(LastMediaFolder());
    if (!chosen || chosen->isEmpty())
        return;
    const QFileInfo chosenInfo(*chosen);
    // The folder is remembered as soon as a file is chosen, even if the copy fails later.
    LastMediaFolder() = chosenInfo.absolutePath() + QLatin1Char('/');
    // Only the last suffix counts: "rain.old.mp3" gives ".mp3", so the stem "K1S1" becomes the
    // target "K1S1.mp3". A file without a suffix is copied to the bare stem.
    const QString extension = chosenInfo.suffix().isEmpty() ? QString() : QLatin1Char('.') + chosenInfo.suffix();
    const QString target = stem + extension;
    // The sound is copied in under a name of the project, never through a link out of it.
    if (!core::MayWriteProjectDataFile(w->DataFolder(), target))
        return;
    // Undo is recorded after the last check that can silently refuse the choice and before the
    // first file changes, so the entry is made while the old sound is still there.
    recordUndo(kind, undoNameOnAdd(kind, name));
    silence(false);

    // The copy is made under a temporary name first: a copy that fails leaves the event's
    // sound as it was, and choosing the event's own file cannot lose it.
    QSaveFile staged(target);
    QString error;
    if (!stageCopy(*chosen, staged, &error)) {
        core::dialogs().warning(core::TranslateText(QStringLiteral("Lydfilen kunne ikke kopieres: ")) + error);
        UpdateActionEditor(name);
        return;
    }
    // The old sound goes only now that a complete copy is waiting. Deleting by stem matters
    // because the extension may change: an old "K1S1.mp3" must not stay beside a new "K1S1.wav"
    // and compete with it for the same event.
    if (!core::DeleteEventSoundFiles(stem)) {
        staged.cancelWriting();
        core::dialogs().warning(core::TranslateText(QStringLiteral("Lydfilen kunne ikke slettes: ")) + stem);
        UpdateActionEditor(name);
        return;
    }
    disableRecorderButtons();
    // A file of the target name that is none of the three sound forms (a ".mid") is never
    // overwritten; the chosen file is then left out.
    if (QFileInfo::exists(target)) {
        staged.cancelWriting();
        core::dialogs().information(core::TranslateText(QStringLiteral("Lydfilen blev ikke kopieret, fordi filen findes i forvejen: "))
                                    + QFileInfo(target).fileName());
    } else if (!staged.commit()) {
        core::dialogs().warning(core::TranslateText(QStringLiteral("Lydfilen kunne ikke kopieres: ")) + staged.errorString());
    }
    // Files may have been deleted even when the new one was not put in place, so the cached
    // listing is dropped after either outcome.
    core::forgetMediaListing();
    selectPageCanvas(kind);
    UpdateActionEditor(name);
}

void RecordEventSound(const QString &kind, const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // This runs before the kind is checked, so playback stops even when the call then returns
    // without opening the recorder.
    silence(true);
    QString file;
    const bool timeline = kind == QLatin1String("Timeline");
    if (timeline) {
        // The per-user folder may not exist yet on a first recording; mkpath() does nothing when
        // it does.
        QDir().mkpath(core::GetAppDataFolder());
        file = core::GetAppDataFolder() + QStringLiteral("recorded.wav");
    } else {
        const bool unlessPage = eventSoundCommandsIsOneOf(kind, {"MusKlik", "MusUd", "MusInd"});
        // Here the drop, text, memory and background kinds are accepted even with the page
        // selected, unlike in AttachEventSound. "LinkKlik" is in neither list and is therefore not
        // recorded.
        const bool always = eventSoundCommandsIsOneOf(kind, {"Skanne", "OnVideoPos", "RowSound", "SideVis", "OnScore", "FremMusInd",
                                           "TilbageMusInd", "DragDrop", "RightText", "WrongText", "MemoryDone",
                                           "Background", "MemoryRight", "MemoryWrong", "PageVisited", "SLineD"});
        if (!always && !(unlessPage && !IsPageSelected()))
            return;
        const QString stem = stemPath(kind, name);
        if (stem.isEmpty())
            return;
        file = stem + QStringLiteral(".wav");
        markDragable(kind, name);
    }
    // Cuts the four characters of ".wav", which both branches above have put at the end:
    // "lyd/K1S1.wav" gives "lyd/K1S1", and the timeline's file gives "recorded" in its folder.
    const QString stem = file.left(file.size() - 4);
    // Without the program's recorder nothing would replace the old sound: it is neither
    // asked about nor deleted.
    if (core::SettingsIni().readBool(QStringLiteral("QTB"), core::keys::UseInter, true)) {
        const bool replacing = !timeline && soundExists(stem);
        if (replacing && !askReplace())
            return;
        recordUndo(kind, undoNameOnAdd(kind, name));
        // The timeline takes whatever "recorded.wav" holds afterwards, so an old one goes
        // first. An event's own sound is replaced by the recorder only when a recording is
        // kept.
        if (timeline)
            core::DeleteEventSoundFiles(stem);
        TfmSoundRec *rec = fmSoundRec();
        disableRecorderButtons();
        // A write-protected old file would otherwise keep the recorder from replacing it.
        core::MakeFileWritable(file);
        // Qt does not apply a change of modality to a window that is already visible, so an open
        // recorder is closed before it is shown modally.
        if (rec->isVisible())
            rec->close();
        // File, lock and agreement are set before ShowModal(), because the form works from them
        // while it is open. `ReplaceAgreed` is emptied when nothing is replaced, so that a Yes
        // given for an earlier file does not carry over.
        rec->RECFileName = file;
        rec->locked = true;
        // The author has just answered the replace question for this file.
        rec->ReplaceAgreed = replacing ? file : QString();
        // Paired with the call after ShowModal(); a return added between the two would leave the
        // tool windows hidden.
        HideOrRestoreToolWindows(true);
        rec->setWindowTitle(RecorderCaptionForEvent(kind));
        ShowModal(rec);
        HideOrRestoreToolWindows(false);
        // The lock was set above, so finding it cleared means it was released while the form was
        // open. The recorder is then shown again as an ordinary window that does not block the
        // editor.
        if (!rec->locked) {
            rec->show();
            rec->activateWindow();
            rec->setFocus();
        }
        core::forgetMediaListing();
    }
    // These stand outside the setting's block, so the editor is refreshed even when the recorder
    // did not open.
    selectPageCanvas(kind);
    UpdateActionEditor(name);
}

bool DeleteEventSound(const QString &kind, const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    QString stem;
    QString undoName;
    // The undo names for deleting: object kinds use the object's name, the two page arrows the
    // fixed names "Frem" and "Tilbage", and the rest stay empty.
    if (eventSoundCommandsIsOneOf(kind, {"MusKlik", "MusInd", "MusUd", "Skanne"}))
        undoName = name;
    else if (kind == QLatin1String("FremMusInd"))
        undoName = QStringLiteral("Frem");
    else if (kind == QLatin1String("TilbageMusInd"))
        undoName = QStringLiteral("Tilbage");
    // Tells "looked and found nothing", which is reported to the author, from "nothing was
    // selected to look at", which stays silent.
    bool searched = false;
    bool pageOwn = false;
    // These kinds do not depend on the selection, so they are handled before it is examined.
    if (eventSoundCommandsIsOneOf(kind, {"OnScore", "MemoryDone", "MemoryRight", "MemoryWrong", "Background", "PageVisited", "SLineD"})) {
        stem = stemPath(kind, name);
        searched = true;
    } else if (IsAnyObjectSelected()) {
        // A kind outside this list leaves the stem empty but still counts as searched. "SideVis"
        // with an object selected therefore ends in the message that no sound is attached.
        if (eventSoundCommandsIsOneOf(kind, {"MusKlik", "OnVideoPos", "LinkKlik", "MusInd", "MusUd", "DragDrop", "Skanne", "WrongText",
                           "RightText", "RowSound", "FremMusInd", "TilbageMusInd"}))
            stem = stemPath(kind, name);
        searched = true;
    } else if (IsPageSelected()) {
        AddUndoEntry(QStringLiteral("SideLyd"), QString());
        // The page's own sound is named by the page number alone: on page 3 the stem is "lyd/3".
        stem = w->DataFolder() + QStringLiteral("lyd/") + QString::number(w->CurrentPage());
        searched = true;
        pageOwn = true;
    }

    // Found as the players find it, so a "K1S1.WAV" that sounds can also be deleted.
    const QStringList files = stem.isEmpty() ? QStringList() : core::EventSoundFilesOf(stem);
    // value(0) gives an empty string for an empty list, so "no file" needs no separate case. Only
    // this first file is deleted; a second form of the same stem stays.
    const QString found = files.value(0);
    bool deleted = false;
    if (searched && found.isEmpty()) {
        QString text;
        if (kind == QLatin1String("Background"))
            text = QStringLiteral("Der er ingen baggrundslyd på denne side");
        else if (pageOwn)
            text = QStringLiteral("Der er ingen lyd knyttet til denne Side");
        else
            text = QStringLiteral("Der er ingen lyd knyttet til denne \"hændelse\"");
        core::dialogs().information(core::TranslateText(text));
    } else if (!found.isEmpty()
               && core::dialogs().question(core::TranslateText(QStringLiteral("Vil du slette \"lyden\"")),
                                           core::TranslateText(kConfirmDelete))) {
        if (kind != QLatin1String("LinkKlik"))
            recordUndo(kind, undoName);
        // Playback stops only after the Yes, so an author who declines keeps hearing the sound,
        // and before remove(), which can fail on a file still held open.
        silence(true);
        core::MakeFileWritable(found);
        deleted = QFile::remove(found);
        if (!deleted)
            core::dialogs().warning(core::TranslateText(QStringLiteral("Lydfilen kunne ikke slettes: ")) + found);
        core::forgetMediaListing();
    }

    // The refresh runs on every outcome, including No and "not found", so that the action editor
    // and the recorder's event list match the disk.
    selectPageCanvas(kind);
    UpdateActionEditor(name);
    fmSoundRec()->ListRecordableEvents(name, kind);
    disableRecorderButtons();
    return deleted;
}

void CombineObjectSounds(const QString &target)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The sounds joined are "lyd/<object name>.wav", which is why only names with such a file can
    // take part.
    const QString lyd = w->DataFolder() + QStringLiteral("lyd/");
    QStringList names = w->meSelectList();
    // Only the project's own sounds are joined: one linked out of it is the user's (logged).
    for (int i = names.size() - 1; i >= 0; --i)
        if (!core::IsProjectDataFile(w->DataFolder(), lyd + names[i] + QStringLiteral(".wav")))
            names.removeAt(i);
    // The shortened list is written back even when it is empty, so the selection the author sees
    // matches the sounds that were usable.
    w->setMeSelectList(names);
    if (names.isEmpty()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Ingen wavfiler")));
        return;
    }

    // The objects' own click sounds stay as they are: their converted copies are joined.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        core::dialogs().warning(core::TranslateText(QStringLiteral("Lydfilerne kunne ikke samles: ")) + scratch.errorString());
        return;
    }
    // All parts are converted to this one format, since a wave file has a single format for its
    // whole data.
    const media::PcmFormat format{22050, 16, 2};
    media::WaveStore &store = MainWaveStore();
    QStringList copies;
    QString error;
    // Counting down together with prepend() keeps the selection order: three names are converted
    // as 2, 1, 0, and the list reads "0.wav", "1.wav", "2.wav".
    for (int i = names.size() - 1; i >= 0; --i) {
        const QString copy = scratch.filePath(QStringLiteral("%1.wav").arg(i));
        // The three steps depend on each other and stop at the first failure, whose text is shown.
        // One bad sound ends the whole merge before the target is touched.
        if (!store.load(lyd + names[i] + QStringLiteral(".wav"), &error) || !store.convert(format, &error)
            || !store.save(copy, &error)) {
            core::dialogs().warning(core::TranslateText(QStringLiteral("Lydfilerne kunne ikke samles: ")) + error);
            return;
        }
        copies.prepend(copy);
    }
    const QString merged = scratch.filePath(QStringLiteral("temp_merged.wav"));
    // The 1000 is the second of silence between two sounds, in milliseconds. The file is also
    // looked for on disk, because the old target is removed before the copy and a missing source
    // would leave nothing.
    if (!media::JoinWaveFiles(merged, copies, 1000, &format, &error) || !QFileInfo::exists(merged)) {
        core::dialogs().warning(core::TranslateText(QStringLiteral("Lydfilerne kunne ikke samles: ")) + error);
        return;
    }

    // QFile::copy() refuses to overwrite, so an existing file has to be removed first.
    const auto replaceWith = [&merged](const QString &file) {
        QFile::remove(file);
        if (!QFile::copy(merged, file))
            core::dialogs().warning(core::TranslateText(QStringLiteral("Lydfilen kunne ikke kopieres: ")) + file);
    };
    if (target.isEmpty()) {
        // Project "Test" on page 3 gives "Test Side3.wav". An earlier merge of the same page is
        // replaced without a question, unlike a sound in the project.
        const QString file = QStringLiteral("%1 Side%2.wav").arg(w->ProjectName()).arg(w->CurrentPage());
        QDir().mkpath(core::GetSpecialFolder(QStringLiteral("DESKTOP")));
        replaceWith(core::GetSpecialFolder(QStringLiteral("DESKTOP")) + file);
        core::dialogs().information(core::TranslateText(QStringLiteral("Lydfilen ligger på skrivebordet: "))
                                    + QLatin1Char('"') + file + QLatin1Char('"'));
        return;
    }
    // "Siden" stands for the current page, so on page 4 the stem is "lyd/4"; another target is
    // used as the file name directly.
    const QString stem = lyd + (target == QLatin1String("Siden") ? QString::number(w->CurrentPage()) : target);
    if (soundExists(stem)) {
        if (!askReplace())
            return;
        // Deleting by stem also clears forms other than ".wav", which replaceWith() would not
        // remove since it only handles the exact file name.
        core::DeleteEventSoundFiles(stem);
    }
    replaceWith(stem + QStringLiteral(".wav"));
    core::forgetMediaListing();
}

namespace {

void combineSelected(const QString &target)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // This counts selected objects, not sounds. Of two objects where one has no ".wav", the check
    // passes and the merge goes on with the single sound left.
    if (w->meSelectList().size() < 2) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Vælg mindst 2 objekter med lyd")));
        return;
    }
    // Converting and joining takes a moment with long sounds.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    CombineObjectSounds(target);
    QGuiApplication::restoreOverrideCursor();
}

} // namespace

void Kombinerobjektlyde1Click()
{
    combineSelected(QStringLiteral("Siden"));
}

void KombinerobjektlydeDesktop1Click()
{
    combineSelected(QString());
}

} // namespace quorelle::editor
