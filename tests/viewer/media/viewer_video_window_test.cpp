/*
 * Exercises the Viewer's video window when a page's own link, a picture's link, a bookmark or a
 * hide list acts on it. The fixture installs the page behaviours and stub services first and then
 * shows page 1, whose link opens the window at once. Tests of the picture's link therefore clear
 * that first showing, select the picture and call RunObjectLink. Results are read from the shared
 * window, the Viewer's global state and the project file on disk.
 */
#include "media/sound/event_sound_rule.h"
#include "viewer/base/page_engine.h"
#include "viewer/editor_saves_meanwhile.h"
#include "viewer/viewer_windows_fixture.h"

#include "core/base/scripted_dialog_service.h"

#include "controls/objects/windows_media_player2.h"
#include "controls/page/video_overlay.h"
#include "media/video/video_window.h"
#include "support/tiny_video.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/interaction/viewer_links.h"
#include "viewer/interaction/viewer_show_hide.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <QLabel>
#include <QTest>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// Side1 links to intro.avi and B1S1 to clip.avi, so the player's URL tells which link ran. B1S1
// also carries the click actions MusKlikVis and SkiftTil=2, which its video link must take
// precedence over.
const char *const kViewerVideoWindowProject = R"([Side1]
Objstr=B1S1 V1S1
ExVideoIV=1
ExeFile=intro.avi
[B1S1]
fileext=.png
left=100
top=10
width=40
height=30
ExVideoIV=1
ExeFile=clip.avi
MusKlikVis=B1S1
SkiftTil=2
HideVideo=V1S1
[V1S1]
left=10
top=20
width=200
height=150
ShowControls=0
[clip.avi]
wStartPos=2,50
[Side2]
Objstr=
)";

/// The Viewer on page 1, whose picture's link plays clip.avi in the video window.
class ViewerVideoWindow : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        installPageEngine();
        InstallViewerShowHide();
        InstallViewerLinks();
        openProject(project);
        writePictures(project, {"B1S1"});
        // Real short videos: a missing file keeps the media back end busy for seconds.
        const QByteArray avi = quorelle::test::MjpegAviBytes(16, 16, 2);
        for (const char *file : {"V1S1.avi", "clip.avi", "intro.avi"})
            project.writeDataFile(QStringLiteral("billeder/") + QLatin1String(file), avi);
        // The player never reports playing here: the 200 polls pass at once.
        viewerLinkServices().wait = [this](int) { ++waits; };
        // Like the wait stub, this counter must be in place before goToPage, because the page's
        // own link already runs there.
        pageBehaviours().StopMainPlayer = [this] { ++mainPlayerStops; };
        goToPage(1);
    }

    // Leaves the window closed and the counters at zero, so a later test measures the picture's
    // link alone. The counters are zeroed before the close, so the exact counts expected later
    // also need the close to add nothing.
    void forgetThePagesOwnLink()
    {
        waits = 0;
        mainPlayerStops = 0;
        media::fmWindowsVideoDisplay()->Exit2Click();
    }

    void TearDown() override
    {
        media::releaseVideoWindow();
        // The wait stub captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        viewerLinkServices() = ViewerLinkServices();
        ViewerWindowsTest::TearDown();
    }

    TestProject project{QString::fromLatin1(kViewerVideoWindowProject)};
    int waits = 0;
    int mainPlayerStops = 0;
};

} // namespace

// There is no action step: goToPage in SetUp has already run the link stored under Side1.
TEST_F(ViewerVideoWindow, ThePagesVideoLinkPlaysWhenThePageShows)
{
    media::TfmWindowsVideoDisplay *window = media::fmWindowsVideoDisplay();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->WindowsMediaPlayer1()->URL(), project.dataFolder() + QStringLiteral("billeder/intro.avi"));
    EXPECT_EQ(window->LinkControl.data(), form.get()) << "the main window stands for the page";
}

