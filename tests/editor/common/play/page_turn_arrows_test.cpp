/*
 * Checks the two arrows that turn pages: how they are drawn, where they are placed and when they
 * show. Single pixels of the core drawing are checked first, then DrawBackArrow and
 * DrawForwardArrow, which put a picture on a label, size it and move it by the project's settings
 * and the window's size. UpdatePageArrows is tested on the window's own arrows, Tilbage for back
 * and Frem for forward.
 */
#include "editor/common/play/page_turn_arrows.h"

#include "core/base/windows_color.h"
#include "core/play/page_arrows.h"
#include "editor/common/tool_window_registry.h"
#include "editor/fake_main_window.h"
#include "editor/png_bytes.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

using namespace quorelle;
using quorelle::test::FakeMainWindow;

namespace {

/// An arrow control of the window, sized the way the page design sizes it.
QLabel *arrowControl(FakeMainWindow &window, int width)
{
    // The window is the parent, which deletes the label and is also what the arrow's place is
    // reckoned from.
    auto *label = new QLabel(&window.widget());
    label->resize(width, width);
    return label;
}

} // namespace

TEST(PageTurnArrows, DrawnArrowHasTransparentCornersColourAndBevel)
{
    const int w = 60;
    // Windows colours keep blue in the high byte: 0x804000 is blue 0x80, green 0x40, red 0, which
    // is the colour expected inside the arrow below.
    const QImage back = core::DrawArrowPicture(QSize(w, w), core::colorFromWindows(0x804000), false, true);
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0) << "magenta shows the page";
    EXPECT_EQ(back.pixelColor(w - 15, w / 2), QColor(0x00, 0x40, 0x80)) << "inside: the stored colour";
    // The upper slanted edge A (W-5, 6) to C (6, H div 2) is light unless pressed.
    const QPoint onEdge((w - 5 + 6) / 2, (6 + w / 2) / 2);
    // With w = 60 the edge runs from (55, 6) to (6, 30), and its middle, in whole numbers, is (30,
    // 18).
    EXPECT_EQ(back.pixelColor(onEdge), QColor(Qt::white));
    const QImage pressed = core::DrawArrowPicture(QSize(w, w), core::colorFromWindows(0x804000), true, true);
    EXPECT_EQ(pressed.pixelColor(onEdge), QColor(Qt::black));
    // Pressed, the right upright edge A (W-5, 6) to B (W-5, H-5) turns yellow.
    EXPECT_EQ(pressed.pixelColor(w - 5, w / 2), QColor(Qt::yellow));
}

TEST(PageTurnArrows, NewProjectDrawsSquareArrowsPlacedInTheCorners)
{
    FakeMainWindow window;
    window.widget().resize(1000, 700);
    QLabel *back = arrowControl(window, 50);
    QLabel *forward = arrowControl(window, 50);
    editor::DrawBackArrow(back, false);
    editor::DrawForwardArrow(forward, false);
    ASSERT_FALSE(back->pixmap().isNull());
    EXPECT_EQ(back->size(), QSize(50, 50));
    // The point inside the arrow again, now for width 50: 50 - 15 = 35 across and half the height
    // down.
    EXPECT_EQ(back->pixmap().toImage().pixelColor(35, 25), QColor(0x00, 0x40, 0x80));
    // The fake's own Tilbage has height 30 (a plain widget's default size is 100 x 30).
    const int top = 700 - window.Tilbage()->height() - 20;
    // The top is 700 - 30 - 20 = 650, reckoned from the height of the window's own arrow and not
    // from the label's 50. The forward arrow's left is 1000 - 50 - 20 = 930.
    EXPECT_EQ(back->pos(), QPoint(20, top));
    EXPECT_EQ(forward->pos(), QPoint(1000 - 50 - 20, top));
}

TEST(PageTurnArrows, StoredPlaceAndProjectPictures)
{
    FakeMainWindow window(QStringLiteral("[Project]\nSArrows=0\n[Arrows]\nTop=300\nLeft=7\n"));
    window.widget().resize(800, 600);
    // A picture for the forward arrow alone, so one project shows both the picture and the
    // fallback to drawing.
    window.project().writeDataFile(QStringLiteral("billeder/right.png"), test::pngBytes(200, 100, Qt::green));
    QLabel *back = arrowControl(window, 60);
    QLabel *forward = arrowControl(window, 60);
    editor::DrawBackArrow(back, false);
    editor::DrawForwardArrow(forward, false);
    // No left.png: the back arrow is still drawn.
    EXPECT_EQ(back->size(), QSize(60, 60));
    // A transparent corner is the mark of the drawn arrow.
    EXPECT_EQ(qAlpha(back->pixmap().toImage().pixel(0, 0)), 0);
    // A 200 x 100 picture in a control 60 wide gives 60 x 30.
    EXPECT_EQ(forward->size(), QSize(60, 30));
    EXPECT_EQ(forward->pixmap().toImage().pixelColor(30, 15), QColor(Qt::green));
    EXPECT_EQ(back->pos(), QPoint(7, 300));
    // The stored Left is a distance from the nearer side: 7 from the left for the back arrow, and
    // 800 - 60 - 7 = 733 for the forward one.
    EXPECT_EQ(forward->pos(), QPoint(800 - 60 - 7, 300));
}

