// Colour picks from the page on the real main window in edit mode: a pick button of the
// picture window waits until a release on the page takes the colour under it, a key release
// or the window's closing ends the wait without a colour, and the line reader's pick ends
// through the same release.

#include "controls/objects/shape2.h"
#include "core/base/windows_color.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/page_pick.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/mainwindow/testmode/line_reader.h"
#include "editor/properties/picture_properties.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace quorelle;

namespace {

// A red picture at (100, 100) on a page of its own colour.
const char *kPickPage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=B1S1 B2S1
[B1S1]
left=100
top=100
width=200
height=100
fileext=.png
[B2S1]
left=400
top=300
width=100
height=100
fileext=.png
)";

// Puts a red and a blue picture on a page and sets the dialog to green, which is the colour of
// neither, so a change in the dialog shows which picture was read.
class PagePick : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        openDanishEditPage(QString::fromUtf8(kPickPage), QStringLiteral("B1S1"), {200, 100});
        // A fatal failure inside the helper only leaves the helper, so it has to be asked for
        // here.
        if (HasFatalFailure())
            return;
        QImage blue(100, 100, QImage::Format_RGB32);
        blue.fill(QColor(0, 0, 255));
        ASSERT_TRUE(blue.save(project->dataFolder() + QStringLiteral("billeder/B2S1.png")));
        // The page was opened before B2S1.png was written; showing it again loads the file.
        editor::projectNeighbours().ShowPage(1);
        form->show();
        window = editor::fmEgenskBillede();
        window->show();
        red = form->findChild<QWidget *>(QStringLiteral("B1S1"));
        blueControl = form->findChild<QWidget *>(QStringLiteral("B2S1"));
        ASSERT_TRUE(red && blueControl);
        form->ColorDialog1()->setCurrentColor(Qt::green);
    }
    void TearDown() override { closeEditPage(window); }

    /// Presses the button; while its wait runs, `during` acts on the page.
    void pressDuring(QPushButton *button, std::function<void()> during)
    {
        // Queued before the click, because the click does not return until the wait is over; the
        // timer fires inside that wait's event loop.
        QTimer::singleShot(0, form.get(), std::move(during));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void clickAt(QWidget *control, QPoint at)
    {
        QTest::mousePress(control, Qt::LeftButton, {}, at);
        QTest::mouseRelease(control, Qt::LeftButton, {}, at);
    }

    editor::TfmEgenskBillede *window = nullptr;
    QWidget *red = nullptr;
    QWidget *blueControl = nullptr;
};

TEST_F(PagePick, AReleaseOnAPictureTakesItsShownColourIntoTheDialogAndTheSwatches)
{
    bool waited = false;
    pressDuring(window->btnFramePick, [&] {
        // Read here because the mode is already off when pressDuring returns.
        waited = form->ColorPickMode;
        EXPECT_TRUE(QGuiApplication::overrideCursor());
        clickAt(red, {20, 30});
    });
    EXPECT_TRUE(waited);
    EXPECT_FALSE(form->ColorPickMode);
    EXPECT_EQ(form->ColorDialog1()->currentColor(), QColor(Qt::red));
    EXPECT_EQ(window->shFrame->brushColor(), core::clRed);
    // The frame button was pressed, but the flood-fill swatch takes the colour as well.
    EXPECT_EQ(window->shFloodFill->brushColor(), core::clRed);
    EXPECT_FALSE(QGuiApplication::overrideCursor());
}

TEST_F(PagePick, AKeyReleaseOrTheWindowClosingEndsTheWaitWithoutAColour)
{
    const std::function<void()> enders[] = {
        [&] {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
            QApplication::sendEvent(form.get(), &release);
        },
        [&] { window->hide(); },
    };
    for (const auto &end : enders) {
        window->show();
        // Neither ender releases the mouse on the page, so the dialog keeps its green.
        pressDuring(window->btnFloodPick, end);
        EXPECT_FALSE(form->ColorPickMode);
        EXPECT_EQ(form->ColorDialog1()->currentColor(), QColor(Qt::green));
        EXPECT_FALSE(QGuiApplication::overrideCursor());
    }
}

TEST_F(PagePick, TheTransparencyPickMakesTheClickedPictureTheSelection)
{
    // Starts on the other picture so that a change of selection can be seen.
    form->SelectObject().Ctrl = red;
    pressDuring(window->btnPickTransperant, [&] { clickAt(blueControl, {50, 50}); });
    EXPECT_EQ(form->SelectObject().Ctrl, blueControl);
    EXPECT_TRUE(form->SelectObject().sTag.isEmpty());
    EXPECT_FALSE(window->PickTransperantColor);
    EXPECT_EQ(form->ColorDialog1()->currentColor(), QColor(0, 0, 255));
}

TEST_F(PagePick, ThePagePixelIsReadFromTheRenderedWindow)
{
    // (150, 120) lies in the red picture, which spans 100 to 300 by 100 to 200, and (450, 350) in
    // the blue one, 400 to 500 by 300 to 400. A point outside the window, here x = -5, gives
    // black.
    EXPECT_EQ(editor::GetPagePixel({150, 120}), QColor(Qt::red));
    EXPECT_EQ(editor::GetPagePixel({450, 350}), QColor(0, 0, 255));
    EXPECT_EQ(editor::GetPagePixel({-5, 10}), QColor(Qt::black));
}

TEST_F(PagePick, TheLineReadersPickTakesTheClickedPageColour)
{
    editor::LineReader *reader = editor::lineReader();
    ASSERT_TRUE(reader);
    // Returns at once with the pick still pending, unlike the picture window's buttons, so the
    // click can follow directly without pressDuring.
    reader->btnPicSLDcolorMouseUp();
    ASSERT_TRUE(form->ColorPickMode);
    clickAt(blueControl, {10, 10});
    EXPECT_FALSE(form->ColorPickMode);
    clock->pass(20);
    // Red is the lowest byte, so blue 255 is stored as 255 * 65536 = 0xFF0000; -1 would mean that
    // no colour was written.
    EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("SLineD"), QStringLiteral("Color"), -1), 0xFF0000);
}

} // namespace
