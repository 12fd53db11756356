/*
 * Lets the shared memory game run on the Viewer's page. A card's click is queued, traced from its
 * control to its page object and handed to the game with a host made for that one call; the host
 * answers from the Viewer's state and passes actions on to sounds, timelines, frames and page
 * changes. The host has no fields, so what must last between clicks, the deal and the delay timer,
 * lives in one holder shared by the shuffle, the card lookup and the mouse hook. A button's
 * animation passes its presses, releases and clicks on to the button.
 */
#include "viewer/media/viewer_memory.h"

#include "controls/objects/gif.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/zel_button.h"
#include "core/files/project_data_file.h"
#include "core/play/event_sounds.h"
#include "core/project/settings_store.h"
#include "media/play/button_animation.h"
#include "media/play/memory_play.h"
#include "media/sound/event_sound_player.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "platform/wait.h"
#include "viewer/access/viewer_scanning.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/interaction/viewer_sounds.h"
#include "viewer/interaction/viewer_timelines.h"
#include "viewer/media/viewer_videos.h"
#include "viewer/objects/project_scale.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/objects/viewer_pictures.h"

#include <QFileInfo>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace quorelle::viewer {

namespace {

media::EventSoundPlayer *viewerMemorySoundPlayer()
{
    TMainform *w = viewerWindows().Mainform;
    // Gives null without a window or when the window reports no player; MediaPlayer1() is not
    // called in either case.
    return w && w->hasMediaPlayer1() ? w->MediaPlayer1() : nullptr;
}

/// The node of a clicked control: the object itself, or the button whose animation it is.
TMyObject *viewerMemoryNodeOf(QWidget *sender)
{
    // A null sender must stop here: in the loop it would match the first node whose own control is
    // null.
    if (!sender)
        return nullptr;
    // The result points into the object list itself, so it must not be kept across a change of
    // that list.
    for (TMyObject &node : viewerObjects()) {
        if (node.AObject == sender || (node.ButtonGif && node.ButtonGif == sender)
            || (node.MultiFunctionPanel && node.MultiFunctionPanel == sender))
            return &node;
    }
    return nullptr;
}

/// The Viewer as the memory game's player.
class ViewerMemoryPlayHost final : public media::MemoryPlayHost
{
public:
    const core::IniDocument &projectIni() const override { return viewerState().ProjectIni; }
    int currentPage() const override { return viewerState().CurrentPage; }
    QString dataFolder() const override { return viewerState().dataFolder(); }
    bool closing() const override { return viewerState().Closing; }
    // Only the picture cards' handler asks whether page input is blocked.
    bool inputBlocked(bool pictureCard) const override { return pictureCard && IsInputBlocked(); }
    QWidget *selectedControl() const override { return viewerSelection().Ctrl; }
    bool pageSoundDone() const override { return ViewerSoundFlags().PageSoundFree; }
    bool objectSoundDone() const override { return ViewerSoundFlags().MouseSoundFree; }
    void clearMouseDown() override { viewerState().MouseDownFlag = false; }
    bool firstCardsApart() const override { return true; }
    void playEventSound(const QString &event, const QString &object) override { PlayViewerEventSound(event, object); }
    media::EventSoundPlayer *eventSoundPlayer() const override { return viewerMemorySoundPlayer(); }
    int answerSoundLengthMs(const QString &kind) override
    {
        return media::SoundFileLengthMs(ViewerEventSoundFile(kind, QString()));
    }
    void restoreBackgroundVolume() override { FadeInBackgroundVol(); }
    platform::Timer *tiMemory() override { return viewerMemoryHolder().tiMemory; }
    // Negative waits become 0 before the conversion: -1 as a quint32 would be 4294967295 ms, a
    // wait of more than 49 days.
    void waitWithMessages(int ms) override { platform::WaitWithMessages(quint32(std::max(ms, 0))); }
    void startTimeline(const QString &name) override { StartViewerTimeline(name); }
    void stopTimeline(const QString &name) override { StopTimeline(name); }
    void changePageOnEvent(const QString &key) override { ChangeViewerPageOnEvent(key); }
    void showListedObjects(const QString &section, const QString &key) override
    {
        if (pageBehaviours().ShowListedObjects)
            pageBehaviours().ShowListedObjects(section, key);
    }
    void hideListedObjects(const QString &section, const QString &key) override
    {
        if (pageBehaviours().HideListedObjects)
            pageBehaviours().HideListedObjects(section, key);
    }
    void showCardFrame(int frame, bool visible) override
    {
        // Frame 1 belongs to the first card; every other number is taken as the second.
        if (frame == 1)
            ShowFirstScanFieldFrame(visible);
        else
            ShowSecondScanFieldFrame(visible);
    }
    void showScanFrame(bool visible) override { ShowViewerScanFrame(visible); }
    void placeButtonPicture(controls::TZelbutton *button, const QString &file, int margin, bool cardBack) override
    {
        // The order of arguments differs from this method's own: the card-back flag comes first,
        // then the file, then the button.
        PlaceViewerButtonImage(cardBack, file, button, margin, false);
    }
    void showButtonAnimation(QWidget *button) override { ShowViewerButtonAnimation(button); }
    void hideButtonAnimation(QWidget *card) override
    {
        // Only the panel is hidden. The node keeps panel and animation, so
        // ShowViewerButtonAnimation can hand them in again the next time.
        if (TMyObject *node = viewerMemoryNodeOf(card); node && node->MultiFunctionPanel)
            node->MultiFunctionPanel->hide();
    }
    void closePageVideos() override { CloseAllVideoObjects(); }
    QPoint pagePlace(int left, int top) const override
    {
        const double scale = viewerState().ProjectScale;
        return {ScaleToProject(left, scale), ScaleToProject(top, scale)};
    }
    media::PageScanner *pageScanner() const override { return viewerPageScanner(); }
    void afterRightPair() override
    {
        // A right pair can change which cards are left as targets, so the gaze regions are
        // registered anew where the hook is set.
        if (pageBehaviours().RegisterGazeRegions)
            pageBehaviours().RegisterGazeRegions();
    }
    QList<QPair<QString, QWidget *>> pageObjects() const override
    {
        QList<QPair<QString, QWidget *>> objects;
        for (const TMyObject &node : viewerObjects())
            objects << qMakePair(node.Navn, static_cast<QWidget *>(node.AObject));
        return objects;
    }
    QWidget *mainWindow() const override { return viewerWindows().Mainform; }
    bool english() const override { return UILanguage() == core::Language::English; }
};

} // namespace

