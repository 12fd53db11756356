/*
 * Drives the object list window against a fake main window: objects are added to or removed from
 * the fake's page, the window or the free functions RefreshObjectList and SelectObjectInList act
 * on it, and the outcome is read from rows, title, labels and the fake's selection. The free
 * functions are handed neither the window nor the fake, so both must exist before they are called.
 * The fixture leaves the window hidden; each test shows it itself, and showing is what fills the
 * rows.
 */
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "editor/fake_main_window.h"
#include "editor/objects/fm_objects.h"
#include "editor/objects/kind_icons.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::test::FakeMainWindow;

namespace {

class ObjectsWindow : public testing::Test
{
protected:
    // Only B1S1 has a stored place, which the label tests rely on. Q1S1 and Q2S1 differ in AShape
    // alone, which makes the first a shape and the second a hotspot in the icon test.
    ObjectsWindow()
        : window(QStringLiteral("[B1S1]\nleft=10\ntop=20\nwidth=30\nheight=40\n"
                                "[Q1S1]\nAShape=1\n[Q2S1]\n"))
    {
        // Set before the window is made, since the tests compare its title and labels with Danish
        // texts.
        core::setUILanguage(core::Language::Danish);
        window.project().writeDataFile(QStringLiteral("tekster/B2S1.txt"), "Hej");
        for (const char *name : {"B1S1", "B2S1", "T1S1", "Q1S1", "Q2S1", "K1S1"})
            window.addObject(QString::fromLatin1(name));
        objects = fmObjects();
    }
    // Runs before the members are destroyed, so the window goes while the fake main window still
    // exists.
    ~ObjectsWindow() override { delete objects; }

    QStringList rows() const
    {
        QStringList list;
        for (int i = 0; i < objects->lwObjects()->count(); ++i)
            list << objects->lwObjects()->item(i)->text();
        return list;
    }

