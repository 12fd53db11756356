#include "platform/held_places.h"

#include "support/test_environment.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

#include <signal.h>

using namespace quorelle::platform;

namespace {

/// A program that runs until it is killed; killed as the test ends if it still runs.
struct Sleeper
{
    qint64 process = 0;
    bool start() { return QProcess::startDetached(QStringLiteral("sleep"), {QStringLiteral("60")}, QString(), &process); }
    bool kill()
    {
        const bool killed = process > 0 && ::kill(pid_t(process), SIGKILL) == 0;
        process = 0;
        return killed;
    }
    ~Sleeper() { kill(); }
};

} // namespace

// The places of a group are counted over every program that holds one. A program started while
// a place is handed on holds it as long as it runs, also once the program that took it has let
// go, and gives it back when it is killed: nobody has to clean up after it.
TEST(HeldPlaces, AProgramHandedAPlaceHoldsItUntilItIsKilled)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("places"));
    const QString tree = QStringLiteral("tree");

    std::optional<HeldPlace> first = TakePlace(folder, tree, 2);
    ASSERT_TRUE(first.has_value());
    first->handOnToPrograms();
    Sleeper sleeper;
    ASSERT_TRUE(sleeper.start());
    first->letGo();

    std::optional<HeldPlace> second = TakePlace(folder, tree, 2);
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(TakePlace(folder, tree, 2).has_value()) << "held by the sleeper and by this program";
    EXPECT_TRUE(TakePlace(folder, QStringLiteral("other"), 2).has_value()) << "another group counts alone";
    second.reset();
    EXPECT_TRUE(TakePlace(folder, tree, 2).has_value()) << "this program's place is free once it let go";
    EXPECT_FALSE(TakePlace(folder, tree, 1).has_value()) << "the sleeper's is not";

    ASSERT_TRUE(sleeper.kill());
    EXPECT_TRUE(QTest::qWaitFor([&] { return TakePlace(folder, tree, 1).has_value(); }, quorelle::test::untilHangMs()));
}

// A program handed a place learns its group from it and keeps it to itself: what it starts in
// turn (a document's program, a script) would otherwise hold the place after it has ended.
TEST(HeldPlaces, AnInheritedPlaceNamesItsGroupAndIsHandedToNoneOfTheProgramsStartedAfter)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("places"));
    EXPECT_EQ(KeepInheritedPlace(folder), QString()) << "no folder, no place";

    // As the program that started this one left it: open across the start.
    std::optional<HeldPlace> inherited = TakePlace(folder, QStringLiteral("tree7"), 1);
    ASSERT_TRUE(inherited.has_value());
    inherited->handOnToPrograms();
    EXPECT_EQ(KeepInheritedPlace(folder), QStringLiteral("tree7"));

    Sleeper startedAfter;
    ASSERT_TRUE(startedAfter.start());
    inherited->letGo();
    EXPECT_TRUE(TakePlace(folder, QStringLiteral("tree7"), 1).has_value());
}
