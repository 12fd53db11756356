/*
 * Runs the memory game's shared rules on the page in the editor's test mode. Each entry point that
 * needs the page builds a short-lived EditorMemoryPlayHost over the main window and hands it to a
 * media routine, which calls back through the host for settings, sounds, controls and scanning.
 * Work for the memory window and the sound player takes one more step, through
 * memoryGameNeighbours(), whose defaults lead back to the rules' own routines. The last deal
 * outlives the hosts in a static object that ShuffleMemoryCards fills and GetShuffledCardName
 * reads, so a lookup reflects the latest shuffle.
 */
#include "editor/mainwindow/testmode/memory_game.h"

#include "controls/objects/highlight_bars.h"
#include "controls/objects/zel_button.h"
#include "core/base/windows_color.h"
#include "core/files/picture_file_names.h"
#include "core/play/event_keys.h"
#include "core/play/event_sounds.h"
#include "core/play/memory_rules.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/access/memory_form.h"
#include "editor/access/scan_runtime.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/my_object.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/common/scanning_services.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/testmode/test_drag.h"
#include "editor/objects/button_image.h"
#include "editor/objects/page_neighbour_services.h"
#include "editor/objects/page_object_controls.h"
#include "media/play/memory_play.h"
#include "media/sound/event_sound_player.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorelle::editor {

namespace {

// Not owned. Null selects the built-in defaults, so an installed object must stay alive until
// another one or nullptr takes its place.
MemoryGameNeighbours *installedMemoryGameNeighbours = nullptr;

/// The last deal of the page's cards, which switch scanning follows.
core::MemoryShuffle &editorMemoryDeal()
{
    static core::MemoryShuffle deal;
    return deal;
}

/// The editor's test mode as the memory game's player.
class EditorMemoryPlayHost final : public media::MemoryPlayHost
{
public:
    // Holds nothing but a reference to the window, so a new host can be made for every call, and
    // two may exist at once. The window must outlive the host.
    explicit EditorMemoryPlayHost(MainWindowServices &form) : m_form(form) {}

    const core::IniDocument &projectIni() const override { return m_form.ProjectIni(); }
    int currentPage() const override { return m_form.CurrentPage(); }
    QString dataFolder() const override { return m_form.DataFolder(); }
    bool closing() const override { return m_form.Closing(); }
    bool editMode() const override { return m_form.EditMode(); }
    bool inputBlocked(bool) const override { return IsInputBlocked(); }
    QWidget *selectedControl() const override
    {
        // The page itself can be the selected control. It is reported as no selection, so the
        // rules do not take the page for a card.
        QWidget *selected = m_form.SelectObject().Ctrl;
        return selected == m_form.Siden() ? nullptr : selected;
    }
    bool pageSoundDone() const override { return SoundFree().PageSoundFree; }
    bool objectSoundDone() const override { return SoundFree().MouseSoundFree; }
    void clearMouseDown() override { setTestDragActive(false); }
    void playEventSound(const QString &event, const QString &object) override { PlayEventSound(event, object); }
    media::EventSoundPlayer *eventSoundPlayer() const override { return m_form.MediaPlayer1(); }
    int playingSoundRemainingMs() override { return memoryGameNeighbours().PlayingSoundRemainingMs(); }
    int answerSoundLengthMs(const QString &kind) override { return memoryGameNeighbours().AnswerSoundLengthMs(kind); }
    void restoreBackgroundVolume() override { RestoreBackgroundVolume(); }
    platform::Timer *tiMemory() override { return memoryGameNeighbours().tiMemory(); }
    void waitWithMessages(int ms) override { memoryGameNeighbours().WaitWithMessages(ms); }
    void startTimeline(const QString &name) override { clickNeighbours().StartTimeline(name); }
    void stopTimeline(const QString &name) override { clickNeighbours().StopTimeline(name); }
    void changePageOnEvent(const QString &key) override { clickNeighbours().ChangePageOnEvent(key); }
    void showListedObjects(const QString &section, const QString &key) override
    {
        clickNeighbours().ShowObjectsFromKey(section, key);
    }
    void hideListedObjects(const QString &section, const QString &key) override
    {
        clickNeighbours().HideObjectsFromKey(section, key);
    }
    // The main window's controls are also found among those it owns but does not hold.
    QWidget *namedControl(const QString &name) const override { return MainFormWidget(name); }
    void showCardFrame(int frame, bool visible) override
    {
        // Frame 1 is the first card's frame; every other number falls to the second one, without a
        // range check.
        if (frame == 1)
            ShowFirstScanFieldFrame(visible);
        else
            ShowSecondScanFieldFrame(visible);
    }
    void showScanFrame(bool visible) override
    {
        if (ScanningServices *scan = scanning())
            scan->ShowScanFrame(visible);
    }
    media::PageScanner *pageScanner() const override
    {
        // The cast gives null both when there is no scanning service and when it is of another
        // type, so one test covers both cases.
        auto *runtime = dynamic_cast<EditorScanRuntime *>(scanning());
        return runtime ? &runtime->scanner() : nullptr;
    }
    void placeButtonPicture(controls::TZelbutton *button, const QString &file, int margin, bool cardBack) override
    {
        // The argument order changes here: PlaceButtonImage wants the card-back flag first and the
        // margin last.
        PlaceButtonImage(cardBack, file, button, margin);
    }
    void showButtonAnimation(QWidget *button) override { pageNeighbours().ShowButtonAnimation(button); }
    void hideButtonAnimation(QWidget *card) override
    {
        // The panel is hidden, not deleted, and the node keeps its pointer. ShowButtonAnimation in
        // object_animation.cpp can then pass the same panel on when the animation is wanted again.
        if (PMyObject node = ObjectNodeOf(card)) {
            if (node->MultiFunctionPanel)
                node->MultiFunctionPanel->hide();
        }
    }
    void closePageVideos() override
    {
        // The window behind the services need not be a TMainForm; with another kind no videos are
        // closed.
        if (auto *form = qobject_cast<TMainForm *>(m_form.Form()))
            form->CloseAllPageVideos();
    }
    QList<QPair<QString, QWidget *>> pageObjects() const override
    {
        QList<QPair<QString, QWidget *>> objects;
        // The pairs follow the order of the object list. An object without a control still gets
        // its pair, with a null widget, so the receiver has to test for it.
        for (PMyObject node = m_form.FirstObject(); node; node = node->PNext)
            objects << qMakePair(node->Navn, static_cast<QWidget *>(node->AObject));
        return objects;
    }
    QWidget *mainWindow() const override { return m_form.Form(); }
    bool english() const override { return core::UILanguage() == core::Language::English; }

