/*
 * Checks that PlaceCardFrame lays four bars around a card's rectangle, shows them and raises them
 * above the card, and that null bars are allowed.
 */
#include "controls/objects/highlight_bars.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace quorelle::controls;

TEST(CardFrame, SevenPixelBarsLieAroundTheCardAndComeToTheFront)
{
    QWidget page;
    page.resize(400, 300);
    QWidget *top = new QWidget(&page);
    QWidget *bottom = new QWidget(&page);
    QWidget *left = new QWidget(&page);
    QWidget *right = new QWidget(&page);
    QWidget *card = new QWidget(&page);
    card->setGeometry(50, 40, 100, 80);
    for (QWidget *bar : {top, bottom, left, right})
        bar->hide();
    page.show();

    PlaceCardFrame({top, bottom, left, right}, card->geometry());

    // The frame reaches 7 pixels beyond the card: x is 50 - 7 = 43, and the width 100 + 2 * 7 =
    // 114. The side bars run the full 80 + 14 = 94, so they share the corners with the top and
    // bottom bars.
    EXPECT_EQ(top->geometry(), QRect(43, 33, 114, 7));
    EXPECT_EQ(bottom->geometry(), QRect(43, 120, 114, 7));
    EXPECT_EQ(left->geometry(), QRect(43, 33, 7, 94));
    EXPECT_EQ(right->geometry(), QRect(150, 33, 7, 94));
    for (QWidget *bar : {top, bottom, left, right}) {
        EXPECT_TRUE(bar->isVisible());
        // Above the card, which was made after the bars.
        EXPECT_GT(page.children().indexOf(bar), page.children().indexOf(card));
    }
}

TEST(CardFrame, AMissingBarIsPassedBy)
{
    QWidget page;
    QWidget *top = new QWidget(&page);
    PlaceCardFrame({top, nullptr, nullptr, nullptr}, QRect(10, 10, 20, 20));
    EXPECT_EQ(top->geometry(), QRect(3, 3, 34, 7));
}