// Every user of the deal or the timer comes through here, so the timer exists whichever of them is
// first. It gets no parent, so no window deletes it along with its children.
ViewerMemoryHolder &viewerMemoryHolder()
{
    static ViewerMemoryHolder holder;
    if (!holder.tiMemory) {
        holder.tiMemory = new platform::Timer;
        holder.tiMemory->setObjectName(QStringLiteral("tiMemory"));
        holder.tiMemory->setInterval(1000);
        // Stopping at the first timeout makes the repeating timer a single delay, 1000 ms unless
        // another interval is set. Its isActive() thus tells whether the delay is still running,
        // which is what the mouse hook asks.
        QObject::connect(holder.tiMemory, &platform::Timer::timeout, holder.tiMemory,
                         [timer = holder.tiMemory] { timer->stop(); });
    }
    return holder;
}

void CreateViewerMemoryHolder()
{
    // Fetching the holder makes the timer if there is none; the stop leaves it idle in either
    // case.
    viewerMemoryHolder().tiMemory->stop();
}

void Button1Click(QWidget *sender)
{
    TMyObject *node = viewerMemoryNodeOf(sender);
    if (!node || !node->AObject)
        return;
    ViewerMemoryPlayHost host;
    // The sender may be the animation or its panel, so the game is given the node's own control,
    // the button, as the card.
    media::MemoryButtonClick(host, node->AObject, node->Navn);
}

void ZelObject1Click(QWidget *sender)
{
    TMyObject *node = viewerMemoryNodeOf(sender);
    // Only the object itself is accepted here. A sender that matched as a button's animation or
    // panel is turned away, because the game gets the sender itself as the card.
    if (!node || node->AObject != sender)
        return;
    ViewerMemoryPlayHost host;
    media::MemoryPictureClick(host, sender, node->Navn);
}