    // The memory window's pieces go through its neighbours, which tests replace.
    void setMemoryCardBack(QWidget *button) override { memoryGameNeighbours().SetMemoryCardBack(button); }
    void showChoicePopup(QWidget *first, QWidget *second) override
    {
        memoryGameNeighbours().ShowMemoryChoicePopup(first, second);
    }
    void finishMemoryGame() override { memoryGameNeighbours().FinishMemoryGame(); }
    bool allPairsFound() override { return AllMemoryPairsFound(); }

    /// The rules' own routines, which the neighbours' defaults run.
    void baseSetMemoryCardBack(QWidget *button) { media::MemoryPlayHost::setMemoryCardBack(button); }
    void baseShowChoicePopup(QWidget *first, QWidget *second) { media::MemoryPlayHost::showChoicePopup(first, second); }
    void baseFinishMemoryGame() { media::MemoryPlayHost::finishMemoryGame(); }

private:
    MainWindowServices &m_form;
};

} // namespace

MemoryGameNeighbours::~MemoryGameNeighbours() = default;

void MemoryGameNeighbours::SetMemoryCardBack(QWidget *button)
{
    if (MainWindowServices *w = mainWindow())
        EditorMemoryPlayHost(*w).baseSetMemoryCardBack(button);
}

void MemoryGameNeighbours::ShowMemoryChoicePopup(QWidget *firstCard, QWidget *secondCard)
{
    // The temporary host lives until the whole statement ends, so it is still there for the rules
    // during all the time the modal pop-up is open.
    if (MainWindowServices *w = mainWindow())
        EditorMemoryPlayHost(*w).baseShowChoicePopup(firstCard, secondCard);
}

void MemoryGameNeighbours::FinishMemoryGame()
{
    if (MainWindowServices *w = mainWindow())
        EditorMemoryPlayHost(*w).baseFinishMemoryGame();
}

int MemoryGameNeighbours::PlayingSoundRemainingMs()
{
    MainWindowServices *w = mainWindow();
    return media::PlayingSoundRemainingMs(w ? w->MediaPlayer1() : nullptr);
}

