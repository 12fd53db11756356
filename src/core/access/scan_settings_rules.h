#pragma once

class QString;

namespace quorelle::core {

class IniDocument;

/// The click block and hold-to-click exclude each other: the box chosen writes its own
/// delay and the other's "off" value. What the two boxes show and the two timers run at
/// afterwards.
struct MouseDelays
{
    int clickDelayBox = 0;
    int holdMouseDelayBox = 0;
    int clickDelayMs = 300;
    int holdMouseDelayMs = 1;
};

/// The click-block box: below 300 other than 0 reads as 0, off; off blocks for the shortest
/// block, 300 ms. Writes `ClickDelay` and `HoldMouseDelay` 1 to [section] of `store` (no
/// store: nothing written, as while the settings are loaded into the boxes).
MouseDelays ChooseClickDelay(IniDocument *store, const QString &section, int box);
/// The hold-to-click box: 0 or below is off, held for 1 ms; writes `HoldMouseDelay` and
/// `ClickDelay` 300.
MouseDelays ChooseHoldMouseDelay(IniDocument &store, const QString &section, int box);

/// The scanning timers after a change of speed or blinks: the step and the blink phase.
struct ScanTiming
{
    /// The value kept, which the box shows (speed at least 200, blinks at least 1).
    int value = 0;
    int blinkCount = 1;
    int stepMs = 0;
    int blinkMs = 0;
};

/// [Skanner] `ScanSpeed`, at least 200; the blinks stay `blinkCount`.
ScanTiming ChooseScanSpeed(IniDocument &store, int speed, int blinkCount);
/// [Skanner] `SkanObjAntalBlink`, at least 1, at the stored speed.
ScanTiming ChooseScanBlinkCount(IniDocument &store, int blinks);
/// [Project] `AutoScan`: the frame moves by itself, or only by the move key.
void ChooseAutoScan(IniDocument &store, bool on);

} // namespace quorelle::core
