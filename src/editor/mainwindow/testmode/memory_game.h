#pragma once

#include <QString>

class QWidget;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::editor {

class TMainForm;

/// What the memory game on the page uses of the memory-game window and of the sound player.
/// The defaults run the shared rules (card back, pop-up, finish); `tiMemory` is the memory
/// window's timer.
class MemoryGameNeighbours
{
public:
    virtual ~MemoryGameNeighbours();

    /// Lays the page's card-back picture on the button and clears its caption.
    virtual void SetMemoryCardBack(QWidget *button);
    /// Shows the two chosen cards in the modal pop-up; returns when it is closed.
    virtual void ShowMemoryChoicePopup(QWidget *firstCard, QWidget *secondCard);
    /// The end of the game on the page: its sound, shows and hides, page change and timelines.
    virtual void FinishMemoryGame();
    /// The memory window's delay timer: while it runs card clicks are ignored.
    virtual platform::Timer *tiMemory();
    /// Milliseconds left of the sound playing now; 0 while the player cannot tell.
    virtual int PlayingSoundRemainingMs();
    /// The length of the answer sound of that kind ("MemoryRight", "MemoryWrong") the page
    /// plays; 0 when it has none or its length cannot be read.
    virtual int AnswerSoundLengthMs(const QString &kind);
    /// Waits while events flow.
    virtual void WaitWithMessages(int ms);
};

MemoryGameNeighbours &memoryGameNeighbours();
/// Installs the services (the caller keeps ownership); nullptr restores the stand-ins.
void setMemoryGameNeighbours(MemoryGameNeighbours *neighbours);

/// Deals the page's button cards by shuffle mode 1 to 4 (test mode only): each moves to
/// its new place, kept in the scratch document, and switch scanning gets the mapping.
void ShuffleMemoryCards(int mode);
/// The card that now stands in the designed place of the named object (the name itself
/// in edit mode and where nothing moved).
QString GetShuffledCardName(const QString &name);
/// A half-chosen pair is forgotten (the page is shown anew).
void ClearTurnedMemoryCards();

/// The click event of button objects (also of a button's animation picture, which stands
/// for its button): an ordinary button shows its animation, a card is turned face up and
/// played in test mode.
void Button1Click(TMainForm &form, QWidget *sender);
/// The click event of picture, GIF and shape objects: cards without turning or pop-up.
void ZelObject1Click(TMainForm &form, QWidget *sender);

/// True when every object of the page with a `MemValue` other than 0 is hidden.
bool AllMemoryPairsFound();

/// True when the path, less its last four characters, exists with ".mp3", ".wav" or ".wma".
bool MemoryCardSoundExists(const QString &path);

/// Shows the page's shuffle buttons that switch the current `DoBlend` state and hides the
/// others; nothing in edit mode or while closing.
void ShowBlendButtons();

} // namespace quorelle::editor