    FakeMainWindow window;
    TfmObjects *objects = nullptr;
};

TEST_F(ObjectsWindow, ShowingListsThePageInStackingOrderWithKindIcons)
{
    objects->show();
    EXPECT_EQ(rows(), QStringList({"B1S1", "B2S1", "T1S1", "Q1S1", "Q2S1", "K1S1"}));
    EXPECT_EQ(objects->windowTitle(), QStringLiteral("Objekter på siden (6)"));
    EXPECT_EQ(objects->lbLeft()->text(), QStringLiteral("X:"));
    EXPECT_EQ(objects->lbWidth()->text(), QStringLiteral("B:"));
    // Each row carries its kind's icon; the picture with a text file is a speech bubble.
    const int expected[] = {kIconPicture, kIconSpeechBubble, kIconTextField, kIconShape, kIconHotspot, kIconButton};
    // The icons are compared as 16 by 16 images because QIcon has no equality operator.
    for (int row = 0; row < 6; ++row) {
        const QImage shown = objects->lwObjects()->item(row)->icon().pixmap(16, 16).toImage();
        EXPECT_EQ(shown, KindIcon(expected[row]).pixmap(16, 16).toImage()) << row;
    }
}

TEST_F(ObjectsWindow, ListIsAtLeastAsHighAsItsScrollBox)
{
    objects->show();
    objects->resize(170, 600);
    window.removeObject(QStringLiteral("B2S1"));
    window.removeObject(QStringLiteral("T1S1"));
    window.removeObject(QStringLiteral("Q2S1"));
    // Three rows need 3 * 20 = 60 pixels, far less than the box of a window 600 high, so here the
    // box decides the list's height.
    RefreshObjectList();
    EXPECT_EQ(objects->lwObjects()->count(), 3);
    EXPECT_EQ(objects->lwObjects()->height(), objects->ScrollBox2()->viewport()->height());
    EXPECT_EQ(objects->windowTitle(), QStringLiteral("Objekter på siden (3)"));
    // More rows than the box shows: 20 pixels a row.
    objects->resize(170, 80);
    // The three objects left and these five make eight rows, 8 * 20 = 160 pixels.
    for (int i = 1; i <= 5; ++i)
        window.addObject(QStringLiteral("G%1S1").arg(i));
    RefreshObjectList();
    // Must hold for the next check to mean anything: in a taller box the height would come from
    // the box and not from the rows.
    ASSERT_LT(objects->ScrollBox2()->viewport()->height(), 8 * 20);
    EXPECT_EQ(objects->lwObjects()->height(), 8 * 20);
}

TEST_F(ObjectsWindow, HiddenWindowKeepsItsRowsAndStillSelectsAmongThem)
{
    objects->show();
    objects->hide();
    window.removeObject(QStringLiteral("K1S1"));
    window.addObject(QStringLiteral("G1S1"));
    // Does nothing while the window is hidden: the removed K1S1 stays the last row and G1S1 is not
    // listed until the next showing.
    RefreshObjectList();
    EXPECT_EQ(rows().last(), QStringLiteral("K1S1"));
    SelectObjectInList(QStringLiteral("B1S1"));
    EXPECT_EQ(objects->lwObjects()->currentItem()->text(), QStringLiteral("B1S1"));
    objects->show();
    EXPECT_EQ(rows().last(), QStringLiteral("G1S1"));
}

TEST_F(ObjectsWindow, ChoosingARowSelectsTheObjectAndShowsItsStoredPlace)
{
    objects->show();
    SelectObjectInList(QStringLiteral("B1S1"));
    // B1S1 was added first, so it is the first node in stacking order.
    QWidget *control = window.FirstObject()->AObject;
    EXPECT_EQ(window.SelectObject().Ctrl, control);
    EXPECT_TRUE(window.SelectObject().sTag.isEmpty());
    EXPECT_EQ(window.meSelectList(), QStringList({"B1S1"}));
    EXPECT_EQ(window.gripsPlacedAround, control);
    EXPECT_EQ(objects->lbLeft()->text(), QStringLiteral("X: 10"));
    EXPECT_EQ(objects->lbTop()->text(), QStringLiteral("Y: 20"));
    EXPECT_EQ(objects->lbWidth()->text(), QStringLiteral("B: 30"));
    EXPECT_EQ(objects->lbHeight()->text(), QStringLiteral("H: 40"));

    // A click on a row does the same; an object without a stored place shows 100.
    const QRect rect = objects->lwObjects()->visualItemRect(objects->lwObjects()->item(2));
    // Row 2, counted from zero, is T1S1. The click goes to the viewport because that is where an
    // item view takes mouse events, and visualItemRect gives viewport coordinates.
    QTest::mouseClick(objects->lwObjects()->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(window.meSelectList(), QStringList({"T1S1"}));
    EXPECT_EQ(objects->lbLeft()->text(), QStringLiteral("X: 100"));
}

TEST_F(ObjectsWindow, TestModeSelectsNothing)
{
    objects->show();
    window.setEditMode(false);
    SelectObjectInList(QStringLiteral("K1S1"));
    EXPECT_EQ(window.SelectObject().Ctrl, nullptr);
    // A label without a number means that no object's place was shown.
    EXPECT_EQ(objects->lbLeft()->text(), QStringLiteral("X:"));
}

TEST_F(ObjectsWindow, TwoObjectsOfOneNameSelectTheFirstInStackingOrder)
{
    // Added last, so it comes after the fixture's own B1S1 in stacking order and must not be the
    // one found by name.
    QWidget *second = window.addObject(QStringLiteral("B1S1"));
    objects->show();
    SelectObjectInList(QStringLiteral("B1S1"));
    EXPECT_EQ(window.SelectObject().Ctrl, window.FirstObject()->AObject);
    EXPECT_NE(window.SelectObject().Ctrl, second);
}

TEST_F(ObjectsWindow, WheelMovesTheBoxByAQuarterOfItsDelta)
{
    for (int i = 1; i <= 30; ++i)
        window.addObject(QStringLiteral("G%1S1").arg(i));
    objects->resize(170, 200);
    objects->show();
    QScrollBar *bar = objects->ScrollBox2()->verticalScrollBar();
    // The steps below reach 60; with a shorter range the bar would stop early and the expected
    // values would not show the quarter.
    ASSERT_GT(bar->maximum(), 60);
    QWidget *target = objects->lwObjects()->viewport();
    auto wheel = [&](int delta) {
        // Only the angle delta is set, the pixel delta stays empty. The event is sent to the list
        // inside the box, yet it is the box's bar that must move.
        QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &event);
    };
    wheel(-120);
    EXPECT_EQ(bar->value(), 30);
    wheel(-120);
    wheel(40);
    // 30 + 30 = 60 after two steps down, then 40 / 4 = 10 back up gives 50.
    EXPECT_EQ(bar->value(), 50);
}

TEST_F(ObjectsWindow, KeysGoToTheMainWindowUnchanged)
{
    objects->show();
    QTest::keyClick(objects, Qt::Key_Delete);
    // One key click is a press and a release, so the main window must get both, in that order.
    EXPECT_EQ(window.keysReceived, QStringList({QStringLiteral("down:%1").arg(Qt::Key_Delete),
                                                QStringLiteral("up:%1").arg(Qt::Key_Delete)}));
}

} // namespace
