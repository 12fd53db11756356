/*
 * Feeds a DwellTracker made-up gaze samples and checks when it focuses and presses regions, then
 * checks the region lookups and the control entries with their byte layout. Time comes only from
 * the samples, which are fed in rising order, so no test has to wait. Each feed takes one sample
 * with the regions of that moment and returns what came of it: focus, press and progress. The
 * tracker carries the dwell count and the hold after a press from one feed to the next, so each
 * case needs a new tracker.
 */
#include "core/access/gaze/control_entries.h"
#include "core/access/gaze/dwell_tracker.h"
#include "core/access/gaze/gaze_regions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

using namespace quorelle::core::gaze;

namespace {

// Inside is the point (50, 50) in region 7. Outside and Invalid share (500, 500) and differ only
// in the sample's valid flag.
enum class Look { Inside, Outside, Invalid };

// Samples every 10 ms from `from` up to (not including) `to`.
struct Stretch
{
    // A gap is written by leaving time between two stretches. Since `to` is not included, a
    // stretch up to 500 has its last sample at 490, and the gap counts from there.
    qint64 from;
    qint64 to;
    Look look;
};

using Events = std::vector<std::pair<qint64, qint32>>; // (time, region id)

struct DwellCase
{
    const char *name;
    int dwellMs;
    std::vector<Stretch> stretches;
    // Holds only the changes: the region's id on entry, -1 when the look leaves it or is lost.
    Events focus;
    Events activations;
};

// The bounds are left, top, right and bottom, not a width and height.
const TActivatableRegions kRegion7{{7, {0, 0, 100, 100}}};

// Appends to both lists without clearing them, so the caller passes empty ones. One tracker lives
// through all the stretches, so that a gap or a lost look between them acts on the running count.
void run(const DwellCase &c, Events &focus, Events &activations)
{
    DwellTracker tracker(c.dwellMs);
    for (const Stretch &s : c.stretches) {
        for (qint64 t = s.from; t < s.to; t += 10) {
            GazeSample sample;
            sample.timeMs = t;
            sample.x = s.look == Look::Inside ? 50 : 500;
            sample.y = s.look == Look::Inside ? 50 : 500;
            sample.valid = s.look != Look::Invalid;
            const DwellStep step = tracker.feed(sample, kRegion7);
            if (step.focusChanged)
                focus.emplace_back(t, step.focusId);
            if (step.activated)
                activations.emplace_back(t, step.activatedId);
        }
    }
}

} // namespace

TEST(DwellTracker, ALookPressesARegionOnceAfterTheDwellMeasuredBySampleTimes)
{
    // In the gap rows the last sample before the break is at 490. The next at 800 is 310 ms later
    // and restarts the count, so the press comes at 1800; one at 740 is exactly 250 ms later and
    // keeps the count from 0. A gap leaves the focus as it was, whereas an invalid sample drops it
    // to -1: it returns at 510, and the press follows at 1510.
    const DwellCase cases[] = {
        {"entry at 0", 1000, {{0, 1100, Look::Inside}}, {{0, 7}}, {{1000, 7}}},
        {"leaving at 990", 1000, {{0, 990, Look::Inside}, {990, 1500, Look::Outside}}, {{0, 7}, {990, -1}}, {}},
        {"a 300 ms gap restarts", 1000, {{0, 500, Look::Inside}, {800, 2000, Look::Inside}}, {{0, 7}}, {{1800, 7}}},
        {"a 250 ms gap does not", 1000, {{0, 500, Look::Inside}, {740, 1100, Look::Inside}}, {{0, 7}}, {{1000, 7}}},
        {"an invalid sample restarts",
         1000,
         {{0, 500, Look::Inside}, {500, 510, Look::Invalid}, {510, 2000, Look::Inside}},
         {{0, 7}, {500, -1}, {510, 7}},
         {{1510, 7}}},
        {"3000 ms inside press once", 1000, {{0, 3000, Look::Inside}}, {{0, 7}}, {{1000, 7}}},
        {"leaving and entering again",
         1000,
         {{0, 3000, Look::Inside}, {3000, 3500, Look::Outside}, {3500, 5000, Look::Inside}},
         {{0, 7}, {3000, -1}, {3500, 7}},
         {{1000, 7}, {4500, 7}}},
        {"dwell 200", 200, {{0, 500, Look::Inside}}, {{0, 7}}, {{200, 7}}},
    };
    for (const DwellCase &c : cases) {
        Events focus;
        Events activations;
        run(c, focus, activations);
        EXPECT_EQ(focus, c.focus) << c.name;
        EXPECT_EQ(activations, c.activations) << c.name;
    }
}

