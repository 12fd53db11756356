/*
 * Clicks a button's play link in test mode and checks that the jukebox opens, lists the folder's
 * sounds and starts the first one. It then follows the music through "close and play" until the
 * switch back to edit mode stops it. The fixture supplies two short sounds and runs the editor on
 * a manual clock, which must be moved on before the click takes effect.
 */
#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/objects/object_builders.h"
#include "editor/open_main_form.h"
#include "media/sound/event_sound_player.h"
#include "media/wav_file.h"
#include "media/windows/jukebox.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// JLayout gives columns before rows: 3x2 becomes cols 3 and rows 2. The folder in the play: link
// is looked up under lyd.
const char *const kEditorJukeboxProject = "[Side1]\nObjstr=K1S1\n"
                                          "[K1S1]\nleft=20\ntop=20\nwidth=90\nheight=40\nCaption=Musik\n"
                                          "ExeFile=play:Musik/s\nJLayout=3x2\n";

/// The editor on a project whose button links the sound folder "Musik" of its "lyd".
class EditorJukebox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.writeDataFile(QStringLiteral("lyd/Musik/Blå.wav"), test::wavBytes(300));
        project.writeDataFile(QStringLiteral("lyd/Musik/Gul.wav"), test::wavBytes(300));
        form = test::OpenMainFormOnPage1(programData.path(), project.projectFile());
        editor::LoadButtonObject(QStringLiteral("K1S1"));
        button()->show();
    }
    // The jukebox can go on playing after its window is closed, so it is released by name here and
    // not left to the form.
    void TearDown() override
    {
        media::releaseJukebox();
        form.reset();
    }
    QWidget *button() const { return form->findChild<QWidget *>(QStringLiteral("K1S1")); }

    test::ManualClockScope clock{5000};
    // The test-mode switch waits on the test clock.
    test::WaitingClockDriver waits{10};
    // The project's folder and the scripted dialogs are declared before the form, so they are
    // still there while the form is taken down.
    test::TestProject project{QString::fromLatin1(kEditorJukeboxProject), QStringLiteral("Lyd")};
    QTemporaryDir programData;
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<editor::TMainForm> form;
};

} // namespace

TEST_F(EditorJukebox, AButtonsPlayLinkOpensTheJukeboxInTestModeAndEditModeStopsIt)
{
    form->designmode1Click();
    ASSERT_FALSE(form->EditMode());
    QTest::mousePress(button(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(button(), Qt::LeftButton, {}, QPoint(10, 10));
    // The click is carried out from a timer, so the jukebox is there only after the clock has
    // passed its delay.
    clock.pass(200);
    media::TfmJukebox *jukebox = media::fmJukebox();
    ASSERT_TRUE(jukebox) << "the click's link reached the jukebox";
    EXPECT_TRUE(jukebox->isVisible());
    // The directory is kept in lower case, while the path handed to the player below still has the
    // folder's own spelling, Musik.
    EXPECT_EQ(jukebox->JukeboxDir, QStringLiteral("musik"));
    QStringList captions;
    for (QPushButton *tile : jukebox->tiles())
        captions << tile->text();
    // A caption is the file name without its extension, and the tiles come in name order.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Blå"), QStringLiteral("Gul")}));
    EXPECT_EQ(jukebox->cols, 3);
    EXPECT_EQ(jukebox->rows, 2);
    // No tile has been clicked so far: opening through the link is enough to start the first
    // sound.
    EXPECT_TRUE(jukebox->MediaPlayer1()->isActive());
    EXPECT_TRUE(jukebox->MediaPlayer1()->fileName().endsWith(QStringLiteral("Musik/Blå.wav")));

    QTest::mouseClick(jukebox->btnClosePlay(), Qt::LeftButton);
    EXPECT_FALSE(jukebox->isVisible());
    EXPECT_TRUE(jukebox->MediaPlayer1()->isActive()) << "close and play leaves the music on";
    // The same command switches both ways: the first call entered test mode, this one leaves it.
    form->designmode1Click();
    ASSERT_TRUE(form->EditMode());
    EXPECT_FALSE(jukebox->MediaPlayer1()->isActive()) << "edit mode stops the jukebox";
}
