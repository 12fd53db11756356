#include "test_environment.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace quorelle::test {

namespace {
std::unique_ptr<QTemporaryDir> &homeDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
} // namespace

void prepareTestEnvironment()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep Qt Multimedia on the back end that works with this Qt.
    qunsetenv("QT_MEDIA_BACKEND");
    homeDir() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quorelle-test-XXXXXX"));
    const QString home = homeDir()->path();
    QDir(home).mkpath(QStringLiteral("Documents"));
    QDir(home).mkpath(QStringLiteral("Desktop"));
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toLocal8Bit());
    qputenv("XDG_DESKTOP_DIR", (home + QStringLiteral("/Desktop")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
}

QString testHome()
{
    return homeDir() ? homeDir()->path() : QString();
}

void cleanupTestEnvironment()
{
    homeDir().reset();
}

} // namespace quorelle::test
