// The editor's video window reached as the author reaches it: a button's video link clicked
// in test mode, its bookmarks, and its still laid on the button.

#include "editor/mainwindow/edit_page_fixture.h"

#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "editor/common/tool_window_registry.h"
#include "editor/mainwindow/base/window_commands.h"
#include "media/video/video_window.h"
#include "media/windows/media_window_host.h"
#include "platform/timer.h"
#include "support/tiny_video.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTest>

using namespace quorelle;

namespace {

// The section named after the file holds its bookmarks: wBookmarks lists the positions, and a key
// for each position gives its title. The position 1,50 uses a decimal comma and shows up in the
// menu rounded to whole seconds, as 0:02.
const char *kVideoLinkPage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=K1S1
[K1S1]
left=100
top=100
width=120
height=60
Caption=Film
ExVideoIV=1
ExeFile=film.avi
[film.avi]
wBookmarks= 1,50
1,50=Midten
)";

// Opens the editor on a page whose one button links a generated film in billeder. The tests enter
// test mode themselves, because one of them also checks the way back to edit mode.
class EditorVideoLink : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        project = std::make_unique<test::TestProject>(QString::fromLatin1(kVideoLinkPage));
        // The film is written under the name used in ExeFile before the editor opens, so the link
        // has a file to play.
        project->writeDataFile(QStringLiteral("billeder/film.avi"), test::MjpegAviBytes(48, 32, 40));
        startEditPage();
    }
    void TearDown() override
    {
        // The video window comes from a global accessor and keeps a reference to the linked
        // button, so it is released while the form still exists.
        media::releaseVideoWindow();
        form.reset();
    }

    QWidget *control(const char *name) const { return form->findChild<QWidget *>(QLatin1String(name)); }

    /// A click on the button in test mode, then the click's timer let run on the test clock.
    void clickButton()
    {
        QTest::mouseClick(control("K1S1"), Qt::LeftButton, {}, QPoint(10, 10));
        // Runs the test clock for at most 100 steps of 50 ms, or 5 seconds, and stops when the
        // window is shown. A click that opens nothing just uses up the steps; the tests check the
        // window afterwards.
        for (int step = 0; step < 100 && !media::VideoWindowShown(); ++step) {
            clock->clock.advance(50);
            platform::fireDueTimers();
            QCoreApplication::processEvents();
        }
    }

    core::ScopedScriptedDialogs messages;
};

TEST_F(EditorVideoLink, AButtonsVideoPlaysInTestModeAndItsStillGoesOntoTheButton)
{
    // The form's eye tracker size is used when it is above zero, otherwise 140 applies. The close
    // button checked further down must have the same width.
    EXPECT_EQ(media::BigButtonSize(), form->EyeTrackerButtonSize() > 0 ? form->EyeTrackerButtonSize() : 140);
    form->designmode1Click();
    ASSERT_FALSE(form->EditMode());
    QWidget *button = control("K1S1");
    ASSERT_NE(button, nullptr);
    clickButton();

    media::TfmWindowsVideoDisplay *w = media::fmWindowsVideoDisplay();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The window remembers which button opened it; the still copied below goes to that button.
    EXPECT_EQ(w->LinkControl.data(), button);
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmWindowsVideoDisplay")), w) << "registered when made";
    EXPECT_TRUE(editor::IsMediaWindowOpen());
    EXPECT_EQ(QFileInfo(w->WindowsMediaPlayer1()->URL()).fileName(), QStringLiteral("film.avi"));
    EXPECT_EQ(w->imgClose()->width(), media::BigButtonSize());

    // The bookmarks of the linked file; the editor's define items are offered.
    QStringList items;
    // Hidden items and separators are passed over, so the list holds what the author would be
    // offered.
    for (const QAction *item : w->bookmarkMenu()->actions())
        if (item->isVisible() && !item->isSeparator())
            items << item->text();
    EXPECT_TRUE(items.contains(QStringLiteral("Midten:  0:02"))) << items.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(items.contains(QStringLiteral("Definer startposition")));
    EXPECT_FALSE(w->menuItem(QStringLiteral("miEnkeltLayout1"))->isVisible()) << "the layout is an edit-mode choice";

    // The player decodes in real time, not on the test clock, so this waits up to 10 seconds for a
    // frame. The copy command below needs one to make a still from.
    ASSERT_TRUE(QTest::qWaitFor([w] { return !w->WindowsMediaPlayer1()->currentFrame().isNull(); }, 10000));
    const QString picture = project->dataFolder() + QStringLiteral("billeder/K1S1.png");
    // Checked before the command, so that the file found afterwards must come from it. The picture
    // is named after the control, K1S1.png, and not after the film.
    EXPECT_FALSE(QFileInfo::exists(picture));
    w->menuItem(QStringLiteral("KopierbilledetilKnap"))->trigger();
    EXPECT_TRUE(QFileInfo::exists(picture)) << "the still is the button's picture";
    EXPECT_FALSE(w->isVisible()) << "the window closes after it";
    EXPECT_FALSE(editor::IsMediaWindowOpen());
}

TEST_F(EditorVideoLink, LeavingTestModeTakesTheVideoWindowDown)
{
    form->designmode1Click();
    clickButton();
    // Without an open window at this point, the checks after the switch would pass without showing
    // anything.
    ASSERT_TRUE(media::VideoWindowShown());
    // The command is a toggle: this second call leaves test mode.
    form->designmode1Click();
    EXPECT_TRUE(form->EditMode());
    EXPECT_FALSE(media::VideoWindowShown()) << "the page shown again closes the window";
    EXPECT_FALSE(editor::IsMediaWindowOpen());
}

} // namespace
