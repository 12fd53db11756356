#include "platform/system_info.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace quorelle::platform;

// The version gates of start-up and picture scaling must all pass on Linux.
TEST(SystemInfo, VersionIndexPassesEveryGate)
{
    const int index = GetWindowsVersionIndex();
    EXPECT_GE(index, 9);
    EXPECT_NE(index, 6);
}

TEST(SystemInfo, AdministratorMeansEffectiveRoot)
{
    EXPECT_EQ(IsUserAdministrator(), geteuid() == 0);
}