// After a press the look is held until it leaves the pressed place or is reported lost for a while,
// whatever the region list does meanwhile: a page change that puts a new control where the
// pressed one was must not be pressed by the same resting look.
TEST(DwellTracker, AfterAPressTheLookMustLeaveThePlaceOrBeLostToPressAgain)
{
    // Region 2 has the same id and place in both lists, so when the list comes back only the hold
    // keeps the resting look from pressing it again.
    const TActivatableRegions before{{2, {700, 500, 760, 560}}};
    const TActivatableRegions after{{2, {700, 500, 760, 560}}, {5, {0, 0, 100, 100}}};
    struct Sample
    {
        qint64 t;
        double x;
        double y;
        bool valid;
        // Points at one of the lists declared above, which must outlive the table of cases.
        const TActivatableRegions *regions;
    };
    struct HoldCase
    {
        const char *name;
        std::vector<Sample> samples;
        std::vector<qint64> presses;
    };
    // Samples every 10 ms of one look from `from` to `to` (not included).
    const auto look = [](qint64 from, qint64 to, double x, double y, const TActivatableRegions *regions,
                         bool valid = true) {
        std::vector<Sample> samples;
        for (qint64 t = from; t < to; t += 10)
            samples.push_back({t, x, y, valid, regions});
        return samples;
    };
    const auto joined = [](std::initializer_list<std::vector<Sample>> parts) {
        std::vector<Sample> all;
        for (const auto &part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const TActivatableRegions none;
    // A freed look has to dwell in full again: back at 1100 after looking away, it presses at
    // 2100. x = 765 is 5 px past the region's right edge at 760 and still counts as the pressed
    // place. Invalid samples from 1010 to 1690 free the hold, those from 1010 to 1290 do not. The
    // 1200 ms without samples count for nothing by themselves; what is reported after them
    // decides.
    const HoldCase cases[] = {
        {"the list emptied and filled again under a resting look",
         joined({look(0, 1010, 730, 530, &before), look(1010, 1020, 730, 530, &none), look(1020, 5000, 730, 530, &after)}),
         {1000}},
        {"a look just beyond the edge is still held",
         joined({look(0, 1010, 730, 530, &before), look(1010, 1100, 765, 530, &none), look(1100, 3000, 730, 530, &after)}),
         {1000}},
        {"a look away frees it",
         joined({look(0, 1010, 730, 530, &before), look(1010, 1100, 400, 300, &none), look(1100, 3000, 730, 530, &after)}),
         {1000, 2100}},
        {"a look lost long enough frees it",
         joined({look(0, 1010, 730, 530, &before), look(1010, 1700, 0, 0, &before, false), look(1700, 3000, 730, 530, &before)}),
         {1000, 2700}},
        {"a short blink does not",
         joined({look(0, 1010, 730, 530, &before), look(1010, 1300, 0, 0, &before, false), look(1300, 3000, 730, 530, &before)}),
         {1000}},
        // Our own busy thread (a slow page build) takes no samples: the look rested all along.
        {"a gap in the samples does not",
         joined({look(0, 1010, 730, 530, &before), look(2200, 5000, 730, 530, &after)}),
         {1000}},
        {"a gap, then the look reported lost long enough, frees it",
         joined({look(0, 1010, 730, 530, &before), look(2200, 2900, 0, 0, &after, false),
                 look(2900, 5000, 730, 530, &after)}),
         {1000, 3900}},
        {"a gap, then a look away, frees it",
         joined({look(0, 1010, 730, 530, &before), look(2200, 2300, 400, 300, &after),
                 look(2300, 5000, 730, 530, &after)}),
         {1000, 3300}},
    };
    for (const HoldCase &c : cases) {
        DwellTracker tracker(1000);
        std::vector<qint64> presses;
        for (const Sample &s : c.samples) {
            if (tracker.feed({s.t, s.x, s.y, s.valid}, *s.regions).activated)
                presses.push_back(s.t);
        }
        EXPECT_EQ(presses, c.presses) << c.name;
    }
}

// A look at another window lying over the regions' window is off all regions, and the
// dwell's progress says how far the next press has come.
TEST(DwellTracker, CoveredPlacesPressNothingAndTheProgressRunsToThePress)
{
    // This covers (50, 50), so region 7 is out of reach although it is still listed. The loop runs
    // for three times the dwell, so a press that was merely late would show too.
    const std::vector<RegionBounds> settingsWindow{{40, 40, 300, 300}};
    DwellTracker tracker(1000);
    for (qint64 t = 0; t <= 3000; t += 10) {
        const DwellStep step = tracker.feed({t, 50, 50, true}, kRegion7, settingsWindow);
        EXPECT_FALSE(step.activated);
        EXPECT_EQ(step.progress, -1);
    }
    DwellTracker open(1000);
    // Progress is the time since entry divided by the dwell, as in 250 / 1000 = 0.25. These
    // quarters are exact in binary, which is why the doubles can be compared for equality.
    std::vector<std::pair<qint64, double>> progress;
    for (qint64 t = 0; t <= 1500; t += 10) {
        const DwellStep step = open.feed({t, 50, 50, true}, kRegion7);
        if (t % 250 == 0)
            progress.emplace_back(t, step.progress);
        EXPECT_EQ(step.activated, t == 1000) << t;
    }
    // Held after the press: no press coming.
    const std::vector<std::pair<qint64, double>> expected{{0, 0.0},     {250, 0.25}, {500, 0.5}, {750, 0.75},
                                                          {1000, -1.0}, {1250, -1.0}, {1500, -1.0}};
    EXPECT_EQ(progress, expected);
    EXPECT_EQ(open.feed({1510, 500, 500, true}, kRegion7).progress, -1) << "off all regions";
}

TEST(DwellTracker, SamplesNoScreenHasCountAsALostLook)
{
    const double kInf = std::numeric_limits<double>::infinity();
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Each point is passed as valid, so its coordinates alone must mark the look as lost. The look
    // is back at 200, just when the first dwell would have ended: a press there would mean the
    // count had gone on.
    for (const auto &[x, y] : std::vector<std::pair<double, double>>{{kNaN, 50}, {50, kInf}, {1e12, 50}, {-kInf, -kInf}}) {
        DwellTracker tracker(200);
        EXPECT_TRUE(tracker.feed({0, 50, 50, true}, kRegion7).focusChanged);
        const DwellStep step = tracker.feed({100, x, y, true}, kRegion7);
        EXPECT_TRUE(step.focusChanged);
        EXPECT_EQ(step.focusId, -1);
        EXPECT_FALSE(tracker.feed({200, 50, 50, true}, kRegion7).activated) << "the count started again";
    }
}

TEST(DwellTracker, ARegionThatLeftTheListIsNeitherFocusedNorPressed)
{
    DwellTracker tracker(200);
    tracker.feed({0, 50, 50, true}, kRegion7);
    // The look does not move; only the list changes, and region 8 does not hold (50, 50). The
    // focus must go in this same step, since a caller could otherwise keep an id that is no longer
    // listed.
    const DwellStep step = tracker.feed({100, 50, 50, true}, TActivatableRegions{{8, {200, 200, 300, 300}}});
    EXPECT_TRUE(step.focusChanged);
    EXPECT_EQ(step.focusId, -1);
    EXPECT_FALSE(tracker.feed({300, 50, 50, true}, {}).activated);
}

TEST(RegionQuery, EdgesThatTouchCountAndListOrderDecides)
{
    const TActivatableRegions regions{{1, {0, 0, 100, 100}}, {2, {50, 50, 200, 200}}, {3, {300, 0, 400, 100}}};
    // The result is an index into the list, not a region's id: (100, 100) lies in regions 1 and 2
    // and gives 0, and (150, 150) gives 1 for the region with id 2.
    EXPECT_EQ(FirstRegionAtPoint(regions, 100, 100), 0) << "a point on the edge is in the region";
    EXPECT_EQ(FirstRegionAtPoint(regions, 75, 75), 0) << "of two overlapping regions the first listed answers";
    EXPECT_EQ(FirstRegionAtPoint(regions, 150, 150), 1);
    EXPECT_EQ(FirstRegionAtPoint(regions, 250, 50), -1);
    EXPECT_EQ(FirstRegionAtPoint({}, 50, 50), -1) << "an empty list answers nothing";

    // Region 2 ends at x = 200, where the query begins, and region 3 meets it only in the point
    // (300, 100). Region 1 ends at x = 100 and stays out. The answer keeps the order of the list.
    const TActivatableRegions answering = RegionsAnsweringQuery(regions, {200, 100, 300, 150});
    ASSERT_EQ(answering.size(), 2u) << "touching at a corner and at an edge";
    EXPECT_EQ(answering[0].id, 2);
    EXPECT_EQ(answering[1].id, 3);
    EXPECT_TRUE(RegionsAnsweringQuery({}, {0, 0, 1000, 1000}).empty());
}

TEST(ControlEntries, FrameAndCaptionTermsAsTheLibraryExpectsThem)
{
    const QRect control(10, 20, 100, 40);
    // A window 17 pixels wider than its client area: the frame is 8, the half truncated.
    const auto main = MainWindowControlEntry(control, QSize(817, 639), QSize(800, 600), 42);
    EXPECT_EQ(qint32(main.X), 18);
    // The window is 639 - 600 = 39 px higher than its client area. Less the bottom frame of 8,
    // that leaves 31 for the caption and top frame, so y is 51. The form entry below adds the
    // frame alone and gets 28.
    EXPECT_EQ(qint32(main.Y), 39 + 20 - 8);
    EXPECT_EQ(qint32(main.Width), 100);
    EXPECT_EQ(qint32(main.Height), 40);
    EXPECT_EQ(quint32(main.Handle), 42u);

    // With equal sizes both the frame and the caption come to 0, so the control's own position
    // goes through unchanged.
    const auto borderless = MainWindowControlEntry(control, QSize(800, 600), QSize(800, 600), 1);
    EXPECT_EQ(qint32(borderless.X), 10);
    EXPECT_EQ(qint32(borderless.Y), 20);

    const auto form = FormControlEntry(control, QSize(817, 639), QSize(800, 600), 5);
    EXPECT_EQ(qint32(form.X), 18);
    EXPECT_EQ(qint32(form.Y), 28) << "no caption term for other windows";
}

TEST(ControlEntries, TwentyPackedLittleEndianBytes)
{
    quorelle::platform::TMPACI_ControlData data;
    data.X = 1;
    data.Y = -2;
    // Four different bytes, so a swapped byte order would show in the comparison. The handle below
    // is beyond the signed 32-bit range and must keep its top bit.
    data.Width = 0x01020304;
    data.Height = 0;
    data.Handle = 0xA0B0C0D0u;
    unsigned char bytes[20];
    // Copies the struct as it lies in memory: five fields of four bytes, in the order they are set
    // above. Padding or a field moved within the struct would shift the bytes and fail the
    // comparison.
    std::memcpy(bytes, &data, sizeof bytes);
    const unsigned char expected[20] = {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 0, 0, 0, 0, 0xD0, 0xC0, 0xB0, 0xA0};
    EXPECT_EQ(std::memcmp(bytes, expected, 20), 0);
}
