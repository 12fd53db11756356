#include "test_environment.h"
#include "webview/web_player_page.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <unistd.h>

int main(int argc, char **argv)
{
    // The web engine's sandbox cannot start for root (as in a CI container).
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    quorelle::test::prepareTestEnvironment();
    quorelle::webview::PrepareWebEngine();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    quorelle::test::cleanupTestEnvironment();
    return result;
}
