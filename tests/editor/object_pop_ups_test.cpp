/*
 * Registers bare pop-up windows, each carrying an object's name in a label, and checks which ones
 * survive a page change or the closing of all but one object's windows. Survival is read from
 * QPointers, which turn null when their window is destroyed. Windows that survive are deleted by
 * the tests themselves.
 */
#include "editor/common/object_pop_ups.h"

#include "fake_main_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>

using namespace quorelle;
using quorelle::test::FakeMainWindow;

namespace {

QPointer<QWidget> popUpOf(const char *objectName)
{
    auto *popUp = new QWidget;
    auto *label = new QLabel(QLatin1String(objectName), popUp);
    label->setObjectName(QStringLiteral("lbName"));
    editor::registerObjectPopUp(popUp);
    return popUp;
}

// T0S1 has no section here, so its pop-up shows what happens without a setting: it closes like
// B1S1.
constexpr auto kProject = "[B0S1]\nCloseOnPageChange=0\n[B1S1]\nCloseOnPageChange=1\n";

} // namespace

TEST(ClosePopUpsOnPageChange, TestModeKeepsPopUpsThatStayOpen)
{
    FakeMainWindow window(QString::fromLatin1(kProject));
    window.setEditMode(false);
    QPointer<QWidget> stays = popUpOf("B0S1"), closes = popUpOf("B1S1"), byDefault = popUpOf("T0S1");
    editor::ClosePopUpsOnPageChange();
    EXPECT_FALSE(closes);
    EXPECT_FALSE(byDefault);
    ASSERT_TRUE(stays);
    delete stays.data();
}

TEST(ClosePopUpsOnPageChange, EditModeClosesEveryOne)
{
    FakeMainWindow window(QString::fromLatin1(kProject));
    // B0S1 has CloseOnPageChange=0 and would stay in test mode; here it must close as well.
    QPointer<QWidget> a = popUpOf("B0S1"), b = popUpOf("B1S1");
    editor::ClosePopUpsOnPageChange();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST(CloseOtherPopUps, KeepsOnlyTheNamedObjectsWindows)
{
    FakeMainWindow window;
    QPointer<QWidget> mine = popUpOf("B0S1"), other = popUpOf("B1S1"), mineToo = popUpOf("B0S1");
    QPointer<QWidget> gone = popUpOf("T0S1");
    delete gone.data(); // a window freed by itself is passed by
    editor::CloseOtherPopUps(QStringLiteral("B0S1"));
    EXPECT_FALSE(other);
    EXPECT_TRUE(mine);
    EXPECT_TRUE(mineToo);
    delete mine.data();
    delete mineToo.data();
}
