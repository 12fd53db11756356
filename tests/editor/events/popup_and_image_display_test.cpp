/*
 * Opens the editor's pop-up content windows and its large picture window from a fake main window
 * built from ini text, then checks what comes out: handler calls, clipboard text, pixels, sizes
 * and gaze registrations. In each test the project's data files are written and edit mode is
 * turned off before the call that opens a window. Where a delay matters, a manual clock is
 * advanced and the due timers are fired by hand, so no test waits a real second. A case gets rid
 * of or closes its window at its end, because the next one counts the open windows by object name.
 */
#include "editor/events/object_links.h"
#include "editor/objects/show_hide_objects.h"

#include "controls/objects/image2.h"
#include "controls/objects/rich_edit_with_links.h"
#include "core/base/scripted_dialog_service.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/fake_main_window.h"
#include "editor/objects/page_fixture.h"
#include "editor/png_bytes.h"
#include "media/play/eye_tracker_targets.h"
#include "media/sound/event_sound_rule.h"
#include "media/windows/popup_window.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/pop_up_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScreen>
#include <QTest>

using namespace quorelle;
using quorelle::test::FakeMainWindow;

namespace {

// The object name is used both as the value of Vis and as the section name, so one ini template
// gives a text window or a picture window.
struct PopUpCase
{
    const char *object;
    const char *handler; // the page handler a press on the content reaches
    // Also picks the widget to click: the text view when true, the picture when false.
    bool textToClipboard;
};

/// Records the gaze registrations the windows ask for.
struct RecordedGazeTargets : media::EyeTrackerTargets
{
    // In order of arrival, one entry per call; the test reads them by position.
    QStringList calls;
    void SetMainformTobiiControls() override { calls << QStringLiteral("main window"); }
    void SetImageDisplayTobiiControls(QWidget *form) override { calls << QStringLiteral("display ") + form->objectName(); }
    // Installs itself for its own lifetime. The destructor sets null and not the previous target,
    // so two recorders must not overlap.
    RecordedGazeTargets() { media::setEyeTrackerTargets(this); }
    ~RecordedGazeTargets() override { media::setEyeTrackerTargets(nullptr); }
};

} // namespace

TEST(PopUpContent, IgnoresClicksInItsFirstSecondThenReactsLikeThePage)
{
    const PopUpCase cases[] = {
        {"T0S1", "MemoMouseDown:T0S1", true},
        {"B0S1", "Image1MouseDown:B0S1", false},
    };
    for (const PopUpCase &c : cases) {
        SCOPED_TRACE(c.object);
        const QString name = QLatin1String(c.object);
        // Both %1 marks take the name, since arg replaces each occurrence of the lowest mark:
        // Vis=T0S1 is followed by a [T0S1] section.
        FakeMainWindow main(QStringLiteral("[Side1]\nVis=%1\n[%1]\nShowPopUp=1\nfileext=.png\nwidth=120\nheight=60\n").arg(name));
        main.project().writeDataFile(QStringLiteral("tekster/T0S1.txt"), test::rtfText(QStringLiteral("Hej verden")));
        test::writePicture(main.project(), QStringLiteral("billeder/B0S1.png"), Qt::blue);
        main.setEditMode(false);
        // Must exist before the window is shown, so that the 999 and 1 added below count from its
        // opening.
        test::ManualClockScope clock;

        editor::ShowObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Vis"));
        editor::ShowObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Vis"));
        ASSERT_EQ(test::popUpsOf(name).size(), 1) << "shown again, the open window is reused";
        media::TfmPopUp *popUp = test::popUpsOf(name).first();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popUp));
        // A text view built on a scroll area receives mouse presses on its viewport, so the click
        // goes there.
        QWidget *content = c.textToClipboard ? popUp->RichEditWithLinks1->viewport()
                                             : static_cast<QWidget *>(popUp->Image21);
        const QPoint inside(content->width() / 2, content->height() / 2);
        // Leaves only the calls caused by the clicks below.
        main.clearHandlerCalls();
        // A known text shows whether a click copied something: the early click must leave it, and
        // so must the picture window's later one.
        QApplication::clipboard()->setText(QStringLiteral("copied before"));

        // The limit is tested from both sides: at 999 ms the click is ignored, and one more
        // millisecond makes 1000, where the same click gets through.
        clock.clock.advance(999);
        platform::fireDueTimers();
        QTest::mouseClick(content, Qt::LeftButton, {}, inside);
        EXPECT_TRUE(main.handlerCalls().isEmpty()) << qPrintable(main.handlerCalls().join(QLatin1Char(' ')));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("copied before"));

        clock.clock.advance(1);
        platform::fireDueTimers();
        QTest::mouseClick(content, Qt::LeftButton, {}, inside);
        EXPECT_TRUE(main.handlerCalls().contains(QLatin1String(c.handler)))
            << qPrintable(main.handlerCalls().join(QLatin1Char(' ')));
        // Outside reading programs get a text window's text; a picture's window has none.
        EXPECT_EQ(QApplication::clipboard()->text().trimmed(),
                  c.textToClipboard ? QStringLiteral("Hej verden") : QStringLiteral("copied before"));
        // Done while this case's main window and clock still exist.
        delete popUp;
    }
}

