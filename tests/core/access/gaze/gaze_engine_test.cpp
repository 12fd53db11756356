/*
 * Feeds gaze samples to the engine and checks what its handlers report: connection states, focused
 * region ids and pressed region ids. A typical test sets regions and a dwell time, starts a
 * source, pushes samples and calls waitIdle. It then reads the recorder without its lock, so the
 * wait must come first. Samples come either from a scripted source in the process or from a copied
 * driver library, fed through a function it exports.
 */
#include "core/access/gaze/gaze_engine.h"

#include "support/fake_gaze_libraries.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace quorelle::core::gaze;
using quorelle::test::callInLoadedLibrary;
using quorelle::test::copyLibrary;

namespace {

/// What the engine's handlers reported, and on which threads.
struct GazeReports
{
    std::mutex mutex;
    std::vector<int> states;
    std::vector<qint32> focus;
    std::vector<qint32> activations;
    std::set<std::thread::id> threads;

    // The handlers capture this, so the object must stay in place for as long as the engine may
    // call them.
    GazeEngine::Handlers handlers()
    {
        GazeEngine::Handlers h;
        h.connectionStateChanged = [this](int state) { record(states, state); };
        h.focusChanged = [this](qint32 id) { record(focus, id); };
        h.activated = [this](qint32 id) { record(activations, id); };
        return h;
    }
    template <typename T>
    void record(std::vector<T> &list, T value)
    {
        std::lock_guard<std::mutex> lock(mutex);
        list.push_back(value);
        threads.insert(std::this_thread::get_id());
    }
};

const TActivatableRegions kEngineRegion7{{7, {0, 0, 100, 100}}};

class GazeEngineTest : public ::testing::Test
{
protected:
    void SetUp() override { engine.setHandlers(reports.handlers()); }

    // Declared before the engine and so destroyed after it, because the engine's handlers point
    // into this object.
    GazeReports reports;
    GazeEngine engine;
};

} // namespace

TEST_F(GazeEngineTest, ScriptedSamplesPressOnTheEnginesOwnThread)
{
    auto owned = std::make_unique<ScriptedGazeSource>();
    // Ownership moves into the engine at start; this plain pointer is for pushing samples until
    // stop.
    ScriptedGazeSource *source = owned.get();
    engine.setRegions(kEngineRegion7);
    engine.setDwellMs(1000);
    ASSERT_TRUE(engine.start(std::move(owned)));
    // 121 samples, 10 ms apart, stay inside region 7. The dwell of 1000 is reached at t = 1000,
    // and the 200 ms that follow must not press a second time.
    for (qint64 t = 0; t <= 1200; t += 10)
        source->push(GazeSample{t, 50, 50, true});
    engine.waitIdle();

    EXPECT_EQ(reports.states, std::vector<int>{GazeConnected});
    EXPECT_EQ(reports.focus, std::vector<qint32>{7});
    EXPECT_EQ(reports.activations, std::vector<qint32>{7});
    ASSERT_EQ(reports.threads.size(), 1u);
    EXPECT_NE(*reports.threads.begin(), std::this_thread::get_id());

    engine.stop();
    source = nullptr;
    engine.waitIdle();
    EXPECT_FALSE(engine.hasSource());
}

TEST_F(GazeEngineTest, RegionsReplacedWhileSamplesRunNeverPressAnIdNotGiven)
{
    auto owned = std::make_unique<ScriptedGazeSource>();
    ScriptedGazeSource *source = owned.get();
    engine.setDwellMs(30);
    ASSERT_TRUE(engine.start(std::move(owned)));

    // Each list has ids of its own, and regions that overlap at the sample points.
    std::set<qint32> given;
    // For n = 2 the ids are 20, 21 and 22, spanning x 0 to 60, 40 to 100 and 80 to 140. A look at
    // x = 50 therefore lies in both 20 and 21.
    auto listFor = [](int n) {
        TActivatableRegions list;
        for (int k = 0; k < 3; ++k)
            list.push_back({n * 10 + k, {k * 40, 0, k * 40 + 60, 100}});
        return list;
    };
    for (int n = 0; n < 10000; ++n) {
        for (int k = 0; k < 3; ++k)
            given.insert(n * 10 + k);
    }

    std::thread replacer([&] {
        for (int n = 0; n < 10000; ++n)
            engine.setRegions(listFor(n));
    });
    // x moves one pixel every seven samples, which is 70 ms of sample time against a dwell of 30.
    // It runs from 0 to 149, so it also passes the end of the last region at 140, where a focus of
    // -1 is legitimate.
    for (qint64 i = 0; i < 100000; ++i)
        source->push(GazeSample{i * 10, double((i / 7) % 150), 50, true});
    replacer.join();
    engine.waitIdle();

    EXPECT_FALSE(reports.activations.empty());
    for (qint32 id : reports.activations)
        EXPECT_TRUE(given.count(id)) << id;
    for (qint32 id : reports.focus)
        EXPECT_TRUE(id == -1 || given.count(id)) << id;
}

