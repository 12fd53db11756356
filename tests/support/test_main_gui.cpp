#include "test_environment.h"

#include <QApplication>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// Qt, fontconfig and the media back end keep allocations to the end on purpose; a leak report
// at the exit would fail even the listing of the tests that registers them.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}
#endif

int main(int argc, char **argv)
{
    quorelle::test::prepareTestEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    quorelle::test::cleanupTestEnvironment();
    return result;
}
