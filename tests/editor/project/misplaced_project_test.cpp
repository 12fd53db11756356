#include "core/base/queued_messages.h"
#include "core/files/project_place.h"
#include "editor/common/files/command_line.h"
#include "editor/project/open_project.h"
#include "project_fixture.h"
#include "support/stranger_project.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <vector>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::core::ScriptedDialogService;

namespace {

using MisplacedProject = test::ProjectTest;

struct OpenRoad
{
    const char *how;
    std::function<void(const QString &)> open;
};

const std::vector<OpenRoad> kOpenRoads = {
    {"open command", [](const QString &file) { OpenProject(file, -1); }},
    {"command line",
     [](const QString &file) {
         ParseCommandLineProject(QStringList{file});
         ContinueStartup();
     }},
};

// A data folder that is a link leading out (to the home folder, to "/", by "../../home")
// made the editor take the link's target for the project: it made "billeder", "lyd" and
// "tekster" in the home folder, wrote its probe there and packed the home folder whole. The
// project is refused with the reason by every road in, before anything is made or written:
// the place the link leads to is as it was, file by file.
TEST_F(MisplacedProject, ADataFolderLeadingOutIsRefusedWithTheReasonAndNothingThereChanges)
{
    QTemporaryDir root;
    for (const test::LinkedDataFolder &how : test::linkedDataFolders(root.path())) {
        const QString file = test::writeProjectBesideLink(root.path(), QStringLiteral("Gaarden"),
                                                          "[Project]\r\nTitel=Gaarden\r\n[Side1]\r\nObjstr=\r\n", how);
        const QByteArray projectBytes = test::folderSnapshot(QFileInfo(file).absolutePath()).value(QStringLiteral("Gaarden.qtb"));
        for (const OpenRoad &road : kOpenRoads) {
            SCOPED_TRACE(std::string(how.what) + ", " + road.how);
            const QMap<QString, QByteArray> before = test::watchedPlace(how);
            messages.reset();
            modal.shown.clear();
            road.open(file);
            core::ShowQueuedMessages();
            const QStringList said = messages.texts(ScriptedDialogService::Kind::Warning);
            ASSERT_EQ(said.size(), 1) << said.join(QLatin1String(" | ")).toStdString();
            EXPECT_TRUE(said.first().startsWith(test::misplacedProjectRefusal(file))) << said.first().toStdString();
            EXPECT_TRUE(said.first().contains(root.path() + QStringLiteral("/a/b/Gaarden"))) << "names the link";
            EXPECT_EQ(modal.shown, QStringList{"StartForm"});
            EXPECT_NE(main->ProjectName(), QStringLiteral("Gaarden"));
            EXPECT_EQ(test::watchedPlace(how), before);
            for (const char *made : {"billeder/", "lyd/", "tekster/", "chk.tmp"})
                EXPECT_FALSE(QFileInfo::exists(how.watched + QLatin1Char('/') + QLatin1String(made))) << made;
            EXPECT_EQ(test::folderSnapshot(QFileInfo(file).absolutePath()).value(QStringLiteral("Gaarden.qtb")), projectBytes);
        }
    }
}

// The same project with a data folder of its own opens as before, its place kept for every
// later check under the data folder as the editor names it.
TEST_F(MisplacedProject, AProjectWithItsOwnDataFolderOpens)
{
    QTemporaryDir root;
    const QString file = root.path() + QStringLiteral("/Gaarden.qtb");
    test::writeFile(file, "[Project]\r\nTitel=Gaarden\r\n[Side1]\r\nObjstr=\r\n");
    QDir().mkpath(root.path() + QStringLiteral("/Gaarden"));
    OpenProject(file, -1);
    EXPECT_TRUE(messages.texts(ScriptedDialogService::Kind::Warning).isEmpty())
        << messages.texts(ScriptedDialogService::Kind::Warning).join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(main->ProjectName(), QStringLiteral("Gaarden"));
    EXPECT_TRUE(QFileInfo(root.path() + QStringLiteral("/Gaarden/billeder")).isDir());
    const std::optional<core::ProjectPlace> kept = core::RememberedProjectPlace(main->DataFolder());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->dataFolder(), QFileInfo(root.path()).canonicalFilePath() + QStringLiteral("/Gaarden/"));
}

} // namespace