TEST_F(ViewerVideoWindow, AnObjectsVideoLinkOpensTheWindowInsteadOfItsClickActions)
{
    forgetThePagesOwnLink();
    TMyObject *clicked = FindViewerObject(QStringLiteral("B1S1"));
    ASSERT_TRUE(clicked);
    viewerSelection().Ctrl = clicked->AObject;
    // Both flags start false, so finding them true afterwards shows that running the link set
    // them.
    ViewerSoundFlags().MouseSoundFree = false;
    ViewerSoundFlags().PageSoundFree = false;

    pageBehaviours().RunObjectLink();

    media::TfmWindowsVideoDisplay *window = media::fmWindowsVideoDisplay();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->WindowsMediaPlayer1()->URL(), project.dataFolder() + QStringLiteral("billeder/clip.avi"));
    EXPECT_EQ(window->LinkControl.data(), clicked->AObject.data());
    EXPECT_EQ(waits, 200);
    EXPECT_EQ(mainPlayerStops, 1);
    EXPECT_TRUE(ViewerSoundFlags().MouseSoundFree);
    EXPECT_TRUE(ViewerSoundFlags().PageSoundFree);
    // B1S1 has SkiftTil=2, so a page number still at 1 shows that the click action did not run.
    EXPECT_EQ(viewerState().CurrentPage, 1) << "the window took the click";
    EXPECT_EQ(window->imgClose()->width(), viewerState().GazeButtonSize);

    // While the window covers the page, the arrows' page turn is refused.
    EXPECT_TRUE(form->DisablePageChange());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(form->DisablePageChange());
}

TEST_F(ViewerVideoWindow, ABookmarkIsWrittenIntoTheProjectAsTheEditorLastSavedIt)
{
    forgetThePagesOwnLink();
    viewerSelection().Ctrl = FindViewerObject(QStringLiteral("B1S1"))->AObject;
    pageBehaviours().RunObjectLink();
    media::TfmWindowsVideoDisplay *window = media::fmWindowsVideoDisplay();
    ASSERT_TRUE(window && window->isVisible());
    QAction *define = window->findChild<QAction *>(QStringLiteral("Definerbogmrke1"));
    ASSERT_TRUE(define);

    core::ScopedScriptedDialogs dialogs;
    // The answer is queued before the trigger, since the bookmark's name is asked for while the
    // action runs.
    dialogs.answerInput(QStringLiteral("Intro"));
    window->WindowsMediaPlayer1()->setCurrentPosition(1.25);
    // The file changes after the Viewer has loaded it, so writing back the Viewer's older copy
    // would lose the editor's save.
    quorelle::test::editorSavesMeanwhile(project.projectFile());
    define->trigger();
    // A fresh document reads the file itself, not the Viewer's copy in memory. Position 1.25
    // becomes the key "1,25", with a decimal comma, in the section named after the film.
    const core::IniDocument onDisk(project.projectFile());
    EXPECT_EQ(onDisk.readString(QStringLiteral("clip.avi"), QStringLiteral("1,25"), QString()), QStringLiteral("Intro"));
    EXPECT_TRUE(quorelle::test::editorsSaveKept(project.projectFile())) << "only the Viewer's own change is written";
    QTest::keyClick(window, Qt::Key_Escape);
}

TEST_F(ViewerVideoWindow, HidingABorrowedPageVideoClosesTheWindowAndGivesItBack)
{
    forgetThePagesOwnLink();
    TMyObject *page = FindViewerObject(QStringLiteral("V1S1"));
    ASSERT_TRUE(page);
    auto *video = qobject_cast<controls::TWindowsMediaPlayer2 *>(page->AObject.data());
    ASSERT_TRUE(video);
    // Borrowed as the video's full-screen button does it.
    media::TfmWindowsVideoDisplay *window = media::ensureVideoWindow();
    video->setParent(window);
    video->show();
    window->VideoObject = video;
    window->show();
    // With the pictures removed here, finding the full-screen one at the end proves that the
    // give-back built them again.
    controls::RemoveVideoOverlayPictures(video);

    // The list under B1S1's HideVideo names V1S1, the video the window is holding.
    HideListedObjects(QStringLiteral("B1S1"), QStringLiteral("HideVideo"));

    EXPECT_FALSE(media::VideoWindowShown());
    EXPECT_EQ(video->parentWidget(), form.get());
    EXPECT_TRUE(video->findChild<QWidget *>(QStringLiteral("btnWindowsVideoFullscreen"))) << "set up on its page again";
    // setParent moves a widget to (0, 0) in its new parent, so the stored left=10 and top=20 must
    // be applied again.
    EXPECT_EQ(video->geometry().topLeft(), QPoint(10, 20)) << "its place on the page";
}