int MemoryGameNeighbours::AnswerSoundLengthMs(const QString &kind)
{
    // The file is looked up by kind alone, with no object named, and then measured.
    return media::SoundFileLengthMs(EventSoundFile(kind, QString()));
}

// The limit comes before the conversion: -1 turned straight into an unsigned 32-bit number would
// be 4294967295 ms, a wait of about 49 days. As written, -1 becomes 0.
void MemoryGameNeighbours::WaitWithMessages(int ms) { platform::WaitWithMessages(quint32(std::max(ms, 0))); }

platform::Timer *MemoryGameNeighbours::tiMemory()
{
    return fmMemory()->tiMemory;
}

MemoryGameNeighbours &memoryGameNeighbours()
{
    static MemoryGameNeighbours memoryGameStandIns;
    // The choice is made anew at each call, so a change of neighbours takes effect at once. Do not
    // keep the returned reference across setMemoryGameNeighbours.
    return installedMemoryGameNeighbours ? *installedMemoryGameNeighbours : memoryGameStandIns;
}

void setMemoryGameNeighbours(MemoryGameNeighbours *neighbours)
{
    // Earlier neighbours are neither deleted nor remembered: nullptr leads to the defaults, not to
    // the ones installed before.
    installedMemoryGameNeighbours = neighbours;
}

bool MemoryCardSoundExists(const QString &path)
{
    return core::MemoryCardSoundExists(path);
}

bool AllMemoryPairsFound()
{
    MainWindowServices *w = mainWindow();
    // Without a window the answer is false, so a missing page does not count as a finished game.
    if (!w)
        return false;
    EditorMemoryPlayHost host(*w);
    return media::AllMemoryCardsGone(host);
}

void ShowBlendButtons()
{
    MainWindowServices *w = mainWindow();
    if (!w || w->EditMode() || w->Closing())
        return;
    const core::IniDocument &ini = w->ProjectIni();
    // A project without the setting counts as `DoBlend` true. The value is read once, so all
    // buttons are judged by the same state.
    const bool doBlend = ini.readBool(QStringLiteral("Project"), QStringLiteral("DoBlend"), true);
    // Closing is asked again before each object, so the walk stops as soon as the window begins to
    // close.
    for (PMyObject node = w->FirstObject(); node && !w->Closing(); node = node->PNext) {
        if (!node->AObject)
            continue;
        const std::optional<bool> visible =
            core::BlendButtonVisible(ini.readString(node->Navn, QStringLiteral("Function"), QString()), doBlend);
        // This tests whether there is an answer, not what it is. No answer leaves the object's
        // visibility alone, while an answer of false still enters and hides it.
        if (visible)
            node->AObject->setVisible(*visible);
    }
}

void ShuffleMemoryCards(int mode)
{
    MainWindowServices *w = mainWindow();
    if (!w || w->EditMode())
        return;
    EditorMemoryPlayHost host(*w);
    // The deal goes to two places: the scratch document and the static object that
    // GetShuffledCardName reads later. The mode is passed on as given.
    media::DealMemoryCards(host, mode, w->UserTempIni(), editorMemoryDeal());
}

QString GetShuffledCardName(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return name;
    return media::ShuffledCardName(EditorMemoryPlayHost(*w), name, editorMemoryDeal());
}

void ClearTurnedMemoryCards()
{
    // The chosen cards are remembered by the media routines and not by a host, so this needs no
    // window and leaves the last deal as it is.
    media::ClearMemoryPair();
}

void Button1Click(TMainForm &form, QWidget *sender)
{
    // The sender may be the animation's GIF, which wireButtonAnimation has tied to the button's
    // node. That is why the type test and the call below use the node's control and not the
    // sender: a click on the GIF plays the button beneath it.
    PMyObject node = ObjectNodeOf(sender);
    if (!node || !qobject_cast<controls::TZelbutton *>(node->AObject))
        return;
    EditorMemoryPlayHost host(form);
    media::MemoryButtonClick(host, node->AObject, node->Navn);
}

void ZelObject1Click(TMainForm &form, QWidget *sender)
{
    PMyObject node = ObjectNodeOf(sender);
    // Unlike Button1Click, this accepts any type of control, as long as the node has one.
    if (!node || !node->AObject)
        return;
    EditorMemoryPlayHost host(form);
    media::MemoryPictureClick(host, node->AObject, node->Navn);
}

} // namespace quorelle::editor
