// The page fixture on a full drive: a case whose project cannot be written, or that the editor
// cannot open, is refused with the reason, where it went on against a window that was not there
// (a crash) or waited on the start window (a hang).

#include "editor/mainwindow/edit_page_fixture.h"
#include "support/small_drive.h"

#include <QDir>

#include <gmock/gmock.h>

using namespace quorelle;
using ::testing::HasSubstr;

namespace {

const char *kOnePage = "[ScreenRes]\nHeight=600\nWidth=800\n[Siden]\nMaxSidetal=1\n[Side1]\nObjstr=\n";

class EditPageOnAFullDrive : public test::EditPageFixture
{
protected:
    void TearDown() override { closeEditPage(); }

    /// The reason the case was refused with; empty when it was not.
    template<typename Steps>
    std::string refusal(Steps steps)
    {
        try {
            steps();
        } catch (const std::runtime_error &refused) {
            return refused.what();
        }
        return {};
    }

    const QString folder = QDir::tempPath() + QStringLiteral("/small-drive");
};

} // namespace

TEST_F(EditPageOnAFullDrive, AProjectThatCannotBeWrittenIsRefusedWithItsReason)
{
    test::SmallDrive drive(folder, "256k");
    if (!drive.mounted())
        GTEST_SKIP() << drive.whyNotMounted();
    drive.fill();
    const std::string why = refusal([&] {
        test::TemporaryFolderOn temporary(folder);
        openEditPage(QString::fromLatin1(kOnePage), QStringLiteral("B1S1"), QSize(8, 6));
    });
    EXPECT_THAT(why, HasSubstr("The test project could not be made")) << why;
    EXPECT_THAT(why, HasSubstr("a full drive?"));
    EXPECT_FALSE(form) << "no window without its project";
    // Never beside the drive's own folder, where every suite would share it.
    EXPECT_TRUE(project->projectFile().startsWith(folder + QLatin1Char('/'))) << project->projectFile().toStdString();
    project.reset();
}

TEST_F(EditPageOnAFullDrive, AProjectTheEditorCannotOpenIsRefusedNotWaitedOn)
{
    test::SmallDrive drive(folder, "256k");
    if (!drive.mounted())
        GTEST_SKIP() << drive.whyNotMounted();
    {
        test::TemporaryFolderOn temporary(folder);
        project = std::make_unique<test::TestProject>(QString::fromLatin1(kOnePage));
    }
    ASSERT_TRUE(project->isValid()) << project->error().toStdString();
    // The drive fills before the editor opens the project, which it would write at once.
    drive.fill();
    const std::string why = refusal([&] { startEditPage(); });
    EXPECT_THAT(why, HasSubstr("The editor did not open the test project")) << why;
    EXPECT_THAT(why, HasSubstr("TStartForm")) << why;
    form.reset();
    project.reset();
}
