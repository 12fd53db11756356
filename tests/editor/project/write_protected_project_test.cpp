#include "core/base/queued_messages.h"
#include "core/project/ini_document.h"
#include "core/write_faults.h"
#include "editor/common/files/command_line.h"
#include "editor/project/open_project.h"
#include "editor/project/start_form.h"
#include "project_fixture.h"
#include "support/small_drive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <vector>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::core::ScriptedDialogService;

namespace {

using WriteProtectedProject = test::ProjectTest;

const QFileDevice::Permissions kReadOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                           | QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup;
const QFileDevice::Permissions kOpen = kReadOnly | QFileDevice::WriteOwner;

/// Every road a project file comes into the editor by.
struct OpenWay
{
    const char *how;
    std::function<void()> open;
};

std::vector<OpenWay> openWays(const QString &file)
{
    return {
        {"open command", [file] { OpenProject(file, -1); }},
        {"command line",
         [file] {
             ParseCommandLineProject(QStringList{file});
             ContinueStartup();
         }},
    };
}

// A project that cannot be written (a CD, a read-only copy) is refused before anything of
// it is written: no page lists made, no open-for-editing mark, the message and the start
// window instead.
TEST_F(WriteProtectedProject, IsNotOpenedAndNothingInItIsWritten)
{
    const QString folder = projects.path() + QStringLiteral("cd/");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("Laast.qtb");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("[Project]\r\nTitel=CD\r\n");
    out.close();
    const QByteArray before = QByteArray("[Project]\r\nTitel=CD\r\n");
    QFile::setPermissions(projects.path(), kOpen);
    QFile::setPermissions(QFileInfo(projects.path()).absolutePath(), kOpen);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    // A data folder copied along that could be written: the page lists must not appear in it.
    const QString lists = folder + QStringLiteral("Laast/tekster");
    QDir().mkpath(lists);
    for (const QString &f : {folder + QStringLiteral("Laast"), lists})
        QFile::setPermissions(f, kOpen | QFileDevice::WriteOther | QFileDevice::WriteGroup);
    QFile::setPermissions(folder, kReadOnly);

    for (const OpenWay &way : openWays(file)) {
        messages.reset();
        modal.shown.clear();
        {
            test::FilePermissionsApply permissions;
            if (!permissions.active())
                GTEST_SKIP() << "file permissions cannot be made to apply here";
            way.open();
        }
        // The folder's refusal is named where the program can tell it (an ordinary user's run; a
        // test run as root with its rights dropped is not told by the folder's own answer).
        const QString refused = QString::fromUtf8("Projektet er skrivebeskyttet, måske fordi det ligger på en CD.\n"
                                                  "Kopier den til et andet sted på computeren.");
        const QStringList said = messages.texts(ScriptedDialogService::Kind::Warning);
        EXPECT_TRUE(said == QStringList{refused}
                    || said == QStringList{refused + QString::fromUtf8("\n\nMappen må ikke skrives i.")})
            << way.how << ": " << said.join(QLatin1String(" | ")).toStdString();
        EXPECT_EQ(modal.shown, QStringList{"StartForm"}) << way.how;
        EXPECT_TRUE(QDir(lists).isEmpty()) << way.how;
        for (const char *sub : {"lyd", "billeder"})
            EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Laast/") + QLatin1String(sub))) << way.how;
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), before) << way.how;
    }
    QFile::setPermissions(folder, kOpen);
}

// A project file the user may not read is the user's project all the same: it is refused
// with why (not called "no project file"), by every road in, and left as it was.
TEST_F(WriteProtectedProject, AnUnreadableProjectFileIsRefusedWithTheReasonAndLeftAsItWas)
{
    const QString folder = projects.path() + QStringLiteral("laast/");
    QDir().mkpath(folder + QStringLiteral("Ulaeselig/tekster"));
    const QString file = folder + QStringLiteral("Ulaeselig.qtb");
    const QByteArray before = "[Project]\r\nTitel=Mit\r\n[Side1]\r\nObjstr=\r\n";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(before);
    out.close();
    for (const QString &f : {projects.path(), QFileInfo(projects.path()).absolutePath(), folder,
                             folder + QStringLiteral("Ulaeselig"), folder + QStringLiteral("Ulaeselig/tekster")})
        QFile::setPermissions(f, kOpen | QFileDevice::WriteOther | QFileDevice::WriteGroup);
    QFile::setPermissions(file, QFileDevice::WriteOwner | QFileDevice::WriteOther);

    for (const OpenWay &way : openWays(file)) {
        messages.reset();
        modal.shown.clear();
        {
            test::FilePermissionsApply permissions;
            if (!permissions.active())
                GTEST_SKIP() << "file permissions cannot be made to apply here";
            way.open();
        }
        core::ShowQueuedMessages();
        const QStringList said = messages.texts(ScriptedDialogService::Kind::Warning);
        ASSERT_EQ(said.size(), 1) << way.how;
        EXPECT_TRUE(said.first().startsWith(QString::fromUtf8("Projektfilen kunne ikke læses og er ikke ændret: ") + file))
            << way.how << ": " << said.first().toStdString();
        EXPECT_EQ(modal.shown, QStringList{"StartForm"}) << way.how;
        EXPECT_NE(main->ProjectName(), QStringLiteral("Ulaeselig")) << way.how;
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), before) << way.how;
        QFile::setPermissions(file, QFileDevice::WriteOwner | QFileDevice::WriteOther);
    }
}

// A full drive is no CD: the refusal says which it is, by every road in, and the project is
// not opened.
TEST_F(WriteProtectedProject, OnAFullDriveTheRefusalSaysTheDriveIsFull)
{
    const QString mount = projects.path() + QStringLiteral("stick");
    test::SmallDrive drive(mount, "1m");
    if (!drive.mounted())
        GTEST_SKIP() << drive.whyNotMounted();
    const QString file = mount + QStringLiteral("/Fuld.qtb");
    QDir().mkpath(mount + QStringLiteral("/Fuld/tekster"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("[Project]\r\nTitel=Fuld\r\n[Side1]\r\nObjstr=\r\n");
    out.close();
    drive.fill();

    for (const OpenWay &way : openWays(file)) {
        messages.reset();
        modal.shown.clear();
        way.open();
        core::ShowQueuedMessages();
        EXPECT_TRUE(messages.texts(ScriptedDialogService::Kind::Warning)
                        .contains(QString::fromUtf8("Projektet er skrivebeskyttet, måske fordi det ligger på en CD.\n"
                                                    "Kopier den til et andet sted på computeren.\n\n"
                                                    "Der er ikke plads på drevet.")))
            << way.how << ": " << messages.texts(ScriptedDialogService::Kind::Warning).join(QLatin1String(" | ")).toStdString();
        EXPECT_EQ(modal.shown, QStringList{"StartForm"}) << way.how;
    }
    drive.free();
}

} // namespace
