/*
 * Runs the Google Test cases of a program that needs the web engine, prepared after the
 * environment but before QApplication.
 */
#include "test_environment.h"
#include "webview/web_player_page.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    quorelle::test::prepareTestEnvironment();
    quorelle::webview::PrepareWebEngine();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    quorelle::test::cleanupTestEnvironment();
    return result;
}
