#include "core/project/projects_folder.h"
#include "core/project/settings_store.h"
#include "support/documents_folder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorelle::core;

TEST(ProjectsFolder, StoredPlaceDocumentsOrDesktop)
{
    QTemporaryDir dir;
    const QString chosen = dir.path() + QStringLiteral("/Mine projekter");
    ASSERT_TRUE(QDir().mkpath(chosen));
    const QString defaultFolder = quorelle::test::documents() + QStringLiteral("MQuorelle_Projects");
    SettingsStore settings(dir.path() + QStringLiteral("/settings.ini"));
    const QString qtb = QStringLiteral("QTB");
    const QString key = QStringLiteral("PlaceringAfProjekter");

    // Nothing stored, default folder not made yet: the default with a trailing separator.
    EXPECT_EQ(GetProjectsFolder(settings), defaultFolder + QLatin1Char('/'));
    // Once it exists it still ends in a separator: a new project's name is appended to it
    // ("MQuorelle_ProjectsMitProjekt" was made beside it).
    ASSERT_TRUE(QDir().mkpath(defaultFolder));
    EXPECT_EQ(GetProjectsFolder(settings), defaultFolder + QLatin1Char('/'));
    QDir(defaultFolder).removeRecursively();

    const struct {
        QString stored;
        QString expected;
    } cases[] = {
        // An existing folder is returned as stored, with a separator added when it has none.
        {chosen, chosen + QLatin1Char('/')},
        {chosen + QLatin1Char('/'), chosen + QLatin1Char('/')},
        // A drive letter that is not present: Documents itself, not its sub-folder.
        {QStringLiteral("Q:\\Projekter\\"), quorelle::test::documents()},
        {QString(), quorelle::test::documents()},
        {QStringLiteral(" /x"), quorelle::test::documents()},
        // A ready place whose folder is missing: the default sub-folder.
        {dir.path() + QStringLiteral("/gone"), defaultFolder + QLatin1Char('/')},
        {QStringLiteral("\\\\server\\share\\Projekter"), defaultFolder + QLatin1Char('/')},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(settings.writeString(qtb, key, c.stored));
        EXPECT_EQ(GetProjectsFolder(settings), c.expected) << qPrintable(c.stored);
    }

    // Without Documents the fall-back lies on the Desktop.
    quorelle::test::WithoutDocuments away;
    ASSERT_TRUE(away.ok());
    ASSERT_TRUE(settings.writeString(qtb, key, QStringLiteral("Q:\\Projekter")));
    EXPECT_EQ(GetProjectsFolder(settings), quorelle::test::desktop() + QStringLiteral("MQuorelle_Projects/"));
}
