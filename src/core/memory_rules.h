#pragma once

#include <QString>

#include <optional>

namespace quorelle::core {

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

} // namespace quorelle::core
