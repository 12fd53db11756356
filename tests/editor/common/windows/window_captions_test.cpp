/*
 * Checks how the main window and the registered tool windows get their common caption from the
 * Titel and Version keys of the project, and how command line words become a project path.
 * ToolWindows fills the tool window registry and empties it again, so a test decides by scope
 * whether tool windows exist when the captions are set.
 */
#include "editor/common/windows/window_captions.h"

#include "editor/common/files/command_line.h"
#include "editor/common/tool_window_registry.h"
#include "editor/fake_main_window.h"

#include <gtest/gtest.h>

using namespace quorelle;
using quorelle::test::FakeMainWindow;

namespace {
struct ToolWindows
{
    QWidget tools1;
    QWidget tools2;
    ToolWindows()
    {
        editor::registerToolWindow(QStringLiteral("TTools1"), &tools1);
        editor::registerToolWindow(QStringLiteral("TTools2"), &tools2);
    }
    // The registry was given the addresses of the two members, and this body runs before they are
    // destroyed.
    ~ToolWindows() { editor::clearToolWindows(); }
};
} // namespace

TEST(UpdateWindowCaptions, TitleWithVersionUnlessDash)
{
    // A version of "-" gives the same caption as no Version key, and a missing Titel gives "Prove"
    // in its place.
    const struct
    {
        const char *ini;
        const char *caption;
    } cases[] = {
        {"[Project]\nTitel=Mit spil\nVersion=-\n", "Mit spil"},
        {"[Project]\nTitel=Mit spil\n", "Mit spil"},
        {"[Project]\nTitel=Mit spil\nVersion=2.1\n", "Mit spil - Version: 2.1"},
        {"[Project]\nVersion=3\n", "Prove - Version: 3"},
    };
    for (const auto &c : cases) {
        ToolWindows tools;
        FakeMainWindow window(QString::fromUtf8(c.ini));
        editor::UpdateWindowCaptions();
        EXPECT_EQ(window.widget().windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(tools.tools1.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(tools.tools2.windowTitle(), QString::fromUtf8(c.caption));
    }
}

TEST(UpdateWindowCaptions, WithoutProjectToolsTakeTheMainCaptionAndClosingChangesNothing)
{
    ToolWindows tools;
    FakeMainWindow window(QStringLiteral("[Project]\nTitel=Spil\n"));
    window.setProjectPath(QString(), QString(), QString());
    window.widget().setWindowTitle(QStringLiteral("Quorelle"));
    editor::UpdateWindowCaptions();
    EXPECT_EQ(tools.tools1.windowTitle(), QStringLiteral("Quorelle"));

    // With a project again the caption would turn to "Spil", so the closing flag alone keeps
    // "Quorelle".
    window.setProjectPath(window.project().folder(), window.project().name(), QStringLiteral(".qtb"));
    window.setClosing(true);
    editor::UpdateWindowCaptions();
    EXPECT_EQ(window.widget().windowTitle(), QStringLiteral("Quorelle"));
}

TEST(UpdateWindowCaptions, ToolWindowsNotMadeArePassedBy)
{
    FakeMainWindow window(QStringLiteral("[Project]\nTitel=Spil\n"));
    {
        // Registered and cleared within this scope, so the registry is empty at the call below.
        ToolWindows tools;
    }
    editor::UpdateWindowCaptions();
    EXPECT_EQ(window.widget().windowTitle(), QStringLiteral("Spil"));
}

TEST(ParseCommandLineProject, SetsTheMainWindowsProjectPath)
{
    FakeMainWindow window;
    // The words are joined with one space before the path is split, so the folder "Mine projekter"
    // survives unquoted.
    editor::ParseCommandLineProject({QStringLiteral("/home/ida/Mine"), QStringLiteral("projekter/Spil.qtb")});
    EXPECT_EQ(window.ProjectFolder(), QStringLiteral("/home/ida/Mine projekter/"));
    EXPECT_EQ(window.ProjectName(), QStringLiteral("Spil"));
    EXPECT_EQ(window.ProjectExt(), QStringLiteral(".qtb"));
}
