/*
 * Feeds hand-made key events to PageKeyFilter::isRepeatedPageKey and checks which ones it would
 * drop. The filter asks callables for the forward key, the back key and test mode; one test walks
 * a table with the keys fixed, the other changes the forward key between calls. Keys are given as
 * Windows virtual-key codes and have to match Qt's codes in the events, as 34 does
 * Qt::Key_PageDown.
 */
#include "controls/page/page_key_filter.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace quorelle::controls {
namespace {

struct KeyCase
{
    const char *what;
    QEvent::Type type;
    int key;
    bool repeat;
    bool testMode;
    bool dropped;
};

// The editor's keys: [Siden] SideskiftFremTast=13 (Return) and SideskiftTilbageTast left at
// Page Up (33); the filter acts in test mode only.
const KeyCase kCases[] = {
    {"first press of the forward key passes", QEvent::KeyPress, Qt::Key_Return, false, true, false},
    {"held forward key's repeats are dropped", QEvent::KeyPress, Qt::Key_Return, true, true, true},
    {"held back key's repeats are dropped", QEvent::KeyPress, Qt::Key_PageUp, true, true, true},
    {"repeat short-cut override is dropped", QEvent::ShortcutOverride, Qt::Key_PageUp, true, true, true},
    {"Page Down is not a page key here", QEvent::KeyPress, Qt::Key_PageDown, true, true, false},
    {"another key's repeats pass", QEvent::KeyPress, Qt::Key_A, true, true, false},
    {"releases pass", QEvent::KeyRelease, Qt::Key_Return, true, true, false},
    {"edit mode passes repeats", QEvent::KeyPress, Qt::Key_Return, true, false, false},
    {"edit mode passes repeated overrides", QEvent::ShortcutOverride, Qt::Key_PageUp, true, false, false},
};

TEST(PageKeyFilter, DropsRepeatedPageKeysOnlyWhileActive)
{
    bool testMode = true;
    // The lambda refers to the local testMode, so the loop's assignment switches this one filter
    // between rows.
    PageKeyFilter filter([] { return 13; }, [] { return 33; }, [&testMode] { return testMode; });
    for (const KeyCase &c : kCases) {
        testMode = c.testMode;
        QKeyEvent event(c.type, c.key, Qt::NoModifier, QString(), c.repeat);
        EXPECT_EQ(filter.isRepeatedPageKey(&event), c.dropped) << c.what;
    }
}

TEST(PageKeyFilter, ReadsTheKeysAnewForEachEvent)
{
    int forward = 34;
    // With no test-mode callable the filter is expected to act, as the first expectation below
    // needs.
    PageKeyFilter filter([&forward] { return forward; }, [] { return 33; }, {});
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier, QString(), true);
    EXPECT_TRUE(filter.isRepeatedPageKey(&pageDown));
    forward = 39; // Right arrow
    // The event is the same as before; moving the code from 34 to 39 is enough to let it pass.
    EXPECT_FALSE(filter.isRepeatedPageKey(&pageDown));
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    EXPECT_TRUE(filter.isRepeatedPageKey(&right));
}

} // namespace
} // namespace quorelle::controls