TEST(ImageDisplay, APictureLinkShowsThePictureLargeAndTheClosePictureClosesIt)
{
    core::ScopedScriptedDialogs dialogs;
    test::ManualClockScope clock;
    // Declared before the main window and so destroyed after it: whatever the windows register
    // while they go down still reaches a live recorder.
    RecordedGazeTargets gaze;
    FakeMainWindow main(QStringLiteral("[B1S1]\nExImageLink=1\n"));
    main.setEditMode(false);
    main.setCurrentPage(1);
    editor::SoundFree().freeAll();
    main.SelectObject().Ctrl = main.addObject(QStringLiteral("B1S1"));
    main.project().writeDataFile(QStringLiteral("billeder/B1S1.png"), test::pngBytes(40, 30, Qt::blue));

    editor::ExecuteObjectLink();
    auto *display = main.widget().findChild<QWidget *>(QStringLiteral("TfmImageDisplay"));
    ASSERT_TRUE(display);
    ASSERT_TRUE(display->isVisible());
    EXPECT_TRUE(display->isWindow());
    auto *image = display->findChild<QLabel *>(QStringLiteral("Image1"));
    ASSERT_TRUE(image);
    // Checked by pixels: blue at the label's centre proves the picture was loaded, black in the
    // bottom right corner that the background fills the rest.
    const QImage shown = display->grab().toImage();
    EXPECT_EQ(shown.pixelColor(image->geometry().center()), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(display->width() - 1, display->height() - 1), QColor(Qt::black));
    EXPECT_EQ(gaze.calls, QStringList{QStringLiteral("display TfmImageDisplay")}) << "its close picture is the gaze target";

    auto *close = display->findChild<QLabel *>(QStringLiteral("imgClose"));
    ASSERT_TRUE(close);
    EXPECT_EQ(close->geometry(), QRect(0, 0, 100, 100));
    // The middle of the 100 by 100 square checked above.
    QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(display->isHidden());
    // value(1) gives an empty string when there is no second call, so a missing registration fails
    // here instead of reading past the end.
    EXPECT_EQ(gaze.calls.value(1), QStringLiteral("main window")) << "closing gives the page its gaze targets back";

    // A second click shows the same window again.
    editor::ExecuteObjectLink();
    // Closing only hid the window, so the pointer found at the first opening is still good.
    EXPECT_EQ(main.widget().findChildren<QWidget *>(QStringLiteral("TfmImageDisplay")).size(), 1);
    EXPECT_TRUE(display->isVisible());
    // Display, main window, display: reopening registers the window once more.
    EXPECT_EQ(gaze.calls.size(), 3);
}

TEST(PopUpContent, AStoredSizeFitsTheScreen)
{
    // One size far too large and one below zero. A billion still fits a 32-bit int, so the case
    // tests the limit and not a failed number conversion.
    const struct
    {
        const char *width;
        const char *height;
    } cases[] = {{"1000000000", "1000000000"}, {"-5", "-5"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        FakeMainWindow main(QStringLiteral("[Side1]\nVis=B0S1\n[B0S1]\nShowPopUp=1\nfileext=.png\nwidth=%1\nheight=%2\n")
                                .arg(QLatin1String(c.width), QLatin1String(c.height)));
        test::writePicture(main.project(), QStringLiteral("billeder/B0S1.png"), Qt::blue);
        main.setEditMode(false);
        editor::ShowObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Vis"));
        ASSERT_EQ(test::popUpsOf(QStringLiteral("B0S1")).size(), 1);
        media::TfmPopUp *popUp = test::popUpsOf(QStringLiteral("B0S1")).first();
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        EXPECT_LE(popUp->width(), screen.width());
        EXPECT_LE(popUp->height(), screen.height());
        EXPECT_GE(popUp->width(), 1);
        EXPECT_GE(popUp->height(), 1);
        popUp->close();
    }
}
