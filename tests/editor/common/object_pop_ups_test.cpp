#include "editor/common/object_pop_ups.h"

#include "editor/fake_main_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

constexpr auto kObjectPopUpsProject = "[B0S1]\nCloseOnPageChange=0\n[B1S1]\nCloseOnPageChange=1\n";

/// Destroys the windows that were freed: the main loop does this once the event in hand is over.
void endOfEvent()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(ClosePopUpsOnPageChange, TestModeKeepsPopUpsThatStayOpen)
{
    FakeMainWindow window(QString::fromLatin1(kObjectPopUpsProject));
    window.setEditMode(false);
    QPointer<QWidget> stays = popUpOf("B0S1"), closes = popUpOf("B1S1"), byDefault = popUpOf("T0S1");
    editor::ClosePopUpsOnPageChange();
    endOfEvent();
    EXPECT_FALSE(closes);
    EXPECT_FALSE(byDefault);
    ASSERT_TRUE(stays);
    delete stays.data();
}

TEST(ClosePopUpsOnPageChange, EditModeClosesEveryOne)
{
    FakeMainWindow window(QString::fromLatin1(kObjectPopUpsProject));
    QPointer<QWidget> a = popUpOf("B0S1"), b = popUpOf("B1S1");
    editor::ClosePopUpsOnPageChange();
    endOfEvent();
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
    endOfEvent();
    EXPECT_FALSE(other);
    EXPECT_TRUE(mine);
    EXPECT_TRUE(mineToo);
    delete mine.data();
    delete mineToo.data();
}

// Freeing a pop-up at once from inside its own click pulled the window away under the click
// still being handled.
TEST(ClosePopUpsOnPageChange, AnActionFiredInsideAPopUpClosesItSafely)
{
    FakeMainWindow window(QString::fromLatin1(kObjectPopUpsProject));
    window.setEditMode(false);
    QPointer<QWidget> popUp = popUpOf("B1S1");
    QPointer<QWidget> other = popUpOf("B0S1");
    auto *action = new QPushButton(QStringLiteral("Næste side"), popUp);
    popUp->show();
    bool aliveAfterTheWalk = false;
    bool hiddenAfterTheWalk = false;
    QObject::connect(action, &QPushButton::clicked, action, [&] {
        editor::ClosePopUpsOnPageChange();
        aliveAfterTheWalk = !popUp.isNull();
        hiddenAfterTheWalk = aliveAfterTheWalk && popUp->isHidden();
        // A second walk inside the same click passes the closing window by.
        editor::CloseOtherPopUps(QStringLiteral("B0S1"));
    });
    // Clicked from the running event loop, as in the program.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        QTest::mouseClick(action, Qt::LeftButton);
        loop.quit();
    });
    loop.exec();
    EXPECT_TRUE(aliveAfterTheWalk);
    EXPECT_TRUE(hiddenAfterTheWalk);
    endOfEvent();
    EXPECT_TRUE(popUp.isNull());
    ASSERT_TRUE(other) << "its object stays open on a page change";
    delete other.data();
}
