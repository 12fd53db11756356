#pragma once

#include "controls/objects/highlight_bars.h"

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

namespace quorelle::core {
class IniDocument;
struct MemoryShuffle;
}

namespace quorelle::controls {
class TZelbutton;
}

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

class EventSoundPlayer;
class PageScanner;

/// What the memory game asks of the program that plays it. The editor's test mode and the
/// Viewer play by one set of rules; where the two differ, the difference is an answer here.
class MemoryPlayHost
{
public:
    virtual ~MemoryPlayHost();

    virtual const core::IniDocument &projectIni() const = 0;
    virtual int currentPage() const = 0;
    /// The project's data folder, ending in "/".
    virtual QString dataFolder() const = 0;
    virtual bool closing() const = 0;
    virtual bool editMode() const { return false; }
    /// Page input is refused (a page change under way, no project, ...). The Viewer asks
    /// it for picture cards only.
    virtual bool inputBlocked(bool pictureCard) const = 0;
    /// The control the click acts on; none for the page surface.
    virtual QWidget *selectedControl() const = 0;
    /// The page sound has ended (the `AOS` rule waits for it).
    virtual bool pageSoundDone() const = 0;
    /// The click sound of an object has ended.
    virtual bool objectSoundDone() const = 0;
    /// The page's press ends here (the mouse-down state, a test drag).
    virtual void clearMouseDown() {}
    /// The Viewer keeps the first button card and the first picture card apart.
    virtual bool firstCardsApart() const { return false; }
    /// The card has a click-sound file of its own (the wait before the answer needs one): a
    /// ".wav", ".mp3" or ".wma" in the data folder's "lyd/", the same rule in both programs.
    virtual bool cardSoundExists(const QString &name) const;

    virtual void playEventSound(const QString &event, const QString &object) = 0;
    /// The program's player of event sounds; none before it is made.
    virtual EventSoundPlayer *eventSoundPlayer() const { return nullptr; }
    /// Milliseconds left of the sound playing now; 0 while the player cannot tell.
    virtual int playingSoundRemainingMs();
    /// The length of the page's answer sound of that kind; 0 when none or unreadable.
    virtual int answerSoundLengthMs(const QString &kind) = 0;
    virtual void stopEventSound();
    /// The background sound's volume back up after the answer.
    virtual void restoreBackgroundVolume() = 0;

    /// The delay timer `tiMemory`: while it runs card clicks are ignored.
    virtual platform::Timer *tiMemory() = 0;
    virtual void waitWithMessages(int ms) = 0;

    virtual void startTimeline(const QString &name) = 0;
    virtual void stopTimeline(const QString &name) = 0;
    virtual void changePageOnEvent(const QString &key) = 0;
    virtual void showListedObjects(const QString &section, const QString &key) = 0;
    virtual void hideListedObjects(const QString &section, const QString &key) = 0;

    /// A control of the main window by its name; none when there is no such control.
    virtual QWidget *namedControl(const QString &name) const;
    /// The four panels of card frame 1 or 2 ("shScanFeltTop1" ...), and the frame shown or hidden.
    virtual controls::HighlightBars cardFrame(int frame);
    virtual void showCardFrame(int frame, bool visible) = 0;
    /// The scanning frame ("shScanFeltTop" ...) stays above the card frames.
    virtual void raiseScanFrame();
    virtual void showScanFrame(bool visible) = 0;
    /// Lays a picture on a button: a face picture with its margin, or the card back.
    virtual void placeButtonPicture(controls::TZelbutton *button, const QString &file, int margin, bool cardBack) = 0;
    virtual void showButtonAnimation(QWidget *button) = 0;
    virtual void hideButtonAnimation(QWidget *card) = 0;
    virtual void closePageVideos() = 0;
    /// After a right pair: the Viewer registers its gaze targets again.
    virtual void afterRightPair() {}
    /// The program's switch scanner; none where there is no scanning.
    virtual PageScanner *pageScanner() const { return nullptr; }
    /// Where a designed place lies on the page shown (the Viewer scales it to the screen).
    virtual QPoint pagePlace(int left, int top) const;

    /// The objects of the page in list order.
    virtual QList<QPair<QString, QWidget *>> pageObjects() const = 0;
    /// The main window the pop-up covers.
    virtual QWidget *mainWindow() const = 0;
    /// Whether the interface speaks English.
    virtual bool english() const = 0;

    // The pieces of the memory window; the editor's own test doubles replace them.
    virtual void setMemoryCardBack(QWidget *button);
    virtual void showChoicePopup(QWidget *first, QWidget *second);
    virtual void finishMemoryGame();
    /// After a right pair: whether no card of the page is left, which ends the game.
    virtual bool allPairsFound();
};

/// The click of a button object (or of its animation, which stands for it): an ordinary
/// button shows its animation, a card is turned and played.
void MemoryButtonClick(MemoryPlayHost &host, QWidget *button, const QString &name);
/// The click of a picture, GIF or shape object: cards without turning or pop-up.
void MemoryPictureClick(MemoryPlayHost &host, QWidget *card, const QString &name);

/// The end of the game: its sound, the shown and hidden lists, the page change and timelines.
void FinishMemoryGame(MemoryPlayHost &host);
/// Turns a card face down: the page's card back or no picture, and no caption.
void SetMemoryCardBack(MemoryPlayHost &host, QWidget *button);
/// True when no object of the page with a `MemValue` other than 0 is visible.
bool AllMemoryCardsGone(MemoryPlayHost &host);
/// Draws card frame 1 or 2 around the control; the scanning frame comes to the front.
void FrameMemoryCard(MemoryPlayHost &host, int frame, QWidget *control);
/// The half-chosen pair forgotten (a page change); frames are the caller's.
void ClearMemoryPair();
/// True while the delay timer runs.
bool MemoryTimerRunning(MemoryPlayHost &host);

/// Deals the page's button cards by shuffle mode 1 to 4: each moves to the designed place
/// of another; the deal is kept in `userTemp` and the settings, where a page shown again
/// and switch scanning find it, and in `lastDeal`.
void DealMemoryCards(MemoryPlayHost &host, int mode, core::IniDocument &userTemp, core::MemoryShuffle &lastDeal);
/// The card that now stands in the designed place of the named object, by the page's
/// `BlendMemoryCards` and the last deal (the name itself in edit mode).
QString ShuffledCardName(const MemoryPlayHost &host, const QString &name, const core::MemoryShuffle &lastDeal);

/// Milliseconds left of the sound the player plays; 0 when it plays none or cannot tell.
int PlayingSoundRemainingMs(const EventSoundPlayer *player);
/// The length of a sound file; 0 for none or one whose length cannot be read.
int SoundFileLengthMs(const QString &file);

} // namespace quorelle::media
