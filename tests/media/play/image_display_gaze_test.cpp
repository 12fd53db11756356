/*
 * Checks that the picture window registers itself with the eye tracker when shown and gives the
 * registration back to the main window on closing. A counting target object is installed for the
 * whole program, and the window is closed once by mouse and once through its gaze target.
 */
#include "media/play/eye_tracker_targets.h"
#include "media/windows/image_display.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

/// Counts the register calls the picture window makes.
class CountingEyeTrackerTargets : public media::EyeTrackerTargets
{
public:
    void SetMainformTobiiControls() override { ++mainWindow; }
    void SetImageDisplayTobiiControls(QWidget *form) override { shownOn = form; }
    int mainWindow = 0;
    QWidget *shownOn = nullptr;
};

} // namespace

TEST(ImageDisplayGaze, TheCloseButtonIsGazeIdOneAndClosesOnThePressItself)
{
    CountingEyeTrackerTargets targets;
    media::setEyeTrackerTargets(&targets);
    media::TfmImageDisplay display;
    display.show();
    EXPECT_EQ(targets.shownOn, &display) << "showing registers the window";
    for (const media::GazePath path : {media::GazePath::Engine, media::GazePath::Library}) {
        const media::GazeTargets listed = display.gazeTargets(path);
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].id, 1);
        EXPECT_EQ(listed[0].control, display.imgClose);
    }
    EXPECT_EQ(display.imgClose->property("Tag").toInt(), 1);

    QTest::mousePress(display.imgClose, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(display.isVisible()) << "the press closes, no release needed";
    EXPECT_EQ(targets.mainWindow, 1) << "closing gives the page its targets back";

    display.show();
    // Runs the target's own action without any mouse event, which must close the window just as
    // the press did.
    display.gazeTargets(media::GazePath::Engine)[0].press();
    EXPECT_FALSE(display.isVisible());
    // The registered object is local to this test, so the pointer must be cleared before it goes
    // away.
    media::setEyeTrackerTargets(nullptr);
}
