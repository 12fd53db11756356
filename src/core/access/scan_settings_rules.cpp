/*
 * Applies choices from settings boxes: numbers are clamped, written to the INI store and returned
 * as the values for the boxes and timers. Mouse choices start from a fresh MouseDelays, whose
 * defaults switch the other delay off; scan choices recompute the step interval from blinks and
 * speed.
 */
#include "core/access/scan_settings_rules.h"

#include "core/access/scan_runner.h"
#include "core/project/ini_document.h"

#include <QString>

#include <algorithm>

namespace quorelle::core {

namespace {

constexpr int kShortestClickBlockMs = 300;
constexpr int kHoldOffMs = 1;

void writeMouseDelays(IniDocument *store, const QString &section, const MouseDelays &d)
{
    if (!store)
        return;
    store->writeInteger(section, QStringLiteral("ClickDelay"), d.clickDelayMs);
    store->writeInteger(section, QStringLiteral("HoldMouseDelay"), d.holdMouseDelayMs);
}

ScanTiming scanTiming(int value, int blinkCount, int speed)
{
    return {value, blinkCount, ScanStepInterval(blinkCount, speed), speed};
}

} // namespace

MouseDelays ChooseClickDelay(IniDocument *store, const QString &section, int box)
{
    MouseDelays d;
    d.clickDelayBox = box < kShortestClickBlockMs ? 0 : box;
    // Box 250 gives box 0 and delay 300; box 450 gives 450 for both.
    d.clickDelayMs = d.clickDelayBox != 0 ? d.clickDelayBox : kShortestClickBlockMs;
    writeMouseDelays(store, section, d);
    return d;
}

MouseDelays ChooseHoldMouseDelay(IniDocument &store, const QString &section, int box)
{
    MouseDelays d;
    d.holdMouseDelayBox = std::max(0, box);
    d.holdMouseDelayMs = d.holdMouseDelayBox != 0 ? d.holdMouseDelayBox : kHoldOffMs;
    // Both keys are written, so the untouched clickDelayMs default of 300 replaces a longer click
    // block stored before.
    writeMouseDelays(&store, section, d);
    return d;
}

ScanTiming ChooseScanSpeed(IniDocument &store, int speed, int blinkCount)
{
    speed = std::max(speed, kScanRunnerMinSpeed);
    store.writeInteger(QStringLiteral("Skanner"), QStringLiteral("ScanSpeed"), speed);
    // Speed 150 with 4 blinks is kept as 200, with a step of 2 x 4 x 200 - 200 + 100 = 1500 ms.
    return scanTiming(speed, std::max(blinkCount, 1), speed);
}

ScanTiming ChooseScanBlinkCount(IniDocument &store, int blinks)
{
    blinks = std::max(blinks, 1);
    store.writeInteger(QStringLiteral("Skanner"), QStringLiteral("SkanObjAntalBlink"), blinks);
    return scanTiming(blinks, blinks, ReadScanSpeed(store));
}

void ChooseAutoScan(IniDocument &store, bool on)
{
    store.writeBool(QStringLiteral("Project"), QStringLiteral("AutoScan"), on);
}

} // namespace quorelle::core