TEST_F(GazeEngineTest, NoSourceReportsTheConnectionLost)
{
    // A null source is refused without a report; the lost state arrives once it is asked for.
    EXPECT_FALSE(engine.start(nullptr));
    engine.waitIdle();
    EXPECT_TRUE(reports.states.empty());
    engine.reportConnectionState();
    engine.waitIdle();
    EXPECT_EQ(reports.states, std::vector<int>{GazeConnectionLost});
}

class GazeDriverTest : public GazeEngineTest
{
protected:
    QString install(const QString &library)
    {
        return copyLibrary(library, folder.path(), QStringLiteral("driver.so"));
    }
    // Samples are groups of four doubles: x, y, time in ms and a flag. The driver gets the number
    // of groups, not of doubles. The cast must match the signature of the exported function.
    static bool feed(const QString &path, const std::vector<double> &samples)
    {
        return callInLoadedLibrary(path, "fake_gaze_driver_feed", [&samples](void *f) {
            reinterpret_cast<void (*)(const double *, int32_t)>(f)(samples.data(), int32_t(samples.size() / 4));
        });
    }

    QTemporaryDir folder;
};

TEST_F(GazeDriverTest, TheDriversSamplesPressARegion)
{
    const QString path = install(quorelle::test::fakeGazeDriver());
    ASSERT_FALSE(path.isEmpty());
    engine.setRegions(kEngineRegion7);
    engine.setDwellMs(1000);
    ASSERT_TRUE(engine.start(std::make_unique<LibraryGazeSource>(path)));
    std::vector<double> samples;
    for (int t = 0; t <= 1000; t += 10)
        samples.insert(samples.end(), {50.0, 50.0, double(t), 1.0});
    ASSERT_TRUE(feed(path, samples));
    engine.waitIdle();
    EXPECT_EQ(reports.states, std::vector<int>{GazeConnected});
    EXPECT_EQ(reports.activations, std::vector<qint32>{7});

    engine.stop();
    EXPECT_FALSE(quorelle::test::libraryLoaded(path)) << "the driver is unloaded when its source closes";
}

TEST_F(GazeDriverTest, ImpossibleSamplesAndTimesGoingBackCountAsALostLook)
{
    const QString path = install(quorelle::test::fakeGazeDriver());
    engine.setRegions(kEngineRegion7);
    engine.setDwellMs(200);
    ASSERT_TRUE(engine.start(std::make_unique<LibraryGazeSource>(path)));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Good and bad groups alternate until time 60; then 55 goes back and 70 is good again. The
    // focus so flips between 7 and -1 nine times. The good times span 70 ms, short of the dwell of
    // 200.
    const std::vector<double> samples{
        50, 50, 0, 1,   nan, 50, 10, 1,  50, 50, 20, 1, 50, inf, 30, 1, 50, 50, 40, 1,
        1e12, 50, 50, 1, 50, 50, 60, 1, 50, 50, 55, 1, // back in time
        50, 50, 70, 1,
    };
    ASSERT_TRUE(feed(path, samples));
    engine.waitIdle();
    EXPECT_EQ(reports.focus, (std::vector<qint32>{7, -1, 7, -1, 7, -1, 7, -1, 7}));
    EXPECT_TRUE(reports.activations.empty());
}

TEST_F(GazeDriverTest, ADriverOfAnotherVersionIsNotUsed)
{
    const QString path = install(quorelle::test::fakeGazeDriverVersion2());
    // Unlike a null source, a refused driver reports the lost connection by itself, and its
    // library must not stay loaded.
    EXPECT_FALSE(engine.start(std::make_unique<LibraryGazeSource>(path)));
    engine.waitIdle();
    EXPECT_EQ(reports.states, std::vector<int>{GazeConnectionLost});
    EXPECT_FALSE(engine.hasSource());
    EXPECT_FALSE(quorelle::test::libraryLoaded(path));
}