// Each control is also the context of its connection, so Qt drops a queued click when the control
// is destroyed before it runs. A GIF is a TImage2 and takes the picture branch; a widget of
// another kind gets no click. Call this once for each control: a second call would connect again
// and make one click count twice.
void AttachViewerMemoryClick(QWidget *control)
{
    // A card's click runs from the event loop once its release has been dispatched: the
    // judgement waits and its pop-up runs a loop of its own, where a second press or a page
    // change would free the card under its own release.
    if (auto *button = qobject_cast<controls::TZelbutton *>(control))
        QObject::connect(button, &controls::TZelbutton::click, button, [button] { Button1Click(button); }, Qt::QueuedConnection);
    else if (auto *image = qobject_cast<controls::TImage2 *>(control))
        QObject::connect(image, &controls::TImage2::click, image, [image] { ZelObject1Click(image); }, Qt::QueuedConnection);
    else if (auto *shape = qobject_cast<controls::TManyShape *>(control))
        QObject::connect(shape, &controls::TManyShape::click, shape, [shape] { ZelObject1Click(shape); }, Qt::QueuedConnection);
}

void ShowViewerButtonAnimation(QWidget *button)
{
    TMainform *w = viewerWindows().Mainform;
    TMyObject *node = viewerMemoryNodeOf(button);
    // The button itself is required; its animation or panel would find the same node but is turned
    // away, since the animation is placed over the control given here.
    if (!w || !node || node->AObject != button)
        return;
    const QString file =
        core::FindProjectDataFile(viewerState().dataFolder(), QStringLiteral("billeder"), node->Navn + QStringLiteral("_V.gif"));
    // The pair known so far goes in and the pair that comes back is stored at the end, so the node
    // follows the animation whether it was kept or replaced.
    const media::ButtonAnimation shown{node->MultiFunctionPanel, qobject_cast<controls::TGif *>(node->ButtonGif)};
    const media::ButtonAnimation made =
        media::ShowButtonAnimation(button, file, shown, w, [button](controls::TGif *gif) {
            // A press on the animation is a press on its button.
            QObject::connect(gif, &controls::TImage2::mouseDown, button,
                             [button](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &p) {
                                 // The button is passed as the sender, so the press handler sees
                                 // the button and not the animation. It is also the connection's
                                 // context, which ends the forwarding when the button is
                                 // destroyed.
                                 Button1MouseDown(button, b, p);
                             });
            QObject::connect(gif, &controls::TImage2::mouseUp, button,
                             [button](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &p) {
                                 Button1MouseUp(button, b, p);
                             });
            // Here the animation is the sender, and Button1Click finds the button through the
            // node's ButtonGif. That field is set only after ShowButtonAnimation returns; the
            // queued click normally runs later, from the event loop.
            QObject::connect(gif, &controls::TImage2::click, gif, [gif] { Button1Click(gif); }, Qt::QueuedConnection);
        });
    // The node was looked up before the call, so the object list must not change while the
    // animation is made. From here on a click on the animation leads back to the button.
    node->MultiFunctionPanel = made.panel;
    node->ButtonGif = made.gif;
}

void ShuffleViewerMemoryCards(int mode)
{
    ViewerMemoryPlayHost host;
    // The deal goes into the shared holder, because the host is gone after this call and
    // GetShuffledCardName needs the deal later.
    media::DealMemoryCards(host, mode, viewerState().UserTempIni, viewerMemoryHolder().deal);
}

QString GetShuffledCardName(const QString &name)
{
    // A temporary host is enough: it holds no state and has to last only for this call.
    return media::ShuffledCardName(ViewerMemoryPlayHost(), name, viewerMemoryHolder().deal);
}

void InstallViewerMemory(TMainform &)
{
    pageBehaviours().SetupMemoryCards = [](int blend) { ShuffleViewerMemoryCards(blend); };
    // The holder is fetched at each question and not captured, so the hook can be set before the
    // timer has been made.
    viewerMouseHooks().MemoryTimerRunning = [] { return viewerMemoryHolder().tiMemory->isActive(); };
}

} // namespace quorelle::viewer
