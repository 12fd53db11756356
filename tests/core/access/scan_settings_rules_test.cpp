/*
 * Checks the rules behind the settings windows for mouse delays and scanning, where one choice can
 * change several keys. A table gives the stored text, the change to make, the complete set of keys
 * expected afterwards and the values returned. One loop loads a fresh store per row, applies the
 * change, and compares the returned values and then the store.
 */
#include "core/access/scan_settings_rules.h"

#include "core/project/ini_document.h"

#include <QStringList>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::core;

namespace {

/// Every key of the store as "Section/Key=Value", in file order.
QStringList keysOf(const IniDocument &store)
{
    QStringList keys;
    for (const QString &section : store.readSections())
        for (const QString &line : store.readSectionValues(section))
            keys << section + QLatin1Char('/') + line;
    return keys;
}

// Both overloads flatten their result into plain numbers, so that a single table and comparison
// serve the two types.
std::vector<int> shown(const MouseDelays &d)
{
    return {d.clickDelayBox, d.holdMouseDelayBox, d.clickDelayMs, d.holdMouseDelayMs};
}

std::vector<int> shown(const ScanTiming &t)
{
    return {t.value, t.blinkCount, t.stepMs, t.blinkMs};
}

} // namespace

// Each of the five controls both settings windows share, with the store it writes to: the
// keys it leaves there and what the boxes then show and the timers run at (mouse delays:
// click box, hold box, click ms, hold ms; scanning: value kept, blinks, step ms, blink ms).
TEST(ScanSettingsRules, EachControlWritesItsKeysAndSetsTheTimers)
{
    const QString projekt = QStringLiteral("Projekt");
    // The lambdas for the project store capture projekt by reference, so the table must not
    // outlive it.
    const struct
    {
        const char *control;
        // Text the store starts with. A key that the change should override is set to another
        // value here, such as a hold delay of 900 that must end up as 1.
        const char *before;
        // Applies the change and returns the numbers to show. Automatic scanning has none, so its
        // rows return an empty list. The row that passes a null store still gets the numbers back,
        // but nothing is written.
        std::function<std::vector<int>(IniDocument &)> change;
        // The whole content, not just the changed keys. In the last blink row ScanSpeed is absent
        // because the default 800 is used without being stored.
        QStringList written;
        // Off is told by the boxes: a click delay of 299 is stored as 300 but shown as 0, while a
        // chosen 300 is shown as 300. For scanning, three blinks at 400 give 5 x 400 + 100 = 2100
        // ms per step. The first scanning number is the value just chosen, after its limit: speed
        // 150 comes back as 200.
        std::vector<int> after;
    } rows[] = {
        {"click block 500 ms ends hold-to-click", "[Projekt]\nHoldMouseDelay=900\n",
         [&](IniDocument &s) { return shown(ChooseClickDelay(&s, projekt, 500)); },
         {"Projekt/HoldMouseDelay=1", "Projekt/ClickDelay=500"}, {500, 0, 500, 1}},
        {"click block below 300 is off: the shortest block", "",
         [&](IniDocument &s) { return shown(ChooseClickDelay(&s, projekt, 299)); },
         {"Projekt/ClickDelay=300", "Projekt/HoldMouseDelay=1"}, {0, 0, 300, 1}},
        {"click block 300 is the shortest that counts", "",
         [&](IniDocument &s) { return shown(ChooseClickDelay(&s, projekt, 300)); },
         {"Projekt/ClickDelay=300", "Projekt/HoldMouseDelay=1"}, {300, 0, 300, 1}},
        {"click block while the boxes load writes nothing", "[Projekt]\nClickDelay=700\n",
         [&](IniDocument &) { return shown(ChooseClickDelay(nullptr, projekt, 700)); },
         {"Projekt/ClickDelay=700"}, {700, 0, 700, 1}},
        {"hold-to-click 700 ms ends the click block", "[Projekt]\nClickDelay=900\n",
         [&](IniDocument &s) { return shown(ChooseHoldMouseDelay(s, projekt, 700)); },
         {"Projekt/ClickDelay=300", "Projekt/HoldMouseDelay=700"}, {0, 700, 300, 700}},
        {"hold-to-click 0 is off: held 1 ms", "",
         [&](IniDocument &s) { return shown(ChooseHoldMouseDelay(s, projekt, 0)); },
         {"Projekt/HoldMouseDelay=1", "Projekt/ClickDelay=300"}, {0, 0, 300, 1}},
        {"the user's settings take the same keys", "",
         [](IniDocument &s) { return shown(ChooseHoldMouseDelay(s, QStringLiteral("Project"), -5)); },
         {"Project/HoldMouseDelay=1", "Project/ClickDelay=300"}, {0, 0, 300, 1}},
        {"scan speed 800 with four blinks", "",
         [](IniDocument &s) { return shown(ChooseScanSpeed(s, 800, 4)); },
         {"Skanner/ScanSpeed=800"}, {800, 4, 5700, 800}},
        {"scan speed below 200 is 200", "[Skanner]\nScanSpeed=900\n",
         [](IniDocument &s) { return shown(ChooseScanSpeed(s, 150, 2)); },
         {"Skanner/ScanSpeed=200"}, {200, 2, 700, 200}},
        {"blinks at the stored speed", "[Skanner]\nScanSpeed=400\n",
         [](IniDocument &s) { return shown(ChooseScanBlinkCount(s, 3)); },
         {"Skanner/ScanSpeed=400", "Skanner/SkanObjAntalBlink=3"}, {3, 3, 2100, 400}},
        {"no blinks is one, at the default speed", "",
         [](IniDocument &s) { return shown(ChooseScanBlinkCount(s, 0)); },
         {"Skanner/SkanObjAntalBlink=1"}, {1, 1, 900, 800}},
        {"automatic scanning on", "[Project]\nAutoScan=0\n",
         [](IniDocument &s) { ChooseAutoScan(s, true); return std::vector<int>{}; },
         {"Project/AutoScan=1"}, {}},
        {"automatic scanning off", "",
         [](IniDocument &s) { ChooseAutoScan(s, false); return std::vector<int>{}; },
         {"Project/AutoScan=0"}, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.control);
        IniDocument store;
        store.loadFromBytes(QByteArray(row.before));
        // Must run before the keys are collected, since this call is what changes the store.
        EXPECT_EQ(row.change(store), row.after);
        QStringList written = keysOf(store);
        QStringList expected = row.written;
        // Both lists are sorted because a key that was already stored keeps its earlier place, and
        // that order is not part of the rule.
        written.sort();
        expected.sort();
        EXPECT_EQ(written, expected);
    }
}
