/*
 * Checks a borderless frame in two states: as made, when it covers the screen and is disabled, and
 * with main window handlers set, when it is enabled and passes input to them. Both states must
 * refuse focus. Colours are checked by rendering the widget, input by simulating events and
 * recording the handler calls.
 */
#include "media/windows/backdrop_frame.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// Renders through grab(), so the widget need not be on screen.
QColor shown(QWidget &widget)
{
    return widget.grab().toImage().pixelColor(5, 5);
}

TEST(Backdrop, IsABorderlessBlackCoverThatTakesNoInputAsMade)
{
    media::TfmFrame frame;
    frame.coverScreen();
    EXPECT_EQ(frame.objectName(), QStringLiteral("fmFrame"));
    EXPECT_TRUE(frame.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(frame.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(frame.windowTitle().isEmpty());
    EXPECT_EQ(frame.focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(frame.isEnabled());
    EXPECT_EQ(frame.geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_EQ(shown(frame), QColor(Qt::black));

    frame.setColor(QColor(0x00, 0x53, 0xA2));
    // The getter proves only the stored value; the pixel below proves that painting uses it.
    EXPECT_EQ(frame.color(), QColor(0x00, 0x53, 0xA2));
    EXPECT_EQ(shown(frame), QColor(0x00, 0x53, 0xA2));
}

TEST(Backdrop, PassesTheMouseAndTheKeysOnToTheMainWindow)
{
    media::TfmFrame frame;
    QStringList received;
    int focusGiven = 0;
    frame.setMainWindowHandlers([&] { ++focusGiven; },
                                [&](QKeyEvent *e) { received << QStringLiteral("down:%1").arg(e->key()); },
                                [&](QKeyEvent *e) { received << QStringLiteral("up:%1").arg(e->key()); });
    frame.resize(200, 100);
    frame.show();
    // Still no focus of its own, but enabled: a disabled window gets no events at all.
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_EQ(frame.focusPolicy(), Qt::NoFocus);

    QTest::mouseMove(&frame, QPoint(50, 50));
    // A lower bound: the number of calls per move is left open.
    EXPECT_GE(focusGiven, 1);
    // keyClick sends a press and a release, so F5 alone adds two entries, down then up.
    QTest::keyClick(&frame, Qt::Key_F5, Qt::NoModifier);
    QTest::keyPress(&frame, Qt::Key_Shift);
    QTest::keyRelease(&frame, Qt::Key_Shift);
    EXPECT_EQ(received, (QStringList{QStringLiteral("down:%1").arg(Qt::Key_F5), QStringLiteral("up:%1").arg(Qt::Key_F5),
                                     QStringLiteral("down:%1").arg(Qt::Key_Shift),
                                     QStringLiteral("up:%1").arg(Qt::Key_Shift)}));
}

} // namespace
