#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorelle::core {

class IniDocument;
class SettingsStore;

// The widget-free rules of memory cards and shuffle buttons, shared by the editor's test
// mode and the Viewer.

/// Two cards form a right pair when their `MemValue`s are equal and their halves
/// (`MemAorB`) differ. A value of 0 is no card and never pairs.
bool IsMemoryPair(int firstValue, const QString &firstHalf, int secondValue, const QString &secondHalf);

/// Whether the chosen pair gets the pop-up by [Project] `MemPopup`: 1 when the values are
/// equal (the halves are not looked at), 2 when they differ, 3 always; 0 and anything else never.
bool MemoryPopupWanted(int memPopup, bool valuesEqual);

/// The page's `MemoryDelay` as a wait: a negative stored delay waits nothing.
int MemoryDelayMs(int stored);

/// The visibility of an object by its `Function` under the shuffle switch `DoBlend`:
/// "blend:no" shows while shuffling is on, "blend:yes" while it is off (letter case is not
/// looked at), so only the button that switches the current state is offered. Nothing for
/// an object that is no shuffle button.
std::optional<bool> BlendButtonVisible(const QString &function, bool doBlend);

/// The base of a card's sound has a file with ".mp3", ".wav" or ".wma": the last four
/// characters (the extension) of `path` are cut off first.
bool MemoryCardSoundExists(const QString &path);

/// The lines in random order drawn from `RandomSource`: each line taken from those left
/// with equal chance, so every order is as likely.
QStringList ShuffleLines(QStringList lines);

/// A card of the page as the shuffle sees it: its designed place comes from the project file.
struct MemoryCard
{
    QString name;
    QString half;
    bool isButton = false;
    int left = 100;
    int top = 100;
};

/// A card moved to another card's designed place.
struct MemoryCardMove
{
    QString name;
    int left = 0;
    int top = 0;
};

/// One deal: the moves, and what switch scanning needs to follow the cards. Mode 1 keeps
/// the two line lists of the memory window (`MemoryObjects`, the cards in page order, and
/// `MemoA`, the same shuffled); modes 2 to 4 give the "QTB/Temp" pairs (key = the card whose
/// designed place it is, value = the card that now stands there).
struct MemoryShuffle
{
    int mode = 0;
    QList<MemoryCardMove> moves;
    QStringList MemoryObjects;
    QStringList MemoA;
    QList<QPair<QString, QString>> placePairs;
};

/// The page's cards in page order: the objects of `pageObjects` whose `MemValue` is not 0.
/// `isButton` tells which names are buttons (only those are moved).
QList<MemoryCard> ReadMemoryCards(const IniDocument &project, const QStringList &pageObjects,
                                  const std::function<bool(const QString &)> &isButton);

/// The shuffle of `BlendMemoryCards` mode 1 to 4 (anything else: nothing moves). Only
/// button cards move, and only among button cards: a button never lands on a picture card's
/// place, and the mapping names only cards that moved.
MemoryShuffle ShuffleMemoryCards(int mode, const QList<MemoryCard> &cards);

/// Keeps a deal: the places in the scratch document (section = card, keys `left` and `top`)
/// and the pairs of modes 2 to 4 in the settings store's "QTB/Temp" (write failures are
/// ignored, as the places are only a help for scanning).
void StoreMemoryShuffle(const MemoryShuffle &shuffle, IniDocument &userTemp, SettingsStore *settings);

/// The card that now stands in the designed place of `name`, for the page of `pageObjects`
/// shuffled with `mode`: the name itself in edit mode, for mode 0 and where nothing moved.
/// A mapped name that is no object of the page (a stale entry of an earlier page or run)
/// reads as the name itself, so scanning never goes to a missing card.
QString GetShuffledCardName(const QString &name, int mode, const MemoryShuffle &lastDeal,
                            const SettingsStore *settings, const QStringList &pageObjects, bool editMode = false);

/// The pop-up's stored delay in seconds, 5 when none is stored: text or a value below 3
/// reads 3, since a ticked pop-up of 0 s would never close.
int MemoryPopupCloseDelay(const QString &stored);

} // namespace quorelle::core
