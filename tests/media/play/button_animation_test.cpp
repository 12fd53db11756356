/*
 * Checks how a GIF is fitted to a button and shown on top of it. The fitting rule is tested alone,
 * as arithmetic on sizes. The other tests write small GIFs to a temporary folder and let
 * ShowButtonAnimation place them over a real button in a window. It returns the panel and GIF it
 * made, and handing that pair back on the next call lets it use them again. The callback passed
 * along collects the GIFs it is given in wired.
 */
#include "media/play/button_animation.h"

#include "controls/objects/gif.h"
#include "core/pictures/picture_fixtures.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// The smaller of the two side ratios decides, and it is never above 1: 200 × 100 on a button of
// 100 × 80 gives 0.5 and 0.8, so 0.5 is used and the result is 100 × 50.
struct FitCase
{
    QSize gif, button, expected;
};

class ButtonAnimationFit : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(ButtonAnimationFit, KeepsProportionsAndNeverEnlarges)
{
    EXPECT_EQ(media::fitButtonAnimation(GetParam().gif, GetParam().button), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ButtonAnimationFit,
    ::testing::Values(FitCase{{200, 100}, {100, 80}, {100, 50}}, // wider than the button: shrunk to its width
                      FitCase{{100, 200}, {80, 80}, {40, 80}},   // taller: shrunk to its height
                      FitCase{{40, 30}, {100, 80}, {40, 30}},    // smaller: its own size
                      FitCase{{30, 20}, {25, 100}, {25, 17}},    // 16.67 rounds to 17
                      FitCase{{40, 30}, {0, 0}, {0, 0}}));       // a button without size hides it

QByteArray solidGif(int width, int height)
{
    test::GifFrame frame;
    frame.width = width;
    frame.height = height;
    // Every pixel takes entry 1 of the color table below, which is green.
    frame.indexes.assign(size_t(width * height), 1);
    frame.control = false;
    // The same frame is written twice, so the file has a second frame to animate to.
    return test::gifBytes(width, height, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)}, {frame, frame});
}

class ButtonAnimationShow : public ::testing::Test
{
protected:
    ButtonAnimationShow()
    {
        button = new QPushButton(&window);
        button->setObjectName(QStringLiteral("K1S1"));
        // The expected panel places are counted from this corner and size, in the window's
        // coordinates.
        button->setGeometry(50, 60, 100, 80);
        button->setCursor(Qt::PointingHandCursor);
        window.resize(400, 300);
        window.show();
    }
    QString file(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QLatin1String(name));
        EXPECT_TRUE(test::writeBytes(path, bytes));
        return path;
    }
    // Without a second argument the call starts from an empty pair, as when nothing has been shown
    // for the button yet.
    media::ButtonAnimation show(const QString &path, const media::ButtonAnimation &shown = {})
    {
        return media::ShowButtonAnimation(button, path, shown, &window, [this](controls::TGif *gif) { wired << gif; });
    }

    QTemporaryDir dir;
    QWidget window;
    QPushButton *button = nullptr;
    QList<controls::TGif *> wired;
};

TEST_F(ButtonAnimationShow, ALargerGifShrinksIntoTheButtonAndAnimates)
{
    const media::ButtonAnimation made = show(file("K1S1_V.gif", solidGif(200, 100)));
    ASSERT_TRUE(made.panel && made.gif);
    EXPECT_EQ(made.panel->parentWidget(), &window);
    // The GIF fills the width, so x stays 50; the height leaves 80 - 50 = 30 free, and half of it
    // moves y from 60 to 75.
    EXPECT_EQ(made.panel->geometry(), QRect(50, 75, 100, 50));
    // Counted inside the panel, hence the corner at 0, 0.
    EXPECT_EQ(made.gif->geometry(), QRect(0, 0, 100, 50));
    EXPECT_TRUE(made.panel->isVisible() && made.gif->isVisible());
    EXPECT_TRUE(made.gif->animate());
    EXPECT_EQ(made.gif->objectName(), QStringLiteral("K1S1G"));
    EXPECT_EQ(made.gif->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(wired, QList<controls::TGif *>{made.gif});
}

TEST_F(ButtonAnimationShow, ASmallerGifKeepsItsSizeCentredOnTheButton)
{
    const media::ButtonAnimation made = show(file("K1S1_V.gif", solidGif(40, 30)));
    ASSERT_TRUE(made.panel);
    EXPECT_EQ(made.panel->geometry(), QRect(50 + 30, 60 + 25, 40, 30));
}

TEST_F(ButtonAnimationShow, ASecondShowReusesThePanel)
{
    const QString path = file("K1S1_V.gif", solidGif(40, 30));
    const media::ButtonAnimation first = show(path);
    // Hidden first, so the second call has to bring the panel back into view and not just return
    // the old pair.
    first.panel->hide();
    const media::ButtonAnimation second = show(path, first);
    EXPECT_EQ(second.panel, first.panel);
    EXPECT_EQ(second.gif, first.gif);
    EXPECT_TRUE(first.panel->isVisible());
    // The search goes through all levels below the window, so a second GIF would be found inside
    // another panel too.
    EXPECT_EQ(window.findChildren<controls::TGif *>().size(), 1);
}

TEST_F(ButtonAnimationShow, AFileThatIsNoGifOrIsMissingMakesNothing)
{
    // A GIF signature with no picture behind it, the signature of a PNG under a GIF's file name,
    // and a path where no file exists.
    for (const QString &path : {file("K1S1_V.gif", QByteArray("GIF89a but no picture")),
                                file("K2S1_V.gif", QByteArray("\x89PNG\r\n\x1a\n", 8)), dir.filePath(QStringLiteral("none_V.gif"))}) {
        const media::ButtonAnimation made = show(path);
        EXPECT_EQ(made.panel, nullptr) << path.toStdString();
        EXPECT_EQ(made.gif, nullptr);
    }
    EXPECT_TRUE(window.findChildren<controls::TGif *>().isEmpty()) << "nothing left behind on the window";
    EXPECT_TRUE(wired.isEmpty());
}

} // namespace
