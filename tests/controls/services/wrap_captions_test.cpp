// Captions that go on over more lines in a panel of fixed width: the check box and the group
// box of the label window, whose English captions are longer than the panel is wide.

#include "controls/services/wrap_check_box.h"
#include "controls/services/wrap_group_box.h"
#include "support/language_walk.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace quorelle::controls;

namespace {

/// A narrow panel as the label window's, its controls stacked and pushed to the top.
struct NarrowPanel
{
    NarrowPanel()
    {
        panel->setFixedWidth(120);
        panel->resize(120, 400);
        column->setContentsMargins(4, 2, 4, 2);
    }

    void show()
    {
        column->addStretch(1);
        panel->show();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> panel = std::make_unique<QWidget>();
    QVBoxLayout *column = new QVBoxLayout(panel.get());
};

const QString kLongCaption = QStringLiteral("Activate Text To Speech");

TEST(WrapCheckBox, ALongCaptionTakesMoreLinesAndEveryLineAnswersAClick)
{
    NarrowPanel narrow;
    auto *box = new WrapCheckBox(narrow.panel.get());
    box->setText(kLongCaption);
    auto *plain = new QCheckBox(QStringLiteral("Bubble"), narrow.panel.get());
    narrow.column->addWidget(box);
    narrow.column->addWidget(plain);
    narrow.show();

    EXPECT_TRUE(quorelle::test::CaptionsCut(narrow.panel.get()).isEmpty())
        << quorelle::test::CaptionsCut(narrow.panel.get()).join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(box->height(), 2 * box->fontMetrics().lineSpacing());
    // The next control starts below the last line, not over it.
    EXPECT_GE(plain->y(), box->geometry().bottom());

    // The second line is part of the box: a click there ticks it, as on the first.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() - 3));
    EXPECT_TRUE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
    EXPECT_FALSE(box->isChecked());
}

TEST(WrapCheckBox, AShortCaptionIsAsHighAsAPlainCheckBox)
{
    WrapCheckBox box;
    box.setText(QStringLiteral("Bubble"));
    QCheckBox plain(QStringLiteral("Bubble"));
    EXPECT_EQ(box.heightForWidth(200), plain.sizeHint().height());
}

TEST(WrapGroupBox, ALongTitleGoesOnBelowAndPushesTheControlsDown)
{
    NarrowPanel narrow;
    auto *group = new WrapGroupBox(narrow.panel.get());
    // The width is fixed so that the layout knows the title's lines beforehand.
    group->setFixedWidth(112);
    auto *inside = new QVBoxLayout(group);
    auto *button = new QPushButton(QStringLiteral("Mirror"), group);
    inside->addWidget(button);
    narrow.column->addWidget(group);
    group->setTitle(QStringLiteral(" Write your text in the box"));
    narrow.show();

    EXPECT_TRUE(quorelle::test::CaptionsCut(narrow.panel.get()).isEmpty())
        << quorelle::test::CaptionsCut(narrow.panel.get()).join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(group->titleRect().height(), 2 * group->fontMetrics().lineSpacing());
    EXPECT_GT(button->y(), group->titleRect().bottom());

    // A title set again (the language switch) makes its room anew: one line, the button up.
    const int twoLineTop = button->y();
    group->setTitle(QStringLiteral("Text"));
    QCoreApplication::processEvents();
    EXPECT_LT(group->titleRect().height(), 2 * group->fontMetrics().lineSpacing());
    EXPECT_LT(button->y(), twoLineTop);
    EXPECT_GT(button->y(), group->titleRect().bottom());
}

// The walk that checks the windows must see a plain group box's cut title, or the
// wrapping box above proves nothing.
TEST(WrapGroupBox, TheWalkFindsAPlainGroupBoxTitleCut)
{
    NarrowPanel narrow;
    auto *group = new QGroupBox(QStringLiteral(" Write your text in the box"), narrow.panel.get());
    narrow.column->addWidget(group);
    narrow.show();
    const QStringList cut = quorelle::test::CaptionsCut(narrow.panel.get());
    ASSERT_EQ(cut.size(), 1);
    EXPECT_TRUE(cut.first().contains(QStringLiteral("Write your text in the box")));
}

} // namespace
