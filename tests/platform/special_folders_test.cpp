/*
 * Checks the table from folder numbers to paths, where an empty string means no folder, and the
 * test for ready drives; per-user paths are asked from QStandardPaths at run time, system paths
 * are fixed.
 */
#include "platform/special_folders.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace quorelle::platform;

namespace {
QString withSlash(QString path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}
} // namespace

TEST(SpecialFolders, EachNumberMapsToItsFolderWithATrailingSlash)
{
    struct Case { int csidl; QString expected; };
    const QString data = withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    // Two numbers may share a folder, as 26 and 28 do. 36 is empty although 35 and 37 have
    // folders, and numbers below, between and above the mapped ones also give an empty path.
    const Case cases[] = {
        {0, withSlash(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))},
        {5, withSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))},
        {23, withSlash(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation))},
        {26, data},
        {28, data},
        {35, QStringLiteral("/usr/local/share/")},
        {36, QString()},
        {37, QStringLiteral("/usr/bin/")},
        {38, QStringLiteral("/opt/")},
        // Numbers no caller uses have no folder here.
        {-1, QString()},
        {2, QString()},
        {39, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(specialFolderPath(c.csidl), c.expected) << c.csidl;
}

// The per-user folders must lie in the temporary test home, never the real user's.
TEST(SpecialFolders, UserFoldersLieInTheHome)
{
    // The closing slash keeps a neighbour such as /home/ab from passing as a folder inside
    // /home/a.
    const QString home = withSlash(QDir::homePath());
    for (int csidl : {0, 5, 23, 26, 28}) {
        const QString folder = specialFolderPath(csidl);
        EXPECT_TRUE(folder.startsWith(home)) << csidl << ' ' << folder.toStdString();
        EXPECT_NE(folder, home) << csidl;
    }
}

TEST(SpecialFolders, OnlyRootAndBackslashAreReadyDrives)
{
    EXPECT_TRUE(isDriveReady(QLatin1Char('/')));
    EXPECT_TRUE(isDriveReady(QLatin1Char('\\')));
    // QStringLiteral takes its length from the array, so the NUL written at the end is a character
    // of its own and is tested too.
    for (QChar c : QStringLiteral("CcDz09 ~.:\0"))
        EXPECT_FALSE(isDriveReady(c)) << c.unicode();
    EXPECT_FALSE(isDriveReady(QChar()));
}
