/*
 * Runs ChooseFolder against scripted dialogs; the folder argument is both the place to start and
 * the place where the choice is returned.
 */
#include "core/base/choose_folder.h"

#include "core/base/scripted_dialog_service.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core;

TEST(ChooseFolder, StartsAtAnExistingFolderAndReturnsTheChoice)
{
    ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    QString folder = dir.path();
    // The scripted choice ends in a slash, and the folder handed back must come without it.
    dialogs.answerFolder(dir.filePath(QStringLiteral("Pakker/")));

    EXPECT_TRUE(ChooseFolder(QStringLiteral("Vælg mappe"), QString(), folder, true, false, true));
    EXPECT_EQ(folder, dir.filePath(QStringLiteral("Pakker")));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().title, QStringLiteral("Vælg mappe"));
    EXPECT_EQ(dialogs.shown().first().text, dir.path());
}

TEST(ChooseFolder, MissingFolderIsClearedAndCancelKeepsItCleared)
{
    ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("findes-ikke"));
    // An empty optional plays the user cancelling. The missing path was cleared before the dialog
    // opened, and cancelling does not bring it back.
    dialogs.answerFolder(std::nullopt);

    EXPECT_FALSE(ChooseFolder(QStringLiteral("Vælg mappe"), dir.path(), folder, false, false, true));
    EXPECT_TRUE(folder.isEmpty());
    // With no folder of its own the chooser opens at the root that was given.
    EXPECT_EQ(dialogs.shown().first().text, dir.path());
}