TEST(PageTurnArrows, VisibilityRules)
{
    struct Case
    {
        const char *what;
        const char *ini;
        // Counts from 0 and is separate from the page's number: rows with index 1 still read their
        // settings from [Side1].
        int pageIndex;
        bool endPanel;
        bool forward;
        bool back;
    };
    // A ShowAll or HideAll key brings in the older rules, under which ShowAllArrows=0 hides
    // nothing. Without them ShowAllArrows=0 hides both arrows unless the page itself says
    // otherwise, as HideLeft=0 does.
    const Case cases[] = {
        {"new project, first page", "", 0, false, true, false},
        {"new project, later page", "", 1, false, true, true},
        {"page hides the forward arrow", "[Side1]\nHideRight=1\n", 1, false, false, true},
        {"hidden unless shown", "[SideskiftPile]\nShowAllArrows=0\n", 1, false, false, false},
        {"hidden unless shown, page shows one", "[SideskiftPile]\nShowAllArrows=0\n[Side1]\nHideLeft=0\n", 1, false,
         false, true},
        {"older project ignores ShowAllArrows", "[SideskiftPile]\nShowAll=0\nShowAllArrows=0\n", 1, false, true, true},
        {"older project, HideAll", "[SideskiftPile]\nHideAll=1\n", 1, false, false, false},
        {"end panel leaves them alone", "[Side1]\nHideRight=1\nHideLeft=1\n", 1, true, true, true},
        {"end panel, first page hides back", "", 0, true, true, false},
    };
    for (const Case &c : cases) {
        FakeMainWindow window(QString::fromLatin1(c.ini));
        window.currentPageIndex = c.pageIndex;
        QWidget *panel = window.addComponent(QStringLiteral("pnlSlut"));
        panel->setVisible(c.endPanel);
        // Both are shown first, so a row where the rules leave an arrow alone ends with it
        // visible.
        window.Frem()->show();
        window.Tilbage()->show();
        editor::UpdatePageArrows();
        // isHidden tells whether the widget itself was hidden; isVisible would be false here
        // merely because the window is not on screen.
        EXPECT_EQ(!window.Frem()->isHidden(), c.forward) << c.what;
        EXPECT_EQ(!window.Tilbage()->isHidden(), c.back) << c.what;
    }
}

TEST(PageTurnArrows, BatchUpdateChangesNothingAndOldRulesSetTheDesignBox)
{
    FakeMainWindow window(QStringLiteral("[SideskiftPile]\nHideAll=1\n"));
    window.currentPageIndex = 2;
    // HideAll=1 would hide both arrows, so the forward arrow still showing proves that the batch
    // flag stopped the update.
    window.batchUpdate = true;
    editor::UpdatePageArrows();
    EXPECT_FALSE(window.Frem()->isHidden());

    QWidget design;
    auto *box = new QCheckBox(&design);
    box->setObjectName(QStringLiteral("cbShowAll"));
    // Ticked before the signal is connected, so the handler hears nothing but the change made by
    // the update.
    box->setChecked(true);
    bool updatingWhileChanged = false;
    // The handler runs inside the change itself, the one moment when the flag can be seen set;
    // after the call it must be false again.
    QObject::connect(box, &QCheckBox::toggled, [&] { updatingWhileChanged = design.property("updatingET").toBool(); });
    editor::registerToolWindow(QStringLiteral("TSideDesign"), &design);
    window.batchUpdate = false;
    editor::UpdatePageArrows();
    EXPECT_TRUE(window.Frem()->isHidden());
    EXPECT_TRUE(window.Tilbage()->isHidden());
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(updatingWhileChanged) << "the design window must not write settings for this change";
    EXPECT_FALSE(design.property("updatingET").toBool());
    // The registry outlives this test and would otherwise keep a pointer to a window that lives on
    // the stack here.
    editor::clearToolWindows();
}
