/*
 * Copies small fake libraries into temporary folders, varies their permissions, location and
 * content, and checks which paths a load accepts and what state a refusal leaves behind. The first
 * test runs a table of paths through TrustedLibrary; the second loads a gaze-control library
 * through the program's own functions and asks the dynamic loader whether it is really in the
 * process.
 */
#include "platform/gaze_control_library.h"
#include "platform/trusted_library.h"

#include "support/fake_gaze_libraries.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorelle::platform;
using quorelle::test::copyLibrary;

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

} // namespace

TEST(TrustedLibrary, LoadsOnlyByAnAbsolutePathThatNobodyElseCanChange)
{
    QTemporaryDir folder;
    const QString good = copyLibrary(quorelle::test::fakeGazeDriver(), folder.path(), QStringLiteral("good.so"));
    const QString groupWritable = copyLibrary(quorelle::test::fakeGazeDriver(), folder.path(), QStringLiteral("group.so"),
                                              kOwnerOnly | QFile::ReadGroup | QFile::WriteGroup);
    QTemporaryDir open;
    // 0707 on the folder alone: the copy placed in it keeps copyLibrary's default 0755, the same
    // as good.so, so the folder's mode is what sets this case apart.
    QFile::setPermissions(open.path(), kOwnerOnly | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    const QString inOpenFolder = copyLibrary(quorelle::test::fakeGazeDriver(), open.path(), QStringLiteral("open.so"));
    QFile empty(QDir(folder.path()).filePath(QStringLiteral("empty.so")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile text(QDir(folder.path()).filePath(QStringLiteral("text.so")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a library\n");
    text.close();

    const struct
    {
        QString path;
        bool loads;
        const char *why;
    } cases[] = {
        {good, true, "owned by the user, written by nobody else"},
        {QStringLiteral("good.so"), false, "a bare name would be searched for"},
        {QStringLiteral("./") + QFileInfo(good).fileName(), false, "relative to the current folder"},
        {groupWritable, false, "a group-writable file"},
        {inOpenFolder, false, "a file in a world-writable folder"},
        {empty.fileName(), false, "an empty file"},
        {text.fileName(), false, "not a shared library"},
        {QDir(folder.path()).filePath(QStringLiteral("missing.so")), false, "no file"},
        {folder.path(), false, "a folder"},
    };
    for (const auto &c : cases) {
        // A new object for each row, so neither a loaded library nor an error text carries over.
        // load() must run first, since the two checks after it read the state it left.
        TrustedLibrary library;
        EXPECT_EQ(library.load(c.path), c.loads) << c.why << ": " << library.errorString().toStdString();
        EXPECT_EQ(library.isLoaded(), c.loads) << c.why;
        EXPECT_EQ(library.errorString().isEmpty(), c.loads) << c.why;
    }
}

TEST(GazeControlLibrary, AllFourEntryPointsOrNone)
{
    QTemporaryDir folder;
    const QString incomplete =
        copyLibrary(quorelle::test::fakeMpaciLibraryWithoutTerminate(), folder.path(), QStringLiteral("incomplete.so"));
    EXPECT_FALSE(LoadMpaciLibrary(incomplete));
    EXPECT_FALSE(quorelle::test::libraryLoaded(incomplete)) << "unloaded again";
    // The fake answers 1 when FAKE_MPACI_INIT is unset, so a 0 here shows the call did not reach
    // it.
    EXPECT_EQ(MPACI_Initialize(), 0) << "no entry point is left to call";

    const QString complete = copyLibrary(quorelle::test::fakeMpaciLibrary(), folder.path(), QStringLiteral("mpaci.so"));
    EXPECT_TRUE(LoadMpaciLibrary(complete));
    EXPECT_TRUE(quorelle::test::libraryLoaded(complete));
    // libraryLoaded() drops the reference it takes, so this call has only the program's own hold
    // to release.
    FreeMpaciLibrary();
    EXPECT_FALSE(quorelle::test::libraryLoaded(complete));
}
