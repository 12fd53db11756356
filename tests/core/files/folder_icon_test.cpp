/*
 * Checks that SetFolderIcon writes the icon into the folder's .directory file, read back through
 * DesktopEntry. Scripted dialogs stand in for the real ones, so a test can see whether a message
 * was shown. The cases are a folder still to be made, a file with other entries, and a place that
 * cannot be written.
 */
#include "core/files/folder_icon.h"

#include "core/base/scripted_dialog_service.h"
#include "core/write_faults.h"
#include "platform/desktop_entry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core;

TEST(SetFolderIcon, MakesTheFolderAndNamesTheIcon)
{
    ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    // Two levels are missing here, so the parent must be made as well.
    const QString packages = dir.filePath(QStringLiteral("Quorelle pakker/Pakke til Windows"));

    SetFolderIcon(packages, QStringLiteral("/opt/quorelle/suitcase.ico"));
    quorelle::platform::DesktopEntry entry;
    ASSERT_TRUE(entry.load(packages + QStringLiteral("/.directory")));
    EXPECT_EQ(entry.value(QStringLiteral("Icon")), QStringLiteral("/opt/quorelle/suitcase.ico"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST(SetFolderIcon, KeepsOtherEntriesOfTheFolderFile)
{
    ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    {
        // The inner block closes the file, so its content is on disk before SetFolderIcon reads
        // it.
        QFile file(dir.filePath(QStringLiteral(".directory")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nIcon=old.png\n\n[Dolphin]\nViewMode=1\n");
    }
    SetFolderIcon(dir.path(), QStringLiteral("suitcase.ico"));
    quorelle::platform::DesktopEntry entry;
    ASSERT_TRUE(entry.load(dir.filePath(QStringLiteral(".directory"))));
    EXPECT_EQ(entry.value(QStringLiteral("Icon")), QStringLiteral("suitcase.ico"));
    // ViewMode lies in a group of its own, which must survive the change to Icon.
    EXPECT_EQ(entry.value(QStringLiteral("ViewMode"), QStringLiteral("Dolphin")), QStringLiteral("1"));
}

TEST(SetFolderIcon, ReadOnlyFolderGivesTheMessageAndGoesOn)
{
    ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    // Without the write permission no folder can be made inside this one.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                          | QFileDevice::ExeOther);
    {
        quorelle::test::FilePermissionsApply permissions;
        // A user such as root may write in spite of the permissions, and then the failure cannot
        // be brought about.
        if (!permissions.active())
            GTEST_SKIP() << "file permissions cannot be made to apply here";
        SetFolderIcon(dir.filePath(QStringLiteral("ny")), QStringLiteral("suitcase.ico"));
    }
    // The write permission is given back so that the temporary folder can be removed.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Warning),
              QStringList{QStringLiteral("Invalid directory setting... no changes have been made")});
}
